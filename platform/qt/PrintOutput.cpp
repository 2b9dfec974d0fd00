#include "platform/qt/PrintOutput.h"

#include <QDir>
#include <QLocale>
#include <QPainter>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <cups/cups.h>
#include <fstream>
#include <system_error>

#include "platform/AppTitle.h"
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
// which outlive one print as a printer's do; and the folder the last PDF went to, where the
// next is offered, as a save dialog starts where the user saved last.
struct PdfChoices {
    std::optional<QPageSize> size;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    std::filesystem::path folder;
};
PdfChoices& ChosenForPdf()
{
    static PdfChoices chosen;
    return chosen;
}

// A PDF's paper on the sheet chosen at its prompt in this run, or the first sheet.
PaperSetup PdfSheetInEffect()
{
    const PdfChoices& chosen = ChosenForPdf();
    return PdfPaper(chosen.size.value_or(LocalePaper()), chosen.orientation);
}

// The name a PDF of `document` is offered under. A "/" would make it a path and a control
// character a name no one can type, so both become "_"; leading dots and spaces (a hidden file,
// "..") and trailing spaces go; it is cut, at a whole character, to what a file name holds.
std::string PdfFileName(const std::string& document)
{
    constexpr size_t kLongestName = 255;
    const std::string extension = ".pdf";
    std::string stem;
    for (const char c : document) {
        const auto byte = static_cast<unsigned char>(c);
        stem += c == '/' || byte < 0x20 || byte == 0x7F ? '_' : c;
    }
    stem.erase(0, stem.find_first_not_of(". "));
    stem.erase(stem.find_last_not_of(' ') + 1);
    if (stem.empty())
        stem = kAppTitle;
    if (stem.size() > kLongestName - extension.size()) {
        size_t cut = kLongestName - extension.size();
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80)
            --cut;
        stem.resize(cut);
    }
    return stem + extension;
}

