/*
 * Edits the current floss table through a list and a set of fields. A picked row is copied into
 * EditEntry and shown; Add and Change read the fields back into EditEntry and store it in the
 * global arrays. FlossEntries and FlossRGB share one index, while FlossSortIndex maps each list
 * row to that index, so the three must change together. Setting a control also fires its handler,
 * and the flags filling_ and iSettingRGB hold back the handlers that would interfere.
 * EditFlossTable runs the dialog and then writes or rereads the file according to the Modified
 * flag.
 */
#include "colorkey/FlossTableEditor.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <limits>

#include "colorkey/DialogFailure.h"
#include "colorkey/EntryColorFields.h"
#include "colorkey/FlossColorList.h"
#include "colorkey/FlossListPrint.h"
#include "colorkey/FlossTables.h"
#include "colorkey/TypedNumber.h"
#include "platform/BasicNumerics.h"
#include "platform/FileIO.h"
#include "platform/FixedText.h"
#include "platform/Prompt.h"
#include "platform/qt/DialogPlacement.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/TextConvert.h"
#include "platform/qt/WaitCursor.h"
#include "settings/Options.h"

namespace gmh::colorkey {

namespace {

const std::string kLoadTitle = "Change Floss Table";
const std::string kTableTitle = "Change Color Table";
const std::string kLookupTitle = "Edit Floss Table";
constexpr const char* kRgbNames[3] = {"Red", "Green", "Blue"};

FlossTableInfo& CurrentTableInfo() { return FlossTables.at(static_cast<size_t>(iFlossTableCur)); }

QString Text(const std::string& ansi) { return qt::FromAnsi(ansi); }

template <size_t N>
QString Trimmed(const uint8_t (&field)[N])
{
    return Text(Trim(FixedBytesToString(field)));
}

// Returns a reference, so assigning to it changes the entry. The order 0 red, 1 green, 2 blue is
// shared with kRgbNames, RGBNo1 and HScroll.
int16_t& Component(FlossEntry& entry, int k) { return k == 0 ? entry.Red : k == 1 ? entry.Green : entry.Blue; }

QLineEdit* Box(QWidget* parent, const QString& name, int maxLength)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    return box;
}

QPushButton* Button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // A dialog's push buttons are auto-default unless told otherwise, and Enter in a text field
    // would then press one of them.
    button->setAutoDefault(false);
    return button;
}

} // namespace

ChgFloss::ChgFloss(QWidget* parent) : QDialog(parent)
{
    EditEntry.Red = EditEntry.Green = EditEntry.Blue = -1;
    // The controls must exist before they are connected or filled, as both later steps use the
    // pointers set here.
    BuildControls();
    ConnectControls();
    Load();
}

ChgFloss::~ChgFloss() = default;

// --- Controls ------------------------------------------------------------------------------------

void ChgFloss::BuildControls()
{
    setObjectName("ChgFloss");
    setWindowTitle("Edit Floss Table");
    MhListBox = new FlossColorList(this);
    MhListBox->setObjectName("MhListBox");
    MhListBox->setMinimumSize(250, 380);
    NoColors = new QLabel(this);
    NoColors->setObjectName("NoColors");
    auto* left = new QVBoxLayout;
    left->addWidget(MhListBox);
    left->addWidget(NoColors);
    auto* right = new QVBoxLayout;
    right->addWidget(BuildFields());
    right->addWidget(BuildButtons());
    auto* all = new QHBoxLayout(this);
    all->addLayout(left);
    all->addLayout(right);
}

