/*
 * Passes each housekeeping request on to the active chart window, the status read-outs, the tool
 * states or the wait cursor, keeping no state here.
 */
#include "chartwindow/WindowKeyHousekeepingHooks.h"

#include "chartwindow/ChartWindow.h"
#include "chartwindow/StatusReadouts.h"
#include "chartwindow/ToolStates.h"
#include "platform/qt/WaitCursor.h"

namespace gmh::chartwindow {

void WindowKeyHousekeepingHooks::SetActiveSymbol(int32_t entry)
{
    if (ChartWindow* w = ActiveChartWindow())
        w->SetActiveSymbol(entry);
}

// The chartwindow:: qualifier matters: without it the name would find this member and recurse.
void WindowKeyHousekeepingHooks::ShowColorStatus() { chartwindow::ShowColorStatus(); }
void WindowKeyHousekeepingHooks::ResetAfterKeySort() { chartwindow::ResetAfterKeySort(); }
void WindowKeyHousekeepingHooks::busy(bool on) { qt::ShowWaitCursor(on); }

} // namespace gmh::chartwindow
