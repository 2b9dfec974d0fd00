#include "platform/IniFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <system_error>

#include "platform/FileIO.h"
#include "platform/FixedText.h"
#include "platform/RuntimeError.h"

namespace gmh {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The value as it may stand in the file: up to its first line break.
std::string_view oneLine(std::string_view value)
{
    return value.substr(0, std::min(value.find('\n'), value.find('\r')));
}

} // namespace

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
        if (n > int64_t(INT32_MAX) + 1)
            n = int64_t(INT32_MAX) + 1; // enough to saturate either way; keeps n from overflowing
    }
    if (negative)
        return static_cast<int32_t>(std::max<int64_t>(-n, INT32_MIN));
    return static_cast<int32_t>(std::min<int64_t>(n, INT32_MAX));
}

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
        line.name = Trim(rest.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
        return line;
    }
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
    if (text.starts_with(kBom)) {
        ini.bom_ = true;
        text.remove_prefix(kBom.size());
    }
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        ini.lines_.push_back(parseLine(line));
        if (nl == std::string_view::npos)
            break;
        text.remove_prefix(nl + 1);
    }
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
        const std::vector<uint8_t> bytes = ReadWholeFile(path);
        IniFile ini = FromText(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        ini.existed_ = true;
        return ini;
    } catch (const RuntimeError& e) {
        IniFile ini;
        ini.path_ = path;
        ini.existed_ = true;
        ini.loadError_ = e.number();
        return ini;
    }
}

std::optional<size_t> IniFile::findSection(std::string_view section) const
{
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Line::Kind::Section && EqualsIgnoringCase(lines_[i].name, section))
            return i;
    return std::nullopt;
}

std::optional<size_t> IniFile::findEntry(std::string_view section, std::string_view key) const
{
    const auto start = findSection(section);
    if (!start)
        return std::nullopt;
    for (size_t i = *start + 1; i < lines_.size() && lines_[i].kind != Line::Kind::Section; ++i)
        if (lines_[i].kind == Line::Kind::Entry && EqualsIgnoringCase(lines_[i].name, key))
            return i;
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
    if (!value || value->empty())
        return defaultValue;
    return ProfileInt(*value);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                size_t bufferSize) const
{
    const size_t room = bufferSize > 0 ? bufferSize - 1 : 0;
    const auto value = Find(section, key);
    return CutToChars(value ? std::string_view(*value) : defaultValue, room);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string_view v = oneLine(value);
    if (const auto i = findEntry(section, key)) {
        Line& line = lines_[*i];
        line.value = Trim(v);
        line.text = line.name + "=" + std::string(v);
        return;
    }
    Line entry;
    entry.kind = Line::Kind::Entry;
    entry.name = std::string(key);
    entry.value = Trim(v);
    entry.text = entry.name + "=" + std::string(v);
    if (const auto start = findSection(section)) {
        // After the section's last entry, so that blank lines and comments ahead of the next
        // section stay where they are.
        size_t at = *start + 1;
        for (size_t i = at; i < lines_.size() && lines_[i].kind != Line::Kind::Section; ++i)
            if (lines_[i].kind == Line::Kind::Entry)
                at = i + 1;
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
        return;
    }
    if (!lines_.empty() && !lines_.back().text.empty())
        lines_.push_back(Line{});
    lines_.push_back(parseLine("[" + std::string(section) + "]"));
    lines_.push_back(std::move(entry));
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
        out += '\n';
    }
    return out;
}

void IniFile::Save() const
{
    if (loadError_ != 0)
        throw RuntimeError(loadError_, RuntimeError::describe(loadError_));
    WriteFileAtomically(path_, Text());
}

} // namespace gmh
