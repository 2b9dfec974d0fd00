// The Key menu as a person reaches it: each command clicked on the frame's toolbar, on a chart
// window with a small key, scripted prompts and a recording stand-in for the color-key editor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTimer>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "FrameFixture.h"
#include "chartwindow/ColorBox.h"
#include "chartwindow/ColorKeyDialogs.h"
#include "colorkey/FlossTables.h"
#include "colorkey/MergeDialog.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"
#include "platform/FixedText.h"
#include "support/TempDir.h"

using namespace gmh;

namespace {

// Records how the editor was opened; may change the key or fail as the test asks.
class RecordingKeyDialogs : public chartwindow::ColorKeyDialogs {
public:
    // Each pair holds the two arguments of one call, areaOnly then preselect, in the order the
    // calls came.
    std::vector<std::pair<bool, int32_t>> opened;
    // Empty unless a test sets it, and then it runs inside the call, so an exception thrown here
    // travels on to the command that opened the editor.
    std::function<void()> onOpen;
    bool ChartMaintenance(bool areaOnly, int32_t preselect) override
    {
        // The call is noted before the hook runs, so an opening that fails is still on record.
        opened.emplace_back(areaOnly, preselect);
        if (onOpen)
            onOpen();
        return true;
    }
};

// Company and color are the same for every entry built here, so entries differ by number and names
// alone, and two calls with equal arguments give a true duplicate. The packed rgb is not set; a
// test that needs it fills it in.
ColorKeyColor named(const std::string& number, const std::string& longName, const std::string& shortName)
{
    ColorKeyColor c;
    StringToFixedBytes(c.company, "DMC");
    StringToFixedBytes(c.number, number);
    StringToFixedBytes(c.longName, longName);
    StringToFixedBytes(c.shortName, shortName);
    c.red = 100;
    c.green = 50;
    c.blue = 25;
    return c;
}

// Fixture with one open chart window. The key starts as the window made it, so tests call
// fillKey() themselves, and those that fill it more than once empty it first.
class KeyCommands : public test::FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        w = open();
        ASSERT_NE(w, nullptr);
        // Prompts raised up to this point are left out of what newQuestions() returns.
        asked = prompt_.asked().size();
    }

    CGMGraph& graph() { return w->GMGraph(); }
    CColorKey& key() { return graph().ColorKey(); }
    ChartView& view() { return w->view(); }
    // Three symbol entries whose long and short names sort the other way round, and two line entries.
    void fillKey()
    {
        // Numbers rise with the entry index, so sorting by number or by entry puts entry 0 first.
        // Long names give the order 1, 2, 0 and short names 0, 2, 1, so those two sorts can be
        // told apart by their first entry.
        const char* names[][3] = {{"310", "Zeta", "aa"}, {"321", "Alpha", "zz"}, {"550", "Mid", "mm"}};
        for (int32_t e = 0; e < 3; ++e) {
            KeySymbol s;
            s.glyph = e;
            key().AddSymbolKey(s);
            // Index e is right only if the key was empty before, since AddSymbolKey appends.
            // Refilling without clearing would give the names to old entries.
            key().SetSymbolFloss(e, named(names[e][0], names[e][1], names[e][2]));
        }
        // The two styles differ so that a test can tell which line entry is left after a removal.
        for (int32_t style : {0, 3})
            key().AddLineKey(KeyLine{style, 1.0f, 1.0f});
        // Mode -1 draws symbols and 0 draws lines. iActiveEntry is the drawing color of the
        // current mode, while iActiveSymbol and iActiveLine keep one for each mode, so here entry
        // and symbol agree on 2.
        view().iSymbolMode = -1;
        view().iActiveEntry = view().iActiveSymbol = 2;
        view().iActiveLine = 1;
        // Reset last, so that a later check of iModified sees only what the command under test
        // did.
        view().iModified = 0;
    }
    void click(const char* id) { bars().userClick(QString::fromLatin1(id)); }
    // Returns a copy of the prompts from index asked onward. A test that checks several commands
    // in turn moves asked forward between them.
    std::vector<ScriptedPrompt::Asked> newQuestions() const
    {
        return {prompt_.asked().begin() + static_cast<ptrdiff_t>(asked), prompt_.asked().end()};
    }

    chartwindow::ChartWindow* w = nullptr;
    size_t asked = 0;
    // Takes effect only in tests that install it with a ColorKeyDialogsScope.
    RecordingKeyDialogs dialogs;
};

