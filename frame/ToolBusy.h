#pragma once
// The guard of the command dispatcher: while `iToolBusy` is set (true = -1), the dispatcher
// ignores the click events that the toolbar raises, so code can press tools to show a state
// without running their commands.
#include <cstdint>

namespace gmh::frame {

extern int16_t iToolBusy;

// Sets iToolBusy for its lifetime and clears it at the end, as the code that presses tools
// for display does around its presses.
class ToolBusyScope {
public:
    ToolBusyScope() { iToolBusy = -1; }
    ~ToolBusyScope() { iToolBusy = 0; }
    ToolBusyScope(const ToolBusyScope&) = delete;
    ToolBusyScope& operator=(const ToolBusyScope&) = delete;
};

} // namespace gmh::frame
