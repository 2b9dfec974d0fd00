/*
 * Holds the view and edit tables shared by the chart windows, supplies the built-in view defaults,
 * and picks the display type that suits a cell size.
 */
#include "document/ViewRecords.h"

namespace gmh {

namespace {
constexpr int32_t kViewColor = 1;
constexpr int32_t kViewStitches = 2;
constexpr int32_t kViewBlocks = 3;
constexpr int32_t kWhite = 0xFFFFFF;
} // namespace

ChartView ProgramDefaultView()
{
    ChartView v{};
    v.iBlackboardWidth = 200;
    v.iBlackboardHeight = 200;
    v.iCountEveryCols = 10;
    v.iCountEveryRows = 10;
    v.iThreadCount = 10;
    v.iAspectHeight = 10;
    v.iAspectWidth = 10;
    v.fAspect = 1.0f;
    v.lFabricColor = kWhite;
    v.iUndoSize = 99;
    v.iStrandsSymbols = 3;
    v.iStrandsLines = 2;
    v.iReservedEntry = -1;
    return v;
}

std::array<ChartView, kSlotCount> ChartViews{};
std::array<EditState, kSlotCount> EditStates{};
ChartView DefaultView = ProgramDefaultView();

void SetDisplayType(ChartView& view)
{
    // Starts from the chosen view each time, so enlarging the cells brings it back. At cell size 9
    // color becomes blocks while stitches stay until size 1.
    view.iDisplayType = view.iSymbolView;
    if (view.iCellSize < 10 && view.iSymbolView <= kViewColor)
        view.iDisplayType = kViewBlocks;
    if (view.iCellSize < 2 && view.iSymbolView == kViewStitches)
        view.iDisplayType = kViewBlocks;
}

} // namespace gmh
