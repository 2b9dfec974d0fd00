#pragma once

namespace gmh {
// The application title: the main frame's caption and the title of the program's messages.
//
// Every text that names the program writes this name, and an article before it follows the name as
// it is said: "a Gridmoor Home file", "not a Gridmoor file", never "an". Apart from that, texts
// keep their wording exactly, slips included.
inline constexpr const char* kAppTitle = "Gridmoor Home";
} // namespace gmh
