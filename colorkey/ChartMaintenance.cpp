/*
 * Runs the dialog that edits a chart's color key, for symbols or for lines depending on the
 * window's mode. Loading fills a working copy, copy_, and selecting, adding, changing and deleting
 * entries act on that copy and redraw the list from it. Color fields belong to the selected entry
 * and must be stored before the selection moves. OK writes the copy back inside one edit
 * transaction, while Cancel drops it. With AreaOnly set, deleting goes to the chart directly
 * instead.
 */
#include "colorkey/ChartMaintenance.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <algorithm>
#include <new>

#include "colorkey/DialogFailure.h"
#include "colorkey/FlossColorList.h"
#include "colorkey/FlossTables.h"
#include "colorkey/KeyListDrawing.h"
#include "colorkey/MouseUpButton.h"
#include "colorkey/PictureBox.h"
#include "colorkey/SymbolPickers.h"
#include "document/ChartObject.h"
#include "document/ViewRecords.h"
#include "editing/EditTransaction.h"
#include "platform/BasicNumerics.h"
#include "platform/FixedText.h"
#include "platform/Prompt.h"
#include "platform/RuntimeError.h"
#include "platform/qt/DialogPlacement.h"
#include "platform/qt/TextConvert.h"
#include "platform/qt/WaitCursor.h"

namespace gmh::colorkey {

namespace {

const std::string kTitle = "Change Color Key";

void Tell(const std::string& text) { CurrentPrompt().message(text, MsgButtons::Ok, MsgIcon::None, kTitle); }

} // namespace

ChartMaintenance::ChartMaintenance(CGMGraph& graph, int32_t slot, QWidget* parent)
    : QDialog(parent), graph_(graph), iInstance(slot)
{
    // The controls must exist before they are connected, and they are connected before Load, so
    // tab and scroll changes made while loading already reach their handlers.
    BuildControls();
    ConnectControls();
    Load();
}

ChartMaintenance::~ChartMaintenance() = default;

ChartView& ChartMaintenance::view() const { return ChartViews.at(static_cast<size_t>(iInstance)); }
EditState& ChartMaintenance::edit() const { return EditStates.at(static_cast<size_t>(iInstance)); }

void ChartMaintenance::ConnectControls()
{
    connect(ListChart, &PictureBox::mouseReleased, this, &ChartMaintenance::ListReleased);
    // The whole list picture slides inside its container: a scroll value of 50 puts its top at
    // -50.
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int value) { ListChart->move(0, -value); });
    connect(DisplayType, &QPushButton::clicked, this, &ChartMaintenance::ToggleView);
    connect(Add, &MouseUpButton::mouseUp, this, &ChartMaintenance::AddToKey);
    connect(ChangeSymbol, &MouseUpButton::mouseUp, this, &ChartMaintenance::ChangeEntry);
    connect(Delete, &MouseUpButton::mouseUp, this, &ChartMaintenance::DeleteEntry);
    connect(OK, &QPushButton::clicked, this, &ChartMaintenance::OkClicked);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(SSTab1, &QTabWidget::currentChanged, this, &ChartMaintenance::TabChanged);
    connect(ChangeColorButton, &MouseUpButton::mouseUp, this, &ChartMaintenance::ChangeColor);
    connect(DeleteColorButton, &QPushButton::clicked, this, &ChartMaintenance::DeleteColor);
    // The activated signal comes only from a choice by the user, so setting the current company
    // while loading does not set off FlossCompanyChosen.
    connect(FlossCompany, qOverload<int>(&QComboBox::activated), this, &ChartMaintenance::FlossCompanyChosen);
    connect(Search, &QPushButton::clicked, this, &ChartMaintenance::SearchClicked);
    ConnectColor(0);
    ConnectColor(1);
}

// --- Loading -------------------------------------------------------------------------------------

void ChartMaintenance::Load()
{
    // Names the last step reached. LoadSteps updates it by reference, and it ends the error
    // message, so a failure can be placed.
    std::string marker = "Start";
    qt::WaitCursor wait;
    try {
        LoadSteps(marker);
    } catch (const std::exception& e) {
        // The constructor still completes after a failure; exec, SymbolLineSelected and OkClicked
        // test this flag so that a half-loaded key is neither shown nor written back.
        loadFailed_ = true;
        const RuntimeError error = AsRuntimeError(e);
        Tell("An unexpected error has occurred:" + NumberText(static_cast<int64_t>(error.number())) + ":" +
             error.description() + ":" + error.source() + ":" + marker);
    }
}

