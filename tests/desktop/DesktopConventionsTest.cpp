// What users of any desktop program take for granted, tried on the frame as the program starts
// it: the standard keys and the menu keys, the wheel over a chart, and where windows open.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <functional>
#include <memory>
#include <optional>

#include "chartwindow/ChartSurface.h"
#include "chartwindow/ChartWindow.h"
#include "chartwindow/SilhouetteDrawing.h"
#include "chartwindow/SilhouetteWindow.h"
#include "chartwindow/ToolStates.h"
#include "chartwindow/WindowSlots.h"
#include "controls/ToolBarView.h"
#include "controls/ToolBusy.h"
#include "document/ChartObject.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"
#include "frame/CommandKeys.h"
#include "frame/MainFrame.h"
#include "frame/ProgramStart.h"
#include "import/ImportWindow.h"
#include "platform/FileDialogs.h"
#include "platform/Prompt.h"
#include "platform/qt/DialogPlacement.h"
#include "platform/qt/QtFileDialogs.h"
#include "platform/qt/QtPrompt.h"
#include "support/FakeClipboard.h"
#include "support/TempDir.h"

namespace gmh::test {
namespace {

namespace fs = std::filesystem;
using chartwindow::ChartWindow;

constexpr SymbolCell kStitch{1, {1, 0, 0, 0}};

class DesktopConventions : public ::testing::Test {
protected:
    void SetUp() override
    {
        qt::ForgetRememberedPlaces();
        frame_ = frame::StartProgram({QStringLiteral("gmhome")});
        ASSERT_TRUE(prompt_.asked().empty()) << prompt_.lastText();
        QApplication::setActiveWindow(frame_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
        window_ = chartwindow::ActiveChartWindow();
        ASSERT_NE(window_, nullptr);
        KeySymbol s;
        s.glyph = 12;
        window_->GMGraph().ColorKey().AddSymbolKey(s);
        window_->view().iActiveEntry = 0;
    }
    void TearDown() override
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        for (auto* sub : frame_->mdiArea()->subWindowList())
            sub->close();
        frame_.reset();
        qt::ForgetRememberedPlaces();
    }

    // The view as the program built it: ToolBarView is the frame's only one.
    controls::ToolBarView& view() { return *frame_->findChild<controls::ToolBarView*>(); }
    void press(const char* id) { frame_->toolBars().userClick(QString::fromLatin1(id)); }
    // Opens the silhouette from the frame, as its View menu entry does; null when none shows.
    chartwindow::SilhouetteWindow* openSilhouette()
    {
        QApplication::setActiveWindow(frame_.get());
        press("ToolViewSilhouette");
        QCoreApplication::processEvents();
        chartwindow::SilhouetteWindow* silhouette = chartwindow::Silhouette();
        return silhouette && silhouette->isVisible() ? silhouette : nullptr;
    }
    void key(const QKeySequence& sequence) { QTest::keySequence(frame_.get(), sequence); }
    SymbolCell cellAt(int32_t c, int32_t r)
    {
        SymbolCell cell;
        pbGetSymbolArray(window_->iInstance, c, r, cell);
        return cell;
    }
    QRect screenArea() const { return frame_->screen()->availableGeometry(); }

    // Runs `command` (which opens a modal dialog) and hands the dialog to `look` while it shows.
    void whileModal(const std::function<void()>& command, const std::function<void(QWidget&)>& look)
    {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            seen = true;
            look(*dialog);
            dialog->close();
        });
        command();
        EXPECT_TRUE(seen);
    }

    ScriptedPrompt prompt_;
    PromptScope promptScope_{prompt_};
    FakeClipboard clipboard_;
    ClipboardScope clipboardScope_{clipboard_};
    ScriptedFileDialogs dialogs_;
    FileDialogsScope dialogsScope_{dialogs_};
    std::unique_ptr<frame::MainFrame> frame_;
    ChartWindow* window_ = nullptr;
};

