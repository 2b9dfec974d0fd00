#pragma once
// Whole-file reads and safe whole-file writes. A write never leaves a half-written file in
// place of a good one: the bytes go to a temporary file in the same folder, are flushed to
// disk, and only then renamed over the target. On failure the temporary file is removed, the
// old file is untouched and a RuntimeError says why (61 "Disk full", 70 "Permission denied" ...).
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/RuntimeError.h"

namespace gmh {

std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path);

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
void CommitTemporary(const std::filesystem::path& temporary, const std::filesystem::path& target);

// The entry of `folder` whose name equals `name` without regard to case (the real name found on
// disk), or an empty path when there is none.
std::filesystem::path FindCaseInsensitive(const std::filesystem::path& folder, const std::string& name);

// Copies the shipped file `source` into `folder` unless the folder already holds a file of that
// name (without regard to case): the user's own copy always wins. Reports failure by exception.
void CopyIfMissing(const std::filesystem::path& source, const std::filesystem::path& folder);

} // namespace gmh
