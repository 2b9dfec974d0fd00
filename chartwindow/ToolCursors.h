#pragma once
// The tool cursors of the active chart window's surface: one picture for each tool or pending
// mode, read afresh from the shipped data folder's "cursors" folder at every call (the file and
// its hot spot in "cursors/hotspots.tsv"), and the way back to the default pointer.
//
// A missing file shows "Could not load cursor file " and the name looked for (the full path for
// the identify cursor) and keeps the cursor the surface had; a file that is there but is no
// picture keeps it quietly. Without an active chart window nothing happens.
#include <cstdint>

namespace gmh::chartwindow {

void SetAutoBSCursor();
void SetEraseCursor();
void SetFillCursor();
void SetIdentifyCursor();
void SetLineEditCursor();
void SetMoveCursor();
void SetCrosshairCursor();
// 0: a clipboard or Chart Text paste; any other value: a pattern paste.
void SetPasteCursor(int32_t kind);
// The default pointer, no custom cursor left.
void ResetCursor();

} // namespace gmh::chartwindow
