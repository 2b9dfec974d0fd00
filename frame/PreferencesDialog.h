#pragma once
// "Preferences": the defaults for new charts (blackboard size, thread count, cell aspect,
// strands, display styles, zoom level) and the program-wide options (undo queue size, palette
// chart, text font, floss sort, paste highlight, line length). Each number field keeps its
// limits when it is left; OK runs them all, refuses a palette chart that has gone from the
// folder (the dialog stays open), hides the dialog and stores everything
// (frame/PreferencesRules.h). Cancel and Esc store nothing.
#include <QDialog>
#include <array>

#include "frame/PreferencesRules.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace gmh::frame {

class PreferencesDialog : public QDialog {
public:
    explicit PreferencesDialog(QWidget* parent = nullptr);

    // The values as the dialog holds them after OK.
    const PreferencesValues& values() const { return values_; }

private:
    QWidget* numbersColumn();
    QWidget* listsColumn();
    QLineEdit* numberField(int index);
    QComboBox* list(const char* name);
    QCheckBox* checkBox(const char* name, const char* caption, bool ticked, int32_t PreferencesValues::*value,
                        int32_t tickedValue);
    void leaveNumber(int index);
    void ok();

    PreferencesValues values_;
    std::array<QLineEdit*, 9> text1_{};
    QComboBox* symbolStyle_ = nullptr;
    QComboBox* gridStyle_ = nullptr;
    QComboBox* lineStyle_ = nullptr;
    QComboBox* specialStyle_ = nullptr;
    QComboBox* zoomLevel_ = nullptr;
    QComboBox* paletteList_ = nullptr;
    QComboBox* textFont_ = nullptr;
};

// Shows the dialog modal; on OK stores its values.
void RunPreferencesDialog(QWidget* parent = nullptr);

} // namespace gmh::frame
