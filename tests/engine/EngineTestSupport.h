/*
 * Builders for views, cells and lines, and a fixture that keeps one chart registered while a test
 * runs. SetUp registers the view under kHandle, the accessors pass that handle to the engine, and
 * TearDown releases it.
 */
#pragma once
// A registered chart for engine tests: a view of the given blackboard size with 10 × 10 pixel
// cells, registered under one handle and unregistered again at the end.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"

namespace gmh::test {

inline ChartView makeView(int32_t width, int32_t height, int32_t cellWidth = 10, int32_t cellHeight = 10)
{
    ChartView v;
    v.iBlackboardWidth = width;
    v.iBlackboardHeight = height;
    v.iCellWidth = cellWidth;
    v.iCellHeight = cellHeight;
    // Halves round down, so a cell width of 15 gives 7.
    v.iHalfCellWidth = cellWidth / 2;
    v.iHalfCellHeight = cellHeight / 2;
    return v;
}

inline SymbolCell cell(uint8_t shape, uint8_t p1, uint8_t p2 = 0, uint8_t p3 = 0, uint8_t p4 = 0)
{
    return SymbolCell{shape, {p1, p2, p3, p4}};
}

inline LineRecord line(int32_t c1, int32_t r1, int32_t c2, int32_t r2, int32_t entry = 0, uint8_t a1 = 0,
                       uint8_t a2 = 0)
{
    LineRecord l;
    l.start.column = c1;
    l.start.row = r1;
    l.start.anchor = a1;
    l.end.column = c2;
    l.end.row = r2;
    l.end.anchor = a2;
    l.keyLine = entry;
    return l;
}

class RegisteredChart : public ::testing::Test {
protected:
    static constexpr int32_t kHandle = 3;
    ChartView view = makeView(20, 10);

    void SetUp() override
    {
        int32_t slot = kHandle;
        pbRegister(slot, 99, view);
        // The slot is passed as a variable, so it is checked afterwards: every helper relies on
        // kHandle, and a mismatch stops the test before its body runs.
        ASSERT_EQ(slot, kHandle);
    }
    void TearDown() override { pbUnRegisterInstance(kHandle); }

    SymbolCell get(int32_t c, int32_t r) const
    {
        // Filled with 9s beforehand, so a call that writes nothing cannot pass for an empty cell.
        SymbolCell out = cell(9, 9, 9, 9, 9);
        pbGetSymbolArray(kHandle, c, r, out);
        return out;
    }
    void set(int32_t c, int32_t r, const SymbolCell& sc) { pbSetSymbolArray(kHandle, c, r, sc); }
    LineRecord getLine(int32_t i) const
    {
        LineRecord out = line(7, 7, 7, 7, 7);
        pbGetLineArray(kHandle, i, out);
        return out;
    }
    // Stores the lines at 0, 1, ... and gives their upper index.
    int32_t setLines(const std::vector<LineRecord>& lines)
    {
        int32_t i = 0;
        for (const LineRecord& l : lines)
            pbSetLineArray(kHandle, i++, l);
        // Two lines give 1 and an empty list gives -1, the value that stands for no lines in
        // pbCalcGraphSize. Lines stored earlier at higher indexes are not cleared here.
        return i - 1;
    }
};

} // namespace gmh::test
