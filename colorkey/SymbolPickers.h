#pragma once
// The two pickers of the color-key editor: `SelectSymbol` ("Select A Symbol", the 174 glyphs of
// the symbol font) and `SelectLine` ("Select A Line Style", the five line styles), one dialog
// over one grid (colorkey/PickerGrid.h). The caller makes a fresh dialog for each use, sets
// `MultiSelect`, marks the cells already in the key with SendHitArray, sets `Current`, shows it
// modally and reads Current or ReceiveHitArray after it has hidden. Esc acts as Cancel; there is
// no default button.
#include <QDialog>

#include "colorkey/PickerGrid.h"

class QPushButton;

namespace gmh::colorkey {

class PictureBox;

class PickerDialog : public QDialog {
    Q_OBJECT
public:
    PickerGrid& grid() { return grid_; }
    // The grid picture (`SymbolBox` or `LineBox`).
    PictureBox& box() { return *box_; }

    void reject() override;

protected:
    explicit PickerDialog(PickerKind kind, QWidget* parent);
    void showEvent(QShowEvent* event) override;

private:
    PickerGrid grid_;
    PictureBox* box_ = nullptr;
    bool drawn_ = false;
};

class SelectSymbol : public PickerDialog {
    Q_OBJECT
public:
    explicit SelectSymbol(QWidget* parent = nullptr);
};

class SelectLine : public PickerDialog {
    Q_OBJECT
public:
    explicit SelectLine(QWidget* parent = nullptr);
};

} // namespace gmh::colorkey
