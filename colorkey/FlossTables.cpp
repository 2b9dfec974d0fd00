/*
 * Keeps the list of floss table files and one current table, both in global variables that callers
 * read directly. ListFlossTables has to run first; a caller then sets iFlossTableCur and calls
 * ReadFlossTable, which parses into a local and afterwards fills the header, entries, colors and
 * sort index. WriteFlossTable goes the other way, sorting by number and serialising through that
 * index. The private loadedTable remembers which file the arrays came from, so that a failed read
 * can put the selection back. File errors end in a message and a false result instead of an
 * exception.
 */
#include "colorkey/FlossTables.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <exception>
#include <optional>
#include <span>
#include <system_error>

#include "platform/BasicNumerics.h"
#include "platform/FileIO.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "platform/RuntimeError.h"
#include "platform/qt/WaitCursor.h"
#include "settings/Options.h"

namespace gmh {

namespace fs = std::filesystem;

std::array<FlossTableInfo, kMaxFlossTables> FlossTables;
int32_t iFlossTableLast = -1;
int32_t iFlossTableCur = 0;

FlossTableHeader FlossHeader;
std::vector<FlossEntry> FlossEntries(kFlossArraysInitialUpperBound + 1);
std::vector<int32_t> FlossRGB(kFlossArraysInitialUpperBound + 1);
std::vector<int32_t> FlossSortIndex(kFlossArraysInitialUpperBound + 1);

namespace {

constexpr const char* kDmcFile = "GMDMC.CLR";
constexpr const char* kCustomFile = "GMCUSTOM.CLR";

// The table whose contents the arrays hold (-1: none yet). A failed read returns
// iFlossTableCur to it, so that a later write cannot put one table's colors into another's file.
int32_t loadedTable = -1;

std::string upper(std::string s)
{
    // The cast to unsigned char matters for accented letters, since std::toupper is undefined for
    // negative values.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool isTableFileName(const std::string& name)
{
    // The length test comes first because size() - 4 would wrap around for a shorter name.
    return name.size() >= 4 && upper(name.substr(name.size() - 4)) == ".CLR";
}

// The header of a table file, without touching the current table's. The reader opens only a
// regular file: a folder or a pipe of that name is no table.
std::optional<FlossTableHeader> readHeader(const fs::path& path)
{
    try {
        // Just the header's bytes are read, so listing a folder does not load whole tables. A
        // short file and a failed read both come back as no value, which leaves callers one case
        // to test.
        const std::vector<uint8_t> bytes = ReadFileStart(path, kFlossHeaderFileSize);
        if (bytes.size() < kFlossHeaderFileSize)
            return std::nullopt;
        return ParseFlossTableHeader(bytes);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

void reportDamaged(const std::string& fileName)
{
    CurrentPrompt().message("The floss table " + fileName + " is damaged and cannot be used");
}

FlossTableInfo requiredEntry(const char* company, const char* tableName, const fs::path& found)
{
    FlossTableInfo info;
    // Version, company and table name are fixed here and not taken from the file. WriteFlossTable
    // copies the company and name into the header it saves, so these texts also end up on disk for
    // tables 0 and 1.
    info.Version = 5000;
    StringToFixedBytes(info.Company, company);
    StringToFixedBytes(info.TableName, tableName);
    const std::string name = found.filename().string();
    // Relies on the name ending in a four-character extension, which holds because the file was
    // searched for by a name ending in ".CLR".
    info.FileName = name.substr(0, name.size() - 4);
    return info;
}

// The file of a listed table: its name as found on disk, or FileName + ".CLR" when it is gone.
fs::path tablePath(const FlossTableInfo& info)
{
    // The extension is added in capitals whatever the file uses, which is why the lookup has to
    // ignore case: a listed "gmdmc" is searched for as "gmdmc.CLR" and still finds "gmdmc.clr".
    const std::string name = info.FileName + ".CLR";
    const fs::path found = FindCaseInsensitive(FlossTableFolder(), name);
    return found.empty() ? FlossTableFolder() / name : found;
}

void report(const std::string& what, const fs::path& path, const std::string& detail)
{
    CurrentPrompt().message(what + " " + path.filename().string() + "\n" + detail, MsgButtons::Ok, MsgIcon::Exclamation);
}

std::string errorDetail(const RuntimeError& e)
{
    return "Error: " + std::to_string(e.number()) + " " + e.description();
}

void growArrays(int32_t lastIndex)
{
    // The strict comparison keeps at least one position free behind the last entry: with 501
    // positions, a last index of 499 fits, but 500 already grows the arrays to 551. They do not
    // shrink, so positions beyond LastIndex may hold entries of an earlier table and must not be
    // taken for current ones.
    if (lastIndex < static_cast<int32_t>(FlossEntries.size()) - 1)
        return;
    const size_t size = static_cast<size_t>(lastIndex) + 51;
    FlossEntries.resize(size);
    FlossRGB.resize(size);
    FlossSortIndex.resize(size);
}

} // namespace

FlossTableInfo::FlossTableInfo()
{
    std::memset(Company, ' ', sizeof Company);
    std::memset(TableName, ' ', sizeof TableName);
}

fs::path FlossTableFolder()
{
    return paths::userDataFolder();
}

// A negative index turns into a huge one in the cast, so at() throws std::out_of_range for it as
// well as for indexes beyond the array.
fs::path FlossTableFile(int32_t table) { return tablePath(FlossTables.at(static_cast<size_t>(table))); }

void CopyShippedFlossTables()
{
    const fs::path from = paths::shippedDataFolder() / "floss";
    const fs::path to = FlossTableFolder();
    std::error_code ec;
    // The error_code forms make a shipped folder that cannot be opened end the loop at once
    // instead of throwing.
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!isTableFileName(name) || !it->is_regular_file(ec))
            continue;
        try {
            CopyIfMissing(it->path(), to, kMaxFlossTableBytes);
        } catch (const RuntimeError&) {
            // A table that could not be copied is missing; the listing says so where it matters.
        }
    }
}

void ListFlossTables()
{
    CopyShippedFlossTables();
    // Emptied before the first check, so an early return leaves no entries from the previous
    // listing in use. loadedTable is cleared too, because a number may now stand for another file.
    iFlossTableLast = -1;
    loadedTable = -1;
    const fs::path folder = FlossTableFolder();

    const fs::path dmc = FindCaseInsensitive(folder, kDmcFile);
    if (dmc.empty()) {
        CurrentPrompt().message("The GMDMC.CLR file is missing and must be present");
        return;
    }
    const fs::path custom = FindCaseInsensitive(folder, kCustomFile);
    if (custom.empty()) {
        CurrentPrompt().message("The GMCUSTOM.CLR file is missing and must be present");
        return;
    }

    if (!readHeader(dmc)) {
        reportDamaged(dmc.filename().string());
        return;
    }
    FlossTables[0] = requiredEntry("DMC", "DMC Corporation", dmc);
    iFlossTableLast = 0;
    // Returning here leaves table 0 usable on its own. Going on would let some other file take
    // number 1, which ReadFlossTable handles as the custom table.
    if (!readHeader(custom)) {
        reportDamaged(custom.filename().string());
        return;
    }
    FlossTables[1] = requiredEntry("CUS", "Custom", custom);
    iFlossTableLast = 1;

    // Name order, so that a table keeps its number (and its tool) from one run to the next.
    std::vector<std::string> names;
    std::error_code ec;
    // Each entry has its own error code, so one whose type cannot be determined is skipped without
    // ending the walk through the folder.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (std::error_code fileEc; it->is_regular_file(fileEc))
            names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string ua = upper(a), ub = upper(b);
        // The exact spelling decides between names that differ in case alone, as "Abc.CLR" and
        // "abc.clr" can on a case-sensitive file system. Without it their order could change
        // between runs.
        return ua != ub ? ua < ub : a < b;
    });

