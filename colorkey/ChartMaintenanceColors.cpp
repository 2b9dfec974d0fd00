// The color side of the key editor: the two colors of the selected entry in their fields, the
// swatch, the floss list with its search, and the switch of the current floss table.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>

#include "colorkey/ChartMaintenance.h"
#include "colorkey/FlossColorList.h"
#include "colorkey/FlossTableChoice.h"
#include "colorkey/FlossTables.h"
#include "colorkey/KeyListDrawing.h"
#include "colorkey/MouseUpButton.h"
#include "document/FlossConversion.h"
#include "document/ViewRecords.h"
#include "platform/BasicNumerics.h"
#include "platform/FixedText.h"
#include "platform/FlagScope.h"
#include "platform/Prompt.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/TextConvert.h"

namespace gmh::colorkey {

namespace {

// Moves the two colors of the selected entry between the working copy and the dialog. Loading goes
// from the working record through fields_ and summaries_ to the controls, and storing takes the
// same path back, so a store writes whatever the boxes hold at that moment. Index n is 0 for color
// 1 and 1 for color 2 throughout. Two flags, settingFields_ and SliderFromText, keep the change
// signals of text boxes and sliders from answering each other. Picked floss colors are converted
// straight into the working record and then loaded.
const std::string kTitle = "Change Color Key";
// Tab positions as BuildControls adds them, after Symbol (0) and Options (1). TabChanged and
// UpdateSwatch calculate with them, so color n is on tab 2 + n.
constexpr int kColor1Tab = 2;
constexpr int kColor2Tab = 3;

void Tell(const std::string& text) { CurrentPrompt().message(text, MsgButtons::Ok, MsgIcon::None, kTitle); }

QString Ansi(const std::string& s) { return qt::FromAnsi(s); }

// Changes only the palette's Window role. The color shows because BuildControls turns on
// autoFillBackground for DummyPicture.
void SetBackground(QWidget& widget, Rgb color)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, qt::ToQColor(color));
    widget.setPalette(palette);
}

} // namespace

// Gives a reference into the working copy, so an assignment through it takes effect there at once.
// There must be a selection; the callers here check HasSelection first.
ColorKeyColor& ChartMaintenance::WorkingColor(int n)
{
    return n == 0 ? copy_.Color1(copy_.CurrentEntry) : copy_.Color2(copy_.CurrentEntry);
}

// The lambdas keep a reference to an element of color_, a member array, so it stays valid as long
// as the dialog.
void ChartMaintenance::ConnectColor(int n)
{
    ColorWidgets& c = color_[static_cast<size_t>(n)];
    for (int i = 0; i < 3; ++i) {
        QSlider* slider = c.slider[static_cast<size_t>(i)];
        QLineEdit* text = c.rgbText[static_cast<size_t>(i)];
        connect(slider, &QSlider::valueChanged, this, [this, n, i] { SliderChanged(n, i); });
        connect(text, &QLineEdit::textChanged, this, [this, n, i] { RgbTextChanged(n, i); });
        // Tidied only when editing ends, so half-typed numbers are left alone. If setText changes
        // the text, RgbTextChanged runs again and the slider follows.
        connect(text, &QLineEdit::editingFinished, this,
                [text] { text->setText(Ansi(NormalisedRgbText(qt::ToAnsi(text->text())))); });
    }
    connect(c.strands, &QLineEdit::editingFinished, this,
            [&c] { c.strands->setText(Ansi(NormalisedStrandsText(qt::ToAnsi(c.strands->text())))); });
    connect(c.company, &QLineEdit::textChanged, this, [&c](const QString& text) { c.summary[0]->setText(text.trimmed()); });
    connect(c.reset, &QPushButton::clicked, this, [this, n] {
        if (copy_.HasSelection())
            LoadColorFields(n);
    });
}

// --- Fields ---------------------------------------------------------------------------------------

