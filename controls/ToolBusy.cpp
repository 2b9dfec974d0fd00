#include "controls/ToolBusy.h"

namespace gmh::controls {

int16_t iToolBusy = 0;

} // namespace gmh::controls
