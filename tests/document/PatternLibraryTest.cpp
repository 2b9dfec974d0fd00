/*
 * Checks how the patterns of a library file are read into global state. ReadPatternLibrary opens
 * the file named by sPatternLibraryFile, fills LibraryPatterns and sets iLibraryPatternCount,
 * which is the highest index and so -1 for an empty list. Problems are reported through the
 * scripted prompt. Each test chooses a file before it reads. A refused file must clear both the
 * list and the choice, so several tests first read a good library whose remains would show.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "support/ChartFileFixture.h"
#include "document/PatternLibrary.h"
#include "platform/FixedText.h"
#include "platform/Prompt.h"
#include "support/TempDir.h"

namespace gmh::test {
namespace {

constexpr const char* kTitle = "Select Pattern Library";

// The name must not be longer than 100 bytes, because the unsigned difference would wrap round to
// a huge count.
std::string padded(const std::string& name) { return name + std::string(100 - name.size(), ' '); }

// A file whose version number says `version`, the rest laid out as 5050.
std::vector<uint8_t> withVersion(std::vector<uint8_t> bytes, int version)
{
    // The version is in the first two bytes, low byte first: 5051 is 0x13BB and is stored as BB
    // 13.
    bytes[0] = static_cast<uint8_t>(version & 0xFF);
    bytes[1] = static_cast<uint8_t>(version >> 8);
    return bytes;
}

class PatternLibrary : public ::testing::Test {
protected:
    // The library lives in globals, so without this reset one test would see the list of another.
    void SetUp() override
    {
        LibraryPatterns.fill(PatternRecord{});
        iLibraryPatternCount = -1;
        sPatternLibraryFile.clear();
        sPatternLibraryName.clear();
    }

    // Writes the library and chooses it, as the dialog does before it reads.
    void choose(const std::vector<uint8_t>& bytes)
    {
        const auto path = dir / "Flowers.gmx";
        // The stream is a temporary that closes at the end of this statement, so the bytes are in
        // the file before anything reads it.
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        sPatternLibraryFile = path.string();
        sPatternLibraryName = "Flowers";
        // Only the count is reset here. The old records stay in LibraryPatterns, which is why
        // expectNoLibrary looks at the first name as well.
        iLibraryPatternCount = -1;
    }
    static FxChart library(std::vector<FxPattern> patterns)
    {
        FxChart c;
        c.libraryKind = 2;
        c.patterns = std::move(patterns);
        return c;
    }
    // A library read before, whose list a refused one must not leave behind.
    void readAGoodLibraryFirst()
    {
        choose(BuildChartFile(5050, library({{"Old", 0, 0, 1, 1}, {"Older", 0, 0, 2, 2}})));
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(ReadPatternLibrary());
        ASSERT_EQ(iLibraryPatternCount, 1);
    }
    void expectNoLibrary()
    {
        EXPECT_EQ(iLibraryPatternCount, -1);
        // A cleared name is 100 blanks, not an empty string.
        EXPECT_EQ(FixedBytesToString(LibraryPatterns[0].name), padded(""));
        EXPECT_EQ(sPatternLibraryFile, "");
        EXPECT_EQ(sPatternLibraryName, "");
    }

    TempDir dir;
    ScriptedPrompt prompt;
    // Declared after the prompt, so the scope ends while the prompt still exists.
    PromptScope scope{prompt};
};

struct VersionCase {
    int version;
    // 5000 keeps no pattern count: its patterns are never read.
    bool keepsPatterns;
};

class PatternLibraryVersions : public PatternLibrary, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(PatternLibraryVersions, EveryFormOfPatternRecordReadsInFileOrder)
{
    const VersionCase v = GetParam();
    // The three patterns cover plain values, a negative coordinate that must keep its sign when
    // widened from 16 bits, and a name whose trailing blanks are no different from padding.
    choose(BuildChartFile(v.version, library({{"Rose", 1, 2, 3, 4}, {"Leaf", -1, 0, 5, 6}, {"Stem  ", 7, 8, 9, 10}})));
    ASSERT_TRUE(ReadPatternLibrary()) << prompt.lastText();
    EXPECT_TRUE(prompt.asked().empty()) << prompt.lastText();
    // The read succeeds without a message, but the list stays empty.
    if (!v.keepsPatterns) {
        EXPECT_EQ(iLibraryPatternCount, -1);
        return;
    }
    ASSERT_EQ(iLibraryPatternCount, 2);
    // Names of old forms are 8 bytes, padded with blanks to the 100 of the record.
    EXPECT_EQ(FixedBytesToString(LibraryPatterns[0].name), padded("Rose"));
    EXPECT_EQ(FixedBytesToString(LibraryPatterns[1].name), padded("Leaf"));
    EXPECT_EQ(FixedBytesToString(LibraryPatterns[2].name), padded("Stem"));
    // Coordinates stay relative to the saved area; a 16-bit -1 is still -1.
    EXPECT_EQ(LibraryPatterns[1].left, -1);
    EXPECT_EQ(LibraryPatterns[0].top, 2);
    EXPECT_EQ(LibraryPatterns[2].bottom, 10);
    EXPECT_EQ(sPatternLibraryName, "Flowers");
}

INSTANTIATE_TEST_SUITE_P(PatternLibrary, PatternLibraryVersions,
                         ::testing::Values(VersionCase{5000, false}, VersionCase{5010, true}, VersionCase{5030, true},
                                           VersionCase{5040, true}, VersionCase{5041, true}, VersionCase{5042, true},
                                           VersionCase{5050, true}),
                         [](const auto& info) { return std::to_string(info.param.version); });

TEST_F(PatternLibrary, ALibraryWithoutPatternsIsChosenWithAnEmptyList)
{
    readAGoodLibraryFirst();
    // An empty library is a valid choice: the read succeeds and the file and name stay set, while
    // the patterns of the earlier library no longer count.
    choose(BuildChartFile(5050, library({})));
    EXPECT_TRUE(ReadPatternLibrary());
    EXPECT_EQ(iLibraryPatternCount, -1);
    EXPECT_EQ(sPatternLibraryName, "Flowers");
    EXPECT_NE(sPatternLibraryFile, "");
    EXPECT_TRUE(prompt.asked().empty()) << prompt.lastText();
}

TEST_F(PatternLibrary, RefusedFilesLeaveNoLibraryChosen)
{
    // Each file fails at a different point. The version is refused if it is below or above the
    // known range. A count of 40000 with two patterns stored runs into the end of the file (error
    // 62), as does a single byte, which is half a version number. A count of -7 gives error 9.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string message;
    } cases[] = {
        {"older than any version", withVersion(BuildChartFile(5050, library({{"Rose", 0, 0, 1, 1}})), 4999),
         "This is not a valid file for this program to read"},
        {"a later version", withVersion(BuildChartFile(5050, library({{"Rose", 0, 0, 1, 1}})), 5051),
         "This file was created by a later version of this program"},
        {"a pattern count past the file's end",
         [] {
             FxChart c = library({{"Rose", 0, 0, 1, 1}, {"Leaf", 0, 0, 1, 1}});
             c.patternCount = 40000;
             return BuildChartFile(5050, c);
         }(),
         "Error 62 encountered on reading file"},
        {"a negative pattern count",
         [] {
             FxChart c = library({});
             c.patternCount = -7;
             return BuildChartFile(5050, c);
         }(),
         "Error 9 encountered on reading file"},
        {"one byte", std::vector<uint8_t>{0x9A}, "Error 62 encountered on reading file"},
    };
    for (const auto& c : cases) {
        // Read anew in each round, so that a refusal has a filled list and a chosen file to clear.
        readAGoodLibraryFirst();
        choose(c.bytes);
        EXPECT_FALSE(ReadPatternLibrary()) << c.what;
        ASSERT_FALSE(prompt.asked().empty()) << c.what;
        // The prompt keeps the messages of earlier rounds, so the last one belongs to this file.
        EXPECT_EQ(prompt.asked().back().text, c.message) << c.what;
        EXPECT_EQ(prompt.asked().back().title, kTitle) << c.what;
        expectNoLibrary();
    }
}

TEST_F(PatternLibrary, PastNinetyNinePatternsOnlyTheFirstNinetyNineAreListed)
{
    // 99 fills the list exactly, 100 is the first count over the limit, and 130 is well past it.
    // In all three the highest index is 98.
    for (const int count : {99, 100, 130}) {
        std::vector<FxPattern> patterns;
        // Names count from 1, so index 98 must hold P99 and index 99 must stay blank.
        for (int i = 0; i < count; ++i)
            patterns.push_back({"P" + std::to_string(i + 1), i, 0, i, 0});
        choose(BuildChartFile(5050, library(patterns)));
        // Messages add up over the rounds, so the check compares with the number asked before this
        // read.
        const size_t before = prompt.asked().size();
        ASSERT_TRUE(ReadPatternLibrary()) << count;
        EXPECT_EQ(iLibraryPatternCount, 98) << count;
        EXPECT_EQ(FixedBytesToTrimmed(LibraryPatterns[98].name), "P99") << count;
        EXPECT_EQ(FixedBytesToTrimmed(LibraryPatterns[99].name), "") << count;
        if (count > 99) {
            ASSERT_EQ(prompt.asked().size(), before + 1) << count;
            EXPECT_EQ(prompt.lastText(), "Only the first 99 patterns of this library can be pasted");
            EXPECT_EQ(prompt.asked().back().title, kTitle);
        } else {
            EXPECT_EQ(prompt.asked().size(), before) << prompt.lastText();
        }
    }
}

TEST_F(PatternLibrary, AMissingFileReadsNothingAndSaysNothing)
{
    readAGoodLibraryFirst();
    // Changes the file name directly and not through choose(), so the count is not reset. A
    // missing file returns false but leaves the earlier list in place, unlike a file that is
    // refused.
    sPatternLibraryFile = (dir / "gone.gmx").string();
    EXPECT_FALSE(ReadPatternLibrary());
    EXPECT_EQ(iLibraryPatternCount, 1);
    EXPECT_TRUE(prompt.asked().empty()) << prompt.lastText();
}

// Every truncation of a library is either read whole or refused whole.
TEST_F(PatternLibrary, TruncatedLibrariesAreReadWholeOrRefusedWhole)
{
    const auto full = BuildChartFile(5050, library({{"Rose", 1, 2, 3, 4}, {"Leaf", 5, 6, 7, 8}}));
    // Cuts the file at every seventh length, starting with an empty file. A cut behind the
    // patterns may still be read, and then both must be listed (highest index 1). Otherwise
    // nothing may stay chosen.
    for (size_t n = 0; n < full.size(); n += 7) {
        choose(std::vector<uint8_t>(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n)));
        if (ReadPatternLibrary())
            EXPECT_EQ(iLibraryPatternCount, 1) << n;
        else
            expectNoLibrary();
    }
}

} // namespace
} // namespace gmh::test
