#include "platform/FileIO.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FixedText.h"

namespace gmh {

namespace fs = std::filesystem;

namespace {

struct Fd {
    int fd = -1;
    Fd() = default;
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

namespace {

// Reads straight into the result, sized from the file's length when it has one; a file that
// grows meanwhile (or a pipe) still reads to its end.
template <class Bytes>
Bytes ReadAll(const fs::path& path)
{
    Fd f;
    f.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (f.fd < 0)
        throw RuntimeError::fromErrno(errno);
    struct stat st {};
    size_t capacity = 1 << 16;
    if (::fstat(f.fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        capacity = static_cast<size_t>(st.st_size) + 1;
    Bytes out(capacity);
    size_t size = 0;
    for (;;) {
        if (size == out.size())
            out.resize(out.size() * 2);
        const ssize_t n = ::read(f.fd, out.data() + size, out.size() - size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw RuntimeError::fromErrno(errno);
        }
        if (n == 0)
            break;
        size += static_cast<size_t>(n);
    }
    out.resize(size);
    return out;
}

} // namespace

std::vector<uint8_t> ReadWholeFile(const fs::path& path) { return ReadAll<std::vector<uint8_t>>(path); }

FileBytes ReadFileBytes(const fs::path& path) { return ReadAll<FileBytes>(path); }

TemporaryBeside::TemporaryBeside(const fs::path& target) : target_(target)
{
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string pattern = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    fd_ = ::mkstemp(pattern.data());
    if (fd_ < 0)
        throw RuntimeError::fromErrno(errno);
    path_ = pattern;
}

TemporaryBeside::~TemporaryBeside()
{
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(path_.c_str());
    }
}

void TemporaryBeside::fail(int error)
{
    ::close(fd_);
    fd_ = -1;
    ::unlink(path_.c_str());
    throw RuntimeError::fromErrno(error);
}

void TemporaryBeside::write(std::span<const uint8_t> bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        done += static_cast<size_t>(n);
    }
}

fs::path TemporaryBeside::finish(Flush flush)
{
    if (flush == Flush::ToDisk && ::fsync(fd_) != 0)
        fail(errno);
    // A new file gets the usual permissions (mkstemp makes it private); a replaced one keeps its own.
    struct stat st {};
    const mode_t mode = ::stat(target_.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    ::fchmod(fd_, mode);
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) {
        const int e = errno;
        ::unlink(path_.c_str());
        throw RuntimeError::fromErrno(e);
    }
    return path_;
}

fs::path WriteTemporaryBeside(const fs::path& target, std::span<const uint8_t> bytes, Flush flush)
{
    TemporaryBeside file(target);
    file.write(bytes);
    return file.finish(flush);
}

void CommitTemporary(const fs::path& temporary, const fs::path& target)
{
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int e = errno;
        ::unlink(temporary.c_str());
        throw RuntimeError::fromErrno(e);
    }
}

void WriteFileAtomically(const fs::path& path, std::span<const uint8_t> bytes, Flush flush)
{
    CommitTemporary(WriteTemporaryBeside(path, bytes, flush), path);
}

void WriteFileAtomically(const fs::path& path, const std::string& text)
{
    WriteFileAtomically(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

fs::path FindCaseInsensitive(const fs::path& folder, const std::string& name)
{
    std::error_code ec;
    if (fs::exists(folder / name, ec))
        return folder / name;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (EqualsIgnoringCase(it->path().filename().string(), name))
            return it->path();
    return {};
}

void CopyIfMissing(const fs::path& source, const fs::path& folder)
{
    if (!FindCaseInsensitive(folder, source.filename().string()).empty())
        return;
    WriteFileAtomically(folder / source.filename(), ReadWholeFile(source));
}

} // namespace gmh
