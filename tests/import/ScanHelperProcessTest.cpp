// The scanner helper as a process: it ends with the program that started it, and a program a
// backend executes holds no end of the pipe the program reads. A shell stands in for the program: it starts
// the helper as the program does, naming its own process id, and a test ends it as a crash or a
// kill would end the program. The stand-in backend (support/SaneStandIn.cpp) hangs in the call
// that lists the scanners, so the helper stays in the backend until something ends it. The test
// process takes in a helper its shell leaves behind, to reap it and see how it ended.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "support/TempDir.h"

namespace {

// What a process's file descriptor leads to ("pipe:[...]", a path), or "" when it has none.
std::string Target(pid_t pid, int fd)
{
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd), ec).string();
}

// Waits for `done` with a bound only a machine far beyond loaded reaches.
bool WaitFor(const std::function<bool()>& done)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

class Pipe {
public:
    Pipe() { ok_ = pipe2(fds_, O_CLOEXEC) == 0; }
    ~Pipe()
    {
        closeWrite();
        if (ok_)
            close(fds_[0]);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    bool ok() const { return ok_; }
    int readEnd() const { return fds_[0]; }
    int writeEnd() const { return fds_[1]; }
    void closeWrite()
    {
        if (ok_ && fds_[1] >= 0)
            close(fds_[1]);
        fds_[1] = -1;
    }

private:
    int fds_[2] = {-1, -1};
    bool ok_ = false;
};

// The helper listing the scanners, started in the background by a shell that then waits for it.
// `parent` is the process id the shell names as the helper's parent ("$$": its own).
class HelperUnderShell {
public:
    explicit HelperUnderShell(const std::string& parent = "$$")
    {
        prctl(PR_GET_CHILD_SUBREAPER, &subreaper_);
        prctl(PR_SET_CHILD_SUBREAPER, 1);
        std::ofstream(sane_ / "dll.conf") << "standin\n";
        if (!answer_.ok() || !report_.ok())
            return;
        const std::string script = "\"$0\" " + parent + " list & echo $! >&3; wait";
        const std::string program = GMH_BINARY_DIR "/libexec/gmhome/gmhome-scan";
        const std::string env[] = {"SANE_CONFIG_DIR=" + sane_.path().string(),
                                   "LD_LIBRARY_PATH=" GMH_BINARY_DIR "/tests/sane-standin",
                                   "SANE_STANDIN_HANG=get_devices"};
        char* const argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), const_cast<char*>(script.c_str()),
                              const_cast<char*>(program.c_str()), nullptr};
        char* const envp[] = {const_cast<char*>(env[0].c_str()), const_cast<char*>(env[1].c_str()),
                              const_cast<char*>(env[2].c_str()), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, answer_.writeEnd(), STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, report_.writeEnd(), 3);
        if (posix_spawn(&shell_, "/bin/sh", &actions, nullptr, argv, envp) != 0)
            shell_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        answer_.closeWrite();
        report_.closeWrite();
        std::string pid;
        char c = 0;
        while (shell_ > 0 && read(report_.readEnd(), &c, 1) == 1 && c != '\n')
            pid += c;
        helper_ = pid.empty() ? 0 : std::stoi(pid);
    }
    ~HelperUnderShell()
    {
        // A helper still there is ended, so that a failing test leaves nothing. Not yet reaped, its
        // id is still its own; whichever of its shell and this process has it then reaps it.
        if (helper_ > 0 && !reaped_)
            kill(helper_, SIGKILL);
        endShell();
        if (helper_ > 0 && !reaped_)
            waitpid(helper_, nullptr, 0);
        prctl(PR_SET_CHILD_SUBREAPER, subreaper_);
    }
    HelperUnderShell(const HelperUnderShell&) = delete;
    HelperUnderShell& operator=(const HelperUnderShell&) = delete;

    pid_t helper() const { return helper_; }
    const Pipe& answer() const { return answer_; }

    // The helper has taken its answer's descriptor off its standard output: it is past its start
    // and in the backend.
    bool inBackend() const
    {
        const std::string pipe = Target(getpid(), answer_.readEnd());
        const std::string out = Target(helper_, STDOUT_FILENO);
        return !pipe.empty() && !out.empty() && out != pipe;
    }
    // Whether the helper, left to this process by its shell, has ended; `status` says how.
    bool reapHelper(int& status)
    {
        reaped_ = reaped_ || waitpid(helper_, &status, WNOHANG) == helper_;
        return reaped_;
    }
    // As a crash or a kill ends the program.
    void endShell()
    {
        if (shell_ <= 0)
            return;
        kill(shell_, SIGKILL);
        waitpid(shell_, nullptr, 0);
        shell_ = 0;
    }

private:
    gmh::test::TempDir sane_;
    Pipe answer_, report_;
    pid_t shell_ = 0;
    pid_t helper_ = 0;
    bool reaped_ = false;
    int subreaper_ = 0;
};

TEST(ScanHelperProcess, AHelperHungInTheBackendEndsWithTheProgram)
{
    HelperUnderShell run;
    ASSERT_GT(run.helper(), 0);
    ASSERT_TRUE(WaitFor([&] { return run.inBackend(); }));
    run.endShell();
    int status = 0;
    ASSERT_TRUE(WaitFor([&] { return run.reapHelper(status); })) << "the helper outlived the program";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
}

// The program may have ended before the helper asked to end with it; the helper then has another
// parent than the one named, and gives up before SANE starts.
TEST(ScanHelperProcess, AHelperWhoseParentIsNotTheProgramEndsWithoutAnAnswer)
{
    HelperUnderShell run(std::to_string(getpid()));
    ASSERT_GT(run.helper(), 0);
    // The pipe ends once the helper and then its shell have ended.
    std::string answer;
    bool ended = false;
    pollfd wait{run.answer().readEnd(), POLLIN, 0};
    char buffer[64];
    ssize_t n = 0;
    while (poll(&wait, 1, 60000) == 1 && (n = read(run.answer().readEnd(), buffer, sizeof buffer)) > 0)
        answer.append(buffer, static_cast<size_t>(n));
    ended = n == 0 && wait.revents != 0;
    EXPECT_TRUE(ended) << "the helper did not end";
    EXPECT_EQ(answer, "");
}

// A descriptor without close-on-exec is what every program a backend executes inherits: one
// that held the answer pipe would keep it open after the helper has ended.
TEST(ScanHelperProcess, NoDescriptorOfTheAnswerPipeIsLeftToWhatABackendStarts)
{
    HelperUnderShell run;
    ASSERT_GT(run.helper(), 0);
    ASSERT_TRUE(WaitFor([&] { return run.inBackend(); }));
    const std::string pipe = Target(getpid(), run.answer().readEnd());
    int held = 0;
    const std::string proc = "/proc/" + std::to_string(run.helper());
    for (const auto& entry : std::filesystem::directory_iterator(proc + "/fd")) {
        const int fd = std::stoi(entry.path().filename().string());
        if (Target(run.helper(), fd) != pipe)
            continue;
        ++held;
        std::ifstream info(proc + "/fdinfo/" + std::to_string(fd));
        std::string key;
        std::string flags;
        while (info >> key >> flags && key != "flags:") {
        }
        EXPECT_TRUE(std::stoul(flags, nullptr, 8) & O_CLOEXEC) << "descriptor " << fd << " flags " << flags;
    }
    EXPECT_EQ(held, 1) << "the helper keeps one descriptor for its answer";
}

} // namespace
