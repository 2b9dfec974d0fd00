#pragma once
// A temporary folder for one test, removed with everything in it when it goes out of scope.
#include <filesystem>
#include <string>

namespace gmh::test {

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
