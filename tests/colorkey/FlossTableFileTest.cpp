/*
 * Checks how floss table files are read, written and sorted, on the shipped tables and on byte
 * images built in memory. ParseFlossTable() turns bytes into a header and entries,
 * SortFlossIndex() fills an index over the entries, and SerializeFlossTable() writes the entries
 * in the order of such an index. The version in the header picks the layout: 0 and 5000 are read
 * as the old one, whose length comes from the records themselves, while 5040 and an unknown
 * version are read as the new one, whose length comes from LastIndex. Writing gives version 5040.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "FlossTableFixture.h"
#include "colorkey/FlossTableFile.h"
#include "platform/FixedText.h"
#include "platform/RuntimeError.h"

using namespace gmh;
using namespace gmh::test;

namespace {

// GMH_DATA_DIR goes before the build's own data folder. A variable that is set but empty still
// counts, and gives a path relative to the working folder.
std::filesystem::path shippedTable(const std::string& name)
{
    const char* data = std::getenv("GMH_DATA_DIR");
    return std::filesystem::path(data ? data : GMH_BINARY_DIR "/data") / "floss" / name;
}

std::vector<int32_t> identity(size_t n)
{
    std::vector<int32_t> v(n);
    std::iota(v.begin(), v.end(), 0);
    return v;
}

// Keeps the blanks that pad a field, so comparisons through it also check the padding;
// FixedBytesToTrimmed() is used where only the words matter.
std::string text(const auto& field) { return FixedBytesToString(field); }

int countInScheme(const std::string& scheme)
{
    std::ifstream in("/usr/share/kxstitch/schemes/" + scheme);
    std::string line;
    int n = 0;
    // Counts each tag, also several on one line. A scheme file that cannot be opened gives 0,
    // which fails the callers, as they require tables with colors.
    while (std::getline(in, line))
        for (size_t at = line.find("<floss>"); at != std::string::npos; at = line.find("<floss>", at + 1))
            ++n;
    return n;
}

} // namespace

TEST(FlossTableFile, ShippedDmcTableHoldsThePackageColorsInNumberOrder)
{
    const std::vector<uint8_t> bytes = ReadBytes(shippedTable("GMDMC.CLR"));
    ASSERT_GT(bytes.size(), 92u);
    const FlossTableContents t = ParseFlossTable(bytes);
    EXPECT_EQ(t.header.Version, 5040);
    EXPECT_EQ(text(t.header.Company), "DMC");
    EXPECT_EQ(text(t.header.TableName), "DMC Corporation");
    ASSERT_GE(t.entries.size(), 450u);
    EXPECT_EQ(static_cast<int>(t.entries.size()), countInScheme("dmc.xml"));
    EXPECT_EQ(t.header.LastIndex + 1, static_cast<int>(t.entries.size()));
    // A header of 92 bytes and 88 for each color: 450 colors would make 92 + 39600 = 39692.
    EXPECT_EQ(bytes.size(), 92 + 88 * t.entries.size());

    std::vector<int32_t> order(t.entries.size());
    // Equal keys keep their order, so an index of 0, 1, 2 and so on means the file is already
    // sorted.
    SortFlossIndex(t.entries, false, order);
    EXPECT_EQ(order, identity(t.entries.size())) << "stored in number order";

    const FlossEntry* black = nullptr;
    const FlossEntry* orangeRed = nullptr;
    for (const FlossEntry& e : t.entries) {
        EXPECT_EQ(text(e.Company), "DMC");
        if (text(e.Number) == " 310   ")
            black = &e;
        if (text(e.Number) == " 606   ")
            orangeRed = &e;
    }
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(FixedBytesToTrimmed(black->LongName), "Black");
    EXPECT_EQ(FixedBytesToTrimmed(black->ShortName), "Black");
    EXPECT_EQ(FixedBytesToTrimmed(black->DMCEquiv), "310");
    EXPECT_EQ(FlossColorValue(*black), 0);
    EXPECT_EQ(black->Family, 0);
    EXPECT_EQ(black->Item, 0);
    ASSERT_NE(orangeRed, nullptr);
    // The scheme writes a non-breaking hyphen; the table holds its plain form.
    EXPECT_EQ(FixedBytesToTrimmed(orangeRed->LongName), "Orange-Red Bright");
    EXPECT_EQ(FixedBytesToTrimmed(orangeRed->ShortName), "Orange-Red Brig") << "cut to 15";
    // Red is the lowest byte, then green, then blue: 250 + 12800 + 196608 = 209658.
    EXPECT_EQ(FlossColorValue(*orangeRed), 250 + 256 * 50 + 65536 * 3);

    // The names without a numeric value sort after every number.
    const size_t n = t.entries.size();
    EXPECT_EQ(Trim(text(t.entries[n - 3].Number)), "B5200");
    EXPECT_EQ(Trim(text(t.entries[n - 2].Number)), "Blanc");
    EXPECT_EQ(Trim(text(t.entries[n - 1].Number)), "Ecru");

    EXPECT_EQ(SerializeFlossTable(t.header, t.entries, identity(n)), bytes) << "byte-exact round trip";
}

TEST(FlossTableFile, ShippedFurtherTablesAndTheEmptyCustomTable)
{
    const struct {
        const char* file;
        const char* scheme;
        const char* company;
        const char* name;
    } cases[] = {{"ANCHOR.CLR", "anchor.xml", "ANC", "Anchor"}, {"MADEIRA.CLR", "madeira.xml", "MAD", "Madeira"}};
    for (const auto& c : cases) {
        const FlossTableContents t = ParseFlossTable(ReadBytes(shippedTable(c.file)));
        EXPECT_EQ(text(t.header.Company), c.company);
        EXPECT_EQ(FixedBytesToTrimmed(t.header.TableName), c.name);
        EXPECT_EQ(static_cast<int>(t.entries.size()), countInScheme(c.scheme)) << c.file;
        ASSERT_FALSE(t.entries.empty());
        EXPECT_EQ(FixedBytesToTrimmed(t.entries[0].DMCEquiv), "") << "no equivalents in the data";
    }
    const std::vector<uint8_t> custom = ReadBytes(shippedTable("GMCUSTOM.CLR"));
    // Just the header, without a single record; LastIndex is the last index and not a count, so it
    // is -1 here.
    ASSERT_EQ(custom.size(), 92u);
    const FlossTableContents t = ParseFlossTable(custom);
    EXPECT_EQ(t.header.Version, 5040);
    EXPECT_EQ(t.header.LastIndex, -1);
    EXPECT_TRUE(t.entries.empty());
}

TEST(FlossTableFile, NewLayoutRoundTripKeepsReservedBytes)
{
    std::vector<FxFloss> colors = NumberedColors(3);
    colors[1].reserved[0] = -1;
    colors[1].reserved[2] = 0x1234;
    colors[2].red = 300; // kept as stored in the new layout
    colors[2].family = 12;
    const std::vector<uint8_t> bytes = FlossTableBytes(5040, "XYZ", "Other", 2, colors, 200);
    const FlossTableContents t = ParseFlossTable(bytes, "DMC");
    ASSERT_EQ(t.entries.size(), 3u);
    // The code comes out as DMC although the header of these bytes says XYZ.
    EXPECT_EQ(text(t.entries[0].Company), "DMC");
    EXPECT_EQ(t.entries[1].Reserved[2], 0x1234);
    EXPECT_EQ(t.entries[2].Red, 300);
    EXPECT_EQ(SerializeFlossTable(t.header, t.entries, identity(3)), bytes);

    // Bytes after the promised records are ignored; an unknown version is the new layout.
    std::vector<uint8_t> longer = FlossTableBytes(1234, "XYZ", "Other", 1, colors);
    longer.insert(longer.end(), 50, 0xEE);
    // LastIndex 1 promises two records, so the third color is passed over together with the 50
    // added bytes.
    EXPECT_EQ(ParseFlossTable(longer).entries.size(), 2u);
}

TEST(FlossTableFile, WritesInTheGivenOrderWithVersion5040)
{
    const std::vector<FxFloss> colors = NumberedColors(3);
    // Read in the old layout, where the 77 is not believed: the three records found set LastIndex
    // to 2, and that is what gets written.
    FlossTableContents t = ParseFlossTable(FlossTableBytes(0, "DMC", "Old", 77, colors));
    const std::vector<int32_t> order = {2, 0, 1};
    const std::vector<uint8_t> out = SerializeFlossTable(t.header, t.entries, order);
    const std::vector<uint8_t> want = FlossTableBytes(5040, "DMC", "Old", 2, {colors[2], colors[0], colors[1]});
    EXPECT_EQ(out, want);
    // The order must cover the three entries and name only indexes from 0 to 2. Two places are too
    // few, and 7 points past the end.
    EXPECT_THROW(SerializeFlossTable(t.header, t.entries, std::vector<int32_t>{0, 1}), std::out_of_range);
    EXPECT_THROW(SerializeFlossTable(t.header, t.entries, std::vector<int32_t>{0, 1, 7}), std::out_of_range);
}

TEST(FlossTableFile, RefusesANewLayoutTableShorterThanItsHeaderSays)
{
    const std::vector<FxFloss> colors = NumberedColors(5);
    // LastIndex 5 promises six records where five are stored; 4 promises five, but 44 of the last
    // one's 88 bytes are cut off. -2 lies below the -1 of an empty table. Adding one to 0x7FFFFFFF
    // overflows 32 bits, so a count worked out that way would go wrong. 91 bytes are one short of
    // a header.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"one record short", FlossTableBytes(5040, "DMC", "T", 5, colors)},
        {"half a record short", [&] {
             auto b = FlossTableBytes(5040, "DMC", "T", 4, colors);
             b.resize(b.size() - 44);
             return b;
         }()},
        {"last index below -1", FlossTableBytes(5040, "DMC", "T", -2, {})},
        {"huge last index", FlossTableBytes(5040, "DMC", "T", 0x7FFFFFFF, colors)},
        {"header cut short", std::vector<uint8_t>(91, 0)},
    };
    for (const auto& c : cases) {
        // Caught by hand because the error's number is checked too. ADD_FAILURE() does not stop
        // the loop, so the remaining cases still run.
        try {
            ParseFlossTable(c.bytes);
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), 62) << c.what;
        }
    }
    EXPECT_TRUE(ParseFlossTable(FlossTableBytes(5040, "DMC", "T", -1, {})).entries.empty());
}

TEST(FlossTableFile, OldLayoutEndsAtABlankRecordOrAHalfRecordAndMendsItsRecords)
{
    std::vector<FxFloss> colors = NumberedColors(6);
    // Number and both names must be blank to end the table. Four colors stand before this one, and
    // the sixth behind it is not read.
    colors[4].number = colors[4].longName = colors[4].shortName = "";
    colors[4].red = 99; // a blank record ends the table whatever else it holds
    const FlossTableContents blankEnd = ParseFlossTable(FlossTableBytes(5000, "DMC", "T", 999, colors));
    EXPECT_EQ(blankEnd.entries.size(), 4u);
    EXPECT_EQ(blankEnd.header.LastIndex, 3);

    std::vector<uint8_t> half = FlossTableBytes(0, "DMC", "T", -7, NumberedColors(3));
    // Cuts into the third record. The old layout drops such a rest and counts the two whole
    // records, where the new layout would refuse the file.
    half.resize(half.size() - 40);
    const FlossTableContents halfEnd = ParseFlossTable(half);
    EXPECT_EQ(halfEnd.entries.size(), 2u);
    EXPECT_EQ(halfEnd.header.LastIndex, 1);

    FxFloss odd;
    odd.company = "XXX";
    odd.number = "--310";
    odd.longName = "Black";
    odd.red = 300;
    odd.green = 17;
    odd.blue = -2;
    FxFloss dashes = odd;
    dashes.number = "-12-4";
    const std::vector<uint8_t> oldTable = FlossTableBytes(5000, "XXX", "T", 0, {odd, dashes});
    const FlossTableContents custom = ParseFlossTable(oldTable, "CUS");
    ASSERT_EQ(custom.entries.size(), 2u);
    const FlossEntry& e = custom.entries[0];
    EXPECT_EQ(text(e.Number), "310    ");
    // In -12-4 the first dash is in place 1 and goes, the second is in place 4 and stays.
    EXPECT_EQ(text(custom.entries[1].Number), "12-4   ") << "only the first three places lose a dash";
    // A part outside 0 to 255 becomes 0 and is not moved to the nearest limit: 300 gives 0, not
    // 255.
    EXPECT_EQ(e.Red, 0);
    EXPECT_EQ(e.Green, 17);
    EXPECT_EQ(e.Blue, 0);
    EXPECT_EQ(text(e.Company), "CUS");
    EXPECT_EQ(text(ParseFlossTable(oldTable).entries[0].Company), "XXX") << "further tables keep their code";

    EXPECT_EQ(ParseFlossTable(FlossTableBytes(5000, "DMC", "T", 0, NumberedColors(600))).entries.size(), 600u)
        << "no limit on an old-layout table";
}

TEST(FlossTableFile, SortKeys)
{
    // The number key is the leading value in seven digits, so 310A gives 0000310; without a value
    // above or below zero the padded text itself is the key. 9E99 is read with its exponent and
    // held at the largest 32-bit value. The family key joins family and item in four digits each:
    // 12 and 3 give 0012 and 0003.
    const struct {
        const char* number;
        int family, item;
        const char* byNumber;
        const char* byFamily;
    } cases[] = {
        {"0310", 12, 3, "0000310", "00120003"},
        {" 310", 0, 0, "0000310", "00000000"},
        {"310A", 0, 0, "0000310", "00000000"},
        {"3 10", 0, 0, "0000310", "00000000"}, // blanks inside a number are ignored
        {"ABC", 0, 0, "ABC    ", "00000000"},
        {"0", 0, 0, "0      ", "00000000"},
        {"1", 999, 1000, "0000001", "09991000"},
        {"2.5", 0, 0, "0000002", "00000000"},
        {"-5", -3, 0, "-0000005", "-00030000"},
        {"9E99", 0, 0, "2147483647", "00000000"},
        {"", 0, 0, "       ", "00000000"},
    };
    for (const auto& c : cases) {
        FlossEntry e;
        StringToFixedBytes(e.Number, c.number);
        e.Family = static_cast<int16_t>(c.family);
        e.Item = static_cast<int16_t>(c.item);
        EXPECT_EQ(FlossSortKey(e, false), c.byNumber) << '"' << c.number << '"';
        EXPECT_EQ(FlossSortKey(e, true), c.byFamily) << '"' << c.number << '"';
    }
    // "0" sorts before "1", a name after every number, equal keys keep their order.
    std::vector<FlossEntry> entries(5);
    const char* numbers[] = {"ABC", "1", "310A", "0", "310"};
    for (size_t i = 0; i < 5; ++i)
        StringToFixedBytes(entries[i].Number, numbers[i]);
    // Two places longer than the entries: the -9 in them shows that the sort writes only the first
    // five.
    std::vector<int32_t> index(7, -9);
    SortFlossIndex(entries, false, index);
    // The key of "0" is 0 and blanks, and a blank sorts before the digits of 0000001. 310A and 310
    // share a key, so index 2 stays ahead of 4.
    EXPECT_EQ(index, (std::vector<int32_t>{3, 1, 2, 4, 0, -9, -9}));
}

TEST(FlossTableFile, NormaliseFlossNumber)
{
    // Plain digits lose their zeros and outer blanks, and in these cases a result of up to three
    // digits gets one blank in front: 0042 gives " 42", while 5200 stays as it is. Text with a
    // letter, a sign or a point is unchanged, unlike in the sort key, and so is a run of twenty
    // digits.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},         {"   ", ""},         {" 0310 ", " 310"}, {"0042", " 42"},   {"0", " 0"},
        {"5200", "5200"}, {"9999999", "9999999"}, {"9999998", "9999998"}, {"B5200", "B5200"},
        {"310A", "310A"}, {"-5", "-5"},       {"1.5", "1.5"},     {"000000000012", " 12"},
        {"12345678901234567890", "12345678901234567890"},
    };
    for (const auto& c : cases) {
        std::string s = c.in;
        NormaliseFlossNumber(s);
        EXPECT_EQ(s, c.out) << '"' << c.in << '"';
    }
}
