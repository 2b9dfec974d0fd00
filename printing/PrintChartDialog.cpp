/*
 * Runs the print-chart dialog on the print settings of the active chart slot. LoadControls copies
 * the slot's record into the controls; text boxes write back when focus leaves them or Enter is
 * pressed, and PreparePrint stores the styles, ticks and overlap just before a job. Changes that
 * affect the size run ShowPrintDimensions, which refreshes dims_ and the four panels. StartJob
 * goes on only when dims_ is valid, then hides the dialog and hands the job to the shared print
 * preview.
 */
#include "printing/PrintChartDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>

#include "document/ChartHeader.h"
#include "document/ChartObject.h"
#include "document/PrintSettings.h"
#include "platform/BasicNumerics.h"
#include "platform/FileDialogs.h"
#include "platform/FixedText.h"
#include "platform/Prompt.h"
#include "platform/qt/DialogPlacement.h"
#include "platform/qt/TextConvert.h"
#include "printing/BoxNumbers.h"
#include "printing/DialogLayout.h"
#include "printing/PageArithmetic.h"
#include "printing/PrintFontName.h"
#include "printing/PrintPreview.h"

namespace gmh::printing {

namespace {

constexpr int kDialogWidth = 480;
constexpr int kDialogHeight = 330;
constexpr float kMaxGridCount = 99.99f;
constexpr int32_t kMaxWidth = 1000; // widths are kept x 100: 10.00 at most
constexpr double kMaxBorderBox = 999999.0; // six characters
constexpr double kFloatMax = std::numeric_limits<float>::max();

// An entry's position in these four lists is the code kept in the settings record, so reordering
// or inserting entries would change the meaning of stored settings.
const char* const kGridStyles[] = {"Full grid", "Thin grid only", "Thick grid only", "Dotted grid", "No grid"};
const char* const kSymbolStyles[] = {"Symbol", "Color Symbol", "Background Color-Symbol White",
                                     "Background Color-Symbol Black", "Colored block", "Stitches"};
const char* const kLineStyles[] = {"Line styles", "Solid black", "Solid white", "Colored lines", "Do not print"};
const char* const kSpecialStyles[] = {"Symbols", "Colored circles", "Stitches"};

QComboBox* List(QWidget* parent, const char* name, const char* tip, int x, int y)
{
    auto* list = Named(new QComboBox(parent), name, x, y, 190, 24);
    list->setToolTip(tip);
    return list;
}

template <size_t N>
void Fill(QComboBox* list, const char* const (&texts)[N])
{
    for (const char* t : texts)
        list->addItem(QString::fromLatin1(t));
}

// A stored code outside the list opens showing the first entry.
void SelectCode(QComboBox* list, int32_t code) { list->setCurrentIndex(code >= 0 && code < list->count() ? code : 0); }

QLineEdit* Box(QWidget* parent, const char* name, const char* tip, int x, int y, int maxLength)
{
    auto* box = Named(new QLineEdit(parent), name, x, y, 80, 22);
    box->setToolTip(tip);
    // A maxLength of 0 leaves Qt's own limit in place.
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

void Caption(QWidget* parent, const char* text, int x, int y, int w = 160)
{
    (new QLabel(QString::fromLatin1(text), parent))->setGeometry(x, y, w, 22);
}

// The leading number of a box's text, made positive.
double BoxValue(const QLineEdit* box) { return std::fabs(Val(qt::ToAnsi(box->text()))); }

void Message(const char* text) { CurrentPrompt().message(text, MsgButtons::Ok, MsgIcon::None, "Print Chart"); }

// A stored width above 0 shows as it is; none shows 1 and becomes 100.
void ShowStoredWidth(QLineEdit* box, int32_t& field)
{
    if (field > 0) {
        // A stored 150 shows as one and a half. In the other branch the record itself is changed,
        // so merely loading the dialog sets a missing width to 100.
        box->setText(qt::FromAnsi(FormatTwoDecimals(field / 100.0)));
    } else {
        box->setText("1");
        field = 100;
    }
}

bool Ticked(const QCheckBox* box) { return box->isChecked(); }

} // namespace

GMXPrint2::GMXPrint2(QWidget* parent) : QDialog(parent)
{
    // The controls must exist before SelectStoredCodes, which chooses entries in their lists.
    BuildControls();
    iChartSlot = ActiveChartSlot();
    qt::PlaceDialog(*this);
    PrintSettingsRecord& s = PrintSettings.at(static_cast<size_t>(iChartSlot));
    // A grid count of 0 stands for one never set and becomes 10 squares per inch.
    if (s.GridCount == 0.0f)
        s.GridCount = 10.0f;
    SelectStoredCodes();
}

void GMXPrint2::BuildControls()
{
    setObjectName("GMXPrint2");
    setWindowTitle("Print Chart");
    setModal(true);
    setFixedSize(kDialogWidth, kDialogHeight);
    // The tab widget is created before the buttons because Qt stacks later siblings on top; in the
    // other order it would cover them. It also takes ownership of the pages, which are built
    // without a parent.
    SSActiveTabs1 = Named(new QTabWidget(this), "SSActiveTabs1", 8, 8, kDialogWidth - 16, kDialogHeight - 16);
    SSActiveTabs1->addTab(BuildMainPage(), "Main");
    SSActiveTabs1->addTab(BuildLayoutPage(), "Layout");
    SSActiveTabs1->addTab(BuildBorderPage(), "Border");
    SSActiveTabs1->addTab(BuildFormatPage(), "Format");
    // The buttons sit on the strip, outside its pages, and show with every tab.
    OK = Button(this, "OK", "Print", 160, kDialogHeight - 42);
    Cancel = Button(this, "Cancel", "Cancel", 260, kDialogHeight - 42);
    Preview = Button(this, "Preview", "Preview", 360, kDialogHeight - 42);
    // The boxes are created while the tab pages are built, so the filters and connections can only
    // follow here.
    for (QLineEdit* box : {Border, GridCount, LineWidth, GridThickness, ReportTitle})
        box->installEventFilter(this);
    connect(OK, &QPushButton::clicked, this, &GMXPrint2::OK_Click);
    connect(Cancel, &QPushButton::clicked, this, &GMXPrint2::Cancel_Click);
    connect(Preview, &QPushButton::clicked, this, &GMXPrint2::Preview_Click);
    connect(SelectFont, &QPushButton::clicked, this, &GMXPrint2::SelectFont_Click);
    connect(Center, &QPushButton::clicked, this, &GMXPrint2::Center_Click);
    connect(FitToPage, &QPushButton::clicked, this, &GMXPrint2::FitToPage_Click);
    // The signal is clicked, not toggled, so the setChecked calls in LoadControls do not run
    // Toggles_Click and write to the record halfway through loading.
    for (QCheckBox* box : {Toggles0, Toggles1, Toggles5, Toggles8})
        connect(box, &QCheckBox::clicked, this, &GMXPrint2::Toggles_Click);
}

QWidget* GMXPrint2::BuildMainPage()
{
    auto* page = new QWidget;
    QGroupBox* title = Frame(page, "Title", 6, 4, 440, 50);
    ReportTitle = Named(new QLineEdit(title), "ReportTitle", 8, 20, 250, 22);
    ReportTitle->setMaxLength(60);
    ReportTitle->setToolTip("Grapg Title");
    Toggles8 = Check(title, "Toggles_8", "Do not print title", 270, 20);
    SymbolStyle = List(Frame(page, "Symbol Style", 6, 58, 216, 50), "SymbolStyle", "Symbol Style", 12, 20);
    BSStyle = List(Frame(page, "Line Style", 230, 58, 216, 50), "BSStyle", "Backstitch Line Style", 12, 20);
    GridStyle = List(Frame(page, "Grid Style", 6, 110, 216, 50), "GridStyle", "Grid Style", 12, 20);
    SpecialStyle = List(Frame(page, "French Knots", 230, 110, 216, 50), "SpecialStyle", "Printer Font", 12, 20);
    Fill(GridStyle, kGridStyles);
    Fill(SymbolStyle, kSymbolStyles);
    Fill(BSStyle, kLineStyles);
    Fill(SpecialStyle, kSpecialStyles);
    QGroupBox* dims = Frame(page, "Chart Dimensions", 6, 164, 440, 70);
    DimPage = Named(new QLabel(dims), "DimPage", 8, 18, 210, 22);
    DimGraph = Named(new QLabel(dims), "DimGraph", 8, 42, 210, 22);
    DimPhysical = Named(new QLabel(dims), "DimPhysical", 222, 18, 214, 22);
    DimNoPages = Named(new QLabel(dims), "DimNoPages", 222, 42, 214, 22);
    return page;
}

QWidget* GMXPrint2::BuildLayoutPage()
{
    auto* page = new QWidget;
    QGroupBox* font = Frame(page, "Text Font", 6, 4, 300, 50);
    TextFont = Named(new QLabel(font), "TextFont", 10, 20, 280, 22);
    SelectFont = Button(page, "SelectFont", "Select Font", 320, 22);
    Toggles0 = Check(page, "Toggles_0", "Show center marks", 10, 70);
    Toggles1 = Check(page, "Toggles_1", "Print page numbers", 10, 96);
    Toggles5 = Check(page, "Toggles_5", "Print graph paper", 10, 122);
    Center = Button(page, "Center", "Center", 320, 70);
    return page;
}

QWidget* GMXPrint2::BuildBorderPage()
{
    auto* page = new QWidget;
    Caption(page, "Number of even border grids", 10, 20, 200);
    // The six characters match the largest number Border_LostFocus accepts, 999999.
    Border = Box(page, "Border", "Number of Border Squares", 220, 20, 6);
    return page;
}

QWidget* GMXPrint2::BuildFormatPage()
{
    auto* page = new QWidget;
    Caption(page, "Grid Count", 10, 12, 100);
    GridCount = Box(page, "GridCount", "Grid Count", 120, 12, 6);
    Caption(page, "Line Width", 10, 40, 100);
    LineWidth = Box(page, "LineWidth", "", 120, 40, 0);
    Caption(page, "Grid Width", 10, 68, 100);
    GridThickness = Box(page, "GridThickness", "", 120, 68, 0);
    QGroupBox* overlap = Frame(page, "Print Overlap", 230, 4, 210, 110);
    const char* captions[] = {"None", "Normal", "Shaded"};
    // The index of a button is the overlap code stored in the record. Sharing one group box as
    // parent makes the three exclude each other.
    for (int i = 0; i < 3; ++i)
        OverlapOption[static_cast<size_t>(i)] =
            Named(new QRadioButton(QString::fromLatin1(captions[i]), overlap), "OverlapOption_" + QString::number(i), 12,
                  20 + 28 * i, 180, 22);
    FitToPage = Button(page, "FitToPage", "Fit To Page", 10, 110);
    return page;
}

void GMXPrint2::SelectStoredCodes()
{
    const PrintSettingsRecord& s = PrintSettings.at(static_cast<size_t>(iChartSlot));
    SelectCode(GridStyle, s.GridStyle);
    SelectCode(SymbolStyle, s.SymbolStyle);
    SelectCode(BSStyle, s.LineStyle);
    SelectCode(SpecialStyle, s.SpecialStyle);
}

void GMXPrint2::Form_Activate()
{
    // The sheet comes first, because loading the controls ends in a computation on the preview's
    // document.
    ThePrintPreview().takeSheetInEffect();
    LoadControls();
}

// Previews without showing the dialog first. The first load replaces whatever the controls held
// with this slot's values, so PreparePrint does not store another chart's choices; the second
// shows what PreparePrint changed. The sheet is already taken, so this goes past Preview_Click,
// which would take it again.
void GMXPrint2::PreviewCommand()
{
    ThePrintPreview().takeSheetInEffect();
    LoadControls();
    PreparePrint();
    LoadControls();
    PreviewOnSheetTaken();
}

void GMXPrint2::LoadControls()
{
    // The active chart may have changed since the dialog was last shown, so the slot is read anew
    // before anything else.
    iChartSlot = ActiveChartSlot();
    PrintSettingsRecord& s = PrintSettings.at(static_cast<size_t>(iChartSlot));
    ChartHeader& h = ChartHeaders.at(static_cast<size_t>(iChartSlot));
    const std::string title = Trim(FixedBytesToString(h.sReportTitle)); // a field never written reads as empty
    // A blank title is stored as a space while the box offers the chart's name; the offered text
    // is not written to the header here.
    if (title.empty())
        StringToFixedBytes(h.sReportTitle, " ");
    ReportTitle->setText(qt::FromAnsi(title.empty() ? "Chart:" + Trim(FixedBytesToString(h.sChartName)) : title));
    iPrintDirect = 0;
    if (s.GridCount == 0.0f)
        s.GridCount = 10.0f;
    SelectStoredCodes();
    sPrintFont = PrintFontOf(s);
    TextFont->setText(qt::FromAnsi(sPrintFont));
    Toggles0->setChecked(s.ShowCenter != 0);
    Toggles1->setChecked(s.PageNumbers != 0);
    // The graph paper choice has no field in the record, so it starts off each time the controls
    // load.
    Toggles5->setChecked(false);
    Toggles8->setChecked(s.NoTitle != 0);
    // A stored code outside 0 to 2 selects the first button, as no other index exists.
    OverlapOption[static_cast<size_t>(s.Overlap >= 0 && s.Overlap <= 2 ? s.Overlap : 0)]->setChecked(true);
    Border->setText(qt::FromAnsi(FormatWhole(s.BorderSquares)));
    GridCount->setText(qt::FromAnsi(FormatTwoDecimals(s.GridCount)));
    ShowStoredWidth(LineWidth, s.LineWidth);
    ShowStoredWidth(GridThickness, s.GridWidth);
    Form_Paint();
    update();
}

void GMXPrint2::Form_Paint()
{
    dims_ = PrintDimensionState{};
    ShowPrintDimensions();
    const std::string name = ActiveGraph ? Trim(ActiveGraph->ChartName()) : std::string();
    // This runs on each repaint, so the title box is rewritten only when the active chart's name
    // has changed; otherwise a repaint would wipe out a title being typed. A stored title that is
    // not blank takes the place of the chart's name.
    if (name != sLastChartName) {
        const ChartHeader& h = ChartHeaders.at(static_cast<size_t>(iChartSlot));
        ReportTitle->setText(qt::FromAnsi("Chart:" + Trim(FixedBytesToString(h.sChartName))));
        const std::string title = Trim(FixedBytesToString(h.sReportTitle));
        if (!title.empty())
            ReportTitle->setText(qt::FromAnsi(title));
        sLastChartName = name;
    }
}

void GMXPrint2::PreparePrint()
{
    PrintSettingsRecord& s = PrintSettings.at(static_cast<size_t>(iChartSlot));
    // An empty box keeps the stored count. The clamp matters for text such as 1e300, which would
    // not fit in a float.
    if (!GridCount->text().isEmpty())
        s.GridCount = static_cast<float>(std::clamp<double>(Val(qt::ToAnsi(GridCount->text())), -kFloatMax, kFloatMax));
    s.SymbolStyle = SymbolStyle->currentIndex();
    s.LineStyle = BSStyle->currentIndex();
    s.GridStyle = GridStyle->currentIndex();
    s.SpecialStyle = SpecialStyle->currentIndex();
    s.ShowCenter = Bool32(Ticked(Toggles0));
    s.PageNumbers = Bool32(Ticked(Toggles1));
    s.NoTitle = Bool32(Ticked(Toggles8));
    const bool none = OverlapOption[0]->isChecked();
    // The order is top, bottom, left, right, so one row at the bottom and one column at the right
    // are repeated. With 50 squares across, the second page starts at square 49. Normal and Shaded
    // repeat the same squares and differ only in the code stored below.
    const int32_t overlap[4] = {0, none ? 0 : 1, 0, none ? 0 : 1};
    std::copy(std::begin(overlap), std::end(overlap), std::begin(s.OverlapSquares));
    for (int32_t i = 0; i < 3; ++i)
        if (OverlapOption[static_cast<size_t>(i)]->isChecked()) {
            s.Overlap = i;
            break;
        }
    // Separate side borders rule out the even border. The sum is taken in 64 bits so that four
    // large stored values cannot overflow it.
    if (int64_t{s.SideBorders[0]} + s.SideBorders[1] + s.SideBorders[2] + s.SideBorders[3] != 0)
        s.BorderSquares = 0;
    s.Spare1 = 0;
    s.Spare2 = 0;
    // This must come after the fields are stored, since StartJob tests dims_ right after this
    // method.
    ShowPrintDimensions();
}

ChartPrintOptions GMXPrint2::printOptions() const
{
    ChartPrintOptions o;
    o.graphPaper = Ticked(Toggles5);
    o.noTitle = Ticked(Toggles8);
    // The title is taken from the box as it stands, so a typed title counts without being stored
    // first.
    o.title = qt::ToAnsi(ReportTitle->text());
    return o;
}

DimensionChoices GMXPrint2::choices() const
{
    DimensionChoices c;
    c.options = printOptions();
    c.pageNumbers = Ticked(Toggles1);
    c.centerMarks = Ticked(Toggles0);
    return c;
}

// Takes -1 for a direct print and 0 for a preview. False means that no job was built; with invalid
// dimensions the dialog also stays open so that the settings can be changed.
bool GMXPrint2::StartJob(int32_t direct)
{
    PreparePrint();
    if (!dims_.valid) {
        ShowMarginsInvalid();
        return false;
    }
    iPrintDirect = direct;
    // Hiding a modal dialog ends its event loop, so QDialog::exec returns once the click handler
    // is done. The controls keep their state, and printOptions can still read them.
    hide();
    return ThePrintPreview().InitializeAndPrint(printOptions());
}

void GMXPrint2::OK_Click()
{
    if (StartJob(-1))
        ThePrintPreview().hide();
}

void GMXPrint2::Preview_Click()
{
    // A preview shows the sheet in effect as it begins. A direct job is laid out on the sheet the
    // dialog showed, and again on the printer's as its output finds it, should they differ.
    ThePrintPreview().takeSheetInEffect();
    PreviewOnSheetTaken();
}

void GMXPrint2::PreviewOnSheetTaken()
{
    // A job that built nothing has said why; an empty preview would only repeat it.
    if (!StartJob(0))
        return;
    PrintPreview& preview = ThePrintPreview();
    preview.exec();
    // A value of -1 asks for this dialog again; anything else ends here.
    if (preview.iPreviewBack != -1)
        return;
    // Shown modal again: from inside its own modal run the dialog shows again once that run
    // has ended (a modal run cannot nest in itself).
    if (inExec_)
        reopen_ = true;
    else
        exec();
}

// When Preview is clicked during the modal run, the dialog hides and the preview runs inside the
// handler. If the user comes back, the handler only sets reopen_ and returns; QDialog::exec then
// ends and the loop starts a fresh run, whose show event loads the controls again.
int GMXPrint2::exec()
{
    int result = 0;
    do {
        // Cleared before each run, or one return from the preview would reopen the dialog forever.
        reopen_ = false;
        inExec_ = true;
        result = QDialog::exec();
        inExec_ = false;
    } while (reopen_);
    return result;
}

// Nothing is rolled back: values already stored by the boxes, the font choice or the buttons stay
// in the record.
void GMXPrint2::Cancel_Click() { hide(); }

void GMXPrint2::SelectFont_Click()
{
    PrintSettingsRecord& s = PrintSettings.at(static_cast<size_t>(iChartSlot));
    FontChoice initial;
    initial.name = Trim(FixedBytesToString(s.FontName));
    initial.size = s.FontSize;
    initial.bold = s.FontBold != 0;
    initial.italic = s.FontItalic != 0;
    const std::optional<FontChoice> chosen = CurrentFileDialogs().font(initial);
    // A cancelled choice leaves the record and the label untouched.
    if (!chosen)
        return;
    StringToFixedBytes(s.FontName, chosen->name);
    s.FontSize = chosen->size;
    TextFont->setText(qt::FromAnsi(chosen->name));
    s.FontBold = Bool16(chosen->bold);
    s.FontItalic = Bool16(chosen->italic);
}

void GMXPrint2::Toggles_Click()
{
    // Whichever box was clicked, the centre-mark box is the one stored.
    PrintSettings.at(static_cast<size_t>(iChartSlot)).ShowCenter = Bool32(Ticked(Toggles0));
    // The other boxes are not stored by a click, but their state reaches the panels through
    // choices().
    ShowPrintDimensions();
}

void GMXPrint2::Border_LostFocus()
{
    int32_t& field = PrintSettings.at(static_cast<size_t>(iChartSlot)).BorderSquares;
    // Empty and 0 mean the same: an empty box stores 0, and 0 is shown as an empty box. A minus
    // sign is dropped, so -4 becomes 4. The panels are recomputed only when the number really
    // changes.
    if (Border->text().isEmpty()) {
        if (field != 0) {
            field = 0;
            ShowPrintDimensions();
        }
    } else {
        // A number beyond what the box can show is held to it.
        const int32_t value = CLng(std::min(BoxValue(Border), kMaxBorderBox));
        if (value != field) {
            field = value;
            ShowPrintDimensions();
        }
    }
    Border->setText(field == 0 ? QString() : QString::number(field));
}

void GMXPrint2::GridCount_LostFocus()
{
    float& field = PrintSettings.at(static_cast<size_t>(iChartSlot)).GridCount;
    const double value = BoxValue(GridCount);
    // The held value is stored before the message appears: typing 2 stores 3, then tells the user,
    // then shows 3 in the box. An empty box reads as 0 and takes the same path.
    field = static_cast<float>(std::clamp(value, 3.0, static_cast<double>(kMaxGridCount)));
    if (value > kMaxGridCount || value < 3.0)
        Message("Grid count must be between 3 and 99.99");
    GridCount->setText(qt::FromAnsi(FormatPlain(field)));
    ShowPrintDimensions();
}

// Keeps a width in hundredths and writes back what was stored: 1.25 becomes 125, and 50 is held to
// 1000 and shown as 10. An empty box means 1, stored as 100. The inner limit of 1e6 keeps huge
// input within the range of a float before it is multiplied.
void GMXPrint2::StoreWidth(QLineEdit* box, int32_t& field)
{
    if (Trim(qt::ToAnsi(box->text())).empty())
        field = 100;
    else
        field = CLng(std::min<double>(static_cast<float>(std::min(BoxValue(box), 1e6)) * 100.0, kMaxWidth));
    box->setText(qt::FromAnsi(FormatPlain(field / 100.0)));
}

void GMXPrint2::LineWidth_LostFocus() { StoreWidth(LineWidth, PrintSettings.at(static_cast<size_t>(iChartSlot)).LineWidth); }

void GMXPrint2::GridThickness_LostFocus()
{
    StoreWidth(GridThickness, PrintSettings.at(static_cast<size_t>(iChartSlot)).GridWidth);
}

void GMXPrint2::ShowPrintDimensions()
{
    // Works from the slot's stored settings plus the ticks and title on screen. A number typed in
    // a box but not yet stored does not count, so callers store first.
    dims_ = ComputePrintDimensions(ThePrintPreview().VSPrinter1(), iChartSlot, choices());
    const DimensionPanels p = PanelTexts(dims_, iChartSlot);
    DimPage->setText(qt::FromAnsi(p.DimPage));
    DimGraph->setText(qt::FromAnsi(p.DimGraph));
    DimPhysical->setText(qt::FromAnsi(p.DimPhysical));
    DimNoPages->setText(qt::FromAnsi(p.DimNoPages));
}

void GMXPrint2::Center_Click()
{
    const float count = PrintSettings.at(static_cast<size_t>(iChartSlot)).GridCount;
    // The test reads the stored count, not the text in the box, and its negated form also refuses
    // NaN. The lower limit is 2 here, while a typed count is raised to 3.
    if (!(count >= 2.0f && count <= kMaxGridCount)) {
        Message("Grid count must be between 2 and 99.99 for this option");
        return;
    }
    if (!CanCenterChart(ThePrintPreview().VSPrinter1(), iChartSlot, choices())) {
        Message("Margins could not be calculated to center the chart");
        return;
    }
    ShowPrintDimensions();
}

void GMXPrint2::FitToPage_Click()
{
    const FitResult fit = FitGridCount(ThePrintPreview().VSPrinter1(), iChartSlot, choices());
    // Only this outcome returns before the stored count is replaced. For a chart too small or too
    // large the count is still stored and shown, and the message follows.
    if (fit.outcome == FitOutcome::Failed) {
        Message("Grid count could not be calculated to fit the chart to a page");
        return;
    }
    PrintSettings.at(static_cast<size_t>(iChartSlot)).GridCount = fit.gridCount;
    // The box shows the count set, a bound included, so that Print does not read an older one back.
    GridCount->setText(qt::FromAnsi(FormatTwoDecimals(fit.gridCount)));
    if (fit.outcome == FitOutcome::TooSmall)
        Message("Chart is too small to fit to a page");
    else if (fit.outcome == FitOutcome::TooLarge)
        Message("Chart is too large to fit to a page");
    ShowPrintDimensions();
}

void GMXPrint2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs on each show, including the runs repeated by exec, so the controls follow the chart and
    // sheet of that moment.
    Form_Activate();
}

void GMXPrint2::paintEvent(QPaintEvent* event)
{
    // The panels are brought up to date before painting, so they also follow changes made to the
    // chart elsewhere.
    Form_Paint();
    QDialog::paintEvent(event);
}

bool GMXPrint2::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return QDialog::eventFilter(watched, event);
    // The title box has no branch here: leaving it stores nothing, and its text is read when a job
    // or the panels need it.
    auto leave = [this, box] {
        if (box == Border)
            Border_LostFocus();
        else if (box == GridCount)
            GridCount_LostFocus();
        else if (box == LineWidth)
            LineWidth_LostFocus();
        else if (box == GridThickness)
            GridThickness_LostFocus();
    };
    switch (event->type()) {
    case QEvent::FocusIn:
        // The selection waits until the current event is done; a mouse press that gave the focus
        // would otherwise place the cursor and clear it again. Passing the box as context drops
        // the call if the box is destroyed first.
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
        break;
    case QEvent::FocusOut: {
        // Focus that goes to another window (a message box, the preview) is not the user leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // When Enter is pressed on a bad grid count, its message takes the focus while the bad
        // text is still in the box. Without this test the focus loss would run GridCount_LostFocus
        // again and show a second message.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            leave();
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter stores the number and the event is swallowed, so the dialog does not take it as a
        // press of its default button. In the title box the key goes on to normal handling.
        if (box != ReportTitle && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            leave();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace gmh::printing
