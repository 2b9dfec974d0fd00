/*
 * Builds the import window, takes a picture in from a file or the clipboard, runs the menu and
 * button commands on it and keeps the views and the status line in step. A new picture goes
 * through takePicture, which stores it as the original and lets Restore_Click copy it into the
 * working and display pictures. Flips, turns and zooms then act on the display view alone, and
 * convert reads that view's picture. The commands share `trimBand`, the image size fields and the
 * palette tables, so a command that changes the picture has to refresh these before it lays out or
 * counts. Layout runs in one direction: placeControls sets the areas, and LayoutImageViews and
 * LayoutStatusSegments work within them.
 */
#include "import/ImportWindow.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "chartwindow/ChartWindow.h"
#include "chartwindow/RepaintChart.h"
#include "controls/FrameToolBars.h"
#include "controls/StatusLine.h"
#include "controls/VetoTabWidget.h"
#include "import/ConvertImageToChart.h"
#include "import/ThreadLean.h"
#include "platform/BasicNumerics.h"
#include "platform/FileDialogs.h"
#include "platform/Prompt.h"
#include "platform/RuntimeError.h"
#include "platform/qt/WaitCursor.h"
#include "platform/qt/DialogPlacement.h"

namespace gmh::imports {

int32_t iImportOpen = 0;

namespace {

// The buttons in placeControls are set to this width: two of 150 pixels at 4 and 166 end at 316,
// which leaves a margin of 4 on the right as on the left.
constexpr int kOptionsWidth = 320;
constexpr int kStatusHeight = 28;

// The single owner of the window. It is empty until ShowImportWindow fills it, and empty again
// after exitWindow or UnloadImportWindow, so the next show builds a fresh window.
std::unique_ptr<Import2>& Instance()
{
    static std::unique_ptr<Import2> window;
    return window;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

void Tell(const std::string& text, const std::string& title)
{
    CurrentPrompt().message(text, MsgButtons::Ok, MsgIcon::None, title);
}

// What Qt's image readers read, as one dialog filter.
std::string GraphicsFilter()
{
    std::string patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        // The separator goes before each pattern but the first: formats jpg and png give
        // "Graphics|*.jpg;*.png".
        if (!patterns.empty())
            patterns += ';';
        patterns += "*." + format.toLower().toStdString();
    }
    return "Graphics|" + patterns;
}

} // namespace

std::string SizeText(int32_t width, int32_t height)
{
    return "Size:" + NumberText(int64_t{width}) + "w X" + NumberText(int64_t{height}) + "h";
}

namespace {

// The widest size of a picture the import takes, as the size segment shows it. The bound is on
// the pixels, not on each side, so the sides' digits together are fewest when both are long: a
// side of n digits is at least 10^(n-1), which leaves at most the bound's pixels divided by that
// for the other. The longest text is the longest of these pairs (nine digits for 256 MB, as
// "67108864w X 1h" or "1000w X 67108h"), every digit the font's widest.
QString WidestPictureSizeText(const QFontMetrics& metrics)
{
    // Digits may differ in width in a proportional font, so the widest one stands for them all and
    // the measured text cannot be narrower than a real size with as many digits.
    QChar widest = u'0';
    for (char16_t digit = u'1'; digit <= u'9'; ++digit)
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest))
            widest = QChar(digit);
    QString text;
    // Only powers of ten need trying: for a given number of digits the smallest width leaves the
    // largest height, and so the longest text.
    for (int64_t width = 1; width <= kLargestPicturePixels; width *= 10) {
        QString candidate = Q(SizeText(static_cast<int32_t>(width), static_cast<int32_t>(kLargestPicturePixels / width)));
        for (QChar& c : candidate)
            if (c.isDigit())
                c = widest;
        // Counting characters is enough here, since the candidates differ only in how many digits
        // they have and those are now all the same one.
        if (candidate.size() > text.size())
            text = candidate;
    }
    return text;
}

} // namespace

// --- Load, activation, unload ------------------------------------------------------------------

