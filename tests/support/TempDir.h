#pragma once
// A temporary folder for one test, removed with everything in it when it goes out of scope.
//
// A test process leaves nothing in the system's temporary folder, however the processes it starts
// end. Every temporary folder of a test process is made inside one run folder of its own
// (gmh-test-XXXXXX in the system's temporary folder), which goes with the process when it ends
// normally. A death test's child, which the "threadsafe" style starts afresh from the same
// program, finds its parent's run folder through kParentRunFolderVariable and makes its own
// folders in it: most children end by _Exit or abort, which run no destructor, and what they made
// is removed with their parent's folder. A folder is removed only by the process that made it: a
// child forked by a "fast" death test that ends by exit() runs its copy of the parent's static
// destructors, and must not take the parent's folders with it. A test process that itself ends
// without its destructors (killed by a time-out, crashed) leaves its one run folder behind, until
// the next test process of the same user starts: a run folder is locked and marked for its
// owner's life, and a marked folder nobody holds is removed.
#include <filesystem>
#include <string>
#include <sys/types.h>

namespace gmh::test {

// The environment variable through which a test process hands its run folder to its children.
inline constexpr char kParentRunFolderVariable[] = "GMH_TEST_RUN_FOLDER";

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
    pid_t owner_;
};

// Sets an environment variable for as long as it lives, then puts back what was there, so that
// the next test of the process finds the folders it expects.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::string before_;
    bool hadBefore_ = false;
};

// XDG_DATA_HOME at a fresh temporary folder for as long as it lives: for a test that writes the
// user's data folder (snapshots, markers, floss tables) and must not see another test's files.
class OwnUserDataFolder {
public:
    const std::filesystem::path& path() const { return dir_.path(); }

private:
    TempDir dir_;
    ScopedEnv env_{"XDG_DATA_HOME", dir_.path().string()};
};

// XDG_CONFIG_HOME and XDG_DATA_HOME at fresh temporary folders for as long as it lives, the data
// folder holding what the process's data folder held when keepStartingUserData() was called: for
// a test that starts a whole program, whose options, palette, libraries and layout another test
// may have written.
class OwnUserFolders {
public:
    OwnUserFolders();
    const std::filesystem::path& configPath() const { return config_.path(); }
    const std::filesystem::path& dataPath() const { return data_.path(); }

private:
    TempDir config_;
    TempDir data_;
    ScopedEnv configEnv_{"XDG_CONFIG_HOME", config_.path().string()};
    ScopedEnv dataEnv_{"XDG_DATA_HOME", data_.path().string()};
};

// Points XDG_CONFIG_HOME and XDG_DATA_HOME at fresh temporary folders for the whole process,
// so that no test reads or writes the user's own settings.
void isolateUserFolders();

// Copies the process's user data folder as it is now, the start every OwnUserFolders gets.
void keepStartingUserData();

} // namespace gmh::test
