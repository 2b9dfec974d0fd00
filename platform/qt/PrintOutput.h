#pragma once
// Where printed pages go: the system's default printer (CUPS, through QPrinter), or, when the
// system has none, a PDF file whose name the user gives through FileDialogs. Cancelling that
// dialog prints nothing. Chart and key printing and the printed floss list all open their
// output here.
//
// A PDF is drawn into a temporary file beside the chosen name and renamed into place only when
// the document is finished, so a failed or abandoned job never leaves a half-written file over
// a good one.
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <filesystem>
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
    // The printable page in twips (1440 to the inch).
    QSizeF printableTwips() const;
};

// What a common desktop printer cannot print at each edge of the sheet, 6.35 mm (a quarter
// inch). A PDF has no such strip of its own; giving it this one lays charts out as they would
// be printed, so a PDF that is printed later keeps the chart's border on the sheet.
inline constexpr double kDesktopPrinterMarginMm = 6.35;

// Finds the system's default printer. The program asks the print system; tests install one
// that finds none, so that they never reach a real printer.
class PrinterLookup {
public:
    virtual ~PrinterLookup() = default;
    virtual std::optional<QPrinterInfo> defaultPrinter() const;
};
using PrinterLookupScope = InstallScope<PrinterLookup>;
// The lookup in force: the innermost scope's, or the print system's.
const PrinterLookup& CurrentPrinterLookup();

// The paper of the default printer (its default page size, orientation, resolution and the
// margins it cannot print); without a printer, the PDF's: Letter where the locale measures in
// inches, A4 elsewhere, upright, at 600 pixels per inch, with a desktop printer's margins.
PaperSetup DefaultPaper();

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

    // Call after painting has ended: puts the PDF in place. Throws RuntimeError when it cannot.
    void finish();

    static std::unique_ptr<PrintOutput> make(std::unique_ptr<QPrinter> printer, std::filesystem::path target,
                                             std::filesystem::path temporary);

private:
    PrintOutput() = default;
    std::unique_ptr<QPrinter> printer_;
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    bool finished_ = false;
};

// Opens the output for a document laid out on `paper`, in gray tones when `grayscale`. Null
// when the user cancels the choice of a PDF file. `documentName` names the print job.
std::unique_ptr<PrintOutput> OpenPrintOutput(const PaperSetup& paper, bool grayscale, const std::string& documentName);

} // namespace gmh::qt
