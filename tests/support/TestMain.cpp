/*
 * Moves the user folders to temporary ones before tests run.
 */
#include <gtest/gtest.h>

#include "support/TempDir.h"

int main(int argc, char** argv)
{
    gmh::test::isolateUserFolders();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
