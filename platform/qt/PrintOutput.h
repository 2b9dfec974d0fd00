#pragma once
// Where printed pages go. Every print dialog, preview and job reads the print system (CUPS)
// afresh, since the user may change the default printer or its options while the program runs:
// once as it begins, and no more. One reading asks the system for the default printer and its
// options, describes its queue (its paper, the strips it cannot print, its default resolution)
// and fetches its driver's PPD, and everything the print needs of the printer is worked out from
// that; nothing of it is kept between prints. The pages are drawn without Qt's own printer
// support, which would fetch the queue's PPD again at every device it makes.
//
// With a default printer, the pages are laid out on its paper: the sheet and the way up its
// options ask (a size of the user's own on the whole points CUPS prints it on, with the strips
// its driver leaves on such a size; the strips turned with a landscape page, see PaperSetup), at
// the resolution its driver prints at (the user's choice for the printer when the
// driver offers it, else the driver's default, else the queue's, else 600 pixels per inch; see
// PrinterOptions.h). They are drawn into a temporary PDF at that resolution, so that a line a
// pixel wide on the page is a dot wide on the printer and a chart's heavy lines print as much
// heavier than its thin ones as they look on screen. When the document is finished the PDF is
// handed to CUPS as one job and one document, both named for what it prints, carrying the
// printer's options with the program's own choices over them (JobOptions): the sheet, the way
// it lies, and a resolution only where the user chose one; a job the printer does not take is
// reported with the print system's reason.
//
// With no default printer, the pages go to a PDF file whose name and sheet the user gives
// through FileDialogs (Cancel prints nothing), laid out at 600 pixels per inch. The prompt offers
// the document's name as the file's ("Roses.pdf"), in the folder the last PDF of this run went
// to, else in the document's own (PrintedDocument). The pages are drawn beside the chosen name
// and renamed into place only when finished, so a failed or abandoned job never leaves a
// half-written file over a good one.
//
// Pages laid out for a printer that the print system no longer finds when the job begins (its
// server stopped, its queue removed) are not printed: the user is told, with the print system's
// reason, as of a job the printer refused, rather than sent to a PDF laid out for that printer.
//
// The pages are drawn as they are given: a document printed in gray tones draws its grays
// itself (see PrintDocument), and a job in gray tones asks the printer for them as well.
//
// Chart and key printing and the printed floss list all open their output here.
#include <QFile>
#include <QPageSize>
#include <QPdfWriter>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Installable.h"
#include "platform/qt/PrinterOptions.h"

namespace gmh::qt {

// The paper pages are laid out on: its size, the device's pixels per inch, the way the sheet
// is turned, and the strips along its edges the device cannot print on; and the printer it is
// of, if any. The page that documents lay out is the paper less those strips, with its origin
// at their inner corner, as a printer's page is.
//
// The strips are the sheet's as it feeds, upright, as the print system describes its media; a
// printer's may differ edge to edge (an inkjet's foot is often the widest). A page turned to
// landscape lies on the sheet as CUPS turns it for "orientation-requested=4", a quarter turn
// counter-clockwise: the page's top on the sheet's left edge, its left edge on the sheet's foot,
// its foot on the sheet's right edge, its right edge on the sheet's top. Each edge of the page
// keeps the strip of the sheet's edge it lands on (pageStripsMm), so that nothing is laid out
// where the printer cannot print.
struct PaperSetup {
    QPageSize size = QPageSize(QPageSize::Letter);
    int dpi = 600;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF unprintableMm; // the upright sheet's left, top, right, bottom, in millimetres
    std::string printer = {}; // the printer whose paper this is; empty for a PDF's

