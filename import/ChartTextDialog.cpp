/*
 * Runs the modal dialog that turns a typed line of text into stitches, puts them on the clipboard
 * as a chart block and leaves the chart ready to paste them. Text comes either from a TrueType
 * font or from a font library chart, and each route has a preview step and a build step. The
 * preview leaves behind what the build reads (the hidden picture and font, or the library graph
 * with the measured size), so OK always runs the preview again before building. The choices made
 * are kept in file-level variables and restored the next time the dialog opens.
 */
#include "import/ChartTextDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "chartwindow/ChartWindow.h"
#include "chartwindow/ToolCursors.h"
#include "chartwindow/ToolStates.h"
#include "controls/FrameToolBars.h"
#include "controls/ToolBusy.h"
#include "document/ColorKey.h"
#include "document/ViewRecords.h"
#include "editing/ClipboardBlock.h"
#include "engine/CellGeometry.h"
#include "engine/Engine.h"
#include "import/TextPreview.h"
#include "platform/BasicNumerics.h"
#include "platform/FixedText.h"
#include "platform/Clipboard.h"
#include "platform/Prompt.h"
#include "platform/RuntimeError.h"
#include "platform/qt/DialogPlacement.h"
#include "platform/qt/ScreenFonts.h"
#include "platform/qt/TextConvert.h"
#include "platform/qt/WaitCursor.h"

namespace gmh::imports {

// 0 until OK has stored a choice, then 1 for a TrueType font and 2 for a font library. While it is
// 0 the other remembered settings are not applied to the font controls.
int32_t iLastTextFontType = 0;
std::string sLastTextFont;
std::string sLastTextSize;
// Bold and italic are kept as the words "True" and "False"; anything else, such as the initial
// empty string, restores as unchecked.
std::string sLastTextBold;
std::string sLastTextItalic;
std::string sLastLibraryFont;
std::string sLastText;

namespace {

constexpr const char* kTitle = "Chart Text";
// Reported when no chart window is active on loading, and when a library clip is to be built
// without a library graph.
constexpr int kObjectNotSet = 91;
constexpr int kClipboardRefused = 521;
constexpr int kVisibleWidth = 480;
// The preview box is as tall as the preview grid from the start, so that Test never moves the
// dialog's buttons under the pointer; a taller text shows its top rows.
constexpr int kPreviewGridRows = 50;
constexpr int kVisibleHeight = kPreviewGridRows * kPreviewCell + 1;

void say(const std::string& text, const std::string& title = kTitle)
{
    CurrentPrompt().message(text, MsgButtons::Ok, MsgIcon::None, title);
}

// Up to 15 significant digits without trailing zeros, so 8.0 gives "8" and 10.50 gives "10.5".
QString shortest(double v) { return QString::number(v, 'g', 15); }

std::string boolText(bool b) { return b ? "True" : "False"; }

void clipboardFailure(int number, const char* kind)
{
    say("Could not complete clipboard copy" + NumberText(int64_t{number}), std::string(kTitle) + kind);
}

// Selects the entry whose text is `text`, when there is one.
void selectText(QComboBox* box, const QString& text)
{
    // Without a match, an editable box takes the text as typed, while a fixed list keeps its
    // current selection. A remembered font that is no longer installed thus leaves the default
    // from fillFonts in place.
    const int at = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at >= 0)
        box->setCurrentIndex(at);
    else if (box->isEditable())
        box->setEditText(text);
}

} // namespace

// The controls have to exist before Form_Load fills and selects in them.
TextToGraph::TextToGraph(QWidget* parent) : QDialog(parent)
{
    setObjectName("TextToGraph");
    buildControls();
    Form_Load();
}