TEST_F(DesktopConventions, EveryStandardKeyIsShownInItsEntryAndRunsItsCommandAsAClickDoes)
{
    std::vector<std::string> ran;
    for (const frame::CommandKey& row : frame::CommandKeys())
        frame_->dispatcher().RegisterCommand(row.id, [&ran](frame::CommandContext& c) { ran.push_back(c.id.toStdString()); });
    for (const frame::CommandKey& row : frame::CommandKeys()) {
        const QList<QKeySequence> keys = frame::KeysOfTool(QString::fromLatin1(row.id));
        ASSERT_FALSE(keys.isEmpty()) << row.id << ": no key";
        if (!QKeySequence::keyBindings(row.key).isEmpty()) {
            EXPECT_EQ(keys, QKeySequence::keyBindings(row.key)) << row.id << ": the desktop's own key";
        }
        QAction* action = view().action(QString::fromLatin1(row.id));
        ASSERT_NE(action, nullptr) << row.id;
        EXPECT_EQ(action->shortcuts(), keys) << row.id << " shows its key in its menu entry";

        // A disabled tool's key runs nothing, as its click would not (Cut without a selection).
        controls::Tool& tool = frame_->toolBars().Tools().Item(QString::fromLatin1(row.id));
        tool.setEnabled(false);
        ran.clear();
        key(keys.front());
        EXPECT_TRUE(ran.empty()) << row.id << " ran while disabled";
        tool.setEnabled(true);
        key(keys.front());
        EXPECT_EQ(ran, std::vector<std::string>{row.id}) << keys.front().toString().toStdString();
        // A state tool (Delete) stays pressed after its run; released, the next press runs again.
        frame_->toolBars().Tools().Item(QString::fromLatin1(row.id)).setToolState(0);

        // While a command runs, a key runs nothing, as a click would not.
        ran.clear();
        {
            controls::ToolBusyScope busy;
            key(keys.front());
        }
        EXPECT_TRUE(ran.empty()) << row.id << " ran while the dispatcher was busy";
        frame_->toolBars().Tools().Item(QString::fromLatin1(row.id)).setToolState(0);
    }
}

