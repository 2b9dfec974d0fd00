#include "platform/qt/PrintOutput.h"

#include <QDir>
#include <QLocale>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cups/cups.h>
#include <fstream>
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

using CupsDest = std::unique_ptr<cups_dest_t, void (*)(cups_dest_t*)>;

// The most a queue's PPD may hold for its resolutions to be read: the largest drivers' PPDs are
// a few megabytes.
constexpr uint64_t kLargestPpd = 16u << 20;

// A job goes to the queue; an instance only names a set of options, which the job carries.
std::string QueueOf(const DefaultPrinter& printer) { return printer.name.substr(0, printer.name.find('/')); }

CupsDest NamedQueue(const DefaultPrinter& printer)
{
    return CupsDest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, QueueOf(printer).c_str(), nullptr),
                    [](cups_dest_t* d) { cupsFreeDests(1, d); });
}

using DestInfo = std::unique_ptr<cups_dinfo_t, void (*)(cups_dinfo_t*)>;

DestInfo InfoOf(const CupsDest& dest)
{
    return DestInfo(dest ? cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()) : nullptr, cupsFreeDestInfo);
}

// An IPP resolution value as CUPS writes one in options: "300dpi", "1200x600dpi", "118dpcm".
std::string ResolutionText(ipp_attribute_t* value, int index)
{
    int down = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    const int across = ippGetResolution(value, index, &down, &units);
    const std::string unit = units == IPP_RES_PER_CM ? "dpcm" : "dpi";
    if (across == down)
        return std::to_string(across) + unit;
    return std::to_string(across) + "x" + std::to_string(down) + unit;
}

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

// The print system's reason for the request that just failed, with what the printer says of
// its state.
std::string Refusal(const DefaultPrinter& printer)
{
    std::string reason = cupsLastErrorString() ? cupsLastErrorString() : "";
    if (reason.empty())
        reason = ippErrorString(cupsLastError());
    if (const std::string state = PrinterStateMessage(printer); !state.empty() && reason.find(state) == std::string::npos)
        reason += " (" + state + ")";
    return reason;
}

// The queue's own default resolution ("printer-resolution-default"), as the print system
// describes the queue; none when it gives none or cannot be asked.
std::optional<int> QueueResolution(const DefaultPrinter& printer)
{
    const CupsDest dest = NamedQueue(printer);
    const DestInfo info = InfoOf(dest);
    if (!info)
        return std::nullopt;
    ipp_attribute_t* value = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest.get(), info.get(), "printer-resolution");
    if (!value || ippGetValueTag(value) != IPP_TAG_RESOLUTION)
        return std::nullopt;
    return ResolutionFromText(ResolutionText(value, 0));
}

// The "Resolution" choices of the queue's PPD, as the print system serves it; none for a queue
// without one, or one that cannot be fetched or is beyond any driver's size.
std::optional<DriverResolutions> PpdResolutions(const DefaultPrinter& printer)
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/gmhome-ppd-XXXXXX"));
    if (!file.open())
        return std::nullopt;
    const std::string resource = "/printers/" + QueueOf(printer) + ".ppd";
    if (cupsGetFd(CUPS_HTTP_DEFAULT, resource.c_str(), file.handle()) != HTTP_STATUS_OK)
        return std::nullopt;
    try {
        const std::vector<uint8_t> ppd = ReadWholeFile(file.fileName().toStdString(), kLargestPpd);
        return ResolutionsFromPpd(std::string_view(reinterpret_cast<const char*>(ppd.data()), ppd.size()));
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

// The resolutions an IPP printer says it supports; none when it says nothing of them.
std::optional<DriverResolutions> IppResolutions(const DefaultPrinter& printer)
{
    const CupsDest dest = NamedQueue(printer);
    const DestInfo info = InfoOf(dest);
    if (!info)
        return std::nullopt;
    ipp_attribute_t* supported = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest.get(), info.get(), "printer-resolution");
    if (!supported || ippGetValueTag(supported) != IPP_TAG_RESOLUTION)
        return std::nullopt;
    DriverResolutions driver{"printer-resolution", {}, std::nullopt};
    for (int i = 0; i < ippGetCount(supported); ++i)
        if (std::string choice = ResolutionText(supported, i); ResolutionFromText(choice))
            driver.choices.push_back(std::move(choice));
    ipp_attribute_t* byDefault = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest.get(), info.get(), "printer-resolution");
    if (byDefault && ippGetValueTag(byDefault) == IPP_TAG_RESOLUTION)
        if (std::string choice = ResolutionText(byDefault, 0); ResolutionFromText(choice))
            driver.defaultChoice = std::move(choice);
    return driver;
}