TEST_F(KeyCommands, EveryKeyMenuEntryHasItsCommand)
{
    // Both the dispatcher and the layout are checked for each id, as a command could be registered
    // without a button or the other way round.
    for (const char* id : {"ToolChangeColorChart", "ToolIdentify", "ToolShowSymbol", "ToolChartMerge",
                           "ToolRemoveDuplicates", "ToolRemoveUnused", "ToolRemoveUnusedLines", "TT00",
                           "ToolEditFlossTable", "ToolSaveAsPalette", "ToolClearChartAll", "ToolClearChartSymbols",
                           "ToolClearChartLines", "ToolNoSort", "ToolSortByNumber", "ToolSortByFamily",
                           "ToolSortByShortName", "ToolSortByLongName"}) {
        EXPECT_TRUE(frame_->dispatcher().HasCommand(id)) << id;
        EXPECT_NE(bars().Tools().Find(QString::fromLatin1(id)), nullptr) << id << " is in the layout";
    }
}

TEST_F(KeyCommands, SortsHandTheWindowsChoiceToTheKeyByCriterion)
{
    fillKey();
    const struct {
        const char* id;
        // keySort is the window's own number for the choice, sortOrder the key's constant for it,
        // and first the entry expected at the head of the strip.
        int32_t keySort, sortOrder, first;
    } cases[] = {
        {"ToolSortByLongName", 4, kSortByLongName, 1},   // Alpha, Mid, Zeta
        {"ToolSortByShortName", 3, kSortByShortName, 0}, // aa, mm, zz
        {"ToolSortByNumber", 1, kSortByNumber, 0},
        {"ToolNoSort", 0, kSortByEntry, 0},
    };
    for (const auto& c : cases) {
        // No case repeats the sort before it, because choosing the value already held does
        // nothing.
        click(c.id);
        EXPECT_EQ(view().iKeySort, c.keySort) << c.id;
        EXPECT_EQ(key().SortOrder(), c.sortOrder) << c.id;
        // ReverseSortSymbol goes from a place in the strip to an entry index, so place 0 gives 1
        // after the long name sort, the entry named Alpha.
        EXPECT_EQ(key().ReverseSortSymbol(0), c.first) << c.id << ": the strip starts with it";
        EXPECT_EQ(view().iActiveEntry, c.first) << c.id << ": and draws with it";
    }
    EXPECT_EQ(view().iModified, 0) << "a sort is no change of the chart";
    EXPECT_EQ(newQuestions().size(), 0u);
}

// Key > Sort Color Key > Sort By Long Name as the user sees it: the strip's first cell takes the
// color of the entry whose long name comes first. The frame is saved to pictures/ before and after.
TEST_F(KeyCommands, SortByLongNameReordersTheColorStrip)
{
    fillKey();
    // Listed by entry index, not by sorted place, so the index firstCell returns is also the entry
    // shown.
    const QRgb colors[] = {qRgb(200, 0, 0), qRgb(0, 160, 0), qRgb(0, 0, 220)}; // Zeta, Alpha, Mid
    for (int32_t e = 0; e < 3; ++e) {
        ColorKeyColor c = key().GetSymbolFloss(e);
        c.red = qRed(colors[e]);
        c.green = qGreen(colors[e]);
        c.blue = qBlue(colors[e]);
        // Red sits in the lowest byte and blue in the third: (200, 0, 0) packs to 200 and (0, 160,
        // 0) to 40960.
        c.rgb = c.red + 256 * c.green + 65536 * c.blue;
        // c is a copy, so the new color reaches the key only through this call.
        key().SetSymbolFloss(e, c);
    }
    view().iSymbolView = 1; // the strip shows the colors
    const QString dir = QStringLiteral(GMH_BINARY_DIR "/pictures");
    // Saving a picture does not create folders, so the path has to exist first.
    QDir().mkpath(dir);
    // Which of the three colors the first cell's box shows (its glyph's edge may tint a pixel).
    auto firstCell = [&](const char* name) {
        w->ColorBoxPaint();
        // Lets paint events still in the queue run before the frame and the strip are grabbed.
        QApplication::processEvents();
        frame_->grab().save(dir + "/key-sort-" + name + ".png");
        // The point must lie inside the first cell's box, so a change to the strip's layout has to
        // be followed here.
        const QRgb p = w->ColorBox().grab().toImage().pixel(27, 4);
        // The three channel differences are added and must stay under 30. The closest two colors,
        // red and green, are 200 + 160 = 360 apart, so a pixel can match no more than one.
        for (int i = 0; i < 3; ++i)
            if (std::abs(qRed(p) - qRed(colors[i])) + std::abs(qGreen(p) - qGreen(colors[i])) +
                    std::abs(qBlue(p) - qBlue(colors[i])) < 30)
                return i;
        // No entry has this index, so a pixel of some other color fails the comparison in the
        // test.
        return -1;
    };
    EXPECT_EQ(firstCell("before"), 0);
    click("ToolSortByLongName");
    EXPECT_EQ(firstCell("by-long-name"), 1);
    // The short name aa belongs to entry 0, so this second sort has to bring the first color back.
    click("ToolSortByShortName");
    EXPECT_EQ(firstCell("by-short-name"), 0);
}

