#pragma once
// The chart-properties dialog's values apart from the dialog: what it loads from a chart, the
// counts it shows, the warning of a blackboard side that cuts into the used area, and what OK
// writes back.
//
// Texts are UTF-8 here; they go into the header as Windows-1252, cut at their field's length.
// Every field is loaded, whatever the chart holds: a thread count of 0 shows a stitched size of
// "0.00" rather than ending the loading, so that OK never stores texts it did not show.
// OK marks the chart modified when it changed any value of the chart.
#include <cstdint>
#include <span>
#include <string>

namespace gmh {
class CGMGraph;
struct ChartHeader;
struct ChartView;
} // namespace gmh

namespace gmh::frame {

// The editable values, as the dialog holds them.
struct PropertiesValues {
    std::string name;          // trimmed; "untitled" rather than empty
    int32_t height = 0;        // blackboard rows
    int32_t width = 0;         // blackboard columns
    int32_t threadCount = 0;
    int32_t aspectHeight = 0;
    int32_t aspectWidth = 0;
    std::string textFont;      // the selected item of the font list; empty when none is selected
    std::string description;
    std::string remarks;       // lines end in "\n"
};

// The figures the "Counts" tab shows.
struct PropertiesCounts {
    int32_t usedHeight = 0;
    int32_t usedWidth = 0;
    std::string stitchedHeight; // inches, "##0.00"
    std::string stitchedWidth;
    int32_t symbolCount = 0;    // key entries
    int32_t lineKeyCount = 0;
    int32_t lineCount = 0;      // lines and French knots in the chart
    int32_t specialCount = 0;
    std::string flossTable;     // name of the current floss table
};

// The values of a chart; the header's text font is given as it stands ("Arial" when empty), for
// the dialog to find in its list.
PropertiesValues LoadProperties(const ChartView& view, const ChartHeader& header);
// The counts of a chart whose used size is current.
PropertiesCounts CountProperties(const CGMGraph& graph, const ChartView& view, const ChartHeader& header,
                                 const std::string& flossTable);

// The name as the name field keeps it when left.
std::string NameField(const std::string& text);
// Leaving a blackboard side: the new side is `side`, the dialog held `held`, and `usedLast` is
// the last used row (for the height) or column (for the width), -1 when nothing is used. True
// when the change would cut off part of the chart, which the dialog then warns of.
bool CutsUsedArea(int32_t side, int32_t held, int32_t usedLast);

// OK, once the dialog has hidden: the name (and the window caption), the blackboard size through
// ResizeBlackboard (its failure is reported and the rest still stored), thread count, aspect,
// text font, the cell geometry, description and remarks. `graph` is the chart of `view` and
// `header`.
void ApplyProperties(const PropertiesValues& values, CGMGraph& graph, ChartView& view, ChartHeader& header);

// The text of a header text field for the dialog: Windows-1252 to UTF-8, trailing blanks
// removed, Windows line ends as "\n"; and back, cut to the field.
std::string HeaderText(std::span<const uint8_t> field);
void SetHeaderText(std::span<uint8_t> field, const std::string& text);

} // namespace gmh::frame
