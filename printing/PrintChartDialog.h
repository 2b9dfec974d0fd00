#pragma once
// The print-chart dialog "Print Chart": the options with which the active chart prints over its
// pages (title, styles, text font, centre marks, page numbers, graph paper, borders, grid
// count, widths, overlap), loaded from the chart slot's print settings and header, stored back
// (all but the title), the page dimensions in four panels, and the chart print job started
// straight to the printer (Print) or as a preview (Preview).
//
// Every use is a fresh dialog. The print command shows it modal; the preview command runs
// `PreviewCommand` without showing it. A preview left with "Back" shows the dialog modal again,
// its controls loaded once more.
//
// The printer is read once as the dialog begins (its activation) and once as a preview begins
// (Preview), so that the panels and the preview show the sheet in effect; the preview command
// begins a preview only, and reads it once.
//
// The boxes store on leaving (or Enter), the font button and the check boxes' click store at
// once; the rest (lists, check boxes, overlap, grid count from its box) is stored by
// `PreparePrint` when the user prints or previews.
#include <QDialog>
#include <array>
#include <cstdint>
#include <string>

#include "printing/PrintDimensions.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace gmh::printing {

class GMXPrint2 : public QDialog {
    Q_OBJECT
public:
    // Form_Load: the active chart window's slot, the lists and a grid count of 10 for a chart
    // that holds 0.
    explicit GMXPrint2(QWidget* parent = nullptr);

    // Shows the dialog modal; after a preview left with "Back" it shows again.
    int exec() override;

    // Reads the sheet in effect and loads the controls from the chart's print settings.
    void Form_Activate();
    // The preview command: the controls loaded, stored (`PreparePrint`), loaded again and
    // previewed as Preview does, on one reading of the printer.
    void PreviewCommand();
    void Form_Paint();
    void PreparePrint();
    void OK_Click();
    void Preview_Click();
    void Cancel_Click();
    void SelectFont_Click();
    void Toggles_Click();
    void Border_LostFocus();
    void GridCount_LostFocus();
    void LineWidth_LostFocus();
    void GridThickness_LostFocus();
    void ShowPrintDimensions();
    void Center_Click();
    void FitToPage_Click();

    // What the chart print job reads of the dialog: graph paper, no title and the title text.
    ChartPrintOptions printOptions() const;
    const PrintDimensionState& dimensions() const { return dims_; }
    int32_t iChartSlot = 0;
    std::string sLastChartName;

    QTabWidget* SSActiveTabs1 = nullptr;
    QLineEdit* ReportTitle = nullptr;
    QComboBox* SymbolStyle = nullptr;
    QComboBox* BSStyle = nullptr;
    QComboBox* GridStyle = nullptr;
    QComboBox* SpecialStyle = nullptr;
    QLabel* DimPage = nullptr;
    QLabel* DimGraph = nullptr;
    QLabel* DimPhysical = nullptr;
    QLabel* DimNoPages = nullptr;
    QPushButton* SelectFont = nullptr;
    QLabel* TextFont = nullptr;
    QPushButton* Center = nullptr;
    QCheckBox* Toggles0 = nullptr;  // "Show center marks"
    QCheckBox* Toggles1 = nullptr;  // "Print page numbers"
    QCheckBox* Toggles5 = nullptr;  // "Print graph paper"
    QCheckBox* Toggles8 = nullptr;  // "Do not print title"
    QLineEdit* Border = nullptr;
    QLineEdit* GridCount = nullptr;
    QLineEdit* LineWidth = nullptr;
    QLineEdit* GridThickness = nullptr;
    std::array<QRadioButton*, 3> OverlapOption{};
    QPushButton* FitToPage = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Preview = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    QWidget* BuildMainPage();
    QWidget* BuildLayoutPage();
    QWidget* BuildBorderPage();
    QWidget* BuildFormatPage();
    void SelectStoredCodes();
    // Form_Activate on the sheet already taken.
    void LoadControls();
    // Preview on the sheet already taken.
    void PreviewOnSheetTaken();
    void StoreWidth(QLineEdit* box, int32_t& field);
    // Starts the chart print job after `PreparePrint`; false (after the margins message) when
    // a page holds no square. It lays out on the sheet taken last.
    bool StartJob(int32_t direct);
    DimensionChoices choices() const;

    PrintDimensionState dims_;
    bool inExec_ = false;
    bool reopen_ = false;
};

} // namespace gmh::printing
