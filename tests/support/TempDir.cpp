#include "support/TempDir.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unistd.h>

namespace gmh::test {

namespace {
std::filesystem::path makeTempIn(const std::filesystem::path& parent)
{
    std::string pattern = (parent / "gmh-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder in " + parent.string());
    return pattern;
}

// The folder this process makes its temporary folders in: its parent's run folder when it is a
// death test's child, else one of its own, handed on to the processes it starts.
class RunFolder {
public:
    RunFolder()
    {
        std::error_code ec;
        const char* parents = std::getenv(kParentRunFolderVariable);
        if (parents && std::filesystem::path(parents).is_absolute() &&
            std::filesystem::is_directory(parents, ec)) {
            path_ = parents;
            return;
        }
        path_ = makeTempIn(std::filesystem::temp_directory_path());
        owned_ = true;
        setenv(kParentRunFolderVariable, path_.c_str(), 1);
    }
    ~RunFolder()
    {
        std::error_code ec;
        if (owned_ && owner_ == ::getpid())
            std::filesystem::remove_all(path_, ec);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    bool owned_ = false;
    pid_t owner_ = ::getpid();
};

std::filesystem::path makeTemp()
{
    static const RunFolder run;
    return makeTempIn(run.path());
}
std::unique_ptr<TempDir>& startingUserData()
{
    static std::unique_ptr<TempDir> kept;
    return kept;
}
} // namespace

TempDir::TempDir() : path_(makeTemp()), owner_(::getpid()) {}

TempDir::~TempDir()
{
    std::error_code ec;
    if (owner_ == ::getpid())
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