void ChartMaintenance::ShowFields(int n)
{
    ColorWidgets& c = color_[static_cast<size_t>(n)];
    const ColorFields& f = fields_[static_cast<size_t>(n)];
    const ColorSummary& s = summaries_[static_cast<size_t>(n)];
    // With the flag up, RgbTextChanged returns early and SliderChanged leaves the text alone, so
    // text and slider each keep the value from fields_.
    const FlagScope<bool> setting(settingFields_, true);
    c.number->setText(Ansi(f.number));
    c.shortName->setText(Ansi(f.shortName));
    c.longName->setText(Ansi(f.longName));
    c.longName->setCursorPosition(0); // a long name shows from its start
    c.equivalent->setText(Ansi(f.equivalent));
    c.company->setText(Ansi(f.company));
    c.strands->setText(Ansi(f.strands));
    for (size_t i = 0; i < 3; ++i) {
        c.rgbText[i]->setText(Ansi(f.rgbText[i]));
        c.slider[i]->setValue(f.slider[i]);
    }
    // Comes after the company box, whose textChanged handler also writes summary[0]; the value
    // from summaries_ is the one that stays.
    c.summary[0]->setText(Ansi(s.company));
    c.summary[1]->setText(Ansi(s.number));
    c.summary[2]->setText(Ansi(s.name));
}

void ChartMaintenance::ReadFields(int n)
{
    const ColorWidgets& c = color_[static_cast<size_t>(n)];
    ColorFields& f = fields_[static_cast<size_t>(n)];
    f.number = qt::ToAnsi(c.number->text());
    f.shortName = qt::ToAnsi(c.shortName->text());
    f.longName = qt::ToAnsi(c.longName->text());
    f.equivalent = qt::ToAnsi(c.equivalent->text());
    f.company = qt::ToAnsi(c.company->text());
    f.strands = qt::ToAnsi(c.strands->text());
    for (size_t i = 0; i < 3; ++i) {
        f.rgbText[i] = qt::ToAnsi(c.rgbText[i]->text());
        f.slider[i] = c.slider[i]->value();
    }
}

void ChartMaintenance::ClearColorFields(int n)
{
    colorkey::ClearColorFields(fields_[static_cast<size_t>(n)], summaries_[static_cast<size_t>(n)]);
    ShowFields(n);
}

void ChartMaintenance::LoadColorFields(int n)
{
    colorkey::LoadColorFields(WorkingColor(n), fields_[static_cast<size_t>(n)], summaries_[static_cast<size_t>(n)]);
    ShowFields(n);
}

// Does nothing without a selection. Strands, RGB texts and the company summary are shown again
// from the stored fields, with the flag up so that the sliders do not move in response.
void ChartMaintenance::StoreColorFields(int n)
{
    if (!copy_.HasSelection())
        return;
    ReadFields(n);
    ColorSummary& summary = summaries_[static_cast<size_t>(n)];
    colorkey::StoreColorFields(fields_[static_cast<size_t>(n)], summary, WorkingColor(n));
    ColorWidgets& c = color_[static_cast<size_t>(n)];
    const FlagScope<bool> setting(settingFields_, true);
    c.strands->setText(Ansi(fields_[static_cast<size_t>(n)].strands));
    for (size_t i = 0; i < 3; ++i)
        c.rgbText[i]->setText(Ansi(fields_[static_cast<size_t>(n)].rgbText[i]));
    c.summary[0]->setText(Ansi(summary.company));
}

void ChartMaintenance::StoreBothColors()
{
    StoreColorFields(0);
    StoreColorFields(1);
}

void ChartMaintenance::StoreColor1() { StoreColorFields(0); }

// --- Sliders, boxes and the swatch ----------------------------------------------------------------

void ChartMaintenance::UpdateSwatch(int n)
{
    if (!copy_.HasSelection() || SSTab1->currentIndex() != kColor1Tab + n)
        return;
    const auto& s = color_[static_cast<size_t>(n)].slider;
    SetBackground(*DummyPicture, MakeRgb(s[0]->value(), s[1]->value(), s[2]->value()));
}

void ChartMaintenance::SliderChanged(int n, int i)
{
    ColorWidgets& c = color_[static_cast<size_t>(n)];
    // Skipped when the move came from typing, because setText would replace the user's text in
    // mid-edit.
    if (!SliderFromText && !settingFields_)
        c.rgbText[static_cast<size_t>(i)]->setText(QString::number(c.slider[static_cast<size_t>(i)]->value()));
    UpdateSwatch(n);
}

