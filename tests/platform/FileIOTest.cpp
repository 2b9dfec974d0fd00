#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileIO.h"
#include "support/OpenWatch.h"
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

// A file written into a folder that is not there misses its path, not a file; no folder is made.
TEST(FileIO, AWriteIntoAMissingFolderIsPathNotFound)
{
    test::TempDir dir;
    try {
        WriteFileAtomically(dir / "gone" / "chart.gmx", std::string("chart"));
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), errnum::kPathNotFound);
        EXPECT_EQ(e.description(), "Path not found");
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "gone"));
}

// A pipe would hang the open, a folder cannot be read, and a file longer than its caller's bound
// must be refused before any of it reaches memory. None of them is even opened: opening a device
// can act on it.
TEST(FileIO, OnlyRegularFilesWithinTheBoundAreRead)
{
    test::TempDir dir;
    const fs::path fifo = dir / "GMHome5.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(dir / "folder.gmx");
    WriteFileAtomically(dir / "ten.bin", std::string(10, 'x'));
    test::OpenWatch watch(dir.path());
    const struct {
        fs::path path;
        uint64_t bound;
        int error;
    } cases[] = {
        {fifo, kAnyFileSize, errnum::kPathFileAccess},
        {dir / "folder.gmx", kAnyFileSize, errnum::kPathFileAccess},
        {dir / "ten.bin", 9, errnum::kOutOfMemory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.filename().string());
        try {
            ReadWholeFile(c.path, c.bound);
            ADD_FAILURE() << "read";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), c.error);
        }
        if (c.error == errnum::kPathFileAccess) {
            EXPECT_THROW(ReadFileStart(c.path, 4), RuntimeError);
            EXPECT_THROW(ReadFileEnds(c.path, 4, 4), RuntimeError);
        }
    }
    EXPECT_EQ(watch.opened(), std::set<std::string>{});
    EXPECT_EQ(ReadWholeFile(dir / "ten.bin", 10).size(), 10u);
    EXPECT_EQ(ReadFileStart(dir / "ten.bin", 4).size(), 4u);
    EXPECT_EQ(ReadFileStart(dir / "ten.bin", 40).size(), 10u);
}

// Both ends of a file from one open: each as far as the file goes, overlapping in a short file.
TEST(FileIO, ReadsAFilesTwoEnds)
{
    test::TempDir dir;
    WriteFileAtomically(dir / "digits.bin", std::string("0123456789"));
    const struct {
        size_t count, tailCount;
        const char *start, *tail;
    } cases[] = {{3, 2, "012", "89"}, {0, 4, "", "6789"}, {10, 10, "0123456789", "0123456789"},
                 {40, 0, "0123456789", ""}, {7, 7, "0123456", "3456789"}};
    for (const auto& c : cases) {
        const FileEnds ends = ReadFileEnds(dir / "digits.bin", c.count, c.tailCount);
        EXPECT_EQ(std::string(ends.start.begin(), ends.start.end()), c.start) << c.count << ", " << c.tailCount;
        EXPECT_EQ(std::string(ends.tail.begin(), ends.tail.end()), c.tail) << c.count << ", " << c.tailCount;
        EXPECT_EQ(ends.length, 10u);
    }
}

// A shipped file is copied as its reader would read it: only a regular file within its format's
// bound; the user's own copy, whatever its case, is kept.
TEST(FileIO, CopyIfMissingCopiesOnlyARegularFileWithinTheBound)
{
    test::TempDir from, to;
    WriteFileAtomically(from / "ten.clr", std::string(10, 'x'));
    ASSERT_EQ(::mkfifo((from / "pipe.clr").c_str(), 0600), 0);
    EXPECT_THROW(CopyIfMissing(from / "ten.clr", to.path(), 9), FileTooLarge);
    EXPECT_THROW(CopyIfMissing(from / "pipe.clr", to.path(), 9), RuntimeError);
    EXPECT_TRUE(fs::is_empty(to.path()));

    CopyIfMissing(from / "ten.clr", to.path(), 10);
    EXPECT_EQ(ReadWholeFile(to / "ten.clr").size(), 10u);
    fs::rename(to / "ten.clr", to / "TEN.CLR");
    WriteFileAtomically(to / "TEN.CLR", std::string(3, 'y'));
    CopyIfMissing(from / "ten.clr", to.path(), 10);
    EXPECT_EQ(ReadWholeFile(to / "TEN.CLR").size(), 3u);
    EXPECT_FALSE(fs::exists(to / "ten.clr"));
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