Import2::Import2()
{
    setObjectName("Import2");
    setWindowTitle("Import Bitmap");
    qt::PlaceDialog(*this);
    // With no chart open the slot keeps its initial -1 until an activation finds one.
    if (auto* chart = chartwindow::ActiveChartWindow())
        iChartSlot = chart->iInstance;
    iImportOpen = -1;
    buildMenus();
    buildControls();
    placeControls();
    LayoutStatusSegments();
    loadOptionTabs();
    setWindowState(Qt::WindowMaximized);
}

Import2::~Import2()
{
    // The pictures go with their views; the working picture with the window.
    WorkingImage = IndexedImage();
}

// Runs each time the window becomes active, because the user may have changed or closed the chart
// in between. When a new chart has to be opened, its slot is not read here but at the next
// activation that finds a chart.
void Import2::Form_Activate()
{
    if (auto* chart = chartwindow::ActiveChartWindow()) {
        iChartSlot = chart->iInstance;
        return;
    }
    controls::PressFrameTool("ToolNew");
    activateWindow();
    raise();
}

void Import2::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Qt sends this event for losing activation as well as for gaining it; only the gain may run
    // Form_Activate.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    // The window lives maximized: back to normal size means maximized again.
    if (event->type() == QEvent::WindowStateChange
        && (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) == 0)
        setWindowState(Qt::WindowMaximized);
}

// placeControls must come first: it sets the view areas that LayoutImageViews limits the pictures
// to, and the status line's width that LayoutStatusSegments shares out.
void Import2::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    placeControls();
    LayoutImageViews();
    LayoutStatusSegments();
}

// The position in `items` is the number FileItem switches on, so inserting or moving an entry
// means changing that switch and the tests for 7 and 8 below. Those two are submenus whose entries
// call RotateItem and FlipItem directly, which is why FileItem has no case for them.
void Import2::buildMenus()
{
    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("mnuCFile");
    // aboutToShow comes before the menu appears, so the trim marks are gone from the display
    // before any item can be chosen.
    connect(file, &QMenu::aboutToShow, this, &Import2::mnuCFile_Click);
    const char* items[] = {"&Open", "&Acquire", "Select Source", "&Paste From Clipboard", "&Convert",
                           "&Trim", "Re&store", "&Rotate...", "&Flip...", "E&xit"};
    for (int i = 0; i < 10; ++i) {
        if (i == 7) {
            QMenu* rotate = file->addMenu(items[i]);
            mnuCFileItem[7] = rotate->menuAction();
            const char* angles[] = {"90 degrees", "180 degrees", "270 degrees"};
            for (int k = 0; k < 3; ++k) {
                mnuRotateItem[k] = rotate->addAction(angles[k], this, [this, k] { RotateItem(k); });
                mnuRotateItem[k]->setObjectName(QString("mnuRotateItem%1").arg(k));
            }
        } else if (i == 8) {
            QMenu* flip = file->addMenu(items[i]);
            mnuCFileItem[8] = flip->menuAction();
            const char* ways[] = {"&Horizontal", "&Vertical"};
            for (int k = 0; k < 2; ++k) {
                mnuFlipItem[k] = flip->addAction(ways[k], this, [this, k] { FlipItem(k); });
                mnuFlipItem[k]->setObjectName(QString("mnuFlipItem%1").arg(k));
            }
        } else {
            // The index is captured by value, because the loop variable no longer exists when the
            // item is clicked.
            mnuCFileItem[i] = file->addAction(items[i], this, [this, i] { FileItem(i); });
        }
        mnuCFileItem[i]->setObjectName(QString("mnuCFileItem%1").arg(i));
    }
}

