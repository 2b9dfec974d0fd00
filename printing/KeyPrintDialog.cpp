/*
 * Runs the dialog that sets up and starts a color key print for the active chart. The constructor
 * builds the controls, fixes the chart slot and fills the controls from that slot's settings.
 * Print takes a snapshot of the controls, stores it in the settings and hands another to the print
 * job. The font goes its own way: it lives in members rather than in controls, and selecting one
 * writes it to the settings at once.
 */
#include "printing/KeyPrintDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "document/ChartHeader.h"
#include "document/ChartObject.h"
#include "document/PrintSettings.h"
#include "document/ViewRecords.h"
#include "platform/BasicNumerics.h"
#include "platform/FileDialogs.h"
#include "platform/FixedText.h"
#include "platform/qt/DialogPlacement.h"
#include "platform/qt/TextConvert.h"
#include "printing/DialogLayout.h"
#include "printing/KeyPrintJob.h"
#include "printing/PrintFontName.h"

namespace gmh::printing {

namespace {

// A text's position is the code kept in the settings, so the order is fixed: "Do Not Print" has to
// stay at 7, where kKeySymbolDoNotPrint expects it.
const char* const kSymbolStyles[] = {"B/W Symbol only",
                                     "B/W Symbol in box",
                                     "Color Symbol",
                                     "Color Symbol in box",
                                     "Backgrnd Color-Symbol White",
                                     "Backgrnd Color-Symbol Black",
                                     "Colored block",
                                     "Do Not Print"};
// Positions are stored codes here too, with "Do not print" at 4 to match kKeyLineDoNotPrint.
const char* const kLineStyles[] = {"Line styles", "Solid black", "Solid white", "Colored lines", "Do not print"};
// The position is the button number that KeySortOrder translates, not the sort order itself.
const char* const kSorts[] = {"No Sort", "Sort by Number", "Sort by Short Name", "Sort by Long Name",
                              "Sort by Family/Item"};

// The array's length is deduced, so the list holds exactly the table's texts. The fixed position
// suits a 220 by 54 frame holding nothing else.
template <size_t N>
QComboBox* List(QWidget* parent, const char* name, const char* const (&texts)[N])
{
    auto* list = Named(new QComboBox(parent), name, 10, 20, 200, 24);
    for (const char* t : texts)
        list->addItem(QString::fromLatin1(t));
    list->setCurrentIndex(0);
    return list;
}

} // namespace

// The order matters: LoadChoices writes into the controls and reads the settings of iChartSlot, so
// both must be ready before it runs.
GMXPrntG::GMXPrntG(QWidget* parent) : QDialog(parent)
{
    BuildControls();
    iChartSlot = ActiveChartSlot();
    qt::PlaceDialog(*this);
    LoadChoices();
}

// Every control gets the dialog or one of its frames as parent, and Qt deletes children with their
// parent, so the member pointers own nothing.
void GMXPrntG::BuildControls()
{
    setObjectName("GMXPrntG");
    setWindowTitle("Print Color Key");
    setModal(true);
    setFixedSize(600, 430);
    (new QLabel("Title", this))->setGeometry(10, 12, 40, 22);
    ReportTitle = Named(new QLineEdit(this), "ReportTitle", 56, 10, 534, 24);
    SymbolStyle = List(Frame(this, "Symbol Style", 10, 44, 220, 54), "SymbolStyle", kSymbolStyles);
    BSStyle = List(Frame(this, "Line Style", 10, 104, 220, 54), "BSStyle", kLineStyles);
    QGroupBox* sort = Frame(this, "Sort Type", 10, 164, 220, 150);
    // Radio buttons with the same parent exclude one another, so the sort buttons and the column
    // buttons need separate frames. The last one starts at 22 + 25 * 4 = 122 and ends at 144,
    // inside the frame's 150.
    for (int i = 0; i < 5; ++i)
        ChartSort[static_cast<size_t>(i)] =
            Named(new QRadioButton(QString::fromLatin1(kSorts[i]), sort), "ChartSort_" + QString::number(i), 10,
                  22 + 25 * i, 200, 22);
    QGroupBox* columns = Frame(this, "Number of Columns", 10, 320, 220, 54);
    NoColumns[0] = Named(new QRadioButton("1 column", columns), "NoColumns_0", 10, 22, 90, 22);
    NoColumns[1] = Named(new QRadioButton("2 column", columns), "NoColumns_1", 110, 22, 90, 22);
    QGroupBox* items = Frame(this, "Print Items", 240, 44, 350, 180);
    PrintSymbol = Check(items, "PrintSymbol", "Symbol/Line Style", 10, 22);
    PrintCompanyID = Check(items, "PrintCompanyID", "Floss Table ID", 10, 52);
    PrintNumber = Check(items, "PrintNumber", "Color Number", 10, 82);
    PrintDMCEquiv = Check(items, "PrintDMCEquiv", "DMC Equivalent", 10, 112);
    PrintShort = Check(items, "PrintShort", "Short Name", 10, 142);
    PrintLong = Check(items, "PrintLong", "Long Name", 180, 22);
    PrintFreq = Check(items, "PrintFreq", "Frequency Count", 180, 52);
    PrintSymCount = Check(items, "PrintSymCount", "Stitch Type Counts", 180, 82);
    PrintStrands = Check(items, "PrintStrands", "Number of Strands", 180, 112);
    PrintRGB = Check(items, "PrintRGB", "RGB Color Values", 180, 142);
    QGroupBox* other = Frame(this, "Other Options", 240, 230, 350, 54);
    CenterTitle = Check(other, "CenterTitle", "Center Title", 10, 22);
    GraphRemarks = Check(other, "GraphRemarks", "Print Chart Remarks", 180, 22);
    QGroupBox* font = Frame(this, "Text Font", 240, 290, 250, 54);
    TextFont = Named(new QLabel(font), "TextFont", 10, 22, 230, 22);
    SelectFont = Button(this, "SelectFont", "Select Font", 500, 306);
    OK = Button(this, "OK", "Print", 390, 390);
    Cancel = Button(this, "Cancel", "Cancel", 500, 390);
    connect(OK, &QPushButton::clicked, this, &GMXPrntG::OK_Click);
    connect(Cancel, &QPushButton::clicked, this, &GMXPrntG::Cancel_Click);
    connect(SelectFont, &QPushButton::clicked, this, &GMXPrntG::SelectFont_Click);
}

// Fills the members and controls from the slot's settings and the chart's header. PrintSymCount is
// left alone, as no setting is loaded for it.
void GMXPrntG::LoadChoices()
{
    const KeyPrintChoices c = KeyChoicesFromSettings(iChartSlot);
    SymbolFontName = c.SymbolFontName;
    KeyFontSize = c.KeyFontSize;
    KeyFontBold = c.KeyFontBold;
    KeyFontItalic = c.KeyFontItalic;
    // Symbols take the text size; SelectFont_Click keeps the two equal as well.
    SymbolFontSize = KeyFontSize;
    const ChartHeader& h = ChartHeaders.at(static_cast<size_t>(iChartSlot));
    // Trimmed so that a title of nothing but blanks counts as empty and gets the default made from
    // the chart's name.
    const std::string title = Trim(FixedBytesToString(h.sReportTitle));
    ReportTitle->setText(qt::FromAnsi(title.empty() ? "Color Key for Chart: " + FixedBytesToString(h.sChartName) : title));
    ReportTitle->setCursorPosition(0); // the name's trailing blanks would scroll it out of view
    sPrintFont = PrintFontOf(PrintSettings.at(static_cast<size_t>(iChartSlot)));
    TextFont->setText(qt::FromAnsi(sPrintFont));
    const std::pair<QCheckBox*, bool> boxes[] = {
        {PrintSymbol, c.printSymbol}, {PrintCompanyID, c.companyID}, {PrintNumber, c.number},
        {PrintDMCEquiv, c.dmc},       {PrintShort, c.shortName},    {PrintLong, c.longName},
        {PrintFreq, c.freq},          {PrintStrands, c.strands},    {PrintRGB, c.rgb},
        {CenterTitle, c.centerTitle}, {GraphRemarks, c.remarks}};
    for (const auto& [box, on] : boxes)
        box->setChecked(on);
    SymbolStyle->setCurrentIndex(c.symbolStyle);
    BSStyle->setCurrentIndex(c.lineStyle);
    // The cast relies on KeyChoicesFromSettings having brought the button into 0 to 4; the
    // struct's default of -1 would become a huge index.
    ChartSort[static_cast<size_t>(c.sortButton)]->setChecked(true);
    NoColumns[c.twoColumns ? 1 : 0]->setChecked(true);
}

// Builds a fresh snapshot on each call. Title, styles and check boxes come from the controls as
// they stand, the fonts from the members that LoadChoices and SelectFont_Click maintain.
KeyPrintChoices GMXPrntG::choices() const
{
    KeyPrintChoices c;
    c.slot = iChartSlot;
    c.title = qt::ToAnsi(ReportTitle->text());
    c.symbolStyle = SymbolStyle->currentIndex();
    c.lineStyle = BSStyle->currentIndex();
    // With no button checked sortButton stays -1, and StoreKeyChoices then leaves the stored sort
    // untouched.
    for (int32_t i = 0; i < 5; ++i)
        if (ChartSort[static_cast<size_t>(i)]->isChecked()) {
            c.sortButton = i;
            break;
        }
    c.twoColumns = NoColumns[1]->isChecked();
    c.centerTitle = CenterTitle->isChecked();
    c.remarks = GraphRemarks->isChecked();
    c.printSymbol = PrintSymbol->isChecked();
    c.companyID = PrintCompanyID->isChecked();
    c.number = PrintNumber->isChecked();
    c.dmc = PrintDMCEquiv->isChecked();
    c.shortName = PrintShort->isChecked();
    c.longName = PrintLong->isChecked();
    c.freq = PrintFreq->isChecked();
    c.symCount = PrintSymCount->isChecked();
    c.strands = PrintStrands->isChecked();
    c.rgb = PrintRGB->isChecked();
    c.textFont = sPrintFont;
    c.SymbolFontName = SymbolFontName;
    c.SymbolFontSize = SymbolFontSize;
    c.KeyFontSize = KeyFontSize;
    c.KeyFontBold = KeyFontBold;
    c.KeyFontItalic = KeyFontItalic;
    return c;
}

// Saves the choices to the slot. The title is not among them, so an edited title serves only the
// print it is passed to.
void GMXPrntG::StoreChoices()
{
    PrintSettingsRecord& s = PrintSettings.at(static_cast<size_t>(iChartSlot));
    StoreKeyChoices(choices(), s);
    // The strand counts have no control in this dialog; they are copied from the default view,
    // symbols first, then lines.
    s.FUStrands[0] = DefaultView.iStrandsSymbols;
    s.FUStrands[1] = DefaultView.iStrandsLines;
}

// The settings are stored before printing starts, so they stay changed whatever the print returns.
// The dialog is hidden here only when PrintColorKey returns false.
void GMXPrntG::OK_Click()
{
    StoreChoices();
    if (!PrintColorKey(choices()))
        hide();
}

// Stores nothing, but a font picked with SelectFont_Click is already in the settings and stays
// there.
void GMXPrntG::Cancel_Click() { hide(); }

// Offers the current font as the starting choice. Dismissing the font dialog changes nothing; a
// chosen font goes to the members for the next print and to the slot's settings for later ones,
// without waiting for Print.
void GMXPrntG::SelectFont_Click()
{
    FontChoice initial;
    initial.name = sPrintFont;
    initial.size = KeyFontSize;
    initial.bold = KeyFontBold;
    initial.italic = KeyFontItalic;
    const std::optional<FontChoice> chosen = CurrentFileDialogs().font(initial);
    if (!chosen)
        return;
    PrintSettingsRecord& s = PrintSettings.at(static_cast<size_t>(iChartSlot));
    sPrintFont = chosen->name;
    // StoreKeyChoices does not write fonts, so without the assignments to s here the selection
    // would be lost with the dialog.
    StringToFixedBytes(s.FontName, chosen->name);
    KeyFontSize = s.FontSize = chosen->size;
    TextFont->setText(qt::FromAnsi(chosen->name));
    SymbolFontSize = KeyFontSize;
    KeyFontBold = chosen->bold;
    s.FontBold = Bool16(chosen->bold);
    KeyFontItalic = chosen->italic;
    s.FontItalic = Bool16(chosen->italic);
}

} // namespace gmh::printing
