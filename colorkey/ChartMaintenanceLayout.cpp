// The controls of the color-key editor and where they sit. Every control carries its name as
// its object name, so that tests and the layout find the same controls.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>

#include "colorkey/ChartMaintenance.h"
#include "colorkey/DialogLayout.h"
#include "colorkey/FlossColorList.h"
#include "colorkey/KeyListDrawing.h"
#include "colorkey/MouseUpButton.h"
#include "colorkey/PictureBox.h"

namespace gmh::colorkey {

namespace {

// Creates the controls at fixed pixel positions and stores their pointers in the dialog's members;
// signals are not connected here. BuildControls is the entry point and calls the tab and floss
// builders, which fill color_ and the remaining members. Qt parents own the widgets, so the
// members are plain pointers. Positions are relative to the parent, which is why the tabs and
// group boxes start again near zero.
constexpr int kDialogWidth = 600;
constexpr int kDialogHeight = 466;
constexpr int kViewportWidth = kListColumns * (kListCellSize + kListCellGap) + 2 * kListCellGap;
constexpr int kViewportHeight = 250;

// The default width of 80 ends a caption placed at x = 10 exactly where the boxes at x = 90 begin.
QLabel* Caption(QWidget* parent, const char* text, int x, int y, int w = 80)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setGeometry(x, y, w, 20);
    return label;
}

// maxLength limits text set by code as well as typing: Qt cuts a longer string, and ReadFields
// then gets the shortened one.
QLineEdit* Box(QWidget* parent, const QString& name, int x, int y, int w, int maxLength)
{
    auto* box = Named(new QLineEdit(parent), name, x, y, w, 22);
    box->setMaxLength(maxLength);
    return box;
}

} // namespace

// Places everything with a margin of 10 in the fixed window: the tabs end at 240 + 350 = 590 of
// 600, and the floss frame and the OK row end at 456 of 466.
void ChartMaintenance::BuildControls()
{
    setObjectName("ChartMaintenance");
    setWindowTitle("Change Color Key");
    setModal(true);
    setFixedSize(kDialogWidth, kDialogHeight);

    ListChartContainer = Named(new QWidget(this), "ListChartContainer", 10, 10, kViewportWidth, kViewportHeight);
    // As a child of the container the picture is clipped to the 250 pixel viewport, however tall
    // KeyListHeight makes it. It starts hidden.
    ListChart = new PictureBox(kViewportWidth, KeyListHeight(true), ListChartContainer);
    ListChart->setObjectName("ListChart");
    ListChart->move(0, 0);
    ListChart->setVisible(false);
    VScroll1 = Named(new QScrollBar(Qt::Vertical, this), "VScroll1", 10 + kViewportWidth, 10, 17, kViewportHeight);
    DisplayType = Named(new QPushButton("Toggle View", this), "DisplayType", 10, 266, 100, 25);
    Add = Named(new MouseUpButton("Add", this), "Add", 10, 298, 70, 25);
    Delete = Named(new MouseUpButton("Delete", this), "Delete", 90, 298, 70, 25);
    OK = Named(new QPushButton("OK", this), "OK", 10, 431, 73, 25);
    Cancel = Named(new QPushButton("Cancel", this), "Cancel", 90, 431, 73, 25);
    // Push buttons in a QDialog are auto-default by default, so Enter in a text box could press
    // one of these.
    for (QPushButton* b : {DisplayType, OK, Cancel})
        b->setAutoDefault(false);

    SSTab1 = Named(new QTabWidget(this), "SSTab1", 240, 10, 350, 250);
    // The order matters: the color code expects Color 1 at index 2 and Color 2 at index 3. A tab
    // inserted earlier means changing those constants too.
    SSTab1->addTab(BuildEntryTab(), "Symbol");
    SSTab1->addTab(new QWidget, "Options");
    SSTab1->addTab(BuildColorTab(0), "Color 1");
    SSTab1->addTab(BuildColorTab(1), "Color 2");
    BuildFlossFrame();

    // Created after the tab widget and with the same parent, so it is stacked above the tabs. It
    // has the 65 by 80 size of the swatch on the color tabs, and its position here is provisional,
    // since TabChanged calls PlacePreview before showing it.
    DummyPicture = Named(new QWidget(this), "DummyPicture", 0, 0, 65, 80);
    DummyPicture->setAutoFillBackground(true);
    DummyPicture->setVisible(false);
}