QWidget* ChgFloss::BuildFields()
{
    auto* fields = new QWidget(this);
    auto* tableFrame = new QGroupBox("Table Name", fields);
    TableName = new QLabel(tableFrame);
    TableName->setObjectName("TableName");
    (new QVBoxLayout(tableFrame))->addWidget(TableName);
    auto* sortFrame = new QGroupBox("Sort Order", fields);
    SortOrder = new QLabel(sortFrame);
    SortOrder->setObjectName("SortOrder");
    (new QVBoxLayout(sortFrame))->addWidget(SortOrder);
    auto* frames = new QHBoxLayout;
    frames->addWidget(tableFrame);
    frames->addWidget(sortFrame);

    auto* form = new QFormLayout;
    form->addRow("Color No.", ColorNo = Box(fields, "ColorNo", 7));
    form->addRow("Short Name", ShortName = Box(fields, "ShortName", 15));
    form->addRow("Long Name", LongName = Box(fields, "LongName", 40));
    form->addRow("DMC Equiv.", DMCEquiv = Box(fields, "DMCEquiv", 7));
    form->addRow("Family", Family = Box(fields, "Family", 7));
    form->addRow("Family Item", FamilyItem = Box(fields, "FamilyItem", 7));

    auto* rgbFrame = new QGroupBox("Color RGB Values", fields);
    auto* rgb = new QFormLayout(rgbFrame);
    for (int k = 0; k < 3; ++k) {
        RGBNo1[k] = Box(rgbFrame, "RGBNo1_" + QString::number(k), 3);
        RGBNo1[k]->setFixedWidth(44);
        HScroll[k] = new QScrollBar(Qt::Horizontal, rgbFrame);
        HScroll[k]->setObjectName(QString("HScroll") + kRgbNames[k]);
        // ReadFields takes the color from the bars, so this range is what keeps stored components
        // within 0 to 255.
        HScroll[k]->setRange(0, 255);
        HScroll[k]->setMinimumWidth(160);
        auto* row = new QHBoxLayout;
        row->addWidget(RGBNo1[k]);
        row->addWidget(HScroll[k]);
        rgb->addRow(kRgbNames[k], row);
    }
    auto* sampleFrame = new QGroupBox("Color", fields);
    ColorPicture = new QWidget(sampleFrame);
    ColorPicture->setObjectName("ColorPicture");
    // A plain child widget paints no background of its own; without this the palette color set by
    // PaintSample would not show.
    ColorPicture->setAutoFillBackground(true);
    ColorPicture->setMinimumSize(60, 60);
    (new QVBoxLayout(sampleFrame))->addWidget(ColorPicture);
    auto* colors = new QHBoxLayout;
    colors->addWidget(rgbFrame, 1);
    colors->addWidget(sampleFrame);

    auto* column = new QVBoxLayout(fields);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(frames);
    column->addLayout(form);
    column->addLayout(colors);
    return fields;
}

QWidget* ChgFloss::BuildButtons()
{
    auto* buttons = new QWidget(this);
    AddButton = Button(buttons, "AddEntry", "Add");
    ChangeButton = Button(buttons, "ChangeEntry", "Change");
    DeleteButton = Button(buttons, "DeleteEntry", "Delete");
    GetDMCButton = Button(buttons, "GetDMC", "Get DMC");
    ResortButton = Button(buttons, "Resort", "Sort");
    PrintButton = Button(buttons, "PrintList", "Print");
    OK = Button(buttons, "OK", "OK");
    Cancel = Button(buttons, "Cancel", "Cancel");
    auto* grid = new QGridLayout(buttons);
    grid->setContentsMargins(0, 0, 0, 0);
    const QPushButton* order[] = {AddButton, ChangeButton, DeleteButton, GetDMCButton,
                                  ResortButton, PrintButton, OK, Cancel};
    // Four buttons to a row: Print, at i = 5, lands in row 1, column 1.
    for (int i = 0; i < 8; ++i)
        grid->addWidget(const_cast<QPushButton*>(order[i]), i / 4, i % 4);
    return buttons;
}

void ChgFloss::ConnectControls()
{
    // Clearing, filling or reselecting in code can also change the selection. Without the flag,
    // PickRow would then overwrite EditEntry and whatever stands in the fields.
    connect(MhListBox, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!filling_)
            PickRow();
    });
    // Box and bar of one component update each other: scrolling writes the text, typing moves the
    // bar, and leaving the box tidies both.
    for (int k = 0; k < 3; ++k) {
        connect(HScroll[k], &QScrollBar::valueChanged, this, [this, k] { RgbScrolled(k); });
        connect(RGBNo1[k], &QLineEdit::textChanged, this, [this, k] { RgbTyped(k); });
        connect(RGBNo1[k], &QLineEdit::editingFinished, this, [this, k] { RgbLeft(k); });
    }
    connect(Family, &QLineEdit::textChanged, this, [this] { WholeNumberTyped(*Family, iLastFamily); });
    connect(FamilyItem, &QLineEdit::textChanged, this, [this] { WholeNumberTyped(*FamilyItem, iLastItem); });
    connect(AddButton, &QPushButton::clicked, this, &ChgFloss::AddEntry);
    connect(ChangeButton, &QPushButton::clicked, this, &ChgFloss::ChangeEntry);
    connect(DeleteButton, &QPushButton::clicked, this, &ChgFloss::DeleteEntry);
    connect(GetDMCButton, &QPushButton::clicked, this, &ChgFloss::GetDMC);
    connect(ResortButton, &QPushButton::clicked, this, &ChgFloss::Resort);
    connect(PrintButton, &QPushButton::clicked, this, &ChgFloss::PrintList);
    connect(OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancel, &QPushButton::clicked, this, &ChgFloss::reject);
}

