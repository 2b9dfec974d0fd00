/*
 * Builds the three-tab chart properties dialog, fills it from the chart view and header of one
 * slot, and after OK has the result written into that chart. The widgets are made first and load()
 * then fills them, finding the count labels by object name. While the dialog is open, edits go
 * only into values_: each leave function reads its field, applies the rule, stores the result and
 * shows it again. OK repeats those rules for every field and closes, and RunPropertiesDialog then
 * passes values_ to ApplyProperties. The used size must be recounted before the constructor runs,
 * because the counts and the cut-off warning read it.
 */
#include "frame/PropertiesDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "chartwindow/ChartWindow.h"
#include "chartwindow/WindowSlots.h"
#include "chartwindow/ZoomAndSize.h"
#include "colorkey/FlossTables.h"
#include "document/ChartHeader.h"
#include "document/ViewRecords.h"
#include "frame/DialogParts.h"
#include "frame/FieldRules.h"
#include "platform/FixedText.h"
#include "platform/Prompt.h"
#include "platform/qt/DialogPlacement.h"
#include "platform/qt/ScreenFonts.h"
#include "platform/qt/TextConvert.h"

namespace gmh::frame {

namespace {

constexpr const char* kTitle = "Properties";
// These numbers index text1_, form the object names of the fields and select the rule in
// leaveNumber, so the three uses must stay in step. Index 3 is skipped, and loops go over
// kNumberFields so that they do not meet the null pointer there.
constexpr int kHeight = 0, kWidth = 1, kThreadCount = 2, kAspectHeight = 4, kAspectWidth = 5;
constexpr int kNumberFields[] = {kHeight, kWidth, kThreadCount, kAspectHeight, kAspectWidth};

QString text(const std::string& utf8) { return qt::FromUtf8(utf8); }
QString number(int32_t n) { return QString::number(n); }

// The object name is the only handle on the label: load() looks it up with findChild, so a name
// changed here must be changed there too, or the lookup gives null.
QLabel* shownFigure(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(60);
    return label;
}

// Throws rather than returning null: at() throws for a slot outside the array, and an empty slot
// throws invalid_argument. Callers can therefore use the reference without a check.
CGMGraph& chartOf(int32_t slot)
{
    chartwindow::ChartWindow* window = chartwindow::ChartWindows.at(static_cast<size_t>(slot));
    if (!window)
        throw std::invalid_argument("No chart window in that slot");
    return window->GMGraph();
}

// Gives an empty name when no valid table is current. The index is checked against both the last
// loaded table and the capacity of the array, since it is used unchecked below.
std::string currentFlossTable()
{
    if (iFlossTableCur < 0 || iFlossTableCur > iFlossTableLast || iFlossTableCur >= kMaxFlossTables)
        return {};
    return Cp1252ToUtf8(FixedBytesToTrimmed(FlossTables[static_cast<size_t>(iFlossTableCur)].TableName));
}

} // namespace

// The order matters: the tabs create the widgets that load() writes to, and the size is adjusted
// and the dialog placed only once the texts that decide its size are in.
PropertiesDialog::PropertiesDialog(int32_t slot, QWidget* parent) : QDialog(parent), slot_(slot)
{
    setObjectName("Properties");
    setWindowTitle("Chart Properties");
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("SSTab1");
    tabs_->addTab(metricsTab(), "Metrics");
    tabs_->addTab(countsTab(), "Counts");
    tabs_->addTab(descriptionTab(), "Description");
    layout->addWidget(tabs_);
    const OkCancel buttons = MakeOkCancel(*this);
    layout->addWidget(buttons.row);
    connect(buttons.ok, &QPushButton::clicked, this, &PropertiesDialog::ok);
    load();
    adjustSize();
    qt::PlaceDialog(*this);
}

// The field enters text1_ here, so each index must be created once before load() runs. The index
// is captured by value because the connection outlives this call. Setting text from code does not
// emit editingFinished, so filling the fields does not run their rules.
QLineEdit* PropertiesDialog::numberField(int index)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(QStringLiteral("Text1%1").arg(index));
    text1_[static_cast<size_t>(index)] = field;
    connect(field, &QLineEdit::editingFinished, this, [this, index] { leaveNumber(index); });
    return field;
}

