#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/FileIO.h"
#include "support/TempDir.h"

using namespace gmh;
namespace fs = std::filesystem;

TEST(FileIO, AtomicWriteReplacesTheFileAndLeavesNoTemporary)
{
    test::TempDir dir;
    const fs::path target = dir / "chart.gmx";
    WriteFileAtomically(target, std::string("old"));
    WriteFileAtomically(target, std::string("new contents"));
    const auto bytes = ReadWholeFile(target);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "new contents");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(FileIO, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary)
{
    test::TempDir dir;
    const fs::path target = dir / "table.clr";
    WriteFileAtomically(target, std::string("good"));
    // A file-size limit makes the write fail part-way, as a full disk would (and does so for root too).
    signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &small);
    try {
        WriteFileAtomically(target, std::string(1000, 'x'));
        ADD_FAILURE() << "an oversized write succeeded";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), errnum::kDiskFull);
    }
    setrlimit(RLIMIT_FSIZE, &old);
    const auto bytes = ReadWholeFile(target);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "good");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(FileIO, MissingFileIsFileNotFound)
{
    test::TempDir dir;
    try {
        ReadWholeFile(dir / "nothing.gmx");
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), errnum::kFileNotFound);
        EXPECT_EQ(e.description(), "File not found");
    }
}

TEST(FileIO, RuntimeErrorsFromErrno)
{
    EXPECT_EQ(RuntimeError::fromErrno(ENOSPC).number(), errnum::kDiskFull);
    EXPECT_EQ(RuntimeError::fromErrno(EACCES).number(), errnum::kPermissionDenied);
    EXPECT_EQ(RuntimeError::fromErrno(ENOENT).description(), "File not found");
}

TEST(FileIO, FindsNamesWithoutRegardToCase)
{
    test::TempDir dir;
    std::ofstream(dir / "gmdmc.clr") << "x";
    EXPECT_EQ(FindCaseInsensitive(dir.path(), "GMDMC.CLR").filename(), "gmdmc.clr");
    EXPECT_TRUE(FindCaseInsensitive(dir.path(), "GMCUSTOM.CLR").empty());
}