TEST_F(KeyCommands, ASortToTheCurrentValueDoesNothing)
{
    fillKey();
    // Window and key are made to disagree on purpose. Had the command run, the key's order would
    // change and entry 1 would become the drawing color.
    view().iKeySort = 4; // the window says long names; the key was never told
    tool("ToolSortByLongName").setToolState(0);
    // Set apart from 0 so that a strip moved back to its start would show.
    view().iBoxFirst = 1;
    press("ToolSortByLongName");
    EXPECT_EQ(key().SortOrder(), kSortByEntry);
    EXPECT_EQ(view().iActiveEntry, 2);
    EXPECT_EQ(view().iBoxFirst, 1);
}

TEST_F(KeyCommands, ClearCommandsForgetTheDrawingColorsOfWhatTheyClear)
{
    const struct {
        const char* id;
        int32_t symbolMode;
        // An upper index is the count less one: 2 means three entries, and -1 means none.
        int32_t symbols, lines;                 // key upper indexes afterwards
        int32_t entry, activeSymbol, activeLine; // afterwards
    } cases[] = {
        {"ToolClearChartAll", -1, -1, -1, -1, -1, -1},
        {"ToolClearChartSymbols", 0, -1, 1, -1, -1, 1}, // drawing lines, yet no drawing color
        {"ToolClearChartSymbols", -1, -1, 1, -1, -1, 1},
        {"ToolClearChartLines", -1, 2, -1, 2, 2, -1},   // drawing symbols keeps its color
        {"ToolClearChartLines", 0, 2, -1, -1, 2, -1},
    };
    for (const auto& c : cases) {
        // Empties both chart and key, so fillKey's indexes start at 0 again and nothing is left
        // over from the case before.
        graph().ClearChart(0);
        fillKey();
        w->GMGraph().AddLine(false, LineRecord{{1, 1}, {2, 2}, 1});
        // A cell part holds the entry index plus one, with 0 for an empty part, so 2 here refers
        // to entry 1.
        pbSetSymbolArray(w->iInstance, 3, 3, SymbolCell{1, {2, 0, 0, 0}});
        view().iSymbolMode = c.symbolMode;
        // Keeps the drawing color in step with the mode: symbol entry 2 or line entry 1, the same
        // values fillKey leaves in iActiveSymbol and iActiveLine.
        view().iActiveEntry = c.symbolMode == -1 ? 2 : 1;
        click(c.id);
        const std::string at = std::string(c.id) + " mode " + std::to_string(c.symbolMode);
        EXPECT_EQ(key().NoOfSymbols(), c.symbols) << at;
        EXPECT_EQ(key().NoOfLines(), c.lines) << at;
        EXPECT_EQ(view().iActiveEntry, c.entry) << at;
        EXPECT_EQ(view().iActiveSymbol, c.activeSymbol) << at;
        EXPECT_EQ(view().iActiveLine, c.activeLine) << at;
        EXPECT_EQ(view().iModified, -1) << at << ": the close must ask";
        SymbolCell cell;
        pbGetSymbolArray(w->iInstance, 3, 3, cell);
        EXPECT_EQ(cell.isEmpty(), c.symbols < 0) << at;
        // iCountLines is an upper index too: 0 stands for the one line added above and -1 for
        // none.
        EXPECT_EQ(graph().iCountLines(), c.lines < 0 ? -1 : 0) << at;
    }
    EXPECT_EQ(newQuestions().size(), 0u);
}

