#pragma once

namespace gmh {
// The application title: the main frame's caption and the title of the program's messages.
inline constexpr const char* kAppTitle = "Gridmoor Home";
} // namespace gmh
