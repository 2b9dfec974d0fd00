/*
 * Prepares the main frame for use: its place, its window state, the recent-files menu and the
 * floss tables. MDIForm_Load drives the load and stops at once if SetUpFlossTables fails. That
 * function matches the saved company name against the listed tables and leaves the result in three
 * places that must agree: the pressed tool, iFlossTableCur and sFlossCompany.
 */
#include "frame/FrameStartup.h"

#include <QScreen>

#include "chartwindow/WindowSlots.h"
#include "colorkey/FlossTables.h"
#include "controls/ToolBusy.h"
#include "frame/MainFrame.h"
#include "frame/RecoverSnapshot.h"
#include "platform/BasicNumerics.h"
#include "platform/FixedText.h"
#include "platform/Prompt.h"
#include "platform/RuntimeError.h"
#include "platform/qt/ScreenFonts.h"
#include "platform/qt/TextConvert.h"

namespace gmh::frame {

QRect StartupFrameGeometry(const QRect& available)
{
    // An area of 1920 by 1040 at 0,0 gives a frame of 1536 by 832 at 192,104. Multiplying before
    // dividing keeps the integer fraction from becoming 0.
    const int width = available.width() * 4 / 5;
    const int height = available.height() * 4 / 5;
    return {available.left() + (available.width() - width) / 2, available.top() + (available.height() - height) / 2,
            width, height};
}

void FrameWindowStateOf::setWindowState(int32_t state)
{
    // Both size flags are dropped first so that the new one replaces them; other flags, such as
    // full screen, stay. A state other than 1 or 2 gives a normal window.
    const Qt::WindowStates kept = frame_.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    frame_.setWindowState(state == 1 ? kept | Qt::WindowMinimized : state == 2 ? kept | Qt::WindowMaximized : kept);
}

int32_t FrameWindowStateOf::windowState()
{
    const Qt::WindowStates state = frame_.windowState();
    // Qt can hold both flags at once, for a maximized window that was then minimized; that reads
    // as 1.
    return state.testFlag(Qt::WindowMinimized) ? 1 : state.testFlag(Qt::WindowMaximized) ? 2 : 0;
}

// A caption holds part of a path, which is the file system's own text (UTF-8), shown as the
// window captions show it.
void ShowRecentFilesMenu(controls::ToolBarControl& bars, const std::vector<std::string>& captions)
{
    for (size_t n = 1; n <= 5; ++n) {
        controls::Tool* tool = bars.Tools().Find(QStringLiteral("ToolLast%1").arg(n));
        if (!tool)
            continue;
        // With two captions, tools 1 and 2 show and 3 to 5 are hidden; captions past the fifth are
        // ignored.
        const bool used = n <= captions.size();
        if (used)
            tool->setToolCaption(qt::FromUtf8(captions[n - 1]));
        tool->setVisible(used);
    }
}

namespace {

// A tool the layout lacks is passed over: start-up goes on without it.
void pressTool(controls::ToolBarControl& bars, const QString& id)
{
    if (controls::Tool* tool = bars.Tools().Find(id))
        tool->setToolState(1);
}

std::string tableName(int32_t table)
{
    // The name comes from a fixed-size field, so its padding must go before it can equal the
    // option's text.
    return Trim(FixedBytesToString(FlossTables.at(static_cast<size_t>(table)).TableName));
}

// Table 2 gives "TT02".
QString tableToolId(int32_t table) { return QString::fromStdString("TT" + FormatZeroPadded(table, 2)); }

void addTableTool(controls::ToolBarControl& bars, int32_t table)
{
    const QString id = tableToolId(table);
    // A tool already there is reused and its properties are set again, so the id is not added
    // twice.
    controls::Tool& tool = bars.Tools().Find(id) ? bars.Tools().Item(id) : bars.Tools().Add(id, 1);
    tool.setToolCaption(qt::FromAnsi(tableName(table)));
    tool.setToolGroup(QStringLiteral("FlossTable"));
    tool.setToolStyle(0);
    tool.setToolState(0);
    tool.setOption(true);
    if (controls::Tool* menu = bars.Tools().Find(QStringLiteral("ToolSelectFlossTable")))
        menu->SubTools().Add(id, menu->SubTools().Count() + 1);
}

} // namespace

bool SetUpFlossTables(controls::ToolBarControl& bars)
{
    ListFlossTables();
    if (iFlossTableLast < 0) {
        CurrentPrompt().message("No floss tables are available");
        return false;
    }
    // -1 means no table has matched yet, and is tested after the loop.
    iFlossTableCur = -1;
    {
        // Pressing the table tools must not run their command.
        controls::ToolBusyScope busy;
        if (settings::sFlossCompany == "DMC") {
            pressTool(bars, tableToolId(0));
            iFlossTableCur = 0;
        } else if (settings::sFlossCompany == "Custom") {
            pressTool(bars, tableToolId(1));
            iFlossTableCur = 1;
        }
        for (int32_t table = 2; table <= iFlossTableLast; ++table) {
            try {
                addTableTool(bars, table);
            } catch (const RuntimeError&) {
                // A table whose tool cannot be set up is skipped before the name test, so it
                // cannot become the current one.
                continue;
            }
            if (tableName(table) == settings::sFlossCompany) {
                pressTool(bars, tableToolId(table));
                // The loop goes on after a match, so of two tables with the same name the later
                // becomes current.
                iFlossTableCur = table;
            }
        }
        // The saved name matched no usable table. The option is rewritten too, so that it names
        // the table really in use.
        if (iFlossTableCur == -1) {
            iFlossTableCur = 0;
            settings::sFlossCompany = "DMC";
            pressTool(bars, tableToolId(0));
        }
    }
    // Takes no argument, so iFlossTableCur must be settled before this call.
    ReadFlossTable();
    return true;
}

bool MDIForm_Load(MainFrame& frame)
{
    if (!SetUpFlossTables(frame.toolBars()))
        return false;
    qt::LoadScreenFonts();
    frame.openFirstChartWindow();
    DetectAbnormalEnd();
    return true;
}

} // namespace gmh::frame
