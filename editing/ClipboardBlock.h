#pragma once
// The program's own text form of a rectangular block of a chart, as it travels on the
// clipboard: a header with the block's size, the color-key entries the block refers to, its
// backstitch lines and special stitches, and its cells, either every cell column by column
// (dense, tag "GMHOME5.0") or only the stitched ones with their positions (sparse, "GMHOME5,0";
// "GMHOME5:0" is read the same way). Each character is one byte; numbers are zero-padded
// decimal fields, a negative line coordinate a minus sign and three digits.
//
// Writers (copy, paste from a chart file, chart text) build the text with the Put* calls, each
// of which writes over the text from a position on, growing it where it reaches past the end,
// and moves the position past what it wrote. Readers never act on a text before it has been
// read and checked whole: ReadClipboardBlock gives the block or the reason it is refused, so a
// malformed text changes nothing. The Parse* readers it is built from throw BlockFormatError.
//
// Decisions:
//  - A part or special stitch without a symbol is written as char(255) and read back as none
//    (a special without a symbol once became a NUL, which every reader must refuse).
//  - A number field holds blanks (0) or an optional minus sign and digits, padded with blanks;
//    anything else in it is a malformed text, not the number it happens to begin with.
//  - A dense block is read with the size in its own header; a paste or preview skips the cells
//    that land off the chart (reading with a size cut to the chart put the columns out of step).
//  - Parts, special stitches and lines may name only entries the block holds.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "document/ColorKey.h"
#include "document/ElementRecords.h"
#include "engine/ElementRecords.h"
#include "platform/Clipboard.h"

namespace gmh {

// Size in cells of the block on the clipboard, as the last copy, paste from file, chart text or
// ReadPasteSize left it.
extern int32_t PasteWidth;
extern int32_t PasteHeight;

inline constexpr size_t kBlockHeaderLength = 17;
inline constexpr size_t kAnnotationRecordLength = 329;
inline constexpr size_t kLineRecordLength = 22;
inline constexpr size_t kSpecialRecordLength = 11;
inline constexpr size_t kDelGridRecordLength = 9;
inline constexpr size_t kStitchRecordLength = 46;
inline constexpr size_t kPresentColorLength = 91;
inline constexpr size_t kKeyRecordLength = 6;
inline constexpr uint8_t kNoSymbolChar = 255;
inline constexpr int32_t kMaxBlockSymbols = 108;
inline constexpr int32_t kMaxBlockLineStyles = 5;

// ---- writing -------------------------------------------------------------------------------

// Writes `bytes` over the text from `pos` on (growing it as needed) and moves `pos` past them.
void PutBytes(std::string& text, size_t& pos, std::string_view bytes);
void PutByte(std::string& text, size_t& pos, uint8_t byte);
// A number field of `width` characters: zero-padded digits, or a minus sign and width - 1
// digits; a value too wide for the field is held at the field's largest (smallest) value.
void PutNumber(std::string& text, size_t& pos, int64_t value, int width);

// The header: a tag and the block's width and height.
void PutBlockHeader(std::string& text, size_t& pos, std::string_view tag, int32_t width, int32_t height);
// The count characters of the two key sections: char(number of entries + 1).
void PutKeyCount(std::string& text, size_t& pos, int32_t entries);
void PutKeyLine(const KeyLine& line, std::string& text, size_t& pos);
void PutKeySymbol(const KeySymbol& symbol, std::string& text, size_t& pos);
void PutColorKeyColor(const ColorKeyColor& color, std::string& text, size_t& pos);
// Coordinates relative to the block; negative ones are written as a minus sign and three digits.
void PutLineRecord(const LineRecord& line, std::string& text, size_t& pos);
void PutSpecialRecord(const SpecialRecord& special, std::string& text, size_t& pos);
// The shape digit and one character for each part the shape uses.
void PutCellEntry(const SymbolCell& cell, std::string& text, size_t& pos);
// Both key sections of a chart's whole color key, in key order.
void PutColorKey(const CColorKey& key, std::string& text, size_t& pos);

// ---- reading -------------------------------------------------------------------------------

// A text that is no well-formed block; what() says what is wrong with it.
class BlockFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One record each from `pos` on, moving `pos` past it.
void ParseKeyLine(KeyLine& line, std::string_view text, size_t& pos);
void ParseKeySymbol(KeySymbol& symbol, std::string_view text, size_t& pos);
// An absent color becomes all zero bytes with red -1, as the merge of pasted entries expects.
void ParseColorKeyColor(ColorKeyColor& color, std::string_view text, size_t& pos);
void ParseAnnotationRecord(AnnotateRecord& annotation, std::string_view text, size_t& pos);
// The line's keyLine is the index of its style among the block's line-style entries.
void ParseLineRecord(LineRecord& line, std::string_view text, size_t& pos);
// The symbol byte is the block symbol entry + 1, or 0 for none.
void ParseSpecialRecord(SpecialRecord& special, std::string_view text, size_t& pos);
void ParseDelGridRecord(DelGridRecord& entry, std::string_view text, size_t& pos);
void ParseStitchRecord(StitchRecord& stitch, std::string_view text, size_t& pos);
// One part character: the block symbol entry + 1, or 0 for a part without a symbol. A part
// naming an entry beyond the block's `symbolEntries` is refused.
void ParseCellSymbol(uint8_t& part, std::string_view text, size_t& pos, int32_t symbolEntries);

// A key entry of the block with its two colors.
struct BlockKeyLine {
    KeyLine line;
    ColorKeyColor color1, color2;
};
struct BlockKeySymbol {
    KeySymbol symbol;
    ColorKeyColor color1, color2;
};
// A stitched cell of the block; its parts name block symbol entries (+1, 0 none).
struct BlockCell {
    int32_t column = 0;
    int32_t row = 0;
    SymbolCell cell;
};

// Everything a block text holds that reaches a chart; coordinates are relative to the block.
struct ClipboardBlockContents {
    bool dense = true;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<BlockKeyLine> keyLines;
    std::vector<BlockKeySymbol> keySymbols; // further values reset to a new entry's
    std::vector<LineRecord> lines;          // keyLine: block line-style entry
    std::vector<SpecialRecord> specials;    // symbol: block symbol entry + 1, 0 none
    std::vector<BlockCell> cells;           // shape 0 left out, in the text's order
};

enum class BlockFault { None, WrongTag, Malformed };

struct BlockReading {
    BlockFault fault = BlockFault::None;
    std::string reason; // what is wrong, for Malformed
    ClipboardBlockContents block;
};

// Reads and checks a whole block text.
BlockReading ReadClipboardBlock(std::string_view text);

// True when the text begins with one of the three tags; `dense` tells which layout.
bool HasBlockTag(std::string_view text, bool* dense = nullptr);

} // namespace gmh
