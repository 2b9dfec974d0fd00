// The Library menu's checks, the Window menu's arrangements, the About box and the web pages, in
// a whole frame.
#include <QApplication>
#include <QDesktopServices>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "FrameFixture.h"
#include "document/ChartHeader.h"
#include "frame/AboutBox.h"
#include "frame/WebPages.h"
#include "settings/Options.h"

using namespace gmh;

namespace {

// Opens one chart window per test. header() looks the record up through the window's iInstance on
// each call, so the expectations follow the chart the menu commands act on.
class LibraryCommands : public test::FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        window_ = open();
        ASSERT_NE(window_, nullptr);
    }
    ChartHeader& header() { return ChartHeaders[static_cast<size_t>(window_->iInstance)]; }

    chartwindow::ChartWindow* window_ = nullptr;
};

TEST_F(LibraryCommands, PatternListAndNameAPatternCheckTheKindAndThePatterns)
{
    struct Case {
        const char* id;
        int32_t kind;
        const char* message;
    };
    // The chart has no named patterns.
    const Case cases[] = {
        {"ToolEditPatternList", 0, "This is not a Pattern Library"},
        {"ToolEditPatternList", 1, "This is not a Pattern Library"},
        {"ToolEditPatternList", 2, "No Patterns have been defined"},
        {"ToolNameAPattern", 0, "This is not a Pattern Library"},
        {"ToolNameAPattern", 1, "This is not a Pattern Library"},
    };
    for (const Case& c : cases) {
        // The kind is written straight into the header, so the two commands are tried without the
        // library tools and their size check. The count must grow by exactly one: a command that
        // refuses and then goes on to a second message fails.
        header().iLibraryKind = c.kind;
        const size_t asked = prompt_.asked().size();
        bars().userClick(c.id);
        ASSERT_EQ(prompt_.asked().size(), asked + 1) << c.id << " kind " << c.kind;
        EXPECT_EQ(prompt_.lastText(), c.message) << c.id << " kind " << c.kind;
        EXPECT_EQ(prompt_.asked().back().title, "") << c.id; // the application title
    }
}

TEST_F(LibraryCommands, TheLibraryToolsMarkAndUnmarkTheChartAsAChange)
{
    // 200 by 100 is above the 114 by 40 cells a font library needs with default glyphs, so the
    // font tool is not refused here.
    window_->view().iBlackboardWidth = 200;
    window_->view().iBlackboardHeight = 100;
    const struct {
        const char* id;
        int32_t kind;
    } cases[] = {{"ToolUseAsFontLibrary", 1}, {"ToolUseAsPatternLibrary", 2}};
    for (const auto& c : cases) {
        // The first click presses the tool and marks the chart, the second releases it and sets
        // the kind back to 0. iModified is cleared before each click, so unmarking has to record a
        // change of its own.
        for (int32_t pressed : {1, 0}) {
            window_->view().iModified = 0;
            bars().userClick(c.id);
            EXPECT_EQ(tool(c.id).ToolState(), pressed) << c.id;
            EXPECT_EQ(header().iLibraryKind, pressed ? c.kind : 0) << c.id << " pressed " << pressed;
            EXPECT_EQ(window_->view().iModified, -1) << c.id << " pressed " << pressed;
        }
    }
    // Taking the font mark off, and marking and unmarking as a pattern library after it, leaves
    // the glyph defaults in the header.
    EXPECT_EQ(header().iGlyphWidth, 6);
    EXPECT_EQ(header().iLastChar, 126);
}

