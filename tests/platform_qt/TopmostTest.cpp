#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>

#include "platform/qt/Topmost.h"

using gmh::qt::SetTopmost;

TEST(Topmost, AWindowGoesOnTopAndBackWithoutMovingOrHiding)
{
    QWidget window;
    window.setGeometry(40, 50, 300, 200);
    window.show();
    const QRect before = window.geometry();

    SetTopmost(&window, -1);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), before);

    SetTopmost(&window, 0);
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), before);

    SetTopmost(nullptr, 1); // nothing to do
}

TEST(Topmost, AHiddenWindowStaysHidden)
{
    QWidget window;
    SetTopmost(&window, 1);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(window.isVisible());
}

namespace {

// Whether the window system is asked to keep the window above the others.
bool KeptAbove(QWidget& window)
{
    return window.windowHandle() && window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
}

// Shows a box (owned by `owner`, or by none) and hands it to `whileUp` while it shows; closes it
// after.
void WhileABoxIsUp(QWidget* owner, const std::function<void(QMessageBox&)>& whileUp)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Box"), QStringLiteral("Save changes to: untitled"),
                    QMessageBox::Yes | QMessageBox::No, owner);
    bool seen = false;
    QTimer::singleShot(0, &box, [&] {
        seen = true;
        whileUp(box);
        box.reject();
    });
    box.exec();
    EXPECT_TRUE(seen);
}

// Counts the times the window was hidden.
struct HideCounter : QObject {
    int hides = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        hides += event->type() == QEvent::Hide;
        return false;
    }
};

} // namespace

// A window kept on top steps down while a box of the program is up, so the box opens above it,
// and goes back on top when the last box closes, without hiding: the box's owner does not matter,
// nor do boxes opened from boxes.
TEST(Topmost, AWindowOnTopStepsDownWhileAModalBoxIsUpAndComesBackAfter)
{
    QWidget owner; // the box's owner: another window of the program
    owner.setGeometry(300, 300, 200, 100);
    owner.show();
    QWidget window;
    window.setGeometry(40, 50, 300, 200);
    SetTopmost(&window, -1);
    window.show();
    ASSERT_TRUE(KeptAbove(window));
    HideCounter counter;
    window.installEventFilter(&counter);
    const QRect before = window.geometry();

    WhileABoxIsUp(&owner, [&](QMessageBox&) {
        EXPECT_FALSE(KeptAbove(window)) << "the window is kept above the box";
        EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "the wish is kept";
        EXPECT_TRUE(window.isVisible());
        WhileABoxIsUp(nullptr, [&](QMessageBox&) { EXPECT_FALSE(KeptAbove(window)) << "a box from a box"; });
        EXPECT_FALSE(KeptAbove(window)) << "back on top while the first box was still up";
    });
    EXPECT_TRUE(KeptAbove(window));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), before);
    EXPECT_EQ(counter.hides, 0);

    // An ordinary window stays ordinary after a box.
    SetTopmost(&window, 0);
    WhileABoxIsUp(&owner, [&](QMessageBox&) { EXPECT_FALSE(KeptAbove(window)); });
    EXPECT_FALSE(KeptAbove(window));
    SetTopmost(&window, -1);
    EXPECT_TRUE(KeptAbove(window));
}