    for (const std::string& name : names) {
        // The two required files already have their places. Once index 19 is filled, the remaining
        // files are passed over without a message.
        if (!isTableFileName(name) || upper(name) == kCustomFile || upper(name) == kDmcFile ||
            iFlossTableLast >= kMaxFlossTables - 1)
            continue;
        const std::optional<FlossTableHeader> header = readHeader(folder / name);
        if (!header) {
            // One bad file must not hide the tables behind it.
            reportDamaged(name);
            continue;
        }
        FlossTableInfo& info = FlossTables[static_cast<size_t>(++iFlossTableLast)];
        // Clears what an earlier listing left in this place, including the Modified mark.
        info = FlossTableInfo();
        info.Version = header->Version;
        CopyFixedBytes(info.Company, header->Company);
        CopyFixedBytes(info.TableName, header->TableName);
        info.FileName = name.substr(0, name.size() - 4);
    }
}

bool ReadFlossTable()
{
    // An index outside the list is refused without a message; the selection still returns to the
    // loaded table if there is one.
    if (iFlossTableCur < 0 || iFlossTableCur > iFlossTableLast) {
        if (loadedTable >= 0)
            iFlossTableCur = loadedTable;
        return false;
    }
    const int32_t table = iFlossTableCur;
    const fs::path path = tablePath(FlossTables[static_cast<size_t>(table)]);
    FlossTableContents read;
    try {
        // The code given for tables 0 and 1 is applied to old-layout records. Records of further
        // tables keep the company code they carry.
        const char* company = table == 0 ? "DMC" : table == 1 ? "CUS" : "";
        read = ParseFlossTable(ReadWholeFile(path, kMaxFlossTableBytes), company);
    } catch (const RuntimeError& e) {
        if (loadedTable >= 0)
            iFlossTableCur = loadedTable;
        report("The floss table cannot be read:", path, errorDetail(e));
        return false;
    }

    // Nothing global has changed up to this point apart from a selection put back after a failure,
    // so the earlier table stays intact until the new one has parsed completely.
    FlossHeader = read.header;
    const int32_t last = FlossHeader.LastIndex;
    growArrays(last);
    for (int32_t i = 0; i <= last; ++i) {
        FlossEntries[static_cast<size_t>(i)] = read.entries[static_cast<size_t>(i)];
        FlossRGB[static_cast<size_t>(i)] = FlossColorValue(read.entries[static_cast<size_t>(i)]);
    }
    loadedTable = table;
    // An empty table counts as read, but it leaves the sort index and the floss company option as
    // they were.
    if (last < 0)
        return true;

    SortFlossTable(settings::iFlossSort);
    // Table 0 shows its last two colors by number first (the DMC table's "Blanc" and "Ecru" when
    // it is stored in number order). Only reading does this; the sort index is left as it is.
    if (settings::iFlossSort == 0 && table == 0 && last >= 1) {
        const auto end = static_cast<std::ptrdiff_t>(last) + 1;
        // Has to follow the sort: entries A B C D E stored in number order give the index 0 1 2 3
        // 4, and after the rotation that index shows D E A B C. Sorting again would move D and E
        // back to the end. FlossRGB is rotated in the same way so that each color stays with its
        // entry.
        std::rotate(FlossEntries.begin(), FlossEntries.begin() + end - 2, FlossEntries.begin() + end);
        std::rotate(FlossRGB.begin(), FlossRGB.begin() + end - 2, FlossRGB.begin() + end);
    }
    // Options are UTF-8 text; table names are single-byte.
    settings::sFlossCompany = Cp1252ToUtf8(Trim(FixedBytesToString(FlossTables[static_cast<size_t>(table)].TableName)));
    return true;
}

