#pragma once
// Whole-file reads and safe whole-file writes. A write never leaves a half-written file in
// place of a good one: the bytes go to a temporary file in the same folder, are flushed to
// disk, and only then renamed over the target. On failure the temporary file is removed, the
// old file is untouched and a RuntimeError says why (61 "Disk full", 70 "Permission denied" ...).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/LargeBuffer.h"
#include "platform/RuntimeError.h"

namespace gmh {

// The bytes of a regular file. Anything else (a FIFO, a directory, a device) is refused without
// being opened, with 75 "Path/File access error", so that a pipe named like a program file cannot
// hang a read nor a device be acted on. A file longer than `maxBytes` is refused unopened too,
// with FileTooLarge: each caller passes the most its format can hold, so that a huge file never
// reaches memory.
inline constexpr uint64_t kAnyFileSize = UINT64_MAX;

// A file longer than its reader's bound: 7 "Out of memory", as the old runtime said of a file it
// could not hold. A reader that knows what the file should have been says so in its own words.
class FileTooLarge : public RuntimeError {
public:
    FileTooLarge();
};
std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path, uint64_t maxBytes = kAnyFileSize);

// The first `count` bytes of a regular file (fewer when it is shorter), refused as ReadWholeFile
// refuses it: enough to learn from a header how long the whole file may be.
std::vector<uint8_t> ReadFileStart(const std::filesystem::path& path, size_t count);

// A file's first bytes and its last ones, read from one open of it: for a format whose end says
// where the data at its start must stop.
struct FileEnds {
    std::vector<uint8_t> start;  // the first `count` bytes (fewer when the file is shorter)
    std::vector<uint8_t> tail;   // the last `tailCount` bytes (fewer when the file is shorter)
    uint64_t length = 0;         // the file's, when it was opened
};

// The two ends of a regular file, refused as ReadWholeFile refuses it (never more bytes than it
// holds); where the file is shorter than both counts, the two overlap.
FileEnds ReadFileEnds(const std::filesystem::path& path, size_t count, size_t tailCount);

using FileBytes = std::vector<uint8_t, LargeBufferAllocator<uint8_t>>;

// ReadWholeFile for large files (a chart of a million cells): the same read into a buffer that is
// neither zeroed first nor faulted in a small page at a time (see LargeBuffer.h).
FileBytes ReadFileBytes(const std::filesystem::path& path, uint64_t maxBytes = kAnyFileSize);

// Whether a write waits until its bytes are on the disk before the rename. Files the user keeps
// are flushed; scratch files that only have to survive the program (undo snapshots) need not be:
// the rename still never shows a half-written file to a later read in this or the next run.
enum class Flush { ToDisk, No };

void WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         Flush flush = Flush::ToDisk);
void WriteFileAtomically(const std::filesystem::path& path, const std::string& text);

// Writes to a fresh temporary file beside `target` and returns its path; the caller renames it
// into place with CommitTemporary (for writers that must do more between the two, such as
// making a backup of the old file).
std::filesystem::path WriteTemporaryBeside(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                                           Flush flush = Flush::ToDisk);

// The same temporary file written piece by piece, for a writer that would otherwise assemble a
// large file in memory first. Dropped without `finish`, it removes the temporary file; a failed
// write throws a RuntimeError after removing it.
class TemporaryBeside {
public:
    explicit TemporaryBeside(const std::filesystem::path& target);
    ~TemporaryBeside();
    TemporaryBeside(const TemporaryBeside&) = delete;
    TemporaryBeside& operator=(const TemporaryBeside&) = delete;

    void write(std::span<const uint8_t> bytes);
    // Flushes (as asked), gives the file the target's permissions, closes it and returns its path.
    std::filesystem::path finish(Flush flush = Flush::ToDisk);

private:
    [[noreturn]] void fail(int error);

    std::filesystem::path target_, path_;
    int fd_ = -1;
};
void CommitTemporary(const std::filesystem::path& temporary, const std::filesystem::path& target);

// The permissions a file written over `target` is given before it is renamed into place: a
// replaced file keeps its own; a new one gets the usual ones (rw-r--r--), never the private ones
// a temporary file is made with. Every writer that renames a temporary file into place uses it.
std::filesystem::perms PermissionsForWrite(const std::filesystem::path& target);

// The entry of `folder` whose name equals `name` without regard to case (the real name found on
// disk), or an empty path when there is none.
std::filesystem::path FindCaseInsensitive(const std::filesystem::path& folder, const std::string& name);

// Copies the shipped file `source` into `folder` unless the folder already holds a file of that
// name (without regard to case): the user's own copy always wins. The source is read as
// ReadWholeFile reads it, within `maxBytes`, the most its format can hold. Reports failure by
// exception.
void CopyIfMissing(const std::filesystem::path& source, const std::filesystem::path& folder, uint64_t maxBytes);

} // namespace gmh
