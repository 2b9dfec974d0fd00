/*
 * Works out which cells of a chart are in use and how large its saved area is. RecalcUsedSize lets
 * the engine measure symbols, lines and knots into the view, widens that box by a shown key
 * picture, and stores the box in the view and its size in the header. Holding the picture on the
 * board is a separate step on the header that the calculation does not perform itself.
 */
#include "document/UsedSize.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "engine/Engine.h"

namespace gmh {

UsedBox WidenByKeyPicture(UsedBox box, int32_t left, int32_t top, int32_t width, int32_t height, int32_t boardWidth,
                          int32_t boardHeight)
{
    // Works in double and 64 bits, so that adding a size to a place cannot overflow. Example: left
    // 250 and width 300 end at 550, giving columns 2 to 5; an end at exactly 500 gives 4 as the
    // last column.
    const auto cells = [](double hundredths) { return static_cast<int64_t>(std::trunc(hundredths)); };
    const int64_t l = std::max<int64_t>(cells(left / 100.0), 0);
    const int64_t t = std::max<int64_t>(cells(top / 100.0), 0);
    const int64_t r = std::min<int64_t>(cells((left + static_cast<double>(width)) / 100.0 + 0.99) - 1, boardWidth - 1);
    const int64_t b = std::min<int64_t>(cells((top + static_cast<double>(height)) / 100.0 + 0.99) - 1, boardHeight - 1);
    if (l > r || t > b)
        return box;
    // The comparisons stay as they stand: an empty chart's -1 cannot be lowered by a picture at
    // column 0 or beyond, while right and bottom may still grow.
    if (l < box.left)
        box.left = static_cast<int32_t>(l);
    if (t < box.top)
        box.top = static_cast<int32_t>(t);
    if (r > box.right)
        box.right = static_cast<int32_t>(r);
    if (b > box.bottom)
        box.bottom = static_cast<int32_t>(b);
    return box;
}

void HoldKeyPictureOnBoard(ChartHeader& header, int32_t boardWidth, int32_t boardHeight)
{
    if (header.iKeyPictureShown == 0)
        return;
    const auto hold = [](int32_t& place, int32_t& size, int32_t board) {
        const int32_t span = std::max(board, 0) * 100;
        // The size is limited first, so that span - size is never negative and the clamp of the
        // place has a valid range. On 200 cells the span is 20000: a size of 3000 at 19000 moves
        // to 17000.
        size = std::clamp(size, 0, span);
        place = std::clamp(place, 0, span - size);
    };
    hold(header.KeyPicturePos.x, header.KeyPictureSize.width, boardWidth);
    hold(header.KeyPicturePos.y, header.KeyPictureSize.height, boardHeight);
}

void RecalcUsedSize(const CGMGraph& graph, ChartView& view, ChartHeader& header)
{
    // The engine reads the knots from a staging array, which holds one empty knot when there
    // are none.
    const int32_t n = graph.iCountSpecials();
    std::vector<SpecialRecord> staging(static_cast<size_t>(std::max(n, 0) + 1));
    for (int32_t i = 0; i <= n; ++i)
        staging[static_cast<size_t>(i)] = graph.GetSpecial(i);
    pbCalcGraphSize(graph.GraphHandle(), view, staging, graph.ColorKey().NoOfSymbols(), graph.iCountLines(), n);

    UsedBox box{view.iUsedLeft, view.iUsedTop, view.iUsedRight, view.iUsedBottom};
    if (header.iKeyPictureShown != 0)
        box = WidenByKeyPicture(box, header.KeyPicturePos.x, header.KeyPicturePos.y, header.KeyPictureSize.width,
                                header.KeyPictureSize.height, view.iBlackboardWidth, view.iBlackboardHeight);
    // A key picture alone leaves left at -1, so a chart without symbols, knots or lines still
    // saves as 0 by 0.
    if (graph.iCountLines() < 0 && box.left == -1) {
        header.iSavedWidth = 0;
        header.iSavedHeight = 0;
    } else {
        header.iSavedWidth = box.right - box.left + 1;
        header.iSavedHeight = box.bottom - box.top + 1;
    }
    view.iUsedLeft = box.left;
    view.iUsedTop = box.top;
    view.iUsedRight = box.right;
    view.iUsedBottom = box.bottom;
}

} // namespace gmh
