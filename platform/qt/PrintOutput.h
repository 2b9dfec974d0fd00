#pragma once
// Where printed pages go. Every print dialog, preview and job asks the print system (CUPS)
// afresh for its default printer and that printer's options, since the user may change either
// while the program runs; nothing of them is kept between prints.
//
// With a default printer, the pages are laid out on its paper: the sheet and the way up its
// options ask, at the resolution its driver prints at (the user's choice for the printer when the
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
// through FileDialogs (Cancel prints nothing), laid out at 600 pixels per inch. They are drawn
// beside the chosen name and renamed into place only when finished, so a failed or abandoned
// job never leaves a half-written file over a good one.
//
// Chart and key printing and the printed floss list all open their output here.
#include <QPageSize>
#include <QPrinter>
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
// is turned, and the strips along its edges the device cannot print on. The page that
// documents lay out is the paper less those strips, with its origin at their inner corner, as a
// printer's page is.
struct PaperSetup {
    QPageSize size = QPageSize(QPageSize::Letter);
    int dpi = 600;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF unprintableMm; // left, top, right, bottom, in millimetres

    QPageLayout layout() const { return QPageLayout(size, orientation, unprintableMm, QPageLayout::Millimeter); }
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

// The print system (CUPS): the default printer, the paper it gives and the jobs it takes. The
// user may change the default printer and its options while the program runs, so nothing of
// them is kept: every print dialog, preview and job asks again. Tests install a stand-in
// printer, or one that finds none, so that they never reach a real printer.
class PrintSystem {
public:
    virtual ~PrintSystem() = default;
    // None when the system has no default printer.
    virtual std::optional<DefaultPrinter> defaultPrinter() const;
    // The printer's paper for the sheet its options ask (its own default size and way up where
    // they say nothing): the size, the way up, the strips it cannot print and the queue's own
    // default resolution ("printer-resolution-default"; 600 when it gives none). A resolution
    // the user chose in the options is laid over this by DefaultPaper and OpenPrintOutput.
    virtual PaperSetup paperFor(const DefaultPrinter& printer, const PrinterSheet& asked) const;
    // The resolutions the queue's driver offers: the "Resolution" choices of the queue's PPD,
    // else the printer's "printer-resolution-supported"; none when the queue cannot say.
    virtual std::optional<DriverResolutions> resolutions(const DefaultPrinter& printer) const;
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

// The paper of the default printer as it stands now (the page size, orientation and resolution
// its default options ask for, else its queue's, and the margins it cannot print); without a
// printer, the PDF's: the sheet last chosen at the PDF prompt in this run, before that Letter
// where the locale measures in inches, A4 elsewhere, upright; at 600 pixels per inch, with a
// desktop printer's margins.
PaperSetup DefaultPaper();

// Forgets the sheet chosen at the PDF prompt: the next PDF is laid out on the first sheet again.
// For tests, which each own the program's state.
void ForgetPdfSheet();

// How a document's pages may lie: as the sheet in effect is turned, or always upright.
enum class Turn { AsChosen, Never };

class PrintOutput {
public:
    ~PrintOutput();
    PrintOutput(const PrintOutput&) = delete;
    PrintOutput& operator=(const PrintOutput&) = delete;

    // The device to paint on, set to the paper's printable page: the origin is the corner of
    // the printable area, which callers' own margins are measured from.
    QPrinter& printer() { return *printer_; }
    // The PDF file chosen, empty for a printer.
    const std::filesystem::path& pdfFile() const { return target_; }
    // The paper the device is set to: for a PDF, the sheet the user chose.
    const PaperSetup& paper() const { return paper_; }

    // Call after painting has ended: hands the pages to the printer, or puts the PDF in place.
    // Throws RuntimeError when it cannot; a printer error that carries the print system's
    // reason when the printer does not take the job.
    void finish();

private:
    friend std::unique_ptr<PrintOutput> OpenPrintOutput(const PaperSetup&, bool, const std::string&, Turn);
    PrintOutput() = default;
    std::unique_ptr<QPrinter> printer_;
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
// another sheet, or at another resolution, must be laid out again for. Null when the user cancels the prompt.
// `documentName` (UTF-8) names the print job. A document whose pages are laid out for an
// upright sheet only passes `Turn::Never`: it prints upright, and the prompt offers the size
// alone.
std::unique_ptr<PrintOutput> OpenPrintOutput(const PaperSetup& paper, bool grayscale, const std::string& documentName,
                                             Turn turn = Turn::AsChosen);

} // namespace gmh::qt