TEST_F(KeyCommands, NoToTheSnapshotQuestionLeavesChartKeyAndDrawingColor)
{
    fillKey();
    pbSetSymbolArray(w->iInstance, 3, 3, SymbolCell{1, {2, 0, 0, 0}});
    graph().setSnapPrefix("");
    chartwindow::ColorKeyDialogsScope scope(dialogs);
    for (const char* id : {"ToolClearChartAll", "ToolClearChartSymbols", "ToolClearChartLines",
                           "ToolChangeColorChart", "ToolChartMerge"}) {
        // One answer is queued for each click.
        prompt_.answer(MsgResult::No);
        click(id);
        const auto q = newQuestions();
        ASSERT_FALSE(q.empty()) << id;
        EXPECT_EQ(q.back().text, "Could not take snapshot - continue without undo?") << id;
        EXPECT_EQ(q.back().title, "Erase") << id;
        EXPECT_EQ(key().NoOfSymbols(), 2) << id;
        EXPECT_EQ(key().NoOfLines(), 1) << id;
        EXPECT_EQ(view().iActiveEntry, 2) << id;
        EXPECT_EQ(view().iModified, 0) << id;
        SymbolCell cell;
        pbGetSymbolArray(w->iInstance, 3, 3, cell);
        EXPECT_EQ(cell, (SymbolCell{1, {2, 0, 0, 0}})) << id;
        // Moves the mark forward, so the next round's check for a question cannot be met by this
        // one.
        asked = prompt_.asked().size();
    }
    // Change Color Key must stop at the No, before it gets as far as the editor.
    EXPECT_TRUE(dialogs.opened.empty());
}

TEST_F(KeyCommands, AClearedKeyIsAskedAboutWhenTheWindowCloses)
{
    fillKey();
    click("ToolClearChartAll");
    // Queued before QueryUnload, which asks during the call. A No to saving still lets the window
    // close, hence the true result.
    prompt_.answer(MsgResult::No);
    EXPECT_TRUE(w->QueryUnload());
    const auto q = newQuestions();
    // Exactly one question also shows that the clear itself asked nothing.
    ASSERT_EQ(q.size(), 1u);
    EXPECT_TRUE(q[0].text.starts_with("Save changes to: ")) << q[0].text;
}

TEST_F(KeyCommands, ChangeColorKeyRepairsTheDrawingColorOfTheModeDrawn)
{
    chartwindow::ColorKeyDialogsScope scope(dialogs);
    const struct {
        int32_t symbolMode;
        bool symbols, lines;  // the key has entries of the kind
        int32_t entry, kept;  // afterwards: iActiveEntry and the mode's kept entry
    } cases[] = {
        {-1, true, true, 0, 0},
        {0, true, true, 0, 0},
        {-1, false, true, -1, -1}, // no symbol entries: no drawing color
        {0, true, false, -1, -1},
    };
    for (const auto& c : cases) {
        key().DeleteColorKey();
        fillKey();
        if (!c.symbols)
            key().DeleteSymbolKey();
        if (!c.lines)
            key().DeleteLineKey();
        view().iSymbolMode = c.symbolMode;
        // With all three at -1, the value found afterwards must have been chosen by the command:
        // entry 0 if the mode's kind has entries, otherwise -1.
        view().iActiveEntry = view().iActiveSymbol = view().iActiveLine = -1;
        click("ToolChangeColorChart");
        EXPECT_EQ(view().iActiveEntry, c.entry);
        EXPECT_EQ(c.symbolMode == -1 ? view().iActiveSymbol : view().iActiveLine, c.kept);
    }
    ASSERT_EQ(dialogs.opened.size(), 4u);
    EXPECT_EQ(dialogs.opened[0], std::make_pair(false, -1)) << "no selection, no question";
    EXPECT_EQ(newQuestions().size(), 0u);
}

