#pragma once
// The picture import window "Import Bitmap": a modeless, maximized top-level window in which a
// picture from a file or the clipboard becomes the chart of the active chart window.
//
// Three pictures: `OriginalImage` (as loaded; the source of Restore; shown on the right),
// `WorkingImage` (the committed picture, never shown) and `DisplayImage` (what the user sees and
// edits: flips and menu turns act on it, Apply commits it into the working picture, Convert
// converts it). The status line's segments: 0 file name (the gauge during a conversion),
// 1 colors possible, 2 size, 3 colors used.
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
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTabWidget;

namespace gmh::controls {
class StatusLine;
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

    void ShowFileInfo(const PictureInfo& info);
    void ShowImageInfo(const PictureInfo& info);
    void LayoutImageViews();
    void LayoutStatusSegments();
    void RefreshSizeStatus();
    void RefreshZoomStatus();
    void EndTrimMode();
    // Counts the palette's use in the display picture, inside the band when there is one, and
    // shows the count in segment 3.
    void CountUsage();

    bool hasPicture() const { return iImageHeight != 0 && iImageWidth != 0; }

    int32_t iChartSlot = -1;
    int32_t iImageWidth = 0, iImageHeight = 0;
    float fColorsPossible = 0;
    int32_t iTrimMode = 0;
    TrimBand trimBand;
    QRect OriginalViewArea, DisplayViewArea;
    PaletteTables tables;
    ConversionSettings settings;
    IndexedImage WorkingImage;

    QTabWidget* ImportOptions = nullptr;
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

private:
    void buildMenus();
    void buildControls();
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
