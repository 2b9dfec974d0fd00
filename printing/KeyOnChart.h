#pragma once
// The color key laid onto chart pages: what the chart print job calls for a page that the
// chart's key rectangle touches. The frame installs one for as long as it lives.
#include "printing/ChartPrintJob.h"

namespace gmh::printing {

class KeyOnChartPages : public KeyOnChartPrinter {
public:
    void PrintChartOnGraph(PrintDocument& document, int32_t slot, int32_t left, int32_t top, int32_t right,
                           int32_t bottom) override;
};

} // namespace gmh::printing