// --- Loading -------------------------------------------------------------------------------------

void ChgFloss::Load()
{
    // Held in an optional so that the failure path can end the wait cursor before it shows its
    // message.
    std::optional<qt::WaitCursor> wait(std::in_place);
    try {
        TableName->setText(Text(FixedBytesToString(CurrentTableInfo().TableName)));
        SortOrder->setText(settings::iFlossSort != 0 ? "Sorted by family" : "Sorted by color number");
        ShowColorCount();
        qt::PlaceDialog(*this);
        FillFlossList();
        // Table 0 is the DMC table itself, the one ReadDMC looks colors up in, so the look-up is
        // offered only for the others.
        const bool otherTable = iFlossTableCur != 0;
        if (otherTable)
            ReadDMC();
        GetDMCButton->setEnabled(otherTable);
    } catch (const std::exception& e) {
        wait.reset();
        loadFailed_ = true;
        ReportUnexpectedError(e, kLoadTitle);
        // Nothing of a half-loaded editor is kept: the table is read again from its file.
        if (iFlossTableCur >= 0 && iFlossTableCur < kMaxFlossTables)
            CurrentTableInfo().Modified = 0;
    }
}

int ChgFloss::exec()
{
    if (loadFailed_)
        return QDialog::Rejected;
    return QDialog::exec();
}

// QDialog calls this virtual method for Esc and for the window's close button too, so the flag
// need be cleared only here.
void ChgFloss::reject()
{
    // Cancel, Esc and the close button all throw the edits away.
    CurrentTableInfo().Modified = 0;
    QDialog::reject();
}

void ChgFloss::ShowColorCount()
{
    // LastIndex is the index of the last color, not a count: 9 shows as 10, and -1 as 0.
    NoColors->setText(Text("Number of colors in table:" + NumberText(static_cast<int64_t>(FlossHeader.LastIndex) + 1)));
}

void ChgFloss::FillFlossList()
{
    filling_ = true;
    MhListBox->SetRedraw(false);
    MhListBox->Clear();
    // Row p shows entry FlossSortIndex[p]: with an index of 2, 0, 1 the top row shows entry 2.
    // PickRow goes back from row to entry by the same index.
    for (int32_t p = 0; p <= FlossHeader.LastIndex; ++p) {
        const auto e = static_cast<size_t>(FlossSortIndex.at(static_cast<size_t>(p)));
        const FlossEntry& entry = FlossEntries.at(e);
        // The mask keeps the low 24 bits of the color value and drops the top byte.
        MhListBox->AddRow(FlossRowText(entry), FlossRGB.at(e) & 0xFFFFFF, FlossRowTextColor(entry));
    }
    MhListBox->SetRedraw(true);
    filling_ = false;
}

void ChgFloss::ReadDMC()
{
    // Emptied first, so that a failed read leaves no entries of an earlier one. The file is parsed
    // into a local table, and the members are set only once that has succeeded.
    DMCEntries.clear();
    DMCHeader = FlossTableHeader();
    try {
        FlossTableContents table = ParseFlossTable(ReadWholeFile(FlossTableFile(0), kMaxFlossTableBytes), "DMC");
        DMCHeader = table.header;
        DMCEntries = std::move(table.entries);
    } catch (const std::exception&) {
        // Without a sound DMC table the look-up finds nothing; the editor works on.
    }
}

// --- Picking and showing a color -----------------------------------------------------------------

