// The help window: the shipped pages reached from the Help menu, the keyword search, and help
// files that are missing or damaged.
#include <QBuffer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <stop_token>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

#include "FrameFixture.h"
#include "chartwindow/WindowFixture.h"
#include "frame/HelpWindow.h"
#include "platform/Paths.h"
#include "support/OpenWatch.h"
#include "support/TempDir.h"
#include "support/TextFiles.h"

using namespace gmh;

namespace {

// Ends this process at once, saying so, when anything opens `fifo` for reading: such a reader
// would wait there for a writer for ever. A writer's open succeeds only while a reader holds it.
class PipeTripwire {
public:
    explicit PipeTripwire(std::filesystem::path fifo)
        : watcher_([fifo = std::move(fifo)](const std::stop_token& stop) {
              while (!stop.stop_requested()) {
                  if (::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC) >= 0) {
                      std::fprintf(stderr, "%s was opened and waited on\n", fifo.filename().c_str());
                      std::_Exit(3);
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
          })
    {
    }

private:
    std::jthread watcher_;
};

// The body of a death test: runs `check` with at most a gigabyte more address space than the
// process holds now and for at most two minutes, prints what it found wrong, and ends the process
// with 0 when that was nothing. A runaway read ends in a failed allocation, a hang in SIGALRM.
[[noreturn]] void runGuarded(const std::function<std::string()>& check)
{
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    rlimit limit{};
    ::getrlimit(RLIMIT_AS, &limit);
    const rlim_t held = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, held + (rlim_t{1} << 30));
    ::setrlimit(RLIMIT_AS, &limit);
    ::alarm(120);
    const std::string problems = check();
    std::fputs(problems.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(problems.empty() ? 0 : 1);
}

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
    QTextBrowser* topic() { return help().findChild<QTextBrowser*>("Topic"); }

    // A help folder of the test's own in `dir`, with `index` as its keyword index.
    static std::filesystem::path makeHelpFolder(const test::TempDir& dir, const char* index)
    {
        const std::filesystem::path folder = dir.path() / "help";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "keywords.txt") << index;
        return folder;
    }
    // Opens the help window afresh on `folder`, at its contents page.
    void openHelp(const std::filesystem::path& folder)
    {
        frame::HelpQuit();
        frame::InitHelp(frame_.get(), folder);
        frame::HelpContents();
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
        openHelp(folder);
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
    const std::filesystem::path folder = makeHelpFolder(dir, "Zoom\tcontents.html\n");
    std::ofstream(folder / "contents.html") << "<p>Contents</p>";
    std::ofstream(folder / "huge.html") << "<p>Huge page</p>";
    std::filesystem::resize_file(folder / "huge.html", frame::kMaxHelpPageBytes + 1);
    ASSERT_EQ(::mkfifo((folder / "pipe.html").c_str(), 0600), 0);
    openHelp(folder);
    ASSERT_EQ(help().shownPage(), "contents.html");
    ASSERT_NE(topic(), nullptr);
    for (const char* page : {"huge.html", "pipe.html"}) {
        topic()->setSource(QUrl::fromLocalFile(QString::fromStdString((folder / page).string())));
        EXPECT_FALSE(help().shownText().contains("Huge page")) << page;
        EXPECT_FALSE(help().shownText().contains("Contents")) << page;
    }
    frame::HelpContents();
    EXPECT_EQ(help().shownText(), "Contents");
}

// What a page names as a picture or a style sheet, by any form of address, is read only when it
// is a regular file within the bound; anything else shows as nothing, neither read nor opened.
// Each page is shown in a child process (see runGuarded), so that a browser reading /dev/zero
// whole or waiting on the pipe fails the test instead of eating the machine or hanging it.
TEST_F(Help, APictureOrStyleSheetNotARegularFileWithinTheBoundShowsAsNone)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    test::TempDir dir;
    const std::filesystem::path folder = makeHelpFolder(dir, "Zoom\tcontents.html\n");
    QImage red(24, 24, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString((folder / "red.png").string())));
    // A picture a reader without the bound would show: trailing bytes do not spoil a PNG.
    std::filesystem::copy_file(folder / "red.png", folder / "big.png");
    std::filesystem::resize_file(folder / "big.png", frame::kMaxHelpPageBytes + 1);
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder / "zero.png");
    const std::string pipePath = (folder / "pipe").string();
    const std::string pipeAddress = QUrl::fromLocalFile(QString::fromStdString(pipePath)).toString().toStdString();
    const auto page = [](const std::string& head, const std::string& body) {
        return "<html><head>" + head + "</head><body>" + body + "</body></html>";
    };
    std::ofstream(folder / "words.html") << page("", "<p>Words</p>");
    const struct {
        const char* name;
        std::string html;
        bool shows = false;
    } cases[] = {
        {"picture at a device's absolute path", page("", "<p>Words<img src=\"/dev/zero\"></p>")},
        {"picture at a device's file: address", page("", "<p>Words<img src=\"file:///dev/zero\"></p>")},
        {"picture by a relative name linked to a device", page("", "<p>Words<img src=\"zero.png\"></p>")},
        {"picture by a pipe's relative name", page("", "<p>Words<img src=\"pipe\"></p>")},
        {"picture at a pipe's file: address", page("", "<p>Words<img src=\"" + pipeAddress + "\"></p>")},
        {"picture over the bound", page("", "<p>Words<img src=\"big.png\"></p>")},
        {"background picture of a pipe", page("", "<p style=\"background-image: url(pipe)\">Words</p>")},
        {"style sheet at a device's absolute path",
         page("<link rel=\"stylesheet\" type=\"text/css\" href=\"/dev/zero\">", "<p>Words</p>")},
        {"style sheet by a pipe's relative name",
         page("<link rel=\"stylesheet\" type=\"text/css\" href=\"pipe\">", "<p>Words</p>")},
        {"style sheet imported from a device", page("<style>@import url(zero.png);</style>", "<p>Words</p>")},
        // The browser keeps what it read by address alone: the picture finds the style sheet's.
        {"picture and style sheet at a pipe's absolute path",
         page("<link rel=\"stylesheet\" type=\"text/css\" href=\"" + pipePath + "\">",
              "<p>Words<img src=\"" + pipePath + "\"></p>")},
        {"picture within the bound", page("", "<p>Words<img src=\"red.png\"></p>"), true},
    };
    for (const auto& c : cases) {
        std::ofstream(folder / "page.html") << c.html;
        const auto check = [&]() -> std::string {
            openHelp(folder);
            const auto look = [&](const QString& file) {
                help().showPage(file);
                return topic()->viewport()->grab().toImage();
            };
            const PipeTripwire tripwire(folder / "pipe");
            test::OpenWatch watch(folder);
            const QImage wordsAlone = look("words.html");
            const QImage shown = look("page.html");
            std::string problems;
            if (!help().shownText().startsWith("Words"))
                problems += "the page's text does not show\n";
            if ((shown != wordsAlone) != c.shows)
                problems += c.shows ? "the picture does not show\n" : "something shows beside the words\n";
            for (const std::string& name : watch.opened())
                if (name == "pipe" || name == "big.png")
                    problems += name + " was opened\n";
            return problems;
        };
        EXPECT_EXIT(runGuarded(check), ::testing::ExitedWithCode(0), "") << c.name;
    }
}

