/*
 * Holds the single shared set of mouse state at rest: flags clear, and LastCellPoint at column -1,
 * meaning no cell handled yet.
 */
#include "chartwindow/MouseState.h"

namespace gmh::chartwindow {

int32_t iMouseDown = 0;
int32_t iLineStarted = 0;
int32_t iStickyChain = 0;
int32_t iScrollNoPaint = 0;
LineRecord PendingLine{};
LineRecord StickyLine{};
TrackedCellPoint LastCellPoint{};
int32_t lLastMouseX = 0;
int32_t lLastMouseY = 0;
int32_t iPressActed = 0;
int32_t iNoColorShown = 0;

} // namespace gmh::chartwindow
