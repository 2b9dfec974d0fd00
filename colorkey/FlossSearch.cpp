/*
 * Finds the next list row matching a typed text and remembers the hit between calls. Search trims
 * the text and raises it to upper case, resets the memory when the text is new, and has Scan walk
 * the rows from just below the last hit. Changing LastFoundRow or LastSearchText from outside
 * changes where the next search starts.
 */
#include "colorkey/FlossSearch.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "colorkey/TypedNumber.h"
#include "platform/FixedText.h"
#include "platform/Prompt.h"
#include "platform/qt/WaitCursor.h"

namespace gmh::colorkey {

namespace {

std::string Upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    return s;
}

bool ByNumber(const std::string& s) { return !s.empty() && s[0] >= '0' && s[0] <= '9'; }

} // namespace

int32_t FlossSearch::Scan(const std::string& s, int32_t start, std::span<const FlossEntry> entries,
                          std::span<const int32_t> order, int32_t rowCount) const
{
    const bool byNumber = ByNumber(s);
    const int32_t target = CLng(TypedValue(s));
    for (int32_t row = std::max(start, 0); row < rowCount && static_cast<size_t>(row) < order.size(); ++row) {
        const int32_t e = order[static_cast<size_t>(row)];
        // An order value that names no entry is skipped before it is used as an index.
        if (e < 0 || static_cast<size_t>(e) >= entries.size())
            continue;
        const FlossEntry& entry = entries[static_cast<size_t>(e)];
        // Only the stored name is raised here: s must already be trimmed and in upper case, as
        // Search passes it.
        const bool match = byNumber ? CLng(TypedValue(Trim(FixedBytesToString(entry.Number)))) == target
                                    : Upper(Trim(FixedBytesToString(entry.ShortName))).find(s) != std::string::npos;
        if (match)
            return row;
    }
    return -1;
}

int32_t FlossSearch::Search(const std::string& text, std::span<const FlossEntry> entries,
                            std::span<const int32_t> order, int32_t rowCount, const std::string& title)
{
    const std::string s = Upper(Trim(text));
    if (s.empty()) {
        CurrentPrompt().message("Please enter some search text", MsgButtons::Ok, MsgIcon::None, title);
        return -1;
    }
    std::optional<qt::WaitCursor> wait(std::in_place);
    if (s != LastSearchText) {
        LastFoundRow = -1;
        LastSearchText = s;
    }
    for (;;) {
        // After a hit in row 7 the pass starts at 8; if it fails, the next starts at 0 and can
        // find row 7 again.
        const int32_t start = LastFoundRow + 1;
        const int32_t row = Scan(s, start, entries, order, rowCount);
        if (row >= 0) {
            LastFoundRow = row;
            return row;
        }
        LastFoundRow = -1;
        if (start == 0) {
            // The wait cursor ends before the message waits for the user.
            wait.reset();
            CurrentPrompt().message("No match found", MsgButtons::Ok, MsgIcon::None, title);
            return -1;
        }
    }
}

} // namespace gmh::colorkey
