#include "platform/qt/PrintOutput.h"

#include <QDir>
#include <QLocale>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <cups/cups.h>
#include <system_error>

#include "platform/FileDialogs.h"
#include "platform/FileIO.h"
#include "platform/RuntimeError.h"

namespace gmh::qt {

namespace {

constexpr int kPdfDpi = 600;
// The resolutions taken from a printer: from a fax's coarse lines to the finest photo printer.
// A value outside them is one not understood, not a page a few pixels or a gigapixel wide.
constexpr int kLowestDpi = 72;
constexpr int kHighestDpi = 9600;

QPageSize LocalePaper()
{
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize(QPageSize::Letter)
                                                                         : QPageSize(QPageSize::A4);
}

// A PDF's paper: the sheet given, at 600 pixels per inch, with a desktop printer's margins.
PaperSetup PdfPaper(const QPageSize& size, QPageLayout::Orientation orientation)
{
    const double m = kDesktopPrinterMarginMm;
    return PaperSetup{size, kPdfDpi, orientation, QMarginsF(m, m, m, m)};
}

void SetPaper(QPrinter& printer, const PaperSetup& paper, bool grayscale)
{
    // Not the full page: the painter's origin is the printable area's corner, so what the page
    // arithmetic lays out from there lands inside what the sheet can show.
    printer.setFullPage(false);
    printer.setPageLayout(paper.layout());
    printer.setColorMode(grayscale ? QPrinter::GrayScale : QPrinter::Color);
}

// A fresh, empty file in `folder` named after `pattern`, whose XXXXXX become unique.
std::filesystem::path TemporaryIn(const std::filesystem::path& folder, const std::string& pattern)
{
    QTemporaryFile file(QString::fromStdString((folder / pattern).string()));
    file.setAutoRemove(false);
    if (!file.open())
        throw RuntimeError(errnum::kPathNotFound, RuntimeError::describe(errnum::kPathNotFound));
    return file.fileName().toStdString();
}

// A fresh, empty file beside the target that the PDF is drawn into.
std::filesystem::path TemporaryBeside(const std::filesystem::path& target)
{
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    return TemporaryIn(folder, "." + target.filename().string() + ".XXXXXX");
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

// Dots per inch from a resolution given across and down, per inch or per centimetre: the
// coarser of the two, so that a line one pixel wide is at least one dot either way. None for a
// value no printer prints at.
std::optional<int> DotsPerInch(int across, int down, bool perCentimetre)
{
    const double coarser = std::min(across, down) * (perCentimetre ? 2.54 : 1.0);
    if (!(coarser >= kLowestDpi && coarser <= kHighestDpi))
        return std::nullopt;
    return static_cast<int>(std::lround(coarser));
}

// A resolution as CUPS writes one: "300dpi", "600x600dpi", "118dpcm".
std::optional<int> ResolutionFromText(const std::string& text)
{
    static const QRegularExpression resolution(QStringLiteral("^([0-9]{1,6})(?:x([0-9]{1,6}))?(dpi|dpcm)$"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = resolution.match(QString::fromStdString(text).trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const int across = m.captured(1).toInt();
    const int down = m.captured(2).isEmpty() ? across : m.captured(2).toInt();
    return DotsPerInch(across, down, m.captured(3).compare(QLatin1String("dpcm"), Qt::CaseInsensitive) == 0);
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

std::optional<int> ResolutionFromPrinterOptions(const std::map<std::string, std::string>& options)
{
    for (const char* name : {"Resolution", "printer-resolution"})
        if (const auto value = Option(options, name))
            if (const auto dpi = ResolutionFromText(*value))
                return dpi;
    return std::nullopt;
}

namespace {

using CupsDest = std::unique_ptr<cups_dest_t, void (*)(cups_dest_t*)>;

// What the printer says of its state ("Out of paper", or the reason given when it was told to
// refuse jobs), asked at the address the print system gave for it; empty when it says nothing.
std::string PrinterStateMessage(const DefaultPrinter& printer)
{
    const auto uri = printer.options.find("printer-uri-supported");
    if (uri == printer.options.end())
        return {};
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri->second.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-state-message");
    const std::unique_ptr<ipp_t, void (*)(ipp_t*)> response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"), ippDelete);
    if (!response)
        return {};
    const char* text = ippGetString(ippFindAttribute(response.get(), "printer-state-message", IPP_TAG_TEXT), 0, nullptr);
    return text ? std::string(text) : std::string();
}

// The queue's own default resolution ("printer-resolution-default"), as the print system
// describes the queue; none when it gives none or cannot be asked.
std::optional<int> QueueResolution(const DefaultPrinter& printer)
{
    const std::string queue = printer.name.substr(0, printer.name.find('/'));
    const CupsDest dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), nullptr),
                        [](cups_dest_t* d) { cupsFreeDests(1, d); });
    if (!dest)
        return std::nullopt;
    const std::unique_ptr<cups_dinfo_t, void (*)(cups_dinfo_t*)> info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()),
                                                                     cupsFreeDestInfo);
    if (!info)
        return std::nullopt;
    ipp_attribute_t* value = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest.get(), info.get(), "printer-resolution");
    if (!value || ippGetValueTag(value) != IPP_TAG_RESOLUTION)
        return std::nullopt;
    int down = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    const int across = ippGetResolution(value, 0, &down, &units);
    return DotsPerInch(across, down, units == IPP_RES_PER_CM);
}

} // namespace

std::optional<DefaultPrinter> PrintSystem::defaultPrinter() const
{
    // libcups reads the server's default and the user's lpoptions afresh at every call.
    const CupsDest dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr),
                        [](cups_dest_t* d) { cupsFreeDests(1, d); });
    if (!dest || !dest->name)
        return std::nullopt;
    DefaultPrinter printer;
    // Named as lpoptions and Qt name an instance of a queue: "queue/instance".
    printer.name = dest->name;
    if (dest->instance)
        printer.name += std::string("/") + dest->instance;
    for (int i = 0; i < dest->num_options; ++i)
        printer.options[dest->options[i].name] = dest->options[i].value;
    return printer;
}

