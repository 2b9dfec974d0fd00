/*
 * Sends clicks through the toolbar and checks which command body the dispatcher runs, in which
 * window and with what messages. A click is matched to a case of the vocabulary by its id, then a
 * chart window is made if there is none, and the body registered under the case's key runs. The
 * tests put recording bodies in place with the fixture's probe and read them back with runs, where
 * an entry is the clicked id and the tool's state, as in ToolSelect=0. Failures thrown by a body
 * end as messages in the scripted prompt. The last test compares the built-in toolbar layout and
 * the vocabulary with what the commands need.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "FrameFixture.h"
#include "chartwindow/SilhouetteDrawing.h"
#include "controls/ToolBusy.h"
#include "frame/CommandVocabulary.h"
#include "frame/ProgramStart.h"
#include "platform/RuntimeError.h"

using namespace gmh;
using gmh::test::FrameFixture;

namespace {

using DispatcherTest = FrameFixture;

// Closing goes through the windows themselves, so their slots and menu entries are freed as well.
// The list is a copy and does not change while the loop runs.
void closeAll(frame::MainFrame& frame)
{
    for (auto* sub : frame.mdiArea()->subWindowList())
        sub->close();
}

// Uses the program's real start instead of the fixture, since what is tested is that the start
// itself connects the toolbar with the dispatcher.
TEST(DispatcherStart, TheProgramsStartInstallsTheClickAndDropDownHandlers)
{
    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    std::unique_ptr<frame::MainFrame> frame = frame::StartProgram({QStringLiteral("gmhome")});
    // The start opens a window of its own. It is closed first, so that the window found after the
    // click can only come from New.
    ASSERT_NE(chartwindow::ActiveChartWindow(), nullptr);
    closeAll(*frame);
    ASSERT_EQ(chartwindow::ActiveChartWindow(), nullptr);

    // A user's click on New reaches the dispatcher, which opens an empty window in slot 0.
    frame->toolBars().userClick(QStringLiteral("ToolNew"));
    ASSERT_NE(chartwindow::ActiveChartWindow(), nullptr);
    EXPECT_EQ(chartwindow::ActiveChartWindow()->iInstance, 0);
    EXPECT_EQ(frame->mdiArea()->subWindowList().size(), 1);

    QStringList popups;
    QObject::connect(&frame->toolBars(), &controls::ToolBarControl::popupRequested,
                     [&](const QString& menu, float x, float y) { popups << QStringLiteral("%1 %2 %3").arg(menu).arg(x).arg(y); });
    // The two numbers are the place where the menu is to open, and they must arrive unchanged
    // beside the menu's name.
    frame->toolBars().userDropDown(QStringLiteral("ToolViewSymbols"), 40, 60);
    EXPECT_EQ(popups, QStringList{QStringLiteral("mnuSymbols 40 60")});
    closeAll(*frame);
    EXPECT_TRUE(prompt.asked().empty()) << prompt.lastText();
}

// With no window open, the click first makes one. New has then done its work and ends there, while
// Save goes on to its own case with the new window.
TEST_F(DispatcherTest, WithNoWindowAClickMakesOneInSlotZeroAndOnlyNewEndsThere)
{
    // The id is what gets clicked and the key is the body being watched. For the Help title the
    // watched body is Save's, which must not run although a window was made.
    const struct {
        const char* id;
        const char* key;
        bool reachesItsCase;
    } cases[] = {{"ToolNew", "ToolNew", false}, {"ToolSave", "ToolSave", true}, {"mnuHelp", "ToolSave", false}};
    for (const auto& c : cases) {
        runs_.clear();
        // Set to 0 so that the equality below holds only if the click brought the new window's
        // width over.
        chartwindow::SilhouetteView.iBlackboardWidth = 0;
        // Runs inside the command and checks that the context already names the new window and its
        // slot.
        probe(c.key, [](frame::CommandContext& ctx) {
            EXPECT_EQ(ctx.iInstance, 0);
            EXPECT_EQ(&ctx.window, chartwindow::ActiveChartWindow());
        });
        bars().userClick(QString::fromLatin1(c.id));
        EXPECT_EQ(openWindows(), 1) << c.id;
        EXPECT_EQ(activeSlot(), 0) << c.id;
        EXPECT_EQ(runs(c.key).size(), c.reachesItsCase ? 1u : 0u) << c.id;
        // The silhouette's view follows the new window.
        EXPECT_EQ(chartwindow::SilhouetteView.iBlackboardWidth, chartwindow::ActiveChartWindow()->view().iBlackboardWidth);
        // Each case needs the state with no window again, or the next click would find one and
        // skip the part under test.
        closeAll(*frame_);
        ASSERT_EQ(openWindows(), 0);
    }
    EXPECT_TRUE(prompt_.asked().empty()) << prompt_.lastText();
}

TEST_F(DispatcherTest, WhenNoWindowCanBeMadeTheClickEndsInTheFailureMessages)
{
    // An area without an MDI area makes opening a window fail, which cannot be brought about by
    // the ten slots here because none is taken.
    struct NoArea : chartwindow::WindowArea {
        QMdiArea* mdiArea() override { return nullptr; }
    } noArea;
    chartwindow::WindowAreaScope scope(noArea);
    probe("ToolSave");
    bars().userClick(QStringLiteral("ToolSave"));
    EXPECT_EQ(openWindows(), 0);
    EXPECT_TRUE(runs("ToolSave").empty());
    std::vector<std::string> shown;
    for (const auto& a : prompt_.asked())
        shown.push_back(a.text);
    // The failed start reports itself first. Without a window the click cannot go on and ends as
    // error 91, shown in the same two boxes as a failing command.
    EXPECT_EQ(shown, (std::vector<std::string>{"There was a problem starting a new chart instance. You should close "
                                               "all open charts and exit the program",
                                               "The attempted action could not be completed",
                                               "Error: 91 Object variable or With block variable not set GMHome"}));
}

TEST_F(DispatcherTest, WhileBusyAClickChangesNothingNotEvenTheFocus)
{
    {
        controls::ToolBusyScope busy;
        bars().userClick(QStringLiteral("ToolSave"));
    }
    EXPECT_EQ(openWindows(), 0);

    open();
    open();
    ASSERT_EQ(activeSlot(), 1);
    probe("ToolSave");
    {
        controls::ToolBusyScope busy;
        // A window entry and a command are both tried, since one would change the active window
        // and the other would run a body.
        bars().userClick(QStringLiteral("window0"));
        bars().userClick(QStringLiteral("ToolSave"));
    }
    EXPECT_EQ(activeSlot(), 1);
    EXPECT_TRUE(runs("ToolSave").empty());
    // The same click without the busy state does switch, which shows that it was the busy state
    // that held it back.
    bars().userClick(QStringLiteral("window0"));
    EXPECT_EQ(activeSlot(), 0);
}

// A range takes an id that sorts between its first and last id by character codes. TT1 lies
// between TT00 and TT19, because 1 comes after 0 and a shorter text sorts before its own
// extension. TT20 is past the end, and TT alone sorts before TT00. ToolPastePattern is outside its
// range as well, as P has a higher code than the digits.
TEST_F(DispatcherTest, IdsMatchExactlyInOrderAndTheRangesByCharacterCodes)
{
    open();
    const char* const keys[] = {"TT00", "ToolPaste00", "ToolSave", "ToolFull"};
    for (const char* key : keys)
        probe(key);
    const struct {
        const char* id;
        const char* reaches; // the probe's key, or nothing
    } cases[] = {
        {"TT00", "TT00"},
        {"TT19", "TT00"},
        {"TT1", "TT00"},
        {"TT20", nullptr},
        {"TT", nullptr},
        {"ToolPaste00", "ToolPaste00"},
        {"ToolPaste07", "ToolPaste00"},
        {"ToolPaste99", "ToolPaste00"},
        {"ToolPastePattern", nullptr},
        {"ToolPasteFile", nullptr},
        {"ToolSave", "ToolSave"},
        {"toolsave", nullptr},
        {"TOOLSAVE", nullptr},
        {"ToolSave ", nullptr},
        {"ToolVHQtr", "ToolFull"},
        {"ToolSpecial", "ToolFull"},
        {"SomethingElse", nullptr},
    };
    for (const auto& c : cases) {
        // The records of the case before are dropped, so a count of 1 belongs to this id alone.
        runs_.clear();
        press(QString::fromLatin1(c.id));
        // All four bodies are checked for each id, so an id that reaches a second case as well is
        // noticed.
        for (const char* key : keys) {
            const bool expected = c.reaches && std::string(c.reaches) == key;
            ASSERT_EQ(runs(key).size(), expected ? 1u : 0u) << c.id << " in " << key;
            if (expected) {
                // The record starts with the id that was pressed, not with the key: ToolVHQtr runs
                // the body of ToolFull and can still be told apart from it there.
                EXPECT_EQ(runs(key)[0].substr(0, runs(key)[0].find('=')), c.id);
            }
        }
    }
    // The submenu head has its own case, before the range.
    const int head = frame::FindCommandCase(QStringLiteral("ToolPastePattern"));
    // Checked before the index is turned into an unsigned one and used; a missing case would give
    // a negative number.
    ASSERT_GE(head, 0);
    EXPECT_EQ(frame::CommandVocabulary()[static_cast<size_t>(head)].kind, frame::CaseKind::NoAction);
    EXPECT_LT(head, frame::FindCommandCase(QStringLiteral("ToolPaste07")));
}

TEST_F(DispatcherTest, WindowListEntriesActivateTheWindowWhoseCaptionBeginsWithTheirNumber)
{
    // All ten slots are needed, because the captions 1:untitled and 10:untitled begin with the
    // same character.
    for (int i = 0; i < 10; ++i)
        ASSERT_NE(open(), nullptr);
    ASSERT_EQ(activeSlot(), 9);
    bars().userClick(QStringLiteral("window0"));
    EXPECT_EQ(activeSlot(), 0); // "1:" is not the beginning of "10:"
    // Slot 9 has the caption number 10, so the entry looks for a caption that begins with 10 and a
    // colon.
    bars().userClick(QStringLiteral("window9"));
    EXPECT_EQ(activeSlot(), 9);
    bars().userClick(QStringLiteral("window3"));
    EXPECT_EQ(activeSlot(), 3);

    // A layout's list entry that names no slot activates nothing.
    controls::Tool& odd = bars().Tools().Add(QStringLiteral("windowX"), 1);
    // The group makes the tool a window entry, while the X in its id gives no slot number.
    odd.setToolGroup(QStringLiteral("WindowList"));
    bars().userClick(QStringLiteral("windowX"));
    EXPECT_EQ(activeSlot(), 3);
}

TEST_F(DispatcherTest, AFailingCommandShowsTheTwoBoxesOnceAndTheNextClickWorks)
{
    open();
    // The number is printed with a place for its sign: 53 gets a blank after the colon and -5 gets
    // none. An exception that is not a RuntimeError is reported as error 51, with its own text and
    // the program's name as the source.
    const struct {
        std::function<void()> fail;
        std::vector<std::string> boxes;
    } cases[] = {
        {[] { throw RuntimeError(53, "File not found", "GMHome"); },
         {"The attempted action could not be completed", "Error: 53 File not found GMHome"}},
        {[] { throw RuntimeError(-5, "Odd", "Engine"); },
         {"The attempted action could not be completed", "Error:-5 Odd Engine"}},
        {[] { throw std::out_of_range("vector"); },
         {"The attempted action could not be completed", "Error: 51 vector GMHome"}},
    };
    probe("ToolClose");
    for (const auto& c : cases) {
        // A prompt of its own for each case, so the messages counted below are those of one
        // failure.
        ScriptedPrompt prompt;
        PromptScope scope(prompt);
        // Registering again replaces the body of the round before; the fixture's dispatcher keeps
        // one body for each key.
        frame_->dispatcher().RegisterCommand("ToolSave", [&](frame::CommandContext&) { c.fail(); });
        runs_.clear();
        bars().userClick(QStringLiteral("ToolSave"));
        std::vector<std::string> shown;
        for (const auto& a : prompt.asked())
            shown.push_back(a.text);
        EXPECT_EQ(shown, c.boxes);
        // Shows that the failure left no busy state behind, which would make the dispatcher ignore
        // this click.
        bars().userClick(QStringLiteral("ToolClose"));
        EXPECT_EQ(runs("ToolClose").size(), 1u);
        // The second click added no message, so the failure was not reported twice.
        EXPECT_EQ(prompt.asked().size(), c.boxes.size());
    }
}

TEST_F(DispatcherTest, AfterAProgressTextAFailureNamesTheStepInOneBox)
{
    open();
    frame_->dispatcher().RegisterCommand("ToolChangeColorChart", [](frame::CommandContext& c) {
        // A body that notes its progress in the context changes the form of the report: one box
        // with the step, the number, the text and the source, instead of the two general ones.
        c.progressText = "CCK point 3";
        throw RuntimeError(9, "Subscript out of range", "GMHome");
    });
    bars().userClick(QStringLiteral("ToolChangeColorChart"));
    ASSERT_EQ(prompt_.asked().size(), 1u);
    EXPECT_EQ(prompt_.lastText(), "An unexpected error has occurred:CCK point 3 9:Subscript out of range:GMHome");
}

// Pressing a tool from inside a command runs the other command at once, as a click within the
// click. Its failure is caught and shown at that inner level, so the outer body continues after
// the press as if nothing had been thrown.
TEST_F(DispatcherTest, ANestedFailureIsReportedByItsOwnClickAndTheOuterCommandGoesOn)
{
    open();
    std::vector<std::string> order;
    frame_->dispatcher().RegisterCommand("ToolSave", [&](frame::CommandContext&) {
        order.push_back("save");
        throw RuntimeError(61, "Disk full", "GMHome");
    });
    frame_->dispatcher().RegisterCommand("ToolClose", [&](frame::CommandContext&) {
        order.push_back("close begins");
        // Setting the state counts as a click here, and the Save body runs before this line
        // returns.
        tool("ToolSave").setToolState(1);
        order.push_back("close ends");
    });
    bars().userClick(QStringLiteral("ToolClose"));
    EXPECT_EQ(order, (std::vector<std::string>{"close begins", "save", "close ends"}));
    // Both boxes belong to the inner click. A failure passed on to the outer one would add two
    // more and leave out the last entry of the order.
    ASSERT_EQ(prompt_.asked().size(), 2u);
    EXPECT_EQ(prompt_.lastText(), "Error: 61 Disk full GMHome");
}

// Opening some of the menus ends selecting. View, Stitches and Tools release the Select tool, and
// the other titles leave it pressed.
TEST_F(DispatcherTest, MenuTitlesOfFileAndEditKeepSelectTheOthersReleaseIt)
{
    open();
    probe("ToolSelect");
    const struct {
        const char* title;
        bool releasesSelect;
    } cases[] = {{"mnuFile", false}, {"mnuEdit", false},    {"mnuView", true},    {"mnuStitches", true},
                 {"mnuTools", true}, {"mnuChart", false},   {"mnuLibrary", false}, {"mnuWindow", false},
                 {"mnuHelp", false}};
    for (const auto& c : cases) {
        {
            // Pressing the tool under the busy state sets it without running its command, so the
            // records below hold nothing but what the title causes.
            controls::ToolBusyScope busy;
            tool("ToolSelect").setToolState(1);
        }
        runs_.clear();
        bars().userClick(QString::fromLatin1(c.title));
        EXPECT_EQ(tool("ToolSelect").ToolState(), c.releasesSelect ? 0 : 1) << c.title;
        // The release runs the Select command for a released tool, once, inside the title's case.
        EXPECT_EQ(runs("ToolSelect"),
                  c.releasesSelect ? std::vector<std::string>{"ToolSelect=0"} : std::vector<std::string>{})
            << c.title;
    }
}

TEST_F(DispatcherTest, OnlyCommandCasesTakeBodiesAndOnlyUnderTheirKey)
{
    // A dispatcher of its own, with no family wired yet: every case starts without a body.
    frame::CommandDispatcher d(*frame_);
    // Each of these fails for its own reason: cases that take no body, ids that belong to a case
    // but are not its key, such as ToolPaste07 inside a range, a key in the wrong letter case, a
    // window entry and an empty id.
    for (const char* refused : {"ToolPastePattern", "mnuFile", "mnuHelp", "ToolDiagHalf", "ToolSticky", "ToolPaste07",
                                "TT05", "toolsave", "window0", ""})
        EXPECT_THROW(d.RegisterCommand(refused, [](frame::CommandContext&) {}), std::invalid_argument) << refused;
    // A command case that nothing has put a body in yet, whichever that is as the commands come.
    std::string bodiless;
    // Looks the key up in the vocabulary instead of naming one, so the test keeps working when
    // commands are added. Ranges are left out, as their keys are tried below.
    for (const frame::CommandCase& c : frame::CommandVocabulary())
        if (c.kind == frame::CaseKind::Command && c.rangeLast.isEmpty() && !d.HasCommand(c.key().toStdString())) {
            bodiless = c.key().toStdString();
            break;
        }
    // Without this check an empty key would go on to the calls below and fail there with a less
    // clear message.
    ASSERT_FALSE(bodiless.empty());
    EXPECT_FALSE(d.HasCommand(bodiless));
    EXPECT_NO_THROW(d.RegisterCommand(bodiless, [](frame::CommandContext&) {}));
    EXPECT_TRUE(d.HasCommand(bodiless));
    // Bodies replace bodies, under the key of a case of several ids or of a range.
    for (const char* taken : {"ToolFull", "ToolLines", "ToolPaste00", "TT00", "ToolSelectPatternLib", "ToolZoom9"}) {
        // A case with several ids or a range takes its body under its first id alone, as ToolFull
        // does for ToolVHQtr and TT00 for TT19.
        EXPECT_NO_THROW(d.RegisterCommand(taken, [](frame::CommandContext&) {})) << taken;
        EXPECT_TRUE(d.HasCommand(taken)) << taken;
    }
}

TEST(DispatcherVocabulary, TheBuiltInLayoutHoldsEveryBuiltInToolWithItsCaption)
{
    // The control is made without a frame or dispatcher, so the tools found in it come from the
    // built-in layout.
    controls::ToolBarControl control;
    // The captions are compared with their ampersands, which mark the shortcut letters. Several
    // captions occur more than once, such as Off and Symbols, so the tools can be told apart by id
    // only.
    const std::pair<const char*, const char*> builtIn[] = {
        {"mnuFile", "&File"},
        {"ToolNew", "&New"},
        {"ToolOpen", "&Open"},
        {"ToolClose", "&Close"},
        {"ToolSave", "&Save"},
        {"ToolSaveAs", "Save &As"},
        {"ToolImport", "I&mport"},
        {"ToolPrintGraph", "&Print Chart"},
        {"ToolPrintPreview", "Print Pre&view"},
        {"ToolPrintChart", "Print Color &Key"},
        {"ToolDeleteFile", "&Delete File"},
        {"ToolRecover", "Recover Chart"},
        {"ToolRecoverRevert", "Revert To Saved"},
        {"ToolRecoverFromBackup", "Recover From Backup"},
        {"ToolRecoverFromSnapshot", "Recover From Snapshot"},
        {"ToolLast1", "Last Accessed &1"},
        {"ToolLast2", "Last Accessed &2"},
        {"ToolLast3", "Last Accessed &3"},
        {"ToolLast4", "Last Accessed &4"},
        {"ToolLast5", "Last Accessed &5"},
        {"ToolExit", "E&xit"},
        {"mnuEdit", "&Edit"},
        {"ToolUndo", "&Undo"},
        {"ToolCut", "Cut"},
        {"ToolCopy", "Copy"},
        {"ToolPaste", "Paste"},
        {"ToolReusePattern", "Reuse Pattern"},
        {"ToolPastePattern", "Paste Pattern"},
        {"ToolPaste00", "Paste Entire File"},
        {"ToolSelectPatternLib", "Select Pattern Library"},
        {"ToolDelete", "Delete"},
        {"ToolSelect", "Select"},
        {"ToolSelectAll", "Select All"},
        {"ToolFlipH", "Flip Horizontal"},
        {"ToolFlipV", "Flip Vertical"},
        {"ToolRotate", "Rotate"},
        {"ToolFlipCopy", "Flip Copy"},
        {"ToolFlipCopyT", "Top"},
        {"ToolFlipCopyB", "Bottom"},
        {"ToolFlipCopyL", "Left"},
        {"ToolFlipCopyR", "Right"},
        {"ToolFill", "Fill"},
        {"ToolFlood", "Flood Fill"},
        {"ToolEditLine", "Edit Line"},
        {"ToolPreferences", "&Preferences..."},
        {"ToolProperties", "Chart P&roperties"},
        {"mnuView", "&View"},
        {"ToolViewSymbols", "Symbols"},
        {"ToolViewGrid", "Grid"},
        {"ToolViewLines", "Lines"},
        {"ToolLineWidth", "Line Width"},
        {"ToolLineWidth1", "&1"},
        {"ToolLineWidth2", "&2"},
        {"ToolLineWidth3", "&3"},
        {"ToolLineWidth4", "&4"},
        {"ToolLineWidth5", "&5"},
        {"ToolViewSpecials", "French Knots"},
        {"ToolZoomIn", "Zoom In"},
        {"ToolZoomOut", "Zoom Out"},
        {"ToolZoom", "Zoom"},
        {"ToolViewSilhouette", "View Silhouette"},
        {"ToolViewStatus", "View Status Line"},
        {"ToolRuler", "Ruler"},
        {"ToolShowCenter", "Show Center"},
        {"ToolFabric", "Change Fabric Color"},
        {"ToolRedraw", "Redraw Screen"},
        {"mnuChart", "&Key"},
        {"ToolChangeColorChart", "Change Color Key"},
        {"ToolIdentify", "Identify Color"},
        {"ToolShowSymbol", "Show Symbol/Line"},
        {"ToolChartMerge", "Merge Symbols/Lines"},
        {"ToolRemoveDuplicates", "Remove Duplicate Colors"},
        {"ToolRemoveUnused", "Remove Unused Symbols"},
        {"ToolRemoveUnusedLines", "Remove Unused Lines"},
        {"ToolSelectFlossTable", "Select Floss Table"},
        {"TT00", "DMC"},
        {"ToolEditFlossTable", "Edit Floss Table"},
        {"ToolSaveAsPalette", "Save As Palette Chart"},
        {"ToolClearColorChart", "Clear Color Key"},
        {"ToolClearChartAll", "All"},
        {"ToolClearChartSymbols", "Symbols"},
        {"ToolClearChartLines", "Lines"},
        {"ToolSortColorKey", "Sort Color Key"},
        {"ToolNoSort", "No Sort"},
        {"ToolSortByNumber", "Sort By Number"},
        {"ToolSortByFamily", "Sort By Family"},
        {"ToolSortByShortName", "Sort By Short Name"},
        {"ToolSortByLongName", "Sort By Long Name"},
        {"mnuStitches", "&Stitches"},
        {"ToolFull", "Full Stitches"},
        {"ToolDiagHalf", "Diagonal Half"},
        {"ToolVHHalf", "Vert/Horiz Half"},
        {"ToolDiagQtr", "Diagonal Quarter"},
        {"ToolVHQtr", "Vert/Horiz Quarter"},
        {"ToolSpecial", "French Knots"},
        {"ToolLines", "Straight Lines"},
        {"ToolSticky", "Sticky Lines"},
        {"mnuTools", "&Tools"},
        {"ToolText", "Chart &Text"},
        {"ToolShift", "&Shift Chart"},
        {"ToolResize", "S&cale Chart"},
        {"ToolCalculator", "&Calculator"},
        {"ToolAroundSameSymbol", "Around Same Symbol"},
        {"ToolAroundAllSymbols", "Around All Symbols"},
        {"mnuLibrary", "&Library"},
        {"ToolUseAsFontLibrary", "Use As Font Library"},
        {"ToolUseAsPatternLibrary", "Use As Pattern Library"},
        {"ToolLibraryProperties", "Font Library Properties"},
        {"ToolEditPatternList", "Edit Pattern List"},
        {"ToolNameAPattern", "Name A Pattern"},
        {"mnuWindow", "&Window"},
        {"ToolCascade", "Cascade"},
        {"ToolTileHorizontal", "Tile Horizontal"},
        {"ToolTileVertical", "Tile Vertical"},
        {"mnuHelp", "&Help"},
        {"ToolHelpContents", "&Contents"},
        {"ToolHelpSearch", "&Search"},
        {"ToolHelpTechnicalSupport", "Obtaining &Technical Support"},
        {"ToolHelpAbout", "&About Gridmoor"},
        {"ToolGMWeb", "Gridmoor on the &Web"},
        {"ToolWebCustomer", "&Customer Support Page"},
        {"ToolWebHome", "Gridmoor Home Page"},
        {"ToolSpecialsWhite", "White"},
        {"ToolSpecialsBlack", "Black"},
        {"ToolSpecialsColor", "Color"},
        {"ToolSpecialsStitches", "Stitches"},
        {"ToolSpecialsOff", "Off"},
        {"ToolLinesStyles", "Styles"},
        {"ToolLinesColor", "Color"},
        {"ToolLinesWhite", "White"},
        {"ToolLinesBlack", "Black"},
        {"ToolLinesOff", "Off"},
        {"ToolSymbolsSymbols", "Symbols"},
        {"ToolSymbolsColor", "Color Symbols"},
        {"ToolSymbolsStitches", "Stitches"},
        {"ToolSymbolsBlocks", "Blocks"},
        {"ToolSymbolsOff", "Off"},
        {"ToolGridStyleFull", "Full"},
        {"ToolGridStyleThin", "Thin"},
        {"ToolGridStyleCounting", "Counting"},
        {"ToolGridStyleDotted", "Dotted"},
        {"ToolGridStyleOff", "Off"},
        {"ToolZoom1", "1"},
        {"ToolZoom2", "2"},
        {"ToolZoom3", "3"},
        {"ToolZoom4", "4"},
        {"ToolZoom5", "5"},
        {"ToolZoom6", "6"},
        {"ToolZoom7", "7"},
        {"ToolZoom8", "8"},
        {"ToolZoom9", "9"},
        {"TT01", "Custom"}, {"ToolStatusZoomLevel", "Zoom Level"}, {"ToolPasteFile", "Paste From File"},
        {"ToolAutoBackstitch", "Auto Backstitch"}, {"mnuSymbols", "Symbols"}, {"mnuGridStyle", "GridStyle"},
        {"mnuLines", "Lines"}, {"mnuZoom", "Zoom"},
    };
    for (const auto& [id, caption] : builtIn) {
        const controls::Tool* t = control.Tools().Find(QString::fromLatin1(id));
        // Ends the test at the first id that is not found, because the caption is read through the
        // pointer next.
        ASSERT_NE(t, nullptr) << id;
        EXPECT_EQ(t->ToolCaption().toStdString(), caption) << id;
    }
    // Every id of the vocabulary is unique: a second case for an id could never run.
    QStringList ids;
    for (const frame::CommandCase& c : frame::CommandVocabulary())
        for (const QString& label : c.labels) {
            // The list holds the ids of the cases gone through so far, so an id that appears twice
            // is reported at its second place, whether in the same case or in a later one. Ids
            // that are merely covered by a range are not compared here.
            EXPECT_FALSE(ids.contains(label)) << label.toStdString();
            ids << label;
        }
}

} // namespace