void Import2::buildControls()
{
    auto* central = new QWidget(this);
    setCentralWidget(central);

    ImportOptions = new controls::VetoTabWidget(central);
    ImportOptions->setObjectName("ImportOptions");
    buildOptionTabs();
    // No picture, no options to set.
    ImportOptions->setVisible(false);

    OrigSize = new QLabel(central);
    OrigSize->setObjectName("OrigSize");
    auto button = [&](QPushButton*& b, const char* name, const char* text, void (Import2::*click)()) {
        b = new QPushButton(text, central);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, click);
    };
    button(Restore, "Restore", "Restore", &Import2::Restore_Click);
    button(Apply, "Apply", "Apply", &Import2::Apply_Click);
    button(ZoomIn, "ZoomIn", "Zoom In", &Import2::ZoomIn_Click);
    button(ZoomOut, "ZoomOut", "Zoom Out", &Import2::ZoomOut_Click);

    DisplayScroll = new QScrollArea(central);
    DisplayScroll->setObjectName("DisplayImageArea");
    DisplayScroll->setFrameStyle(QFrame::Box | QFrame::Plain);
    DisplayScroll->setLineWidth(1);
    // LayoutImageViews gives the view its size, the whole painted picture; a resizable widget
    // would be stretched to the scroll area instead.
    DisplayScroll->setWidgetResizable(false);
    // Made without a parent: setWidget below hands it to the scroll area, which then owns and
    // deletes it.
    DisplayImage = new ImageView;
    DisplayImage->setObjectName("DisplayImage");
    connect(DisplayImage, &ImageView::mousePressed, this, &Import2::DisplayImage_MouseDown);
    connect(DisplayImage, &ImageView::mouseMoved, this, &Import2::DisplayImage_MouseMove);
    connect(DisplayImage, &ImageView::mouseReleased, this, &Import2::DisplayImage_MouseUp);
    connect(DisplayImage, &ImageView::pointerLeft, this, &Import2::DisplayImage_PointerLeft);
    DisplayScroll->setWidget(DisplayImage);
    DisplayScroll->setVisible(false);

    OriginalImage = new ImageView(central);
    OriginalImage->setObjectName("OriginalImage");
    OriginalImage->setVisible(false);

    PictureStatus = new controls::StatusLine(central);
    PictureStatus->setObjectName("PictureStatus");
    // A child of the status line, so that convert can place it with the segment's own coordinates.
    Gauge = new QProgressBar(PictureStatus);
    Gauge->setObjectName("Gauge");
    Gauge->setRange(0, 100);
    // The conversion's gauge over segment 0: filled in blue, its percentage in white, centred.
    Gauge->setAlignment(Qt::AlignCenter);
    Gauge->setStyleSheet("QProgressBar { color: white; border: none; background: palette(window); }"
                         " QProgressBar::chunk { background: blue; }");
    Gauge->setVisible(false);
}

// The options on the left with the buttons under them, the display area beside them and the
// original's area on the right, the status line along the bottom.
void Import2::placeControls()
{
    QWidget* c = centralWidget();
    const int inner = c->width();
    PictureStatus->setGeometry(0, c->height() - kStatusHeight, inner, kStatusHeight);
    // The 160 pixels kept free hold the size label and two rows of buttons, the last of which ends
    // 94 below the tabs. With a central widget of 1320 by 1028 the status line starts at 1000, the
    // tabs are 840 high and the buttons end at 934.
    const int optionsHeight = std::max(0, PictureStatus->y() - 160);
    ImportOptions->setGeometry(0, 0, kOptionsWidth, optionsHeight);
    OrigSize->setGeometry(4, optionsHeight + 4, kOptionsWidth - 8, 24);
    Restore->setGeometry(4, optionsHeight + 32, 150, 28);
    Apply->setGeometry(166, optionsHeight + 32, 150, 28);
    ZoomIn->setGeometry(4, optionsHeight + 66, 150, 28);
    ZoomOut->setGeometry(166, optionsHeight + 66, 150, 28);

    // What the options leave is halved between the two views. At an inner width of 1320 each gets
    // 500: the display area starts at 321 and the original's at 822, one pixel after the first
    // ends.
    const int areaWidth = std::max(0, (inner - kOptionsWidth) / 2);
    DisplayViewArea = QRect(kOptionsWidth + 1, 0, areaWidth, std::max(0, PictureStatus->y() - 1));
    OriginalViewArea = QRect(DisplayViewArea.left() + DisplayViewArea.width() + 1, 0, areaWidth,
                             DisplayViewArea.height());
    // Only the positions are set here. The sizes depend on the pictures and come from
    // LayoutImageViews, so a caller that moves the areas has to run that too.
    DisplayScroll->move(DisplayViewArea.topLeft());
    OriginalImage->move(OriginalViewArea.topLeft());
}

// --- Picture information -----------------------------------------------------------------------

void Import2::showOrigSize()
{
    OrigSize->setText(Q("Working Image Width:" + NumberText(int64_t{iImageWidth}) + " Height:"
                        + NumberText(int64_t{iImageHeight})));
}

