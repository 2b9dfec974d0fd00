#pragma once
// The merge of color-key entries ("Merge Symbols/Lines"): the active chart window's symbol
// entries while it draws symbols, its line-style entries while it draws lines, shown twice, as a
// from-list and a to-list of cells. The user picks a from entry and a to entry and queues the
// pair with "Merge >>"; OK carries the queue out on the chart (colorkey/MergeQueue.h) over the
// whole chart, or inside the selected area when the caller set `AreaOnly`, and repaints the
// window. Nothing changes while the dialog is open; Cancel and Esc drop the queue.
//
// List geometry in both lists: 5 cells to a row, 19 by 19 pixels, a margin and gap of 5
// (cell i at x = 5 + 24 (i mod 5), y = 5 + 24 (i \ 5)); marks lie two pixels outside a cell:
// black dotted for the chosen from and to entries, red dotted for a queued from entry.
//
// Callers make a fresh dialog for each opening (after the undo snapshot and the question about
// the selected area, which are theirs), set `AreaOnly`, and exec() it. A failure while loading is
// reported and exec() answers Rejected at once, so nothing is applied.
#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

#include "colorkey/KeyWorkingCopy.h"
#include "colorkey/MergeQueue.h"
#include "platform/Canvas.h"

class QPushButton;
class QScrollBar;
class QWidget;

namespace gmh::chartwindow {
class ChartWindow;
}

namespace gmh::colorkey {

class PictureBox;

inline constexpr int kMergeColumns = 5;
inline constexpr int kMergePitch = 24;

// Top-left corner of the cell of entry i in either list.
CanvasPoint MergeCellOrigin(int32_t i);
// The first entry 0 to upper whose cell (edges included) holds (x, y); -1 for none.
int32_t MergeHitTest(int32_t upper, int x, int y);

class MergeSymbols : public QDialog {
    Q_OBJECT
public:
    explicit MergeSymbols(chartwindow::ChartWindow& window);
    ~MergeSymbols() override;

    bool AreaOnly = false;
    const std::string sTitle = "Merge Symbols/Lines";
    const int32_t iInstance;
    int32_t ListView = 0;
    int32_t FromEntry = -1;
    int32_t ToEntry = -1;
    // Upper index of the entries shown.
    int32_t N = -1;
    // Element 0 holds no pair.
    std::vector<MergePair> MergeQueue{MergePair{}};
    std::vector<bool> Queued;

    int exec() override;
    bool loadFailed() const { return loadFailed_; }

    // The handlers, also for tests: a mouse button released over a list at (x, y) of its picture.
    void FromReleased(int x, int y);
    void ToReleased(int x, int y);
    void MergeClicked();
    void SwitchDisplay();
    void OkClicked();

private:
    void BuildControls();
    void Load();
    void SizeLists();
    void DrawLists();
    void DrawEntry(PictureBox& list, int32_t i);
    void MarkCell(PictureBox& list, int32_t i, Rgb color);
    void EraseMark(PictureBox& list, int32_t i);
    void Tell(const std::string& text, const std::string& title);
    bool symbols() const { return copy_.symbols(); }

    chartwindow::ChartWindow& window_;
    KeyWorkingCopy copy_;
    QWidget* FromContainer = nullptr;
    QWidget* ToContainer = nullptr;
    PictureBox* FromChart = nullptr;
    PictureBox* ToChart = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QScrollBar* VScroll2 = nullptr;
    QPushButton* DisplayType = nullptr;
    QPushButton* Merge = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* OK = nullptr;
    bool loadFailed_ = false;
};

} // namespace gmh::colorkey
