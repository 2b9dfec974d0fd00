#pragma once
// The fabric color dialog ("Change Fabric Color"): the current floss table's colors in a list
// with a search by number prefix or by name, and OK (or a double click) giving the chart of
// window slot `iInstance` that color as its fabric. It only reads the floss table.
//
// Callers make a fresh dialog for each opening and exec() it; afterwards they refresh the
// window's fabric status segment and repaint. A failure while loading is reported and exec()
// then answers Rejected at once, so nothing is applied from a half-filled list.
#include <QDialog>
#include <QString>
#include <cstdint>
#include <string>

#include "document/FlossEntry.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace gmh::colorkey {

class FlossColorList;

class ChgFabrc : public QDialog {
    Q_OBJECT
public:
    explicit ChgFabrc(int32_t slot, QWidget* parent = nullptr);

    int exec() override;
    bool loadFailed() const { return loadFailed_; }

    const int32_t iInstance;
    // The row the last search brought to the top, -1 before any hit.
    int32_t LastFoundRow = -1;
    std::string LastSearchText;
    FlossEntry ChosenFloss;

    void SearchClicked();
    void TakeColor();

private:
    void BuildControls();
    void Load();

    QGroupBox* SSFrame1 = nullptr;
    QLabel* CurrentColor = nullptr;
    FlossColorList* MhListBox = nullptr;
    QLineEdit* SearchText = nullptr;
    QPushButton* Search = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    bool loadFailed_ = false;
};

// The "Change Fabric Color" command on the active chart window: the dialog, then the window's
// fabric status segment, its chart and the silhouette drawn again. Nothing without a window.
void ChangeFabricColor();

// Whether a floss color matches the trimmed, upper-cased search text `s`: a text starting with a
// digit matches the start of the trimmed color number ("38" finds "3865"), any other text
// anywhere in the trimmed short name, letters compared in upper case.
bool FabricSearchMatches(const QString& s, const FlossEntry& entry);

} // namespace gmh::colorkey
