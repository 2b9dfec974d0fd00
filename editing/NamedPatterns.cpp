#include "editing/NamedPatterns.h"

#include <algorithm>

#include "platform/BasicNumerics.h"
#include "platform/FixedText.h"
#include "platform/Prompt.h"

namespace gmh {

namespace {

void say(const std::string& text, const std::string& title)
{
    CurrentPrompt().message(text, MsgButtons::Ok, MsgIcon::None, title);
}

// An entry as it would be stored: Windows-1252, trimmed, at most the field's 100 bytes (every
// byte is a whole character), trimmed again where the cut left a blank at its end.
std::string storedName(const std::string& entryUtf8)
{
    std::string name = Trim(Utf8ToCp1252(entryUtf8));
    if (name.size() > kPatternNameBytes)
        name = RTrim(std::string_view(name).substr(0, kPatternNameBytes));
    return name;
}

// The first pattern other than `except` whose trimmed name is `name`, letter case significant.
bool nameTaken(const CGMGraph& graph, const std::string& name, int32_t except)
{
    for (int32_t i = 0; i <= graph.iCountPatterns(); ++i)
        if (i != except && Trim(FixedBytesToString(graph.GetPattern(i).name)) == name)
            return true;
    return false;
}

} // namespace

bool NameAPattern(CGMGraph& graph, ChartView& view, const EditState& edit)
{
    const std::string title = "Name Pattern";
    if (edit.iSelBox == 0) {
        say("No area has been selected", title);
        return false;
    }
    const std::optional<std::string> entry =
        CurrentPrompt().input("Please enter up to 100 characters for a pattern name", title, {});
    const std::string name = storedName(entry.value_or(std::string()));
    if (name.empty()) {
        say("No pattern name was entered", title);
        return false;
    }
    if (nameTaken(graph, name, -1)) {
        say("This pattern name already exists", title);
        return false;
    }
    PatternRecord pattern;
    StringToFixedBytes(pattern.name, name);
    // The window orders the corners when the mouse is released; ordered here too, so that a
    // selection made any other way gives the same bounds.
    const auto column = [&](int32_t x) { return IntDiv(x, view.iCellWidth) + view.iFirstCol; };
    const auto row = [&](int32_t y) { return IntDiv(y, view.iCellHeight) + view.iFirstRow; };
    pattern.left = column(std::min(edit.iSelX1, edit.iSelX2));
    pattern.top = row(std::min(edit.iSelY1, edit.iSelY2));
    pattern.right = column(std::max(edit.iSelX1, edit.iSelX2));
    pattern.bottom = row(std::max(edit.iSelY1, edit.iSelY2));
    graph.AddPattern(false, pattern);
    view.iModified = -1;
    return true;
}

std::string PatternListText(const PatternRecord& pattern) { return Cp1252ToUtf8(FixedBytesToString(pattern.name)); }

std::optional<std::string> RenamePattern(CGMGraph& graph, ChartView& view, int32_t index)
{
    const std::optional<std::string> entry = CurrentPrompt().input(
        "Please enter the new name for Pattern " + PatternListText(graph.GetPattern(index)), "Rename Pattern", {});
    const std::string name = storedName(entry.value_or(std::string()));
    if (name.empty())
        return std::nullopt;
    if (nameTaken(graph, name, index)) {
        say("This Pattern name already exists", "Name Pattern");
        return std::nullopt;
    }
    PatternRecord pattern = graph.GetPattern(index);
    StringToFixedBytes(pattern.name, name);
    graph.SetPattern(index, false, pattern);
    view.iModified = -1;
    return PatternListText(pattern);
}

int32_t DeletePatternFromList(CGMGraph& graph, ChartView& view, int32_t index)
{
    const int32_t last = graph.iCountPatterns();
    graph.DeletePattern(index, false);
    view.iModified = -1;
    return last;
}

} // namespace gmh
