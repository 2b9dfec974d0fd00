/*
 * Lets the user queue merges of color-key entries and applies them to the chart together. The
 * constructor builds the controls and loads a working copy of the key, which serves for drawing
 * and checking and is not edited. Releasing the mouse over a list sets FromEntry or ToEntry,
 * MergeClicked turns the two into a queued pair, and OkClicked hands the queue and the selected
 * area to the merge functions and repaints. The frames around the cells mirror this state.
 */
#include "colorkey/MergeDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "chartwindow/RepaintChart.h"
#include "chartwindow/SilhouetteDrawing.h"
#include "chartwindow/ChartWindow.h"
#include "chartwindow/ZoomAndSize.h"
#include "colorkey/DialogFailure.h"
#include "colorkey/DialogLayout.h"
#include "colorkey/KeyListDrawing.h"
#include "colorkey/PictureBox.h"
#include "document/ChartObject.h"
#include "document/ViewRecords.h"
#include "platform/BasicNumerics.h"
#include "platform/Prompt.h"
#include "platform/qt/DialogPlacement.h"
#include "platform/qt/WaitCursor.h"

namespace gmh::colorkey {

namespace {

// The visible part of each list. Five columns take 5 + 5 * 24 = 125 pixels of the width, and ten
// rows with their margins take 250 of the height.
constexpr int kListWidth = 133;
constexpr int kListHeight = 252;
constexpr int kFrenchKnotGlyph = 110;

} // namespace

// Entry 7 falls in column 2 of row 1, so its corner is (5 + 48, 5 + 24) = (53, 29).
CanvasPoint MergeCellOrigin(int32_t i)
{
    return {kListCellGap + kMergePitch * (i % kMergeColumns), kListCellGap + kMergePitch * (i / kMergeColumns)};
}

// Both edges count: cell 0 covers x from 5 to 24 and cell 1 from 29 to 48, so 25 to 28 hit
// nothing.
int32_t MergeHitTest(int32_t upper, int x, int y)
{
    for (int32_t i = 0; i <= upper; ++i) {
        const CanvasPoint o = MergeCellOrigin(i);
        if (x >= o.x && x <= o.x + kListCellSize && y >= o.y && y <= o.y + kListCellSize)
            return i;
    }
    return -1;
}

// A loading failure is caught here so that construction still completes; exec() then reads
// loadFailed_ and does not open the dialog.
MergeSymbols::MergeSymbols(chartwindow::ChartWindow& window)
    : QDialog(&window), iInstance(window.iInstance), window_(window)
{
    BuildControls();
    try {
        Load();
    } catch (const std::exception& e) {
        loadFailed_ = true;
        ReportUnexpectedError(e, sTitle);
    }
}

MergeSymbols::~MergeSymbols() = default;

void MergeSymbols::BuildControls()
{
    setObjectName("MergeSymbols");
    setWindowTitle(QString::fromStdString(sTitle));
    setFixedSize(416, 278);
    auto* from = Named(new QLabel("From", this), "Label1", 8, 3, 119, 17);
    from->setAlignment(Qt::AlignHCenter);
    auto* to = Named(new QLabel("To", this), "Label2", 272, 3, 119, 17);
    to->setAlignment(Qt::AlignHCenter);
    // Each picture is the child of a fixed-size container that clips it, and scrolling moves the
    // picture up inside that container.
    FromContainer = Named(new QWidget(this), "FromContainer", 0, 24, kListWidth, kListHeight);
    FromChart = new PictureBox(kListWidth, kListHeight, FromContainer);
    FromChart->setObjectName("FromChart");
    VScroll1 = Named(new QScrollBar(Qt::Vertical, this), "VScroll1", 133, 24, 17, kListHeight);
    ToContainer = Named(new QWidget(this), "ToContainer", 264, 24, kListWidth, kListHeight);
    ToChart = new PictureBox(kListWidth, kListHeight, ToContainer);
    ToChart->setObjectName("ToChart");
    VScroll2 = Named(new QScrollBar(Qt::Vertical, this), "VScroll2", 397, 24, 17, kListHeight);
    // The middle buttons are wider than drawn, so that "Switch Display" fits our fonts.
    DisplayType = Named(new QPushButton("Switch Display", this), "DisplayType", 166, 112, 86, 33);
    Merge = Named(new QPushButton("Merge >>", this), "Merge", 166, 160, 86, 25);
    Cancel = Named(new QPushButton("Cancel", this), "Cancel", 166, 200, 86, 25);
    OK = Named(new QPushButton("OK", this), "OK", 166, 240, 86, 25);
    // Push buttons in a QDialog are auto-default, so a focused one would take the Enter key from
    // OK.
    for (QPushButton* button : {DisplayType, Merge, Cancel})
        button->setAutoDefault(false);
    OK->setDefault(true);

    connect(FromChart, &PictureBox::mouseReleased, this, &MergeSymbols::FromReleased);
    connect(ToChart, &PictureBox::mouseReleased, this, &MergeSymbols::ToReleased);
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int value) { FromChart->move(0, -value); });
    connect(VScroll2, &QScrollBar::valueChanged, this, [this](int value) { ToChart->move(0, -value); });
    connect(DisplayType, &QPushButton::clicked, this, &MergeSymbols::SwitchDisplay);
    connect(Merge, &QPushButton::clicked, this, &MergeSymbols::MergeClicked);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(OK, &QPushButton::clicked, this, &MergeSymbols::OkClicked);
}

