/*
 * Keeps one ScaleSizes record, sizes_, as the state behind the whole form. Handlers for typing,
 * spinning and the check box change that record, and the member RecalcScaledSize then derives the
 * new sizes and rewrites the labels and factor boxes from it. The chart itself is touched only in
 * OK_Click, whose outcome travels through scaled_ to RunScaleIt's caller.
 */
#include "frame/ScaleDialog.h"

#include <QCheckBox>
#include <functional>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "frame/DialogParts.h"
#include "platform/qt/DialogPlacement.h"

namespace gmh::frame {

namespace {

constexpr float kSpinStep = 0.01f;

// The spin button beside a factor: two arrows, "Up" and "Down", in a widget of the given name.
QWidget* spinButton(const char* name, QWidget* parent, std::function<void()> up, std::function<void()> down)
{
    auto* spin = new QWidget(parent);
    spin->setObjectName(name);
    auto* column = new QVBoxLayout(spin);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const std::pair<const char*, Qt::ArrowType> arrows[] = {{"Up", Qt::UpArrow}, {"Down", Qt::DownArrow}};
    for (const auto& [arrowName, arrow] : arrows) {
        auto* b = new QToolButton(spin);
        b->setObjectName(arrowName);
        b->setArrowType(arrow);
        b->setFixedSize(18, 12);
        column->addWidget(b);
        // The spin widget is the connection's context object, so the callbacks are dropped when it
        // is destroyed.
        QObject::connect(b, &QToolButton::clicked, spin, arrow == Qt::UpArrow ? up : down);
    }
    return spin;
}

QLabel* sizeLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setMinimumWidth(48);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// The widgets arrive as children of the dialog; adding them to the row reparents them to the box,
// which then owns them.
QGroupBox* framed(const char* caption, QWidget* parent, std::initializer_list<QWidget*> widgets)
{
    auto* box = new QGroupBox(caption, parent);
    auto* row = new QHBoxLayout(box);
    for (QWidget* w : widgets)
        row->addWidget(w);
    return box;
}

} // namespace

// The chart, view and selection are held by reference and must outlive the dialog.
ScaleIt::ScaleIt(CGMGraph& graph, ChartView& view, const EditState& edit, QWidget* parent)
    : QDialog(parent), graph_(graph), view_(view), edit_(edit)
{
    setWindowTitle("Scale Chart");
    hScale_ = new QLineEdit(this);
    hScale_->setObjectName("HScale");
    vScale_ = new QLineEdit(this);
    vScale_->setObjectName("VScale");
    for (QLineEdit* box : {hScale_, vScale_})
        box->setFixedWidth(64);
    oldWidth_ = sizeLabel("OldWidth", this);
    oldHeight_ = sizeLabel("OldHeight", this);
    newWidth_ = sizeLabel("NewWidth", this);
    newHeight_ = sizeLabel("NewHeight", this);
    selected_ = new QCheckBox("Change only selected area?", this);
    selected_->setObjectName("Selected");

    // Spin gets the factor by reference, so one handler serves both directions. The lambdas run on
    // a click, by which time sizes_ has been filled.
    QWidget* hSpin = spinButton("HSpin", this, [this] { Spin(sizes_.hFactor, kSpinStep); },
                                [this] { Spin(sizes_.hFactor, -kSpinStep); });
    QWidget* vSpin = spinButton("VSpin", this, [this] { Spin(sizes_.vFactor, kSpinStep); },
                                [this] { Spin(sizes_.vFactor, -kSpinStep); });

    auto* oldSize = new QGridLayout;
    oldSize->addWidget(new QLabel("Width", this), 0, 0, Qt::AlignHCenter);
    oldSize->addWidget(new QLabel("Height", this), 0, 1, Qt::AlignHCenter);
    oldSize->addWidget(oldWidth_, 1, 0);
    oldSize->addWidget(oldHeight_, 1, 1);

    auto* grid = new QGridLayout;
    grid->addWidget(framed("Horizontal Scale", this, {hScale_, hSpin}), 0, 0);
    grid->addWidget(framed("New Width", this, {newWidth_}), 0, 1);
    grid->addWidget(framed("Vertical Scale", this, {vScale_, vSpin}), 1, 0);
    grid->addWidget(framed("New Height", this, {newHeight_}), 1, 1);

    const OkCancel buttons = MakeOkCancel(*this);
    ok_ = buttons.ok;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oldSize);
    layout->addLayout(grid);
    layout->addWidget(selected_);
    layout->addWidget(buttons.row);