TEST_F(KeyCommands, AnAreaQuestionDecidesWhetherTheDialogsWorkInTheSelection)
{
    fillKey();
    chartwindow::ColorKeyDialogsScope scope(dialogs);
    // -1 marks a selected area, which is what brings up the question; 0 means none.
    w->edit().iSelBox = -1;
    // Answers are used in the order given, so the first opening works in the area and the second
    // on the whole chart.
    prompt_.answer(MsgResult::Yes).answer(MsgResult::No);
    click("ToolChangeColorChart");
    click("ToolChangeColorChart");
    ASSERT_EQ(dialogs.opened.size(), 2u);
    EXPECT_TRUE(dialogs.opened[0].first);
    EXPECT_FALSE(dialogs.opened[1].first);

    std::vector<bool> areaOnly;
    for (MsgResult answer : {MsgResult::Yes, MsgResult::No}) {
        prompt_.answer(answer);
        // The merge dialog is modal and holds up the click until it closes. The timer is therefore
        // set first and fires in the dialog's own event loop, where it notes AreaOnly and rejects.
        // If no such dialog is up, nothing is noted and the comparison below fails.
        QTimer::singleShot(0, [&] {
            if (auto* merge = qobject_cast<colorkey::MergeSymbols*>(QApplication::activeModalWidget())) {
                areaOnly.push_back(merge->AreaOnly);
                merge->reject();
            }
        });
        click("ToolChartMerge");
    }
    EXPECT_EQ(areaOnly, (std::vector<bool>{true, false}));
    const auto q = newQuestions();
    // Two questions came from Change Color Key and then two from the merge, which is why the
    // expected title changes at index 2.
    ASSERT_EQ(q.size(), 4u);
    for (size_t i = 0; i < q.size(); ++i) {
        EXPECT_EQ(q[i].text, "An area is selected; have changes apply only in selected area?");
        EXPECT_EQ(q[i].buttons, MsgButtons::YesNo);
        EXPECT_EQ(q[i].icon, MsgIcon::Question);
        EXPECT_EQ(q[i].title, i < 2 ? "Change Color Key" : "Merge Symbols/Lines");
    }
    w->edit().iSelBox = 0;
}

TEST_F(KeyCommands, AFailureInChangeColorKeyNamesTheStepReached)
{
    fillKey();
    chartwindow::ColorKeyDialogsScope scope(dialogs);
    // Thrown while the editor is open, so the command itself has to catch it and turn it into one
    // message with both the step and this text.
    dialogs.onOpen = [] { throw std::runtime_error("editor broke"); };
    click("ToolChangeColorChart");
    const auto q = newQuestions();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_TRUE(q[0].text.starts_with("An unexpected error has occurred:CCK point 5")) << q[0].text;
    EXPECT_NE(q[0].text.find("editor broke"), std::string::npos) << q[0].text;
}

TEST_F(KeyCommands, DrawingFrenchKnotsTheDefaultSymbolIsTheDrawingColorAfterwards)
{
    chartwindow::ColorKeyDialogsScope scope(dialogs);
    // The last item is no command id; it stands for a double click on the color strip, which has
    // to leave the same drawing color.
    for (const char* id : {"ToolChangeColorChart", "ToolRemoveDuplicates", "ToolRemoveUnused", "strip"}) {
        key().DeleteColorKey();
        fillKey();
        view().iTool = 5;
        if (std::string(id) == "strip")
            w->ColorBox().DoubleClick();
        else
            click(id);
        // The index is read rather than assumed; what counts is that its entry has the default
        // glyph and that the kept symbol entry agrees.
        const int32_t e = view().iActiveEntry;
        EXPECT_EQ(key().ChartSymbol(e), kDefaultGlyph) << id;
        EXPECT_EQ(view().iActiveSymbol, e) << id;
    }
    view().iTool = 0;
    key().DeleteColorKey();
    fillKey();
    click("ToolRemoveDuplicates");
    // The three entries all differ, so nothing is removed either, and the upper index stays 2.
    EXPECT_EQ(key().NoOfSymbols(), 2) << "no default symbol added for other tools";
}