void MergeSymbols::Load()
{
    const ChartView& view = window_.view();
    const bool symbolMode = view.iSymbolMode == -1;
    copy_.Load(window_.GMGraph().ColorKey(), symbolMode);
    N = copy_.EntryCount;
    // N is an upper index, so there are N + 1 flags, and none for an empty part.
    Queued.assign(static_cast<size_t>(N + 1), false);
    qt::WaitCursor wait;
    if (symbolMode)
        ListView = view.iSymbolView;
    else
        ListView = view.iLineView == 0 || view.iLineView == 1 ? view.iLineView : 0;
    qt::PlaceDialog(*this);
    SizeLists();
    DrawLists();
}

void MergeSymbols::SizeLists()
{
    int h = IntDiv(N + 5, kMergeColumns) * kMergePitch + 10;
    const bool fits = kListHeight > h;
    if (fits)
        h = kListHeight;
    for (auto [list, bar] : {std::pair{FromChart, VScroll1}, std::pair{ToChart, VScroll2}}) {
        list->setPictureSize(kListWidth, h);
        // The grey that erased marks are drawn in.
        list->clear(kLightGrey);
        list->move(0, 0);
        // Scroll bars out of use stay in place, disabled.
        bar->setEnabled(!fits);
        bar->setRange(0, h - kListHeight + 2);
        bar->setSingleStep(10);
        bar->setPageStep(kListHeight);
    }
}

void MergeSymbols::DrawEntry(PictureBox& list, int32_t i)
{
    const CanvasPoint o = MergeCellOrigin(i);
    if (symbols())
        DrawSymbolCell(list.dc(), o, copy_.KeySymbols.at(static_cast<size_t>(i)), copy_.Color1(i), ListView);
    else
        DrawLineCell(list.dc(), o, copy_.KeyLines.at(static_cast<size_t>(i)), copy_.Color1(i), ListView);
}

void MergeSymbols::DrawLists()
{
    // A failure ends the drawing of both lists, but the dialog stays open with the cells drawn so
    // far.
    try {
        for (PictureBox* list : {FromChart, ToChart})
            for (int32_t i = 0; i <= N; ++i)
                DrawEntry(*list, i);
    } catch (const std::exception& e) {
        const RuntimeError error = AsRuntimeError(e);
        Tell(NumberText(static_cast<int64_t>(error.number())) + error.description(), sTitle + ":LoadSymbols");
    }
}

void MergeSymbols::MarkCell(PictureBox& list, int32_t i, Rgb color)
{
    DrawCellFrame(list.dc(), MergeCellOrigin(i), color, PenStyle::Dot);
}

