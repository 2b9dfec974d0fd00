#include "platform/qt/PrintOutput.h"

#include <QLocale>
#include <QTemporaryFile>
#include <system_error>

#include "platform/FileDialogs.h"
#include "platform/FileIO.h"
#include "platform/RuntimeError.h"

namespace gmh::qt {

namespace {

constexpr int kPdfDpi = 600;

QPageSize LocalePaper()
{
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize(QPageSize::Letter)
                                                                         : QPageSize(QPageSize::A4);
}

void SetPaper(QPrinter& printer, const PaperSetup& paper, bool grayscale)
{
    // Not the full page: the painter's origin is the printable area's corner, so what the page
    // arithmetic lays out from there lands inside what the sheet can show.
    printer.setFullPage(false);
    printer.setPageLayout(paper.layout());
    printer.setColorMode(grayscale ? QPrinter::GrayScale : QPrinter::Color);
}

// A fresh, empty file beside the target that the PDF is drawn into.
std::filesystem::path TemporaryBeside(const std::filesystem::path& target)
{
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    QTemporaryFile file(QString::fromStdString((folder / ("." + target.filename().string() + ".XXXXXX")).string()));
    file.setAutoRemove(false);
    if (!file.open())
        throw RuntimeError(errnum::kPathNotFound, RuntimeError::describe(errnum::kPathNotFound));
    return file.fileName().toStdString();
}

std::optional<std::filesystem::path> AskPdfName()
{
    FileDialogRequest request;
    request.title = "Print to PDF File";
    request.filter = "PDF Files (*.pdf)|*.pdf";
    request.defaultExtension = "pdf";
    return CurrentFileDialogs().save(request);
}

} // namespace

std::optional<QPrinterInfo> PrinterLookup::defaultPrinter() const
{
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return std::nullopt;
    return info;
}

const PrinterLookup& CurrentPrinterLookup()
{
    static const PrinterLookup system;
    const PrinterLookup* installed = Installed<PrinterLookup>::get();
    return installed ? *installed : system;
}

QSizeF PaperSetup::printableTwips() const
{
    return layout().paintRect(QPageLayout::Point).size() * 20.0;
}

PaperSetup DefaultPaper()
{
    if (const auto info = CurrentPrinterLookup().defaultPrinter()) {
        QPrinter printer(*info, QPrinter::HighResolution);
        PaperSetup paper;
        paper.size = info->defaultPageSize().isValid() ? info->defaultPageSize() : LocalePaper();
        paper.dpi = printer.resolution() > 0 ? printer.resolution() : kPdfDpi;
        // The orientation the printer's settings ask for, and what it cannot print.
        QPageLayout asked = printer.pageLayout();
        asked.setUnits(QPageLayout::Millimeter);
        paper.orientation = asked.orientation();
        paper.unprintableMm = asked.minimumMargins();
        return paper;
    }
    PaperSetup paper;
    paper.size = LocalePaper();
    paper.dpi = kPdfDpi;
    const double m = kDesktopPrinterMarginMm;
    paper.unprintableMm = QMarginsF(m, m, m, m);
    return paper;
}

std::unique_ptr<PrintOutput> PrintOutput::make(std::unique_ptr<QPrinter> printer, std::filesystem::path target,
                                               std::filesystem::path temporary)
{
    std::unique_ptr<PrintOutput> out(new PrintOutput);
    out->printer_ = std::move(printer);
    out->target_ = std::move(target);
    out->temporary_ = std::move(temporary);
    return out;
}

PrintOutput::~PrintOutput()
{
    if (!finished_ && !temporary_.empty()) {
        std::error_code ec;
        std::filesystem::remove(temporary_, ec);
    }
}

void PrintOutput::finish()
{
    if (finished_)
        return;
    finished_ = true;
    if (temporary_.empty())
        return;
    try {
        // QTemporaryFile made the file private; the PDF is the user's, like a saved chart.
        std::error_code ec;
        std::filesystem::permissions(temporary_, PermissionsForWrite(target_), ec);
        if (ec)
            throw RuntimeError::fromErrno(ec.value());
        CommitTemporary(temporary_, target_);
    } catch (...) {
        std::error_code ec;
        std::filesystem::remove(temporary_, ec);
        throw;
    }
}

std::unique_ptr<PrintOutput> OpenPrintOutput(const PaperSetup& paper, bool grayscale, const std::string& documentName)
{
    if (const auto info = CurrentPrinterLookup().defaultPrinter()) {
        auto printer = std::make_unique<QPrinter>(*info, QPrinter::HighResolution);
        printer->setResolution(paper.dpi);
        SetPaper(*printer, paper, grayscale);
        printer->setDocName(QString::fromStdString(documentName));
        return PrintOutput::make(std::move(printer), {}, {});
    }
    const auto name = AskPdfName();
    if (!name)
        return nullptr;
    std::filesystem::path temporary = TemporaryBeside(*name);
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(paper.dpi);
    SetPaper(*printer, paper, grayscale);
    printer->setDocName(QString::fromStdString(documentName));
    printer->setOutputFileName(QString::fromStdString(temporary.string()));
    return PrintOutput::make(std::move(printer), *name, std::move(temporary));
}

} // namespace gmh::qt
