#pragma once
// The floss table editor ("Edit Floss Table"): the current floss table's colors in the colored
// list, a picked color in edit fields, and Add, Change, Delete, Sort, "Get DMC" and Print. It
// works on the current table's arrays (colorkey/FlossTables.h) and answers its caller only
// through the table's Modified flag: set by the first Add, Change or Delete; cleared by Cancel,
// Esc and the window's close button, so that the caller reads the table again from its file.
//
// Our readings where the editor was left open:
//  - "Get DMC" shows the found color in the sample without recording a row, so Change and Delete
//    still act only on the row the user picked.
//  - A table entry whose red, green or blue lies outside 0 to 255 shows held to that range; the
//    table keeps the stored value until Change stores the fields.
//  - Sort keeps the picked color picked: its row is looked up again in the new order.
//
// Callers make a fresh dialog for each opening and exec() it. A failure while loading is
// reported, the Modified flag cleared, and exec() answers Rejected at once.
#include <QDialog>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "colorkey/FlossTableFile.h"
#include "document/FlossEntry.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QWidget;

namespace gmh::colorkey {

class FlossColorList;

class ChgFloss : public QDialog {
    Q_OBJECT
public:
    explicit ChgFloss(QWidget* parent = nullptr);
    ~ChgFloss() override;

    int exec() override;
    void reject() override;
    bool loadFailed() const { return loadFailed_; }

    FlossEntry EditEntry;
    int32_t iSelectedRow = -1;
    int32_t iSelectedEntry = -1;
    int32_t iLastFamily = 0;
    int32_t iLastItem = 0;
    bool iSettingRGB = false;
    std::vector<FlossEntry> DMCEntries;
    FlossTableHeader DMCHeader;

    // Shows EditEntry in the fields.
    void LoadColor();
    // Reads GMDMC.CLR for the DMC look-up; a file that cannot be read whole leaves it empty.
    void ReadDMC();
    // Rebuilds the list from the current table in display order.
    void FillFlossList();
    // The sample takes EditEntry's color while a row is picked.
    void PaintColorSample();

    // The buttons, also for tests.
    void AddEntry();
    void ChangeEntry();
    void DeleteEntry();
    void Resort();
    void GetDMC();
    void PrintList();

    // The color the sample shows.
    QColor SampleColor() const;

private:
    void BuildControls();
    QWidget* BuildFields();
    QWidget* BuildButtons();
    void ConnectControls();
    void Load();
    void PickRow();
    void ShowColorCount();
    void RgbScrolled(int k);
    void RgbTyped(int k);
    void RgbLeft(int k);
    void WholeNumberTyped(QLineEdit& box, int32_t& last);
    void ReadFields();
    void FillInMissingName();
    void Tell(const std::string& text, const std::string& title);
    void PaintSample(const FlossEntry& entry);

    FlossColorList* MhListBox = nullptr;
    QLineEdit* ColorNo = nullptr;
    QLineEdit* ShortName = nullptr;
    QLineEdit* LongName = nullptr;
    QLineEdit* DMCEquiv = nullptr;
    QLineEdit* Family = nullptr;
    QLineEdit* FamilyItem = nullptr;
    std::array<QLineEdit*, 3> RGBNo1{};
    std::array<QScrollBar*, 3> HScroll{};
    QWidget* ColorPicture = nullptr;
    QLabel* TableName = nullptr;
    QLabel* SortOrder = nullptr;
    QLabel* NoColors = nullptr;
    QPushButton* AddButton = nullptr;
    QPushButton* ChangeButton = nullptr;
    QPushButton* DeleteButton = nullptr;
    QPushButton* GetDMCButton = nullptr;
    QPushButton* ResortButton = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    bool filling_ = false;
    bool loadFailed_ = false;
};

// The "Edit Floss Table" command: the editor on the current table, then the table written to its
// file when the editor changed it, or read again from its file when not. A failed write keeps the
// old file and the edited table in memory; the write has told the user.
void EditFlossTable();

} // namespace gmh::colorkey