void ChartMaintenance::RgbTextChanged(int n, int i)
{
    if (settingFields_)
        return;
    ColorWidgets& c = color_[static_cast<size_t>(n)];
    {
        const FlagScope<bool> fromText(SliderFromText, true);
        c.slider[static_cast<size_t>(i)]->setValue(RgbValueOf(qt::ToAnsi(c.rgbText[static_cast<size_t>(i)]->text())));
    }
    UpdateSwatch(n);
}

// Hides the preview on leaving a color tab and shows it again only for a selected entry. Going
// from tab 2 to tab 3 does both, with the new color painted and the widget placed before it
// appears.
void ChartMaintenance::TabChanged(int tab)
{
    if (previousTab_ == kColor1Tab || previousTab_ == kColor2Tab)
        DummyPicture->setVisible(false);
    // Must be set before the early return, or the next switch would compare with an outdated tab.
    previousTab_ = tab;
    if (tab != kColor1Tab && tab != kColor2Tab)
        return;
    const int n = tab - kColor1Tab;
    ColorWidgets& c = color_[static_cast<size_t>(n)];
    if (copy_.HasSelection()) {
        UpdateSwatch(n);
        PlacePreview();
        DummyPicture->setVisible(true);
    }
    // The DMC equivalent is offered only for other companies' colors.
    const bool dmc = Trim(qt::ToAnsi(c.summary[0]->text())) == "DMC";
    c.equivalent->setVisible(!dmc);
    c.equivalentLabel->setVisible(!dmc);
}

// --- Taking and removing colors --------------------------------------------------------------------

void ChartMaintenance::ChangeColor()
{
    if (!copy_.HasSelection()) {
        Tell(symbols() ? "No symbol has been selected" : "No line has been selected");
        return;
    }
    const int32_t row = MhListBox->SelectedRow();
    if (row < 0 || row > FlossHeader.LastIndex) {
        Tell("No color has been selected");
        return;
    }
    // Any tab other than Color 2 changes color 1, including Symbol and Options.
    const int n = SSTab1->currentIndex() == kColor2Tab ? 1 : 0;
    // List rows are in sorted order, so the row has to be translated into a record number.
    const int32_t entry = FlossSortIndex.at(static_cast<size_t>(row));
    ConvertFlossRecord(WorkingColor(n), FlossEntries.at(static_cast<size_t>(entry)), view().iSymbolMode);
    // The boxes must show the new color before it is stored, since a store reads the boxes and
    // would put the old color back.
    LoadColorFields(n);
    StoreSelectedColors();
    DrawEntry(copy_.CurrentEntry);
}

// Removes both colors, whichever tab is open. Clearing the fields does not touch the working copy;
// red = -1 does, a value outside the sliders' 0 to 255.
void ChartMaintenance::DeleteColor()
{
    if (!copy_.HasSelection()) {
        Tell(symbols() ? "No symbol is selected" : "No line is selected");
        return;
    }
    ClearColorFields(0);
    WorkingColor(0).red = -1;
    WorkingColor(1).red = -1;
    ClearColorFields(1);
    DrawEntry(copy_.CurrentEntry);
}

// --- The floss table and its list ------------------------------------------------------------------

void ChartMaintenance::FlossCompanyChosen()
{
    const int32_t i = FindFlossTable(qt::ToAnsi(FlossCompany->currentText()));
    if (i < 0 || i == iFlossTableCur)
        return;
    // A table that cannot be read leaves the one before current (and says why); the list, the
    // combo and the pressed tool then show that one, so all three agree.
    if (ChooseFlossTable(i))
        FillFlossColorList(*MhListBox, kTitle);
    // Relies on the combo listing the tables in table-number order.
    FlossCompany->setCurrentIndex(iFlossTableCur);
}

void ChartMaintenance::SearchClicked()
{
    // The result is a list row, not a record number, so it can be selected directly; a negative
    // one keeps the current selection.
    const int32_t row = search_.Search(qt::ToAnsi(SearchText->text()), FlossEntries, FlossSortIndex,
                                       MhListBox->RowCount(), kTitle);
    if (row >= 0)
        MhListBox->SetSelectedRow(row);
}

} // namespace gmh::colorkey