    // editingFinished comes from the user leaving the box or pressing Enter, not from setText, so
    // RecalcScaledSize can rewrite the boxes without calling these handlers again.
    connect(hScale_, &QLineEdit::editingFinished, this, &ScaleIt::HScale_LostFocus);
    connect(vScale_, &QLineEdit::editingFinished, this, &ScaleIt::VScale_LostFocus);
    // clicked is not raised by setChecked, so presetting the box below does not run Selected_Click
    // before sizes_ is loaded.
    connect(selected_, &QCheckBox::clicked, this, &ScaleIt::Selected_Click);
    connect(ok_, &QPushButton::clicked, this, &ScaleIt::OK_Click);

    // Form_Load: the used area, or the selection when there is one.
    const bool hasSelection = edit_.iSelBox != 0;
    selected_->setEnabled(hasSelection);
    selected_->setChecked(hasSelection);
    // This must come last: RecalcScaledSize writes to the labels, both boxes and ok_, which all
    // have to exist.
    sizes_ = ScaleStartSizes(view_, edit_, hasSelection);
    RecalcScaledSize();
}

void ScaleIt::Selected_Click()
{
    // Only the old sizes are taken from the fresh record, so factors the user has already entered
    // survive a change of area.
    const ScaleSizes start = ScaleStartSizes(view_, edit_, selected_->isChecked());
    sizes_.oldWidth = start.oldWidth;
    sizes_.oldHeight = start.oldHeight;
    RecalcScaledSize();
}

// Returns true when the caller must recalculate. Text that parses to exactly the stored factor
// changes nothing; an empty box counts as a change even if its parsed value matches, so that the
// recalculation fills it with a number again.
bool ScaleIt::factorFromText(QLineEdit* box, float& factor)
{
    const float typed = ScaleFactorFromText(box->text().toLatin1().toStdString());
    if (!box->text().isEmpty() && typed == factor)
        return false;
    factor = typed;
    return true;
}

void ScaleIt::HScale_LostFocus()
{
    if (factorFromText(hScale_, sizes_.hFactor))
        RecalcScaledSize();
}

void ScaleIt::VScale_LostFocus()
{
    if (factorFromText(vScale_, sizes_.vFactor))
        RecalcScaledSize();
}

void ScaleIt::Spin(float& factor, float step)
{
    // For example, 1.0 becomes about 1.01 after one Up click. No range is checked here; the boxes
    // then show what the record holds after the recalculation.
    factor += step;
    RecalcScaledSize();
}

void ScaleIt::RecalcScaledSize()
{
    // The gmh:: prefix is required: inside the class the bare name finds this member, which takes
    // no arguments, and hides the free function.
    gmh::RecalcScaledSize(sizes_, view_.iBlackboardWidth, view_.iBlackboardHeight);
    oldWidth_->setText(QString::fromStdString(ScaleSizeText(sizes_.oldWidth)));
    oldHeight_->setText(QString::fromStdString(ScaleSizeText(sizes_.oldHeight)));
    newWidth_->setText(QString::fromStdString(ScaleSizeText(sizes_.newWidth)));
    newHeight_->setText(QString::fromStdString(ScaleSizeText(sizes_.newHeight)));
    vScale_->setText(QString::fromStdString(ScaleFactorText(sizes_.vFactor)));
    hScale_->setText(QString::fromStdString(ScaleFactorText(sizes_.hFactor)));
    ok_->setEnabled(sizes_.oldWidth > 0 && sizes_.oldHeight > 0);
}

void ScaleIt::OK_Click()
{
    // A box still being edited may hold text that no editingFinished has delivered, so both are
    // read first. Either call can recalculate, which is why the state of OK is tested only
    // afterwards.
    HScale_LostFocus();
    VScale_LostFocus();
    if (!ok_->isEnabled())
        return;
    // The dialog closes whatever ScaleChart returns; the result is kept in scaled_, and RunScaleIt
    // reports that instead of the dialog's exit code.
    scaled_ = ScaleChart(graph_, view_, edit_, selected_->isChecked(), sizes_);
    accept();
}

bool RunScaleIt(CGMGraph& graph, ChartView& view, const EditState& edit, QWidget* parent)
{
    ScaleIt dialog(graph, view, edit, parent);
    qt::PlaceDialog(dialog);
    dialog.exec();
    return dialog.scaled();
}

} // namespace gmh::frame