// Where a PDF of `document` is offered: where the last PDF went in this run, while that folder
// is there, else the document's own folder.
std::filesystem::path PdfFolder(const PrintedDocument& document)
{
    const std::filesystem::path& last = ChosenForPdf().folder;
    std::error_code ec;
    return !last.empty() && std::filesystem::is_directory(last, ec) ? last : document.folder;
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
std::optional<std::filesystem::path> AskPdf(PaperSetup& paper, Turn turn, const PrintedDocument& document)
{
    FileDialogRequest request;
    request.title = "Print to PDF File";
    request.filter = "PDF Files (*.pdf)|*.pdf";
    request.defaultExtension = "pdf";
    request.initialName = PdfFileName(document.name);
    request.folder = PdfFolder(document);
    SheetChoice sheet = OfferedSheet(paper);
    sheet.turnable = turn == Turn::AsChosen;
    std::optional<std::filesystem::path> name = CurrentFileDialogs().saveWithSheet(request, sheet);
    if (name) {
        paper = ChosenPaper(paper, sheet);
        PdfChoices& remembered = ChosenForPdf();
        remembered.size = paper.size;
        if (turn == Turn::AsChosen)
            remembered.orientation = paper.orientation;
    }
    return name;
}

using CupsDest = std::unique_ptr<cups_dest_t, void (*)(cups_dest_t*)>;
using DestInfo = std::unique_ptr<cups_dinfo_t, void (*)(cups_dinfo_t*)>;

// The most a queue's PPD may hold for its resolutions to be read: the largest drivers' PPDs are
// a few megabytes.
constexpr uint64_t kLargestPpd = 16u << 20;

// A job goes to the queue; an instance only names a set of options, which the job carries.
std::string QueueOf(const DefaultPrinter& printer) { return printer.name.substr(0, printer.name.find('/')); }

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

// A queue as the print system described it when asked: the default printer with its options,
// and what its queue says of itself. What follows reads only these, asking nothing more.
struct Described {
    CupsDest dest;
    DestInfo info;
};

// The resolutions the queue describes itself with ("printer-resolution-default" or "-supported"),
// as CUPS writes them; none when it gives none.
std::vector<std::string> QueueResolutions(const Described& queue, bool supported)
{
    ipp_attribute_t* value =
        supported ? cupsFindDestSupported(CUPS_HTTP_DEFAULT, queue.dest.get(), queue.info.get(), "printer-resolution")
                  : cupsFindDestDefault(CUPS_HTTP_DEFAULT, queue.dest.get(), queue.info.get(), "printer-resolution");
    std::vector<std::string> values;
    if (value && ippGetValueTag(value) == IPP_TAG_RESOLUTION)
        for (int i = 0; i < ippGetCount(value); ++i)
            if (std::string text = ResolutionText(value, i); ResolutionFromText(text))
                values.push_back(std::move(text));
    return values;
}

// The sheet a queue prints a size it does not list on: its driver's own size, which CUPS
// carries in hundredths of a millimetre and hands a PPD driver in whole points, the fraction
// dropped ("Custom.200x300mm" prints on 566 x 850 points, as `lp` prints it). The page is laid
// out on that very sheet, so that the print system neither centres nor crops it by a fraction of
// a point, which would move every line off its printer dots.
QPageSize DriversOwnSheet(const QPageSize& size)
{
    const QSizeF mm = size.size(QPageSize::Millimeter);
    const auto points = [](double millimetres) {
        return std::floor(static_cast<double>(std::lround(millimetres * 100.0)) * 72.0 / 2540.0);
    };
    return QPageSize(QSizeF(points(mm.width()), points(mm.height())), QPageSize::Point, QString(),
                     QPageSize::ExactMatch);
}

// The widest strip the queue says any of its sheets may leave at each edge
// ("media-left-margin-supported" ...), in millimetres; none when it says nothing of them.
std::optional<QMarginsF> WidestStrips(const Described& queue)
{
    double mm[4] = {};
    bool said = false;
    const char* const edges[] = {"media-left-margin-supported", "media-top-margin-supported",
                                 "media-right-margin-supported", "media-bottom-margin-supported"};
    for (int edge = 0; edge < 4; ++edge) {
        ipp_attribute_t* values = cupsFindDestSupported(CUPS_HTTP_DEFAULT, queue.dest.get(), queue.info.get(), edges[edge]);
        if (!values || ippGetValueTag(values) != IPP_TAG_INTEGER)
            continue;
        for (int i = 0; i < ippGetCount(values); ++i)
            mm[edge] = std::max(mm[edge], ippGetInteger(values, i) / 100.0);
        said = true;
    }
    return said ? std::optional<QMarginsF>(QMarginsF(mm[0], mm[1], mm[2], mm[3])) : std::nullopt;
}

// The queue's paper for the sheet asked: the size asked, else the queue's default
// ("media-default"); the way asked, else upright, and the queue's default resolution.
//
// A size the queue lists has the strips its media database gives for it. A size of the user's
// own, which it does not list, is printed on the driver's own sheet (DriversOwnSheet), with the
// strips the driver gives a size of its own: a PPD driver's "*HWMargins", which are the
// printable area CUPS gives a custom page size, else the widest strip the queue says any of its
// sheets leaves at that edge, so that nothing is laid out where some sheet of it cannot print;
// none when the queue says nothing of its strips.
PaperSetup QueuePaper(const Described& queue, const PrinterSheet& asked, const std::optional<QMarginsF>& customStrips)
{
    PaperSetup paper;
    ipp_attribute_t* media = cupsFindDestDefault(CUPS_HTTP_DEFAULT, queue.dest.get(), queue.info.get(), "media");
    const char* byDefault = media ? ippGetString(media, 0, nullptr) : nullptr;
    const std::optional<QPageSize> queueSize = byDefault ? SizeFromMediaName(byDefault) : std::nullopt;
    paper.size = asked.size ? *asked.size : queueSize ? *queueSize : LocalePaper();
    const QSizeF mm = paper.size.size(QPageSize::Millimeter);
    cups_size_t listed{};
    if (cupsGetDestMediaBySize(CUPS_HTTP_DEFAULT, queue.dest.get(), queue.info.get(),
                               static_cast<int>(std::lround(mm.width() * 100)),
                               static_cast<int>(std::lround(mm.height() * 100)), CUPS_MEDIA_FLAGS_DEFAULT, &listed)) {
        paper.unprintableMm =
            QMarginsF(listed.left / 100.0, listed.top / 100.0, listed.right / 100.0, listed.bottom / 100.0);
    } else {
        paper.size = DriversOwnSheet(paper.size);
        paper.unprintableMm = customStrips ? *customStrips : WidestStrips(queue).value_or(QMarginsF());
    }
    paper.orientation = asked.orientation.value_or(QPageLayout::Portrait);
    const std::vector<std::string> resolution = QueueResolutions(queue, false);
    paper.dpi = resolution.empty() ? kPdfDpi : ResolutionFromText(resolution.front()).value_or(kPdfDpi);
    return paper;
}

// The queue's PPD, as the print system serves it; none for a queue without one, or one that
// cannot be fetched or is beyond any driver's size.
std::optional<std::string> QueuePpd(const std::string& queue)
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/gmhome-ppd-XXXXXX"));
    if (!file.open())
        return std::nullopt;
    const std::string resource = "/printers/" + queue + ".ppd";
    if (cupsGetFd(CUPS_HTTP_DEFAULT, resource.c_str(), file.handle()) != HTTP_STATUS_OK)
        return std::nullopt;
    try {
        const std::vector<uint8_t> ppd = ReadWholeFile(file.fileName().toStdString(), kLargestPpd);
        return std::string(reinterpret_cast<const char*>(ppd.data()), ppd.size());
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

// The resolutions an IPP printer says it supports, and its default; none when it says nothing of
// them.
std::optional<DriverResolutions> IppResolutions(const Described& queue)
{
    DriverResolutions driver{"printer-resolution", QueueResolutions(queue, true), std::nullopt};
    if (driver.choices.empty())
        return std::nullopt;
    if (const std::vector<std::string> byDefault = QueueResolutions(queue, false); !byDefault.empty())
        driver.defaultChoice = byDefault.front();
    return driver;
}

// Creates a job on the queue, named `title`, with the options encoded as `lp` encodes them. The
// queue was read as the job began: libcups's own cupsCreateJob would ask it for its attributes
// twice more. The job's number; 0 when the queue does not take it.
int CreateJob(const std::string& queue, const std::string& title, int count, cups_option_t* options)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     queue.c_str());
    ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
    for (const ipp_tag_t group : {IPP_TAG_OPERATION, IPP_TAG_JOB, IPP_TAG_SUBSCRIPTION})
        cupsEncodeOptions2(request, count, options, group);
    const std::string resource = "/printers/" + queue;
    const std::unique_ptr<ipp_t, void (*)(ipp_t*)> response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, resource.c_str()),
                                                           ippDelete);
    if (!response || cupsLastError() > IPP_STATUS_OK_CONFLICTING)
        return 0;
    ipp_attribute_t* id = ippFindAttribute(response.get(), "job-id", IPP_TAG_INTEGER);
    return id ? ippGetInteger(id, 0) : 0;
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

