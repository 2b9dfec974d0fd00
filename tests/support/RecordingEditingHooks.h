/*
 * Each override appends to one public vector in call order, so a test can compare the whole
 * sequence an edit produced. The vector grows for the life of the object, and a test that looks at
 * one step by itself clears it first.
 */
#pragma once
// Editing hooks that record each call as one line of text, for the editing tests.
#include <string>
#include <vector>

#include "editing/EditingHooks.h"

namespace gmh::test {

class RecordingEditingHooks : public EditingHooks {
public:
    std::vector<std::string> calls;

    void GraphPaint() override { calls.push_back("GraphPaint"); }
    void ColorBoxPaint() override { calls.push_back("ColorBoxPaint"); }
    void RepaintChart() override { calls.push_back("RepaintChart"); }
    void DrawSilhouette() override { calls.push_back("DrawSilhouette"); }
    void RecalcGraphSize() override { calls.push_back("RecalcGraphSize"); }
    void ShowGraphSizeStatus() override { calls.push_back("ShowGraphSizeStatus"); }
    void ShowColorStatus() override { calls.push_back("ShowColorStatus"); }
    void UpdateToolStates() override { calls.push_back("UpdateToolStates"); }
    void DrawLineOnScreen(const LineRecord& l, int32_t mode) override
    {
        // Start column 3, row 5 and mode 1 give "DrawLineOnScreen 3,5 1"; no other field of the
        // line is recorded.
        calls.push_back("DrawLineOnScreen " + std::to_string(l.start.column) + "," + std::to_string(l.start.row) +
                        " " + std::to_string(mode));
    }
    void busy(bool on) override { calls.push_back(on ? "busy" : "idle"); }
};

} // namespace gmh::test
