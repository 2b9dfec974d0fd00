#pragma once
// Library charts: the Library menu's "Use As Font Library" and "Use As Pattern Library" mark the
// chart of a slot as a font library (whose glyphs chart text draws from, 95 characters in 19
// glyph columns by 5 glyph rows) or as a pattern library (whose named patterns other charts
// paste). The mark and the glyph settings live in the slot's chart header and are saved with the
// chart; marking sets the chart modified.
//
// The commands ("ToolUseAsFontLibrary", "ToolUseAsPatternLibrary") call UseAsFontLibrary and
// then CheckLibrarySize when the tool has become pressed, releasing the tool when the chart is
// too small; UseAsPatternLibrary likewise.
#include <cstdint>

namespace gmh::frame {

// Marks the slot's chart as a font library. Glyph settings the chart already has (from an
// earlier use as a library) stay; missing ones get the defaults: glyphs 6 by 8 cells, then 3
// and 1 for the two settings after the glyph height, spacing 1, characters 32 to 126.
void UseAsFontLibrary(int32_t iInstance);
// 0 when the slot's blackboard holds 19 by 5 glyphs; else -1, after a message that says how
// many columns and rows it lacks ("It needs 14 more columns and 10 more rows.").
void CheckLibrarySize(int32_t iInstance, int32_t& tooSmall);
// Marks the slot's chart as a pattern library.
void UseAsPatternLibrary(int32_t iInstance);

} // namespace gmh::frame