std::vector<FlossEntry> ShippedDmcEntries()
{
    try {
        // Goes around the current table and its globals. The records stay in file order, neither
        // sorted nor rotated.
        return ParseFlossTable(ReadWholeFile(paths::shippedDataFolder() / "floss" / kDmcFile, kMaxFlossTableBytes), "DMC")
            .entries;
    } catch (const RuntimeError&) {
        return {};
    }
}

void SortFlossTable(int32_t byFamily)
{
    qt::WaitCursor wait;
    const auto count = static_cast<size_t>(std::max(0, FlossHeader.LastIndex + 1));
    // The count is limited to the array size because first() must not reach past the end. If
    // LastIndex really is too large, the sort still passes and SerializeFlossTable is the one to
    // refuse the table.
    SortFlossIndex(std::span<const FlossEntry>(FlossEntries).first(std::min(count, FlossEntries.size())),
                   byFamily != 0, FlossSortIndex);
}

bool WriteFlossTable()
{
    if (iFlossTableCur < 0 || iFlossTableCur > iFlossTableLast)
        return false;
    const FlossTableInfo& info = FlossTables[static_cast<size_t>(iFlossTableCur)];
    // The file is written in number order whatever the display uses, so the shared index is
    // borrowed here and rebuilt for display after the attempt, whether it succeeded or failed.
    SortFlossTable(0);
    FlossHeader.Version = kFlossVersionWritten;
    CopyFixedBytes(FlossHeader.Company, info.Company);
    CopyFixedBytes(FlossHeader.TableName, info.TableName);
    const fs::path path = tablePath(info);
    bool written = true;
    try {
        // The whole image is built before the file function is entered, so an order or entry error
        // cannot leave a partly written table.
        WriteFileAtomically(path, SerializeFlossTable(FlossHeader, FlossEntries, FlossSortIndex));
    } catch (const RuntimeError& e) {
        report("The floss table cannot be written:", path, errorDetail(e));
        written = false;
    } catch (const std::out_of_range&) {
        // The entry count ran past the arrays: nothing sound to write.
        report("The floss table cannot be written:", path, "The table in memory is damaged.");
        written = false;
    }
    SortFlossTable(settings::iFlossSort);
    return written;
}

} // namespace gmh
