/*
 * Checks that an inner busy scope restores the value it found, so that only leaving the outermost
 * one clears the guard.
 */
#include <gtest/gtest.h>

#include "controls/ToolBusy.h"

using namespace gmh::controls;

TEST(ToolBusy, ANestedScopeLeavesTheOuterGuardSet)
{
    ASSERT_EQ(iToolBusy, 0);
    {
        ToolBusyScope outer;
        {
            ToolBusyScope inner;
            EXPECT_EQ(iToolBusy, -1);
        }
        EXPECT_EQ(iToolBusy, -1) << "the outer presses would run their commands";
    }
    EXPECT_EQ(iToolBusy, 0);
}
