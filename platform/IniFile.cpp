/*
 * Keeps an INI file in memory as a list of lines, each with its exact text and its own line break,
 * so that lines nobody writes to come back out unchanged. Two indexes map lower-case names to line
 * positions; lookups go through them, and they must be rebuilt whenever lines are inserted. Writes
 * change memory only, until Save puts the whole text on disk. A failed load is remembered in the
 * object instead of thrown, and it blocks a later Save.
 */
#include "platform/IniFile.h"

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <climits>
#include <system_error>

#include "platform/FileIO.h"
#include "platform/FixedText.h"
#include "platform/RuntimeError.h"

namespace gmh {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The value as it may stand in the file: up to its first LF (the only line break a read
// splits at).
std::string_view oneLine(std::string_view value) { return value.substr(0, value.find('\n')); }

std::string lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The NUL between the names keeps pairs apart that would otherwise run together, such as "ab" with
// "c" and "a" with "bc". reindex builds its keys in the same form, and the two must stay alike.
std::string entryKey(std::string_view section, std::string_view key)
{
    return lower(section) + '\0' + lower(key);
}

// A line whose text ends in CR keeps it only when a CR LF follows: a read takes a CR before the
// LF as part of the line break.
void keepLastCr(const std::string& text, std::string& eol)
{
    if (text.ends_with('\r'))
        eol = "\r\n";
}

// The line keeps the break it had unless the new text ends in CR: "k=v\r" before a lone LF would
// be read back as "k=v".
void setText(std::string& text, std::string& eol, std::string value)
{
    text = std::move(value);
    keepLastCr(text, eol);
}

} // namespace

// Reads a leading number and ignores what follows it: "12abc" gives 12, and text without digits
// gives 0. Numbers out of range saturate, so "99999999999" gives 2147483647.
int32_t ProfileInt(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    int64_t n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        n = n * 10 + (text[i] - '0');
        // The cap is one above INT32_MAX because its negative is exactly INT32_MIN.
        if (n > int64_t(INT32_MAX) + 1)
            n = int64_t(INT32_MAX) + 1; // enough to saturate either way; keeps n from overflowing
    }
    if (negative)
        return static_cast<int32_t>(std::max<int64_t>(-n, INT32_MIN));
    return static_cast<int32_t>(std::min<int64_t>(n, INT32_MAX));
}

// Counts UTF-8 characters, not bytes, so a cut does not split one: "né!" cut to 2 stops before the
// "!", keeping three bytes.
std::string CutToChars(std::string_view text, size_t maxChars)
{
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b & 0xC0) != 0x80) { // a character starts here
            if (chars == maxChars)
                return std::string(text.substr(0, i));
            ++chars;
        }
    }
    return std::string(text);
}

IniFile::Line IniFile::parseLine(std::string_view text)
{
    Line line;
    line.text = std::string(text);
    size_t b = 0;
    while (b < text.size() && isBlank(text[b]))
        ++b;
    const std::string_view rest = text.substr(b);
    if (rest.empty() || rest.front() == ';')
        return line;
    if (rest.front() == '[') {
        const size_t close = rest.find(']');
        line.kind = Line::Kind::Section;
        // A header without its "]" takes the rest of the line as its name.
        line.name = Trim(rest.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
        return line;
    }
    // The first "=" divides the line, so "a=b=c" is the entry "a" with the value "b=c". A line
    // with nothing before the "=" is kept as text but is no entry.
    const size_t eq = rest.find('=');
    if (eq == std::string_view::npos)
        return line;
    line.name = Trim(rest.substr(0, eq));
    if (line.name.empty())
        return line;
    line.kind = Line::Kind::Entry;
    line.value = Trim(rest.substr(eq + 1));
    return line;
}

IniFile IniFile::FromText(const std::filesystem::path& path, std::string_view text)
{
    IniFile ini;
    ini.path_ = path;
    // The mark is taken off before parsing, since it would hide a "[" on the first line; the flag
    // lets Text put it back.
    if (text.starts_with(kBom)) {
        ini.bom_ = true;
        text.remove_prefix(kBom.size());
    }
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        std::string eol;
        if (nl != std::string_view::npos) {
            eol = "\n";
            if (line.ends_with('\r')) {
                line.remove_suffix(1);
                eol = "\r\n";
            }
        }
        ini.lines_.push_back(parseLine(line));
        ini.lines_.back().eol = std::move(eol);
        // A last line without LF keeps an empty `eol`, so no break is added to the file on its
        // account.
        if (nl == std::string_view::npos)
            break;
        text.remove_prefix(nl + 1);
    }
    ini.reindex();
    return ini;
}

IniFile IniFile::Load(const std::filesystem::path& path)
{
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        IniFile ini;
        ini.path_ = path;
        return ini;
    }
    try {
        const std::vector<uint8_t> bytes = ReadWholeFile(path, kMaxBytes);
        IniFile ini = FromText(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        ini.existed_ = true;
        return ini;
    } catch (const RuntimeError& e) {
        // A fresh object without lines is returned, so reads give their defaults while the error
        // number and text stay available.
        IniFile ini;
        ini.path_ = path;
        ini.existed_ = true;
        ini.loadError_ = e.number();
        ini.loadErrorText_ = e.description();
        return ini;
    }
}

