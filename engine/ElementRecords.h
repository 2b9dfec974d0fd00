#pragma once
// The chart elements the graph engine holds and exchanges by reference: symbol cells, cell
// points and backstitch lines, and the special stitches it reads for the used size (the chart
// object keeps those). Their memory layout, padding included, is fixed: the engine keeps them
// byte for byte and the snapshot files store them as memory images, so the padding is always
// zero.
#include <array>
#include <cstddef>
#include <cstdint>

namespace gmh {

// Stitch shapes of a symbol cell.
enum StitchShape : uint8_t {
    kShapeEmpty = 0,
    kShapeFull = 1,
    kShapeDiagHalvesTLBR = 2, // cut from the top-left to the bottom-right corner: part 1 lower-left, part 2 upper-right
    kShapeDiagHalvesBLTR = 3, // cut from the bottom-left to the top-right corner: part 1 upper-left, part 2 lower-right
    kShapeDiagQuarters = 4,   // parts: top, left, right, bottom triangle
    kShapeLeftRight = 5,      // parts: left half, right half
    kShapeTopBottom = 6,      // parts: top half, bottom half
    kShapeSquareQuarters = 7, // parts: top-left, top-right, bottom-left, bottom-right
};
inline constexpr uint8_t kMaxShape = 7;

// One cell of the symbol grid: a stitch shape and four parts, each 0 (no symbol) or the 1-based
// number of a color-key symbol entry.
struct SymbolCell {
    uint8_t shape = 0;
    std::array<uint8_t, 4> part{};

    friend bool operator==(const SymbolCell&, const SymbolCell&) = default;

    bool isEmpty() const { return shape == 0 && part[0] == 0 && part[1] == 0 && part[2] == 0 && part[3] == 0; }
    // Only stitched cells are stored in chart files: a full stitch with a symbol, or a split
    // shape with a symbol in any part. Inline: a save asks it of every cell of the grid.
    bool isStitched() const
    {
        if (shape == kShapeFull)
            return part[0] != 0;
        if (shape >= 2 && shape <= kMaxShape)
            return part[0] != 0 || part[1] != 0 || part[2] != 0 || part[3] != 0;
        return false;
    }
    // How many parts a shape uses: 1 for a full stitch, 2 for halves, 4 for quarters, 0 otherwise.
    static int partsOfShape(uint8_t shape);

    SymbolCell mirroredLeftRight() const;
    SymbolCell mirroredTopBottom() const;
};
static_assert(sizeof(SymbolCell) == 5);

// What erasing, shifting, filling and pasting write where a cell becomes empty.
inline constexpr SymbolCell EmptyCell{};

// A point on the grid: a cell and where in it the point lies (anchor 0 = the top-left corner,
// 1 to 12 the fixed points of the cell).
struct CellPoint {
    int32_t column = 0;
    int32_t row = 0;
    uint8_t anchor = 0;
    uint8_t pad[3] = {0, 0, 0};

    friend bool operator==(const CellPoint& a, const CellPoint& b)
    {
        return a.column == b.column && a.row == b.row && a.anchor == b.anchor;
    }
};
static_assert(sizeof(CellPoint) == 12);
static_assert(offsetof(CellPoint, row) == 4 && offsetof(CellPoint, anchor) == 8);

// One backstitch line: two cell points and the index (0 to 4) of its color-key line entry.
struct LineRecord {
    CellPoint start;
    CellPoint end;
    int32_t keyLine = 0;

    friend bool operator==(const LineRecord& a, const LineRecord& b)
    {
        return a.start == b.start && a.end == b.end && a.keyLine == b.keyLine;
    }
    // A line is stored only when both ends lie at column and row 0 or more.
    bool hasValidEnds() const
    {
        return start.column >= 0 && start.row >= 0 && end.column >= 0 && end.row >= 0;
    }
};
static_assert(sizeof(LineRecord) == 28);
static_assert(offsetof(LineRecord, end) == 12 && offsetof(LineRecord, keyLine) == 24);

// One special stitch: where it lies (any anchor) and the 1-based number of its symbol entry.
// At most one lies at one cell point: placing one where another is replaces that one.
struct SpecialRecord {
    CellPoint position;
    uint8_t symbol = 0;
    uint8_t pad[3] = {0, 0, 0};

    friend bool operator==(const SpecialRecord& a, const SpecialRecord& b)
    {
        return a.position == b.position && a.symbol == b.symbol;
    }
};
static_assert(sizeof(SpecialRecord) == 16);
static_assert(offsetof(SpecialRecord, symbol) == 12);

} // namespace gmh
