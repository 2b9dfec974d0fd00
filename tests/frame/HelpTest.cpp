// The help window: the shipped pages reached from the Help menu, the keyword search, and help
// files that are missing or damaged.
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTest>
#include <fstream>
#include <sys/stat.h>

#include "FrameFixture.h"
#include "chartwindow/WindowFixture.h"
#include "frame/HelpWindow.h"
#include "support/TempDir.h"

using namespace gmh;

namespace {

class Help : public test::FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        ASSERT_NE(open(), nullptr);
    }
    void TearDown() override
    {
        frame::HelpQuit();
        FrameFixture::TearDown();
    }
    frame::HelpWindow& help()
    {
        frame::HelpWindow* w = frame::TheHelpWindow();
        EXPECT_NE(w, nullptr);
        return *w;
    }
};

TEST_F(Help, TheMenuEntriesShowTheirPagesInTheHelpWindow)
{
    const std::pair<const char*, const char*> cases[] = {
        {"ToolHelpContents", "contents.html"},
        {"ToolHelpTechnicalSupport", "support.html"},
    };
    for (const auto& [id, page] : cases) {
        bars().userClick(id);
        EXPECT_EQ(help().windowTitle(), "Gridmoor Home Help");
        EXPECT_TRUE(help().isVisible());
        EXPECT_EQ(help().shownPage(), page) << id;
    }
    EXPECT_TRUE(help().shownText().contains("Technical Support"));
    bars().userClick("ToolHelpContents");
    EXPECT_TRUE(help().shownText().contains("The View menu"));
    help().grab().save(test::PicturePath("help-contents.png"));

    // Back and forward walk the pages seen.
    QTest::mouseClick(help().findChild<QPushButton*>("Back"), Qt::LeftButton);
    EXPECT_EQ(help().shownPage(), "support.html");
    QTest::mouseClick(help().findChild<QPushButton*>("Forward"), Qt::LeftButton);
    EXPECT_EQ(help().shownPage(), "contents.html");
}

TEST_F(Help, SearchFiltersTheKeywordsAsTypedAndOpensTheChosenPage)
{
    bars().userClick("ToolHelpSearch");
    auto* field = help().findChild<QLineEdit*>("Keyword");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_GT(help().listedKeywords().size(), 40);
    QTest::keyClicks(field, "zoo");
    EXPECT_EQ(help().listedKeywords(), QStringList{"Zoom"});
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(help().shownPage(), "view.html");
}

TEST_F(Help, EveryKeywordOfTheShippedIndexLeadsToAPageWithText)
{
    bars().userClick("ToolHelpSearch");
    for (const QString& keyword : help().listedKeywords()) {
        ASSERT_TRUE(help().showKeyword(keyword)) << keyword.toStdString();
        EXPECT_FALSE(help().shownPage().isEmpty()) << keyword.toStdString();
        EXPECT_FALSE(help().shownText().contains("could not be found")) << keyword.toStdString();
    }
}

// A click places a knot on a corner or a side's middle, never at a cell's middle.
TEST_F(Help, TheFrenchKnotsTopicSaysWhereAClickPlacesAKnot)
{
    bars().userClick("ToolHelpSearch");
    ASSERT_TRUE(help().showKeyword("French Knots"));
    const QString text = help().shownText().simplified();
    EXPECT_TRUE(text.contains("at the cell corner or the middle of a cell side nearest the pointer"));
    EXPECT_TRUE(text.contains("A click at the middle of a cell places nothing"));
    EXPECT_FALSE(text.contains("middles of cells"));
}

TEST_F(Help, AKeywordWithoutATopicOpensTheSearchWithItFilledIn)
{
    frame::HelpOnKeyword("  zoom  ");
    EXPECT_EQ(help().shownPage(), "view.html");
    frame::HelpOnKeyword("  Lines Of");
    EXPECT_EQ(help().findChild<QLineEdit*>("Keyword")->text(), "Lines Of");
    EXPECT_TRUE(help().listedKeywords().isEmpty());
}