TEST_F(LibraryCommands, AFontLibraryOnASmallBoardIsRefusedAndKeepsItsGlyphDefaults)
{
    window_->view().iBlackboardWidth = 100;
    window_->view().iBlackboardHeight = 30;
    bars().userClick("ToolUseAsFontLibrary");
    EXPECT_EQ(prompt_.lastText(), "The blackboard is not large enough to make a library.\rIt needs 14 more columns and 10 more rows.");
    // A refusal undoes the mark and releases the tool, but the glyph defaults the command filled
    // in stay. The size check depends on them: 19 × 6 and 5 × 8 give the 14 columns and 10 rows in
    // the message.
    EXPECT_EQ(tool("ToolUseAsFontLibrary").ToolState(), 0);
    EXPECT_EQ(header().iLibraryKind, 0);
    EXPECT_EQ(header().iGlyphWidth, 6);
    EXPECT_EQ(header().iGlyphHeight, 8);
}

// The two text dialogs open modal from their commands; each is closed as it shows.
TEST_F(LibraryCommands, ChartTextAndFontLibraryPropertiesOpenTheirDialogs)
{
    for (const auto& [id, title] : {std::pair{"ToolText", "Chart Text"}, std::pair{"ToolLibraryProperties", "Font Library Properties"}}) {
        QString shown;
        // The timer must be set before the click, since userClick does not return while the modal
        // dialog is open; the callback runs inside the dialog's own event loop. Closing the dialog
        // there lets the click return. If no dialog opens, shown stays empty and the title
        // comparison fails.
        QTimer::singleShot(0, [&shown] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                shown = dialog->windowTitle();
                dialog->close();
            }
        });
        bars().userClick(id);
        EXPECT_EQ(shown, QString::fromLatin1(title)) << id;
    }
}

class WindowCommands : public test::FrameFixture {
protected:
    // Opens n more windows but returns all those in the area, oldest first, so a caller can open
    // them one at a time and index them by age.
    std::vector<QMdiSubWindow*> openWindows(int n)
    {
        for (int i = 0; i < n; ++i)
            EXPECT_NE(open(), nullptr);
        const QList<QMdiSubWindow*> all = frame_->mdiArea()->subWindowList(QMdiArea::CreationOrder);
        return {all.begin(), all.end()};
    }
};

TEST_F(WindowCommands, TilingLaysOneToFourWindowsOutAsBandsThatFillTheArea)
{
    frame_->resize(900, 700);
    // Each pass adds one window to those already open, so pass n tiles n windows that still have
    // the geometry of the pass before.
    for (int n = 1; n <= 4; ++n) {
        const std::vector<QMdiSubWindow*> windows = openWindows(1);
        ASSERT_EQ(static_cast<int>(windows.size()), n);
        const QSize room = frame_->mdiArea()->viewport()->size();
        for (const bool horizontal : {true, false}) {
            bars().userClick(horizontal ? "ToolTileHorizontal" : "ToolTileVertical");
            // Holds where the next band has to begin. QRect's bottom() and right() name the last
            // pixel inside, hence the + 1: a band at left 0 with width 300 has right() 299, and
            // the next must start at 300. Ending exactly at the viewport's edge rules out gaps,
            // overlaps and pixels lost to an uneven division.
            int next = 0;
            for (QMdiSubWindow* w : windows) {
                const QRect g = w->geometry();
                if (horizontal) {
                    EXPECT_EQ(g.left(), 0);
                    EXPECT_EQ(g.width(), room.width());
                    EXPECT_EQ(g.top(), next) << n << " windows";
                    next = g.bottom() + 1;
                } else {
                    EXPECT_EQ(g.top(), 0);
                    EXPECT_EQ(g.height(), room.height());
                    EXPECT_EQ(g.left(), next) << n << " windows";
                    next = g.right() + 1;
                }
            }
            EXPECT_EQ(next, horizontal ? room.height() : room.width()) << n << " windows";
        }
    }
}