QWidget* ChartMaintenance::BuildEntryTab()
{
    auto* tab = new QWidget;
    SymFrame1 = Named(new QGroupBox("Symbol", tab), "SymFrame1", 10, 10, 150, 120);
    BaseSymbol = new PictureBox(60, 60, SymFrame1);
    BaseSymbol->setObjectName("BaseSymbol");
    BaseSymbol->move(10, 25);
    ChangeSymbol = Named(new MouseUpButton("Change", SymFrame1), "ChangeSymbol", 80, 42, 60, 25);

    FrameFrequency = Named(new QGroupBox("Frequency", tab), "FrameFrequency", 170, 10, 160, 120);
    const char* captions[] = {"Full", "Half", "Quarter"};
    // Addresses of the members, so that the loop can assign each new label to its own pointer.
    QLabel** counts[] = {&CountFull, &CountHalf, &CountQtr};
    const char* names[] = {"CountFull", "CountHalf", "CountQtr"};
    for (int i = 0; i < 3; ++i) {
        Caption(FrameFrequency, captions[i], 10, 25 + 30 * i, 60);
        *counts[i] = Named(new QLabel("00000", FrameFrequency), names[i], 80, 25 + 30 * i, 70, 20);
    }
    const char* rows[] = {"Color 1:", "Color 2:"};
    const char* summaryNames[] = {"ColorCompany_", "ColorNo_", "ColorName_"};
    const int x[] = {80, 120, 190};
    const int w[] = {36, 66, 140};
    // Fills the summary part of color_, which ShowFields writes later. Color 1 sits at y = 145 and
    // color 2 at 173.
    for (int n = 0; n < 2; ++n) {
        Caption(tab, rows[n], 10, 145 + 28 * n, 64);
        for (int i = 0; i < 3; ++i)
            color_[static_cast<size_t>(n)].summary[static_cast<size_t>(i)] =
                Named(new QLabel(tab), QString::fromLatin1(summaryNames[i]) + QString::number(n), x[i], 145 + 28 * n, w[i], 20);
    }
    return tab;
}

// Builds the controls for color n. Object names mix two numberings: the frame uses n, as the
// summary labels do, while the boxes use n + 1, so color 2 has Frame1_1 but Color2No.
QWidget* ChartMaintenance::BuildColorTab(int n)
{
    auto* tab = new QWidget;
    ColorWidgets& c = color_[static_cast<size_t>(n)];
    const QString k = QString::number(n + 1);
    c.frame = Named(new QGroupBox(tab), "Frame1_" + QString::number(n), 4, 4, 336, 212);
    QWidget* f = c.frame;
    Caption(f, "Number", 10, 14);
    c.number = Box(f, "Color" + k + "No", 90, 12, 80, 7);
    Caption(f, "Short Name", 10, 40);
    c.shortName = Box(f, "Color" + k + "Short", 90, 38, 150, 15);
    Caption(f, "Long Name", 10, 66);
    c.longName = Box(f, "Color" + k + "Long", 90, 64, 150, 40);
    // Kept and named, unlike the other captions, because TabChanged hides it together with its
    // box.
    c.equivalentLabel = Caption(f, "DMC Equiv.", 10, 92);
    c.equivalentLabel->setObjectName("DMC" + k + "Label");
    c.equivalent = Box(f, "Color" + k + "DMC", 90, 90, 60, 7);
    Caption(f, "Co. ID", 160, 92, 44);
    c.company = Box(f, "Color" + k + "CoID", 204, 90, 36, 3);
    Caption(f, "No. strands", 10, 118);
    c.strands = Box(f, "Color" + k + "Strands", 90, 116, 40, 10);
    c.reset = Named(new QPushButton("Reset", f), "ResetColor" + k, 150, 116, 70, 25);
    c.reset->setAutoDefault(false);
    c.swatch = Named(new QWidget(f), "Color" + k + "Color", 255, 12, 65, 80);
    const char* letters[] = {"R", "G", "B"};
    const char* tips[] = {"set red color value", "set green color value", "set blue color value"};
    for (int i = 0; i < 3; ++i) {
        // The last row is at y = 188. Its box starts 2 higher, which centers 22 pixels of height
        // on the slider's 18.
        const int y = 148 + 20 * i;
        Caption(f, letters[i], 10, y, 14);
        QSlider* s = Named(new QSlider(Qt::Horizontal, f), "RGB" + k + "_" + QString::number(i), 28, y, 230, 18);
        // A QSlider stops at 99 unless told otherwise; setValue clamps to this range.
        s->setRange(0, 255);
        s->setToolTip(QString::fromLatin1(tips[i]));
        QLineEdit* t = Box(f, "RGBNo" + k + "_" + QString::number(i), 266, y - 2, 44, 12);
        t->setToolTip(QString::fromLatin1(tips[i]));
        c.slider[static_cast<size_t>(i)] = s;
        c.rgbText[static_cast<size_t>(i)] = t;
    }
    return tab;
}

// Belongs to the dialog rather than to a tab, so the list stays in view whichever tab is open. Its
// name continues Frame1_0 and Frame1_1 of the color tabs. The combo is created empty.
void ChartMaintenance::BuildFlossFrame()
{
    FlossFrame = Named(new QGroupBox("Floss", this), "Frame1_2", 240, 266, 350, 190);
    FlossCompany = Named(new QComboBox(FlossFrame), "FlossCompany", 10, 20, 160, 24);
    MhListBox = Named(new FlossColorList(FlossFrame), "MhListBox", 10, 50, 230, 132);
    SearchText = Box(FlossFrame, "SearchText", 250, 50, 90, 40);
    Search = Named(new QPushButton("Search", FlossFrame), "Search", 250, 78, 90, 25);
    ChangeColorButton = Named(new MouseUpButton("Change Color", FlossFrame), "ChangeColor", 250, 116, 90, 25);
    DeleteColorButton = Named(new QPushButton("Delete Color", FlossFrame), "DeleteColor", 250, 148, 90, 25);
    for (QPushButton* b : {Search, DeleteColorButton})
        b->setAutoDefault(false);
}

} // namespace gmh::colorkey
