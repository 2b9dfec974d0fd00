#pragma once
// An INI file read and written the way the Windows profile functions treat one, so that the
// options file behaves as the program expects:
//  - sections and keys are found without regard to case; the first of two equal sections or
//    keys is the one read and written;
//  - blanks and tabs around a key and around its value are not part of them;
//  - a missing key (or file) gives the caller's default; so does an integer key whose value is
//    empty;
//  - an integer read takes an optional sign and the decimal digits that follow it, nothing
//    else: "12abc" is 12, "12.7" is 12, "abc" is 0; a value beyond 32 bits saturates;
//  - a text read into a buffer of n characters gives at most n - 1 of them;
//  - a write replaces the value of an existing key in place, adds a new key after the last
//    key of its section and a new section at the end of the file; every other line (unknown
//    keys and sections, comments, blank lines) is written back as it was read.
//
// The file is UTF-8 text; "characters" above are UTF-8 characters, so a cut never splits one.
// Changes stay in memory until Save, which writes the whole file to a temporary file beside it
// and renames that into place: a failure leaves the old file as it was. A file that exists but
// could not be read is never written over (Save fails), so that nothing in it is lost. A file
// far larger than any options file (over kMaxBytes) counts as one that could not be read.
// Every line keeps the line break it was read with, and a value keeps its text as read (a lone
// CR too); a value is written up to its first LF, so that no value can add lines of its own.
// Keys are found through an index, so that reading every option of a long file stays quick.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gmh {

class IniFile {
public:
    // The longest file read: real options files hold a few kilobytes.
    static constexpr uint64_t kMaxBytes = 1024 * 1024;

    // Reads `path`. Never fails: a missing file reads as empty, and a file that cannot be read
    // reads as empty too but remembers the failure for Save.
    static IniFile Load(const std::filesystem::path& path);

    // Parses `text` as the contents of a file at `path` (which need not exist).
    static IniFile FromText(const std::filesystem::path& path, std::string_view text);

    const std::filesystem::path& path() const { return path_; }

    // The file was there when it was read.
    bool existed() const { return existed_; }

    // The run-time error number of a failed read of an existing file (0 when it was read), and
    // its description.
    int loadError() const { return loadError_; }
    const std::string& loadErrorText() const { return loadErrorText_; }

    // The value of `key` in `section`, blanks around it removed; nothing when the key is missing.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;

    // The profile integer read.
    int32_t ReadInt(std::string_view section, std::string_view key, int32_t defaultValue) const;

    // The profile text read into a buffer of `bufferSize` characters (at most bufferSize - 1
    // come back; the default is cut the same way).
    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue,
                           size_t bufferSize) const;

    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInt(std::string_view section, std::string_view key, int32_t value);

    // The file's text as Save writes it.
    std::string Text() const;

    // Writes the file atomically; throws RuntimeError on failure (the old file stays).
    void Save() const;

private:
    struct Line {
        enum class Kind { Other, Section, Entry };
        Kind kind = Kind::Other;
        std::string text;  // the line as read, without its line break
        std::string eol;   // its line break as read: "\n", "\r\n", or none at the end of the file
        std::string name;  // section name or key
        std::string value; // entry value
    };

    std::optional<size_t> findSection(std::string_view section) const;
    std::optional<size_t> findEntry(std::string_view section, std::string_view key) const;
    static Line parseLine(std::string_view text);
    // Rebuilds the index after lines were read or inserted.
    void reindex();

    // The first section of each name, and the first entry of each key within it, both by their
    // names in lower case (an entry's key is its section's name, a NUL, then its own name).
    std::unordered_map<std::string, size_t> sectionIndex_;
    std::unordered_map<std::string, size_t> entryIndex_;

    std::filesystem::path path_;
    std::vector<Line> lines_;
    bool existed_ = false;
    bool bom_ = false;
    int loadError_ = 0; // run-time error number of a failed read of an existing file
    std::string loadErrorText_;
};

// The leading whole number of a profile value: optional blanks, an optional sign, decimal
// digits; 0 when there are none; saturated to 32 bits.
int32_t ProfileInt(std::string_view text);

// `text` cut to at most `maxChars` UTF-8 characters.
std::string CutToChars(std::string_view text, size_t maxChars);

} // namespace gmh