// Sends the PDF as the job's one document, named `name`. The print system's reason when it
// does not take it.
std::optional<std::string> SendDocument(const DefaultPrinter& printer, int job, const std::filesystem::path& pdf,
                                        const std::string& name)
{
    const std::string queue = QueueOf(printer);
    std::ifstream in(pdf, std::ios::binary);
    if (!in || cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), job, name.c_str(), CUPS_FORMAT_PDF, 1) !=
                   HTTP_STATUS_CONTINUE)
        return in ? Refusal(printer) : std::string("the pages could not be read back");
    std::vector<char> buffer(1u << 16);
    bool sent = true;
    while (sent && in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())).gcount() > 0)
        sent = cupsWriteRequestData(CUPS_HTTP_DEFAULT, buffer.data(), static_cast<size_t>(in.gcount())) ==
               HTTP_STATUS_CONTINUE;
    const bool whole = sent && in.eof() && !in.bad();
    // Finished even after a failed write, which leaves the print system's answer to read.
    const bool taken = cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str()) <= IPP_STATUS_OK_CONFLICTING;
    if (taken && whole)
        return std::nullopt;
    return taken ? std::string("the pages could not be read back") : Refusal(printer);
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

std::optional<DriverResolutions> PrintSystem::resolutions(const DefaultPrinter& printer) const
{
    // A PPD driver reads its own option, whatever the queue reports in IPP's words.
    if (auto ppd = PpdResolutions(printer))
        return ppd;
    return IppResolutions(printer);
}

std::optional<std::string> PrintSystem::submit(const DefaultPrinter& printer, const std::filesystem::path& pdf,
                                               const std::string& title, const PaperSetup&,
                                               const std::vector<std::pair<std::string, std::string>>& options) const
{
    cups_option_t* cupsOptions = nullptr;
    int count = 0;
    for (const auto& [name, value] : options)
        count = cupsAddOption(name.c_str(), value.c_str(), count, &cupsOptions);
    // Created and sent in two steps so that the document is named as the job is: a file handed
    // over whole would be named after the temporary file.
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, QueueOf(printer).c_str(), title.c_str(), count, cupsOptions);
    cupsFreeOptions(count, cupsOptions);
    if (job <= 0)
        return Refusal(printer);
    std::optional<std::string> refused = SendDocument(printer, job, pdf, title);
    // A job left without its document would wait in the queue for ever.
    if (refused)
        cupsCancelJob2(CUPS_HTTP_DEFAULT, QueueOf(printer).c_str(), job, 0);
    return refused;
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
// resolution the user chose for the printer when its driver offers it, else at the queue's own;
// and how the job asks the driver for that resolution.
struct PrinterChoice {
    PaperSetup paper;
    std::optional<std::pair<std::string, std::string>> resolutionRequest;
};

PrinterChoice PrinterPaper(const PrintSystem& system, const DefaultPrinter& printer)
{
    PrinterChoice choice{system.paperFor(printer, SheetFromPrinterOptions(printer.options)), std::nullopt};
    const PrintResolution resolution =
        ResolutionToPrintAt(printer.options, system.resolutions(printer), choice.paper.dpi);
    choice.paper.dpi = resolution.dpi;
    choice.resolutionRequest = resolution.request;
    return choice;
}

} // namespace

PaperSetup DefaultPaper()
{
    const PrintSystem& system = CurrentPrintSystem();
    if (const auto printer = system.defaultPrinter())
        return PrinterPaper(system, *printer).paper;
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
        const JobChoices ours{paper_.size, paper_.orientation, grayscale_, resolutionRequest_};
        const std::optional<std::string> refused = CurrentPrintSystem().submit(
            *destination_, temporary_, documentName_, paper_, JobOptions(*destination_, ours));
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
        PrinterChoice choice = PrinterPaper(system, *printer);
        out->paper_ = choice.paper;
        out->resolutionRequest_ = std::move(choice.resolutionRequest);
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
