#pragma once
// "Chart Properties": the name, blackboard size, thread count, text font, cell aspect,
// description and remarks of a chart window's chart on three tabs ("Metrics", "Counts",
// "Description"), with the chart's counts and stitched size. Each number field keeps its
// limits when it is left (frame/FieldRules.h); a blackboard side that would cut off used cells
// warns, but is applied on OK all the same. OK runs every field's rules, hides the dialog and
// writes the values into the chart (frame/PropertiesRules.h); Cancel and Esc write nothing.
#include <QDialog>
#include <array>
#include <cstdint>

#include "frame/PropertiesRules.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace gmh::frame {

class PropertiesDialog : public QDialog {
public:
    // `slot`: the chart window whose chart the dialog shows; its used size must be current.
    explicit PropertiesDialog(int32_t slot, QWidget* parent = nullptr);

    // The values as the fields hold them after OK ran their rules.
    const PropertiesValues& values() const { return values_; }

private:
    QWidget* metricsTab();
    QWidget* countsTab();
    QWidget* descriptionTab();
    QLineEdit* numberField(int index);
    void load();
    void leaveName();
    void leaveNumber(int index);
    void leaveTexts();
    void ok();

    int32_t slot_;
    PropertiesValues values_;
    QTabWidget* tabs_ = nullptr;
    QLineEdit* graphName_ = nullptr;
    std::array<QLineEdit*, 6> text1_{}; // indexes 0, 1, 2, 4, 5; 3 has no field
    QComboBox* textFont_ = nullptr;
    QLineEdit* description_ = nullptr;
    QPlainTextEdit* remarks_ = nullptr;
};

// Shows the dialog modal on the chart of `slot`, the active chart window's, once its used size
// is recomputed; on OK writes its values into the chart.
void RunPropertiesDialog(int32_t slot, QWidget* parent = nullptr);

} // namespace gmh::frame