// Sets the image size fields, from which hasPicture answers, so it may be called only once a
// picture has really been read. The colors possible it stores are also what readWorkingPalette and
// CountUsage work with.
void Import2::showPictureInfo(const PictureInfo& info)
{
    fColorsPossible = ColorsPossibleFromBits(info.bitsPerPixel, fColorsPossible);
    iImageHeight = info.height;
    iImageWidth = info.width;
    showOrigSize();
    setSegment(1, fColorsPossible >= 256 ? std::string("Colors Possible: 256")
                                         : "Colors Possible:" + NumberText(double(fColorsPossible)));
    setSegment(2, SizeText(iImageWidth, iImageHeight));
}

void Import2::ShowFileInfo(const PictureInfo& info) { showPictureInfo(info); }
void Import2::ShowImageInfo(const PictureInfo& info) { showPictureInfo(info); }

// The status line acts on whichever segment was selected last, so the selection comes before the
// caption and stays in force afterwards. Widths are not adjusted here: the caller runs
// LayoutStatusSegments when the new text may need more room.
void Import2::setSegment(int segment, const std::string& text)
{
    PictureStatus->setSegment(segment);
    PictureStatus->setSegCaption(Q(text));
}

// --- File menu ---------------------------------------------------------------------------------

bool Import2::refuseWithoutPicture(const char* title)
{
    if (hasPicture())
        return false;
    Tell("No image is present", title);
    return true;
}

void Import2::FileItem(int index)
{
    // Exceptions must not pass out of a slot into Qt's event loop, so a failed command ends here
    // as a message. A RuntimeError brings its own number; other standard exceptions are reported
    // with 0.
    try {
        switch (index) {
        case 0: openFile(); break;
        case 1: AcquireFromScanner(); break;
        case 2: SelectSource(); break;
        case 3: pasteFromClipboard(); break;
        case 5:
            if (!refuseWithoutPicture("Import"))
                StartTrimMode();
            break;
        case 4:
            if (!refuseWithoutPicture("Import"))
                convert();
            break;
        case 6:
            if (!refuseWithoutPicture("Import"))
                Restore_Click();
            break;
        case 9: exitWindow(); break;
        default: break;
        }
    } catch (const RuntimeError& e) {
        Tell("Error occured executing last command; error number" + NumberText(int64_t{e.number()}) + "\r"
                 + e.description(),
             "Import");
    } catch (const std::exception& e) {
        Tell("Error occured executing last command; error number" + NumberText(int64_t{0}) + "\r" + e.what(),
             "Import");
    }
}

void Import2::takePicture(IndexedImage picture, const std::string& title)
{
    // Dropped before anything is counted: CountUsage would otherwise count the new picture only
    // inside a band drawn on the old one.
    trimBand.left = -1;
    OriginalImage->setPicture(std::move(picture));
    LayoutStatusSegments();
    // Fills the working and display pictures from the original just set and takes the size fields
    // from it, which is why the size boxes are filled only afterwards.
    Restore_Click();
    setSegment(0, title);
    ScaleSize[1]->setText(QString::number(iImageHeight));
    ScaleSize[0]->setText(QString::number(iImageWidth));
    ImportOptions->setVisible(true);
    // Laid out again now that the title is in place, as segment 0 is aligned by whether its text
    // fits.
    LayoutStatusSegments();
}

void Import2::openFile()
{
    FileDialogRequest request;
    request.title = "Open File";
    request.filter = GraphicsFilter();
    request.folder = std::filesystem::current_path();
    const auto path = CurrentFileDialogs().open(request);
    // A cancelled dialog or an empty path changes nothing.
    if (!path || path->empty())
        return;
    qt::WaitCursor wait;
    // The picture is read whole before anything of the window changes, so a file that cannot
    // be read leaves the window as it was.
    IndexedImage picture;
    PictureInfo info;
    if (!OpenPictureFile(path->string(), picture, info, ThreadColors(CurrentFlossTable())))
        return;
    // The picture's information goes first, because takePicture ends up reading the palette with
    // the colors possible that this call sets.
    ShowFileInfo(info);
    takePicture(std::move(picture), path->string());
}

