#include "platform/FileIO.h"

#include <algorithm>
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

[[noreturn]] void tooLarge() { throw FileTooLarge(); }

// The length of the file `st` describes, refused when it is not a regular file or is longer than
// `maxBytes`.
uint64_t regularLength(const struct stat& st, uint64_t maxBytes)
{
    if (!S_ISREG(st.st_mode))
        throw RuntimeError(errnum::kPathFileAccess, RuntimeError::describe(errnum::kPathFileAccess));
    const auto length = static_cast<uint64_t>(std::max<off_t>(st.st_size, 0));
    if (length > maxBytes)
        tooLarge();
    return length;
}

// Opens `path` for reading and gives its length. Anything but a regular file within `maxBytes` is
// refused before it is opened: opening a device can act on it, and a pipe's open waits for a
// writer. The open itself never waits either, and what it opened is checked again, in case
// another file took the name meanwhile.
uint64_t openRegular(const fs::path& path, Fd& f, uint64_t maxBytes)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        throw RuntimeError::fromErrno(errno);
    regularLength(st, maxBytes);
    f.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (f.fd < 0)
        throw RuntimeError::fromErrno(errno);
    if (::fstat(f.fd, &st) != 0)
        throw RuntimeError::fromErrno(errno);
    return regularLength(st, maxBytes);
}

// Reads into `into` from `offset` until `room` bytes are there or the file ends; gives how many
// were read.
size_t readAt(int fd, uint64_t offset, uint8_t* into, size_t room)
{
    size_t size = 0;
    while (size < room) {
        const ssize_t n = ::pread(fd, into + size, room - size, static_cast<off_t>(offset + size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw RuntimeError::fromErrno(errno);
        }
        if (n == 0)
            break;
        size += static_cast<size_t>(n);
    }
    return size;
}

// Reads straight into the result, sized from the file's length; a file that grows meanwhile
// still reads to its end, but never more than one byte past the bound.
template <class Bytes>
Bytes ReadAll(const fs::path& path, uint64_t maxBytes)
{
    Fd f;
    const uint64_t length = openRegular(path, f, maxBytes);
    const uint64_t cap = maxBytes == kAnyFileSize ? kAnyFileSize : maxBytes + 1;
    Bytes out(static_cast<size_t>(std::min(length + 1, cap)));
    size_t size = 0;
    for (;;) {
        size += readAt(f.fd, size, out.data() + size, out.size() - size);
        if (size < out.size())
            break; // the end of the file, within the bound
        if (size > maxBytes)
            tooLarge();
        out.resize(static_cast<size_t>(std::min<uint64_t>(uint64_t{size} * 2, cap)));
    }
    out.resize(size);
    return out;
}

} // namespace

FileTooLarge::FileTooLarge()
    : RuntimeError(errnum::kOutOfMemory, RuntimeError::describe(errnum::kOutOfMemory) + ": the file is too large")
{
}

std::vector<uint8_t> ReadFileStart(const fs::path& path, size_t count)
{
    Fd f;
    openRegular(path, f, kAnyFileSize);
    std::vector<uint8_t> out(count);
    out.resize(readAt(f.fd, 0, out.data(), count));
    return out;
}

FileEnds ReadFileEnds(const fs::path& path, size_t count, size_t tailCount)
{
    Fd f;
    FileEnds ends;
    ends.length = openRegular(path, f, kAnyFileSize);
    ends.start.resize(static_cast<size_t>(std::min<uint64_t>(count, ends.length)));
    ends.start.resize(readAt(f.fd, 0, ends.start.data(), ends.start.size()));
    const uint64_t tail = std::min<uint64_t>(tailCount, ends.length);
    ends.tail.resize(static_cast<size_t>(tail));
    ends.tail.resize(readAt(f.fd, ends.length - tail, ends.tail.data(), ends.tail.size()));
    return ends;
}

std::vector<uint8_t> ReadWholeFile(const fs::path& path, uint64_t maxBytes)
{
    return ReadAll<std::vector<uint8_t>>(path, maxBytes);
}

FileBytes ReadFileBytes(const fs::path& path, uint64_t maxBytes) { return ReadAll<FileBytes>(path, maxBytes); }

TemporaryBeside::TemporaryBeside(const fs::path& target) : target_(target)
{
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string pattern = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    fd_ = ::mkstemp(pattern.data());
    // A file that is being made is missing no file: only its folder can be.
    if (fd_ < 0 && errno == ENOENT)
        throw RuntimeError(errnum::kPathNotFound, RuntimeError::describe(errnum::kPathNotFound));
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
    // mkstemp makes the file private.
    ::fchmod(fd_, static_cast<mode_t>(PermissionsForWrite(target_)));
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

fs::perms PermissionsForWrite(const fs::path& target)
{
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0)
        return static_cast<fs::perms>(st.st_mode & 07777);
    return fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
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

void CopyIfMissing(const fs::path& source, const fs::path& folder, uint64_t maxBytes)
{
    if (!FindCaseInsensitive(folder, source.filename().string()).empty())
        return;
    WriteFileAtomically(folder / source.filename(), ReadWholeFile(source, maxBytes));
}

} // namespace gmh
