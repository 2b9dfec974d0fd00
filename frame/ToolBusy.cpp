#include "frame/ToolBusy.h"

namespace gmh::frame {

int16_t iToolBusy = 0;

} // namespace gmh::frame
