#pragma once
// The command vocabulary: the dispatcher's cases in the order in which a clicked tool's id is
// tested against them. The first case that matches runs, and no other.
//
// - Ids are compared exactly, character code by character code: "toolnew" is not "ToolNew".
// - A case may name several ids that share one body (the six stitch tools, the two line tools).
// - Two cases are ranges, "ToolPaste00" to "ToolPaste99" and "TT00" to "TT19": an id belongs
//   to one when it is neither smaller than the first nor greater than the last by the same
//   ordering, so "TT19" does and "TT20" does not. An id an earlier case matched never reaches a
//   range ("ToolPastePattern" has its own case first); an id that is no pattern or floss-table
//   number but sorts inside a range reaches that range's body, which refuses it.
// - Some cases do nothing on purpose (submenu heads, the Key, Library, Window and Help menu
//   titles, ids kept for layouts that define them); five menu titles cancel the active chart's
//   pending tool modes. All other cases are commands whose body a command family puts in.
#include <QString>
#include <cstdint>
#include <vector>

namespace gmh::frame {

enum class CaseKind : uint8_t {
    Command,                 // runs the body put in for it; without one, nothing
    NoAction,                // does nothing, and takes no body
    ClearStatesKeepSelect,   // File and Edit menu titles
    ClearStatesReleaseSelect // View, Stitches and Tools menu titles
};

struct CommandCase {
    std::vector<QString> labels; // the ids of the case; the first is its key
    QString rangeLast;           // with one label: the last id of a range; empty for exact ids
    CaseKind kind = CaseKind::Command;

    bool matches(const QString& id) const;
    const QString& key() const { return labels.front(); }
};

// The whole vocabulary, in dispatch order.
const std::vector<CommandCase>& CommandVocabulary();

// The position in CommandVocabulary() of the first case that `id` matches; -1 for none.
int FindCommandCase(const QString& id);

} // namespace gmh::frame
