#pragma once
// Helpers of the auto-backstitch tests: pieces of a cell as line records, lines as short text,
// and a chart with symbol and line entries to trace on.
#include <string>
#include <vector>

#include "document/ChartTestSupport.h"
#include "editing/OutlinePieces.h"

namespace gmh::test {

// "(column,row,anchor)-(column,row,anchor)/style".
inline std::string LineText(const LineRecord& l)
{
    auto point = [](const CellPoint& p) {
        return "(" + std::to_string(p.column) + "," + std::to_string(p.row) + "," + std::to_string(p.anchor) + ")";
    };
    return point(l.start) + "-" + point(l.end) + "/" + std::to_string(l.keyLine);
}

inline std::vector<std::string> LineTexts(const std::vector<LineRecord>& lines)
{
    std::vector<std::string> out;
    for (const LineRecord& l : lines)
        out.push_back(LineText(l));
    return out;
}

// A piece of cell (column, row) as the segment list keeps it (ends ordered).
inline std::string PieceText(Piece p, int32_t column, int32_t row, int32_t style = 0)
{
    SegmentList one;
    AddPiece(p, column, row, style, one);
    return LineText(one[0]);
}

// A run of pieces joined into one line: from the first piece's start to the last one's end.
inline std::string RunText(Piece first, int32_t c1, int32_t r1, Piece last, int32_t c2, int32_t r2, int32_t style = 0)
{
    SegmentList ends;
    AddPiece(first, c1, r1, style, ends);
    AddPiece(last, c2, r2, style, ends);
    LineRecord run = ends[0];
    run.end = ends[1].end;
    return LineText(run);
}

// A 20 × 10 chart of 10-pixel cells with four symbol entries and two line entries.
class BackstitchChartTest : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        addKeyEntries(4, 2);
    }
    // The pixel of the chart surface at (dx, dy) inside the cell.
    static float X(int32_t column, int32_t dx = 5) { return static_cast<float>(column * 10 + dx); }
    static float Y(int32_t row, int32_t dy = 5) { return static_cast<float>(row * 10 + dy); }
};

} // namespace gmh::test