// A picture is drawn at the size the page gives it, and given one side only keeps its
// proportions; a picture that cannot be shown draws nothing, whatever size the page gives it.
TEST_F(Help, APictureTakesTheSizeThePageGivesIt)
{
    test::TempDir dir;
    const std::filesystem::path folder = makeHelpFolder(dir, "Zoom\tcontents.html\n");
    QImage red(24, 12, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString((folder / "red.png").string())));
    const struct {
        const char* picture;
        std::pair<int, int> drawn; // width, height
    } cases[] = {
        {"src=\"red.png\"", {24, 12}},
        {"src=\"red.png\" width=\"48\"", {48, 24}},
        {"src=\"red.png\" height=\"6\"", {12, 6}},
        {"src=\"red.png\" width=\"10\" height=\"30\"", {10, 30}},
        {"src=\"gone.png\" width=\"10\" height=\"30\"", {0, 0}},
    };
    openHelp(folder);
    int n = 0;
    for (const auto& c : cases) {
        const std::string file = "page" + std::to_string(++n) + ".html";
        std::ofstream(folder / file) << "<p><img " << c.picture << "></p>";
        help().showPage(QString::fromStdString(file));
        const QImage shown = topic()->viewport()->grab().toImage();
        const QRgb background = topic()->viewport()->palette().color(QPalette::Base).rgb();
        QRect drawn;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != background)
                    drawn |= QRect(x, y, 1, 1);
        EXPECT_EQ(std::make_pair(drawn.width(), drawn.height()), c.drawn) << c.picture;
    }
}

// Every fragment of what `browser` shows is plain text: no link, not underlined, not colored.
void ExpectPlainText(QTextBrowser* browser)
{
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            SCOPED_TRACE(it.fragment().text().toStdString());
            EXPECT_FALSE(format.isAnchor());
            EXPECT_TRUE(format.anchorHref().isEmpty());
            EXPECT_FALSE(format.fontUnderline());
            EXPECT_FALSE(format.hasProperty(QTextFormat::ForegroundBrush));
        }
}