void ChgFloss::PickRow()
{
    // Cleared before the checks, so that an empty selection leaves no row picked and Change and
    // Delete refuse to act.
    iSelectedRow = iSelectedEntry = -1;
    const int32_t row = MhListBox->SelectedRow();
    if (row < 0 || row > FlossHeader.LastIndex)
        return;
    iSelectedRow = row;
    iSelectedEntry = FlossSortIndex.at(static_cast<size_t>(row));
    // EditEntry is a copy: editing the fields leaves the table alone until ChangeEntry stores it.
    // The row is recorded before LoadColor because the sample is painted only while iSelectedRow
    // is 0 or more.
    EditEntry = FlossEntries.at(static_cast<size_t>(iSelectedEntry));
    LoadColor();
}

// Each setText that changes a text runs that box's handler, so loading the color boxes also
// updates EditEntry, the bars and the sample through RgbTyped.
void ChgFloss::LoadColor()
{
    ColorNo->setText(Trimmed(EditEntry.Number));
    ShortName->setText(Trimmed(EditEntry.ShortName));
    LongName->setText(Trimmed(EditEntry.LongName));
    for (int k = 0; k < 3; ++k) {
        // A value outside 0 to 255 shows held to that range, as the scroll bar can take it.
        const int value = std::clamp<int>(Component(EditEntry, k), 0, 255);
        RGBNo1[k]->setText(QString::number(value));
        HScroll[k]->setValue(value);
    }
    Family->setText(QString::number(EditEntry.Family));
    FamilyItem->setText(QString::number(EditEntry.Item));
    // These are the values WholeNumberTyped puts back when a later entry is refused.
    iLastFamily = EditEntry.Family;
    iLastItem = EditEntry.Item;
    DMCEquiv->setText(Trimmed(EditEntry.DMCEquiv));
}

void ChgFloss::RgbScrolled(int k)
{
    // The bar is being moved by RgbTyped. Writing its value back would replace the text under the
    // user's cursor, for instance turning "07" into "7".
    if (iSettingRGB)
        return;
    // Changing the text runs RgbTyped, which puts the value into EditEntry, the entry the sample
    // is painted from.
    RGBNo1[k]->setText(QString::number(HScroll[k]->value()));
    PaintColorSample();
}

void ChgFloss::RgbTyped(int k)
{
    const double value = TypedValue(qt::ToAnsi(RGBNo1[k]->text()));
    // An out-of-range text is left standing while the user types: "300" moves the bar to 3, then
    // to 30, and the last digit changes nothing until the box is left.
    if (value < 0 || value > 255)
        return;
    iSettingRGB = true;
    Component(EditEntry, k) = static_cast<int16_t>(CLng(value));
    HScroll[k]->setValue(Component(EditEntry, k));
    iSettingRGB = false;
    PaintColorSample();
}

void ChgFloss::RgbLeft(int k)
{
    // Taken before setText replaces the box's content, so that text and bar are both worked out
    // from what the user typed.
    const std::string text = qt::ToAnsi(RGBNo1[k]->text());
    RGBNo1[k]->setText(Text(NormalisedRgbText(text)));
    HScroll[k]->setValue(RgbValueOf(text));
}

// Accepts 0 to 999 and otherwise restores the last accepted number: typing 1234 goes back to 123.
// The limits passed, -1 and 1000, lie one step outside the accepted range.
void ChgFloss::WholeNumberTyped(QLineEdit& box, int32_t& last)
{
    const int32_t value = TypedWholeNumber(qt::ToAnsi(box.text()), -1, 1000);
    if (value >= 0 && value <= 999)
        last = value;
    else
        box.setText(QString::number(last));
}

void ChgFloss::PaintColorSample()
{
    if (iSelectedRow >= 0)
        PaintSample(EditEntry);
}

void ChgFloss::PaintSample(const FlossEntry& entry)
{
    QPalette palette = ColorPicture->palette();
    // QColor takes components from 0 to 255 only, while an entry can hold others, such as the -1
    // that EditEntry starts with.
    palette.setColor(QPalette::Window, QColor(std::clamp<int>(entry.Red, 0, 255), std::clamp<int>(entry.Green, 0, 255),
                                              std::clamp<int>(entry.Blue, 0, 255)));
    ColorPicture->setPalette(palette);
}

QColor ChgFloss::SampleColor() const { return ColorPicture->palette().color(QPalette::Window); }

// --- Add, Change, Delete, Sort ------------------------------------------------------------------

void ChgFloss::Tell(const std::string& text, const std::string& title)
{
    CurrentPrompt().message(text, MsgButtons::Ok, MsgIcon::None, title);
}

