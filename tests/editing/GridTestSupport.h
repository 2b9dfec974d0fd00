#pragma once
// Editing cases written as small text grids: one character a cell, one string a row. The chart's
// blackboard is the grid's size, with 10-pixel cells shown from the top-left corner.
//   .  empty            1..9  a full stitch of that symbol number
//   L  left 1, right 2   R  left 2, right 1      (left and right halves)
//   T  top 1, bottom 2   B  top 2, bottom 1      (top and bottom halves)
//   ?  anything else
// The editing hooks record each call and find the used area through the engine, as the chart
// window does.
#include <string>
#include <vector>

#include "document/ChartTestSupport.h"
#include "engine/Engine.h"
#include "support/RecordingEditingHooks.h"

namespace gmh::test {

using Grid = std::vector<std::string>;

class UsedAreaHooks : public RecordingEditingHooks {
public:
    CGMGraph* graph = nullptr;
    ChartView* view = nullptr;
    void RecalcGraphSize() override
    {
        RecordingEditingHooks::RecalcGraphSize();
        std::vector<SpecialRecord> specials;
        for (int32_t i = 0; i <= graph->iCountSpecials(); ++i)
            specials.push_back(graph->GetSpecial(i));
        if (specials.empty())
            specials.emplace_back();
        pbCalcGraphSize(graph->GraphHandle(), *view, specials, 107, graph->iCountLines(), graph->iCountSpecials());
    }
};

// A pattern's rectangle: first column and row, then the grid lines past its last ones.
inline PatternRecord pattern(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    PatternRecord p;
    p.left = left;
    p.top = top;
    p.right = right;
    p.bottom = bottom;
    return p;
}

inline SymbolCell CellOf(char c)
{
    switch (c) {
    case 'L': return cell(5, 1, 2);
    case 'R': return cell(5, 2, 1);
    case 'T': return cell(6, 1, 2);
    case 'B': return cell(6, 2, 1);
    default: return c >= '1' && c <= '9' ? cell(1, static_cast<uint8_t>(c - '0')) : SymbolCell{};
    }
}

inline char CharOf(const SymbolCell& s)
{
    for (char c : std::string(".123456789LRTB"))
        if (CellOf(c) == s)
            return c;
    return '?';
}

class GridTest : public ChartTest {
protected:
    UsedAreaHooks editHooks;
    EditingHooksScope editScope{editHooks};
    EditState edit;

    void SetUp() override
    {
        ChartTest::SetUp();
        editHooks.graph = graph.get();
        editHooks.view = &view();
    }

    void load(const Grid& grid)
    {
        open(static_cast<int32_t>(grid.at(0).size()), static_cast<int32_t>(grid.size()));
        editHooks.graph = graph.get();
        for (size_t r = 0; r < grid.size(); ++r)
            for (size_t c = 0; c < grid[r].size(); ++c)
                setCell(static_cast<int32_t>(c), static_cast<int32_t>(r), CellOf(grid[r][c]));
        view().iActiveEntry = 0;
        view().iModified = 0;
    }
    // The grid with a key of nine symbols, one for each digit a grid shows, and `lineEntries`
    // line entries: an undo snapshot is restored only when the key holds what its cells, lines
    // and knots name.
    void loadWithKey(const Grid& grid, int lineEntries = 0)
    {
        load(grid);
        addKeyEntries(9, lineEntries);
    }
    Grid grid() const
    {
        Grid out(static_cast<size_t>(ChartViews[kSlot].iBlackboardHeight),
                 std::string(static_cast<size_t>(ChartViews[kSlot].iBlackboardWidth), '.'));
        for (size_t r = 0; r < out.size(); ++r)
            for (size_t c = 0; c < out[r].size(); ++c)
                out[r][c] = CharOf(cellAt(static_cast<int32_t>(c), static_cast<int32_t>(r)));
        return out;
    }
    // Selects columns c0..c1 and rows r0..r1 (inclusive; may reach off the board).
    void select(int32_t c0, int32_t r0, int32_t c1, int32_t r1)
    {
        edit.iSelBox = -1;
        edit.iSelX1 = c0 * 10;
        edit.iSelY1 = r0 * 10;
        edit.iSelX2 = (c1 + 1) * 10;
        edit.iSelY2 = (r1 + 1) * 10;
    }
    static PixelPoint at(int32_t column, int32_t row) { return {column * 10, row * 10}; }
    void undoAll(int times)
    {
        for (int i = 0; i < times; ++i)
            undo();
    }
};

} // namespace gmh::test
