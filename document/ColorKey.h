#pragma once
// The color key of one chart: up to 108 symbol entries and up to 5 line-style entries, each
// with two floss colors (the thread, and the thread blended with it when the second is present,
// red 0 or more). Cells and special stitches refer to symbol entries by their 1-based number,
// lines to line entries by index. For each part the key keeps a sort order over its entries
// (order = position -> entry, position = entry -> position) that the ColorBox, the key picture,
// the printed key and the key editor follow.
//
// Upper indices: NoOfSymbols / NoOfLines hold the highest entry in use, -1 for none. "Out of
// range" means below 0 or above that upper index.
//
// Decisions where the old behaviour was unsafe:
//  - A glyph code outside 0 to 174 (a line-style code outside 0 to 18) is never stored: adding
//    answers kKeyBadCode also for negative codes, and the setters ChartSymbol, ChartLineStyle,
//    SetKeySymbol and SetKeyLine leave the entry unchanged.
//  - The upper-index setters keep the value within the arrays (-1 to 107, -1 to 4) and re-sort,
//    so that the sort tables never name an entry past the end.
//  - Deleting an entry re-sorts the key.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ColorKeyColor.h"

namespace gmh {

// A symbol entry. Written byte for byte to the chart file and to snapshots.
struct KeySymbol {
    int32_t glyph = 0;                    // glyph code in the symbol font, 0 to 174
    int32_t spare[5] = {0, 0, -1, 0, 0};  // the values every new or read entry carries; no reader
    int32_t reserved[2] = {0, 0};
};
static_assert(sizeof(KeySymbol) == 32);
static_assert(offsetof(KeySymbol, spare) == 4);
static_assert(offsetof(KeySymbol, reserved) == 24);

// A line-style entry. Written byte for byte to the chart file.
struct KeyLine {
    int32_t style = 0;     // line style code, 0 to 18
    float factor1 = 1.0f;  // drawing factors of the style, read by the line painters
    float factor2 = 1.0f;
};
static_assert(sizeof(KeyLine) == 12);
static_assert(offsetof(KeyLine, factor1) == 4);
static_assert(offsetof(KeyLine, factor2) == 8);

inline constexpr int32_t kMaxSymbolEntry = 107;  // 108 symbol entries
inline constexpr int32_t kMaxLineEntry = 4;      // 5 line-style entries
inline constexpr int32_t kMaxGlyphCode = 174;
inline constexpr int32_t kDefaultGlyph = 110;    // the default symbol, also drawn for French knots
inline constexpr int32_t kMaxLineStyleCode = 18;

// Results of AddSymbolKey / AddLineKey besides the new index.
inline constexpr int32_t kKeyFull = -1;
inline constexpr int32_t kKeyBadCode = -2;

// Sort orders.
inline constexpr int32_t kSortByEntry = 0;
inline constexpr int32_t kSortByNumber = 1;
inline constexpr int32_t kSortByFamily = 2;    // family and item
inline constexpr int32_t kSortByLongName = 3;
inline constexpr int32_t kSortByShortName = 4;

// One part of the key: its flosses, sort tables, upper index and iterator. The entry
// records themselves live beside it (symbols and lines differ).
struct ColorKeyPart {
    std::vector<ColorKeyColor> floss1;
    std::vector<ColorKeyColor> floss2;
    std::vector<int32_t> order;     // position -> entry
    std::vector<int32_t> position;  // entry -> position
    int32_t upper = -1;
    int32_t iterator = -1;

    int32_t capacityUpper() const { return static_cast<int32_t>(floss1.size()) - 1; }
    bool inRange(int32_t entry) const { return entry >= 0 && entry <= upper && entry <= capacityUpper(); }
};

class CColorKey {
public:
    // An empty key whose arrays hold one element; ReInitArrays gives them their full sizes.
    CColorKey();

    int32_t SortOrder() const { return sortOrder_; }
    // 0 to 4 is stored and the key re-sorted; other values are ignored.
    void SetSortOrder(int32_t order);

    // Iterators over the sort order. First*: -1 for an empty part, else restarts at position 0
    // and answers the entry there. Next*: -1 for an empty part; from before the first position
    // it goes to position 0; at the last position it stays and answers -1.
    int32_t FirstSymbolSort();
    int32_t FirstLineSort();
    int32_t NextSymbolSort();
    int32_t NextLineSort();
    // Places the iterator: a position past the last sets it before the first (-1) and leaves the
    // argument; a position below -1 sets both the argument and the iterator to -1.
    void SymbolPosn(int32_t& position);
    void LinePosn(int32_t& position);