PaperSetup PrintSystem::paperFor(const DefaultPrinter& printer, const PrinterSheet& asked) const
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(printer.name));
    // Gone since it was named: laid out as a PDF would be, on the sheet asked.
    if (info.isNull())
        return PdfPaper(asked.size.value_or(LocalePaper()), asked.orientation.value_or(QPageLayout::Portrait));
    PaperSetup paper;
    // Qt gives the queue's default size and the device's margins, but not the default
    // orientation, nor the user's own choices over them: those come from the options. Nor its
    // resolution: Qt gives every CUPS queue 1200, at which a chart's one- and three-pixel lines
    // print too thin to tell apart on a coarser printer.
    QPrinter device(info, QPrinter::HighResolution);
    paper.size = asked.size ? *asked.size : info.defaultPageSize().isValid() ? info.defaultPageSize() : LocalePaper();
    paper.dpi = QueueResolution(printer).value_or(kPdfDpi);
    device.setPageSize(paper.size);
    QPageLayout layout = device.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    paper.orientation = asked.orientation.value_or(layout.orientation());
    paper.unprintableMm = layout.minimumMargins();
    return paper;
}

std::vector<std::pair<std::string, std::string>> JobOptions(const DefaultPrinter& printer, const PaperSetup& paper,
                                                            bool grayscale)
{
    // The options Qt's own CUPS output asks for: the sheet, the way it is turned, gray tones.
    std::vector<std::pair<std::string, std::string>> options{{"media", paper.size.key().toStdString()}};
    if (paper.orientation == QPageLayout::Landscape)
        options.emplace_back("landscape", "");
    if (grayscale)
        options.emplace_back("print-color-mode", "monochrome");
    // The pages are laid out at the resolution the user chose; CUPS prints a job at the queue's
    // own unless the job asks otherwise.
    for (const char* name : {"Resolution", "printer-resolution"})
        if (const auto value = Option(printer.options, name))
            options.emplace_back(name, *value);
    return options;
}

