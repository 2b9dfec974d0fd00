#include "platform/qt/PrintOutput.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <algorithm>
#include <cups/cups.h>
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

// The sheet chosen at the PDF prompt in this run: the stand-in for a printer's own settings,
// which outlive one print as a printer's do.
struct PdfSheet {
    std::optional<QPageSize> size;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};
PdfSheet& ChosenPdfSheet()
{
    static PdfSheet sheet;
    return sheet;
}

// The sizes the PDF prompt offers; a paper of another size is offered as well.
constexpr QPageSize::PageSizeId kOfferedSizes[] = {QPageSize::A5, QPageSize::A4, QPageSize::A3,
                                                   QPageSize::Letter, QPageSize::Legal, QPageSize::Tabloid};

SheetChoice OfferedSheet(const PaperSetup& paper)
{
    SheetChoice sheet;
    for (const QPageSize::PageSizeId id : kOfferedSizes)
        sheet.sizes.push_back(QPageSize::name(id).toStdString());
    sheet.size = paper.size.name().toStdString();
    if (std::find(sheet.sizes.begin(), sheet.sizes.end(), sheet.size) == sheet.sizes.end())
        sheet.sizes.push_back(sheet.size);
    sheet.landscape = paper.orientation == QPageLayout::Landscape;
    return sheet;
}

PaperSetup ChosenPaper(const PaperSetup& paper, const SheetChoice& sheet)
{
    PaperSetup chosen = paper;
    for (const QPageSize::PageSizeId id : kOfferedSizes)
        if (QPageSize::name(id).toStdString() == sheet.size)
            chosen.size = QPageSize(id);
    chosen.orientation = sheet.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    return chosen;
}

// The PDF's name and sheet; the sheet chosen is remembered for the run.
std::optional<std::filesystem::path> AskPdf(PaperSetup& paper, Turn turn)
{
    FileDialogRequest request;
    request.title = "Print to PDF File";
    request.filter = "PDF Files (*.pdf)|*.pdf";
    request.defaultExtension = "pdf";
    SheetChoice sheet = OfferedSheet(paper);
    sheet.turnable = turn == Turn::AsChosen;
    std::optional<std::filesystem::path> name = CurrentFileDialogs().saveWithSheet(request, sheet);
    if (name) {
        paper = ChosenPaper(paper, sheet);
        PdfSheet& remembered = ChosenPdfSheet();
        remembered.size = paper.size;
        if (turn == Turn::AsChosen)
            remembered.orientation = paper.orientation;
    }
    return name;
}

// A size by its PPD name ("A4", "Letter") or its IPP name ("iso_a4_210x297mm",
// "na_letter_8.5x11in"), the latter matched to a standard size of those dimensions.
std::optional<QPageSize> SizeNamed(const QString& name)
{
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const auto size = static_cast<QPageSize::PageSizeId>(id);
        if (size != QPageSize::Custom && QPageSize::key(size).compare(name, Qt::CaseInsensitive) == 0)
            return QPageSize(size);
    }
    static const QRegularExpression ipp(QStringLiteral("^[a-z0-9-]+_[^_]*_([0-9.]+)x([0-9.]+)(mm|in)$"));
    const QRegularExpressionMatch m = ipp.match(name);
    if (!m.hasMatch())
        return std::nullopt;
    const QSizeF dimensions(m.captured(1).toDouble(), m.captured(2).toDouble());
    if (dimensions.isEmpty())
        return std::nullopt;
    const QPageSize size(dimensions, m.captured(3) == QLatin1String("mm") ? QPageSize::Millimeter : QPageSize::Inch);
    return size.isValid() ? std::optional<QPageSize>(size) : std::nullopt;
}

std::optional<std::string> Option(const std::map<std::string, std::string>& options, const char* name)
{
    const auto it = options.find(name);
    return it == options.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::optional<QPageLayout::Orientation> OrientationAsked(const std::map<std::string, std::string>& options)
{
    if (const auto landscape = Option(options, "landscape")) {
        const QString value = QString::fromStdString(*landscape).trimmed().toLower();
        if (value != QLatin1String("false") && value != QLatin1String("no") && value != QLatin1String("off"))
            return QPageLayout::Landscape;
    }
    // IPP: 3 upright, 4 and 5 turned a quarter, 6 upside down.
    const std::string requested = Option(options, "orientation-requested").value_or("");
    if (requested == "4" || requested == "5")
        return QPageLayout::Landscape;
    if (requested == "3" || requested == "6")
        return QPageLayout::Portrait;
    return std::nullopt;
}

std::optional<QPageSize> SizeAsked(const std::map<std::string, std::string>& options)
{
    for (const char* name : {"PageSize", "media"})
        if (const auto value = Option(options, name))
            // "media" may name a tray or a type beside the size: "A4,Tray1".
            for (const QString& word : QString::fromStdString(*value).split(QLatin1Char(','), Qt::SkipEmptyParts))
                if (const auto size = SizeNamed(word.trimmed()))
                    return size;
    return std::nullopt;
}

} // namespace