    int32_t NoOfSymbols() const { return symbols_.upper; }
    void SetNoOfSymbols(int32_t upper);
    int32_t NoOfLines() const { return lines_.upper; }
    void SetNoOfLines(int32_t upper);
    // Entries of the part (0 symbols, anything else lines) plus those with a second floss.
    int32_t NoOfSeparateColors(int32_t part) const;

    // Glyph code of a symbol entry, 0 out of range.
    int32_t ChartSymbol(int32_t entry) const;
    void SetChartSymbol(int32_t entry, int32_t glyph);
    // Style code of a line entry, -1 out of range.
    int32_t ChartLineStyle(int32_t entry) const;
    void SetChartLineStyle(int32_t entry, int32_t style);

    // Sort position of an entry, and entry at a sort position; -1 out of range.
    int32_t SortSymbol(int32_t entry) const;
    int32_t SortLine(int32_t entry) const;
    int32_t ReverseSortSymbol(int32_t position) const;
    int32_t ReverseSortLine(int32_t position) const;

    // Empty both parts (no re-sort).
    void DeleteColorKey();
    void DeleteSymbolKey();
    void DeleteLineKey();
    // Remove one entry: later entries move down one place with their flosses, the upper index
    // drops by one and the key is re-sorted. The chart's cells and lines are renumbered by the
    // chart object, not here. Out of range: nothing.
    void DeleteSymbolFromKey(int32_t entry);
    void DeleteLineFromKey(int32_t entry);

    // Gives the arrays their full sizes (108 symbol, 5 line entries), contents kept.
    void ReInitArrays();
    // Empties this key and appends a copy of every entry of `other` with both flosses.
    void TransferKey(const CColorKey& other);

    // Appends an entry with two empty flosses and re-sorts. Answers its index, kKeyFull when
    // the part is full (or its arrays are not sized yet), kKeyBadCode for a code out of range.
    int32_t AddSymbolKey(const KeySymbol& entry);
    int32_t AddLineKey(const KeyLine& entry);

    // Copies of the records, all zero out of range; the setters write only in range.
    KeySymbol GetKeySymbol(int32_t entry) const;
    void SetKeySymbol(int32_t entry, const KeySymbol& record);
    KeyLine GetKeyLine(int32_t entry) const;
    void SetKeyLine(int32_t entry, const KeyLine& record);

    // Flosses; the getters answer the empty color out of range. The setters do nothing out of
    // range; otherwise a color whose company code starts with a NUL byte gets a blank company,
    // one whose long name starts with a NUL byte gets red, green and blue -1 (no color) - both
    // changes reach the caller's record - then the color is stored and, under sort orders 1 to
    // 4, the key re-sorted.
    ColorKeyColor GetSymbolFloss(int32_t entry) const;
    ColorKeyColor GetSymbolFloss2(int32_t entry) const;
    ColorKeyColor GetLineFloss(int32_t entry) const;
    ColorKeyColor GetLineFloss2(int32_t entry) const;
    void SetSymbolFloss(int32_t entry, ColorKeyColor& color);
    void SetSymbolFloss2(int32_t entry, ColorKeyColor& color);
    void SetLineFloss(int32_t entry, ColorKeyColor& color);
    void SetLineFloss2(int32_t entry, ColorKeyColor& color);
    void SetSymbolFloss(int32_t entry, const ColorKeyColor& color);
    void SetSymbolFloss2(int32_t entry, const ColorKeyColor& color);
    void SetLineFloss(int32_t entry, const ColorKeyColor& color);
    void SetLineFloss2(int32_t entry, const ColorKeyColor& color);

private:
    void SortKey();
    void SortPart(ColorKeyPart& part, bool trimBothEnds);
    void SetFloss(ColorKeyPart& part, std::vector<ColorKeyColor> ColorKeyPart::*which, int32_t entry, ColorKeyColor& color);
    void ResizeSymbolArrays(int32_t upper);
    void ResizeLineArrays(int32_t upper);
    void InitKeyArrays();

    std::vector<KeySymbol> keySymbols_;
    std::vector<KeyLine> keyLines_;
    ColorKeyPart symbols_;
    ColorKeyPart lines_;
    int32_t sortOrder_ = kSortByEntry;
    std::vector<std::string> sortKeys_;
};

} // namespace gmh
