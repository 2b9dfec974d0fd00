#pragma once
// Choosing the current floss table by name, as the floss-company lists of the dialogs and of the
// import window do. The choice is global: it changes the table the whole program matches and
// lists, and the checked floss-table tool of the frame.
#include <cstdint>
#include <string>

namespace gmh {

// The listed table of that name (single-byte text; blanks around either name ignored, case
// counted), or -1.
int32_t FindFlossTable(const std::string& name);

// Makes table `index` current: reads it and checks the frame's tool of the table that is current
// afterwards without running its command. A table that cannot be read has been reported and the
// one before stays current, so the tool goes on showing that one. True when `index` was read.
bool ChooseFlossTable(int32_t index);

} // namespace gmh
