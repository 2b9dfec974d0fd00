#pragma once
// The color-key dialogs as the chart window and the Key commands reach them
// (chartwindow/ColorKeyDialogs.h): each call makes a fresh dialog for the active chart window.
#include "chartwindow/ColorKeyDialogs.h"

namespace gmh::colorkey {

class KeyDialogs : public chartwindow::ColorKeyDialogs {
public:
    bool ChartMaintenance(bool areaOnly, int32_t preselect) override;
    void SelectFromChart() override;
};

} // namespace gmh::colorkey