void ChartMaintenance::LoadSteps(std::string& marker)
{
    FrameFrequency->setVisible(false);
    // The "Options" tab holds no controls; it is shown, but cannot be chosen.
    SSTab1->setCurrentIndex(1);
    SSTab1->setTabEnabled(1, false);
    ChangeSymbol->setEnabled(false);
    // -1 is symbol mode; any other value makes the dialog work on lines.
    const bool symbolMode = view().iSymbolMode == -1;
    if (!symbolMode) {
        SymFrame1->setTitle("Line");
        SSTab1->setTabText(0, "Line");
    }
    SSTab1->setCurrentIndex(0);
    previousTab_ = 0;
    marker = "Preload A";
    // From here on edits go to the copy, and the chart's own key stays as it is until WriteBack.
    copy_.Load(graph_.ColorKey(), symbolMode);
    const int32_t lineView = view().iLineView;
    // Line lists know the views 0 and 1 only, so a line view of 2, for example, falls back to 0.
    // The choice is the dialog's own and is not written to the window's view.
    keyListView_ = symbolMode ? view().iSymbolView : (lineView == 0 || lineView == 1 ? lineView : 0);
    marker = "Preload B";
    qt::PlaceDialog(*this);
    marker = "Preload C";
    // iFlossTableLast is the highest index, so the loop includes it; -1 leaves the box empty.
    for (int32_t i = 0; i <= iFlossTableLast; ++i)
        FlossCompany->addItem(qt::FromAnsi(FixedBytesToString(FlossTables.at(static_cast<size_t>(i)).TableName)));
    if (iFlossTableCur >= 0 && iFlossTableCur <= iFlossTableLast)
        FlossCompany->setCurrentIndex(iFlossTableCur);
    marker = "Preload F";
    FillFlossColorList(*MhListBox, kTitle);
    marker = "Postload A";
    const int listHeight = KeyListHeight(symbolMode);
    ListChart->setPictureSize(ListChartContainer->width(), listHeight);
    // A list shorter than its viewport (the line styles) gives a maximum below 0; the bar then
    // stays at 0 and out of use instead of moving the list down.
    const int scrollMaximum = listHeight - ListChartContainer->height() + 2;
    // A list of 1000 pixels in a container of 400 scrolls to 602, the 2 extra pixels included.
    VScroll1->setRange(0, std::max(0, scrollMaximum));
    VScroll1->setEnabled(scrollMaximum > 0);
    VScroll1->setSingleStep(10);
    VScroll1->setPageStep(ListChartContainer->height());
    marker = "Postload B";
    ListChart->clear(kLightGrey);
    RedrawList();
    marker = "Postload C";
    ListChart->setVisible(true);
}

int ChartMaintenance::exec()
{
    // The user has already seen the error message, so the dialog is not opened and the caller gets
    // the same answer as for Cancel.
    if (loadFailed_)
        return QDialog::Rejected;
    return QDialog::exec();
}

void ChartMaintenance::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Activate();
}

void ChartMaintenance::Activate()
{
    // Tested when the dialog is shown and not while loading, so the caller has to set it before
    // exec. Delete is not among the controls switched off here, as DeleteEntry has its own branch
    // for this mode.
    if (!AreaOnly)
        return;
    for (QWidget* w : {static_cast<QWidget*>(Add), static_cast<QWidget*>(ChangeColorButton),
                       static_cast<QWidget*>(DeleteColorButton), static_cast<QWidget*>(ChangeSymbol),
                       static_cast<QWidget*>(SymFrame1), static_cast<QWidget*>(color_[0].frame),
                       static_cast<QWidget*>(color_[1].frame), static_cast<QWidget*>(FlossFrame),
                       color_[0].swatch, color_[1].swatch})
        w->setEnabled(false);
    FlossCompany->setEnabled(false);
    MhListBox->setEnabled(false);
}

// --- The list --------------------------------------------------------------------------------------

void ChartMaintenance::RedrawList()
{
    // Drawing errors are caught and reported here, so one that happens during loading does not set
    // loadFailed_.
    try {
        RedrawKeyList(ListChart->dc(), copy_, keyListView_);
    } catch (const std::exception& e) {
        const RuntimeError error = AsRuntimeError(e);
        CurrentPrompt().message(NumberText(static_cast<int64_t>(error.number())) + error.description(), MsgButtons::Ok,
                                MsgIcon::None, kTitle + ":LoadSymbols");
    }
}