// The font list stays empty here; load() fills it and selects the chart's font.
QWidget* PropertiesDialog::metricsTab()
{
    auto* tab = new QWidget(this);
    auto* layout = new QVBoxLayout(tab);
    graphName_ = new QLineEdit(tab);
    graphName_->setObjectName("GraphName");
    graphName_->setMaxLength(256);
    connect(graphName_, &QLineEdit::editingFinished, this, &PropertiesDialog::leaveName);
    textFont_ = new QComboBox(tab);
    textFont_->setObjectName("TextFont");
    layout->addWidget(LabelledFrame("Name", tab, {{"", graphName_}}));
    layout->addWidget(LabelledFrame("Blackboard Size", tab, {{"Height", numberField(kHeight)}, {"Width", numberField(kWidth)}}));
    layout->addWidget(LabelledFrame("Thread Count (/inch)", tab, {{"", numberField(kThreadCount)}}));
    layout->addWidget(LabelledFrame("Text Font", tab, {{"", textFont_}}));
    layout->addWidget(LabelledFrame("Aspect", tab, {{"Grid Height", numberField(kAspectHeight)}, {"Grid Width", numberField(kAspectWidth)}}));
    return tab;
}

// The labels start blank and no member keeps them.
QWidget* PropertiesDialog::countsTab()
{
    auto* tab = new QWidget(this);
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(LabelledFrame("Chart Size", tab, {{"Height (rows)", shownFigure("GraphSizeH", tab)},
                                                  {"Width (columns)", shownFigure("GraphSizeW", tab)}}));
    layout->addWidget(LabelledFrame("Stitched Size (inches)", tab, {{"Height", shownFigure("StitchedH", tab)},
                                                              {"Width", shownFigure("StitchedW", tab)}}));
    layout->addWidget(LabelledFrame("Key Counts", tab, {{"Symbol count", shownFigure("SymbolCount", tab)},
                                                  {"Line count", shownFigure("LineKeyCount", tab)}}));
    layout->addWidget(LabelledFrame("Use Counts", tab, {{"Line count", shownFigure("LineCount", tab)},
                                                  {"French knot count", shownFigure("SpecialCount", tab)}}));
    layout->addWidget(LabelledFrame("Floss Table", tab, {{"", shownFigure("ColorTable", tab)}}));
    return tab;
}

QWidget* PropertiesDialog::descriptionTab()
{
    auto* tab = new QWidget(this);
    description_ = new QLineEdit(tab);
    description_->setObjectName("Text20");
    description_->setToolTip("Graph Description");
    description_->setMaxLength(60);
    // QPlainTextEdit has no editingFinished signal, so the remarks have no leave handler of their
    // own. They are read when the description is left and again on OK.
    remarks_ = new QPlainTextEdit(tab);
    remarks_->setObjectName("Text27");
    auto* layout = new QFormLayout(tab);
    layout->addRow("Description", description_);
    layout->addRow("Remarks", remarks_);
    connect(description_, &QLineEdit::editingFinished, this, &PropertiesDialog::leaveTexts);
    return tab;
}

void PropertiesDialog::load()
{
    const ChartView& view = ChartViews.at(static_cast<size_t>(slot_));
    const ChartHeader& header = ChartHeaders.at(static_cast<size_t>(slot_));
    values_ = LoadProperties(view, header);
    graphName_->setText(text(values_.name));
    // Ordered by field index; the 0 only fills position 3, which has no field. Without it the
    // aspect height and width would land one position too early.
    const int32_t numbers[] = {values_.height, values_.width, values_.threadCount, 0, values_.aspectHeight,
                               values_.aspectWidth};
    for (int i : kNumberFields)
        text1_[static_cast<size_t>(i)]->setText(number(numbers[i]));

    const std::vector<std::string> fonts = TextFontItems(qt::sScreenFonts);
    for (const std::string& f : fonts)
        textFont_->addItem(text(f));
    // An index of -1 leaves the box without a selection. ok() then passes on an empty font name,
    // and the header keeps the font it has.
    textFont_->setCurrentIndex(FontItemIndex(fonts, values_.textFont));

    const PropertiesCounts counts = CountProperties(chartOf(slot_), view, header, currentFlossTable());
    const std::pair<const char*, QString> figures[] = {
        {"GraphSizeH", number(counts.usedHeight)},      {"GraphSizeW", number(counts.usedWidth)},
        {"StitchedH", text(counts.stitchedHeight)},     {"StitchedW", text(counts.stitchedWidth)},
        {"SymbolCount", number(counts.symbolCount)},    {"LineKeyCount", number(counts.lineKeyCount)},
        {"LineCount", number(counts.lineCount)},        {"SpecialCount", number(counts.specialCount)},
        {"ColorTable", text(counts.flossTable)}};
    // findChild searches nested children too, so the labels are found inside their frames and
    // tabs.
    for (const auto& [name, shown] : figures)
        findChild<QLabel*>(name)->setText(shown);

    description_->setText(text(values_.description));
    remarks_->setPlainText(text(values_.remarks));
}