TEST_F(DesktopConventions, CtrlXCutsCtrlZUndoesAndCtrlSSaves)
{
    pbSetSymbolArray(window_->iInstance, 2, 3, kStitch);
    EditState& e = window_->edit();
    const ChartView& v = window_->view();
    e.iSelBox = -1;
    e.iSelX1 = (2 - v.iFirstCol) * v.iCellWidth;
    e.iSelY1 = (3 - v.iFirstRow) * v.iCellHeight;
    e.iSelX2 = (3 - v.iFirstCol) * v.iCellWidth;
    e.iSelY2 = (4 - v.iFirstRow) * v.iCellHeight;
    chartwindow::UpdateToolStates();
    key(QKeySequence(Qt::CTRL | Qt::Key_X));
    EXPECT_EQ(cellAt(2, 3), SymbolCell{});
    key(QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(cellAt(2, 3), kStitch) << "Ctrl+Z undid the cut";

    const TempDir dir;
    window_->sGraphFolder = dir.path().string() + "/";
    window_->GMGraph().setChartName("Rose");
    window_->view().iModified = -1;
    key(QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_TRUE(fs::exists(dir.path() / "Rose.GMX") || fs::exists(dir.path() / "Rose.gmx")) << prompt_.lastText();
    EXPECT_EQ(window_->view().iModified, 0);
}

TEST_F(DesktopConventions, AltFOpensFileAndF10OpensTheMenuBar)
{
    QMenu* file = view().menu(QStringLiteral("mnuFile"));
    ASSERT_NE(file, nullptr);
    const struct {
        QKeySequence key;
        const char* what;
    } cases[] = {{QKeySequence(Qt::Key_F10), "F10"}, {QKeySequence(Qt::ALT | Qt::Key_F), "Alt+F"}};
    for (const auto& c : cases) {
        window_->edit().iPastePending = -1; // the File menu's title clears pending modes
        key(c.key);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activePopupWidget(), file) << c.what;
        EXPECT_EQ(window_->edit().iPastePending, 0) << c.what << " ran the menu title's case";
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        QCoreApplication::processEvents();
    }
}

TEST_F(DesktopConventions, TheWheelScrollsShiftWheelScrollsAcrossCtrlWheelZoomsAroundThePointer)
{
    auto* surface = window_->findChild<chartwindow::ChartSurface*>();
    ASSERT_NE(surface, nullptr);
    ChartView& v = window_->view();
    auto wheel = [&](QPointF at, int turn, Qt::KeyboardModifiers keys) {
        QWheelEvent event(at, surface->mapToGlobal(at), QPoint(), QPoint(0, turn), Qt::NoButton, keys,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(surface, &event);
    };
    ASSERT_GT(window_->VScroll1().maximum(), 10);
    ASSERT_GT(window_->HScroll1().maximum(), 10);
    const int lines = QApplication::wheelScrollLines();

    wheel({50, 50}, -120, Qt::NoModifier);
    EXPECT_EQ(window_->VScroll1().value(), lines);
    EXPECT_EQ(v.iFirstRow, lines) << "the view follows its scroll bar";
    wheel({50, 50}, -60, Qt::NoModifier);
    EXPECT_EQ(v.iFirstRow, lines) << "half a notch waits for the other half";
    wheel({50, 50}, -60, Qt::NoModifier);
    EXPECT_EQ(v.iFirstRow, 2 * lines);
    wheel({50, 50}, 120, Qt::NoModifier);
    EXPECT_EQ(v.iFirstRow, lines);
    wheel({50, 50}, -120, Qt::ShiftModifier);
    EXPECT_EQ(v.iFirstCol, lines);
    EXPECT_EQ(v.iFirstRow, lines) << "Shift+wheel scrolls across only";

    // Ctrl+wheel: one zoom level a notch, through the zoom tools; the cell under the pointer
    // stays under it.
    const QPointF at(200, 150);
    for (const int turn : {120, 120, -120}) {
        const int32_t zoom = v.iZoom;
        const double col = v.iFirstCol + at.x() / v.iCellWidth, row = v.iFirstRow + at.y() / v.iCellHeight;
        wheel(at, turn, Qt::ControlModifier);
        EXPECT_EQ(v.iZoom, zoom + (turn > 0 ? 1 : -1));
        EXPECT_NEAR(v.iFirstCol + at.x() / v.iCellWidth, col, 1.0);
        EXPECT_NEAR(v.iFirstRow + at.y() / v.iCellHeight, row, 1.0);
        EXPECT_EQ(window_->HScroll1().value(), v.iFirstCol);
    }
    // While a command runs, the zoom tools run nothing, and the wheel zooms nothing.
    const int32_t zoom = v.iZoom;
    {
        controls::ToolBusyScope busy;
        wheel(at, 120, Qt::ControlModifier);
    }
    EXPECT_EQ(v.iZoom, zoom);
    EXPECT_TRUE(prompt_.asked().empty()) << prompt_.lastText();
}

TEST_F(DesktopConventions, DialogsAndToolWindowsOpenWhollyOnTheScreenCentredOnTheFrame)
{
    // The frame off the screen's centre, near its bottom right, so that centred on the screen
    // and centred on the frame differ, and a centred dialog would run past the edge.
    frame_->setGeometry(700, 420, 880, 560);
    QCoreApplication::processEvents();
    const QRect area = screenArea();
    ASSERT_EQ(frame_->screen()->geometry(), QRect(0, 0, 1600, 1000));
    auto check = [&](QWidget& w, const char* what) {
        const QRect outer = w.frameGeometry();
        EXPECT_TRUE(area.contains(outer)) << what << " at " << outer.x() << "," << outer.y() << " "
                                          << outer.width() << "x" << outer.height();
        // Centred on the frame, unless the screen's edge held it back.
        const QPoint off = outer.center() - frame_->frameGeometry().center();
        if (outer.right() < area.right() && outer.bottom() < area.bottom()) {
            EXPECT_LE(std::abs(off.x()), 2) << what;
            EXPECT_LE(std::abs(off.y()), 2) << what;
        }
    };

    whileModal([&] { press("ToolEditFlossTable"); }, [&](QWidget& d) { check(d, "Edit Floss Table"); });
    whileModal([&] { press("ToolText"); }, [&](QWidget& d) { check(d, "Chart Text"); });

    QApplication::setActiveWindow(frame_.get());
    key(QKeySequence(Qt::Key_F1));
    QCoreApplication::processEvents();
    QWidget* help = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle() == QLatin1String("Gridmoor Home Help") && w->isVisible())
            help = w;
    ASSERT_NE(help, nullptr);
    check(*help, "the help window");

    // Moved by the user, a window opens there again while that place is on the screen.
    help->move(40, 60);
    help->hide();
    QApplication::setActiveWindow(frame_.get());
    key(QKeySequence(Qt::Key_F1));
    QCoreApplication::processEvents();
    EXPECT_EQ(help->pos(), QPoint(40, 60));
    help->close();
    EXPECT_TRUE(prompt_.asked().empty()) << prompt_.lastText();
}

// The silhouette stays above every window, so it opens where no dialog comes, wholly on the
// screen, and a new chart size keeps it there: wherever the frame is, each dialog opened after it
// is clear of it.
TEST_F(DesktopConventions, TheSilhouetteOpensClearOfTheDialogsWhereverTheFrameIs)
{
    const QRect area = screenArea();
    ASSERT_EQ(frame_->screen()->geometry(), QRect(0, 0, 1600, 1000));
    const QSize started = frame_->size();
    const struct {
        const char* what;
        std::optional<QPoint> at; // where the frame is moved, at the size the program gave it
        bool maximized;
    } frames[] = {
        {"as the program starts it", {}, false},
        {"at the screen's bottom right edge", area.bottomRight() + QPoint(1, 1) - QPoint(started.width(), started.height()),
         false},
        {"at the screen's top left edge", QPoint(0, 0), false},
        {"maximized", {}, true},
    };
    const char* const dialogs[] = {"ToolProperties", "ToolShift", "ToolPrintChart"};
    for (const auto& f : frames) {
        SCOPED_TRACE(f.what);
        if (f.maximized)
            frame_->showMaximized();
        else if (f.at)
            frame_->move(*f.at);
        QCoreApplication::processEvents();

        chartwindow::SilhouetteWindow* silhouette = openSilhouette();
        ASSERT_NE(silhouette, nullptr);
        auto onScreen = [&](const char* when) {
            const QRect r = silhouette->frameGeometry();
            EXPECT_TRUE(area.contains(r)) << when << ": at " << r.x() << "," << r.y() << " " << r.width() << "x"
                                          << r.height();
        };
        auto clearOfDialogs = [&](const char* when) {
            const QRect r = silhouette->frameGeometry();
            EXPECT_GE(r.top(), frame_->mdiArea()->mapToGlobal(QPoint(0, 0)).y())
                << when << ": over the frame's menu bar or tool bars";
            for (const char* id : dialogs)
                whileModal([&] { press(id); }, [&](QWidget& d) {
                    EXPECT_FALSE(d.frameGeometry().intersects(r)) << when << ": " << id << " is covered";
                });
        };
        onScreen("opened");
        clearOfDialogs("opened");

        // A chart grown to the largest size (a silhouette larger than the screen), then back.
        int32_t w = 1000, h = 1000;
        silhouette->SetSilhouetteSize(w, h);
        QCoreApplication::processEvents();
        onScreen("grown");
        chartwindow::DrawSilhouette();
        QCoreApplication::processEvents();
        onScreen("shrunk");
        clearOfDialogs("shrunk");

        press("ToolViewSilhouette");
        QCoreApplication::processEvents();
        if (f.maximized)
            frame_->showNormal();
    }
    EXPECT_TRUE(prompt_.asked().empty()) << prompt_.lastText();
}

// The silhouette stays above the program's windows but never above a box or dialog of the program,
// whichever window owns it: while one is up the silhouette is not kept above (the window system
// opens the box on top), and it is again once the box closes, without having been hidden or moved.
TEST_F(DesktopConventions, EveryBoxAndDialogOpensAboveTheSilhouette)
{
    // A big chart: a picture 1000 wide converted in the import window, its silhouette 1010 x 1030.
    const TempDir dir;
    const QString photo = QString::fromStdString((dir / "photo.png").string());
    QImage picture(1000, 1000, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, 128));
    ASSERT_TRUE(picture.save(photo));
    press("ToolImport");
    imports::Import2* import = imports::LoadedImportWindow();
    ASSERT_NE(import, nullptr);
    dialogs_.answerOpen(fs::path(photo.toStdString()));
    import->FileItem(0);
    import->FileItem(4);
    ASSERT_EQ(window_->view().iBlackboardWidth, 1000) << prompt_.lastText();
    ASSERT_EQ(window_->view().iModified, -1);

    chartwindow::SilhouetteWindow* silhouette = openSilhouette();
    ASSERT_NE(silhouette, nullptr);
    auto keptAbove = [&] { return silhouette->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint); };
    ASSERT_TRUE(keptAbove());

    // From here the program's own boxes and file dialogs, as the program shows them.
    qt::QtPrompt boxes;
    const PromptScope boxesScope(boxes);
    qt::QtFileDialogs fileDialogs;
    const FileDialogsScope fileDialogsScope(fileDialogs);
    const struct {
        const char* title;
        QWidget* owner; // the active window when the box opens
        std::function<void()> open;
    } cases[] = {
        {"Import", import, [&] { import->FileItem(4); }}, // "Save changes to: untitled"
        {"Exit", frame_.get(), [&] { press("ToolClose"); }}, // the same question, of the frame
        {"Open File", frame_.get(), [&] { press("ToolOpen"); }},
        {"Preferences", frame_.get(), [&] { press("ToolPreferences"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        QApplication::setActiveWindow(c.owner);
        const QRect where = silhouette->geometry();
        whileModal(c.open, [&](QWidget& box) {
            EXPECT_EQ(box.windowTitle(), QLatin1String(c.title));
            EXPECT_FALSE(keptAbove()) << "the silhouette is kept above the box";
            EXPECT_TRUE(box.isVisible());
            EXPECT_TRUE(silhouette->isVisible());
        });
        QCoreApplication::processEvents();
        EXPECT_TRUE(keptAbove()) << "the silhouette is on top again";
        EXPECT_TRUE(silhouette->isVisible());
        EXPECT_EQ(silhouette->geometry(), where);
    }
    // Each box was closed unanswered: nothing changed.
    EXPECT_EQ(window_->view().iBlackboardWidth, 1000);
    EXPECT_EQ(window_->view().iModified, -1);
    EXPECT_EQ(chartwindow::ActiveChartWindow(), window_);
    window_->view().iModified = 0;
    imports::UnloadImportWindow();
    press("ToolViewSilhouette");
}

} // namespace
} // namespace gmh::test
