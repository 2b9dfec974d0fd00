// What a person sees: New on the toolbar with no chart window open, and the symbol-view button's
// drop-down arrow. Pictures go to pictures/ in the build folder; under a real display (xvfb)
// the whole screen is grabbed as well, popup menu included.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

#include "chartwindow/ChartWindow.h"
#include "controls/DropDownToolButton.h"
#include "frame/ProgramStart.h"
#include "platform/Prompt.h"

using namespace gmh;

namespace {

// Creates the folder on each call, which does nothing when it exists, so that no picture depends
// on another having been saved first.
QString picturePath(const QString& name)
{
    const QString dir = QStringLiteral(GMH_BINARY_DIR "/pictures");
    QDir().mkpath(dir);
    return dir + "/" + name;
}

// Handling one event can post further ones, such as a repaint after a layout, so the queue is run
// several times.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

void savePictures(QWidget& frame, const QString& name)
{
    settle();
    // Grabbing the frame paints that widget and its children alone. A popup menu is a window of
    // its own and appears just in the grab of the whole screen.
    frame.grab().save(picturePath(name + ".png"));
    if (QGuiApplication::platformName() == QStringLiteral("xcb"))
        QGuiApplication::primaryScreen()->grabWindow(0).save(picturePath(name + "-screen.png"));
}

// Finds a button by its action's tool tip, as a person would. Buttons without a default action and
// hidden ones are passed over, and the result is null when none fits.
QToolButton* toolbarButton(QWidget& frame, const QString& text)
{
    for (QToolButton* b : frame.findChildren<QToolButton*>())
        if (b->defaultAction() && b->defaultAction()->toolTip() == text && b->isVisible())
            return b;
    return nullptr;
}

TEST(DispatcherPictures, NewOpensAnEmptyWindowAndTheSymbolArrowPopsUpTheSymbolsMenu)
{
    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    std::unique_ptr<frame::MainFrame> frame = frame::StartProgram({QStringLiteral("gmhome")});
    // The program starts with a chart window open; closing it gives the state in which New has no
    // window to work on.
    for (auto* sub : frame->mdiArea()->subWindowList())
        sub->close();
    settle();
    ASSERT_TRUE(frame->mdiArea()->subWindowList().isEmpty());
    savePictures(*frame, QStringLiteral("dispatcher-no-window"));

    QToolButton* newButton = toolbarButton(*frame, QStringLiteral("new"));
    ASSERT_NE(newButton, nullptr);
    newButton->click();
    ASSERT_EQ(frame->mdiArea()->subWindowList().size(), 1);
    ASSERT_NE(chartwindow::ActiveChartWindow(), nullptr);
    EXPECT_EQ(chartwindow::ActiveChartWindow()->iInstance, 0);
    savePictures(*frame, QStringLiteral("dispatcher-new-window"));

    auto* symbols = qobject_cast<controls::DropDownToolButton*>(toolbarButton(*frame, QStringLiteral("symbol type")));
    ASSERT_NE(symbols, nullptr);
    // The press must land on the arrow part, as the rest of the button stands for the command
    // itself.
    const QPoint arrow = symbols->arrowRect().center();
    QMouseEvent press(QEvent::MouseButtonPress, arrow, symbols->mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(symbols, &press);
    // The popup is still open when the event returns, so it can be looked for afterwards without a
    // timer.
    settle();
    QMenu* shown = nullptr;
    // The frame owns many menus, and the visible one is the one that popped up.
    for (QMenu* m : frame->findChildren<QMenu*>())
        if (m->isVisible())
            shown = m;
    ASSERT_NE(shown, nullptr);
    QStringList entries;
    for (QAction* a : shown->actions())
        entries << a->text();
    EXPECT_EQ(entries, (QStringList{"Symbols", "Color Symbols", "Stitches", "Blocks", "Off"}));
    shown->grab().save(picturePath(QStringLiteral("dispatcher-symbols-menu.png")));
    savePictures(*frame, QStringLiteral("dispatcher-symbols-dropdown"));
    // The menu is closed before the windows, so that it does not stay open over them.
    shown->close();
    for (auto* sub : frame->mdiArea()->subWindowList())
        sub->close();
    EXPECT_TRUE(prompt.asked().empty()) << prompt.lastText();
}

} // namespace
