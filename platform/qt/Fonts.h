#pragma once
// Fonts for the canvas: the faces the program names and the ones that draw them here, the
// program's own symbol fonts, and text conversion at the toolkit boundary.
#include <QFont>
#include <QString>
#include <string>
#include <string_view>

#include "platform/Canvas.h"

namespace gmh::qt {

// The symbol fonts: glyph code g is the character g + 33.
inline constexpr const char* kScreenSymbolFont = "GMSymbols 96 dpi";
inline constexpr const char* kPrintSymbolFont = "Gridmoor Symbols";

// The face that draws a named face: "Arial" as "Liberation Sans", "Courier New" as
// "Liberation Mono" (metric-compatible), any other name as it is.
QString QtFaceName(std::string_view face);

// The toolkit font of a logical font.
QFont MakeQFont(const FontSpec& spec);

// Registers both symbol fonts from <shipped data>/fonts with the application's font database.
// Returns false (and registers what it can) when a font file is missing or unreadable.
bool RegisterSymbolFonts();

} // namespace gmh::qt
