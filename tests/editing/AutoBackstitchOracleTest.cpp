// The trace with flag grids, one sort and one merging pass must give exactly the lines, in
// exactly the order, of the plain procedure: linear searches of the visited list and the work
// stack, a sort by neighbour exchanges, and merges that shift the list and renumber the pairs
// one at a time. The plain procedure is written out here and both run on a few hundred random
// small areas of mixed shapes and symbols, clicked anywhere, in both modes.
#include <random>

#include "BackstitchTestSupport.h"
#include "editing/AutoBackstitch.h"

namespace gmh::test {
namespace {

class LinearTrace : public TraceState {
public:
    void PushCell(const WorkItem& item) override
    {
        for (const auto& [c, r] : visited_)
            if (c == item.column && r == item.row)
                return;
        for (const WorkItem& w : stack_)
            if (w.column == item.column && w.row == item.row)
                return;
        stack_.push_back(item);
    }
    void MarkVisited(int32_t column, int32_t row) override
    {
        for (const auto& [c, r] : visited_)
            if (c == column && r == row)
                return;
        visited_.emplace_back(column, row);
    }
    void run(const TraceStart& start)
    {
        PushCell(start.first);
        while (!stack_.empty()) {
            const WorkItem item = stack_.back();
            stack_.pop_back();
            TraceCell(start.settings, item, *this);
        }
    }

private:
    std::vector<std::pair<int32_t, int32_t>> visited_;
    std::vector<WorkItem> stack_;
};

bool Horizontal(const LineRecord& s) { return s.start.row == s.end.row; }
bool OneHalfRow(const LineRecord& s)
{
    const bool onRow = s.start.anchor <= 1 && s.end.anchor <= 1;
    const bool halfLower = (s.start.anchor == 2 || s.start.anchor == 3) && (s.end.anchor == 2 || s.end.anchor == 3);
    return onRow || halfLower;
}

void PlainTidy(SegmentList& list)
{
    const int32_t upper = static_cast<int32_t>(list.size()) - 1;
    std::vector<std::string> keys;
    std::vector<int32_t> position;
    for (int32_t i = 0; i <= upper; ++i) {
        keys.push_back(SegmentKey(list[static_cast<size_t>(i)]));
        position.push_back(i);
    }
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int32_t i = 0; i < upper; ++i)
            if (keys[static_cast<size_t>(position[i])] > keys[static_cast<size_t>(position[i + 1])]) {
                std::swap(position[static_cast<size_t>(i)], position[static_cast<size_t>(i + 1)]);
                swapped = true;
            }
    }
    std::vector<std::pair<int32_t, int32_t>> pairs; // (A, B): A continues B
    for (int32_t p = upper; p >= 1; --p) {
        const LineRecord& a = list[static_cast<size_t>(position[static_cast<size_t>(p)])];
        const LineRecord& b = list[static_cast<size_t>(position[static_cast<size_t>(p - 1)])];
        if (Horizontal(b) && Horizontal(a) && a.start.row == b.start.row && b.end.column == a.start.column &&
            b.end.anchor == a.start.anchor && OneHalfRow(b) && OneHalfRow(a))
            pairs.emplace_back(position[static_cast<size_t>(p)], position[static_cast<size_t>(p - 1)]);
    }
    for (size_t k = 0; k < pairs.size(); ++k) {
        const auto [ai, bi] = pairs[k];
        LineRecord& b = list[static_cast<size_t>(bi)];
        const LineRecord& a = list[static_cast<size_t>(ai)];
        if (!(Horizontal(b) && Horizontal(a) && b.end.column == a.start.column && b.end.anchor == a.start.anchor))
            continue;
        b.end = a.end;
        list.erase(list.begin() + ai);
        for (auto& [x, y] : pairs) {
            if (x > ai)
                --x;
            if (y > ai)
                --y;
        }
    }
}

class AutoBackstitchOracle : public BackstitchChartTest {
protected:
    std::mt19937 random{20261216};

    // Undo off: the rounds need no snapshot files.
    int32_t UndoSize() const override { return -1; }

    int32_t below(int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(random); }

    // Mostly stitched cells of every shape, parts of three symbols or none.
    SymbolCell randomCell()
    {
        SymbolCell c;
        if (below(5) == 0)
            return c;
        c.shape = static_cast<uint8_t>(1 + below(7));
        const int parts = SymbolCell::partsOfShape(c.shape);
        for (int p = 0; p < parts; ++p)
            c.part[static_cast<size_t>(p)] = static_cast<uint8_t>(below(c.shape == 1 ? 3 : 4) + (c.shape == 1));
        return c;
    }

    void fresh(int32_t width, int32_t height)
    {
        pbUnRegisterInstance(kSlot);
        graph.reset();
        open(width, height);
        addKeyEntries(3, 1);
    }
};

TEST_F(AutoBackstitchOracle, GivesThePlainProceduresLinesInItsOrder)
{
    int traced = 0;
    for (int round = 0; round < 300; ++round) {
        const int32_t width = 3 + below(9), height = 3 + below(7);
        fresh(width, height);
        for (int32_t r = 0; r < height; ++r)
            for (int32_t c = 0; c < width; ++c)
                setCell(c, r, randomCell());
        const int32_t mode = below(2);
        const float x = X(below(width), below(10)), y = Y(below(height), below(10));

        SegmentList expected;
        if (const auto start = ClickedTraceStart(*graph, mode, x, y, view(), TraceLineStyle(*graph, view()))) {
            LinearTrace plain;
            plain.run(*start);
            expected = std::move(plain.segments);
            PlainTidy(expected);
            traced += expected.size() > 4;
        }
        AutoBackstitch(*graph, mode, x, y, view());
        ASSERT_EQ(LineTexts(lines()), LineTexts(expected)) << "round " << round;
    }
    // The rounds must have traced real areas, not only lone cells and misses.
    EXPECT_GT(traced, 100);
}

} // namespace
} // namespace gmh::test
