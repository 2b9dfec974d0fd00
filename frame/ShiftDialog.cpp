/*
 * The amounts live in the globals ShiftRows and ShiftColumns, not in the dialog: arrow clicks step
 * them, paintEvent draws them and reject clears them. RunShiftDialog clears them before showing
 * the dialog and judges the outcome from them alone.
 */
#include "frame/ShiftDialog.h"

#include <QPainter>
#include <QPushButton>

#include "editing/ShiftBlock.h"
#include "platform/qt/DialogPlacement.h"

namespace gmh::frame {

namespace {

constexpr int kSide = 300;

QPushButton* button(QDialog* dialog, const char* name, const QString& text, QRect place)
{
    auto* b = new QPushButton(text, dialog);
    b->setObjectName(name);
    b->setGeometry(place);
    // Push buttons in a dialog are auto-default, so a focused arrow would take Enter; with this
    // off, Enter goes to OK.
    b->setAutoDefault(false);
    return b;
}

} // namespace

ShiftDialog::ShiftDialog(const ChartView& view, QWidget* parent) : QDialog(parent), view_(view)
{
    setWindowTitle("Shift Chart");
    qt::PlaceDialog(*this);
    setFixedSize(kSide, kSide);
    const struct {
        const char* name;
        QString arrow;
        QRect place;
        ShiftArrow step;
    } arrows[] = {
        {"Up", QString::fromUtf8("\u2191"), {130, 8, 40, 32}, ShiftArrow::Up},
        {"Down", QString::fromUtf8("\u2193"), {130, 212, 40, 32}, ShiftArrow::Down},
        {"Left", QString::fromUtf8("\u2190"), {10, 114, 40, 32}, ShiftArrow::Left},
        {"Right", QString::fromUtf8("\u2192"), {250, 114, 40, 32}, ShiftArrow::Right},
    };
    for (const auto& a : arrows) {
        // The step is copied because the arrows table is gone once the constructor returns, while
        // the lambda lives on.
        const ShiftArrow step = a.step;
        connect(button(this, a.name, a.arrow, a.place), &QPushButton::clicked, this, [this, step] {
            if (StepShiftAmount(step, view_))
                update();
        });
    }
    QPushButton* ok = button(this, "OK", "OK", {60, 260, 80, 28});
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(button(this, "Cancel", "Cancel", {160, 260, 80, 28}), &QPushButton::clicked, this, &ShiftDialog::reject);
}

void ShiftDialog::reject()
{
    // Esc and closing the window also arrive here through the virtual call, so each of them leaves
    // nothing to shift.
    ShiftRows = ShiftColumns = 0;
    QDialog::reject();
}

void ShiftDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int w = width(), h = height();
    auto amount = [&](int x, int y, int32_t value) {
        p.drawText(QRect(x, y, 40, 20), Qt::AlignLeft | Qt::AlignTop, QString::number(value));
    };
    // The sign picks the side and the number is drawn without it: ShiftRows of -10 draws 10 at y
    // 47, just under the Up button, which ends at 40. Zero draws nothing.
    if (ShiftRows > 0)
        amount((w - 40) / 2, 180, ShiftRows);
    if (ShiftRows < 0)
        amount((w - 40) / 2, 47, -ShiftRows);
    if (ShiftColumns < 0)
        amount(60, (h - 40) / 2, -ShiftColumns);
    if (ShiftColumns > 0)
        amount(200, (h - 40) / 2, ShiftColumns);
}

bool RunShiftDialog(const ChartView& view, QWidget* parent)
{
    // Amounts left by an earlier run would otherwise count as a shift even if no arrow was
    // pressed.
    ShiftRows = ShiftColumns = 0;
    ShiftDialog dialog(view, parent);
    dialog.exec();
    return ShiftRows != 0 || ShiftColumns != 0;
}

} // namespace gmh::frame
