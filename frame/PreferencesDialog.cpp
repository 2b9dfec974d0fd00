/*
 * Edits one PreferencesValues record that is loaded when the dialog is built. Check boxes write to
 * it as they are toggled and number fields when their editing finishes, while the combo boxes are
 * read only on OK. OK also reruns the number rules and accepts only if the palette chart is still
 * there. The record reaches the program's settings after that, through ApplyPreferences, so
 * closing the dialog any other way discards it.
 */
#include "frame/PreferencesDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "frame/DialogParts.h"
#include "frame/FieldRules.h"
#include "platform/Paths.h"
#include "platform/qt/DialogPlacement.h"
#include "platform/qt/ScreenFonts.h"
#include "platform/qt/TextConvert.h"

namespace gmh::frame {

namespace {

// Items are added in the order given, so for the style lists the combo index is itself the style
// number in the record. An index of -1 leaves nothing selected.
void fill(QComboBox* box, const std::vector<std::string>& items, int selected)
{
    for (const std::string& item : items)
        box->addItem(qt::FromUtf8(item));
    box->setCurrentIndex(selected);
}

template <size_t N>
void fill(QComboBox* box, const std::array<const char*, N>& items, int selected)
{
    fill(box, std::vector<std::string>(items.begin(), items.end()), selected);
}

// Returns an empty string when nothing is selected, which is also what a blank item gives.
std::string selectedText(const QComboBox* box)
{
    return box->currentIndex() >= 0 ? qt::ToUtf8(box->currentText()) : std::string();
}

} // namespace

// The record is loaded in the initializer list because both columns read it while they build their
// fields.
PreferencesDialog::PreferencesDialog(QWidget* parent) : QDialog(parent), values_(LoadPreferences())
{
    setObjectName("Preferences");
    setWindowTitle("Preferences");
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    columns->addWidget(numbersColumn());
    columns->addWidget(listsColumn());
    layout->addLayout(columns);
    const OkCancel buttons = MakeOkCancel(*this);
    layout->addWidget(buttons.row);
    connect(buttons.ok, &QPushButton::clicked, this, &PreferencesDialog::ok);
    adjustSize();
    qt::PlaceDialog(*this);
}

// The index ties together the number in the record, the pointer in text1_ and the object name, so
// all three have to use the same numbering. editingFinished comes on Enter or when focus leaves,
// not on each keystroke, so a half-typed number is left alone.
QLineEdit* PreferencesDialog::numberField(int index)
{
    auto* field = new QLineEdit(QString::number(values_.numbers[static_cast<size_t>(index)]), this);
    field->setObjectName(QStringLiteral("Text1%1").arg(index));
    text1_[static_cast<size_t>(index)] = field;
    connect(field, &QLineEdit::editingFinished, this, [this, index] { leaveNumber(index); });
    return field;
}

QComboBox* PreferencesDialog::list(const char* name)
{
    auto* box = new QComboBox(this);
    box->setObjectName(name);
    return box;
}

// The member pointer lets one handler serve whichever flag is passed in. The signal is connected
// after the initial state is set, so building the box does not write to the record.
QCheckBox* PreferencesDialog::checkBox(const char* name, const char* caption, bool ticked,
                                       int32_t PreferencesValues::*value, int32_t tickedValue)
{
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(name);
    box->setChecked(ticked);
    connect(box, &QCheckBox::toggled, this, [this, value, tickedValue](bool on) { values_.*value = on ? tickedValue : 0; });
    return box;
}

// An index added to kPreferencesFields also needs a field made here: OK runs leaveNumber on it,
// which uses the text1_ pointer, and that stays null until numberField sets it.
QWidget* PreferencesDialog::numbersColumn()
{
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(LabelledFrame("Blackboard Size", column,
                              {{"Height", numberField(kPrefHeight)}, {"Width", numberField(kPrefWidth)}}));
    layout->addWidget(LabelledFrame("Thread Count (/inch)", column, {{"", numberField(kPrefThreadCount)}}));
    layout->addWidget(LabelledFrame("Undo Queue Size", column, {{"", numberField(kPrefUndoQueue)}}));
    layout->addWidget(LabelledFrame("Aspect", column,
                              {{"Grid Height", numberField(kPrefAspectHeight)}, {"Grid Width", numberField(kPrefAspectWidth)}}));
    layout->addWidget(LabelledFrame("Number of Strands", column,
                              {{"Cross stitches", numberField(kPrefStrandsSymbols)},
                               {"Straight stitches", numberField(kPrefStrandsLines)}}));
    return column;
}

QWidget* PreferencesDialog::listsColumn()
{
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    symbolStyle_ = list("SymbolStyle");
    gridStyle_ = list("GridStyle");
    lineStyle_ = list("LineStyle");
    specialStyle_ = list("SpecialStyle");
    zoomLevel_ = list("ZoomLevel");
    paletteList_ = list("PaletteList");
    textFont_ = list("TextFont");
    fill(symbolStyle_, kSymbolStyleItems, values_.symbolStyle);
    fill(gridStyle_, kGridStyleItems, values_.gridStyle);
    fill(lineStyle_, kLineStyleItems, values_.lineStyle);
    fill(specialStyle_, kSpecialStyleItems, values_.specialStyle);
    // The record holds the zoom counted from 0, so a value of 2 selects the item "3".
    fill(zoomLevel_, std::array<const char*, 9>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}, values_.zoom);
    // The same vector fills the box and is searched for the font in effect, so the index found
    // fits the box.
    const std::vector<std::string> fonts = TextFontItems(qt::sScreenFonts);
    fill(textFont_, fonts, FontItemIndex(fonts, values_.textFont));
    // The blank first item is the choice of no palette chart: new charts then start with an
    // empty key. It is also what shows when the chart in effect is not in the folder.
    std::vector<std::string> palettes = PaletteChartItems(paths::userDataFolder());
    palettes.insert(palettes.begin(), std::string());
    // The search runs after the blank is inserted, so its result already counts that item: with
    // charts a and b, b is found at 2. A chart that is not found gives -1, which max turns into 0,
    // the blank.
    fill(paletteList_, palettes, std::max(0, PaletteItemIndex(palettes, values_.paletteChart)));

