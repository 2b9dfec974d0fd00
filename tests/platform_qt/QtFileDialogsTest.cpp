#include <gtest/gtest.h>

#include "platform/qt/QtFileDialogs.h"
#include "platform/qt/TextConvert.h"

using namespace gmh;

TEST(QtFileDialogs, FiltersMatchBothCases)
{
    EXPECT_EQ(qt::QtNameFilters("Chart Files (*.gmx)|*.gmx|All Files (*.*)|*.*"),
              QStringLiteral("Chart Files (*.gmx *.GMX);;All Files (*)"));
    EXPECT_EQ(qt::QtNameFilters("GMPro(*.BKX)|*.bkx"), QStringLiteral("GMPro (*.bkx *.BKX)"));
    EXPECT_EQ(qt::QtNameFilters("*.GMX|*.GMX"), QStringLiteral("*.GMX (*.gmx *.GMX)"));
}

TEST(TextConvert, AnsiToQStringAndBack)
{
    EXPECT_EQ(qt::FromAnsi("Caf\xE9"), QStringLiteral("Caf\u00e9"));
    EXPECT_EQ(qt::ToAnsi(QStringLiteral("Orange\u2011Red \u20ac")), "Orange-Red \x80");
}
