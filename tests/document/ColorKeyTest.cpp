/*
 * Checks the color key by building small keys, changing them and reading back entries, counts and
 * sort tables. A key holds symbol entries and line entries, each with a first and a second floss,
 * and counts are upper indexes, so -1 means none. Sorting leaves the entries in place: one table
 * maps position to entry, another entry to position, and an iterator kept in the key walks them.
 * Most tests start from keyWith, which makes room for a full key before adding entries, then
 * choose a sort order and compare the walk with the expected entry numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/ColorKey.h"
#include "platform/FixedText.h"

using namespace gmh;

namespace {

// Everything but the number has a default, so keys built from different numbers tie under the
// other sort orders unless a test sets those fields.
ColorKeyColor floss(const std::string& number, const std::string& longName = "Name", int32_t family = 1,
                    int32_t item = 1, const std::string& shortName = "Short")
{
    ColorKeyColor c;
    StringToFixedBytes(c.company, "DMC");
    StringToFixedBytes(c.number, number);
    StringToFixedBytes(c.longName, longName);
    StringToFixedBytes(c.shortName, shortName);
    c.red = 10;
    c.green = 20;
    c.blue = 30;
    c.family = family;
    c.item = item;
    return c;
}

ColorKeyColor noFloss() { return ColorKeyColor::empty(); }

// A key with full arrays and one symbol entry per color, in order.
CColorKey keyWith(const std::vector<ColorKeyColor>& colors)
{
    CColorKey key;
    // Needed before the loop: a new key has room for entry 0 only and would refuse the second
    // color.
    key.ReInitArrays();
    for (const ColorKeyColor& c : colors) {
        // The returned index is where the floss goes; a new entry starts without one.
        const int32_t e = key.AddSymbolKey(KeySymbol{kDefaultGlyph});
        key.SetSymbolFloss(e, c);
    }
    return key;
}

// The key is not const because the walk moves its iterator. FirstSymbolSort restarts it, and -1
// ends the loop, also at once for an empty key.
std::vector<int32_t> symbolsInSortOrder(CColorKey& key)
{
    std::vector<int32_t> out;
    for (int32_t e = key.FirstSymbolSort(); e >= 0; e = key.NextSymbolSort())
        out.push_back(e);
    return out;
}

std::vector<int32_t> linesInSortOrder(CColorKey& key)
{
    std::vector<int32_t> out;
    for (int32_t e = key.FirstLineSort(); e >= 0; e = key.NextLineSort())
        out.push_back(e);
    return out;
}

// The order and position tables are inverse permutations of the entries in use.
void expectTablesConsistent(const CColorKey& key)
{
    for (int32_t p = 0; p <= key.NoOfSymbols(); ++p) {
        // The range is asserted before the entry is looked up. If every position leads to an entry
        // that leads back to it, no two positions can share an entry.
        const int32_t e = key.ReverseSortSymbol(p);
        ASSERT_GE(e, 0);
        ASSERT_LE(e, key.NoOfSymbols());
        EXPECT_EQ(key.SortSymbol(e), p);
    }
}

} // namespace

TEST(ColorKey, AddRefusesAFullKeyAndBadCodes)
{
    CColorKey key;
    key.ReInitArrays();
    // Glyph codes run from 0 to 174. A refused code adds nothing, so the count is still -1 and 174
    // becomes entry 0.
    EXPECT_EQ(key.AddSymbolKey(KeySymbol{175}), kKeyBadCode);
    EXPECT_EQ(key.AddSymbolKey(KeySymbol{-1}), kKeyBadCode);
    EXPECT_EQ(key.NoOfSymbols(), -1);
    EXPECT_EQ(key.AddSymbolKey(KeySymbol{174}), 0);
    // Red -1 marks a floss without a color; its number is seven blanks, not zero bytes.
    EXPECT_EQ(key.GetSymbolFloss(0).red, -1);
    EXPECT_EQ(key.GetSymbolFloss2(0).red, -1);
    const ColorKeyColor first = key.GetSymbolFloss(0);
    EXPECT_EQ(std::string(first.number, first.number + 7), "       ");
    // The remainder keeps each code between 0 and 174, so only a full key could make an add fail
    // here.
    for (int32_t i = 1; i <= kMaxSymbolEntry; ++i)
        ASSERT_EQ(key.AddSymbolKey(KeySymbol{i % 175}), i);
    EXPECT_EQ(key.AddSymbolKey(KeySymbol{1}), kKeyFull);
    EXPECT_EQ(key.AddSymbolKey(KeySymbol{999}), kKeyFull); // full wins over a bad code
    EXPECT_EQ(key.NoOfSymbols(), kMaxSymbolEntry);

    // The first entry uses 18, the highest line style; 19 is refused further down.
    for (int32_t i = 0; i <= kMaxLineEntry; ++i)
        ASSERT_EQ(key.AddLineKey(KeyLine{i == 0 ? 18 : 3}), i);
    EXPECT_EQ(key.AddLineKey(KeyLine{0}), kKeyFull);
    CColorKey lines;
    lines.ReInitArrays();
    EXPECT_EQ(lines.AddLineKey(KeyLine{19}), kKeyBadCode);
    EXPECT_EQ(lines.AddLineKey(KeyLine{-3}), kKeyBadCode);
}

TEST(ColorKey, ArraysHoldOneEntryUntilReInit)
{
    CColorKey key;
    EXPECT_EQ(key.AddSymbolKey(KeySymbol{5}), 0);
    EXPECT_EQ(key.AddSymbolKey(KeySymbol{6}), kKeyFull);
    // Making room keeps entry 0 and its glyph 5, so the next add returns 1.
    key.ReInitArrays();
    EXPECT_EQ(key.AddSymbolKey(KeySymbol{6}), 1);
    EXPECT_EQ(key.ChartSymbol(0), 5);
}

TEST(ColorKey, SettersRefuseCodesOutOfRange)
{
    CColorKey key = keyWith({floss("1")});
    key.AddLineKey(KeyLine{7});
    // The setters report nothing, so a refusal shows only as the old value read back.
    key.SetChartSymbol(0, 175);
    key.SetChartSymbol(0, -1);
    EXPECT_EQ(key.ChartSymbol(0), kDefaultGlyph);
    key.SetChartSymbol(0, 0);
    EXPECT_EQ(key.ChartSymbol(0), 0);
    key.SetChartSymbol(1, 3); // out of range entry
    // For an entry that does not exist the glyph reads as 0, also a valid code, while the line
    // style reads as -1. Only the latter tells a missing entry from a real one.
    EXPECT_EQ(key.ChartSymbol(1), 0);

    key.SetKeySymbol(0, KeySymbol{200});
    EXPECT_EQ(key.ChartSymbol(0), 0);
    key.SetChartLineStyle(0, 19);
    EXPECT_EQ(key.ChartLineStyle(0), 7);
    key.SetKeyLine(0, KeyLine{-1});
    EXPECT_EQ(key.ChartLineStyle(0), 7);
    EXPECT_EQ(key.ChartLineStyle(1), -1);

    const KeySymbol none = key.GetKeySymbol(4);
    EXPECT_EQ(none.glyph, 0);
    EXPECT_EQ(none.spare[2], 0); // all zero, not a fresh entry
    const KeyLine noLine = key.GetKeyLine(-1);
    EXPECT_EQ(noLine.factor1, 0.0f);
}

TEST(ColorKey, SortOrdersOverTheFirstFloss)
{
    // Entries: 0 "3865", 1 no floss, 2 "310", 3 "B5200", 4 "  42" (blanks on the left), 5 "310".
    const std::vector<ColorKeyColor> colors = {
        floss("3865", "Apple", 2, 1, "b"), noFloss(),
        floss("310", "Zebra", 1, 9, "A"),  floss("B5200", "9 lives", 9999, 9999, "Zz"),
        floss("  42", "apple", 1, 9, "1"), floss("310", "Black", 3, 0, "A"),
    };
    // Expected lists give entry numbers by position. By number, the blanks of entry 1 come first,
    // then 42, 310 twice (entries 2 and 5), 3865, and B5200 last.
    const struct {
        int32_t order;
        std::vector<int32_t> expected;
    } cases[] = {
        {kSortByEntry, {0, 1, 2, 3, 4, 5}},
        // Seven blanks first, then the zero-padded numbers, then text that is not a number.
        {kSortByNumber, {1, 4, 2, 5, 0, 3}},
        // "99999999" for no floss sorts after every family below 9999; family 9999 item 9999
        // gives the same key and keeps its entry order.
        {kSortByFamily, {2, 4, 0, 5, 1, 3}},
        // "ZZZZZZZZZZZZ" sorts after digits and capitals other than Z, before "Zebra", "Zz" and
        // small letters; equal keys keep their entry order.
        {kSortByLongName, {3, 0, 5, 1, 2, 4}},
        {kSortByShortName, {4, 2, 5, 1, 3, 0}},
    };
    CColorKey key = keyWith(colors);
    for (const auto& c : cases) {
        // One key goes through all orders, so ties must fall back on the entry number, not on the
        // previous order: the long names put entry 5 before 2, yet their equal short names must
        // give 2 before 5.
        key.SetSortOrder(c.order);
        EXPECT_EQ(key.SortOrder(), c.order);
        EXPECT_EQ(symbolsInSortOrder(key), c.expected) << "order " << c.order;
        expectTablesConsistent(key);
    }
    // An unknown order is ignored and the last accepted one stays in force.
    key.SetSortOrder(5);
    EXPECT_EQ(key.SortOrder(), kSortByShortName);
    key.SetSortOrder(-1);
    EXPECT_EQ(key.SortOrder(), kSortByShortName);
}

TEST(ColorKey, NumberKeysTrimBothEndsForSymbolsAndTheRightForLines)
{
    // " B" keeps its leading blank as a line key and so sorts before "A".
    CColorKey key = keyWith({floss(" B"), floss("A")});
    key.AddLineKey(KeyLine{0});
    key.AddLineKey(KeyLine{3});
    key.SetLineFloss(0, floss(" B"));
    key.SetLineFloss(1, floss("A"));
    key.SetSortOrder(kSortByNumber);
    // Trimmed on both sides, " B" becomes "B" and follows "A". As a line key it keeps its blank,
    // which sorts before any letter.
    EXPECT_EQ(symbolsInSortOrder(key), (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(linesInSortOrder(key), (std::vector<int32_t>{0, 1}));
    // ReverseSortLine takes a position and gives an entry, SortLine the other way round. Entry 2
    // does not exist, hence -1.
    EXPECT_EQ(key.ReverseSortLine(0), 0);
    EXPECT_EQ(key.SortLine(1), 1);
    EXPECT_EQ(key.SortLine(2), -1);
}

TEST(ColorKey, SettingAFlossResortsOnlyUnderASortOrder)
{
    CColorKey key = keyWith({floss("20"), floss("10")});
    EXPECT_EQ(key.ReverseSortSymbol(0), 0);
    key.SetSortOrder(kSortByNumber);
    EXPECT_EQ(key.ReverseSortSymbol(0), 1);
    // Changing 10 to 30 puts entry 0, number 20, first again without another call to SetSortOrder.
    key.SetSymbolFloss(1, floss("30"));
    EXPECT_EQ(key.ReverseSortSymbol(0), 0);
}

TEST(ColorKey, IteratorsAndPositions)
{
    CColorKey key = keyWith({floss("3"), floss("1"), floss("2")});
    key.SetSortOrder(kSortByNumber);
    // The sorted order is entries 1, 2, 0, for the numbers 1, 2, 3.
    EXPECT_EQ(key.NextSymbolSort(), 1); // an iterator before the first goes to position 0
    EXPECT_EQ(key.NextSymbolSort(), 2);
    EXPECT_EQ(key.NextSymbolSort(), 0);
    EXPECT_EQ(key.NextSymbolSort(), -1);
    EXPECT_EQ(key.NextSymbolSort(), -1); // stays at the last position
    EXPECT_EQ(key.FirstSymbolSort(), 1);

    int32_t pos = -1;
    key.SymbolPosn(pos);
    EXPECT_EQ(key.NextSymbolSort(), 1);
    // SymbolPosn sets the current position, and the next step returns the one after it: from
    // position 1 to position 2, entry 0.
    pos = 1;
    key.SymbolPosn(pos);
    EXPECT_EQ(key.NextSymbolSort(), 0);
    // The argument is passed by reference, and a value below -1 is written back as -1.
    pos = -7;
    key.SymbolPosn(pos);
    EXPECT_EQ(pos, -1);
    EXPECT_EQ(key.NextSymbolSort(), 1);
    pos = 9; // past the last: iterator before the first, argument kept
    key.SymbolPosn(pos);
    EXPECT_EQ(pos, 9);
    EXPECT_EQ(key.NextSymbolSort(), 1);

    CColorKey empty;
    empty.ReInitArrays();
    EXPECT_EQ(empty.FirstSymbolSort(), -1);
    EXPECT_EQ(empty.NextLineSort(), -1);
    EXPECT_EQ(empty.ReverseSortSymbol(0), -1);
}

TEST(ColorKey, DeleteMovesLaterEntriesDownAndResorts)
{
    CColorKey key = keyWith({floss("30"), floss("10"), floss("20")});
    key.SetChartSymbol(0, 1);
    key.SetChartSymbol(1, 2);
    key.SetChartSymbol(2, 3);
    key.SetSymbolFloss2(2, floss("5"));
    key.SetSortOrder(kSortByNumber);
    EXPECT_EQ(symbolsInSortOrder(key), (std::vector<int32_t>{1, 2, 0}));

    // Entries 1 and 2 become 0 and 1, and glyph, first floss and second floss must move together.
    // The sorted walk changes from 1, 2, 0 to 0, 1, since entry numbers in the tables shift as
    // well.
    key.DeleteSymbolFromKey(0);
    EXPECT_EQ(key.NoOfSymbols(), 1);
    EXPECT_EQ(key.ChartSymbol(0), 2);
    EXPECT_EQ(key.ChartSymbol(1), 3);
    EXPECT_EQ(FixedBytesToTrimmed(key.GetSymbolFloss(0).number), "10");
    EXPECT_EQ(FixedBytesToTrimmed(key.GetSymbolFloss(1).number), "20");
    EXPECT_EQ(FixedBytesToTrimmed(key.GetSymbolFloss2(1).number), "5");
    EXPECT_EQ(key.GetSymbolFloss2(0).red, -1);
    EXPECT_EQ(symbolsInSortOrder(key), (std::vector<int32_t>{0, 1}));
    expectTablesConsistent(key);

    key.DeleteSymbolFromKey(2); // out of range
    key.DeleteSymbolFromKey(-1);
    EXPECT_EQ(key.NoOfSymbols(), 1);

    key.AddLineKey(KeyLine{0});
    key.AddLineKey(KeyLine{7});
    key.DeleteLineFromKey(0);
    EXPECT_EQ(key.NoOfLines(), 0);
    EXPECT_EQ(key.ChartLineStyle(0), 7);

    // Empties symbols and lines alike, leaving both counts at -1.
    key.DeleteColorKey();
    EXPECT_EQ(key.NoOfSymbols(), -1);
    EXPECT_EQ(key.NoOfLines(), -1);
    EXPECT_EQ(key.FirstSymbolSort(), -1);
}

TEST(ColorKey, SetFlossNormalisesNulFields)
{
    CColorKey key = keyWith({floss("1"), floss("2")});
    key.SetSortOrder(kSortByNumber);
    ColorKeyColor c = floss("0");
    // A zero first byte marks an unset text field. With both fields unset, the company turns into
    // blanks and the color into -1, in the stored entry as in the argument.
    c.company[0] = 0;
    c.longName[0] = 0;
    key.SetSymbolFloss(1, c);
    EXPECT_EQ(std::string(c.company, c.company + 3), "   "); // the caller's record changed too
    EXPECT_EQ(c.red, -1);
    EXPECT_EQ(c.green, -1);
    EXPECT_EQ(c.blue, -1);
    EXPECT_EQ(key.GetSymbolFloss(1).red, -1);
    // Without a color the entry takes the seven-blank key and sorts first.
    EXPECT_EQ(key.ReverseSortSymbol(0), 1);

    // The entry number is checked before the record is touched, so red keeps the 10 that floss
    // gave it.
    ColorKeyColor untouched = floss("9");
    untouched.longName[0] = 0;
    key.SetSymbolFloss(5, untouched); // out of range: nothing at all
    EXPECT_EQ(untouched.red, 10);
}

TEST(ColorKey, SeparateColorsCountSecondFlosses)
{
    CColorKey key = keyWith({floss("1"), floss("2"), floss("3"), floss("4")});
    key.SetSymbolFloss2(2, floss("5"));
    // Argument 0 counts symbol flosses, four first and one second; argument 1 counts line flosses.
    EXPECT_EQ(key.NoOfSeparateColors(0), 5);
    EXPECT_EQ(key.NoOfSeparateColors(1), 0);
    key.AddLineKey(KeyLine{0});
    key.SetLineFloss2(0, floss("6"));
    // The line entry counts once although its first floss was never set, and its second floss adds
    // one.
    EXPECT_EQ(key.NoOfSeparateColors(1), 2);
}

TEST(ColorKey, UpperIndexSettersStayWithinTheArrays)
{
    CColorKey key = keyWith({floss("2"), floss("1")});
    key.SetSortOrder(kSortByNumber);
    // Values are held between -1 and the highest entry. The sort tables must then cover entries
    // that were never filled.
    key.SetNoOfSymbols(500);
    EXPECT_EQ(key.NoOfSymbols(), kMaxSymbolEntry);
    expectTablesConsistent(key);
    key.SetNoOfSymbols(0);
    // Entry 1, number 1, had sorted first. With the upper index at 0 only entry 0 is left, and
    // position 1 no longer exists.
    EXPECT_EQ(key.ReverseSortSymbol(0), 0);
    EXPECT_EQ(key.ReverseSortSymbol(1), -1);
    key.SetNoOfSymbols(-9);
    EXPECT_EQ(key.NoOfSymbols(), -1);
    key.SetNoOfLines(9);
    EXPECT_EQ(key.NoOfLines(), kMaxLineEntry);
}

TEST(ColorKey, TransferKeyCopiesEveryEntry)
{
    CColorKey from = keyWith({floss("7"), floss("8")});
    from.SetSymbolFloss2(1, floss("9"));
    from.AddLineKey(KeyLine{12, 1.0f, 0.5f});
    from.SetLineFloss(0, floss("11"));
    // The target starts with more symbols than the source and no lines, so the copy must lower one
    // count and raise the other.
    CColorKey to = keyWith({floss("1"), floss("2"), floss("3")});
    to.TransferKey(from);
    EXPECT_EQ(to.NoOfSymbols(), 1);
    EXPECT_EQ(FixedBytesToTrimmed(to.GetSymbolFloss2(1).number), "9");
    EXPECT_EQ(to.NoOfLines(), 0);
    EXPECT_EQ(to.GetKeyLine(0).factor2, 0.5f);
    EXPECT_EQ(FixedBytesToTrimmed(to.GetLineFloss(0).number), "11");
}

TEST(ColorKey, NamesSortByUtf16CodeUnits)
{
    // Byte 0x80 is the euro sign (U+20AC) and sorts after byte 0xFF (U+00FF).
    CColorKey key = keyWith({floss("1", "\x80uro"), floss("2", "\xFFy"), floss("3", "a")});
    // Compared as raw bytes, 0x80 would come before 0xFF and give 2, 0, 1. The names are compared
    // after conversion, where 0x20AC is above 0x00FF.
    key.SetSortOrder(kSortByLongName);
    EXPECT_EQ(symbolsInSortOrder(key), (std::vector<int32_t>{2, 1, 0}));
}
