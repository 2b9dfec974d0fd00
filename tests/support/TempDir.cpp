#include "support/TempDir.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace gmh::test {

namespace {
namespace fs = std::filesystem;

constexpr char kRunFolderPrefix[] = "gmh-test-";
// Marks a run folder whose owner holds a lock on it for as long as it runs. It is written once the
// lock is held, so a marked folder nobody holds a lock on is one whose owner has ended.
constexpr char kHeldMark[] = ".held";

fs::path makeTempIn(const fs::path& parent)
{
    std::string pattern = (parent / (std::string(kRunFolderPrefix) + "XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder in " + parent.string());
    return pattern;
}

// The folder, opened and locked; -1 when it cannot be opened or another process holds its lock.
// The lock goes with the last descriptor of the opening, however the process that holds it ends.
int lockFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether the folder holds its mark and nothing else.
bool onlyTheMarkIn(const fs::path& folder)
{
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec || it == fs::directory_iterator() || it->path().filename() != kHeldMark)
        return false;
    it.increment(ec);
    return !ec && it == fs::directory_iterator();
}

// Removes a run folder whose owner has ended, its mark last: should anything stay, the next run
// tries again.
void removeAbandoned(const fs::path& folder)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename() != kHeldMark)
            fs::remove_all(it->path(), ec);
    if (onlyTheMarkIn(folder)) {
        fs::remove(folder / kHeldMark, ec);
        fs::remove(folder, ec);
    }
}

// Removes the run folders in `temp` that this user's test processes left when they ended without
// running their destructors (killed by a time-out, crashed), with the files of the servers they
// started, which end with them. A folder is left alone while its owner runs (it holds the lock),
// when it carries no mark (a test program older than the mark, or one just starting), and when
// another user owns it.
void tidyAbandonedRunFolders(const fs::path& temp)
{
    std::error_code ec;
    for (fs::directory_iterator it(temp, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path folder = it->path();
        struct stat info {};
        if (!folder.filename().string().starts_with(kRunFolderPrefix) || ::lstat(folder.c_str(), &info) != 0 ||
            !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || !fs::exists(folder / kHeldMark, ec))
            continue;
        if (const int fd = lockFolder(folder); fd >= 0) {
            removeAbandoned(folder);
            ::close(fd);
        }
    }
}

// The folder this process makes its temporary folders in: its parent's run folder when it is a
// death test's child, else one of its own, handed on to the processes it starts. It holds the
// lock of its own folder for its life, and marks it as held: the processes it starts by exec do
// not inherit the lock, the children a "fast" death test forks share it.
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
        const fs::path temp = fs::temp_directory_path();
        tidyAbandonedRunFolders(temp);
        path_ = makeTempIn(temp);
        owned_ = true;
        lock_ = lockFolder(path_);
        if (lock_ >= 0)
            std::ofstream(path_ / kHeldMark);
        setenv(kParentRunFolderVariable, path_.c_str(), 1);
    }
    ~RunFolder()
    {
        std::error_code ec;
        if (owned_ && owner_ == ::getpid())
            std::filesystem::remove_all(path_, ec);
        if (lock_ >= 0)
            ::close(lock_);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    bool owned_ = false;
    int lock_ = -1;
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
