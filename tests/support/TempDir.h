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

// Points XDG_DATA_HOME at a fresh temporary folder for as long as it lives, then back where it
// was: for a test that writes the user's data folder (snapshots, markers, floss tables) and must
// not see another test's files.
class OwnUserDataFolder {
public:
    OwnUserDataFolder();
    ~OwnUserDataFolder();
    OwnUserDataFolder(const OwnUserDataFolder&) = delete;
    OwnUserDataFolder& operator=(const OwnUserDataFolder&) = delete;

    const std::filesystem::path& path() const { return dir_.path(); }

private:
    TempDir dir_;
    std::string before_;
    bool hadBefore_ = false;
};

// Points XDG_CONFIG_HOME and XDG_DATA_HOME at fresh temporary folders for the whole process,
// so that no test reads or writes the user's own settings.
void isolateUserFolders();

} // namespace gmh::test
