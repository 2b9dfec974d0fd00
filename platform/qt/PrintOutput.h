#pragma once
// Where printed pages go: the system's default printer (CUPS), or, when the system has none, a
// PDF file whose name the user gives through FileDialogs. Cancelling that dialog prints nothing.
// Chart and key printing and the printed floss list all open their output here.
//
// Either way the pages are drawn into a temporary PDF. A printer's is handed to the printer as
// one job when the document is finished, so that a job the printer does not take is known and
// reported as the failure it is. A chosen PDF's lies beside the chosen name and is renamed into
// place only then, so a failed or abandoned job never leaves a half-written file over a good one.
#include <QPageSize>
#include <QPrinter>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/Installable.h"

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
    // The same sheet lying the same way: what a page laid out for one fits on the other.
    bool sameSheet(const PaperSetup& other) const
    {
        return size.isEquivalentTo(other.size) && orientation == other.orientation;
    }
    // The printable page in twips (1440 to the inch).
    QSizeF printableTwips() const;
};

// What a common desktop printer cannot print at each edge of the sheet, 6.35 mm (a quarter
// inch). A PDF has no such strip of its own; giving it this one lays charts out as they would
// be printed, so a PDF that is printed later keeps the chart's border on the sheet.
inline constexpr double kDesktopPrinterMarginMm = 6.35;

// What a printer's default options ask of the sheet: the size ("PageSize", else "media", by
// its PPD name or its IPP name) and the way up ("landscape", else "orientation-requested").
// What they do not say, or say in words not known here, is left open.
struct PrinterSheet {
    std::optional<QPageSize> size;
    std::optional<QPageLayout::Orientation> orientation;
};
PrinterSheet SheetFromPrinterOptions(const std::map<std::string, std::string>& options);

// The system's default printer as the print system gave it at one moment: its name ("queue" or
// "queue/instance") and its default options, its queue's defaults with the user's own
// (`lpoptions`, the desktop's printer settings) over them.
struct DefaultPrinter {
    std::string name;
    std::map<std::string, std::string> options;
};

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
    // they say nothing): the size, the way up, its resolution and the strips it cannot print.
    virtual PaperSetup paperFor(const DefaultPrinter& printer, const PrinterSheet& asked) const;
    // Hands a finished PDF to the printer as one job named `title` (UTF-8, what the queue, a PDF
    // printer's file name and the PDF's title show), on the paper's size and way up, in gray
    // tones when `grayscale`. When the printer does not take the job, the print system's
    // reason; nothing when it did.
    virtual std::optional<std::string> submit(const DefaultPrinter& printer, const std::filesystem::path& pdf,
                                              const std::string& title, const PaperSetup& paper,
                                              bool grayscale) const;
};
using PrintSystemScope = InstallScope<PrintSystem>;
// The print system in force: the innermost scope's, or the system's own.
const PrintSystem& CurrentPrintSystem();

// The paper of the default printer as it stands now (the page size and orientation its default
// options ask for, its resolution and the margins it cannot print); without a printer, the PDF's: the sheet last
// chosen at the PDF prompt in this run, before that Letter where the locale measures in inches,
// A4 elsewhere, upright; at 600 pixels per inch, with a desktop printer's margins.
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
// another sheet must be laid out again for. Null when the user cancels the prompt.
// `documentName` (UTF-8) names the print job. A document whose pages are laid out for an
// upright sheet only passes `Turn::Never`: it prints upright, and the prompt offers the size
// alone.
std::unique_ptr<PrintOutput> OpenPrintOutput(const PaperSetup& paper, bool grayscale, const std::string& documentName,
                                             Turn turn = Turn::AsChosen);

} // namespace gmh::qt
