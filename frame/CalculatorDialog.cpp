/*
 * Runs the size calculator on two sets of values: entered_ collects what the fields hold, and
 * current_ is the last computed result. Leaving a field parses its text into entered_ and writes
 * it back in normal form. Compute passes both sets to CalcCompute, stores the result in both and
 * refills the fields, while Chart does the same with sizes taken from the chart. The arithmetic
 * and text rules are in the rules functions; the code here moves values between them and the
 * widgets.
 */
#include "frame/CalculatorDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "document/ChartHeader.h"
#include "document/Geometry.h"
#include "document/ViewRecords.h"
#include "platform/qt/DialogPlacement.h"
#include "platform/qt/TextConvert.h"

namespace gmh::frame {

namespace {

constexpr int32_t kStartCount = 10;

QLabel* inchPanel(QWidget* parent, const char* name)
{
    auto* panel = new QLabel(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setMinimumWidth(80);
    // The eighths are laid out with blanks, so the panel takes a face of even widths.
    panel->setFont(QFont(QStringLiteral("Liberation Mono")));
    return panel;
}

} // namespace

CalcDialog::CalcDialog(int32_t slot, QWidget* parent) : QDialog(parent), slot_(slot)
{
    setObjectName("Calc");
    setWindowTitle("Calculator");
    auto* grid = new QGridLayout(this);
    const char* labels[kCalcFieldCount] = {"Thread Count (grids per inch)", "Rows High", "Columns Wide",
                                           "Height (inches)", "Width (inches)"};
    for (int i = 0; i < kCalcFieldCount; ++i) {
        // The field index is also the grid row, which is how the inch panels below land beside
        // their fields.
        text1_[static_cast<size_t>(i)] = new QLineEdit(this);
        QLineEdit* field = text1_[static_cast<size_t>(i)];
        field->setObjectName(QStringLiteral("Text1%1").arg(i));
        grid->addWidget(new QLabel(labels[i], this), i, 0);
        grid->addWidget(field, i, 1);
        connect(field, &QLineEdit::editingFinished, this, [this, i] { leaveField(i); });
    }
    heightInch_ = inchPanel(this, "HeightInch");
    widthInch_ = inchPanel(this, "WidthInch");
    grid->addWidget(heightInch_, kCalcHeight, 2);
    grid->addWidget(widthInch_, kCalcWidth, 2);

    auto* ok = new QPushButton("Compute", this);
    ok->setObjectName("OK");
    ok->setDefault(true);
    auto* chart = new QPushButton("Chart", this);
    chart->setObjectName("GetGraph");
    // Without this a focused button would take over Enter from Compute; Cancel is set the same
    // way.
    chart->setAutoDefault(false);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("Cancel");
    cancel->setAutoDefault(false);
    grid->addWidget(ok, 0, 3);
    grid->addWidget(chart, 1, 3);
    grid->addWidget(cancel, 2, 3);
    connect(ok, &QPushButton::clicked, this, &CalcDialog::compute);
    connect(chart, &QPushButton::clicked, this, &CalcDialog::takeChartSizes);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The count has to be set first, because takeChartSizes reads it from current_ to work out the
    // inches.
    current_.count = kStartCount;
    takeChartSizes();
    adjustSize();
    qt::PlaceDialog(*this);
}

void CalcDialog::leaveField(int index)
{
    QLineEdit* field = text1_[static_cast<size_t>(index)];
    field->setText(qt::FromAnsi(CalcLeaveField(index, qt::ToAnsi(field->text()), entered_)));
    // The panels follow the entered inches at once, before Compute has brought the rows and
    // columns in line.
    if (index == kCalcHeight)
        heightInch_->setText(qt::FromAnsi(FormatEighths(entered_.heightInches)));
    if (index == kCalcWidth)
        widthInch_->setText(qt::FromAnsi(FormatEighths(entered_.widthInches)));
}

void CalcDialog::compute()
{
    // Reads all the fields again, so the text on screen is what gets computed even if a field has
    // not reported the end of its editing.
    for (int i = 0; i < kCalcFieldCount; ++i)
        leaveField(i);
    // Both sets take the result, because CalcCompute decides what to do from the differences
    // between them.
    current_ = entered_ = CalcCompute(current_, entered_);
    fill();
}

void CalcDialog::takeChartSizes()
{
    const ChartHeader& header = ChartHeaders.at(static_cast<size_t>(slot_));
    const ChartView& view = ChartViews.at(static_cast<size_t>(slot_));
    // Only the thread count survives; other values typed but not computed are replaced by the
    // chart's.
    current_ = entered_ = CalcChartSizes(header.iSavedHeight, header.iSavedWidth, view.iUsedLeft, current_.count);
    fill();
}

void CalcDialog::fill()
{
    // setText does not emit editingFinished, so filling the fields does not run leaveField.
    for (int i = 0; i < kCalcFieldCount; ++i)
        text1_[static_cast<size_t>(i)]->setText(qt::FromAnsi(CalcFieldText(current_, i)));
    heightInch_->setText(qt::FromAnsi(FormatEighths(current_.heightInches)));
    widthInch_->setText(qt::FromAnsi(FormatEighths(current_.widthInches)));
}

void RunCalcDialog(int32_t slot, QWidget* parent)
{
    CalcDialog dialog(slot, parent);
    // exec() returns only when the dialog has closed, and the dialog is destroyed on leaving this
    // function.
    dialog.exec();
}

} // namespace gmh::frame