TEST_F(Help, MissingOrDamagedHelpSaysTheHelpCouldNotBeFound)
{
    test::TempDir dir;
    const std::filesystem::path folder = dir.path() / "help";
    std::filesystem::create_directories(folder);
    struct Case {
        const char* name;
        const char* index;
        const char* contents; // null: no contents page
        void (*spoilIndex)(const std::filesystem::path&) = nullptr;
    };
    const Case cases[] = {
        {"no files at all", nullptr, nullptr},
        {"no index", nullptr, "<p>Contents</p>"},
        {"index without tabs", "Zoom view.html\n", "<p>Contents</p>"},
        {"index leaving the folder", "Zoom\t../secret.html\n", "<p>Contents</p>"},
        {"empty contents page", "Zoom\tcontents.html\n", ""},
        {"no contents page", "Zoom\tview.html\n", nullptr},
        // Not read at all: longer than any index, or a pipe, which would hang the read.
        {"index longer than any index", "Zoom\tcontents.html\n", "<p>Contents</p>",
         [](const std::filesystem::path& index) {
             std::filesystem::resize_file(index, frame::kMaxHelpIndexBytes + 1);
         }},
        {"index a pipe", "Zoom\tcontents.html\n", "<p>Contents</p>", [](const std::filesystem::path& index) {
             std::filesystem::remove(index);
             ASSERT_EQ(::mkfifo(index.c_str(), 0600), 0);
         }},
        {"contents page longer than any page", "Zoom\tcontents.html\n", "<p>Contents</p>",
         [](const std::filesystem::path& index) {
             std::filesystem::resize_file(index.parent_path() / "contents.html", frame::kMaxHelpPageBytes + 1);
         }},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        if (c.index)
            std::ofstream(folder / "keywords.txt") << c.index;
        if (c.contents)
            std::ofstream(folder / "contents.html") << c.contents;
        if (c.spoilIndex)
            c.spoilIndex(folder / "keywords.txt");
        frame::HelpQuit();
        frame::InitHelp(frame_.get(), folder);
        frame::HelpContents();
        EXPECT_TRUE(help().shownText().startsWith("The help for Gridmoor Home could not be found.")) << c.name;
        EXPECT_TRUE(help().shownPage().isEmpty()) << c.name;
    }
    EXPECT_TRUE(prompt_.asked().empty());
}

// A link leads the browser to a page without showPage's checks: the page is still read within
// the bound, and a pipe named like a page does not hang the window.
TEST_F(Help, APageReachedByALinkIsReadWithinTheBound)
{
    test::TempDir dir;
    const std::filesystem::path folder = dir.path() / "help";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "keywords.txt") << "Zoom\tcontents.html\n";
    std::ofstream(folder / "contents.html") << "<p>Contents</p>";
    std::ofstream(folder / "huge.html") << "<p>Huge page</p>";
    std::filesystem::resize_file(folder / "huge.html", frame::kMaxHelpPageBytes + 1);
    ASSERT_EQ(::mkfifo((folder / "pipe.html").c_str(), 0600), 0);
    frame::HelpQuit();
    frame::InitHelp(frame_.get(), folder);
    frame::HelpContents();
    ASSERT_EQ(help().shownPage(), "contents.html");
    auto* topic = help().findChild<QTextBrowser*>("Topic");
    ASSERT_NE(topic, nullptr);
    for (const char* page : {"huge.html", "pipe.html"}) {
        topic->setSource(QUrl::fromLocalFile(QString::fromStdString((folder / page).string())));
        EXPECT_FALSE(help().shownText().contains("Huge page")) << page;
        EXPECT_FALSE(help().shownText().contains("Contents")) << page;
    }
    frame::HelpContents();
    EXPECT_EQ(help().shownText(), "Contents");
}

TEST_F(Help, QuittingTheHelpClosesItsWindow)
{
    bars().userClick("ToolHelpContents");
    ASSERT_NE(frame::TheHelpWindow(), nullptr);
    frame::HelpQuit();
    EXPECT_EQ(frame::TheHelpWindow(), nullptr);
}

} // namespace
