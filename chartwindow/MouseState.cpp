#include "chartwindow/MouseState.h"

namespace gmh::chartwindow {

int32_t iMouseDown = 0;
int32_t iLineStarted = 0;
int32_t iStickyChain = 0;
int32_t iScrollNoPaint = 0;

} // namespace gmh::chartwindow
