#include "document/ViewRecords.h"

namespace gmh {

std::array<ChartView, kSlotCount> ChartViews{};
std::array<EditState, kSlotCount> EditStates{};
ChartView DefaultView{};

namespace {
constexpr int32_t kViewColor = 1;
constexpr int32_t kViewStitches = 2;
constexpr int32_t kViewBlocks = 3;
} // namespace

void SetDisplayType(ChartView& view)
{
    view.iDisplayType = view.iSymbolView;
    if (view.iCellSize < 10 && view.iSymbolView <= kViewColor)
        view.iDisplayType = kViewBlocks;
    if (view.iCellSize < 2 && view.iSymbolView == kViewStitches)
        view.iDisplayType = kViewBlocks;
}

} // namespace gmh
