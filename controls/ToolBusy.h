#pragma once
// The guard of the command dispatcher: while `iToolBusy` is set (true = -1), the dispatcher
// ignores the click events that the toolbar raises, so code can press tools to show a state
// without running their commands.
#include <cstdint>

#include "platform/FlagScope.h"

namespace gmh::controls {

extern int16_t iToolBusy;

// Sets iToolBusy for its lifetime, as the code that presses tools for display does around its
// presses, and then restores what it found: the dispatch presses tools from inside other
// presses, and an inner scope must not lift the outer one's guard.
class ToolBusyScope : public FlagScope<int16_t> {
public:
    ToolBusyScope() : FlagScope<int16_t>(iToolBusy, -1) {}
};

} // namespace gmh::controls
