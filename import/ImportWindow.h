#pragma once
// The picture import window "Import Bitmap": a modeless, maximized top-level window in which a
// picture from a file or the clipboard becomes the chart of the active chart window.
//
// Three pictures: `OriginalImage` (as loaded; the source of Restore; shown on the right),
// `WorkingImage` (the committed picture, never shown) and `DisplayImage` (what the user sees and
// edits: flips and menu turns act on it, Apply commits it into the working picture, Convert
// converts it). The three hold and the status line counts the picture's own colors, a picture of
// more than 256 colors as its reduction gives them when it is taken in (toward the threads of the
// current floss table, which picks the colors it keeps). No lean toward the threads changes
// them: that lean is made on the copy Convert reduces, against the floss table and comparison
// method of that moment (ThreadLean.h says why, and what the reduction's threads change).
//
// The status line's segments: 0 file name (the gauge during a conversion), 1 colors possible,
// 2 size, 3 colors used. Each segment is as wide as the longest text it can
// show: 1 and 3 their captions, laid out again whenever those change; 2 the longest size of a
// picture the import takes (its pixels bound its two sides' digits together), or the size of a
// trim band it shows when that is longer (a band is measured in screen pixels, larger than the
// picture when zoomed in); 0 the rest, showing the end of a file name too long for it.
//
// The option tabs "Size", "Effects", "Adjust" and "Floss" (ImportOptionTabs.cpp) preview effects
// and a turn on the display picture, always starting again from the working picture, and commit
// the preview into it when asked (Apply, leaving the tab, Convert).
//
// Members keep the names the other import code and the tests address them by.
#include <QMainWindow>
#include <QRect>
#include <array>
#include <optional>
#include <cstdint>
#include <string>

#include "import/ImageView.h"
#include "import/IndexedImage.h"
#include "import/PaletteTables.h"
#include "import/PictureConversion.h"
#include "import/PictureSources.h"
#include "import/TrimBand.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QScrollBar;
class QToolButton;

namespace gmh::controls {
class StatusLine;
class VetoTabWidget;
}

namespace gmh::imports {

// -1 once the import window has loaded, 0 again when its Exit item closes it.
extern int32_t iImportOpen;

class Import2 : public QMainWindow {
    Q_OBJECT
public:
    Import2();
    ~Import2() override;

    // File menu items 0 Open … 9 Exit, the flip items (0 horizontal, 1 vertical) and the rotate
    // items (0 90, 1 180, 2 270 degrees), as the menus run them.
    void FileItem(int index);
    void FlipItem(int index);
    void RotateItem(int index);
    void Restore_Click();
    void Apply_Click();
    void ZoomIn_Click();
    void ZoomOut_Click();
    // Re-reads the target chart window; with none open, opens a new one and takes the focus back.
    void Form_Activate();

    // The scanner (ImportScanner.cpp): Acquire scans from the chosen scanner, else the first;
    // Select Source lists the scanners and remembers the choice for the run. A scan that fails
    // or is cancelled leaves the window's picture as it was.
    void AcquireFromScanner();
    void SelectSource();

    void ShowFileInfo(const PictureInfo& info);
    void ShowImageInfo(const PictureInfo& info);
    void LayoutImageViews();
    void LayoutStatusSegments();
    void RefreshSizeStatus();
    void RefreshZoomStatus();

    // --- Trim (ImportTrim.cpp): a band dragged over the display view crops the picture ---------
    // Trim mode on (File menu "Trim", with a picture).
    void StartTrimMode();
    void DisplayImage_MouseDown(QPoint at);
    void DisplayImage_MouseMove(QPoint at);
    // Ends trim mode; a band at least 5 pixels apart each way is shown alone and offered.
    void DisplayImage_MouseUp(QPoint at);
    // The pointer left the view: the cross-hair goes.
    void DisplayImage_PointerLeft();
    // Opening the File menu ends trim mode and erases its marks.
    void mnuCFile_Click();
    // Crops the display picture to the band (screen pixels to picture pixels) and makes it the
    // working picture.
    void TrimToRectangle();
    void EndTrimMode();
    // Counts the palette's use in the display picture, inside the band when there is one, and
    // shows the count in segment 3.
    void CountUsage();
    // The working picture's palette into the tables, then CountUsage.
    void readWorkingPalette();

    bool hasPicture() const { return iImageHeight != 0 && iImageWidth != 0; }

