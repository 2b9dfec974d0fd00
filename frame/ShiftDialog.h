#pragma once
// The "Shift Chart" dialog: four arrows move the amounts the chart will be shifted by
// (ShiftRows, ShiftColumns of editing/ShiftBlock.h) in steps of 10, each amount drawn beside the
// arrow that points its way. OK keeps the amounts; Cancel and Esc set both to 0. The caller
// reads the amounts after the dialog has closed.
#include <QDialog>

#include "engine/ChartView.h"

namespace gmh::frame {

class ShiftDialog : public QDialog {
public:
    // `view`: the active chart window's view, whose blackboard limits the amounts.
    explicit ShiftDialog(const ChartView& view, QWidget* parent = nullptr);

    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ChartView& view_;
};

// The Shift Chart command's dialog: both amounts set to 0, the dialog shown modal. True when an
// amount is then not 0 (the chart is to be shifted).
bool RunShiftDialog(const ChartView& view, QWidget* parent = nullptr);

} // namespace gmh::frame