PrinterSheet SheetFromPrinterOptions(const std::map<std::string, std::string>& options)
{
    return PrinterSheet{SizeAsked(options), OrientationAsked(options)};
}

std::map<std::string, std::string> PrinterLookup::defaultOptions(const QPrinterInfo& printer) const
{
    std::map<std::string, std::string> options;
    // Qt names an instance of a queue "queue/instance", as lpoptions does.
    const QStringList parts = printer.printerName().split(QLatin1Char('/'));
    const QByteArray queue = parts.value(0).toUtf8();
    const QByteArray instance = parts.value(1).toUtf8();
    const std::unique_ptr<cups_dest_t, void (*)(cups_dest_t*)> dest(
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), instance.isEmpty() ? nullptr : instance.constData()),
        [](cups_dest_t* d) { cupsFreeDests(1, d); });
    if (!dest)
        return options;
    for (int i = 0; i < dest->num_options; ++i)
        options[dest->options[i].name] = dest->options[i].value;
    return options;
}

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
    const PrinterLookup& lookup = CurrentPrinterLookup();
    if (const auto info = lookup.defaultPrinter()) {
        QPrinter printer(*info, QPrinter::HighResolution);
        // Qt gives the queue's default size but not its default orientation, nor the user's own
        // choices over them: those are read from the printer's options.
        const PrinterSheet asked = SheetFromPrinterOptions(lookup.defaultOptions(*info));
        PaperSetup paper;
        paper.size = asked.size ? *asked.size : info->defaultPageSize().isValid() ? info->defaultPageSize() : LocalePaper();
        paper.dpi = printer.resolution() > 0 ? printer.resolution() : kPdfDpi;
        printer.setPageSize(paper.size);
        QPageLayout layout = printer.pageLayout();
        layout.setUnits(QPageLayout::Millimeter);
        paper.orientation = asked.orientation.value_or(layout.orientation());
        paper.unprintableMm = layout.minimumMargins();
        return paper;
    }
    const PdfSheet& chosen = ChosenPdfSheet();
    PaperSetup paper;
    paper.size = chosen.size ? *chosen.size : LocalePaper();
    paper.orientation = chosen.orientation;
    paper.dpi = kPdfDpi;
    const double m = kDesktopPrinterMarginMm;
    paper.unprintableMm = QMarginsF(m, m, m, m);
    return paper;
}

void ForgetPdfSheet() { ChosenPdfSheet() = PdfSheet{}; }

std::unique_ptr<PrintOutput> PrintOutput::make(std::unique_ptr<QPrinter> printer, const PaperSetup& paper,
                                               std::filesystem::path target, std::filesystem::path temporary)
{
    std::unique_ptr<PrintOutput> out(new PrintOutput);
    out->printer_ = std::move(printer);
    out->paper_ = paper;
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

std::unique_ptr<PrintOutput> OpenPrintOutput(const PaperSetup& asked, bool grayscale, const std::string& documentName,
                                             Turn turn)
{
    PaperSetup paper = asked;
    if (turn == Turn::Never)
        paper.orientation = QPageLayout::Portrait;
    if (const auto info = CurrentPrinterLookup().defaultPrinter()) {
        auto printer = std::make_unique<QPrinter>(*info, QPrinter::HighResolution);
        printer->setResolution(paper.dpi);
        SetPaper(*printer, paper, grayscale);
        printer->setDocName(QString::fromStdString(documentName));
        return PrintOutput::make(std::move(printer), paper, {}, {});
    }
    PaperSetup sheet = paper;
    const auto name = AskPdf(sheet, turn);
    if (!name)
        return nullptr;
    std::filesystem::path temporary = TemporaryBeside(*name);
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(sheet.dpi);
    SetPaper(*printer, sheet, grayscale);
    printer->setDocName(QString::fromStdString(documentName));
    printer->setOutputFileName(QString::fromStdString(temporary.string()));
    return PrintOutput::make(std::move(printer), sheet, *name, std::move(temporary));
}

} // namespace gmh::qt
