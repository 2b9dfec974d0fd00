#pragma once
// The "Font Library Properties" dialog (`FontLibraryOptions`): the glyph cell height and width
// and the character spacing of the active chart's font library. Each box is clamped when it
// loses the focus and again by OK; OK moves the glyph blocks when the cell size changed (see
// import/GlyphGrid.h), stores the values and repaints the chart. Enter is OK, Esc Cancel.
#include <QDialog>
#include <QLineEdit>

class QPushButton;

namespace gmh::imports {

class FontLibraryOptions : public QDialog {
    Q_OBJECT
public:
    explicit FontLibraryOptions(QWidget* parent = nullptr);

    void Parms_LostFocus(int index);
    void OK_Click();
    void Cancel_Click() { reject(); }

    // 0 height, 1 width, 2 character spacing.
    QLineEdit* Parms[3] = {nullptr, nullptr, nullptr};
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    int32_t iChartSlot = -1;

private:
    void buildControls();
    void Form_Load();
};

// The Font Library Properties command: the dialog, modal, over the active chart window.
void ShowFontLibraryOptions(QWidget* parent = nullptr);

} // namespace gmh::imports
