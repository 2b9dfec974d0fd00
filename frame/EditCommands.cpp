// The Edit menu commands: undo, cut, copy, paste, the pattern pastes, the flips and rotate, the
// mirrored copies, fill.
//
// Decisions:
//  - A pattern paste is armed only when the pattern reached the clipboard; a failed paste from
//    the library file leaves whatever the clipboard held unpasted.
//  - A pattern tool is "ToolPaste" and exactly two digits; any other id of the range (such as
//    "ToolPaste100") does nothing.
//  - Cut erases only after the copy succeeded: a failed copy leaves the chart and the selection.
//  - Fill releases its tool with the busy flag held, so the release runs no second Fill.
#include "chartwindow/ChartFileCommands.h"
#include "chartwindow/ChartWindow.h"
#include "chartwindow/SilhouetteDrawing.h"
#include "chartwindow/ToolCursors.h"
#include "chartwindow/ToolStates.h"
#include "chartwindow/ToolSwitchOff.h"
#include "chartwindow/WindowGlobals.h"
#include "chartwindow/ZoomAndSize.h"
#include "controls/FrameToolBars.h"
#include "controls/ToolBusy.h"
#include "document/ChartObject.h"
#include "document/PatternLibrary.h"
#include "document/ViewRecords.h"
#include "editing/BlockCopy.h"
#include "editing/ClipboardCopy.h"
#include "editing/EraseFill.h"
#include "editing/PasteFromFile.h"
#include "editing/RotateFlip.h"
#include "frame/CommandDispatcher.h"
#include "frame/CommandWiring.h"
#include "frame/LastPattern.h"
#include "platform/Prompt.h"
#include "platform/qt/WaitCursor.h"

