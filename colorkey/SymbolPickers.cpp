/*
 * Wraps one picker grid in a fixed-size modal dialog with a picture, Cancel and OK. The
 * constructor lays everything out but draws nothing, leaving the caller time to mark cells and set
 * Current before the first show event paints the grid. Releases over the picture go to the grid;
 * closing through reject clears the picks, while OK keeps them.
 */
#include "colorkey/SymbolPickers.h"

#include <QPushButton>
#include <QScreen>

#include "colorkey/PictureBox.h"
#include "platform/qt/DialogPlacement.h"

namespace gmh::colorkey {

namespace {

struct PickerLayout {
    const char* caption;
    const char* boxName;
    int boxHeight;
    int cancelX;
    int buttonY;
    int clientHeight;
};

constexpr int kClientWidth = 427;
constexpr int kButtonWidth = 73;
constexpr int kButtonHeight = 25;
constexpr int kOkOffset = 88; // OK lies this far right of Cancel

PickerLayout LayoutOf(PickerKind kind)
{
    if (kind == PickerKind::Symbol)
        return {"Select A Symbol", "SymbolBox", 195, 248, 208, 246};
    return {"Select A Line Style", "LineBox", 175, 256, 192, 231};
}

QPushButton* MakeButton(QWidget* parent, const char* name, int x, int y)
{
    auto* button = new QPushButton(QString::fromLatin1(name), parent);
    button->setObjectName(QString::fromLatin1(name));
    // Qt makes push buttons in a dialog auto-default, so without this Enter could press one of
    // them.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setGeometry(x, y, kButtonWidth, kButtonHeight);
    return button;
}

} // namespace

PickerDialog::PickerDialog(PickerKind kind, QWidget* parent) : QDialog(parent), grid_(kind)
{
    const PickerLayout layout = LayoutOf(kind);
    setObjectName(kind == PickerKind::Symbol ? "SelectSymbol" : "SelectLine");
    setWindowTitle(QString::fromLatin1(layout.caption));
    setModal(true);
    setFixedSize(kClientWidth, layout.clientHeight);
    box_ = new PictureBox(kClientWidth, layout.boxHeight, this);
    box_->setObjectName(QString::fromLatin1(layout.boxName));
    box_->move(0, 0);
    QPushButton* cancel = MakeButton(this, "Cancel", layout.cancelX, layout.buttonY);
    QPushButton* ok = MakeButton(this, "OK", layout.cancelX + kOkOffset, layout.buttonY);
    connect(cancel, &QPushButton::clicked, this, &PickerDialog::reject);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(box_, &PictureBox::mouseReleased, this, [this](int x, int y) { grid_.Release(box_->dc(), x, y); });
    qt::PlaceDialog(*this);
}

void PickerDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can be shown again; painting twice would lose the grey in-key cells, as the first
    // pass uses up their marks.
    if (drawn_)
        return;
    drawn_ = true;
    grid_.Activate(box_->dc());
}

void PickerDialog::reject()
{
    // Picks are dropped before the base class closes the dialog, so the caller finds them cleared.
    grid_.Cancel();
    QDialog::reject();
}

SelectSymbol::SelectSymbol(QWidget* parent) : PickerDialog(PickerKind::Symbol, parent) {}

SelectLine::SelectLine(QWidget* parent) : PickerDialog(PickerKind::Line, parent) {}

} // namespace gmh::colorkey
