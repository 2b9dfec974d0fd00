/*
 * Moves the editable chart properties between the fixed-length Windows-1252 header fields, the
 * chart view and the UTF-8 values of the dialog, and works out the figures shown as counts.
 * Loading and storing texts go through HeaderText and SetHeaderText, which mirror each other in
 * character set and line ends. ApplyProperties takes a copy of the chart's properties, writes the
 * new ones, and compares the two to decide whether the chart counts as modified.
 */
#include "frame/PropertiesRules.h"

#include <exception>

#include "chartwindow/WindowSlots.h"
#include "document/ChartHeader.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/ZoomGeometry.h"
#include "platform/BasicNumerics.h"
#include "platform/FixedText.h"
#include "platform/Prompt.h"

namespace gmh::frame {

namespace {

constexpr const char* kTitle = "Properties";

// Stitches divided by stitches per inch, with two decimals: 100 stitches at 14 per inch give
// 7.142..., shown as "7.14". The zero test keeps the division from giving infinity or
// not-a-number.
std::string stitchedInches(int32_t stitches, int32_t threadCount)
{
    if (threadCount == 0)
        return FormatFixed(0.0, 2);
    return FormatFixed(static_cast<double>(static_cast<float>(stitches) / static_cast<float>(threadCount)), 2);
}

// A CR LF pair and a lone CR each become one LF: "a\r\nb\rc" gives "a\nb\nc". The LF of a pair is
// skipped so that it does not count as a second line end.
std::string withoutCarriageReturns(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Expects lines that end in a bare LF. A text that already had CR LF would come out with CR CR LF.
std::string withWindowsLineEnds(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// What OK may change of the chart, to tell whether it did.
struct ChartProperties {
    // Own copies of the texts, so the state taken before the change stays as it was while the
    // header is overwritten.
    std::string name, font, description, remarks;
    int32_t height, width, threadCount, aspectHeight, aspectWidth;

    // Reads the chart itself, not the dialog's values, so a text that was cut to its field is
    // compared in its stored form.
    ChartProperties(const ChartView& v, const ChartHeader& h)
        : name(FixedBytesToTrimmed(h.sChartName)), font(FixedBytesToTrimmed(h.FontName)),
          description(FixedBytesToTrimmed(h.sReportTitle)), remarks(FixedBytesToTrimmed(h.sRemarks)),
          height(v.iBlackboardHeight), width(v.iBlackboardWidth), threadCount(v.iThreadCount),
          aspectHeight(v.iAspectHeight), aspectWidth(v.iAspectWidth)
    {
    }
    bool operator==(const ChartProperties&) const = default;
};

void resizeBlackboard(const PropertiesValues& values, CGMGraph& graph, ChartView& view)
{
    if (values.width == view.iBlackboardWidth && values.height == view.iBlackboardHeight)
        return;
    // Worked out before the view takes the new sizes. One smaller side is enough: going from 100
    // by 100 to 80 by 120 counts as shrunk.
    const bool shrunk = values.width < view.iBlackboardWidth || values.height < view.iBlackboardHeight;
    view.iBlackboardWidth = values.width;
    view.iBlackboardHeight = values.height;
    try {
        graph.ResizeBlackboard(shrunk);
    } catch (const std::exception&) {
        CurrentPrompt().message("Blackboard size could not be changed", MsgButtons::Ok, MsgIcon::None, kTitle);
    }
}

} // namespace

std::string HeaderText(std::span<const uint8_t> field)
{
    return withoutCarriageReturns(RTrim(Cp1252ToUtf8(FixedBytesToString(field))));
}

// The text is converted before it is cut, so the field's length counts Windows-1252 bytes, where
// an accented letter takes one. Each line end uses two of them.
void SetHeaderText(std::span<uint8_t> field, const std::string& text)
{
    StringToFixedBytes(field, Utf8ToCp1252(withWindowsLineEnds(text)));
}

PropertiesValues LoadProperties(const ChartView& view, const ChartHeader& header)
{
    PropertiesValues v;
    v.name = NameField(HeaderText(header.sChartName));
    v.height = view.iBlackboardHeight;
    v.width = view.iBlackboardWidth;
    v.threadCount = view.iThreadCount;
    v.aspectHeight = view.iAspectHeight;
    v.aspectWidth = view.iAspectWidth;
    v.textFont = Trim(HeaderText(header.FontName));
    if (v.textFont.empty())
        v.textFont = "Arial";
    v.description = HeaderText(header.sReportTitle);
    v.remarks = HeaderText(header.sRemarks);
    return v;
}

PropertiesCounts CountProperties(const CGMGraph& graph, const ChartView& view, const ChartHeader& header,
                                 const std::string& flossTable)
{
    PropertiesCounts c;
    c.usedHeight = header.iSavedHeight;
    c.usedWidth = header.iSavedWidth;
    c.stitchedHeight = stitchedInches(c.usedHeight, view.iThreadCount);
    c.stitchedWidth = stitchedInches(c.usedWidth, view.iThreadCount);
    // The four figures are one below the number shown, so a figure of -1 is shown as 0.
    c.symbolCount = graph.ColorKey().NoOfSymbols() + 1;
    c.lineKeyCount = graph.ColorKey().NoOfLines() + 1;
    c.lineCount = graph.iCountLines() + 1;
    c.specialCount = graph.iCountSpecials() + 1;
    c.flossTable = flossTable;
    return c;
}

std::string NameField(const std::string& text)
{
    std::string name = Trim(text);
    return name.empty() ? std::string("untitled") : name;
}

// The last used position counts from 0: with 99 as the last used row, 100 rows still hold it,
// while 99 rows cut it off. An unchanged side gives false even if it already cuts.
bool CutsUsedArea(int32_t side, int32_t held, int32_t usedLast) { return side != held && usedLast >= side; }

void ApplyProperties(const PropertiesValues& values, CGMGraph& graph, ChartView& view, ChartHeader& header)
{
    // Has to be taken before the first write, or the comparison at the end would find no change.
    const ChartProperties before(view, header);
    SetHeaderText(header.sChartName, values.name);
    chartwindow::SetChartCaption();
    resizeBlackboard(values, graph, view);
    view.iThreadCount = values.threadCount;
    view.iAspectHeight = values.aspectHeight;
    view.iAspectWidth = values.aspectWidth;
    if (!values.textFont.empty())
        SetHeaderText(header.FontName, values.textFont);
    // Follows the aspect values, from which it derives the cell sizes in the view.
    CellGeometryFromAspect(view);
    SetHeaderText(header.sReportTitle, values.description);
    SetHeaderText(header.sRemarks, values.remarks);
    // Only sets the mark; a chart already modified stays so when nothing changed here.
    if (!(ChartProperties(view, header) == before))
        view.iModified = kTrue32;
}

} // namespace gmh::frame