namespace gmh::frame {

std::string sLastPatternName;
int32_t iLastPatternNumber = 0;

namespace {

using chartwindow::ChartWindow;

void say(const std::string& text, const std::string& title = {})
{
    CurrentPrompt().message(text, MsgButtons::Ok, MsgIcon::None, title);
}

void repaint(ChartWindow& w)
{
    w.GraphPaint();
    if (chartwindow::iSilhouetteShown)
        chartwindow::DrawSilhouette();
}

bool hasSelection(CommandContext& c, const std::string& title = {})
{
    if (c.window.edit().iSelBox != 0)
        return true;
    say("No area is selected", title);
    return false;
}

void Undo(CommandContext& c)
{
    chartwindow::ClearStates(false);
    c.window.GMGraph().UndoLastAction();
}

void Redo(CommandContext&)
{
    chartwindow::ClearStates(false);
    say("This feature is not implemented");
}

void Cut(CommandContext& c)
{
    if (!hasSelection(c))
        return;
    ChartWindow& w = c.window;
    if (!CopyBlockToClipboard(w.GMGraph(), w.view(), w.edit()))
        return;
    EraseSelection(w.GMGraph(), w.view(), w.edit());
    w.edit().iSelBox = 0;
    chartwindow::UpdateToolStates();
    repaint(w);
}

void Copy(CommandContext& c)
{
    if (!hasSelection(c))
        return;
    ChartWindow& w = c.window;
    CopyBlockToClipboard(w.GMGraph(), w.view(), w.edit());
    chartwindow::EraseSelectionBox(c.iInstance);
    w.edit().iSelBox = 0;
    chartwindow::UpdateToolStates();
}

void Paste(CommandContext& c)
{
    chartwindow::ClearStates(false);
    EditState& e = c.window.edit();
    e.iPasteOrientation = 0;
    if (controls::FrameToolPressed("ToolPaste")) {
        e.iPastePending = -1;
        chartwindow::SetPasteCursor(0);
        e.iPasteCol = -1;
    } else {
        chartwindow::CancelPaste(c.iInstance);
    }
}

// Puts pattern N - 1 of the library (N 0: the whole library chart) on the clipboard and, once it
// is there, waits for the click that places it.
void armPatternPaste(CommandContext& c, int32_t n)
{
    bool onClipboard = false;
    {
        qt::WaitCursor wait;
        onClipboard = PasteFromFile(n - 1);
    }
    if (!onClipboard)
        return;
    EditState& e = c.window.edit();
    e.iPatternPending = -1;
    chartwindow::SetPasteCursor(1);
    e.iPasteCol = -1;
}

void ReusePattern(CommandContext& c)
{
    if (sLastPatternName.empty() || iLastPatternNumber < 0 || sPatternLibraryName.empty()) {
        say("No pattern has been selected");
        return;
    }
    armPatternPaste(c, iLastPatternNumber);
}

bool isPatternTool(const QString& id)
{
    const auto digit = [](QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); };
    return id.size() == 11 && id.startsWith(QLatin1String("ToolPaste")) && digit(id[9]) && digit(id[10]);
}

void PatternTool(CommandContext& c)
{
    if (!isPatternTool(c.id))
        return;
    if (sPatternLibraryName.empty()) {
        say("No pattern library has been selected");
        return;
    }
    sLastPatternName = c.tool.ToolCaption().toStdString();
    iLastPatternNumber = c.id.mid(9).toInt();
    armPatternPaste(c, iLastPatternNumber);
}

// Flips and rotate, which decide themselves what they act on. A flip of the whole board moves
// the stitches elsewhere, so the used area is counted afresh after every turn.
template <void (*Operation)(CGMGraph&, ChartView&, const EditState&)>
void Turn(CommandContext& c)
{
    ChartWindow& w = c.window;
    Operation(w.GMGraph(), w.view(), w.edit());
    chartwindow::RecalcGraphSize();
    repaint(w);
}

void FlipH(CGMGraph& g, ChartView& v, const EditState& e) { FlipHorizontal(g, v, e, true); }
void FlipV(CGMGraph& g, ChartView& v, const EditState& e) { FlipVertical(g, v, e, true); }

template <int32_t Side>
void FlipCopy(CommandContext& c)
{
    if (!hasSelection(c, "Flip Copy"))
        return;
    FlipCopySelection(c.window.GMGraph(), c.window.view(), c.window.edit(), Side);
}

void Fill(CommandContext& c)
{
    ChartWindow& w = c.window;
    const bool noColor = w.view().iActiveEntry < 0;
    if (noColor || w.edit().iSelBox == 0) {
        say(noColor ? "No drawing color is selected" : "No area is selected");
        controls::ToolBusyScope busy;
        controls::SetFrameToolState("ToolFill", 0);
        return;
    }
    FillSelection(w.GMGraph(), w.view(), w.edit());
}

} // namespace

void WireEditCommands(CommandDispatcher& d)
{
    d.RegisterCommand("ToolUndo", Undo);
    d.RegisterCommand("ToolRedo", Redo);
    d.RegisterCommand("ToolCut", Cut);
    d.RegisterCommand("ToolCopy", Copy);
    d.RegisterCommand("ToolPaste", Paste);
    d.RegisterCommand("ToolReusePattern", ReusePattern);
    d.RegisterCommand("ToolPaste00", PatternTool);
    d.RegisterCommand("ToolSelectPatternLib", [](CommandContext&) { chartwindow::OpenPatternLibraryDialog(); });
    d.RegisterCommand("ToolFlipH", Turn<FlipH>);
    d.RegisterCommand("ToolFlipV", Turn<FlipV>);
    d.RegisterCommand("ToolRotate", Turn<RotateSelection>);
    d.RegisterCommand("ToolFlipCopyT", FlipCopy<kFlipCopyTop>);
    d.RegisterCommand("ToolFlipCopyB", FlipCopy<kFlipCopyBottom>);
    d.RegisterCommand("ToolFlipCopyL", FlipCopy<kFlipCopyLeft>);
    d.RegisterCommand("ToolFlipCopyR", FlipCopy<kFlipCopyRight>);
    d.RegisterCommand("ToolFill", Fill);
    d.RegisterCommand("ToolContext", [](CommandContext&) { say("not yet done"); });
}

} // namespace gmh::frame
