#pragma once
// The "Chart Text" dialog (`TextToGraph`): typed text becomes stitches of the active chart,
// from a screen font (one pixel one stitch) or from a font library, previewed with Test. OK
// puts the result on the clipboard as a block and arms the active chart window's paste, so the
// user places the text with the next click in the chart.
//
// The text, font type, font, size, bold, italic and library of the last OK are remembered for
// the program run (not in the options file); every opening starts from a fresh dialog.
//
// Decisions:
//  - OK arms the paste only when its preview and its build succeeded; otherwise the dialog
//    stays open and the clipboard keeps what it held.
//  - The font list is filled whenever there is a font ("Arial" chosen when listed, else
//    "Liberation Sans", else the first).
#include <QDialog>
#include <QImage>
#include <string>

#include "import/LibraryText.h"
#include "import/TrueTypeText.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace gmh::imports {

// The remembered settings: font type 1 screen font, 2 font library, 0 none yet.
extern int32_t iLastTextFontType;
extern std::string sLastTextFont;
extern std::string sLastTextSize;
extern std::string sLastTextBold;
extern std::string sLastTextItalic;
extern std::string sLastLibraryFont;
extern std::string sLastText;

class TextToGraph : public QDialog {
    Q_OBJECT
public:
    explicit TextToGraph(QWidget* parent = nullptr);

    // True when the preview was drawn (nothing refused or failed).
    bool Test_Click();
    void OK_Click();
    void Cancel_Click();

    bool PreviewTrueTypeText();
    bool PreviewLibraryText();
    bool BuildTrueTypeTextClip();
    bool BuildLibraryTextClip();

    const QImage& visiblePicture() const { return visible_; }
    int32_t iChartSlot = -1;
    int32_t iTextCols = 0;
    int32_t iTextRows = 0;

    QLineEdit* TextIn = nullptr;
    QRadioButton* FontOption[2] = {nullptr, nullptr};
    QComboBox* TextFont = nullptr;
    QComboBox* TextSize = nullptr;
    QCheckBox* TextBold = nullptr;
    QCheckBox* TextItalic = nullptr;
    QComboBox* LibraryFont = nullptr;
    QLabel* VisibleBox = nullptr;
    QPushButton* Test = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void fillFonts();
    void restoreRemembered();
    void remember();
    void armPaste();
    void showVisible(int rows);
    void drawLibraryGlyphs(QPainter& painter, const ChartHeader& header, const std::string& text);

    HiddenBox hidden_;
    QImage visible_;
};

// The Chart Text command: the dialog, modal, over the active chart window.
void ShowChartText(QWidget* parent = nullptr);

} // namespace gmh::imports