    // The strips along the page's left, top, right and bottom as it lies, in millimetres.
    QMarginsF pageStripsMm() const;
    QPageLayout layout() const { return QPageLayout(size, orientation, pageStripsMm(), QPageLayout::Millimeter); }
    // The same sheet lying the same way at the same resolution: what a page laid out in the
    // pixels of one prints as laid out on the other.
    bool sameLayout(const PaperSetup& other) const
    {
        return size.isEquivalentTo(other.size) && orientation == other.orientation && dpi == other.dpi;
    }
    // The printable page in twips (1440 to the inch).
    QSizeF printableTwips() const;
};

// What a common desktop printer cannot print at each edge of the sheet, 6.35 mm (a quarter
// inch). A PDF has no such strip of its own; giving it this one lays charts out as they would
// be printed, so a PDF that is printed later keeps the chart's border on the sheet.
inline constexpr double kDesktopPrinterMarginMm = 6.35;

// The default printer as one reading of the print system found it: its name and options, its
// paper for the sheet its options ask (its own default size and the upright way where they say
// nothing: the size, the way up, the strips it cannot print, and the queue's own default
// resolution, "printer-resolution-default", 600 when it gives none), and the resolutions its
// driver offers (the "Resolution" choices and default of the queue's PPD, else the printer's
// "printer-resolution-supported" and default; none when the queue cannot say). A printer gone
// since the system named it has the paper a PDF would have on the sheet asked, and no driver.
struct PrinterReading {
    DefaultPrinter printer;
    PaperSetup paper;
    std::optional<DriverResolutions> driver;
};

// The print system (CUPS): the default printer and the jobs it takes. Tests install a stand-in
// printer, or one that finds none, so that they never reach a real printer.
class PrintSystem {
public:
    virtual ~PrintSystem() = default;
    // Reads the default printer and its queue, in one go; none when the system has no default
    // printer, or cannot be reached.
    virtual std::optional<PrinterReading> readDefaultPrinter() const;
    // Why the reading just made found no printer, in the print system's words.
    virtual std::string noPrinterReason() const;
    // Hands a finished PDF, laid out on `paper`, to the printer as one job with `options`
    // (JobOptions), named `title` (UTF-8): the job's and its document's name, which the queue,
    // a PDF printer's file name and the PDF's title show. When the printer does not take the
    // job, the print system's reason; nothing when it did.
    virtual std::optional<std::string> submit(const DefaultPrinter& printer, const std::filesystem::path& pdf,
                                              const std::string& title, const PaperSetup& paper,
                                              const std::vector<std::pair<std::string, std::string>>& options) const;
};
using PrintSystemScope = InstallScope<PrintSystem>;

// The print system in force: the innermost scope's, or the system's own.
const PrintSystem& CurrentPrintSystem();

// The paper of the default printer as it stands now, from one reading (the page size,
// orientation and resolution its default options ask for, else its queue's, and the margins it
// cannot print); without a printer, the PDF's: the sheet last chosen at the PDF prompt in this
// run, before that Letter where the locale measures in inches, A4 elsewhere, upright; at 600
// pixels per inch, with a desktop printer's margins.
PaperSetup DefaultPaper();

// Forgets the sheet chosen at the PDF prompt and the folder the last PDF went to: the next PDF
// is laid out on the first sheet again and offered in its document's folder. For tests, which
// each own the program's state.
void ForgetPdfChoices();

// What is printed: its name (UTF-8), which the job, its document and the PDF's title carry
// and which a PDF file is offered under (as a file may be named: "Anchor/Coats Floss List"
// becomes "Anchor_Coats Floss List.pdf"), and the folder a PDF of it is first offered in, its
// own (a chart's folder), when no PDF went elsewhere earlier in the run.
struct PrintedDocument {
    std::string name;
    std::filesystem::path folder;
};

// How a document's pages may lie: as the sheet in effect is turned, or always upright.
enum class Turn { AsChosen, Never };

class PrintOutput {
public:
    ~PrintOutput();
    PrintOutput(const PrintOutput&) = delete;
    PrintOutput& operator=(const PrintOutput&) = delete;

    // The device to paint on, set to the paper's printable page: the origin is the corner of
    // the printable area, which callers' own margins are measured from.
    QPdfWriter& device() { return *device_; }
    // The PDF file chosen, empty for a printer.
    const std::filesystem::path& pdfFile() const { return target_; }
    // The paper the device is set to: for a PDF, the sheet the user chose.
    const PaperSetup& paper() const { return paper_; }

    // Call after painting has ended: hands the pages to the printer, or puts the PDF in place.
    // Throws RuntimeError when it cannot: a device error when the pages could not all be
    // written, a printer error that carries the print system's reason when the printer does not
    // take the job.
    void finish();

private:
    friend std::unique_ptr<PrintOutput> OpenOutput(const std::optional<PaperSetup>&, bool, const PrintedDocument&,
                                                   Turn);
    PrintOutput() = default;
    void submitJob();
    void commitPdf();
    QFile file_;
    std::unique_ptr<QPdfWriter> device_;
    PaperSetup paper_;
    bool grayscale_ = false;
    std::optional<std::pair<std::string, std::string>> resolutionRequest_; // how the driver is asked for paper_.dpi
    std::string documentName_;
    std::optional<DefaultPrinter> destination_; // the printer the pages go to; none for a PDF
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    bool finished_ = false;
};

// Opens the output for a document laid out on `paper`, in gray tones when `grayscale`. A printer
// prints on its paper as its options ask at this moment; without a printer the PDF prompt
// offers the sheet beside the file name, starting from `paper`, and the sheet chosen is the
// PDF's for the rest of the run. Either is the output's paper, which a document laid out on
// another sheet, or at another resolution, must be laid out again for. Null when the user
// cancels the prompt. `document` names the print job and the PDF offered. A document whose
// pages are laid out for an upright sheet only passes `Turn::Never`: it prints upright, and the
// prompt offers the size alone. Throws a printer error when `paper` is a printer's and the
// print system finds no printer now.
std::unique_ptr<PrintOutput> OpenPrintOutput(const PaperSetup& paper, bool grayscale, const PrintedDocument& document,
                                             Turn turn = Turn::AsChosen);
// The same for a document laid out once its output is open, on the output's paper: the PDF
// prompt starts from the PDF's sheet in effect (as DefaultPaper gives it without a printer).
std::unique_ptr<PrintOutput> OpenPrintOutput(bool grayscale, const PrintedDocument& document, Turn turn);

} // namespace gmh::qt