    layout->addWidget(LabelledFrame("Display Styles", column,
                              {{"Symbol", symbolStyle_}, {"Grid", gridStyle_}, {"Line", lineStyle_},
                               {"French knots", specialStyle_}}));
    layout->addWidget(LabelledFrame("Zoom Level", column, {{"", zoomLevel_}}));
    layout->addWidget(LabelledFrame("Palette Chart", column, {{"", paletteList_}}));
    layout->addWidget(LabelledFrame("Text Font", column, {{"", textFont_}}));
    // Ticked is -1 for this flag and 1 for the other two, the same values that LoadPreferences
    // produces.
    layout->addWidget(checkBox("FlossSort", "Sort floss by family", values_.flossSort != 0, &PreferencesValues::flossSort, -1));
    layout->addWidget(checkBox("PasteStyle", "Stitches-only paste highlight", values_.pasteStyle != 0,
                               &PreferencesValues::pasteStyle, 1));
    layout->addWidget(checkBox("ShowDistance", "Show line length", values_.showLength != 0, &PreferencesValues::showLength, 1));
    return column;
}

// Puts the typed text through the field's rule, then stores the result and shows it, so the field
// and the record agree. Setting the text from code does not emit editingFinished, so this does not
// call itself again.
void PreferencesDialog::leaveNumber(int index)
{
    QLineEdit* field = text1_[static_cast<size_t>(index)];
    const int32_t value = PreferencesNumber(index, qt::ToUtf8(field->text()));
    values_.numbers[static_cast<size_t>(index)] = value;
    field->setText(QString::number(value));
}

void PreferencesDialog::ok()
{
    values_.gridStyle = gridStyle_->currentIndex();
    values_.symbolStyle = symbolStyle_->currentIndex();
    values_.specialStyle = specialStyle_->currentIndex();
    values_.lineStyle = lineStyle_->currentIndex();
    values_.zoom = zoomLevel_->currentIndex();
    // The numbers go through their rules again here, so the record matches the fields however OK
    // was reached.
    for (int index : kPreferencesFields)
        leaveNumber(index);
    values_.paletteChart = selectedText(paletteList_);
    // The check shows its own message. On failure the record already holds the other choices, but
    // nothing has been applied, and the next OK reads the controls afresh.
    if (!PaletteChartStillThere(values_.paletteChart))
        return;
    // If no font is selected this is empty, and ApplyPreferences then keeps the font in effect.
    values_.textFont = selectedText(textFont_);
    accept();
}

// The values are applied after exec has returned, so messages from ApplyPreferences appear with
// the dialog already hidden.
void RunPreferencesDialog(QWidget* parent)
{
    PreferencesDialog dialog(parent);
    if (dialog.exec() == QDialog::Accepted)
        ApplyPreferences(dialog.values());
}

} // namespace gmh::frame