TEST_F(KeyCommands, RemovalCommandsCleanTheKey)
{
    fillKey();
    key().SetSymbolFloss(2, named("310", "Zeta", "aa")); // a copy of entry 0
    // Part 3 refers to entry 2, the copy, and part 1 in the next cell to entry 0. Once the copy is
    // gone, both cells must hold 1.
    pbSetSymbolArray(w->iInstance, 3, 3, SymbolCell{1, {3, 0, 0, 0}});
    pbSetSymbolArray(w->iInstance, 4, 3, SymbolCell{1, {1, 0, 0, 0}});
    // Uses line entry 1, style 3, and so leaves entry 0 unused.
    w->GMGraph().AddLine(false, LineRecord{{1, 1}, {2, 2}, 1});
    click("ToolRemoveDuplicates");
    EXPECT_EQ(key().NoOfSymbols(), 1);
    SymbolCell cell;
    pbGetSymbolArray(w->iInstance, 3, 3, cell);
    EXPECT_EQ(cell.part[0], 1) << "the copy's cells use entry 0";

    click("ToolRemoveUnused");
    EXPECT_EQ(key().NoOfSymbols(), 0) << "entry 1 had no cells";
    click("ToolRemoveUnusedLines");
    EXPECT_EQ(key().NoOfLines(), 0);
    // Removing the unused entry 0 moves the style 3 entry down to index 0.
    EXPECT_EQ(key().ChartLineStyle(0), 3);
    EXPECT_EQ(view().iModified, -1);
    EXPECT_EQ(newQuestions().size(), 0u);
}

TEST_F(KeyCommands, IdentifyFollowsItsToolAndShowSymbolIsNotThere)
{
    click("ToolIdentify");
    EXPECT_EQ(tool("ToolIdentify").ToolState(), 1);
    // The edit state counts on as -1 and off as 0, while the tool's state is 1 or 0.
    EXPECT_EQ(w->edit().iIdentify, -1);
    click("ToolIdentify");
    EXPECT_EQ(tool("ToolIdentify").ToolState(), 0);
    EXPECT_EQ(w->edit().iIdentify, 0);

    click("ToolShowSymbol");
    const auto q = newQuestions();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].text, "This feature is not implemented");
    EXPECT_EQ(q[0].title, "Gridmoor Home");
}

// Adds a loaded floss table to the key fixture. The current table index and its header are
// globals, so each test starts by choosing and reading table 0 again.
class KeyCommandsTables : public KeyCommands {
protected:
    void SetUp() override
    {
        KeyCommands::SetUp();
        // Set before the tables are listed and read, so that lookups of the data folder from here
        // on find the temporary one.
        setenv("XDG_DATA_HOME", data_.path().c_str(), 1);
        ListFlossTables();
        iFlossTableCur = 0;
        ASSERT_TRUE(ReadFlossTable());
        // Taken again, so that prompts from listing or reading the tables are not counted as the
        // test's own.
        asked = prompt_.asked().size();
    }
    test::TempDir data_;
};

TEST_F(KeyCommandsTables, AFlossToolMakesItsTableCurrentOnce)
{
    // The last index serves as the mark of table 0, which works because table 1 has a different
    // one.
    const int32_t dmcColors = FlossHeader.LastIndex;
    click("TT01");
    EXPECT_EQ(iFlossTableCur, 1);
    EXPECT_NE(FlossHeader.LastIndex, dmcColors);
    EXPECT_EQ(tool("TT01").ToolState(), 1);

    FlossHeader.LastIndex = 12345; // a reread would put it right
    press("TT01");
    EXPECT_EQ(FlossHeader.LastIndex, 12345) << "the current table again reads nothing";
    // Puts the real header back, as the made-up last index would otherwise stay in the global.
    EXPECT_TRUE(ReadFlossTable());
    EXPECT_EQ(newQuestions().size(), 0u);
}

TEST_F(KeyCommandsTables, ADamagedTableIsReportedAndThePreviousStaysChosen)
{
    const int32_t dmcColors = FlossHeader.LastIndex;
    {
        // Truncating leaves the table file with two bytes. The inner block closes the stream, so
        // they are written out before the click reads the file.
        std::ofstream damaged(FlossTableFile(1), std::ios::binary | std::ios::trunc);
        damaged << "GM";
    }
    click("TT01");
    EXPECT_EQ(newQuestions().size(), 1u) << "the reader's message";
    EXPECT_EQ(iFlossTableCur, 0);
    // The header must still describe table 0, so a failed read may not leave it half replaced.
    EXPECT_EQ(FlossHeader.LastIndex, dmcColors);
    EXPECT_EQ(tool("TT00").ToolState(), 1) << "menu and table agree";
    EXPECT_EQ(tool("TT01").ToolState(), 0);
}

} // namespace
