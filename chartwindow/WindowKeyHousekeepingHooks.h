#pragma once
// What the color-key housekeeping asks of the chart window (document/KeyHousekeepingHooks.h),
// answered by the active chart window: its drawing symbol, its status line, its color strip after
// a re-sort, and the hourglass. The frame installs one for the program's lifetime.
#include "document/KeyHousekeepingHooks.h"

namespace gmh::chartwindow {

class WindowKeyHousekeepingHooks : public KeyHousekeepingHooks {
public:
    void SetActiveSymbol(int32_t entry) override;
    void ShowColorStatus() override;
    void ResetAfterKeySort() override;
    void busy(bool on) override;
};

} // namespace gmh::chartwindow
