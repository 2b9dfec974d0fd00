/*
 * Builds a document on the window's own print surface, hands it to the page view, and prints from
 * it when a button is clicked. A rebuild callback kept beside the document lets printing lay the
 * pages out again when the output's paper differs. Leaving by a button records the choice and then
 * hides the window, which keeps the document.
 */
#include "printing/PrintPreview.h"

#include <QApplication>
#include <QResizeEvent>
#include <QShowEvent>
#include <memory>

#include "document/ErrorText.h"
#include "platform/BasicNumerics.h"
#include "platform/Prompt.h"
#include "platform/RuntimeError.h"
#include "printing/ChartPrintJob.h"
#include "printing/PreviewPages.h"
#include "platform/qt/DialogPlacement.h"

namespace gmh::printing {

namespace {

// Places in twips at 15 twips a pixel, as the window's layout gives them.
constexpr int kButtonLeft = 8;     // 120 twips
constexpr int kButtonWidth = 97;   // 1455
constexpr int kButtonHeight = 33;  // 495
constexpr int kButtonStep = 40;    // 600
constexpr int kPreviewLeft = kButtonLeft + kButtonWidth + 8;

// Stacks buttons by index: index 2 has its top at 8 + 2 x 40 = 88 pixels, 7 below the previous
// button.
QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, int index)
{
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(kButtonLeft, kButtonLeft + index * kButtonStep, kButtonWidth, kButtonHeight);
    button->setAutoDefault(false);
    return button;
}

std::unique_ptr<PrintPreview>& Holder()
{
    // A window still held when the program's statics go is left alone: widgets cannot outlive
    // the application object, which is gone by then.
    struct Window {
        std::unique_ptr<PrintPreview> window;
        ~Window()
        {
            if (!QApplication::instance())
                (void)window.release();
        }
    };
    static Window held;
    return held.window;
}

} // namespace

PrintPreview::PrintPreview(QWidget* parent)
    : QDialog(parent), pages_(new PreviewPages(this)),
      printPage_(MakeButton(this, "PrintPage", "Print Page", 0)), printAll_(MakeButton(this, "PrintAll", "Print All", 1)),
      back_(MakeButton(this, "Back", "Back", 2)), close_(MakeButton(this, "Close", "Close", 3))
{
    setObjectName("PrintPreview");
    setWindowTitle("Print Preview");
    setModal(true);
    resize(900, 700);
    qt::PlaceDialog(*this);
    pages_->setZoom(100);
    pages_->move(kPreviewLeft, 0);
    connect(printPage_, &QPushButton::clicked, this, [this] { printPages(true); });
    connect(printAll_, &QPushButton::clicked, this, [this] { printPages(false); });
    connect(back_, &QPushButton::clicked, this, [this] { leaveWith(-1); });
    connect(close_, &QPushButton::clicked, this, [this] { leaveWith(0); });
}

PrintPreview::~PrintPreview() = default;

void PrintPreview::takeSheetInEffect() { document_.setPaper(qt::DefaultPaper()); }

bool PrintPreview::InitializeAndPrint(const ChartPrintOptions& options)
{
    // Copied before the job, which resets the flag to 0 when it ends; read afterwards, a direct
    // print would look like a preview.
    const bool direct = iPrintDirect != 0;
    const bool built = printing::InitializeAndPrint(document_, state_, options);
    if (direct)
        hide();
    else
        showDocument([this, options] {
            // The rebuild must record pages, since PrintDoc replays a preview. The options are
            // captured by copy because the click comes after this call has returned.
            iPrintDirect = 0;
            return printing::InitializeAndPrint(document_, state_, options);
        });
    return built;
}

void PrintPreview::showDocument(std::function<bool()> rebuild)
{
    rebuild_ = std::move(rebuild);
    pages_->setDocument(&document_);
}

void PrintPreview::showEvent(QShowEvent* event)
{
    // Closing by the title bar bypasses leaveWith, so without this reset an earlier Back would
    // still be read.
    iPreviewBack = 0;
    setWindowState(windowState() | Qt::WindowMaximized);
    QDialog::showEvent(event);
}

void PrintPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // At 900 by 700 the view gets 900 - 113 - 7 = 780 by 673 pixels; the clamp keeps a tiny window
    // from giving negative sizes.
    pages_->setGeometry(kPreviewLeft, 0, std::max(0, width() - kPreviewLeft - 7), std::max(0, height() - 27));
}

void PrintPreview::printPages(bool pageShown)
{
    const int page = pages_->currentPage();
    // The page number is fixed before the first try, so a retry after a new layout asks for the
    // same number.
    auto print = [&] { return pageShown ? document_.PrintDoc(page, page) : document_.PrintDoc(); };
    try {
        // A sheet or resolution other than the one previewed (chosen at the PDF prompt, or the
        // printer's own since its options changed): the pages are laid out on it again and those are printed.
        if (!print() && document_.layoutAgain() && rebuild_ && rebuild_())
            print();
        // Releases an output left over from a failed rebuild, so that a later job does not print
        // to it unasked.
        document_.dropHeldOutput();
    } catch (const RuntimeError& e) {
        document_.dropHeldOutput();
        const std::string text = ErrorText(e);
        CurrentPrompt().message(text.empty() ? "Error printing; error=" + NumberText(int64_t{e.number()}) : text,
                                MsgButtons::Ok, MsgIcon::None, "Print Preview");
    }
    leaveWith(0);
}

void PrintPreview::leaveWith(int32_t back)
{
    iPreviewBack = back;
    // Hiding ends a running exec(), so the result is stored first for the waiting caller.
    hide();
}

PrintPreview& ThePrintPreview()
{
    std::unique_ptr<PrintPreview>& window = Holder();
    if (!window)
        window = std::make_unique<PrintPreview>();
    return *window;
}

// References from ThePrintPreview dangle after this call.
void UnloadPrintPreview()
{
    Holder().reset();
}

} // namespace gmh::printing
