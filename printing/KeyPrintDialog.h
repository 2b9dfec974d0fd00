#pragma once
// The color-key print dialog "Print Color Key": which columns each row of the printed key
// shows, the sample styles, the sort, one or two columns a page, the title, the chart's remarks
// and the text font. Print stores the choices in the chart slot's print settings and runs the
// key print, which shows its preview; "Back" there returns to the dialog with its choices.
// Every use is a fresh dialog, shown modal.
#include <QDialog>
#include <array>
#include <cstdint>

#include "printing/KeyPrintChoices.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace gmh::printing {

class GMXPrntG : public QDialog {
    Q_OBJECT
public:
    // Form_Load: the active chart's slot, fonts, title, lists and stored choices.
    explicit GMXPrntG(QWidget* parent = nullptr);

    void OK_Click();
    void Cancel_Click();
    void SelectFont_Click();

    // The choices the key print reads, from the controls as they are.
    KeyPrintChoices choices() const;

    int32_t iChartSlot = 0;
    std::string SymbolFontName;
    float SymbolFontSize = 8.0f;
    float KeyFontSize = 8.0f;
    bool KeyFontBold = false;
    bool KeyFontItalic = false;

    QLineEdit* ReportTitle = nullptr;
    QComboBox* SymbolStyle = nullptr;
    QComboBox* BSStyle = nullptr;
    std::array<QRadioButton*, 5> ChartSort{};
    std::array<QRadioButton*, 2> NoColumns{};
    QCheckBox* CenterTitle = nullptr;
    QCheckBox* GraphRemarks = nullptr;
    QCheckBox* PrintSymbol = nullptr;
    QCheckBox* PrintCompanyID = nullptr;
    QCheckBox* PrintNumber = nullptr;
    QCheckBox* PrintDMCEquiv = nullptr;
    QCheckBox* PrintShort = nullptr;
    QCheckBox* PrintLong = nullptr;
    QCheckBox* PrintFreq = nullptr;
    QCheckBox* PrintSymCount = nullptr;
    QCheckBox* PrintStrands = nullptr;
    QCheckBox* PrintRGB = nullptr;
    QLabel* TextFont = nullptr;
    QPushButton* SelectFont = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;

private:
    void BuildControls();
    void LoadChoices();
    void StoreChoices();
};

} // namespace gmh::printing