void TextToGraph::buildControls()
{
    setWindowTitle(kTitle);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Enter text to chart here", this));
    TextIn = new QLineEdit(this);
    TextIn->setObjectName("TextIn");
    TextIn->setMaxLength(99);
    layout->addWidget(TextIn);

    auto* type = new QGroupBox("Font Type", this);
    auto* typeRow = new QHBoxLayout(type);
    const char* typeNames[2] = {"TrueType font", "Font Library"};
    for (int i = 0; i < 2; ++i) {
        FontOption[i] = new QRadioButton(typeNames[i], type);
        FontOption[i]->setObjectName(QString("FontOption%1").arg(i));
        // With automatic exclusion off, the toggled handler below does the switching: checking one
        // button clears the other, whose own toggled(false) does nothing, so the calls end there.
        // A click on the checked button can clear it and leave neither chosen, which is why
        // Test_Click and OK_Click both test for that.
        FontOption[i]->setAutoExclusive(false);
        typeRow->addWidget(FontOption[i]);
        connect(FontOption[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                FontOption[1 - i]->setChecked(false);
        });
    }
    layout->addWidget(type);

    auto* trueType = new QGroupBox("TrueType Font Selection", this);
    auto* trueTypeRow = new QHBoxLayout(trueType);
    TextFont = new QComboBox(trueType);
    TextFont->setObjectName("TextFont");
    TextSize = new QComboBox(trueType);
    TextSize->setObjectName("TextSize");
    TextSize->setEditable(true);
    TextBold = new QCheckBox("Bold", trueType);
    TextBold->setObjectName("TextBold");
    TextItalic = new QCheckBox("Italic", trueType);
    TextItalic->setObjectName("TextItalic");
    trueTypeRow->addWidget(TextFont, 1);
    trueTypeRow->addWidget(new QLabel("Size", trueType));
    trueTypeRow->addWidget(TextSize);
    trueTypeRow->addWidget(TextBold);
    trueTypeRow->addWidget(TextItalic);
    layout->addWidget(trueType);

    auto* library = new QGroupBox("Font Library Selection", this);
    auto* libraryRow = new QHBoxLayout(library);
    LibraryFont = new QComboBox(library);
    LibraryFont->setObjectName("LibraryFont");
    libraryRow->addWidget(LibraryFont, 1);
    layout->addWidget(library);

    auto* preview = new QGroupBox("Preview", this);
    auto* previewBox = new QVBoxLayout(preview);
    VisibleBox = new QLabel(preview);
    VisibleBox->setObjectName("VisibleBox");
    VisibleBox->setFixedSize(kVisibleWidth, kVisibleHeight);
    // Anchoring at the top left is what makes a picture taller than the box lose its bottom rows
    // and not its top ones.
    VisibleBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    previewBox->addWidget(VisibleBox);
    layout->addWidget(preview);
    // The image must have a height from the start, because PreviewTrueTypeText blanks the box with
    // an image as tall as the previous one.
    visible_ = BlankPreview(kVisibleWidth, 40);
    VisibleBox->setPixmap(QPixmap::fromImage(visible_));

    auto* buttons = new QHBoxLayout;
    auto button = [&](QPushButton*& b, const char* text) {
        b = new QPushButton(text, this);
        b->setObjectName(text);
        // Without this, Enter in the text field would press one of the buttons, since QDialog
        // makes push buttons auto-default.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    };
    button(Test, "Test");
    button(OK, "OK");
    button(Cancel, "Cancel");
    layout->addLayout(buttons);
    connect(Test, &QPushButton::clicked, this, [this] { Test_Click(); });
    connect(OK, &QPushButton::clicked, this, &TextToGraph::OK_Click);
    connect(Cancel, &QPushButton::clicked, this, &TextToGraph::Cancel_Click);
}

// The lists are filled before restoreRemembered runs, as it can only select entries that are
// already there. Without an active chart window the method stops after the message, with the lists
// empty and iChartSlot not set here.
void TextToGraph::Form_Load()
{
    const chartwindow::ChartWindow* window = chartwindow::ActiveChartWindow();
    if (!window) {
        say("An unexpected error (" + NumberText(int64_t{kObjectNotSet}) +
            " occurred and this command cannot be completed. If this persists please contact Quenmark Software");
        return;
    }
    // Later steps use this slot to index ChartViews and EditStates.
    iChartSlot = window->iInstance;
    qt::PlaceDialog(*this);
    fillFonts();
    for (const std::string& name : FontLibraryNames())
        LibraryFont->addItem(qt::FromUtf8(name));
    if (LibraryFont->count() > 0)
        LibraryFont->setCurrentIndex(0);
    for (const char* size : {"6", "7", "8", "9", "10", "11", "12", "15", "18", "20", "25", "30"})
        TextSize->addItem(size);
    // Adding the first item to the empty box made "6" current, so the default is set explicitly; a
    // remembered size then replaces it.
    TextSize->setEditText("8");
    restoreRemembered();
    TextIn->setText(qt::FromUtf8(sLastText));
    TextIn->selectAll();
}

void TextToGraph::fillFonts()
{
    for (const std::string& name : qt::sScreenFonts)
        TextFont->addItem(qt::FromUtf8(name));
    if (TextFont->count() == 0)
        return;
    // The last wanted name that is found wins: with both fonts installed Arial is chosen, with
    // neither the first font in the list.
    int chosen = 0;
    for (const char* wanted : {"Liberation Sans", "Arial"}) {
        const int at = TextFont->findText(wanted, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (at >= 0)
            chosen = at;
    }
    TextFont->setCurrentIndex(chosen);
}

void TextToGraph::restoreRemembered()
{
    if (iLastTextFontType <= 0)
        return;
    // Checking the button fires its toggled handler, so the other one is cleared as after a click.
    FontOption[iLastTextFontType == 1 ? 0 : 1]->setChecked(true);
    selectText(TextFont, qt::FromUtf8(sLastTextFont));
    TextSize->setEditText(shortest(Val(sLastTextSize)));
    TextBold->setChecked(sLastTextBold == "True");
    TextItalic->setChecked(sLastTextItalic == "True");
    if (!sLastLibraryFont.empty())
        selectText(LibraryFont, qt::FromUtf8(sLastLibraryFont));
}

// Called only from OK_Click, so Test and Cancel leave the remembered values alone. A font type
// must already be chosen, because anything but a checked TrueType button is stored as 2.
void TextToGraph::remember()
{
    iLastTextFontType = FontOption[0]->isChecked() ? 1 : 2;
    sLastTextFont = qt::ToUtf8(TextFont->currentText());
    // The size is stored as the number Val reads from the box, not as the text that was typed.
    sLastTextSize = qt::ToUtf8(shortest(Val(qt::ToUtf8(TextSize->currentText()))));
    sLastTextBold = boolText(TextBold->isChecked());
    sLastTextItalic = boolText(TextItalic->isChecked());
    sLastLibraryFont = qt::ToUtf8(LibraryFont->currentText());
    sLastText = qt::ToUtf8(TextIn->text());
}

// Serves both the Test button and OK_Click; true means the preview succeeded and its results are
// ready for the matching build method. Text of blanks alone is refused, but the text is otherwise
// passed on untrimmed.
bool TextToGraph::Test_Click()
{
    if (!FontOption[0]->isChecked() && !FontOption[1]->isChecked()) {
        say("Please choose a font type");
        return false;
    }
    if (TextIn->text().trimmed().isEmpty()) {
        say("No text has been entered");
        return false;
    }
    return FontOption[0]->isChecked() ? PreviewTrueTypeText() : PreviewLibraryText();
}

void TextToGraph::OK_Click()
{
    // Tested here as well as in Test_Click, because remember() runs first and would record a
    // missing choice as a font library.
    if (!FontOption[0]->isChecked() && !FontOption[1]->isChecked()) {
        say("Please choose a font type");
        return;
    }
    // The slot is tested before it is used as an index, since a negative one cast to size_t would
    // make at() throw. A negative iActiveEntry leaves no color key entry for the stitches.
    if (iChartSlot < 0 || ChartViews.at(static_cast<size_t>(iChartSlot)).iActiveEntry < 0) {
        say("There must be at least one symbol in the color key");
        return;
    }
    // Stored before the preview, so the settings survive even when the preview or the clipboard
    // copy fails.
    remember();
    // Text, font or size may have changed since the last Test, so the preview is redone to make
    // its results match the controls. Any failure from here on keeps the dialog open.
    if (!Test_Click())
        return;
    const bool built = FontOption[0]->isChecked() ? BuildTrueTypeTextClip() : BuildLibraryTextClip();
    if (!built)
        return;
    armPaste();
    accept();
}

// Runs only once the block is on the clipboard and PasteWidth and PasteHeight are set. It presses
// the paste tool and marks the paste as pending on the chart the dialog was opened for.
void TextToGraph::armPaste()
{
    chartwindow::UpdateToolStates();
    {
        controls::ToolBusyScope busy;
        controls::SetFrameToolState("ToolPaste", 1);
    }
    EditState& edit = EditStates.at(static_cast<size_t>(iChartSlot));
    edit.iPastePending = -1;
    chartwindow::SetPasteCursor(0);
    edit.iPasteCol = -1;
}

void TextToGraph::Cancel_Click() { reject(); }

void TextToGraph::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        Cancel_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// `rows` is the last row index, counted from 0, hence the extra row: 11 gives an image 12 cells
// high. Only the image is replaced; the caller paints on it and then hands it to VisibleBox. Call
// this before a QPainter is opened on visible_, never while one is active.
void TextToGraph::showVisible(int rows)
{
    visible_ = BlankPreview(kVisibleWidth, (rows + 1) * kPreviewCell);
}

bool TextToGraph::PreviewTrueTypeText()
{
    qt::WaitCursor busy;
    // The old picture is dropped and the box blanked first, so a preview that fails does not leave
    // the previous text on show.
    hidden_.picture = QImage();
    visible_ = BlankPreview(kVisibleWidth, visible_.height());
    VisibleBox->setPixmap(QPixmap::fromImage(visible_));
    const double size = Val(qt::ToUtf8(TextSize->currentText()));
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(size > 0)) {
        say("Font Size must be numeric and greater than zero");
        return false;
    }
    const QFont font = TrueTypeFont(TextFont->currentText(), size, TextBold->isChecked(), TextItalic->isChecked());
    if (!PrintHiddenText(hidden_, font, TextIn->text())) {
        say("This font cannot be used; it is not a normal Windows font");
        return false;
    }
    showVisible(hidden_.height);
    QPainter painter(&visible_);
    DrawPreviewGrid(painter);
    // Both bounds are inclusive, as width and height are last indexes here. Each pixel of the
    // hidden picture stands for one chart cell.
    for (int x = 0; x <= hidden_.width; ++x)
        for (int y = 0; y <= hidden_.height; ++y)
            if (IsStitchPixel(hidden_.picture, x, y))
                FillPreviewCell(painter, x, y);
    // Painting has to end before the image is copied into the pixmap.
    painter.end();
    VisibleBox->setPixmap(QPixmap::fromImage(visible_));
    return true;
}

// Relies on PreviewTrueTypeText having just succeeded for the same text, as it reads the font and
// picture in hidden_. The stitches take the chart's active color key entry.
bool TextToGraph::BuildTrueTypeTextClip()
{
    qt::WaitCursor busy;
    int width = 0, height = 0;
    MeasureTrueTypeText(hidden_.font, TextIn->text(), width, height);
    const ChartView& view = ChartViews.at(static_cast<size_t>(iChartSlot));
    chartwindow::ChartWindow* window = chartwindow::ActiveChartWindow();
    if (!window)
        return false;
    int32_t pasteWidth = 0, pasteHeight = 0;
    const std::string block = TrueTypeTextBlock(hidden_.picture, width, height, view, window->GMGraph().ColorKey(),
                                                view.iActiveEntry, pasteWidth, pasteHeight);
    if (!PutClipboardBlockText(block)) {
        clipboardFailure(kClipboardRefused, "-TrueType");
        return false;
    }
    // Set only after the clipboard has accepted the block, so a refused copy leaves the size of
    // the earlier paste unchanged.
    PasteWidth = pasteWidth;
    PasteHeight = pasteHeight;
    return true;
}

// Loads the chosen library into its own chart slot, measures the text and draws it. iTextCols and
// iTextRows stay set for BuildLibraryTextClip.
bool TextToGraph::PreviewLibraryText()
{
    qt::WaitCursor busy;
    if (!EnsureLibraryGraph())
        return false;
    LoadFontLibrary(qt::ToUtf8(LibraryFont->currentText()));
    const ChartHeader& header = ChartHeaders[kLibrarySlot];
    const std::string text = qt::ToAnsi(TextIn->text());
    const TextMeasure size = MeasureLibraryText(*LibraryGraph, header, text);
    iTextCols = size.cols;
    iTextRows = size.rows;

    ChartView& view = ChartViews[kLibrarySlot];
    // The library's view is set to the preview's cell size because CellPointToPixel works out line
    // and special positions from this view.
    view.iCellSize = view.iCellWidth = view.iCellHeight = kPreviewCell;
    view.iHalfCell = view.iHalfCellWidth = view.iHalfCellHeight = 2;
    showVisible(iTextRows);
    QPainter painter(&visible_);
    DrawPreviewGrid(painter);
    drawLibraryGlyphs(painter, header, text);
    painter.end();
    VisibleBox->setPixmap(QPixmap::fromImage(visible_));

    const int32_t board = ChartViews.at(static_cast<size_t>(iChartSlot)).iBlackboardWidth;
    // Text wider than the blackboard only brings a warning; it does not make the preview fail.
    if (iTextCols > board)
        say("The text is is wider than the blackboard by" + NumberText(int64_t{iTextCols} - board) +
            " columns. It will be truncated");
    return LibraryLoaded();
}

// Draws each glyph in three passes: stitches, lines, then specials. Glyphs sit anywhere in the
// library chart, so their coordinates are shifted by the glyph's left and top before the text
// position is added: with left 40 and x 10, library column 42 lands in preview column 12.
void TextToGraph::drawLibraryGlyphs(QPainter& painter, const ChartHeader& header, const std::string& text)
{
    const CGMGraph& library = *LibraryGraph;
    const ChartView& view = ChartViews[kLibrarySlot];
    const int cell = kPreviewCell;
    WalkLibraryText(library, header, text, false, [&](const PatternRecord& glyph, int32_t x, int32_t y) {
        // The glyph named "sp" draws nothing, so its place in the text stays empty.
        if (Trim(FixedBytesToString(glyph.name)) == "sp")
            return;
        SymbolCell stitched;
        for (int32_t c = glyph.left; c <= glyph.right; ++c)
            for (int32_t r = glyph.top; r <= glyph.bottom; ++r) {
                pbGetSymbolArray(library.GraphHandle(), c, r, stitched);
                // Shapes 1 to 7 all show as one filled cell; cells with other values stay blank.
                if (stitched.shape >= 1 && stitched.shape <= 7)
                    FillPreviewCell(painter, x + c - glyph.left, y + r - glyph.top);
            }
        painter.setPen(QPen(Qt::black, 2));
        for (int32_t k = 0; k <= library.iCountLines(); ++k) {
            LineRecord line;
            pbGetLineArray(library.GraphHandle(), k, line);
            // Tested before the shift below, while line and glyph are still both in library
            // coordinates.
            if (!LineInGlyph(line, glyph, view))
                continue;
            int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            // `line` is a local copy, so shifting it leaves the library itself unchanged.
            line.start.column -= glyph.left, line.start.row -= glyph.top;
            line.end.column -= glyph.left, line.end.row -= glyph.top;
            CellPointToPixel(line.start, x1, y1, view);
            CellPointToPixel(line.end, x2, y2, view);
            painter.drawLine(cell * x + x1, cell * y + y1, cell * x + x2, cell * y + y2);
        }
        // The pen goes back to one pixel, or the tiny circles would be drawn with the thick pen of
        // the lines.
        painter.setPen(QPen(Qt::black, 1));
        for (int32_t k = 0; k <= library.iCountSpecials(); ++k) {
            SpecialRecord special = library.GetSpecial(k);
            if (!SpecialDrawnInGlyph(special, glyph))
                continue;
            special.position.column -= glyph.left, special.position.row -= glyph.top;
            int32_t px = 0, py = 0;
            CellPointToPixel(special.position, px, py, view);
            painter.drawEllipse(QPoint(cell * x + px, cell * y + py), 1, 1);
        }
    });
}

// Needs the library graph and the text size left by PreviewLibraryText. A missing graph and a
// refused clipboard are both thrown as RuntimeError, so they end in the same message, and the
// graph is released after success and failure alike; the next preview has to obtain it again.
bool TextToGraph::BuildLibraryTextClip()
{
    qt::WaitCursor busy;
    bool built = false;
    try {
        if (!LibraryGraph)
            throw RuntimeError(kObjectNotSet, RuntimeError::describe(kObjectNotSet));
        const std::string block = LibraryTextBlock(*LibraryGraph, ChartHeaders[kLibrarySlot],
                                                   ChartViews[kLibrarySlot], qt::ToAnsi(TextIn->text()),
                                                   {iTextCols, iTextRows});
        if (!PutClipboardBlockText(block))
            throw RuntimeError(kClipboardRefused, RuntimeError::describe(kClipboardRefused));
        // The measured values are last indexes, so the size is one more: a last column of 23 makes
        // a paste 24 wide. The lower limit of 0 covers a negative measure.
        PasteWidth = std::max(iTextCols + 1, 0);
        PasteHeight = std::max(iTextRows + 1, 0);
        built = true;
    } catch (const RuntimeError& e) {
        clipboardFailure(e.number(), "-Library");
    }
    ReleaseLibraryGraph();
    return built;
}

// Blocks until the dialog closes. The result of exec() is not needed, because OK_Click has armed
// the paste by then and Cancel leaves nothing to do.
void ShowChartText(QWidget* parent)
{
    TextToGraph dialog(parent);
    dialog.exec();
}

} // namespace gmh::imports