void ChartMaintenance::DrawEntry(int32_t i) { DrawKeyEntry(ListChart->dc(), copy_, i, keyListView_); }

void ChartMaintenance::DrawPreview()
{
    if (symbols())
        DrawBaseSymbol(BaseSymbol->dc(), copy_);
    else
        DrawBaseLine(BaseSymbol->dc(), copy_);
}

void ChartMaintenance::ListReleased(int x, int y)
{
    // A negative result means the click met no entry, and the present selection then stays.
    const int32_t i = KeyListHitTest(copy_.EntryCount, x, y);
    if (i >= 0)
        SymbolLineSelected(i);
}

void ChartMaintenance::ToggleView()
{
    keyListView_ = ToggledKeyListView(keyListView_, symbols());
    RedrawList();
}

// --- Selecting -------------------------------------------------------------------------------------

void ChartMaintenance::StoreSelectedColors()
{
    // A symbol entry carries two colors, a line entry only the first.
    if (symbols())
        StoreBothColors();
    else
        StoreColor1();
}

void ChartMaintenance::DropSelection()
{
    if (!copy_.HasSelection())
        return;
    // Stored while CurrentEntry still points at the entry, and before it is redrawn, so that the
    // list shows the colors just edited.
    StoreSelectedColors();
    UnhighlightKeyEntry(ListChart->dc(), copy_.CurrentEntry);
    DrawEntry(copy_.CurrentEntry);
    copy_.CurrentEntry = -1;
}

void ChartMaintenance::SymbolLineSelected(int32_t i)
{
    // EntryCount is the highest index, not a number of entries: with EntryCount 4, entries 0 to 4
    // are accepted.
    if (loadFailed_ || i < 0 || i > copy_.EntryCount)
        return;
    // Must come before CurrentEntry changes; otherwise the old entry's color fields would be
    // stored under the new one.
    DropSelection();
    copy_.CurrentEntry = i;
    HighlightKeyEntry(ListChart->dc(), i);
    ShowSelection();
    ChangeSymbol->setEnabled(!AreaOnly);
}

void ChartMaintenance::ShowSelection()
{
    LoadColorFields(0);
    if (symbols()) {
        for (QLabel* label : color_[1].summary)
            label->clear();
    }
    LoadColorFields(1);
    DrawPreview();
    if (symbols())
        ShowCounts();
    FrameFrequency->setVisible(symbols());
    PlacePreview();
    SSTab1->setCurrentIndex(0);
}

void ChartMaintenance::ShowCounts()
{
    const StitchCounts counts = copy_.Counts(graph_);
    CountFull->setText(QString::fromStdString(NumberText(static_cast<int64_t>(counts.full))));
    CountHalf->setText(QString::fromStdString(NumberText(static_cast<int64_t>(counts.half))));
    CountQtr->setText(QString::fromStdString(NumberText(static_cast<int64_t>(counts.quarter))));
}

void ChartMaintenance::PlacePreview()
{
    const QWidget* swatch = color_[0].swatch;
    // The swatch's corner is converted to dialog coordinates because it lies inside nested frames,
    // whose positions count from their own corners.
    DummyPicture->setGeometry(QRect(swatch->mapTo(this, QPoint(0, 0)), QSize(65, 80)));
    DummyPicture->raise();
}

void ChartMaintenance::ResetSelectionControls()
{
    ClearColorFields(0);
    BaseSymbol->clear(kWhite);
    ChangeSymbol->setEnabled(false);
    SSTab1->setCurrentIndex(0);
}

// --- Adding, changing, deleting ----------------------------------------------------------------

ChartMaintenance::PickerResult ChartMaintenance::RunPicker(int32_t multiSelect, int32_t current)
{
    // The picker differs by mode but both kinds offer the same grid, so the rest of the method
    // serves symbols and lines alike.
    std::unique_ptr<PickerDialog> picker;
    if (symbols())
        picker = std::make_unique<SelectSymbol>(this);
    else
        picker = std::make_unique<SelectLine>(this);
    PickerGrid& grid = picker->grid();
    grid.MultiSelect = multiSelect;
    // Marks the cells already in the key. The flags must cover every cell of the grid, since they
    // are indexed without a check.
    const std::vector<int32_t> flags = copy_.InKeyFlags();
    for (int32_t c = 0; c < grid.cellCount(); ++c)
        grid.SendHitArray(c, flags[static_cast<size_t>(c)]);
    grid.Current = current;
    picker->exec();
    PickerResult result;
    // The outcome is taken from the grid and not from exec's return value, and it is copied out
    // before the picker is destroyed at the end of this method.
    result.current = grid.Current;
    result.picked.assign(static_cast<size_t>(grid.cellCount()), 0);
    for (int32_t c = 0; c < grid.cellCount(); ++c)
        grid.ReceiveHitArray(c, result.picked[static_cast<size_t>(c)]);
    return result;
}

