#include <gtest/gtest.h>

#include <QWidget>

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