// Whatever the window showed before, and however a link took it there, the message is plain
// text: not drawn as a link, and a click on it leads nowhere.
TEST_F(Help, TheCouldNotBeFoundMessageIsPlainTextAfterALinkWasFollowed)
{
    test::TempDir dir;
    const std::filesystem::path folder = makeHelpFolder(dir, "Zoom\tcontents.html\nGone\tgone.html\n");
    std::ofstream(folder / "contents.html") << "<p><a href=\"other.html\">Other</a></p>";
    std::ofstream(folder / "other.html") << "<p>Other page</p>";
    // The middle of the first word shown, in the topic's viewport.
    const auto firstWord = [](QTextBrowser* browser) {
        QTextCursor cursor(browser->document());
        cursor.setPosition(2);
        return browser->cursorRect(cursor).center();
    };
    const struct {
        const char* name;
        std::function<void(QTextBrowser*)> follow;
    } ways[] = {
        {"click",
         [&](QTextBrowser* browser) {
             QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, firstWord(browser));
         }},
        {"keys",
         [](QTextBrowser* browser) {
             browser->setFocus();
             QTest::keyClick(browser, Qt::Key_Tab);
             QTest::keyClick(browser, Qt::Key_Return);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        openHelp(folder);
        QTextBrowser* browser = topic();
        ASSERT_NE(browser, nullptr);
        way.follow(browser);
        ASSERT_EQ(help().shownPage(), "other.html");

        ASSERT_TRUE(help().showKeyword("Gone"));
        ASSERT_TRUE(help().shownText().startsWith("The help for Gridmoor Home could not be found."));
        ExpectPlainText(browser);
        QSignalSpy clicked(browser, &QTextBrowser::anchorClicked);
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, firstWord(browser));
        EXPECT_EQ(clicked.count(), 0);
        EXPECT_TRUE(help().shownPage().isEmpty());
        EXPECT_TRUE(help().shownText().startsWith("The help for Gridmoor Home could not be found."));
    }
}

TEST_F(Help, QuittingTheHelpClosesItsWindow)
{
    bars().userClick("ToolHelpContents");
    ASSERT_NE(frame::TheHelpWindow(), nullptr);
    frame::HelpQuit();
    EXPECT_EQ(frame::TheHelpWindow(), nullptr);
}

// The middle of the first character of `text` as shown in `browser`'s viewport.
QPoint pointOn(QTextBrowser* browser, const QString& text)
{
    QTextCursor found = browser->document()->find(text);
    EXPECT_FALSE(found.isNull()) << text.toStdString();
    found.setPosition(found.selectionStart() + 1);
    return browser->cursorRect(found).center();
}

// The warnings Qt logs while it lives.
class QtWarnings {
public:
    QtWarnings() : previous_(qInstallMessageHandler(&QtWarnings::record)) { current_ = this; }
    ~QtWarnings()
    {
        qInstallMessageHandler(previous_);
        current_ = nullptr;
    }
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;

    const QStringList& logged() const { return logged_; }

private:
    static void record(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (current_ && type != QtDebugMsg && type != QtInfoMsg)
            current_->logged_ << message;
    }
    static inline QtWarnings* current_ = nullptr;
    QtMessageHandler previous_;
    QStringList logged_;
};