std::optional<PrinterReading> PrintSystem::readDefaultPrinter() const
{
    // libcups reads the server's default and the user's lpoptions afresh at every call.
    Described queue{CupsDest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr),
                             [](cups_dest_t* d) { cupsFreeDests(1, d); }),
                    DestInfo(nullptr, cupsFreeDestInfo)};
    if (!queue.dest || !queue.dest->name)
        return std::nullopt;
    PrinterReading reading;
    // Named as lpoptions names an instance of a queue: "queue/instance".
    reading.printer.name = queue.dest->name;
    if (queue.dest->instance)
        reading.printer.name += std::string("/") + queue.dest->instance;
    for (int i = 0; i < queue.dest->num_options; ++i)
        reading.printer.options[queue.dest->options[i].name] = queue.dest->options[i].value;
    const PrinterSheet asked = SheetFromPrinterOptions(reading.printer.options);
    queue.info.reset(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, queue.dest.get()));
    // Gone since it was named: laid out as a PDF would be, on the sheet asked.
    if (!queue.info) {
        reading.paper = PdfPaper(asked.size.value_or(LocalePaper()), asked.orientation.value_or(QPageLayout::Portrait));
        return reading;
    }
    const std::optional<std::string> ppd = QueuePpd(QueueOf(reading.printer));
    reading.paper = QueuePaper(queue, asked, ppd ? CustomSizeStripsFromPpd(*ppd) : std::nullopt);
    // A PPD driver reads its own option, whatever the queue reports in IPP's words.
    reading.driver = ppd ? std::optional<DriverResolutions>(ResolutionsFromPpd(*ppd)) : IppResolutions(queue);
    return reading;
}

std::string PrintSystem::noPrinterReason() const
{
    // libcups's account of the reading, as `lp` gives it ("No default destination.").
    const char* said = cupsLastErrorString();
    std::string reason = said ? said : "";
    // It says no more than that when its server does not answer at all.
    const std::unique_ptr<http_t, void (*)(http_t*)> server(
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr), httpClose);
    if (!server)
        reason += (reason.empty() ? "(" : " (") + std::string("the print server ") + cupsServer() + " does not answer)";
    return reason;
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
    const int job = CreateJob(QueueOf(printer), title, count, cupsOptions);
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

QMarginsF PaperSetup::pageStripsMm() const
{
    if (orientation != QPageLayout::Landscape)
        return unprintableMm;
    const QMarginsF& sheet = unprintableMm;
    return QMarginsF(sheet.bottom(), sheet.left(), sheet.top(), sheet.right());
}

QSizeF PaperSetup::printableTwips() const
{
    return layout().paintRect(QPageLayout::Point).size() * 20.0;
}

namespace {

// The printer's paper as one reading found it, at the resolution the user chose for the printer
// when its driver offers it, else at the driver's default; and how the job asks the driver for
// that resolution.
struct PrinterChoice {
    PaperSetup paper;
    std::optional<std::pair<std::string, std::string>> resolutionRequest;
};

PrinterChoice PrinterPaper(const PrinterReading& reading)
{
    const PrintResolution resolution = ResolutionToPrintAt(reading.printer.options, reading.driver, reading.paper.dpi);
    PrinterChoice choice{reading.paper, resolution.request};
    choice.paper.dpi = resolution.dpi;
    choice.paper.printer = reading.printer.name;
    return choice;
}

} // namespace

