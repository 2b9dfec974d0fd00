#pragma once
// The size calculator "Calculator": thread count, rows, columns and the stitched size in inches
// of a design, starting from the used area of a chart window's chart, which it never changes.
// Compute (the default button) works the entered values through (frame/CalculatorRules.h) and
// stays open; Chart takes the chart's used size again at the current thread count; Cancel and
// Esc close it. The inch panels beside the inch fields show whole inches and eighths.
#include <QDialog>
#include <array>
#include <cstdint>

#include "frame/CalculatorRules.h"

class QLabel;
class QLineEdit;

namespace gmh::frame {

class CalcDialog : public QDialog {
public:
    // `slot`: the chart window whose chart the sizes come from; its used size must be current.
    explicit CalcDialog(int32_t slot, QWidget* parent = nullptr);

private:
    void leaveField(int index);
    void compute();
    void takeChartSizes();
    void fill();

    int32_t slot_;
    CalcSet current_;
    CalcSet entered_;
    std::array<QLineEdit*, kCalcFieldCount> text1_{};
    QLabel* heightInch_ = nullptr;
    QLabel* widthInch_ = nullptr;
};

// Shows the dialog modal on the chart of `slot` and unloads it when it has closed.
void RunCalcDialog(int32_t slot, QWidget* parent = nullptr);

} // namespace gmh::frame
