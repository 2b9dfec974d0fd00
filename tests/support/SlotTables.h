#pragma once
// The per-slot tables as a program starts with them. A window keeps, by design, what the slot's
// previous window left in the fields its load does not set (the key sort, the drawing entries):
// in one test process that previous window belongs to another test.
#include "document/ChartHeader.h"
#include "document/PrintSettings.h"
#include "document/ViewRecords.h"

namespace gmh::test {

inline void ClearSlotTables()
{
    ChartViews.fill(ChartView{});
    EditStates.fill(EditState{});
    PrintSettings.fill(PrintSettingsRecord{});
    ChartHeaders.fill(ChartHeader{});
    ChartPrintExtras.fill(PrintExtrasRecord{});
}

} // namespace gmh::test