PaperSetup DefaultPaper()
{
    if (const auto reading = CurrentPrintSystem().readDefaultPrinter())
        return PrinterPaper(*reading).paper;
    return PdfSheetInEffect();
}

void ForgetPdfChoices() { ChosenForPdf() = PdfChoices{}; }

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
    file_.close();
    try {
        // A page that could not be written leaves a PDF that no printer or reader should get.
        if (file_.error() != QFileDevice::NoError)
            throw RuntimeError(errnum::kDeviceIo, RuntimeError::describe(errnum::kDeviceIo));
        if (destination_)
            submitJob();
        else
            commitPdf();
    } catch (...) {
        std::error_code ec;
        std::filesystem::remove(temporary_, ec);
        throw;
    }
}

void PrintOutput::submitJob()
{
    const JobChoices ours{paper_.size, paper_.orientation, grayscale_, resolutionRequest_};
    const std::optional<std::string> refused =
        CurrentPrintSystem().submit(*destination_, temporary_, documentName_, paper_, JobOptions(*destination_, ours));
    // The print system has the pages once it took them; the file is never wanted after.
    std::error_code ec;
    std::filesystem::remove(temporary_, ec);
    if (refused)
        throw RuntimeError(errnum::kPrinterError,
                           "The printer " + destination_->name + " did not take the job: " + *refused);
}

void PrintOutput::commitPdf()
{
    // QTemporaryFile made the file private; the PDF is the user's, like a saved chart.
    std::error_code ec;
    std::filesystem::permissions(temporary_, PermissionsForWrite(target_), ec);
    if (ec)
        throw RuntimeError::fromErrno(ec.value());
    CommitTemporary(temporary_, target_);
    if (target_.has_parent_path())
        ChosenForPdf().folder = target_.parent_path();
}

std::unique_ptr<PrintOutput> OpenOutput(const std::optional<PaperSetup>& laidOutOn, bool grayscale,
                                        const PrintedDocument& document, Turn turn)
{
    std::unique_ptr<PrintOutput> out(new PrintOutput);
    out->grayscale_ = grayscale;
    out->documentName_ = document.name;
    const PrintSystem& system = CurrentPrintSystem();
    if (auto reading = system.readDefaultPrinter()) {
        // The printer's paper as its options ask now, which may differ from the one the document
        // was laid out on when the user changed them since.
        PrinterChoice choice = PrinterPaper(*reading);
        out->paper_ = choice.paper;
        out->resolutionRequest_ = std::move(choice.resolutionRequest);
        if (turn == Turn::Never)
            out->paper_.orientation = QPageLayout::Portrait;
        out->destination_ = std::move(reading->printer);
        out->temporary_ = TemporaryIn(QDir::tempPath().toStdString(), "gmhome-print-XXXXXX.pdf");
    } else {
        // The user chose to print on that printer: a PDF in its place would be a surprise, on its
        // paper at its resolution.
        if (laidOutOn && !laidOutOn->printer.empty())
            throw RuntimeError(errnum::kPrinterError, "The printer " + laidOutOn->printer +
                                                          " can no longer be reached: " + system.noPrinterReason());
        PaperSetup sheet = laidOutOn.value_or(PdfSheetInEffect());
        if (turn == Turn::Never)
            sheet.orientation = QPageLayout::Portrait;
        const auto name = AskPdf(sheet, turn, document);
        if (!name)
            return nullptr;
        out->paper_ = sheet;
        out->target_ = *name;
        out->temporary_ = TemporaryBeside(*name);
    }
    out->file_.setFileName(QString::fromStdString(out->temporary_.string()));
    if (!out->file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw RuntimeError(errnum::kPathFileAccess, RuntimeError::describe(errnum::kPathFileAccess));
    out->device_ = std::make_unique<QPdfWriter>(&out->file_);
    out->device_->setResolution(out->paper_.dpi);
    // The painter's origin is the printable area's corner, so what the page arithmetic lays out
    // from there lands inside what the sheet can show.
    out->device_->setPageLayout(out->paper_.layout());
    out->device_->setTitle(QString::fromStdString(document.name));
    return out;
}

std::unique_ptr<PrintOutput> OpenPrintOutput(const PaperSetup& paper, bool grayscale, const PrintedDocument& document,
                                             Turn turn)
{
    return OpenOutput(paper, grayscale, document, turn);
}

std::unique_ptr<PrintOutput> OpenPrintOutput(bool grayscale, const PrintedDocument& document, Turn turn)
{
    return OpenOutput(std::nullopt, grayscale, document, turn);
}

} // namespace gmh::qt
