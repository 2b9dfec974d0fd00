/*
 * Converts a chart's UTF-8 name to Windows-1252 for the header's fixed field, while the chart
 * object keeps the unconverted spelling.
 */
#include "document/ChartName.h"

#include "document/ChartHeader.h"
#include "document/ChartObject.h"
#include "platform/FixedText.h"

namespace gmh {

std::string ChartNameField(std::string_view name) { return Utf8ToCp1252(name); }

void NameChart(ChartHeader& header, CGMGraph& graph, std::string_view name)
{
    StringToFixedBytes(header.sChartName, ChartNameField(name));
    graph.setChartName(std::string(name));
}

} // namespace gmh
