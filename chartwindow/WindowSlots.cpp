#include "chartwindow/WindowSlots.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QAction>
#include <filesystem>

#include "chartwindow/ChartWindow.h"
#include "controls/FrameToolBars.h"
#include "document/ChartObject.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "platform/qt/TextConvert.h"

namespace gmh::chartwindow {

std::array<int16_t, 12> iInstanceUsed{};
std::array<ChartWindow*, 10> ChartWindows{};
int32_t iNewInstance = -1;

namespace {

QString windowToolId(int32_t slot) { return QStringLiteral("window%1").arg(slot); }

ChartWindow* active() { return ActiveChartWindow(); }

} // namespace

std::string SlotCaption(int32_t slot, const std::string& text)
{
    return std::to_string(slot + 1) + ":" + text;
}

namespace {

void ReportStartFailure(int32_t& result)
{
    result = -1;
    CurrentPrompt().message("There was a problem starting a new chart instance. You should close all open charts "
                            "and exit the program");
}

} // namespace

void NewChartWindow(int32_t& result)
{
    result = 0;
    iNewInstance = -1;
    WindowArea* area = Installed<WindowArea>::get();
    for (int32_t slot = 0; slot <= 9; ++slot) {
        if (iInstanceUsed[static_cast<size_t>(slot)] != 0)
            continue;
        iNewInstance = slot;
        iInstanceUsed[static_cast<size_t>(slot)] = -1;
        if (!area || !area->mdiArea()) {
            // No frame to hold the window: nothing was made, so the slot stays free.
            iInstanceUsed[static_cast<size_t>(slot)] = 0;
            ReportStartFailure(result);
            return;
        }
        // The window belongs to its sub-window, which the window area owns and deletes on close.
        auto* window = new ChartWindow;
        QMdiSubWindow* sub = area->mdiArea()->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // The frame's File > Close holds the desktop's Close key and asks to save as a close
        // must; the window menu's own Close would make the key ambiguous, so that neither ran.
        if (QMenu* system = sub->systemMenu())
            for (QAction* a : system->actions())
                a->setShortcuts({});
        // A sub-window shows the toolkit's logo unless given an icon: show the program's.
        sub->setWindowIcon(QApplication::windowIcon());
        // A new window takes most of the frame, cascaded a little from the windows before it.
        const QSize room = area->mdiArea()->viewport()->size();
        sub->resize(std::max(320, room.width() * 4 / 5), std::max(240, room.height() * 4 / 5));
        sub->move(24 * slot % std::max(1, room.width() / 5), 24 * slot % std::max(1, room.height() / 5));
        ChartWindows[static_cast<size_t>(slot)] = window;
        if (!window->Load()) {
            // A window the engine refused has freed its slot and said why. One that failed
            // further on stays open as far as it got, like any other window, and can be closed;
            // its slot stays taken, and the caller must not go on as if it had a chart.
            if (iInstanceUsed[static_cast<size_t>(slot)] == 0) {
                ChartWindows[static_cast<size_t>(slot)] = nullptr;
                result = -1;
            } else {
                ReportStartFailure(result);
            }
        }
        return;
    }
    CurrentPrompt().message("No more windows can be opened");
    result = -1;
}

void AddWindowMenuEntry(const std::string& text)
{
    ChartWindow* w = active();
    controls::ToolBarControl* bars = controls::FrameToolBars();
    if (!w || !bars || w->iInstance < 0)
        return;
    const int32_t slot = w->iInstance;
    const QString id = windowToolId(slot);
    if (!bars->Tools().Find(id))
        bars->Tools().Add(id, 1);
    controls::Tool& t = bars->Tools().Item(id);
    t.setToolCaption(QStringLiteral("&") + qt::FromUtf8(SlotCaption(slot, text)));
    t.setToolGroup(QStringLiteral("WindowList"));
    t.setToolStyle(0);
    t.setToolState(1);
    const std::filesystem::path check = paths::shippedDataFolder() / "icons" / "CHECK.BMP";
    if (std::filesystem::exists(check))
        t.setToolPicture(check);
    controls::Tool* menu = bars->Tools().Find(QStringLiteral("mnuWindow"));
    if (!menu)
        return;
    controls::SubToolList& list = menu->SubTools();
    // Entries stand behind the three arrange commands and the separator, in slot order as far as
    // the entries present allow. The separator is an entry of its own, added with the first window
    // entry; it stays when the last window closes, so the next entry goes behind it.
    constexpr int kArrangeCommands = 3;
    list.Add(id, std::min(slot + kArrangeCommands + 2, list.Count() + 1));
    if (list.Count() == kArrangeCommands + 1)
        list.AddSeparator(kArrangeCommands + 1);
}

void UpdateWindowMenuEntry(const std::string& text)
{
    ChartWindow* w = active();
    controls::ToolBarControl* bars = controls::FrameToolBars();
    if (!w || !bars || w->iInstance < 0)
        return;
    if (controls::Tool* t = bars->Tools().Find(windowToolId(w->iInstance)))
        t->setToolCaption(QStringLiteral("&") + qt::FromUtf8(SlotCaption(w->iInstance, text)));
}

void RemoveWindowMenuEntry()
{
    ChartWindow* w = active();
    controls::ToolBarControl* bars = controls::FrameToolBars();
    if (!w || !bars || w->iInstance < 0)
        return;
    if (bars->Tools().Find(windowToolId(w->iInstance)))
        bars->Tools().Remove(windowToolId(w->iInstance));
}

void SetChartCaption()
{
    ChartWindow* w = active();
    if (!w || w->iInstance < 0 || !ActiveGraph)
        return;
    std::string name = Trim(ActiveGraph->ChartName());
    if (!w->sGraphFolder.empty())
        name = w->sGraphFolder + name;
    const QString caption = qt::FromUtf8(SlotCaption(w->iInstance, name));
    w->setWindowTitle(caption);
    if (QWidget* sub = w->parentWidget())
        sub->setWindowTitle(caption);
    UpdateWindowMenuEntry(name);
}

} // namespace gmh::chartwindow
