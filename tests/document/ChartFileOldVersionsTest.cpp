/*
 * Reads charts of versions 5000 to 5042 and checks what they become in the current layout. The
 * header tests build a stored header, convert it over the defaults and look at single fields by
 * memory offset. The file tests build a whole file from an FxChart, read it through the
 * ChartFileTest fixture and compare cells, lines, knots and colour key; the parameterized one also
 * saves the result and reads it again. Strand defaults in DefaultView must be set before the read,
 * because the oldest colours take their strands from there.
 */
#include <gtest/gtest.h>

#include "support/ChartFileFixture.h"
#include "ChartFileTestSupport.h"
#include "document/ChartFileOldVersions.h"
#include "document/ViewRecords.h"

namespace gmh::test {
namespace {

// A converted header read back at its memory offsets through its file image, so that the test
// names each field by where the layout puts it.
class HeaderImage {
public:
    explicit HeaderImage(const ChartHeader& h)
    {
        ByteWriter w;
        WriteChartHeader(w, h);
        b_ = w.take();
    }
    // Returns the 32-bit value at a memory offset. From 1095 on the file image lies one byte
    // earlier, so memory offset 1104 is read at byte 1103. Bytes are stored low first, hence the
    // loop from the highest down; b_.at throws if the offset runs past the image.
    int32_t at(size_t memoryOffset) const
    {
        const size_t o = memoryOffset < 1095 ? memoryOffset : memoryOffset - 1;
        uint32_t u = 0;
        for (int i = 3; i >= 0; --i)
            u = (u << 8) | b_.at(o + static_cast<size_t>(i));
        return static_cast<int32_t>(u);
    }
    float f32(size_t memoryOffset) const
    {
        const auto u = static_cast<uint32_t>(at(memoryOffset));
        float f;
        std::memcpy(&f, &u, sizeof f);
        return f;
    }
    int16_t i16(size_t memoryOffset) const { return static_cast<int16_t>(at(memoryOffset) & 0xFFFF); }
    std::string text(size_t memoryOffset, size_t width) const
    {
        const size_t o = memoryOffset < 1095 ? memoryOffset : memoryOffset - 1;
        return std::string(b_.begin() + static_cast<long>(o), b_.begin() + static_cast<long>(o + width));
    }

private:
    std::vector<uint8_t> b_;
};

// Defaults go in first because a converter may leave fields alone, as 5040 does with the fabric
// name. The context values 3, 7 and the font name turn up in the 5030 test at offsets 812, 816 and
// 1112. A version without its own case is converted as 5041.
HeaderImage converted(int version, const FxChart& c)
{
    ChartHeader h;
    InitHeaderDefaults(h, "Arial");
    HeaderConversionContext context;
    context.gridStyle = 3;
    context.countEvery = 7;
    context.textFont = "Liberation Serif";
    const auto old = BuildStoredHeader(version, c);
    switch (version) {
    case 5000: ConvertHeader5000(h, old, context); break;
    case 5010: ConvertHeader5010(h, old, context); break;
    case 5020: ConvertHeader5020(h, old, context); break;
    case 5030: ConvertHeader5030(h, old, context); break;
    case 5040: ConvertHeader5040(h, old, context); break;
    default: ConvertHeader5041(h, old, context); break;
    }
    return HeaderImage(h);
}

TEST(ChartFileOldHeaders, WidthCodesDecode)
{
    // From 0 up a code stands for (code + 1) * 100, so 2 gives 300, and -3 gives -200 the same
    // way; -1 and -2 are exceptions for 50 and 25.
    const std::pair<int, int> cases[] = {{-1, 50}, {-2, 25}, {0, 100}, {2, 300}, {-3, -200}};
    for (const auto& [code, width] : cases)
        EXPECT_EQ(DecodeWidthCode(code), width) << code;
    // The same sum would overflow here, so the largest value has to come back unchanged.
    EXPECT_EQ(DecodeWidthCode(INT32_MAX), INT32_MAX);
}

TEST(ChartFileOldHeaders, Version5030PrintSectionArrivesInPlace)
{
    FxChart c;
    c.name = "Rosebud garden";
    c.poke16(745, -1);                        // line width code
    // The sign is turned: -1 arrives as 1 at offset 1172.
    c.poke16(757, -1);                        // overlap
    // Stored as 16-bit values two bytes apart, these arrive as 32-bit values four bytes apart.
    for (int side = 0; side < 4; ++side)
        c.poke16(763 + 2 * side, 10 + side); // four side borders
    c.poke16(799, 0);                         // grid width
    c.poke16(871, -2);                        // print extra 4, a width code
    // 1 arrives as 100, while a width code of 1 would give 200, so the two print extras decode
    // differently.
    c.poke16(883, 1);                         // print extra 10, in hundreds
    c.poke16(815, 9);                         // key print symbol
    c.poke32(941, 1234);
    const HeaderImage h = converted(5030, c);
    EXPECT_EQ(h.text(0, 10), "Rosebud   "); // 8 characters, then blanks
    EXPECT_EQ(h.at(1104), 50);
    EXPECT_EQ(h.at(1172), 1);
    for (int side = 0; side < 4; ++side)
        EXPECT_EQ(h.at(1184 + 4 * static_cast<size_t>(side)), 10 + side);
    EXPECT_EQ(h.at(1240), 1);
    EXPECT_EQ(h.at(1384), 25);
    EXPECT_EQ(h.at(1408), 100);
    EXPECT_EQ(h.at(1272), 9);
    EXPECT_EQ(h.at(1520), 1234);
    EXPECT_EQ(h.text(1112, 16), "Liberation Serif");
    EXPECT_FLOAT_EQ(h.f32(1352), 10.0f);
    EXPECT_EQ(h.at(812), 3); // grid style and heavy-line step from the window's view
    EXPECT_EQ(h.at(816), 7);
    EXPECT_EQ(h.at(780), 0);
    EXPECT_EQ(h.at(784), -1);
    EXPECT_EQ(h.at(756), c.savedLeft);
    EXPECT_EQ(h.text(308, 10), "Rose title");
    EXPECT_EQ(h.text(840, 12), "Some remarks");
}

TEST(ChartFileOldHeaders, Versions5040And5041MoveTheirSecondHalfBack)
{
    // The distance to the current place grows along the header: 1103 moves to 1104, 1259 to 1272
    // and 1503 to 1520. One fixed shift would misplace the later fields.
    FxChart c;
    c.poke32(1103, 2);            // line width code, one byte before its current place
    c.poke32(1171, -2);           // overlap
    c.poke32(1239, 3);            // grid width
    // With 5 here, 5041 turns the grid width 3 into 6, while 5040 ignores it and keeps 3.
    c.poke32(1207, 5);            // the spare that doubles a 5041 grid width
    c.poke32(1259, 1);            // key print symbol
    c.poke32(1359 + 3 * 4, -1);   // print extra 4
    c.poke32(1359 + 9 * 4, 0);    // print extra 10
    c.pokeF32(1339, 12.5f);       // 5041 font size
    c.poke32(1503, 77);
    const HeaderImage h40 = converted(5040, c);
    EXPECT_EQ(h40.at(1104), 300);
    EXPECT_EQ(h40.at(1172), 2);
    EXPECT_EQ(h40.at(1240), 3);
    EXPECT_EQ(h40.at(1208), 0); // keeps its default
    EXPECT_EQ(h40.at(1272), 1);
    EXPECT_EQ(h40.at(1384), 50);
    EXPECT_EQ(h40.at(1408), 0); // the reader turns it into 100
    EXPECT_FLOAT_EQ(h40.f32(1352), 10.0f);
    EXPECT_EQ(h40.at(1520), 77);
    ChartHeader defaults;
    InitHeaderDefaults(defaults, "Arial");
    EXPECT_EQ(h40.text(692, 16), HeaderImage(defaults).text(692, 16)); // 5040 keeps the default fabric name

    const HeaderImage h41 = converted(5041, c);
    EXPECT_EQ(h41.at(1240), 6);
    EXPECT_FLOAT_EQ(h41.f32(1352), 12.5f);
    EXPECT_EQ(h41.text(692, 4), "Aida");
}

TEST(ChartFileOldHeaders, Version5010DropsStitchesAnd5020KeepsThem)
{
    FxChart c;
    // Offset 724 holds the last index, not the count: three stitches give 2, and -1 means none.
    c.stitches = 3;
    EXPECT_EQ(converted(5010, c).at(724), -1);
    EXPECT_EQ(converted(5020, c).at(724), 2);
    const HeaderImage h = converted(5000, c);
    EXPECT_EQ(h.at(724), 2);
    EXPECT_EQ(h.at(764), -1); // no zoom code
    EXPECT_EQ(h.at(820), 77); // the carried value
    EXPECT_EQ(h.text(308, 4), "    ");
}

// The chart every version's fixture holds.
FxChart sampleChart()
{
    FxChart c;
    c.name = "Pansy";
    // Stored positions count from this corner, so cell (7, 5) belongs at (17, 10), the last column
    // and row of the 8 by 6 area.
    c.savedLeft = 10, c.savedTop = 5, c.savedWidth = 8, c.savedHeight = 6;
    c.threadCount = 16;
    c.symbols = {fxSymbol(110, fxColor("-310", 0, 0, 0)), fxSymbol(20, fxColor("666", 200, 10, 20)),
                 fxSymbol(30, fxNoColor())};
    c.lineStyles = {fxLineStyle(0, fxColor("321", 190, 20, 40)), fxLineStyle(0, fxColor("3865", 250, 250, 245))};
    c.lines = {{0, 0, 0, 7, 5, 3, 1}, {1, 1, 1, 2, 2, 2, 0}};
    c.specials = {{3, 3, 0, 2}, {4, 4, 1, 3}};
    c.patterns = {{"Petal", 0, 0, 3, 3}};
    c.delGrid = 2, c.stitches = 1, c.annotations = 1;
    c.cells = {{0, 0, 1, 1}, {1, 0, 2, 2, 3}, {2, 1, 4, 1, 2, 3, 1}, {7, 5, 7, 3, 0, 0, 2}};
    return c;
}

class OldVersions : public ChartFileTest, public ::testing::WithParamInterface<int> {};

TEST_P(OldVersions, ReadIntoTheExpectedChartAndSaveAsTheCurrentVersion)
{
    const int v = GetParam();
    // Up to 5030 colours lose a leading minus and take their strands from DefaultView; later files
    // bring their own 2.
    const bool old = v <= 5030;
    // 3 differs from the 2 stored in later files, so the check below can tell where the symbols'
    // strands came from.
    DefaultView.iStrandsSymbols = 3;
    DefaultView.iStrandsLines = 2;
    writeFile("Pansy.GMX", BuildChartFile(v, sampleChart()));
    ASSERT_TRUE(read("Pansy.GMX")) << prompt.lastText();
    EXPECT_TRUE(prompt.asked().empty()) << prompt.lastText();

    EXPECT_EQ(cellAt(10, 5), cell(1, 1));
    EXPECT_EQ(cellAt(11, 5), cell(2, 2, 3));
    EXPECT_EQ(cellAt(12, 6), cell(4, 1, 2, 3, 1));
    EXPECT_EQ(cellAt(17, 10), cell(7, 3, 0, 0, 2));
    EXPECT_EQ(state().cells.size(), 4u);
    // Version 5042 files carry no line styles, so the line's stored style 1 falls back to 0.
    LineRecord first = line(10, 5, 17, 10, v >= 5042 && v < 5050 ? 0 : 1);
    first.end.anchor = 3;
    LineRecord second = line(11, 6, 12, 7, 0);
    second.start.anchor = 1, second.end.anchor = 2;
    EXPECT_EQ(lines(), (std::vector<LineRecord>{first, second}));
    EXPECT_EQ(specials(), (std::vector<SpecialRecord>{knot(13, 8, 2), knot(14, 9, 3, 1)}));
    if (v == 5000) {
        EXPECT_EQ(graph->iCountPatterns(), -1); // 5000 keeps no patterns
    } else {
        // Counts in the graph and the key are last indexes: 0 is one pattern, and 2 below is three
        // symbols.
        ASSERT_EQ(graph->iCountPatterns(), 0);
        EXPECT_EQ(FixedBytesToTrimmed(graph->GetPattern(0).name), "Petal");
        EXPECT_EQ(graph->GetPattern(0).right, 13);
    }

    const CColorKey& key = graph->ColorKey();
    ASSERT_EQ(key.NoOfSymbols(), 2);
    EXPECT_EQ(key.ChartSymbol(1), 20);
    const ColorKeyColor black = key.GetSymbolFloss(0);
    EXPECT_EQ(FixedBytesToTrimmed(black.number), old ? "310" : "-310");
    EXPECT_EQ(FixedBytesToTrimmed(black.company), v == 5000 ? "" : "DMC");
    EXPECT_EQ(black.strands, old ? 3 : 2);
    EXPECT_EQ(key.GetSymbolFloss(1).rgb, 200 + 10 * 256 + 20 * 65536);
    EXPECT_EQ(key.GetSymbolFloss(2).red, -1);
    EXPECT_EQ(key.GetSymbolFloss2(0).red, -1);
    if (v >= 5042 && v < 5050) {
        // The file keeps no line styles; its lines take the one entry the key is given for them.
        ASSERT_EQ(key.NoOfLines(), 0);
        EXPECT_EQ(key.ChartLineStyle(0), 0);
        EXPECT_EQ(header().iKeyLineCount, 0);
    } else {
        ASSERT_EQ(key.NoOfLines(), 1);
        EXPECT_EQ(key.ChartLineStyle(0), 0);
        EXPECT_EQ(key.ChartLineStyle(1), 3);
        EXPECT_EQ(key.GetLineFloss(1).strands, 2);
        EXPECT_EQ(FixedBytesToTrimmed(key.GetLineFloss(1).number), "3865");
    }
    EXPECT_EQ(FixedBytesToTrimmed(header().sChartName), "Pansy");
    EXPECT_EQ(FixedBytesToTrimmed(header().sRemarks), v == 5000 ? "" : "Some remarks");
    EXPECT_EQ(header().iSavedLeft, 10);
    // The sample stores one stitch, but it does not stay in the chart, so the count ends at -1.
    EXPECT_EQ(header().iStitchCount, -1);
    EXPECT_EQ(view().iThreadCount, 16);

    // Saved again, it is a current file that reads back the same.
    const ChartState read = state();
    graph->setChartName("Again");
    // Spans the 8 by 6 cells in use, both corners included.
    setUsed(10, 5, 17, 10);
    ASSERT_TRUE(save());
    EXPECT_EQ(fileBytes("Again.GMX")[0] | (fileBytes("Again.GMX")[1] << 8), 5050);
    reopen();
    // The local named read hides the fixture's read() here, so the file is loaded through
    // ReadChart directly.
    ASSERT_TRUE(ReadChart(kSlot, view(), dir.path(), "Again.GMX", false, false));
    ChartState again = state();
    EXPECT_EQ(again, read);
}

// 5030 and 5031 sit on either side of the change in colour records; 5042 stands for the range up
// to 5049, which shares its forms.
INSTANTIATE_TEST_SUITE_P(ChartFiles, OldVersions, ::testing::Values(5000, 5010, 5020, 5030, 5031, 5040, 5041, 5042));

TEST_F(ChartFileTest, A5030OrderTableArrangesTheKeyAndRenumbersCellsAndKnots)
{
    FxChart c;
    c.symbols = {fxSymbol(10, fxColor("10")), fxSymbol(11, fxColor("11")), fxSymbol(12, fxColor("12"))};
    // Entry i takes record order[i]: record 2 moves to entry 0, record 0 to entry 1 and record 1
    // to entry 2. Cells count symbols from 1, so 3 becomes 1, 1 becomes 2 and 2 becomes 3.
    c.order = {2, 0, 1};
    c.cells = {{0, 0, 1, 3}, {1, 0, 1, 1}, {2, 0, 5, 0, 2}};
    c.specials = {{4, 4, 0, 3}, {5, 5, 0, 0}};
    writeFile("Order.GMX", BuildChartFile(5030, c));
    ASSERT_TRUE(read("Order.GMX"));
    const CColorKey& key = graph->ColorKey();
    EXPECT_EQ(key.ChartSymbol(0), 12);
    EXPECT_EQ(FixedBytesToTrimmed(key.GetSymbolFloss(0).number), "12");
    EXPECT_EQ(key.ChartSymbol(1), 10);
    EXPECT_EQ(cellAt(0, 0), cell(1, 1));    // record 2 is now entry 0
    EXPECT_EQ(cellAt(1, 0), cell(1, 2));
    EXPECT_EQ(cellAt(2, 0), cell(5, 0, 3)); // no symbol stays none
    // A knot without a symbol lands on the first entry, as old files always read.
    EXPECT_EQ(specials(), (std::vector<SpecialRecord>{knot(4, 4, 1), knot(5, 5, 1)}));
}

TEST_F(ChartFileTest, DamagedOldKeysAreRefusedAndChangeNothing)
{
    struct Case {
        std::vector<int> order;
        int flossIndex;
        int part;
    };
    // In turn: record 0 listed twice, record 3 where the records end at 2, a floss index of 5, and
    // a cell naming symbol 109 in a key of three.
    const Case cases[] = {{{0, 0, 1}, 0, 1}, {{0, 1, 3}, 0, 1}, {{0, 1, 2}, 5, 1}, {{0, 1, 2}, 0, 109}};
    for (const Case& k : cases) {
        FxChart c;
        c.symbols = {fxSymbol(1), fxSymbol(2), fxSymbol(3)};
        c.symbols[0].flossIndex = k.flossIndex;
        c.order = k.order;
        c.cells = {{0, 0, 1, k.part}};
        writeFile("Bad.GMX", BuildChartFile(5030, c));
        // A fresh prompt for each case keeps the count of two questions to this file alone.
        prompt = ScriptedPrompt();
        EXPECT_FALSE(read("Bad.GMX"));
        EXPECT_EQ(prompt.asked().size(), 2u);
        // Nothing read before the refusal may stay. The chart is not reopened between cases, so
        // the next one starts from this state.
        EXPECT_EQ(state(), ChartState{});
    }
}

TEST_F(ChartFileTest, A5000ColorWithoutRedIsWhiteAndItsLinesTakeTheLineStrands)
{
    DefaultView.iStrandsSymbols = 4;
    DefaultView.iStrandsLines = 1;
    FxChart c;
    c.symbols = {fxSymbol(5, fxNoColor())};
    c.symbols[0].flossIndex = 0;
    c.lineStyles = {fxLineStyle(0, fxColor("-99", 1, 2, 3))};
    writeFile("Old.GMX", BuildChartFile(5000, c));
    ASSERT_TRUE(read("Old.GMX"));
    const ColorKeyColor s = graph->ColorKey().GetSymbolFloss(0);
    EXPECT_EQ(s.red, -1);
    EXPECT_EQ(s.rgb, 0xFFFFFF);
    EXPECT_EQ(s.strands, 4);
    const ColorKeyColor l = graph->ColorKey().GetLineFloss(0);
    EXPECT_EQ(l.strands, 1);
    EXPECT_EQ(FixedBytesToString(l.number), "99     ");
    EXPECT_EQ(FixedBytesToString(l.equivalent), "       ");
    EXPECT_EQ(l.family, 0);
}

TEST_F(ChartFileTest, SevenOldLineStylesKeepTheFirstFive)
{
    FxChart c;
    for (int i = 0; i < 7; ++i)
        c.lineStyles.push_back(fxLineStyle(0, fxColor(std::to_string(i))));
    writeFile("Lines.GMX", BuildChartFile(5041, c));
    ASSERT_TRUE(read("Lines.GMX"));
    const CColorKey& key = graph->ColorKey();
    // 4 is the last index of the five styles kept; the sixth and seventh are dropped.
    ASSERT_EQ(key.NoOfLines(), 4);
    // The codes go by position in the list, since each stored style is built with the same 0.
    const int codes[] = {0, 3, 7, 12, 16};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(key.ChartLineStyle(i), codes[i]);
        EXPECT_EQ(FixedBytesToTrimmed(key.GetLineFloss(i).number), std::to_string(i));
    }
    EXPECT_FLOAT_EQ(key.GetKeyLine(0).factor2, 0.9f);
}

} // namespace
} // namespace gmh::test
