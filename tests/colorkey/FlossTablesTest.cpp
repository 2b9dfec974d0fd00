/*
 * Checks how floss tables are listed, read, sorted and written, using real files in temporary
 * folders. A test lays out table files with the byte builders, calls ListFlossTables to fill the
 * list, sets iFlossTableCur to a slot and calls ReadFlossTable or WriteFlossTable. It then
 * compares the global arrays, the bytes on disk and the text of the last prompt. The floss state
 * is global, so the fixture resets it before a test runs. LastIndex and iFlossTableLast hold the
 * last valid index, not a count, so -1 stands for empty.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FlossTableFixture.h"
#include "colorkey/FlossTables.h"
#include "platform/FixedText.h"
#include "platform/Prompt.h"
#include "settings/Options.h"
#include "support/TempDir.h"

using namespace gmh;
using namespace gmh::test;
namespace fs = std::filesystem;

namespace {

// A user data folder and a shipped data folder of our own for each test, an answering prompt,
// and the program's floss state as at start-up.
class FlossTableList : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(shipped_ / "floss");
        // The environment members have already been built when SetUp runs, so the folder is looked
        // up under the test's own settings. WriteBytes creates no folder, so put() relies on this
        // one existing from here on.
        folder_ = FlossTableFolder();
        settings::iFlossSort = -1;
        settings::sFlossCompany = "DMC";
        iFlossTableCur = 0;
        FlossHeader = FlossTableHeader();
        FlossEntries.assign(501, FlossEntry());
        FlossRGB.assign(501, 0);
        FlossSortIndex.assign(501, 0);
    }

    void put(const std::string& name, const std::vector<uint8_t>& bytes) { WriteBytes(folder_ / name, bytes); }
    void putRequired()
    {
        // Company, name and version differ from what the list shows for these two slots, so a test
        // can tell a fixed value from one taken out of the header.
        put("GMDMC.CLR", FlossTableBytes(5040, "ZZZ", "Header name", 2, NumberedColors(3)));
        put("GMCUSTOM.CLR", FlossTableBytes(5040, "QQQ", "Mine", -1, {}));
    }
    static std::string name(int i) { return Trim(FixedBytesToString(gmh::FlossTables[static_cast<size_t>(i)].TableName)); }
    static std::string number(int i) { return Trim(FixedBytesToString(FlossEntries[static_cast<size_t>(i)].Number)); }
    // FlossSortIndex maps a display row to an entry, so this gives the display order, while
    // number() follows the storage order. With LastIndex -1 the result is empty.
    static std::vector<std::string> displayed()
    {
        std::vector<std::string> out;
        for (int p = 0; p <= FlossHeader.LastIndex; ++p)
            out.push_back(number(FlossSortIndex[static_cast<size_t>(p)]));
        return out;
    }

    // Members are built in this order and destroyed in reverse: the folders must exist before the
    // variables that take their paths, and the prompt must outlive the scope that refers to it.
    TempDir user_, shipped_;
    ScopedEnv userData_{"XDG_DATA_HOME", user_.path().string()};
    ScopedEnv shippedData_{"GMH_DATA_DIR", shipped_.path().string()};
    fs::path folder_;
    ScriptedPrompt prompt_;
    PromptScope promptScope_{prompt_};
};

} // namespace

TEST_F(FlossTableList, TheTwoRequiredTablesAreListedWithFixedNames)
{
    putRequired();
    ListFlossTables();
    ASSERT_EQ(iFlossTableLast, 1);
    EXPECT_EQ(name(0), "DMC Corporation");
    EXPECT_EQ(name(1), "Custom");
    EXPECT_EQ(FixedBytesToString(gmh::FlossTables[0].Company), "DMC");
    EXPECT_EQ(FixedBytesToString(gmh::FlossTables[1].Company), "CUS");
    EXPECT_EQ(gmh::FlossTables[0].Version, 5000);
    EXPECT_EQ(gmh::FlossTables[1].Version, 5000);
    EXPECT_EQ(gmh::FlossTables[1].FileName, "GMCUSTOM");
    EXPECT_EQ(FlossHeader.LastIndex, -1) << "listing leaves the current table alone";
    EXPECT_TRUE(prompt_.asked().empty());
}

TEST_F(FlossTableList, AMissingRequiredTableIsReportedAndNothingIsListed)
{
    const struct {
        const char* present;
        const char* message;
    } cases[] = {
        {"GMCUSTOM.CLR", "The GMDMC.CLR file is missing and must be present"},
        {"GMDMC.CLR", "The GMCUSTOM.CLR file is missing and must be present"},
    };
    for (const auto& c : cases) {
        // Without a fresh folder, the required table left by the first case would complete the
        // pair in the second.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        put(c.present, FlossTableBytes(5040, "DMC", "T", -1, {}));
        // A valid extra table is present, so a last index of -1 shows that one missing required
        // table empties the whole list.
        put("OTHER.CLR", FlossTableBytes(5040, "OTH", "Other", -1, {}));
        ListFlossTables();
        EXPECT_EQ(iFlossTableLast, -1);
        EXPECT_EQ(prompt_.lastText(), c.message);
    }
}

TEST_F(FlossTableList, ADamagedRequiredTableIsNamedAndListsNoTables)
{
    // An empty file, one shorter than a header, and a folder of the table's name.
    const struct {
        const char* damaged;
        std::vector<uint8_t> bytes; // a folder when empty
    } cases[] = {
        {"GMDMC.CLR", {}},
        {"GMDMC.CLR", {0xB0, 0x13, 'D', 'M', 'C'}},
        {"GMCUSTOM.CLR", {}},
    };
    for (const auto& c : cases) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        putRequired();
        // The file has to go first, because create_directories fails on a path that is already a
        // regular file.
        fs::remove(folder_ / c.damaged);
        // Empty bytes mean a folder for GMCUSTOM.CLR alone; for GMDMC.CLR they give a file of
        // length zero.
        if (c.bytes.empty() && std::string(c.damaged) == "GMCUSTOM.CLR")
            fs::create_directories(folder_ / c.damaged);
        else
            put(c.damaged, c.bytes);
        ListFlossTables();
        EXPECT_EQ(prompt_.lastText(), std::string("The floss table ") + c.damaged + " is damaged and cannot be used");
        // Both required tables listed would give 1, so any lower value passes, including 0 for the
        // first table alone.
        EXPECT_LT(iFlossTableLast, 1) << c.damaged;
    }
}

TEST_F(FlossTableList, TwentyTablesAtMostInNameOrderWithNamesMatchedWithoutRegardToCase)
{
    put("gmdmc.clr", FlossTableBytes(5040, "DMC", "T", 2, NumberedColors(3)));
    put("GMCUSTOM.CLR", FlossTableBytes(5040, "CUS", "T", -1, {}));
    // The files are created from T25 down to T01 with alternating extension case, so creation
    // order cannot pass for name order. With the two required tables and the long name, 28 tables
    // qualify; slots 3 to 19 take T01 to T17 and the other eight are dropped.
    for (int i = 25; i >= 1; --i) {
        const std::string n = (i < 10 ? "T0" : "T") + std::to_string(i);
        put(n + (i % 2 ? ".CLR" : ".clr"), FlossTableBytes(5040, "T" + std::to_string(i % 10), "Table " + n, -1, {}));
    }
    put("A_LONG_TABLE_NAME.CLR", FlossTableBytes(5040, "LNG", "Long", -1, {}));
    put("ZZ.CLRX", FlossTableBytes(5040, "X", "Not a table", -1, {}));
    // A folder takes no slot even with the right extension: slot 2 goes to the long name.
    fs::create_directories(folder_ / "AAA.CLR");
    ListFlossTables();

    ASSERT_EQ(iFlossTableLast, 19);
    EXPECT_EQ(gmh::FlossTables[0].FileName, "gmdmc") << "the real name is kept";
    EXPECT_EQ(name(2), "Long");
    EXPECT_EQ(gmh::FlossTables[2].FileName, "A_LONG_TABLE_NAME") << "the whole base name is kept";
    EXPECT_EQ(name(3), "Table T01");
    EXPECT_EQ(gmh::FlossTables[4].FileName, "T02");
    EXPECT_EQ(name(19), "Table T17");
    // T17 was given the company "T" plus 17 % 10, which is "T7"; the untrimmed field still has its
    // padding space.
    EXPECT_EQ(FixedBytesToString(gmh::FlossTables[19].Company), "T7 ");
    for (int i = 0; i <= iFlossTableLast; ++i)
        EXPECT_NE(name(i), "Not a table");

    iFlossTableCur = 0;
    ASSERT_TRUE(ReadFlossTable()) << "the lower-case DMC file is read";
    EXPECT_EQ(FlossHeader.LastIndex, 2);
}

TEST_F(FlossTableList, AShortExtraTableIsNamedAndSkippedAndTheRestAreListed)
{
    putRequired();
    put("A.CLR", FlossTableBytes(5040, "AAA", "Table A", -1, {}));
    // Three bytes cannot hold the 92-byte header. Table C then follows table A directly in slot 3,
    // with no gap for the skipped file.
    put("B.CLR", {1, 2, 3});
    put("C.CLR", FlossTableBytes(5040, "CCC", "Table C", -1, {}));
    ListFlossTables();

    ASSERT_EQ(iFlossTableLast, 3);
    EXPECT_EQ(name(2), "Table A");
    EXPECT_EQ(name(3), "Table C");
    ASSERT_EQ(prompt_.asked().size(), 1u);
    EXPECT_NE(prompt_.lastText().find("B.CLR"), std::string::npos);
}

TEST_F(FlossTableList, ShippedTablesAreCopiedOnceAndUserCopiesAreLeftAlone)
{
    const auto shippedDmc = FlossTableBytes(5040, "DMC", "DMC Corporation", 1, NumberedColors(2));
    const auto shippedExtra = FlossTableBytes(5040, "EXT", "Extra", 0, NumberedColors(1));
    WriteBytes(shipped_ / "floss" / "GMDMC.CLR", shippedDmc);
    WriteBytes(shipped_ / "floss" / "GMCUSTOM.CLR", FlossTableBytes(5040, "CUS", "Custom", -1, {}));
    WriteBytes(shipped_ / "floss" / "EXTRA.CLR", shippedExtra);
    const auto usersOwn = FlossTableBytes(5040, "DMC", "Edited", 4, NumberedColors(5));
    // The user's file differs from the shipped one in the case of its name and in its contents,
    // five colors against two, so both a second file and an overwrite would be noticed.
    put("gmdmc.clr", usersOwn);

    ListFlossTables();
    ASSERT_EQ(iFlossTableLast, 2);
    EXPECT_EQ(ReadBytes(folder_ / "gmdmc.clr"), usersOwn);
    EXPECT_FALSE(fs::exists(folder_ / "GMDMC.CLR"));
    EXPECT_EQ(ReadBytes(folder_ / "EXTRA.CLR"), shippedExtra);

    const auto edited = FlossTableBytes(5040, "EXT", "Extra", 1, NumberedColors(2));
    // The edited bytes differ from the shipped table, so a repeated copy would show up in the
    // comparison.
    put("EXTRA.CLR", edited);
    ListFlossTables();
    EXPECT_EQ(ReadBytes(folder_ / "EXTRA.CLR"), edited) << "a later start keeps the user's copy";
}

TEST_F(FlossTableList, TheBuildsTablesAreListedAndRead)
{
    // Replaces the fixture's empty shipped folder by the one of the build. The user folder holds
    // no tables yet, so the four listed ones have to be copied from there.
    setenv("GMH_DATA_DIR", GMH_BINARY_DIR "/data", 1);
    ListFlossTables();
    ASSERT_EQ(iFlossTableLast, 3);
    EXPECT_EQ(name(2), "Anchor");
    EXPECT_EQ(name(3), "Madeira");
    settings::iFlossSort = 0;
    iFlossTableCur = 0;
    ASSERT_TRUE(ReadFlossTable());
    EXPECT_GE(FlossHeader.LastIndex, 449);
    // After a read this setting holds the name of the table, while the entries keep a three-letter
    // code such as "ANC".
    EXPECT_EQ(settings::sFlossCompany, "DMC Corporation");
    // Number order, with the last two by number shown first.
    EXPECT_EQ(number(0), "Blanc");
    EXPECT_EQ(number(1), "Ecru");
    EXPECT_EQ(displayed().front(), "Blanc");
    // Red is in the lowest byte: 252 + 64256 + 16252928 = 16317436.
    EXPECT_EQ(FlossRGB[0], 252 + 256 * 251 + 65536 * 248);

    iFlossTableCur = 2;
    ASSERT_TRUE(ReadFlossTable());
    EXPECT_EQ(settings::sFlossCompany, "Anchor");
    EXPECT_EQ(FixedBytesToString(FlossEntries[0].Company), "ANC");
}

TEST_F(FlossTableList, ReadingGrowsTheArraysToFiftyPastTheLastIndex)
{
    // The arrays start with 501 elements. 600 records have last index 599, and 599 + 51 gives 650;
    // 501 records have last index 500 and already grow to 551, though they would just fit. 500
    // records leave the size alone. The older version numbers follow the same rule.
    const struct {
        int version;
        int records;
        size_t size;
    } cases[] = {{5040, 600, 650}, {5040, 501, 551}, {5040, 500, 501}, {5000, 600, 650}, {0, 501, 551}};
    for (const auto& c : cases) {
        putRequired();
        put("BIG.CLR", FlossTableBytes(c.version, "BIG", "Big", c.records - 1, NumberedColors(c.records)));
        ListFlossTables();
        // Back to the start-up size, or the growth from an earlier case would hide a read that
        // does not grow the arrays.
        FlossEntries.assign(501, FlossEntry());
        FlossRGB.assign(501, 0);
        FlossSortIndex.assign(501, 0);
        iFlossTableCur = 2;
        ASSERT_TRUE(ReadFlossTable());
        EXPECT_EQ(FlossHeader.LastIndex, c.records - 1);
        EXPECT_EQ(FlossEntries.size(), c.size) << c.version << " " << c.records;
        EXPECT_EQ(FlossRGB.size(), c.size);
        EXPECT_EQ(FlossSortIndex.size(), c.size);
        EXPECT_EQ(number(c.records - 1), std::to_string(c.records));
    }
}

TEST_F(FlossTableList, TableZeroShowsItsLastTwoByNumberFirstAndIsWrittenBackInNumberOrder)
{
    std::vector<FxFloss> colors;
    for (const char* n : {"1", "2", "3", "ABC", "XYZ"}) {
        FxFloss f;
        f.number = n;
        f.longName = f.shortName = std::string("Name ") + n;
        // ABC is alone in family 1 and the other four share family 2 with item 0, so a family sort
        // has ties to settle.
        f.family = n[0] == 'A' ? 1 : 2;
        f.red = n[0];
        colors.push_back(f);
    }
    // This field and the header seed 77 are values that a read and write would lose if the
    // reserved bytes were not carried along.
    colors[1].reserved[1] = 4321;
    const auto stored = FlossTableBytes(5040, "DMC", "DMC Corporation", 4, colors, 77);
    put("GMDMC.CLR", stored);
    put("GMCUSTOM.CLR", FlossTableBytes(5040, "CUS", "T", -1, {}));
    // The same bytes under another name show later that the slot, not the contents, decides
    // whether the last two colors move to the front.
    put("OTHER.CLR", stored);
    ListFlossTables();

    settings::iFlossSort = 0;
    iFlossTableCur = 0;
    ASSERT_TRUE(ReadFlossTable());
    EXPECT_EQ(displayed(), (std::vector<std::string>{"ABC", "XYZ", "1", "2", "3"}));
    EXPECT_EQ(number(0), "ABC");
    EXPECT_EQ(FlossRGB[0], 'A') << "the colors move with their entries";

    // The file must not take over the rotated order held in memory. After the write the display
    // rows are in plain number order as well.
    ASSERT_TRUE(WriteFlossTable());
    EXPECT_EQ(ReadBytes(folder_ / "GMDMC.CLR"), stored) << "number order, reserved bytes kept";
    EXPECT_EQ(displayed(), (std::vector<std::string>{"1", "2", "3", "ABC", "XYZ"}));
    for (const auto& entry : fs::directory_iterator(folder_))
        EXPECT_TRUE(entry.path().extension() == ".CLR") << "left behind: " << entry.path();

    // The four colors of family 2 tie, and here XYZ comes before 1, as in the rotated order. After
    // a fresh read under the family sort, further down, nothing is rotated and XYZ comes last.
    SortFlossTable(-1);
    EXPECT_EQ(displayed(), (std::vector<std::string>{"ABC", "XYZ", "1", "2", "3"}));
    SortFlossTable(0);
    EXPECT_EQ(displayed(), (std::vector<std::string>{"1", "2", "3", "ABC", "XYZ"}));

    // Sorted by family, or another table, or a single color: nothing moves.
    settings::iFlossSort = -1;
    ASSERT_TRUE(ReadFlossTable());
    EXPECT_EQ(number(0), "1");
    EXPECT_EQ(displayed(), (std::vector<std::string>{"ABC", "1", "2", "3", "XYZ"}));
    settings::iFlossSort = 0;
    iFlossTableCur = 2;
    ASSERT_TRUE(ReadFlossTable());
    EXPECT_EQ(number(0), "1");
    // The file changes without a new listing, since reading goes to the disk again. With one color
    // there are no last two to move.
    put("GMDMC.CLR", FlossTableBytes(5040, "DMC", "T", 0, {colors[4]}));
    iFlossTableCur = 0;
    ASSERT_TRUE(ReadFlossTable());
    EXPECT_EQ(number(0), "XYZ");
}

TEST_F(FlossTableList, WritingSetsTheListedNamesAndVersionAndAnOldTableBecomesNew)
{
    putRequired();
    // The header claims last index 99 but three records follow. The bytes expected after the save
    // say 2, so for this version the count comes from the data. Seed 9 must survive the
    // conversion.
    put("OLD.CLR", FlossTableBytes(5000, "OLD", "Old table", 99, NumberedColors(3), 9));
    ListFlossTables();
    iFlossTableCur = 1;
    // The custom table has no colors, and reading it still succeeds.
    ASSERT_TRUE(ReadFlossTable());
    iFlossTableCur = 2;
    ASSERT_TRUE(ReadFlossTable());
    ASSERT_TRUE(WriteFlossTable());
    EXPECT_EQ(ReadBytes(folder_ / "OLD.CLR"), FlossTableBytes(5040, "OLD", "Old table", 2, NumberedColors(3), 9));
    EXPECT_EQ(gmh::FlossTables[2].Modified, 0);
}

TEST_F(FlossTableList, ABadTableIsRefusedAndThePreviousTableStaysCurrent)
{
    putRequired();
    auto truncated = FlossTableBytes(5040, "BAD", "Bad", 9, NumberedColors(10));
    // Ten records make 92 + 880 = 972 bytes. Cutting 100 leaves 872, which is eight whole records
    // and part of a ninth, while the header still says 9. The header itself is intact, so the
    // table is listed.
    truncated.resize(truncated.size() - 100);
    put("BAD.CLR", truncated);
    put("GONE.CLR", FlossTableBytes(5040, "GON", "Gone", -1, {}));
    ListFlossTables();
    ASSERT_EQ(iFlossTableLast, 3);
    // Removed after the listing, so that its slot still exists and the failure comes from the
    // read.
    fs::remove(folder_ / "GONE.CLR");

    iFlossTableCur = 0;
    ASSERT_TRUE(ReadFlossTable());
    for (int bad : {2, 3}) {
        iFlossTableCur = bad;
        EXPECT_FALSE(ReadFlossTable());
        // The slot has to go back together with the data. If it stayed on the refused table, the
        // save below would put the DMC colors into BAD.CLR.
        EXPECT_EQ(iFlossTableCur, 0);
        EXPECT_EQ(FlossHeader.LastIndex, 2);
        EXPECT_EQ(number(2), "3");
        EXPECT_EQ(settings::sFlossCompany, "DMC Corporation");
        ASSERT_FALSE(prompt_.asked().empty());
        EXPECT_NE(prompt_.lastText().find(bad == 2 ? "BAD.CLR" : "GONE.CLR"), std::string::npos) << prompt_.lastText();
    }
    ASSERT_TRUE(WriteFlossTable()) << "a save after the refusal goes to the table in memory";
    EXPECT_EQ(ReadBytes(folder_ / "BAD.CLR"), truncated);
    EXPECT_EQ(ParseFlossTable(ReadBytes(folder_ / "GMDMC.CLR")).entries.size(), 3u);
}

TEST_F(FlossTableList, AFailedWriteIsReportedAndTheTableFileStays)
{
    putRequired();
    ListFlossTables();
    iFlossTableCur = 0;
    ASSERT_TRUE(ReadFlossTable());
    // A folder of the table's name cannot be replaced by a file.
    fs::remove(folder_ / "GMDMC.CLR");
    // The inner folder allows a check that the failed write removed nothing.
    fs::create_directories(folder_ / "GMDMC.CLR" / "inside");
    EXPECT_FALSE(WriteFlossTable());
    EXPECT_NE(prompt_.lastText().find("cannot be written"), std::string::npos) << prompt_.lastText();
    EXPECT_TRUE(fs::is_directory(folder_ / "GMDMC.CLR" / "inside"));
    for (const auto& entry : fs::directory_iterator(folder_))
        EXPECT_TRUE(entry.path().extension() == ".CLR") << "left behind: " << entry.path();
}