// Writes the ruled name back into the field, so an emptied field shows "untitled" as soon as it is
// left.
void PropertiesDialog::leaveName()
{
    values_.name = NameField(qt::ToUtf8(graphName_->text()));
    graphName_->setText(text(values_.name));
}

// Runs both when a field is left and for every field on OK, so it must be harmless to repeat.
// `held` points at the member of values_ that belongs to the field; it is set in each branch
// before it is written through.
void PropertiesDialog::leaveNumber(int index)
{
    QLineEdit* field = text1_[static_cast<size_t>(index)];
    const std::string typed = qt::ToUtf8(field->text());
    const ChartView& view = ChartViews.at(static_cast<size_t>(slot_));
    int32_t* held = nullptr;
    int32_t value = 0;
    switch (index) {
    case kHeight:
    case kWidth: {
        held = index == kHeight ? &values_.height : &values_.width;
        value = BlackboardSide(typed, kMaxChartBlackboard);
        // Must compare with the old held value, so the store comes after the switch. Once stored,
        // running the rule again with the same result finds no change and stays silent, which
        // keeps OK from repeating a warning already given on leaving the field.
        if (CutsUsedArea(value, *held, index == kHeight ? view.iUsedBottom : view.iUsedRight))
            CurrentPrompt().message("Warning! Part of the chart will be lost!", MsgButtons::Ok, MsgIcon::None, kTitle);
        break;
    }
    case kThreadCount:
        held = &values_.threadCount;
        value = ThreadCountField(typed);
        break;
    // Takes the two aspect indexes, the only ones left in kNumberFields.
    default:
        held = index == kAspectHeight ? &values_.aspectHeight : &values_.aspectWidth;
        value = AspectField(typed);
        break;
    }
    *held = value;
    field->setText(number(value));
}

void PropertiesDialog::leaveTexts()
{
    values_.description = Trim(qt::ToUtf8(description_->text()));
    description_->setText(text(values_.description));
    values_.remarks = Trim(qt::ToUtf8(remarks_->toPlainText()));
    // Replaced only when trimming changed something, because setPlainText moves the cursor to the
    // start and clears the undo history.
    if (remarks_->toPlainText() != text(values_.remarks))
        remarks_->setPlainText(text(values_.remarks));
}

// All rules run again because a field may still hold text whose leave signal has not come, and the
// remarks have none. values_ is thus complete before accept() ends exec().
void PropertiesDialog::ok()
{
    leaveName();
    for (int i : kNumberFields)
        leaveNumber(i);
    leaveTexts();
    values_.textFont = textFont_->currentIndex() >= 0 ? qt::ToUtf8(textFont_->currentText()) : std::string();
    accept();
}

// The recount has to come before the dialog is constructed, since the constructor already reads
// the used size. The dialog object outlives exec(), so its values can still be read after it has
// closed.
void RunPropertiesDialog(int32_t slot, QWidget* parent)
{
    chartwindow::RecalcGraphSize();
    PropertiesDialog dialog(slot, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    ApplyProperties(dialog.values(), chartOf(slot), ChartViews.at(static_cast<size_t>(slot)),
                    ChartHeaders.at(static_cast<size_t>(slot)));
}

} // namespace gmh::frame
