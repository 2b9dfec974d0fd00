#pragma once
// The sample cell at the start of a printed color-key row: a symbol entry's glyph in the symbol
// font, plain, boxed, colored or on a block of the floss color, as the key's symbol style asks;
// or a short stretch of a line-style entry's backstitch line. Drawn at the document's current
// print position, which they leave where they found it, with the text color, bold and italic
// given back; other settings (font name and size, pen, brush) stay as the sample left them.
#include <cstdint>

#include "document/ColorKey.h"
#include "engine/ElementRecords.h"
#include "printing/KeyPrintChoices.h"

namespace gmh::printing {

class PrintDocument;

// One symbol sample on any print surface: the key print's rows and the key on chart pages draw
// the same sample. A glyph code 0 to 174 prints the character code + 33; a negative entry has
// no floss color (black).
void DrawKeySampleByName(PrintDocument& target, const KeyPrintChoices& choices, const CColorKey& key, int32_t code,
                         int32_t entry);

// One line sample from the line's start to its end (columns and rows in twips on the page, the
// key line entry in its last field), in the chart print's line style and width of the slot.
void DrawKeyLineSample(PrintDocument& control, const KeyPrintChoices& choices, const LineRecord& line);

} // namespace gmh::printing