// Gathers the fields into EditEntry without touching the table; AddEntry and ChangeEntry store the
// result.
void ChgFloss::ReadFields()
{
    std::string number = qt::ToAnsi(ColorNo->text());
    NormaliseFlossNumber(number);
    StringToFixedBytes(EditEntry.Number, number);
    // After GetDMC, EditEntry is a copy of a DMC entry, so the company has to be set again to that
    // of the table being edited.
    CopyFixedBytes(EditEntry.Company, CurrentTableInfo().Company);
    StringToFixedBytes(EditEntry.ShortName, Trim(qt::ToAnsi(ShortName->text())));
    StringToFixedBytes(EditEntry.LongName, Trim(qt::ToAnsi(LongName->text())));
    EditEntry.Red = static_cast<int16_t>(HScroll[0]->value());
    EditEntry.Green = static_cast<int16_t>(HScroll[1]->value());
    EditEntry.Blue = static_cast<int16_t>(HScroll[2]->value());
    // The limits are those of int16_t, the type both numbers are cast to.
    constexpr int32_t low = std::numeric_limits<int16_t>::min(), high = std::numeric_limits<int16_t>::max();
    EditEntry.Family = static_cast<int16_t>(TypedWholeNumber(qt::ToAnsi(Family->text()), low, high));
    EditEntry.Item = static_cast<int16_t>(TypedWholeNumber(qt::ToAnsi(FamilyItem->text()), low, high));
    StringToFixedBytes(EditEntry.DMCEquiv, qt::ToAnsi(DMCEquiv->text()));
}

// Whichever name is blank takes the other one. With only a number given, both stay blank.
void ChgFloss::FillInMissingName()
{
    if (Trim(FixedBytesToString(EditEntry.ShortName)).empty())
        CopyFixedBytes(EditEntry.ShortName, EditEntry.LongName);
    if (Trim(FixedBytesToString(EditEntry.LongName)).empty())
        CopyFixedBytes(EditEntry.LongName, EditEntry.ShortName);
}

void ChgFloss::AddEntry()
{
    ReadFields();
    const int32_t last = FlossHeader.LastIndex;
    // Grows the three arrays together by 50 while one slot is still spare: with 500 slots and
    // LastIndex 498, 499 reaches the limit and the size becomes 550. Resizing can move the arrays,
    // so no reference into them may be held across this.
    if (last + 1 >= static_cast<int32_t>(FlossEntries.size()) - 1) {
        const size_t size = FlossEntries.size() + 50;
        FlossEntries.resize(size);
        FlossRGB.resize(size);
        FlossSortIndex.resize(size);
    }
    // Tested before LastIndex moves, so a refused color leaves the table's contents and its
    // Modified flag as they were.
    if (Trim(FixedBytesToString(EditEntry.Number)).empty() && Trim(FixedBytesToString(EditEntry.ShortName)).empty() &&
        Trim(FixedBytesToString(EditEntry.LongName)).empty()) {
        Tell("A color name or number must be present to add the new color", kTableTitle);
        return;
    }
    FillInMissingName();
    const auto at = static_cast<size_t>(last + 1);
    FlossHeader.LastIndex = last + 1;
    FlossEntries.at(at) = EditEntry;
    // The new color goes last in the entries, the display order and the list alike: after
    // LastIndex 9 it is entry 10 in row 10, so PickRow finds it. It moves to its sorted place at
    // the next sort.
    FlossSortIndex.at(at) = last + 1;
    FlossRGB.at(at) = FlossColorValue(EditEntry);
    filling_ = true;
    MhListBox->AddRow(FlossRowText(EditEntry), FlossRGB.at(at) & 0xFFFFFF, kBlack);
    filling_ = false;
    // EditFlossTable tests only for a value other than 0, which makes it write the table.
    CurrentTableInfo().Modified = -1;
    ShowColorCount();
}

void ChgFloss::ChangeEntry()
{
    if (iSelectedRow == -1) {
        Tell("No color has been selected to change", kTableTitle);
        return;
    }
    ReadFields();
    FillInMissingName();
    const auto e = static_cast<size_t>(iSelectedEntry);
    FlossEntries.at(e) = EditEntry;
    FlossRGB.at(e) = FlossColorValue(EditEntry);
    // The row is updated where it stands, even if its number or family changed; it keeps its text
    // color, and its place until the next sort.
    MhListBox->SetRowText(iSelectedRow, FlossRowText(EditEntry));
    MhListBox->SetRowColor(iSelectedRow, FlossRGB.at(e) & 0xFFFFFF, MhListBox->RowTextColor(iSelectedRow));
    CurrentTableInfo().Modified = -1;
}