TEST_F(WindowCommands, AMinimizedWindowStaysMinimizedAndTheOthersShareTheArea)
{
    const std::vector<QMdiSubWindow*> windows = openWindows(3);
    ASSERT_EQ(windows.size(), 3u);
    windows[1]->showMinimized();
    // One window is minimized and one maximized before tiling: the first is left out of the count,
    // the second is restored and gets a band. So the width is halved, not divided by three, and
    // the second band starts at the rounded-down half, for example 400 in a room of 801.
    windows[2]->showMaximized();
    bars().userClick("ToolTileVertical");
    const QSize room = frame_->mdiArea()->viewport()->size();
    EXPECT_TRUE(windows[1]->isMinimized());
    EXPECT_FALSE(windows[2]->isMaximized());
    EXPECT_EQ(windows[0]->geometry(), QRect(0, 0, room.width() / 2, room.height()));
    EXPECT_EQ(windows[2]->geometry().left(), room.width() / 2);

    bars().userClick("ToolCascade");
    EXPECT_TRUE(windows[1]->isMinimized());
    EXPECT_LT(windows[0]->geometry().top(), windows[2]->geometry().top());
}

TEST_F(WindowCommands, AboutFromTheHelpMenuShowsItsOkButtonWhichClosesIt)
{
    ASSERT_NE(open(), nullptr);
    bool shown = false;
    // Queued before the click for the same reason as in the dialog test above: it runs while the
    // About box holds the event loop. Pressing OK is what ends that loop, so by the time userClick
    // returns, shown is set and no modal widget may be left.
    QTimer::singleShot(0, [&] {
        auto* about = dynamic_cast<frame::GMXAbout*>(QApplication::activeModalWidget());
        ASSERT_NE(about, nullptr);
        shown = about->okButton()->isVisible();
        QTest::mouseClick(about->okButton(), Qt::LeftButton);
    });
    bars().userClick("ToolHelpAbout");
    EXPECT_TRUE(shown);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Receives the addresses QDesktopServices hands to a browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices finds this method by the name given to setUrlHandler, so it has to stay a
    // slot called open that takes one QUrl.
    void open(const QUrl& url) { opened << url; }
};

TEST_F(WindowCommands, OnlyHttpAndHttpsAddressesFromTheOptionsAreOpened)
{
    ASSERT_NE(open(), nullptr);
    UrlCatcher catcher;
    // The schemes that must be refused are caught too. An address wrongly let through then lands
    // in the catcher and is counted, instead of starting a program on the machine that runs the
    // test.
    for (const char* scheme : {"http", "https", "file", "javascript", "ftp"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "open");
    const std::pair<const char*, bool> addresses[] = {
        {"http://example.org/support", true},
        {"https://example.org/", true},
        {"  https://example.org/home  ", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/", false},
        {"http://", false},
        {"", false},
    };
    for (const auto& [address, opens] : addresses) {
        for (const bool customer : {true, false}) {
            // Only the option under test holds the address and the other is empty, so a command
            // that reads the wrong option opens nothing and fails the cases that should open.
            settings::sCustomerPage = customer ? address : "";
            settings::sHomePage = customer ? "" : address;
            catcher.opened.clear();
            const size_t asked = prompt_.asked().size();
            bars().userClick(customer ? "ToolWebCustomer" : "ToolWebHome");
            EXPECT_EQ(catcher.opened.size(), opens ? 1 : 0) << address;
            if (opens) {
                EXPECT_EQ(catcher.opened.front(), QUrl(QString::fromLatin1(address).trimmed())) << address;
                EXPECT_EQ(prompt_.asked().size(), asked) << address;
            } else {
                ASSERT_EQ(prompt_.asked().size(), asked + 1) << address;
                EXPECT_EQ(prompt_.asked().back().text, "Web Page not Opened");
                EXPECT_EQ(prompt_.asked().back().title, "URL Failed");
            }
        }
    }
    // The handlers and the two page options are shared by the whole process, and the catcher is a
    // local object, so all are taken back before the test ends.
    for (const char* scheme : {"http", "https", "file", "javascript", "ftp"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    settings::sCustomerPage.clear();
    settings::sHomePage.clear();
}

} // namespace

#include "LibraryWindowCommandsTest.moc"
