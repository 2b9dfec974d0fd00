#pragma once
#include <cstdint>

namespace gmh::chartwindow {
// Stores the chart windows' window state ("Child Windowstate": 0 normal, 2 maximized).
void WriteChildWindowState(int32_t state);
} // namespace gmh::chartwindow
