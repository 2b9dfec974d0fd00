// Text from a font library: the measures, the sparse block of a fixture library byte for byte,
// the loading of a library (one read for two previews, a damaged file, the release by OK and by
// a save of that library) and the block that does not fit its buffer.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <filesystem>

#include "ChartTextFixture.h"
#include "document/ChartFiles.h"
#include "document/ChartName.h"
#include "editing/ClipboardBlock.h"
#include "engine/Engine.h"
#include "platform/FileIO.h"
#include "platform/Paths.h"

namespace gmh::test {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kLib = imports::kLibrarySlot;

PatternRecord pattern(const char* name, int32_t left, int32_t right, int32_t top = 0, int32_t bottom = 2)
{
    PatternRecord p;
    StringToFixedBytes(p.name, name);
    p.left = left, p.right = right, p.top = top, p.bottom = bottom;
    return p;
}

SymbolCell cell(uint8_t shape, std::array<uint8_t, 4> parts)
{
    SymbolCell c;
    c.shape = shape;
    c.part = parts;
    return c;
}

LineRecord line(int32_t c1, int32_t r1, int32_t c2, int32_t r2)
{
    LineRecord l;
    l.start = {c1, r1, 0};
    l.end = {c2, r2, 0};
    return l;
}

class FontLibraryTextTest : public ChartTextFixture {
protected:
    // A library in memory, named "Fixture", glyphs 3 rows high, spacing 1 and line spacing 1:
    // "A" 4 columns wide (a full and a half stitch, a line along its right and bottom border, a
    // line leaving it, a knot in its right column), "B" 5 wide, "sp" 3 wide holding a stitch,
    // and a second pattern "A" one column wide with a quarter-stitched cell.
    void makeFixtureLibrary()
    {
        ASSERT_TRUE(imports::EnsureLibraryGraph());
        CGMGraph& lib = *imports::LibraryGraph;
        lib.setChartName("Fixture");
        ChartHeader& h = ChartHeaders[kLib];
        h.iGlyphHeight = 3, h.iLineSpacing = 1, h.iCharSpacing = 1;
        KeySymbol s0, s1;
        s0.glyph = 5, s1.glyph = 7;
        lib.ColorKey().AddSymbolKey(s0);
        lib.ColorKey().AddSymbolKey(s1);
        lib.ColorKey().SetSymbolFloss(0, BlackFloss());
        KeyLine style;
        style.style = 1, style.factor1 = 2, style.factor2 = 3;
        lib.ColorKey().AddLineKey(style);
        for (const PatternRecord& p : {pattern("A", 0, 3), pattern("B", 5, 9), pattern("sp", 10, 12), pattern("A", 20, 20)})
            lib.AddPattern(false, p);
        pbSetSymbolArray(kLib, 0, 0, cell(1, {1, 0, 0, 0}));
        pbSetSymbolArray(kLib, 3, 2, cell(2, {2, 0, 0, 0}));
        pbSetSymbolArray(kLib, 5, 1, cell(1, {1, 0, 0, 0}));
        pbSetSymbolArray(kLib, 10, 0, cell(1, {1, 0, 0, 0}));
        pbSetSymbolArray(kLib, 20, 0, cell(7, {1, 0, 2, 0}));
        lib.AddLine(false, line(0, 0, 4, 3));
        lib.AddLine(false, line(0, 0, 5, 0));
        SpecialRecord knot;
        knot.position = {3, 2, 1};
        knot.symbol = 1;
        lib.AddSpecial(false, knot);
        ChartView& v = ChartViews[kLib];
        v.iCellSize = v.iCellWidth = v.iCellHeight = 5;
        v.iHalfCell = v.iHalfCellWidth = v.iHalfCellHeight = 2;
    }
    imports::TextMeasure measure(std::string_view text)
    {
        return imports::MeasureLibraryText(*imports::LibraryGraph, ChartHeaders[kLib], text);
    }
    void choose(imports::TextToGraph& d, const char* library, const char* text)
    {
        d.FontOption[1]->setChecked(true);
        if (d.LibraryFont->findText(library) < 0)
            d.LibraryFont->addItem(library);
        d.LibraryFont->setCurrentIndex(d.LibraryFont->findText(library));
        d.TextIn->setText(text);
    }
};

TEST_F(FontLibraryTextTest, TextIsMeasuredByItsGlyphs)
{
    makeFixtureLibrary();
    const struct {
        const char* text;
        int32_t cols, rows;
    } cases[] = {
        {"AB", 10, 3},      // 4 + spacing + 5
        {"A B", 14, 3},     // the space is as wide as its pattern
        {"zz", -1, 3},      // no glyph: minus the spacing
        {"a", -1, 3},       // glyph names are case-sensitive
        {"AzB", 10, 3},     // a missing glyph adds nothing
        {"A\r\nB", 5, 7},   // the widest line; a line advance of 3 + 1 rows
        {"A\nB", 10, 7},    // a line feed keeps the column
        {"AA\rB", 9, 3},    // a carriage return starts the line again on the same rows
    };
    for (const auto& c : cases) {
        const imports::TextMeasure m = measure(c.text);
        EXPECT_EQ(m.cols, c.cols) << c.text;
        EXPECT_EQ(m.rows, c.rows) << c.text;
    }
    ChartHeaders[kLib].iGlyphHeight = 8;
    EXPECT_EQ(measure("A\r\nB").rows, 17);
}

TEST_F(FontLibraryTextTest, TwoLinesFillANinetyPixelPreview)
{
    makeFixtureLibrary();
    ChartHeaders[kLib].iGlyphHeight = 8;
    imports::TextToGraph d;
    choose(d, "Fixture", "");
    d.TextIn->setText(QString("A\r\nB"));
    if (d.TextIn->text() != "A\r\nB")
        GTEST_SKIP() << "the text box keeps no line breaks";
    EXPECT_TRUE(d.Test_Click());
    EXPECT_EQ(d.iTextRows, 17);
    EXPECT_EQ(d.visiblePicture().height(), 90);
}

TEST_F(FontLibraryTextTest, SparseBlockOfAFixtureLibraryByteForByte)
{
    makeFixtureLibrary();
    const imports::TextMeasure size = measure("A B");
    ASSERT_EQ(size.cols, 14);
    const std::string block =
        imports::LibraryTextBlock(*imports::LibraryGraph, ChartHeaders[kLib], ChartViews[kLib], "A B", size);

    std::string expected = "GMHOME5,0" "0015" "0004";
    expected += '\x02';                                           // one line style
    expected += "010302";                                         // style 1, second then first factor
    expected += "\xFF\xFF";                                       // no flosses
    expected += '\x03';                                           // two symbol entries
    expected += std::string{'\x06', 2, 2, 1, 2, 2};
    expected += " " + std::string("310    ") + "Black" + std::string(35, ' ') + "Blk" + std::string(12, ' ') +
                "DMC" + "403    " + "000000000001002003" + '\xFF';
    expected += std::string{'\x08', 2, 2, 1, 2, 2} + "\xFF\xFF";
    expected += "000000";                                         // annotations
    expected += "000001" "0000000000" "0004000300" "00";          // the border line of the first "A"
    expected += "000001" "0003000201" "\x01";                     // its knot in the right column
    expected += "000000" "000000";
    expected += "00000000" "1\x01";                               // first "A" at column 0
    expected += "00030002" "2\x02\xFF";
    expected += "00050000" "7\x01\xFF\x02\xFF";                   // second "A" at column 5
    expected += "00110001" "1\x01";                               // "B" after the space
    ASSERT_EQ(block.size(), imports::kTextBlockBuffer);
    EXPECT_EQ(block.substr(0, expected.size()), expected);
    EXPECT_EQ(block.find_first_not_of(' ', expected.size()), std::string::npos);
    const BlockReading read = ReadClipboardBlock(block);
    EXPECT_EQ(read.fault, BlockFault::None) << read.reason;
}

TEST_F(FontLibraryTextTest, TextWithoutGlyphsGivesTheKeyAndEmptySections)
{
    makeFixtureLibrary();
    const std::string block = imports::LibraryTextBlock(*imports::LibraryGraph, ChartHeaders[kLib],
                                                        ChartViews[kLib], "zz", measure("zz"));
    EXPECT_EQ(block.substr(0, 17), "GMHOME5,000000004");
    const BlockReading read = ReadClipboardBlock(block);
    ASSERT_EQ(read.fault, BlockFault::None) << read.reason;
    EXPECT_EQ(read.block.keySymbols.size(), 2u);
    EXPECT_TRUE(read.block.cells.empty());
    EXPECT_TRUE(read.block.lines.empty());
}

TEST_F(FontLibraryTextTest, OneReadServesTwoPreviewsAndOkReleasesTheLibrary)
{
    clipboard_.setText("old text");
    imports::TextToGraph d;
    choose(d, "Gridmoor", "AB");
    ASSERT_TRUE(d.Test_Click()) << prompt_.lastText();
    EXPECT_EQ(d.iTextCols, 11) << "two 5-column glyphs and one spacing";
    EXPECT_EQ(ChartHeaders[kLib].iLibraryKind, 1);
    ASSERT_TRUE(imports::LibraryGraph);
    const CGMGraph* first = imports::LibraryGraph.get();
    // A mark no file holds: it stays while the library is not read again.
    pbSetSymbolArray(kLib, 300, 200, cell(1, {1, 0, 0, 0}));
    ASSERT_TRUE(d.Test_Click());
    SymbolCell mark;
    pbGetSymbolArray(kLib, 300, 200, mark);
    EXPECT_EQ(mark.shape, 1) << "the second preview read the library again";
    EXPECT_EQ(imports::LibraryGraph.get(), first);

    d.OK_Click();
    ASSERT_EQ(d.result(), QDialog::Accepted) << prompt_.lastText();
    EXPECT_FALSE(imports::LibraryGraph);
    EXPECT_EQ(edit().iPastePending, -1);
    const BlockReading read = ReadClipboardBlock(*clipboard_.text());
    ASSERT_EQ(read.fault, BlockFault::None) << read.reason;
    EXPECT_FALSE(read.block.dense);
    EXPECT_EQ(read.block.width, 12);
    EXPECT_EQ(read.block.height, 9);
    EXPECT_FALSE(read.block.cells.empty());

    imports::TextToGraph again;
    choose(again, "Gridmoor", "AB");
    ASSERT_TRUE(again.Test_Click());
    pbGetSymbolArray(kLib, 300, 200, mark);
    EXPECT_EQ(mark.shape, 0) << "registered and read anew";
}

TEST_F(FontLibraryTextTest, ADamagedLibraryIsReadAgainAndPastesNothing)
{
    WriteFileAtomically(imports::FontLibraryFolder() / "Broken.gmx", std::string("not a chart at all"));
    clipboard_.setText("old text");
    imports::TextToGraph d;
    choose(d, "Broken", "AB");
    EXPECT_FALSE(d.Test_Click());
    const size_t firstMessages = prompt_.asked().size();
    EXPECT_GT(firstMessages, 0u) << "the chart reader says what is wrong";
    ASSERT_TRUE(imports::LibraryGraph);
    EXPECT_EQ(imports::LibraryGraph->ChartName(), "") << "a failed read keeps no name";
    EXPECT_EQ(d.iTextCols, -ChartHeaders[kLib].iCharSpacing);
    d.OK_Click();
    EXPECT_GT(prompt_.asked().size(), firstMessages) << "read again, with its messages again";
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(clipboard_.text(), std::optional<std::string>("old text"));
    EXPECT_EQ(edit().iPastePending, 0);
}

TEST_F(FontLibraryTextTest, ABlockBeyondItsBufferFailsAndReleasesTheLibrary)
{
    makeFixtureLibrary();
    imports::LibraryGraph->AddPattern(false, pattern("M", 30, 59, 0, 29));
    for (int32_t c = 30; c <= 59; ++c)
        for (int32_t r = 0; r <= 29; ++r)
            pbSetSymbolArray(kLib, c, r, cell(1, {1, 0, 0, 0}));
    clipboard_.setText("old text");
    CGMGraph* before = ActiveGraph;
    imports::TextToGraph d;
    choose(d, "Fixture", "MMMMMMMM");
    ASSERT_TRUE(d.Test_Click());
    EXPECT_FALSE(d.BuildLibraryTextClip());
    ASSERT_FALSE(prompt_.asked().empty());
    EXPECT_EQ(prompt_.asked().back().text, "Could not complete clipboard copy 9");
    EXPECT_EQ(prompt_.asked().back().title, "Chart Text-Library");
    EXPECT_EQ(clipboard_.text(), std::optional<std::string>("old text"));
    EXPECT_FALSE(imports::LibraryGraph);
    EXPECT_EQ(ActiveGraph, before);
}

TEST_F(FontLibraryTextTest, TheLibrarySlotTakesEveryLineTheChartCanHold)
{
    ASSERT_TRUE(imports::EnsureLibraryGraph());
    const int32_t last = imports::LibraryGraph->MaxLines();
    EXPECT_GE(last, 1999);
    const LineRecord l = line(1, 2, 3, 4);
    pbSetLineArray(kLib, last, l);
    LineRecord back;
    pbGetLineArray(kLib, last, back);
    EXPECT_EQ(back, l);
}

TEST_F(FontLibraryTextTest, SavingTheLoadedLibraryReleasesIt)
{
    imports::TextToGraph d;
    choose(d, "Gridmoor", "A");
    ASSERT_TRUE(d.Test_Click());
    ASSERT_TRUE(imports::LibraryGraph);
    header().iLibraryKind = 1;
    header().iGlyphWidth = 6, header().iGlyphHeight = 8;
    header().iFirstChar = 32, header().iLastChar = 126;
    ActiveGraph = &window->GMGraph();
    for (const char* name : {"Other", " gridMOOR "}) {
        window->GMGraph().setChartName(Trim(name));
        StringToFixedBytes(header().sChartName, name);
        ASSERT_TRUE(SaveChart(window->iInstance, paths::userDataFolder(), false, false));
        EXPECT_EQ(static_cast<bool>(imports::LibraryGraph), std::string(name) == "Other") << name;
    }
}

// A library's own name is its file's; a save under that name writes the header's name field in
// Windows-1252, which must still be known as the loaded library.
TEST_F(FontLibraryTextTest, SavingALibraryNamedBeyondAsciiReleasesIt)
{
    header().iLibraryKind = 1;
    header().iGlyphWidth = 6, header().iGlyphHeight = 8;
    header().iFirstChar = 32, header().iLastChar = 126;
    for (const char* name : {"Bl\xC3\xBCmchen", "\xE8\x8A\xB1"}) {
        fs::copy_file(imports::FontLibraryFolder() / "Gridmoor.gmx", imports::FontLibraryFolder() / (name + std::string(".gmx")));
        imports::TextToGraph d;
        choose(d, name, "A");
        ASSERT_TRUE(d.Test_Click()) << prompt_.lastText();
        ASSERT_TRUE(imports::LibraryGraph);
        ASSERT_EQ(imports::LibraryGraph->ChartName(), name);
        ActiveGraph = &window->GMGraph();
        NameChart(header(), window->GMGraph(), name);
        ASSERT_TRUE(SaveChart(window->iInstance, paths::userDataFolder(), false, false));
        EXPECT_FALSE(imports::LibraryGraph) << name;
    }
}

} // namespace
} // namespace gmh::test