    // --- Option tabs (tab indexes 0 "Size", 1 "Effects", 2 "Adjust", 3 "Floss") ------------
    static constexpr int kEffectsTab = 1;
    static constexpr int kAdjustTab = 2;
    // The display picture := the working picture with the four effects (sharpen, brightness,
    // contrast, saturation, in this order) and the chosen noise filter; shows the slider's amount.
    void PreviewEffects();
    void EffectOpt_Click(int index);
    void EffectNo_Change();
    void EffectNo_LostFocus();
    void Noise_Click(int index);
    void ApplyEffects();
    // The display picture := the working picture turned by the angle box, keeping its size.
    void PreviewRotation();
    void ApplyRotation();
    // ApplyRotation only when an angle other than 0 is entered.
    void ApplyPendingRotation();
    void RotateText_LostFocus();
    void RotateUpDown_UpClick();
    void RotateUpDown_DownClick();
    void DespeckleImage_Click();
    void ResizeOpt_Click(int index);
    void ScaleSize_Change(int index);
    void ScaleSize_LostFocus(int index);
    void NoColors_LostFocus();
    void FlossCompany_Click();
    // Before a tab change: refused without a picture; commits what the tab being left previews.
    bool BeforeTabClick(int leaving, int chosen);
    // What Convert reads of the tabs.
    ConversionSettings CurrentSettings() const;

    std::array<int32_t, 4> iEffectValue{};
    std::array<std::array<int32_t, 2>, 4> iEffectRange{};
    int32_t iCurrentEffect = -1;

    int32_t iChartSlot = -1;
    int32_t iImageWidth = 0, iImageHeight = 0;
    float fColorsPossible = 0;
    int32_t iTrimMode = 0;
    TrimBand trimBand;
    // Where the cross-hair stands, in pixels of the display view; x = -1: none drawn.
    QPoint CrossHair{-1, 0};
    QRect OriginalViewArea, DisplayViewArea;
    PaletteTables tables;
    IndexedImage WorkingImage;

    controls::VetoTabWidget* ImportOptions = nullptr;
    // Size
    std::array<QRadioButton*, 2> ResizeOpt{};
    std::array<QLineEdit*, 2> ScaleSize{};
    QComboBox* FabricCount = nullptr;
    QCheckBox* AspectQuestion = nullptr;
    // Effects
    std::array<QRadioButton*, 4> EffectOpt{};
    QScrollBar* EffectSlider = nullptr;
    QLineEdit* EffectNo = nullptr;
    std::array<QRadioButton*, 3> Noise{};
    // Adjust
    QLineEdit* RotateText = nullptr;
    QToolButton* RotateUp = nullptr;
    QToolButton* RotateDown = nullptr;
    QPushButton* DespeckleImage = nullptr;
    QLineEdit* NoColors = nullptr;
    std::array<QRadioButton*, 2> ColorMatch{};
    std::array<QRadioButton*, 2> ReductionMethod{};
    std::array<QRadioButton*, 2> ComparisonMethod{};
    // Floss
    QComboBox* FlossCompany = nullptr;

    ImageView* OriginalImage = nullptr;
    ImageView* DisplayImage = nullptr;
    QScrollArea* DisplayScroll = nullptr;
    controls::StatusLine* PictureStatus = nullptr;
    QProgressBar* Gauge = nullptr;
    QLabel* OrigSize = nullptr;
    QPushButton* Restore = nullptr;
    QPushButton* Apply = nullptr;
    QPushButton* ZoomIn = nullptr;
    QPushButton* ZoomOut = nullptr;
    std::array<QAction*, 10> mnuCFileItem{};
    std::array<QAction*, 3> mnuRotateItem{};
    std::array<QAction*, 2> mnuFlipItem{};

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The boxes' loss of focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildControls();
    void buildOptionTabs();
    QWidget* buildSizeTab();
    QWidget* buildEffectsTab();
    QWidget* buildAdjustTab();
    QWidget* buildFlossTab();
    // Form_Load's part of the tabs: the effect ranges, the first effect, the floss tables.
    void loadOptionTabs();
    void showDisplayPicture(IndexedImage picture);
    void showScrollBarsFor(int paintedWidth, int paintedHeight, int width, int height);
    void placeControls();
    void openFile();
    void pasteFromClipboard();
    void convert();
    void exitWindow();
    // The new original picture replaces the others; `title` goes into segment 0.
    void takePicture(IndexedImage picture, const std::string& title);
    void showPictureInfo(const PictureInfo& info);
    void showOrigSize();
    void setSegment(int segment, const std::string& text);
    bool refuseWithoutPicture(const char* title);
    std::optional<PictureRect> bandInPicture() const;
    // The band's outline, inverted (drawn a second time it is gone).
    void BandToggle();
    void DrawCrossHair(QPoint at);
    // Holds the released band to the painted picture and puts its edges in order.
    void holdBandToPicture();

    bool scaleSizeChanging_ = false;
};

// Shows the import window (made on first use), modeless.
Import2& ShowImportWindow();
// The window while it is loaded, else null.
Import2* LoadedImportWindow();
// Closes and frees the window (program exit, Exit item).
void UnloadImportWindow();

// "Size:" w "w X" h "h", numbers with their leading blank.
std::string SizeText(int32_t width, int32_t height);

} // namespace gmh::imports
