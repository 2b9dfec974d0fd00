// The block text: its writers byte for byte, its reader, and the texts the reader refuses.
#include <gtest/gtest.h>

#include "editing/ClipboardBlock.h"
#include "editing/ClipboardTestSupport.h"

namespace gmh::test {
namespace {

TEST(ClipboardBlockWriters, WriteTheTwoCellBlockByteForByte)
{
    CColorKey key;
    key.ReInitArrays();
    KeySymbol symbol;
    symbol.glyph = 110;
    key.AddSymbolKey(symbol);
    std::string text;
    size_t pos = 0;
    // Each writer starts at pos and moves it past what it wrote, so the calls must follow the
    // order of the block's sections.
    PutBlockHeader(text, pos, kDenseBlockTag, 2, 1);
    PutColorKey(key, text, pos);
    // The five element sections are all empty, and each is then just its count of six digits.
    for (int i = 0; i < 5; ++i)
        PutNumber(text, pos, 0, 6);
    PutCellEntry(SymbolCell{1, {1, 0, 0, 0}}, text, pos);
    PutCellEntry(SymbolCell{}, text, pos);
    // 17 characters of header, 2 key counts, 8 for the symbol with its two absent colors, 30 for
    // the section counts, 2 for the stitch and 1 for the empty cell.
    EXPECT_EQ(pos, 60u);
    EXPECT_EQ(text, GoldenTwoCellBlock());
}

TEST(ClipboardBlockWriters, WriteFieldsInPlaceAndGrowOnlyPastTheEnd)
{
    std::string text(12, ' ');
    size_t pos = 2;
    // The sign takes one of the four places, leaving three digits for the value.
    PutNumber(text, pos, -2, 4);
    EXPECT_EQ(text, "  -002      ");
    PutNumber(text, pos, 7, 4);
    // The field covers positions 10 to 13 of a text of 12, so the first two characters replace
    // blanks and the last two lengthen the text.
    PutNumber(text, pos, 123456, 4); // too wide: held at the field's largest value
    EXPECT_EQ(text, "  -0020007" "9999");
    EXPECT_EQ(pos, 14u);
}

TEST(ClipboardBlockWriters, WriteAbsentColorsAsOneCharacterAndPartsWithoutSymbolAs255)
{
    std::string text;
    size_t pos = 0;
    PutColorKeyColor(ColorKeyColor::empty(), text, pos);
    // Shape 1 has one part and shape 2 has two, and each part is written even when it names no
    // symbol; the two cells take two and three characters.
    PutCellEntry(SymbolCell{1, {0, 0, 0, 0}}, text, pos);
    PutCellEntry(SymbolCell{2, {3, 0, 0, 0}}, text, pos);
    PutSpecialRecord(knot(1, 2, 0, 1), text, pos);
    // The literals are split because a hex escape takes in every hex digit that follows: "\xFF1"
    // would be read as one character.
    EXPECT_EQ(text, "\xFF" "1\xFF" "2\x03\xFF" "0001000201\xFF");
}

TEST(ClipboardBlockWriters, WriteAPresentColorAsItsNinetyOneCharacters)
{
    const ColorKeyColor color = MakeColor("DMC", "310", "Black", 1, 2, 300);
    std::string text;
    size_t pos = 0;
    PutColorKeyColor(color, text, pos);
    ASSERT_EQ(text.size(), kPresentColorLength);
    EXPECT_EQ(text.substr(0, 8), " 310    ");
    // The company follows one blank, 7 characters of number, 40 of long name and 15 of short name,
    // which puts it at 63.
    EXPECT_EQ(text.substr(63, 3), "DMC");
    // Six fields of three digits: red, green and blue, two zeros, and the strands last.
    EXPECT_EQ(text.substr(73), "001002300000000002");
}

TEST(ClipboardBlockReader, ReadsTheTwoCellBlockAndAnyTrailingBlanks)
{
    // A copy pads its text with blanks, so the reader must accept any number of them after the
    // last cell.
    for (size_t blanks : {0u, 1u, 7u, 500u}) {
        const BlockReading r = ReadClipboardBlock(GoldenTwoCellBlock() + std::string(blanks, ' '));
        ASSERT_EQ(r.fault, BlockFault::None) << r.reason;
        EXPECT_TRUE(r.block.dense);
        EXPECT_EQ(r.block.width, 2);
        EXPECT_EQ(r.block.height, 1);
        EXPECT_TRUE(r.block.keyLines.empty());
        ASSERT_EQ(r.block.keySymbols.size(), 1u);
        EXPECT_EQ(r.block.keySymbols[0].symbol.glyph, 110);
        // An absent color is told by a negative red, not by a separate flag.
        EXPECT_LT(r.block.keySymbols[0].color1.red, 0);
        // The block is two cells wide, but only filled cells are listed, so the empty one leaves
        // no entry.
        ASSERT_EQ(r.block.cells.size(), 1u);
        EXPECT_EQ(r.block.cells[0].cell, (SymbolCell{1, {1, 0, 0, 0}}));
    }
}

TEST(ClipboardBlockReader, ReadsALineEndLeftOfTheBlockAsNegative)
{
    BlockText t;
    // The line below uses style 00, which the block must hold for the line to be accepted.
    t.lineStyles = 1;
    t.lines = {"-002" "0001" "00" "0003" "0001" "01" "00"};
    const BlockReading r = ReadClipboardBlock(t.text());
    ASSERT_EQ(r.fault, BlockFault::None) << r.reason;
    ASSERT_EQ(r.block.lines.size(), 1u);
    EXPECT_EQ(r.block.lines[0].start.column, -2);
    EXPECT_EQ(r.block.lines[0].end.anchor, 1);
}

TEST(ClipboardBlockReader, ReadsSparseCellsToFourBlanksOrToTheEnd)
{
    BlockText t;
    t.tag = kSparseBlockTag;
    // Each record is column, row, shape and parts. The middle one has shape 0 and adds no cell,
    // which is why two cells come out of three records.
    t.cells = "00030002" "1\x01" "00000000" "0" "00010001" "5\x01\xFF";
    // Four blanks where a column number would stand end the list, so the "0002" after them is not
    // read as the start of another record.
    for (const std::string& tail : {std::string(), std::string("    0002"), std::string(4, ' ')}) {
        const BlockReading r = ReadClipboardBlock(t.text() + tail);
        ASSERT_EQ(r.fault, BlockFault::None) << r.reason;
        ASSERT_EQ(r.block.cells.size(), 2u);
        EXPECT_EQ(r.block.cells[0].column, 3);
        EXPECT_EQ(r.block.cells[1].cell, (SymbolCell{5, {1, 0, 0, 0}}));
    }
}

TEST(ClipboardBlockReader, StepsOverAnnotationDeletedGridAndStitchRecords)
{
    BlockText t;
    // These three kinds of record do not appear in the result. If one were stepped over by a wrong
    // length, the later counts and the cell would be read from the wrong place, so the correct
    // cell at the end proves the lengths.
    t.annotations = {std::string(kAnnotationRecordLength, '0')};
    t.delGrid = {"000100021"};
    t.stitches = {std::string(kStitchRecordLength, '0')};
    const BlockReading r = ReadClipboardBlock(t.text());
    ASSERT_EQ(r.fault, BlockFault::None) << r.reason;
    ASSERT_EQ(r.block.cells.size(), 1u);
    EXPECT_EQ(r.block.cells[0].cell, (SymbolCell{1, {1, 0, 0, 0}}));
}

TEST(ClipboardBlockReader, TellsAWrongTagApart)
{
    EXPECT_EQ(ReadClipboardBlock("Some words on the clipboard").fault, BlockFault::WrongTag);
    EXPECT_EQ(ReadClipboardBlock("").fault, BlockFault::WrongTag);
    // Everything after the nine tag characters is well formed, so the tag alone decides the fault.
    EXPECT_EQ(ReadClipboardBlock("GMHOME5;0" + GoldenTwoCellBlock().substr(9)).fault, BlockFault::WrongTag);
}

struct Malformed {
    const char* name;
    std::string text;
};

std::vector<Malformed> MalformedBlocks()
{
    const std::string golden = GoldenTwoCellBlock();
    // Changes one thing in a block that otherwise reads without fault, so a refusal can come only
    // from that change.
    auto with = [](auto change) {
        BlockText t;
        change(t);
        return t.text();
    };
    // The cuts are counted from the golden text: 14 falls in the height, 24 in the symbol entry,
    // 40 in the third section count, and 59 drops just the empty last cell. Key counts are stored
    // plus one, so character 110 claims 109 symbols. The negative anchor comes with a line style,
    // since without one the line would be refused for its style. Zero characters are added as '\0'
    // to a std::string because a plain literal would end there.
    return {
        {"CutInTheHeader", golden.substr(0, 14)},
        {"CutInTheKey", golden.substr(0, 24)},
        {"CutInACount", golden.substr(0, 40)},
        {"CutInTheCells", golden.substr(0, 59)},
        {"NegativeWidth", "GMHOME5.0-002" + golden.substr(13)},
        {"LettersInTheHeight", "GMHOME5.00002x001" + golden.substr(17)},
        {"SixLineStyles", with([](BlockText& t) { t.lineStyles = 6; })},
        {"TooManySymbols", "GMHOME5.000000000\x01" + std::string(1, static_cast<char>(110)) + std::string(200, 'x')},
        {"GlyphAbove174", with([](BlockText& t) { t.glyphs = {175}; })},
        {"LineCountBeyondTheText", with([](BlockText& t) { t.lineCountOverride = "000009"; })},
        {"LineStyleTheBlockLacks", with([](BlockText& t) { t.lines = {"0000" "0000" "00" "0000" "0001" "00" "01"}; })},
        {"NegativeAnchor", with([](BlockText& t) { t.lineStyles = 1; t.lines = {"0000" "0000" "-1" "0001" "0001" "00" "00"}; })},
        {"SpecialWithSymbolZero", with([](BlockText& t) { t.specials = {std::string("0000000000") + '\0'}; })},
        {"SpecialWithSymbol109", with([](BlockText& t) { t.specials = {"0000000000\x6D"}; })},
        {"SpecialNamingAnAbsentEntry", with([](BlockText& t) { t.specials = {"0000000000\x02"}; })},
        {"ShapeEight", with([](BlockText& t) { t.cells = "8\x01\x01" "0"; })},
        {"ShapeNotADigit", with([](BlockText& t) { t.cells = "x0"; })},
        {"PartOfCodeZero", with([](BlockText& t) { t.cells = std::string("1") + '\0' + "0"; })},
        {"PartNamingAnAbsentEntry", with([](BlockText& t) { t.cells = "1\x05" "0"; })},
        {"SparseRecordCutShort", with([](BlockText& t) { t.tag = kSparseBlockTag; t.cells = "00010002" "4\x01"; })},
    };
}

class ClipboardBlockMalformed : public ::testing::TestWithParam<Malformed> {};

TEST_P(ClipboardBlockMalformed, IsRefusedWithAReason)
{
    const BlockReading r = ReadClipboardBlock(GetParam().text);
    EXPECT_EQ(r.fault, BlockFault::Malformed);
    EXPECT_FALSE(r.reason.empty());
    // Some texts fail only after a cell has been read, as with the cut at 59; even then no partial
    // block may be handed out.
    EXPECT_TRUE(r.block.cells.empty());
}

INSTANTIATE_TEST_SUITE_P(Texts, ClipboardBlockMalformed, ::testing::ValuesIn(MalformedBlocks()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClipboardBlockReader, RefusesEveryCutOfAWellFormedBlock)
{
    BlockText t;
    // The line record names style 01, the second one, so two styles are needed for the uncut text
    // to be accepted.
    t.lineStyles = 2;
    t.lines = {"0000" "0000" "00" "0002" "0001" "03" "01"};
    t.specials = {"0001000102\x01"};
    const std::string text = t.text();
    ASSERT_EQ(ReadClipboardBlock(text).fault, BlockFault::None);
    // Starting at nine keeps the tag whole, so every cut must count as malformed and not as a
    // wrong tag. The longest cut lacks just the final empty cell.
    for (size_t n = 9; n < text.size(); ++n)
        EXPECT_EQ(ReadClipboardBlock(text.substr(0, n)).fault, BlockFault::Malformed) << n;
}

} // namespace
} // namespace gmh::test
