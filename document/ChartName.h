#pragma once
// A chart's name is held twice. The chart object's `ChartName` is its file's own name (UTF-8, as
// the file system spells it): Save writes that file again, and captions and questions show it.
// The header's `sChartName` is a text field like every other one of the header: Windows-1252,
// shown by the chart's properties and printed in its titles. Naming a chart goes through
// NameChart, so a file's name never reaches the field as UTF-8 bytes.
#include <string>
#include <string_view>

namespace gmh {

class CGMGraph;
struct ChartHeader;

// `name` (UTF-8) as the header's name field holds it: Windows-1252, a character the code page
// cannot hold becoming its nearest plain form or "?".
std::string ChartNameField(std::string_view name);

// Names the chart `name`: the chart object takes it as given, the header as ChartNameField.
void NameChart(ChartHeader& header, CGMGraph& graph, std::string_view name);

} // namespace gmh
