#pragma once
// The color-key editor ("Change Color Key"): edits either the symbol entries or the line-style
// entries of a chart's key (by the window's drawing mode at opening) on a working copy
// (colorkey/KeyWorkingCopy.h) that OK writes back and Cancel drops. Deletions inside a selected
// area (`AreaOnly`) change the chart at once. The color side edits the two floss colors of the
// selected entry, takes colors from the current floss table's list and can switch that table
// for the whole program.
//
// Callers make a fresh dialog for each opening, may set `AreaOnly` or call SymbolLineSelected,
// then exec() it. When loading fails the user is told (with the step reached) and exec() answers
// Rejected at once: a half-made working copy is never written over the key.
#include <QDialog>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "colorkey/EntryColorFields.h"
#include "colorkey/FlossSearch.h"
#include "colorkey/KeyWorkingCopy.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QSlider;
class QTabWidget;
class QWidget;

namespace gmh {
class CGMGraph;
struct ChartView;
struct EditState;
}

namespace gmh::colorkey {

class FlossColorList;
class MouseUpButton;
class PictureBox;

class ChartMaintenance : public QDialog {
    Q_OBJECT
public:
    // Loads the dialog for the chart shown in window slot `slot`.
    ChartMaintenance(CGMGraph& graph, int32_t slot, QWidget* parent = nullptr);
    ~ChartMaintenance() override;

    bool AreaOnly = false;
    // Selects working entry i as a click on its cell does (entries outside the copy are ignored).
    void SymbolLineSelected(int32_t i);

    int exec() override;
    bool loadFailed() const { return loadFailed_; }
    const KeyWorkingCopy& workingCopy() const { return copy_; }
    int32_t KeyListView() const { return keyListView_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct ColorWidgets {
        QGroupBox* frame = nullptr;
        QLineEdit* number = nullptr;
        QLineEdit* shortName = nullptr;
        QLineEdit* longName = nullptr;
        QLineEdit* equivalent = nullptr;
        QLabel* equivalentLabel = nullptr;
        QLineEdit* company = nullptr;
        QLineEdit* strands = nullptr;
        std::array<QLineEdit*, 3> rgbText{};
        std::array<QSlider*, 3> slider{};
        QPushButton* reset = nullptr;
        QWidget* swatch = nullptr;
        std::array<QLabel*, 3> summary{}; // company, number, name on the first tab
    };

    // Building the controls.
    void BuildControls();
    QWidget* BuildEntryTab();
    QWidget* BuildColorTab(int n);
    void BuildFlossFrame();
    void ConnectControls();
    void ConnectColor(int n);

    // Loading and activation.
    void Load();
    void LoadSteps(std::string& marker);
    void Activate();

    // Entries.
    bool symbols() const { return copy_.symbols(); }
    ChartView& view() const;
    EditState& edit() const;
    void ListReleased(int x, int y);
    void ShowSelection();
    void ResetSelectionControls();
    void StoreSelectedColors();
    void DropSelection();
    // A fresh picker of the part's kind with the working entries' cells in the key; its
    // `Current` and picked cells once it has closed.
    struct PickerResult {
        int32_t current = -1;
        std::vector<int32_t> picked;
    };
    PickerResult RunPicker(int32_t multiSelect, int32_t current);
    void AddToKey();
    void ChangeEntry();
    void DeleteEntry();
    void OkClicked();
    void ToggleView();
    void RedrawList();
    void DrawEntry(int32_t i);
    void DrawPreview();
    void ShowCounts();
    void PlacePreview();

    // Colors.
    void ClearColorFields(int n);
    void LoadColorFields(int n);
    void StoreColorFields(int n);
    void StoreBothColors();
    void StoreColor1();
    void ShowFields(int n);
    void ReadFields(int n);
    void UpdateSwatch(int n);
    void TabChanged(int tab);
    void SliderChanged(int n, int i);
    void RgbTextChanged(int n, int i);
    void ChangeColor();
    void DeleteColor();
    void FlossCompanyChosen();
    void SearchClicked();
    ColorKeyColor& WorkingColor(int n);

    CGMGraph& graph_;
    int32_t iInstance;
    KeyWorkingCopy copy_;
    int32_t keyListView_ = 0;
    bool loadFailed_ = false;
    bool activated_ = false;
    bool SliderFromText = false;
    bool settingFields_ = false;
    int previousTab_ = 0;
    std::array<ColorFields, 2> fields_;
    std::array<ColorSummary, 2> summaries_;
    FlossSearch search_;

    QTabWidget* SSTab1 = nullptr;
    QWidget* ListChartContainer = nullptr;
    PictureBox* ListChart = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QPushButton* DisplayType = nullptr;
    QGroupBox* SymFrame1 = nullptr;
    PictureBox* BaseSymbol = nullptr;
    MouseUpButton* ChangeSymbol = nullptr;
    QGroupBox* FrameFrequency = nullptr;
    QLabel* CountFull = nullptr;
    QLabel* CountHalf = nullptr;
    QLabel* CountQtr = nullptr;
    MouseUpButton* Add = nullptr;
    MouseUpButton* Delete = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QWidget* DummyPicture = nullptr;
    std::array<ColorWidgets, 2> color_;
    QGroupBox* FlossFrame = nullptr;
    QComboBox* FlossCompany = nullptr;
    FlossColorList* MhListBox = nullptr;
    QLineEdit* SearchText = nullptr;
    QPushButton* Search = nullptr;
    MouseUpButton* ChangeColorButton = nullptr;
    QPushButton* DeleteColorButton = nullptr;
};

} // namespace gmh::colorkey
