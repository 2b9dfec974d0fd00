// The tests' own temporary folders: a test process, run as ctest runs it, leaves nothing in the
// system's temporary folder, however the children of its death tests end.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "support/TempDir.h"

extern char** environ;

namespace gmh::test {
namespace {

// Starts this test program again with only `test` (a disabled one), as ctest starts a test: with
// `temp` as the system's temporary folder and no parent's run folder. Its output goes to `log`.
// Its process id; 0 when it could not start.
pid_t startAlone(const std::string& test, const std::filesystem::path& temp, const std::filesystem::path& log)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string_view entry(*e);
        if (!entry.starts_with("TMPDIR=") && !entry.starts_with(std::string(kParentRunFolderVariable) + "="))
            env.emplace_back(entry);
    }
    env.push_back("TMPDIR=" + temp.string());
    std::vector<std::string> args{"/proc/self/exe", "--gtest_filter=" + test, "--gtest_also_run_disabled_tests"};
    const auto pointers = [](std::vector<std::string>& strings) {
        std::vector<char*> p;
        for (std::string& s : strings)
            p.push_back(s.data());
        p.push_back(nullptr);
        return p;
    };
    std::vector<char*> argv = pointers(args);
    std::vector<char*> envp = pointers(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : 0;
}

// The way a process started by startAlone ended; -1 when it cannot be told.
int waitFor(pid_t pid)
{
    int status = -1;
    if (pid == 0 || ::waitpid(pid, &status, 0) != pid)
        return -1;
    return status;
}

// Runs `test` as startAlone starts it, to its end.
int runAlone(const std::string& test, const std::filesystem::path& temp, const std::filesystem::path& log)
{
    return waitFor(startAlone(test, temp, log));
}

std::vector<std::string> entriesUnder(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        names.push_back(std::filesystem::relative(entry.path(), folder).string());
    return names;
}

std::string textOf(const std::filesystem::path& file)
{
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the child of a death test does: makes folders of every kind the tests use, then ends
// while they are all there.
void makeFoldersThen(void (*end)())
{
    keepStartingUserData();
    const TempDir dir;
    std::ofstream(dir / "file") << "kept";
    const OwnUserFolders folders;
    end();
}

TEST(TempDirs, ATestProcessLeavesNothingInTheTemporaryFolderHoweverItsChildrenEnd)
{
    const TempDir temp;
    const TempDir logs;
    const int status = runAlone("TempDirChildren.DISABLED_EndEveryWay", temp.path(), logs / "log");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << textOf(logs / "log");
    EXPECT_EQ(entriesUnder(temp.path()), std::vector<std::string>{});
}

// Run alone by the test above. A child forked by the "fast" style that ends by exit() runs its
// copy of this process's static destructors: the user folders must outlive it.
TEST(TempDirChildren, DISABLED_EndEveryWay)
{
    const TempDir own;
    const struct {
        const char* name;
        const char* style;
        void (*end)();
    } cases[] = {
        {"_Exit, run again", "threadsafe", [] { std::_Exit(0); }},
        {"exit, run again", "threadsafe", [] { std::exit(0); }},
        {"abort, run again", "threadsafe", [] { std::abort(); }},
        {"_Exit, forked", "fast", [] { std::_Exit(0); }},
        {"exit, forked", "fast", [] { std::exit(0); }},
        {"abort, forked", "fast", [] { std::abort(); }},
    };
    for (const auto& c : cases) {
        GTEST_FLAG_SET(death_test_style, c.style);
        EXPECT_EXIT(makeFoldersThen(c.end),
                    [](int status) { return WIFEXITED(status) ? WEXITSTATUS(status) == 0 : WTERMSIG(status) == SIGABRT; },
                    "")
            << c.name;
        EXPECT_TRUE(std::filesystem::is_directory(own.path())) << c.name;
        EXPECT_TRUE(std::filesystem::is_directory(std::getenv("XDG_DATA_HOME"))) << c.name;
        EXPECT_TRUE(std::filesystem::is_directory(std::getenv("XDG_CONFIG_HOME"))) << c.name;
    }
}

// How many of the files the children below make lie in `temp`'s run folders.
int keptFilesUnder(const std::filesystem::path& temp)
{
    int kept = 0;
    for (const std::string& name : entriesUnder(temp))
        kept += std::filesystem::path(name).filename() == "kept";
    return kept;
}

// A test process started alone, killed when the test ends however the test ends.
struct Started {
    pid_t pid;
    ~Started() { kill(); }
    void kill()
    {
        if (pid != 0) {
            ::kill(pid, SIGKILL);
            waitFor(pid);
        }
        pid = 0;
    }
};

// A test process killed by a time-out runs no destructor: the next test process of the user
// removes the run folder it left, and leaves a running one's folder and a folder of the same name
// that no test process marked.
TEST(TempDirs, TheRunFolderOfAKilledTestProcessGoesWhenTheNextStarts)
{
    const TempDir temp;
    const TempDir logs;
    std::filesystem::create_directory(temp / "gmh-test-unmarked");
    Started running{startAlone("TempDirChildren.DISABLED_MakeAFolderThenWait", temp.path(), logs / "running")};
    for (int tries = 0; tries < 300 && keptFilesUnder(temp.path()) < 1; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const int killed = runAlone("TempDirChildren.DISABLED_MakeAFolderThenDie", temp.path(), logs / "killed");
    EXPECT_TRUE(WIFSIGNALED(killed) && WTERMSIG(killed) == SIGKILL) << textOf(logs / "killed");
    ASSERT_EQ(keptFilesUnder(temp.path()), 2) << textOf(logs / "running");

    const int next = runAlone("TempDirChildren.DISABLED_MakeAFolder", temp.path(), logs / "next");
    EXPECT_TRUE(WIFEXITED(next) && WEXITSTATUS(next) == 0) << textOf(logs / "next");
    EXPECT_EQ(keptFilesUnder(temp.path()), 1) << "the running process's folder is kept";
    EXPECT_TRUE(std::filesystem::is_directory(temp / "gmh-test-unmarked"));

    running.kill();
    EXPECT_TRUE(runAlone("TempDirChildren.DISABLED_MakeAFolder", temp.path(), logs / "last") == 0)
        << textOf(logs / "last");
    EXPECT_EQ(entriesUnder(temp.path()), std::vector<std::string>{"gmh-test-unmarked"});
}

// Run alone by the test above.
TEST(TempDirChildren, DISABLED_MakeAFolder) { const TempDir dir; }

TEST(TempDirChildren, DISABLED_MakeAFolderThenDie)
{
    const TempDir dir;
    std::ofstream(dir / "kept") << "kept";
    ::raise(SIGKILL);
}

TEST(TempDirChildren, DISABLED_MakeAFolderThenWait)
{
    const TempDir dir;
    std::ofstream(dir / "kept") << "kept";
    std::this_thread::sleep_for(std::chrono::minutes(1));
}

} // namespace
} // namespace gmh::test