void Import2::pasteFromClipboard()
{
    IndexedImage picture;
    PictureInfo info;
    // As with a file, the window keeps its present picture when nothing could be read.
    if (!PasteClipboardPicture(picture, info, ThreadColors(CurrentFlossTable())))
        return;
    ShowImageInfo(info);
    takePicture(std::move(picture), "");
}

void Import2::convert()
{
    // Commits effects and a turn that are only previewed so far and ends trim mode, so that the
    // display picture handed over below is the finished one.
    Apply_Click();
    // The segment's place is asked for at each conversion, because it moves with the captions and
    // the window's width.
    Gauge->setGeometry(PictureStatus->left(0), 2, std::max(1, PictureStatus->width(0)), kStatusHeight - 4);
    Gauge->setValue(0);
    Gauge->setFormat("");
    Gauge->setVisible(true);
    ConvertImageToChart(DisplayImage->picture().view(), fColorsPossible, CurrentSettings(), [this](int32_t percent) {
        Gauge->setValue(percent);
        Gauge->setFormat(Q(NumberText(int64_t{percent}) + "%"));
        // Lets the gauge repaint while the conversion holds the thread. User input is held back,
        // since a click or key handled here could start another command or change the picture
        // while it is being converted.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    Gauge->setVisible(false);
    // The chart gets the focus and is repainted with its new content, then the import window is
    // brought back to the front.
    if (auto* chart = chartwindow::ActiveChartWindow())
        chart->setFocus();
    chartwindow::RepaintChart();
    activateWindow();
}

void Import2::exitWindow()
{
    iImportOpen = 0;
    hide();
    // The menu item that runs this belongs to the window: it goes once the click has ended.
    if (Instance().get() == this)
        Instance().release()->deleteLater();
}

// --- Restore, Apply, flips and turns -----------------------------------------------------------

void Import2::Restore_Click()
{
    EndTrimMode();
    DisplayImage->setZoom(100);
    WorkingImage = OriginalImage->picture();
    DisplayImage->setPicture(OriginalImage->picture());
    DisplayImage->setClipRect(QRect());
    // The restored picture's own size, whatever a trim or a turn had left.
    iImageWidth = OriginalImage->picture().width();
    iImageHeight = OriginalImage->picture().height();
    showOrigSize();
    LayoutImageViews();
    // The palette is read from the working picture and its use counted in the display picture, so
    // both have to be replaced before this.
    readWorkingPalette();
    CountUsage();
    RotateText->setText("");
    setSegment(2, SizeText(DisplayImage->paintedWidth(), DisplayImage->paintedHeight()));
    // The amounts of all four effects go back to 0, while the slider shows just the current one;
    // -1 means that none has been chosen yet.
    iEffectValue.fill(0);
    if (iCurrentEffect >= 0)
        EffectSlider->setValue(0);
}

void Import2::Apply_Click()
{
    EndTrimMode();
    // Effects go before the turn. A turn is previewed from the working picture, so effects not yet
    // committed to it would be missing from the turned result.
    ApplyEffects();
    ApplyRotation();
    RotateText->setText("");
    EffectSlider->setValue(0);
}

void Import2::FlipItem(int index)
{
    if (refuseWithoutPicture("Flip"))
        return;
    // Edits a copy and hands it back through setPicture. The working picture is not touched, so a
    // flip can still be undone by Restore, and as both sides keep their length no new layout is
    // needed.
    IndexedImage picture = DisplayImage->picture();
    if (index == 0) {
        picture.mirror();
        if (trimBand.exists())
            trimBand = MirrorBand(trimBand, iImageWidth);
    } else {
        picture.flip();
        if (trimBand.exists())
            trimBand = FlipBand(trimBand, iImageHeight);
    }
    DisplayImage->setPicture(std::move(picture));
    if (trimBand.exists())
        RefreshSizeStatus();
}

void Import2::RotateItem(int index)
{
    if (refuseWithoutPicture("Rotate"))
        return;
    // Items 0, 1 and 2 give 90, 180 and 270 degrees.
    const int32_t degrees = 90 * (index + 1);
    // The band is turned while the size fields still hold the sides from before the turn; after
    // they are updated below it would be placed against the wrong ones.
    if (trimBand.exists())
        trimBand = TurnBand(trimBand, degrees, iImageWidth, iImageHeight);
    qt::WaitCursor wait;
    IndexedImage picture = DisplayImage->picture();
    // The angle is passed in hundredths of a degree, so 90 becomes 9000.
    picture.rotate(degrees * 100, true, 0xFF000000u);
    DisplayImage->setPicture(std::move(picture));
    // The size is read back from the turned picture, and the layout, the label and segment 2 all
    // follow from it.
    iImageWidth = DisplayImage->picture().width();
    iImageHeight = DisplayImage->picture().height();
    LayoutImageViews();
    showOrigSize();
    setSegment(2, SizeText(iImageWidth, iImageHeight));
    LayoutStatusSegments();
    if (trimBand.exists())
        RefreshSizeStatus();
}

// --- Views and status --------------------------------------------------------------------------

// Scroll bars only where the painted picture is larger than its room, decided afresh at every
// layout: left to themselves, bars that appeared once take room from the picture and then stay.
void Import2::showScrollBarsFor(int paintedWidth, int paintedHeight, int width, int height)
{
    const int bar = DisplayScroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, DisplayScroll);
    bool across = paintedWidth > width;
    bool down = paintedHeight > height;
    // A bar along one side takes room from the other direction, so the second direction is tested
    // again with the bar's thickness taken off. With bars of 16 pixels, a picture of 600 by 390 in
    // a room of 500 by 390 needs the bar across; that leaves 374 of the height, so it gets the bar
    // down as well.
    if (across && !down)
        down = paintedHeight > height - bar;
    if (down && !across)
        across = paintedWidth > width - bar;
    DisplayScroll->setHorizontalScrollBarPolicy(across ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    DisplayScroll->setVerticalScrollBarPolicy(down ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void Import2::LayoutImageViews()
{
    const int pw = DisplayImage->paintedWidth();
    const int ph = DisplayImage->paintedHeight();
    // The view takes the full painted size, which follows the zoom; the scroll area around it is
    // what gets limited to the room available.
    DisplayImage->resize(pw, ph);
    if (pw > 0) {
        const int w = std::min(pw, DisplayViewArea.width());
        const int h = std::min(ph, DisplayViewArea.height());
        showScrollBarsFor(pw, ph, w, h);
        // The 2 extra pixels are the frame, one on each side; without them the picture would be
        // short of room by just that much.
        DisplayScroll->resize(w + 2, h + 2);
        DisplayScroll->setVisible(true);
    }
    // The original has no scroll area: its view is at most as large as its area. With no original
    // loaded it is left as it is.
    int ow = OriginalImage->picture().width();
    if (ow < 1)
        return;
    ow = std::min(ow, OriginalViewArea.width());
    const int oh = std::min(OriginalImage->picture().height(), OriginalViewArea.height());
    OriginalImage->resize(ow, oh);
    OriginalImage->setVisible(true);
}

void Import2::LayoutStatusSegments()
{
    const QFontMetrics metrics(font());
    auto textWidth = [&](const QString& s) { return metrics.horizontalAdvance(s); };
    // The bevel is asked of the selected segment, so one has to be selected first.
    PictureStatus->setSegment(0);
    const int b = PictureStatus->segBevelSize();
    int room = PictureStatus->QWidget::width() - b;
    auto place = [&](int segment, int width) {
        PictureStatus->setSegment(segment);
        PictureStatus->setSegHeight(20);
        PictureStatus->setSegWidth(width);
        // An empty segment takes no room, not even for its bevels, and gets the same left edge as
        // the one to its right.
        if (width >= 1)
            room -= 2 * b + width;
        PictureStatus->setSegLeft(room);
    };
    // Segments from 5 up are not used by this window and are folded away at the right end.
    for (int segment = controls::StatusLine::kSegments - 1; segment >= 5; --segment) {
        PictureStatus->setSegment(segment);
        PictureStatus->setSegWidth(0);
        PictureStatus->setSegHeight(20);
        PictureStatus->setSegLeft(room);
    }
    for (int segment : {4, 3}) {
        const QString caption = PictureStatus->caption(segment);
        place(segment, caption.isEmpty() ? 0 : textWidth(caption + "  "));
    }
    // A trim band over a picture zoomed in is measured in screen pixels and may be larger than
    // any picture: the segment then takes the width of the band's size it shows.
    place(2, std::max(textWidth(WidestPictureSizeText(metrics) + "   "), textWidth(PictureStatus->caption(2) + "   ")));
    place(1, textWidth(PictureStatus->caption(1) + "  "));
    PictureStatus->setSegment(0);
    PictureStatus->setSegHeight(20);
    // Segment 0 comes last because it gets whatever the others left. Its text is set to the right
    // when too long, which cuts off the start of a path and keeps the file name in sight.
    PictureStatus->setSegWidth(room - 4 * b);
    PictureStatus->setSegAlignment(textWidth(PictureStatus->segCaption() + "  ") > PictureStatus->segWidth()
                                       ? controls::StatusLine::AlignRight
                                       : controls::StatusLine::AlignLeft);
    PictureStatus->refresh();
}

std::optional<PictureRect> Import2::bandInPicture() const
{
    // No band means no limit, and CountUsage then counts the whole picture.
    if (!trimBand.exists())
        return std::nullopt;
    // The band is in screen pixels, so the painted size goes along with the picture's own size for
    // the conversion between them.
    const IndexedImage& p = DisplayImage->picture();
    return TrimBandToPicture(trimBand.left, trimBand.top, trimBand.right, trimBand.bottom, 0, 0,
                             DisplayImage->paintedWidth(), DisplayImage->paintedHeight(), p.width(), p.height());
}

void Import2::readWorkingPalette()
{
    // The tables keep the working picture's palette while the display picture shows a preview, so
    // this has to run again whenever the working picture is replaced.
    ReadPalette(tables, WorkingImage.view(), fColorsPossible);
    CountUsage();
}

void Import2::CountUsage()
{
    CountPaletteUsage(tables, DisplayImage->picture().view(), fColorsPossible, bandInPicture());
    setSegment(3, ColorsUsedText(tables.fColorsUsed));
    // Segment 3 is as wide as its caption, so a new count means a new layout. This lays out
    // segment 2 as well, which is why the two refresh methods below set its text before they call
    // CountUsage.
    LayoutStatusSegments();
}

void Import2::RefreshSizeStatus()
{
    // Both edges belong to the band, hence the 1 added: edges at 10 and 15 make 6 pixels. Left and
    // top are used as the corner, so they must be the smaller edges; the mouse release has
    // holdBandToPicture put them in order before it calls this.
    const QRect clip(trimBand.left, trimBand.top, std::abs(trimBand.right - trimBand.left) + 1,
                     std::abs(trimBand.bottom - trimBand.top) + 1);
    DisplayImage->setClipRect(clip);
    setSegment(2, SizeText(clip.width(), clip.height()));
    showOrigSize();
    CountUsage();
}

void Import2::RefreshZoomStatus()
{
    DisplayImage->setClipRect(QRect(0, 0, DisplayImage->paintedWidth(), DisplayImage->height()));
    setSegment(2, SizeText(iImageWidth, iImageHeight));
    // The band goes before the count, or the colors would be counted inside the declined band
    // although the whole picture is shown again.
    trimBand.left = -1;
    CountUsage();
}

void Import2::ZoomIn_Click()
{
    // Trim marks are kept in screen pixels and could no longer be erased in place once the picture
    // is painted at another size.
    EndTrimMode();
    DisplayImage->setZoom(DisplayImage->zoom() + 10);
    LayoutImageViews();
}

void Import2::ZoomOut_Click()
{
    EndTrimMode();
    // Starting from the 100 that Restore_Click sets, steps of 10 lead down to 10 and stop there,
    // so the zoom never reaches 0, where nothing would be painted.
    if (DisplayImage->zoom() > 10)
        DisplayImage->setZoom(DisplayImage->zoom() - 10);
    LayoutImageViews();
}

// --- The one window ----------------------------------------------------------------------------

Import2& ShowImportWindow()
{
    auto& window = Instance();
    if (!window)
        window = std::make_unique<Import2>();
    window->showMaximized();
    window->raise();
    return *window;
}

Import2* LoadedImportWindow() { return Instance().get(); }

// Deletes the window at once, unlike exitWindow, so it must not be called from a handler of the
// window itself. With no window loaded it just clears the flag.
void UnloadImportWindow()
{
    iImportOpen = 0;
    Instance().reset();
}

} // namespace gmh::imports
