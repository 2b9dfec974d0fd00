/*
 * Turns a click on a tool into a call of the body registered for its id. Bodies sit in a list
 * parallel to the vocabulary: registration finds a position by key, a click finds it by matching
 * the id, and both index the list with it. A click passes the busy check, gets a chart window if
 * none is open, runs its case and then handles the window list. The steps signal failure by
 * throwing, and the click handler turns that into messages.
 */
#include "frame/CommandDispatcher.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <new>
#include <stdexcept>

#include "chartwindow/ChartFileCommands.h"
#include "chartwindow/ChartWindow.h"
#include "chartwindow/ToolStates.h"
#include "chartwindow/WindowGlobals.h"
#include "chartwindow/WindowSlots.h"
#include "controls/ToolBarControl.h"
#include "controls/ToolBusy.h"
#include "document/ChartObject.h"
#include "document/ViewRecords.h"
#include "frame/CommandVocabulary.h"
#include "frame/MainFrame.h"
#include "platform/BasicNumerics.h"
#include "platform/Prompt.h"
#include "platform/RuntimeError.h"

namespace gmh::frame {

namespace {

constexpr int kObjectNotSet = 91;
constexpr int kOutOfMemory = 7;
constexpr int kInternalError = 51;

RuntimeError noChartWindow()
{
    return RuntimeError(kObjectNotSet, "Object variable or With block variable not set");
}

// Looks at the use flags of slots 0 to 9 and stops at the first one set.
bool anyChartWindowOpen()
{
    for (size_t slot = 0; slot <= 9; ++slot)
        if (chartwindow::iInstanceUsed[slot] != 0)
            return true;
    return false;
}

// Throws rather than returning null, so a body gets a real window and a slot number from 0 to
// kSlotCount - 1 that it can index with.
chartwindow::ChartWindow& activeWindow()
{
    chartwindow::ChartWindow* window = chartwindow::ActiveChartWindow();
    if (!window)
        throw noChartWindow();
    if (window->iInstance < 0 || window->iInstance >= kSlotCount)
        throw RuntimeError(errnum::kSubscriptOutOfRange, RuntimeError::describe(errnum::kSubscriptOutOfRange));
    return *window;
}

// An empty but set progress text still selects the single-box form, because the test is whether
// the optional holds a value.
void reportFailure(const RuntimeError& e, const std::optional<std::string>& progressText)
{
    if (progressText) {
        CurrentPrompt().message("An unexpected error has occurred:" + *progressText + NumberText(int64_t{e.number()}) +
                                ":" + e.description() + ":" + e.source());
        return;
    }
    CurrentPrompt().message("The attempted action could not be completed");
    CurrentPrompt().message("Error:" + NumberText(int64_t{e.number()}) + " " + e.description() + " " + e.source());
}

const std::vector<CommandCase>& cases()
{
    return CommandVocabulary();
}

} // namespace

// One empty body per case; the vocabulary does not change once built, so the positions stay
// aligned.
CommandDispatcher::CommandDispatcher(MainFrame& frame) : frame_(frame), bodies_(cases().size()) {}

// Compares with keys only, not with the other labels of a case: "ToolFull" is accepted, while
// "ToolDiagHalf", which runs the same body when clicked, throws. A wrong key thus shows up at
// registration instead of as a dead command.
void CommandDispatcher::RegisterCommand(std::string_view key, CommandFn body)
{
    const QString id = QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
    for (size_t i = 0; i < cases().size(); ++i) {
        const CommandCase& c = cases()[i];
        if (c.key() != id)
            continue;
        if (c.kind != CaseKind::Command)
            throw std::invalid_argument("The case " + std::string(key) + " takes no command");
        bodies_[i] = std::move(body);
        return;
    }
    throw std::invalid_argument("No command case has the key " + std::string(key));
}

// False both for an unknown key and for a case still without a body.
bool CommandDispatcher::HasCommand(std::string_view key) const
{
    const QString id = QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
    for (size_t i = 0; i < cases().size(); ++i)
        if (cases()[i].key() == id)
            return static_cast<bool>(bodies_[i]);
    return false;
}

void CommandDispatcher::SSActiveToolBars1_ToolClick(controls::Tool& tool)
{
    if (controls::iToolBusy != 0)
        return;
    // Declared outside the try so that the handlers can still read the step a body had named when
    // it threw.
    std::optional<std::string> progressText;
    try {
        dispatch(tool, progressText);
    } catch (const RuntimeError& e) {
        // std::bad_alloc derives from std::exception, so its handler must come before the general
        // one to keep number 7; other standard exceptions are reported as 51 with their own text.
        reportFailure(e, progressText);
    } catch (const std::bad_alloc&) {
        reportFailure(RuntimeError(kOutOfMemory, "Out of memory"), progressText);
    } catch (const std::exception& e) {
        reportFailure(RuntimeError(kInternalError, e.what()), progressText);
    }
}

void CommandDispatcher::dispatch(controls::Tool& tool, std::optional<std::string>& progressText)
{
    // The id is copied: a body may remove the clicked tool from the toolbar.
    const QString id = tool.ToolID();
    if (!anyChartWindowOpen()) {
        makeFirstWindow();
        // The window just made is the whole result of "ToolNew"; going on would run its body as
        // well.
        if (id == QStringLiteral("ToolNew"))
            return;
    }
    chartwindow::ChartWindow& window = activeWindow();
    chartwindow::EndPendingLine();
    // The context holds references to the local id and the progress text, so it is valid only
    // during this click and a body must not keep it.
    CommandContext context{tool, id, window.iInstance, window, frame_, progressText};
    runCase(context);
    activateListedWindow(tool);
}

void CommandDispatcher::makeFirstWindow()
{
    // The window reports its own failure; the click then ends in the failure messages.
    if (!chartwindow::NewEmptyChartWindow())
        throw noChartWindow();
}

void CommandDispatcher::runCase(CommandContext& context)
{
    const int index = FindCommandCase(context.id);
    if (index < 0)
        return;
    switch (cases()[static_cast<size_t>(index)].kind) {
    case CaseKind::Command:
        // Calling an empty std::function would throw, so a case without a body is tested for and
        // does nothing.
        if (const CommandFn& body = bodies_[static_cast<size_t>(index)])
            body(context);
        break;
    case CaseKind::ClearStatesKeepSelect:
        chartwindow::ClearStates(true);
        break;
    case CaseKind::ClearStatesReleaseSelect:
        chartwindow::ClearStates(false);
        break;
    case CaseKind::NoAction:
        break;
    }
}

void CommandDispatcher::activateListedWindow(const controls::Tool& tool)
{
    if (tool.ToolGroup() != QStringLiteral("WindowList"))
        return;
    const QString& id = tool.ToolID();
    // The empty test comes first because back() needs at least one character.
    if (id.isEmpty() || id.back() < QLatin1Char('0') || id.back() > QLatin1Char('9'))
        return;
    // Captions count from 1 and slots from 0: an id ending in 3 looks for "4:", one ending in 9
    // for "10:". The colon keeps "1:" from matching a caption that begins with "10:".
    const QString key = QString::number(id.back().digitValue() + 1) + QLatin1Char(':');
    QMdiArea* area = frame_.mdiArea();
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
        try {
            if (!sub->windowTitle().startsWith(key))
                continue;
            area->setActiveSubWindow(sub);
            return;
        } catch (const std::exception&) {
            // A window that cannot be read or activated is passed over.
        }
    }
}

} // namespace gmh::frame