// However the window is led to a page it cannot show, by a click on a link or on an index entry,
// it says so, and Back and Forward take the message as one step among the pages.
TEST_F(Help, APageThatCannotBeShownSaysSoAndBackReturnsToThePageBefore)
{
    test::TempDir dir;
    const std::filesystem::path folder =
        makeHelpFolder(dir, "Other\tother.html\nGone\tgone.html\nEmpty\tempty.html\nFolder\tfolder.html\n");
    std::ofstream(folder / "contents.html") << "<p><a href=\"other.html\">Other</a></p>";
    std::ofstream(folder / "other.html")
        << "<p>Other page: <a href=\"gone.html\">Gone</a> <a href=\"empty.html\">Empty</a></p>";
    std::ofstream(folder / "empty.html");
    std::filesystem::create_directories(folder / "folder.html");
    enum class Way { Link, Index };
    const struct {
        const char* name;
        Way way;
        const char* entry; // the link's text or the index entry
    } cases[] = {
        {"link to a missing page", Way::Link, "Gone"},
        {"link to an empty page", Way::Link, "Empty"},
        {"index entry of a missing page", Way::Index, "Gone"},
        {"index entry of a folder", Way::Index, "Folder"},
    };
    const auto click = [](const char* button) {
        QTest::mouseClick(frame::TheHelpWindow()->findChild<QPushButton*>(button), Qt::LeftButton);
    };
    const auto showsMessage = [this] {
        return help().shownPage().isEmpty() &&
               help().shownText().startsWith("The help for Gridmoor Home could not be found.");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openHelp(folder);
        QTextBrowser* browser = topic();
        ASSERT_NE(browser, nullptr);
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, pointOn(browser, "Other"));
        ASSERT_EQ(help().shownPage().toStdString(), "other.html");

        const QtWarnings warnings;
        if (c.way == Way::Link) {
            QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, pointOn(browser, c.entry));
        } else {
            auto* list = help().findChild<QListWidget*>("Keywords");
            const QList<QListWidgetItem*> items = list->findItems(c.entry, Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
        }
        EXPECT_TRUE(showsMessage()) << help().shownText().toStdString();
        EXPECT_EQ(warnings.logged().join("\n").toStdString(), "");

        click("Back");
        EXPECT_EQ(help().shownPage().toStdString(), "other.html");
        EXPECT_TRUE(help().shownText().startsWith("Other page"));
        click("Back");
        EXPECT_EQ(help().shownPage().toStdString(), "contents.html");
        click("Forward");
        EXPECT_EQ(help().shownPage().toStdString(), "other.html");
        click("Forward");
        EXPECT_TRUE(showsMessage());
        EXPECT_FALSE(help().findChild<QPushButton*>("Forward")->isEnabled());
    }
}

// A selection dragged from right to left that ends inside a link leaves the link's format where
// the next text would be typed; the message after it is plain all the same.
TEST_F(Help, TheCouldNotBeFoundMessageIsPlainTextAfterASelectionEndingInALink)
{
    test::TempDir dir;
    const std::filesystem::path folder = makeHelpFolder(dir, "Gone\tgone.html\n");
    std::ofstream(folder / "contents.html") << "<p><a href=\"other.html\">Other</a> words after the link</p>";
    openHelp(folder);
    QTextBrowser* browser = topic();
    ASSERT_NE(browser, nullptr);
    QTextCursor end(browser->document());
    end.movePosition(QTextCursor::End);
    const QPoint from = browser->cursorRect(end).center() - QPoint(2, 0);
    const QPoint to = pointOn(browser, "Other") + QPoint(3, 0);
    QTest::mousePress(browser->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(browser->viewport(), (from + to) / 2);
    QTest::mouseMove(browser->viewport(), to);
    QTest::mouseRelease(browser->viewport(), Qt::LeftButton, {}, to);
    ASSERT_EQ(help().shownPage().toStdString(), "contents.html");
    ASSERT_TRUE(browser->textCursor().hasSelection());
    ASSERT_LT(browser->textCursor().position(), browser->textCursor().anchor());
    ASSERT_TRUE(browser->textCursor().charFormat().isAnchor());

    QSignalSpy clicked(browser, &QTextBrowser::anchorClicked);
    auto* list = help().findChild<QListWidget*>("Keywords");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    ASSERT_TRUE(help().shownText().startsWith("The help for Gridmoor Home could not be found."));
    ExpectPlainText(browser);
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, pointOn(browser, "The help"));
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_TRUE(help().shownText().startsWith("The help for Gridmoor Home could not be found."));
}

// Pictures are read only from files: one given as a data: address shows as none, and no shipped
// page names one that way.
TEST_F(Help, APictureGivenAsADataAddressShowsAsNone)
{
    test::TempDir dir;
    const std::filesystem::path folder = makeHelpFolder(dir, "Zoom\tcontents.html\n");
    QImage red(24, 24, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && red.save(&buffer, "PNG"));
    std::ofstream(folder / "words.html") << "<p>Words</p>";
    std::ofstream(folder / "page.html") << "<p>Words<img src=\"data:image/png;base64," << png.toBase64().toStdString()
                                        << "\"></p>";
    openHelp(folder);
    help().showPage("words.html");
    const QImage wordsAlone = topic()->viewport()->grab().toImage();
    help().showPage("page.html");
    EXPECT_EQ(help().shownText(), "Words" + QString(QChar::ObjectReplacementCharacter)) << help().shownText().toStdString();
    EXPECT_EQ(topic()->viewport()->grab().toImage(), wordsAlone);

    const std::filesystem::path shipped = paths::shippedDataFolder() / "help";
    int pages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
        if (entry.path().extension() != ".html")
            continue;
        ++pages;
        const QString html = QString::fromStdString(test::ReadTextFile(entry.path()));
        EXPECT_FALSE(html.contains("data:", Qt::CaseInsensitive)) << entry.path().filename();
    }
    EXPECT_GT(pages, 5);
}

} // namespace
