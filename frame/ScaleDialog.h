#pragma once
// The "Scale Chart" dialog (`ScaleIt`): the horizontal and vertical factors, typed or stepped by
// 0.01 with their spin buttons, the old and the resulting size in cells, and "Change only
// selected area?" when the window has a selection. Every change runs RecalcScaledSize
// (editing/ScaleChart.h) and shows its values; OK applies both typed factors, then scales the
// chart (ScaleChart) and closes; Cancel and Esc close without change. With an old size of 0
// there is nothing to scale and OK is disabled.
//
// The Scale command ("ToolResize") recomputes the used area, refuses a chart with nothing on it
// ("No chart is present"), shows the dialog through RunScaleIt and repaints afterwards.
#include <QDialog>

#include "document/ChartObject.h"
#include "document/ViewRecords.h"
#include "editing/ScaleChart.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace gmh::frame {

class ScaleIt : public QDialog {
public:
    // `graph`, `view` and `edit`: the active chart window's chart, view and selection.
    ScaleIt(CGMGraph& graph, ChartView& view, const EditState& edit, QWidget* parent = nullptr);

    const ScaleSizes& sizes() const { return sizes_; }
    bool scaled() const { return scaled_; }

private:
    void Selected_Click();
    void HScale_LostFocus();
    void VScale_LostFocus();
    void Spin(float& factor, float step);
    void OK_Click();
    void RecalcScaledSize();
    bool factorFromText(QLineEdit* box, float& factor);

    CGMGraph& graph_;
    ChartView& view_;
    const EditState& edit_;
    ScaleSizes sizes_;
    bool scaled_ = false;
    QLineEdit* hScale_ = nullptr;
    QLineEdit* vScale_ = nullptr;
    QLabel* oldWidth_ = nullptr;
    QLabel* oldHeight_ = nullptr;
    QLabel* newWidth_ = nullptr;
    QLabel* newHeight_ = nullptr;
    QCheckBox* selected_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// Shows ScaleIt modal, centred on the screen; true when OK scaled the chart.
bool RunScaleIt(CGMGraph& graph, ChartView& view, const EditState& edit, QWidget* parent = nullptr);

} // namespace gmh::frame