void IniFile::reindex()
{
    sectionIndex_.clear();
    entryIndex_.clear();
    // Entries count only under the first section of their name, as a search from the top finds.
    std::string section;
    bool first = false;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.kind == Line::Kind::Section) {
            section = lower(line.name);
            // emplace fails for a repeated section name, which clears `first` and leaves that
            // section's entries out of the index, though their lines remain. Entries ahead of any
            // section are left out too. Of repeated keys the first wins, again because emplace
            // does not overwrite.
            first = sectionIndex_.emplace(section, i).second;
        } else if (line.kind == Line::Kind::Entry && first) {
            entryIndex_.emplace(section + '\0' + lower(line.name), i);
        }
    }
}

std::optional<size_t> IniFile::findSection(std::string_view section) const
{
    if (const auto it = sectionIndex_.find(lower(section)); it != sectionIndex_.end())
        return it->second;
    return std::nullopt;
}

std::optional<size_t> IniFile::findEntry(std::string_view section, std::string_view key) const
{
    if (const auto it = entryIndex_.find(entryKey(section, key)); it != entryIndex_.end())
        return it->second;
    return std::nullopt;
}

std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const
{
    if (const auto i = findEntry(section, key))
        return lines_[*i].value;
    return std::nullopt;
}

int32_t IniFile::ReadInt(std::string_view section, std::string_view key, int32_t defaultValue) const
{
    const auto value = Find(section, key);
    // An empty value counts as missing here, but one that is not a number gives 0; ReadString
    // returns an empty value as it is.
    if (!value || value->empty())
        return defaultValue;
    return ProfileInt(*value);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                size_t bufferSize) const
{
    // The size includes room for a terminator, so 5 allows four characters; the test for 0 keeps
    // the subtraction from wrapping. The default is cut as well.
    const size_t room = bufferSize > 0 ? bufferSize - 1 : 0;
    const auto value = Find(section, key);
    return CutToChars(value ? std::string_view(*value) : defaultValue, room);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string_view v = oneLine(value);
    if (const auto i = findEntry(section, key)) {
        // The line is changed where it stands and keeps its name as the file spells it, so the
        // indexes stay valid. The text keeps blanks around the value, while `value` is trimmed as
        // a read would trim it.
        Line& line = lines_[*i];
        line.value = Trim(v);
        setText(line.text, line.eol, line.name + "=" + std::string(v));
        return;
    }
    Line entry;
    entry.kind = Line::Kind::Entry;
    entry.name = std::string(key);
    entry.value = Trim(v);
    entry.eol = "\n";
    setText(entry.text, entry.eol, entry.name + "=" + std::string(v));
    // The line before new ones ends with a line break, even where the file had none; one that
    // ends in a lone CR keeps it (a section name "[Options\r" must not become "[Options").
    const auto endLast = [this] {
        if (lines_.empty() || !lines_.back().eol.empty())
            return;
        lines_.back().eol = "\n";
        keepLastCr(lines_.back().text, lines_.back().eol);
    };
    if (const auto start = findSection(section)) {
        // After the section's last entry, so that blank lines and comments ahead of the next
        // section stay where they are.
        size_t at = *start + 1;
        // With a header at 0, an entry at 1, a comment at 2 and the next header at 3, `at` ends as
        // 2. A section without entries gets the new one right below its header.
        for (size_t i = at; i < lines_.size() && lines_[i].kind != Line::Kind::Section; ++i)
            if (lines_[i].kind == Line::Kind::Entry)
                at = i + 1;
        if (at == lines_.size())
            endLast();
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
        reindex();
        return;
    }
    endLast();
    // A blank line sets the new section off, unless the file is empty or already ends with one.
    if (!lines_.empty() && !lines_.back().text.empty()) {
        lines_.push_back(Line{});
        lines_.back().eol = "\n";
    }
    // Going through parseLine gives the header the same trimmed name that a later read would find.
    lines_.push_back(parseLine("[" + std::string(section) + "]"));
    lines_.back().eol = "\n";
    lines_.push_back(std::move(entry));
    reindex();
}

void IniFile::WriteInt(std::string_view section, std::string_view key, int32_t value)
{
    WriteString(section, key, std::to_string(value));
}

std::string IniFile::Text() const
{
    std::string out;
    if (bom_)
        out += kBom;
    for (const Line& line : lines_) {
        out += line.text;
        out += line.eol;
    }
    return out;
}

void IniFile::Save() const
{
    // Without this stop, a file that exists but could not be read would be replaced by the few
    // lines written since.
    if (loadError_ != 0)
        throw RuntimeError(loadError_, RuntimeError::describe(loadError_));
    WriteFileAtomically(path_, Text());
}

} // namespace gmh
