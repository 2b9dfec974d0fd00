#pragma once
// A chart object in a registered engine slot, with 10 × 10 pixel cells, a recording window hook
// and a scripted prompt, for the chart-object tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/ViewRecords.h"
#include "engine/Engine.h"
#include "platform/Prompt.h"
#include "support/TempDir.h"

namespace gmh::test {

// Records what the chart object asked the window to draw, one line of text per call.
class RecordingHooks : public ChartHooks {
public:
    std::vector<std::string> calls;

    void drawCell(int32_t column, int32_t row, const SymbolCell&) override { add("cell", column, row); }
    void eraseLine(const LineRecord& l) override { add("eraseLine", l.start.column, l.start.row); }
    void drawLine(const LineRecord& l) override { add("drawLine", l.start.column, l.start.row); }
    void eraseSpecial(const SpecialRecord& s) override { add("eraseSpecial", s.position.column, s.position.row); }
    void drawSpecial(const SpecialRecord& s) override { add("drawSpecial", s.position.column, s.position.row); }
    void undoDrawn() override { calls.push_back("undoDrawn"); }
    void repaintChart() override { calls.push_back("repaintChart"); }
    void blackboardResized() override { calls.push_back("blackboardResized"); }
    void busy(bool on) override { calls.push_back(on ? "busy" : "idle"); }

private:
    void add(const char* what, int32_t a, int32_t b)
    {
        calls.push_back(std::string(what) + " " + std::to_string(a) + "," + std::to_string(b));
    }
};

inline SymbolCell cell(uint8_t shape, uint8_t p1, uint8_t p2 = 0, uint8_t p3 = 0, uint8_t p4 = 0)
{
    return SymbolCell{shape, {p1, p2, p3, p4}};
}

inline LineRecord line(int32_t c1, int32_t r1, int32_t c2, int32_t r2, int32_t entry = 0)
{
    LineRecord l;
    l.start = {c1, r1};
    l.end = {c2, r2};
    l.keyLine = entry;
    return l;
}

inline SpecialRecord knot(int32_t column, int32_t row, uint8_t symbol, uint8_t anchor = 0)
{
    SpecialRecord s;
    s.position = {column, row, anchor};
    s.symbol = symbol;
    return s;
}

// A chart window's worth of state: slot 2, a 20 × 10 grid shown whole, undo size `UndoSize()`
// with the history reset as a window does before editing. Its snapshot files and marker go to a
// data folder of its own.
class ChartTest : public ::testing::Test {
protected:
    static constexpr int32_t kSlot = 2;

    OwnUserDataFolder userData;

    ScriptedPrompt prompt;
    PromptScope promptScope{prompt};
    RecordingHooks hooks;
    std::unique_ptr<CGMGraph> graph;

    virtual int32_t UndoSize() const { return 99; }

    ChartView& view() { return ChartViews[kSlot]; }

    void SetUp() override { open(20, 10); }
    void TearDown() override
    {
        pbUnRegisterInstance(kSlot);
        graph.reset();
    }

    void open(int32_t width, int32_t height)
    {
        ChartView v;
        v.iBlackboardWidth = width;
        v.iBlackboardHeight = height;
        v.iCellSize = v.iCellWidth = v.iCellHeight = 10;
        v.iHalfCell = v.iHalfCellWidth = v.iHalfCellHeight = 5;
        v.iVisibleCols = width;
        v.iVisibleRows = height;
        v.iSymbolMode = -1;
        view() = v;
        graph = std::make_unique<CGMGraph>();
        graph->setHooks(&hooks);
        graph->InitVariables(kSlot, UndoSize());
        int32_t slot = kSlot;
        pbRegister(slot, graph->MaxLines(), view());
        ASSERT_EQ(slot, kSlot);
        graph->ResetUndo();
    }

    SymbolCell cellAt(int32_t column, int32_t row) const
    {
        SymbolCell c;
        pbGetSymbolArray(kSlot, column, row, c);
        return c;
    }
    void setCell(int32_t column, int32_t row, const SymbolCell& c) { pbSetSymbolArray(kSlot, column, row, c); }
    LineRecord lineAt(int32_t index) const
    {
        LineRecord l;
        pbGetLineArray(kSlot, index, l);
        return l;
    }
    std::vector<LineRecord> lines() const
    {
        std::vector<LineRecord> out;
        for (int32_t i = 0; i <= graph->iCountLines(); ++i)
            out.push_back(lineAt(i));
        return out;
    }
    std::vector<SpecialRecord> specials() const
    {
        std::vector<SpecialRecord> out;
        for (int32_t i = 0; i <= graph->iCountSpecials(); ++i)
            out.push_back(graph->GetSpecial(i));
        return out;
    }
    // The symbol byte of every special stitch, in order.
    std::vector<uint8_t> knotSymbols() const
    {
        std::vector<uint8_t> out;
        for (const SpecialRecord& s : specials())
            out.push_back(s.symbol);
        return out;
    }
    // Symbol entries with glyphs 0, 1, ... and line entries of style 0.
    void addKeyEntries(int symbols, int lineEntries = 0)
    {
        for (int i = 0; i < symbols; ++i) {
            KeySymbol s;
            s.glyph = i;
            graph->ColorKey().AddSymbolKey(s);
        }
        for (int i = 0; i < lineEntries; ++i)
            graph->ColorKey().AddLineKey(KeyLine{});
    }
    void undo() { graph->UndoLastAction(); }
    bool saidNothingToUndo() const { return prompt.lastText() == "No actions available to undo"; }
};

} // namespace gmh::test
