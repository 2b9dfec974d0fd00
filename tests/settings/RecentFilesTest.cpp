/*
 * Checks the list of recently opened files: newest first, at most five, one place per path
 * whatever its capitals, and the captions made from it. The list and its menu builder live outside
 * the fixture, so the fixture empties the one and replaces the other around each test. The builder
 * it installs keeps the last captions and counts the calls, which lets a test tell a rebuilt menu
 * from an untouched one.
 */
#include <gtest/gtest.h>

#include "settings/RecentFiles.h"

using namespace gmh::settings;

namespace {

class RecentFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        ClearRecentFiles();
        SetRecentFilesMenuBuilder([this](const std::vector<std::string>& captions) {
            menu = captions;
            ++builds;
        });
    }
    // The builder captures this, so it has to be gone before the fixture is destroyed.
    void TearDown() override { SetRecentFilesMenuBuilder(nullptr); }

    void open(std::initializer_list<const char*> paths)
    {
        for (const char* p : paths)
            UpdateRecentFiles(p);
    }

    std::vector<std::string> menu;
    int builds = 0;
};

using List = std::vector<std::string>;

} // namespace

TEST_F(RecentFilesTest, NewestFirstAndAReopenedPathMovesToTheTop)
{
    open({"/c/A.gmx", "/c/B.gmx", "/c/C.gmx"});
    EXPECT_EQ(RecentFiles(), (List{"/c/C.gmx", "/c/B.gmx", "/c/A.gmx"}));
    open({"/c/b.GMX"}); // the same chart in other capitals: one place, the new spelling
    EXPECT_EQ(RecentFiles(), (List{"/c/b.GMX", "/c/C.gmx", "/c/A.gmx"}));
    // The index of the last entry, not a count: three entries give 2, a full list 4.
    EXPECT_EQ(iLastAccessedTop, 2);
    EXPECT_EQ(menu, (List{"&1:/c/b.GMX", "&2:/c/C.gmx", "&3:/c/A.gmx"}));
}

TEST_F(RecentFilesTest, TheSixthPushesTheOldestOut)
{
    open({"/A", "/B", "/C", "/D", "/E", "/F"});
    EXPECT_EQ(RecentFiles(), (List{"/F", "/E", "/D", "/C", "/B"}));
    EXPECT_EQ(iLastAccessedTop, 4);
    open({"/b"}); // the oldest, reopened
    EXPECT_EQ(RecentFiles(), (List{"/b", "/F", "/E", "/D", "/C"}));
    open({"/e"}); // one in the middle of a full list
    EXPECT_EQ(RecentFiles(), (List{"/e", "/b", "/F", "/D", "/C"}));
    EXPECT_EQ(iLastAccessedTop, 4);
}

TEST_F(RecentFilesTest, ReopeningTheNewestChangesNothingNotEvenTheMenu)
{
    open({"/x/Other.gmx", "/x/Caf\xC3\xA9.gmx"});
    const int before = builds;
    // Both spellings match the newest entry, so its stored spelling stays, unlike a match further
    // down, which takes the new one.
    open({"/X/CAF\xC3\x89.GMX", "/x/caf\xC3\xA9.gmx"}); // accented letters compare in capitals too
    EXPECT_EQ(builds, before);
    EXPECT_EQ(RecentFiles(), (List{"/x/Caf\xC3\xA9.gmx", "/x/Other.gmx"}));
}

TEST_F(RecentFilesTest, CaptionKeepsTheLastTwentyCharacters)
{
    // The first 13 characters go.
    EXPECT_EQ(RecentFileCaption(1, "/home/user/charts/rose-garden.gmx"), "&1:arts/rose-garden.gmx"); // 33 -> 20
    EXPECT_EQ(RecentFileCaption(2, "/short.gmx"), "&2:/short.gmx");
    // Characters, not bytes: an accented path is cut between characters.
    EXPECT_EQ(RecentFileCaption(3, "/\xC3\xA9\xC3\xA9\xC3\xA9/abcdefghijklmnopq"), "&3:\xC3\xA9\xC3\xA9/abcdefghijklmnopq");
}

TEST_F(RecentFilesTest, EmptyListBuildsNoEntries)
{
    BuildRecentFilesMenu();
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(menu.empty());
}

TEST_F(RecentFilesTest, AppendFillsBehindUpToFive)
{
    // Appending keeps the given order, refuses a sixth path instead of dropping one, and leaves
    // the menu unbuilt.
    for (const char* p : {"/1", "/2", "/3", "/4", "/5"})
        EXPECT_TRUE(AppendRecentFile(p));
    EXPECT_FALSE(AppendRecentFile("/6"));
    EXPECT_EQ(RecentFiles(), (List{"/1", "/2", "/3", "/4", "/5"}));
    EXPECT_EQ(builds, 0);
}