void ChgFloss::DeleteEntry()
{
    if (iSelectedRow == -1) {
        Tell("No color has been selected to change", kTableTitle);
        return;
    }
    if (FlossHeader.LastIndex < 1) {
        Tell("The color cannot be deleted. The color table must have at least one color.", kTableTitle);
        return;
    }
    // Closes the gap: with LastIndex 4 and entry 1 deleted, entries 2 to 4 move to 1 to 3.
    // FlossRGB shifts by the same range, or colors would belong to the wrong entries.
    const auto from = FlossEntries.begin() + iSelectedEntry;
    const auto end = FlossEntries.begin() + FlossHeader.LastIndex + 1;
    std::move(from + 1, end, from);
    std::move(FlossRGB.begin() + iSelectedEntry + 1, FlossRGB.begin() + FlossHeader.LastIndex + 1,
              FlossRGB.begin() + iSelectedEntry);
    --FlossHeader.LastIndex;
    // FlossSortIndex still names the positions from before the shift, so it must be sorted anew,
    // with LastIndex already lowered, before the list is filled from it.
    SortFlossTable(settings::iFlossSort);
    FillFlossList();
    CurrentTableInfo().Modified = -1;
    ShowColorCount();
    // No row is picked any more, but the fields still hold the deleted color, so Add can put it
    // back.
    iSelectedRow = iSelectedEntry = -1;
}

void ChgFloss::Resort()
{
    // The pick is kept by entry number, which relies on the sort reordering FlossSortIndex and
    // leaving the entries in place.
    SortFlossTable(settings::iFlossSort);
    FillFlossList();
    if (iSelectedEntry < 0)
        return;
    // The picked color keeps its pick in the new order, so Change still names its own row.
    for (int32_t p = 0; p <= FlossHeader.LastIndex; ++p)
        if (FlossSortIndex.at(static_cast<size_t>(p)) == iSelectedEntry)
            iSelectedRow = p;
    // Keeps PickRow from running, which would reload the fields and lose edits not yet stored with
    // Change.
    filling_ = true;
    MhListBox->SetSelectedRow(iSelectedRow);
    filling_ = false;
}

// --- DMC look-up and print -----------------------------------------------------------------------

void ChgFloss::GetDMC()
{
    const std::string d = Trim(qt::ToAnsi(DMCEquiv->text()));
    if (d.empty()) {
        Tell("No DMC color was entered.", kLookupTitle);
        return;
    }
    // LoadColor overwrites this box with the DMC entry's number; the user's own color number is
    // put back afterwards.
    const QString number = ColorNo->text();
    for (const FlossEntry& entry : DMCEntries) {
        // Numbers are compared as trimmed text, so "0310" does not match "310". The loop runs to
        // the end: of several matches the last stays shown, and with none the fields keep their
        // content.
        if (Trim(FixedBytesToString(entry.Number)) != d)
            continue;
        EditEntry = entry;
        LoadColor();
        ColorNo->setText(number);
        DMCEquiv->setText(Text(d));
        // Painted directly, because PaintColorSample does nothing while no row is picked.
        PaintSample(EditEntry);
    }
}

void ChgFloss::PrintList()
{
    // The printout follows FlossSortIndex, so colors added at the end are sorted into place first.
    SortFlossTable(settings::iFlossSort);
    FillFlossList();
    PrintFlossList();
}

void EditFlossTable()
{
    if (iFlossTableCur < 0 || iFlossTableCur > iFlossTableLast)
        return;
    {
        // The inner block destroys the dialog before the table is written or read again.
        ChgFloss dialog(QApplication::activeWindow());
        dialog.exec();
    }
    // The flag decides, not the result of exec: a cancelled or failed dialog has cleared it, so
    // rereading the file drops the edits made in memory.
    if (FlossTables.at(static_cast<size_t>(iFlossTableCur)).Modified != 0)
        WriteFlossTable();
    else
        ReadFlossTable();
}

} // namespace gmh::colorkey
