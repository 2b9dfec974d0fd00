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

// Points XDG_CONFIG_HOME and XDG_DATA_HOME at fresh temporary folders for the whole process,
// so that no test reads or writes the user's own settings.
void isolateUserFolders();

} // namespace gmh::test
