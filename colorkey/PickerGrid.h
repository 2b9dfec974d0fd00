#pragma once
// The grid of the symbol and line-style pickers: 174 glyph cells or 5 line-style cells, 20 to a
// row, each 19 x 19 pixels with a gap of 2 before the first row and column and between cells.
// Cell k lies at x = 2 + 21 * (k mod 20), y = 2 + 21 * (k \ 20); its area runs from (x, y) to
// (x + 19, y + 19), both edges included, so one pixel between neighbours belongs to no cell.
//
// The caller marks the cells the color key already uses (SendHitArray) before the grid is first
// drawn; drawing turns those marks into in-key flags (grey cells that refuse every click) and
// leaves the selection flags holding only what the user picks. Multi-choice mode toggles a red
// frame per cell; single choice moves one red frame and keeps its cell in `Current`. Cancel
// reports nothing picked in both modes.
//
// Cells past the last are never indexed: a cell number outside the grid given to
// SendHitArray or ReceiveHitArray is refused with run-time error 9.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Canvas.h"

namespace gmh::colorkey {

enum class PickerKind { Symbol, Line };

inline constexpr int kPickerPerRow = 20;
inline constexpr int kPickerCellSize = 19;
inline constexpr int kPickerGap = 2;
inline constexpr int kSymbolPickerCells = 174;
inline constexpr int kLinePickerCells = 5;

// The symbol font of the dialogs and its size in the pickers and the key list.
inline constexpr const char* kDialogSymbolFont = "GMSymbols 96 dpi";
inline constexpr double kDialogSymbolPoints = 10.5;

// Top-left corner of cell k.
CanvasPoint PickerCellOrigin(int k);
// The first cell of the `cells` whose area holds (x, y); -1 for none.
int PickerHitTest(int cells, int x, int y);

class PickerGrid {
public:
    explicit PickerGrid(PickerKind kind);

    PickerKind kind() const { return kind_; }
    int cellCount() const { return static_cast<int>(selected_.size()); }

    // Single choice: the marked cell, -1 for none. Multi-choice: unused.
    int32_t Current = -1;
    // Non-zero: multi-choice mode.
    int32_t MultiSelect = 0;

    void SendHitArray(int32_t cell, int32_t value);
    void ReceiveHitArray(int32_t cell, int32_t& value) const;
    bool inKey(int cell) const { return inKey_.at(static_cast<size_t>(cell)) != 0; }

    // The first showing: the grid, then the red frame of `Current`. A failure while drawing is
    // reported under the dialog's title and leaves what was drawn.
    void Activate(Canvas& dc);
    // A mouse button released at (x, y) of the grid picture.
    void Release(Canvas& dc, int x, int y);
    // Cancel: nothing chosen, every pick the user made is dropped (the in-key flags stay).
    void Cancel();

    // "SelectSymbol" or "SelectLine": the title of the drawing failure message.
    std::string errorTitle() const;
    // The message for a click on an in-key cell.
    std::string inKeyMessage() const;

private:
    void DrawGrid(Canvas& dc);
    void DrawCell(Canvas& dc, int k);
    void DrawContent(Canvas& dc, int k, int x, int y) const;
    void Frame(Canvas& dc, int k, Rgb color) const;
    void check(int32_t cell) const;

    PickerKind kind_;
    std::vector<int32_t> selected_;  // the HitArray
    std::vector<int32_t> inKey_;
};

} // namespace gmh::colorkey