// A solid line also covers the gaps of the dotted one, so nothing of the mark remains, whatever
// its color was.
void MergeSymbols::EraseMark(PictureBox& list, int32_t i)
{
    DrawCellFrame(list.dc(), MergeCellOrigin(i), kLightGrey, PenStyle::Solid);
}

void MergeSymbols::Tell(const std::string& text, const std::string& title)
{
    CurrentPrompt().message(text, MsgButtons::Ok, MsgIcon::None, title);
}

void MergeSymbols::FromReleased(int x, int y)
{
    const int32_t hit = MergeHitTest(N, x, y);
    if (hit < 0)
        return;
    // Only the from side is guarded; ToReleased has no such check, so this entry can be chosen as
    // a target.
    if (symbols() && window_.GMGraph().iCountSpecials() >= 0 &&
        copy_.KeySymbols.at(static_cast<size_t>(hit)).glyph == kFrenchKnotGlyph) {
        Tell("This symbol cannot be changed because it is used for French knots.", "Merge Symbols");
        return;
    }
    if (Queued.at(static_cast<size_t>(hit))) {
        Tell("This entry has already been selected to merge", sTitle);
        return;
    }
    if (FromEntry >= 0)
        EraseMark(*FromChart, FromEntry);
    FromEntry = hit;
    MarkCell(*FromChart, hit, kBlack);
}

void MergeSymbols::ToReleased(int x, int y)
{
    const int32_t hit = MergeHitTest(N, x, y);
    if (hit < 0)
        return;
    if (Queued.at(static_cast<size_t>(hit))) {
        Tell("This entry has already been selected to merge to another", sTitle);
        return;
    }
    if (ToEntry >= 0)
        EraseMark(*ToChart, ToEntry);
    ToEntry = hit;
    MarkCell(*ToChart, hit, kBlack);
}

// Only FromEntry is cleared, so several entries can be merged into the same target one after
// another. A queued entry can no longer be picked on either side, which rules out circles: after 1
// into 2, the pair 2 into 3 is possible, but 2 into 1 is not.
void MergeSymbols::MergeClicked()
{
    if (FromEntry < 0 || ToEntry < 0) {
        Tell("Both a \"from entry\" and \"to entry\" must be selected before merging", sTitle);
        return;
    }
    if (FromEntry == ToEntry) {
        Tell("An entry cannot be merged into itself", sTitle);
        return;
    }
    MergeQueue.push_back({FromEntry, ToEntry});
    Queued.at(static_cast<size_t>(FromEntry)) = true;
    EraseMark(*FromChart, FromEntry);
    MarkCell(*FromChart, FromEntry, kRed);
    FromEntry = -1;
}

// The marks need no redrawing, because they lie outside the area that the cells paint.
void MergeSymbols::SwitchDisplay()
{
    ListView = ToggledKeyListView(ListView, symbols());
    DrawLists();
}

void MergeSymbols::OkClicked()
{
    // accept() hides the dialog but does not destroy it, so the members stay usable below. The
    // queue always has its placeholder, hence the test for more than one element. A pair that was
    // chosen but not queued is ignored.
    accept();
    if (MergeQueue.size() > 1) {
        ChartView& view = window_.view();
        const EditState& edit = EditStates.at(static_cast<size_t>(iInstance));
        if (view.iSymbolMode == -1) {
            chartwindow::RecalcGraphSize();
            ApplySymbolMerges(window_.GMGraph(), view, MergeQueue, SelectedSymbolArea(view, edit), AreaOnly);
        } else {
            ApplyLineMerges(window_.GMGraph(), view, MergeQueue, SelectedLineArea(view, edit), AreaOnly);
        }
    }
    chartwindow::RepaintChart();
    // The merged cells take their new colour on the silhouette too.
    chartwindow::DrawSilhouette();
}

int MergeSymbols::exec()
{
    if (loadFailed_)
        return QDialog::Rejected;
    return QDialog::exec();
}

} // namespace gmh::colorkey
