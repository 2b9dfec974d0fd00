#include "support/TempDir.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

namespace gmh::test {

namespace {
std::filesystem::path makeTemp()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "gmh-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    return pattern;
}
std::unique_ptr<TempDir>& startingUserData()
{
    static std::unique_ptr<TempDir> kept;
    return kept;
}
} // namespace

TempDir::TempDir() : path_(makeTemp()) {}

TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : name_(name)
{
    if (const char* old = std::getenv(name)) {
        before_ = old;
        hadBefore_ = true;
    }
    setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv()
{
    if (hadBefore_)
        setenv(name_.c_str(), before_.c_str(), 1);
    else
        unsetenv(name_.c_str());
}

OwnUserFolders::OwnUserFolders()
{
    if (const std::unique_ptr<TempDir>& kept = startingUserData())
        std::filesystem::copy(kept->path(), data_.path(), std::filesystem::copy_options::recursive);
}

void isolateUserFolders()
{
    static std::unique_ptr<TempDir> root;
    if (root)
        return;
    root = std::make_unique<TempDir>();
    std::filesystem::create_directories(root->path() / "config");
    std::filesystem::create_directories(root->path() / "data");
    setenv("XDG_CONFIG_HOME", (root->path() / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root->path() / "data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", root->path().c_str(), 1);
}

void keepStartingUserData()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    if (!data)
        throw std::runtime_error("keepStartingUserData needs XDG_DATA_HOME");
    startingUserData() = std::make_unique<TempDir>();
    std::filesystem::copy(data, startingUserData()->path(), std::filesystem::copy_options::recursive);
}

} // namespace gmh::test