std::optional<std::string> PrintSystem::submit(const DefaultPrinter& printer, const std::filesystem::path& pdf,
                                               const std::string& title, const PaperSetup& paper, bool grayscale) const
{
    cups_option_t* options = nullptr;
    int count = 0;
    for (const auto& [name, value] : JobOptions(printer, paper, grayscale))
        count = cupsAddOption(name.c_str(), value.c_str(), count, &options);
    // A job goes to the queue; an instance only names a set of options, given above.
    const std::string queue = printer.name.substr(0, printer.name.find('/'));
    const int job = cupsPrintFile(queue.c_str(), pdf.c_str(), title.c_str(), count, options);
    cupsFreeOptions(count, options);
    if (job > 0)
        return std::nullopt;
    std::string reason = cupsLastErrorString() ? cupsLastErrorString() : "";
    if (reason.empty())
        reason = ippErrorString(cupsLastError());
    if (const std::string state = PrinterStateMessage(printer); !state.empty() && reason.find(state) == std::string::npos)
        reason += " (" + state + ")";
    return reason;
}

const PrintSystem& CurrentPrintSystem()
{
    static const PrintSystem system;
    const PrintSystem* installed = Installed<PrintSystem>::get();
    return installed ? *installed : system;
}

QSizeF PaperSetup::printableTwips() const
{
    return layout().paintRect(QPageLayout::Point).size() * 20.0;
}

namespace {

// The printer's paper as its options ask now: the sheet they name on the queue's paper, at the
// resolution the user chose for the printer, else at the queue's own.
PaperSetup PrinterPaper(const PrintSystem& system, const DefaultPrinter& printer)
{
    PaperSetup paper = system.paperFor(printer, SheetFromPrinterOptions(printer.options));
    if (const auto dpi = ResolutionFromPrinterOptions(printer.options))
        paper.dpi = *dpi;
    return paper;
}

} // namespace

PaperSetup DefaultPaper()
{
    const PrintSystem& system = CurrentPrintSystem();
    if (const auto printer = system.defaultPrinter())
        return PrinterPaper(system, *printer);
    const PdfSheet& chosen = ChosenPdfSheet();
    return PdfPaper(chosen.size.value_or(LocalePaper()), chosen.orientation);
}

void ForgetPdfSheet() { ChosenPdfSheet() = PdfSheet{}; }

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
    if (destination_) {
        // The print system has the pages once it took them; the file is never wanted after.
        const std::optional<std::string> refused =
            CurrentPrintSystem().submit(*destination_, temporary_, documentName_, paper_, grayscale_);
        finished_ = true;
        std::error_code ec;
        std::filesystem::remove(temporary_, ec);
        if (refused)
            throw RuntimeError(errnum::kPrinterError,
                               "The printer " + destination_->name + " did not take the job: " + *refused);
        return;
    }
    finished_ = true;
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

namespace {

// A device that draws the pages as a PDF into `file`, on the paper, named for the job.
std::unique_ptr<QPrinter> PdfDevice(const PaperSetup& paper, bool grayscale, const std::string& documentName,
                                    const std::filesystem::path& file)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(paper.dpi);
    SetPaper(*printer, paper, grayscale);
    printer->setDocName(QString::fromStdString(documentName));
    printer->setOutputFileName(QString::fromStdString(file.string()));
    return printer;
}

} // namespace

std::unique_ptr<PrintOutput> OpenPrintOutput(const PaperSetup& asked, bool grayscale, const std::string& documentName,
                                             Turn turn)
{
    std::unique_ptr<PrintOutput> out(new PrintOutput);
    out->grayscale_ = grayscale;
    out->documentName_ = documentName;
    const PrintSystem& system = CurrentPrintSystem();
    if (auto printer = system.defaultPrinter()) {
        // The printer's paper as its options ask now, which may differ from the one the document
        // was laid out on when the user changed them since.
        out->paper_ = PrinterPaper(system, *printer);
        if (turn == Turn::Never)
            out->paper_.orientation = QPageLayout::Portrait;
        out->destination_ = std::move(printer);
        out->temporary_ = TemporaryIn(QDir::tempPath().toStdString(), "gmhome-print-XXXXXX.pdf");
    } else {
        PaperSetup sheet = asked;
        if (turn == Turn::Never)
            sheet.orientation = QPageLayout::Portrait;
        const auto name = AskPdf(sheet, turn);
        if (!name)
            return nullptr;
        out->paper_ = sheet;
        out->target_ = *name;
        out->temporary_ = TemporaryBeside(*name);
    }
    out->printer_ = PdfDevice(out->paper_, grayscale, documentName, out->temporary_);
    return out;
}

} // namespace gmh::qt