void ChartMaintenance::AddToKey()
{
    if (copy_.IsFull()) {
        Tell(symbols() ? "No more symbols can be added" : "No more lines can be added");
        return;
    }
    // Stores the old entry's colors and leaves nothing selected, which lets the first added entry
    // become the selection in the loop below.
    DropSelection();
    // Multiple choice is on (-1) and no cell is current (-1).
    const std::vector<int32_t> added = copy_.AddPicked(RunPicker(-1, -1).picked);
    for (int32_t n : added) {
        ClearColorFields(0);
        ClearColorFields(1);
        // True for the first new entry only: if entries 5, 6 and 7 are added, 5 is selected and
        // the other two are just drawn.
        if (!copy_.HasSelection()) {
            copy_.CurrentEntry = n;
            HighlightKeyEntry(ListChart->dc(), n);
        }
        DrawEntry(n);
    }
    // If nothing was picked, the earlier selection has still been dropped.
    if (!added.empty()) {
        ShowSelection();
        ChangeSymbol->setEnabled(!AreaOnly);
    }
}

void ChartMaintenance::ChangeEntry()
{
    if (!copy_.HasSelection())
        return;
    const int32_t entry = copy_.CurrentEntry;
    // A count of 0 or more means the chart holds at least one special, and the entry with the
    // default glyph is tied to those, so it must keep its symbol.
    if (symbols() && graph_.iCountSpecials() >= 0 && copy_.KeySymbols[static_cast<size_t>(entry)].glyph == kDefaultGlyph) {
        Tell("This symbol cannot be changed to another symbol as it is used for French knots.");
        return;
    }
    // Single choice, opened on the entry's present cell.
    if (copy_.ChangeSelectedTo(RunPicker(0, copy_.PickerCell(entry)).current))
        DrawPreview();
    // The fields are refreshed from the copy before they are stored, so that what is stored
    // belongs to the entry as it now stands.
    LoadColorFields(0);
    LoadColorFields(1);
    StoreSelectedColors();
    DrawEntry(entry);
}

void ChartMaintenance::DeleteEntry()
{
    if (!copy_.HasSelection()) {
        Tell(symbols() ? "No symbol is selected" : "No line is selected");
        return;
    }
    if (AreaOnly) {
        // Works on the chart and not on the copy; the entry remains in the key and in the list.
        DeleteEntryInArea(graph_, symbols(), copy_.CurrentEntry, view(), edit());
        return;
    }
    // Kept because DeleteSelected can clear CurrentEntry, and the highlight must still be removed
    // from the old place.
    const int32_t e = copy_.CurrentEntry;
    copy_.DeleteSelected();
    if (!copy_.HasSelection()) {
        UnhighlightKeyEntry(ListChart->dc(), e);
        ResetSelectionControls();
    } else {
        // The selection has survived the deletion, so the fields must show the entry it now stands
        // on.
        ShowSelection();
    }
    RedrawList();
}

void ChartMaintenance::OkClicked()
{
    if (loadFailed_) {
        reject();
        return;
    }
    {
        // Marked changed whether or not anything changed; the caller repaints.
        EditTransaction edit(graph_, view(), kTitle, {EditTransaction::Repaint::None, true});
        edit.MarkChanged();
        // Colors still in the fields have not reached the copy yet; without this step the last
        // edit would be missing from what is written back.
        if (copy_.HasSelection())
            StoreSelectedColors();
        copy_.WriteBack(graph_);
        // Follows WriteBack because it checks the window's drawing color against the chart's new
        // key.
        KeepDrawingColorInKey(view(), graph_.ColorKey(), symbols(), QueuedRemovals(copy_));
    }
    // The transaction has ended with the block above, so the chart is settled before the caller
    // goes on to repaint.
    accept();
}

} // namespace gmh::colorkey
