// The sheet the user saved is the sheet printed on, through a real print server (PrivateCupsd):
// a size of the user's own, in every form a desktop's printer settings or `lpoptions` save one,
// is the sheet the print dialog lays out on and the job prints on, which is the sheet `lp` prints
// on, and the job hands the driver's filters the options `lp` hands them. On a queue whose A4 has
// a foot strip wider than its others, as an inkjet's has, a landscape page keeps out of the strip
// its left edge lands on when CUPS turns it onto the sheet, and a size of the user's own keeps
// the driver's hardware margins.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRect>
#include <cups/cups.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/PrintOutput.h"
#include "print_server/PrivateCupsd.h"
#include "support/InkBox.h"

namespace gmh::test {
namespace {

namespace fs = std::filesystem;

// The cups-pdf PPD as an inkjet's: its A4 leaves 19.05 mm at the foot and a quarter inch
// elsewhere (`*ImageableArea A4/A4: "18 54 577 824"`), and a size of the user's own a quarter
// inch at the top and sides and 19.05 mm at the foot (`*HWMargins: 18 54 18 18`).
std::optional<std::string> InkjetPpd()
{
    std::string ppd = ReadText(kPdfPrinterPpd);
    const std::pair<std::string, std::string> changes[] = {
        {"*ImageableArea A4/A4: \"0 0 595 842\"", "*ImageableArea A4/A4: \"18 54 577 824\""},
        {"*HWMargins: 0 0 0 0", "*HWMargins: 18 54 18 18"}};
    for (const auto& [was, is] : changes) {
        const size_t at = ppd.find(was);
        if (at == std::string::npos)
            return std::nullopt;
        ppd.replace(at, was.size(), is);
    }
    return ppd;
}

constexpr double kQuarterInchMm = 6.35;
constexpr double kFootMm = 19.05;
constexpr double kHalfInchMm = 12.7;

// One print on the user's sheet, and its twin from `lp`.
struct SheetJob {
    const char* name;
    const char* queue;
    const char* userOptions; // as `lpoptions -o` saves them
    // What the program asks of the job beside the user's options, as `lp -o` takes them.
    const char* programsChoices;
    const char* sheet; // the sheet printed on, in points across and down
    // How far the ink of the page's square, half an inch into the page's corner, lies from the
    // sheet's left edge and from its foot, in millimetres. Checked only where given.
    std::optional<std::pair<double, double>> inkFromLeftAndFootMm;
};

void PrintTo(const SheetJob& job, std::ostream* os) { *os << job.name; }

// Options as `lp -o` takes them, one by one, read as CUPS reads them: a collection's braces hold
// spaces.
std::vector<std::string> Split(const char* options)
{
    cups_option_t* parsed = nullptr;
    const int count = cupsParseOptions(options, 0, &parsed);
    std::vector<std::string> each;
    for (int i = 0; i < count; ++i)
        each.push_back(std::string(parsed[i].name) + "=" + parsed[i].value);
    cupsFreeOptions(count, parsed);
    return each;
}

// The sheet `queue` printed last, rendered at `dpi` in grays; null when it cannot be.
QImage PrintedAt(const PrivateCupsd& server, const std::string& queue, int dpi)
{
    const fs::path rendered = server.outputOf(queue).parent_path() / (queue + "-" + std::to_string(dpi) + ".pgm");
    const Ran gs = RunProgram("gs", {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pgmraw",
                                     "-r" + QString::number(dpi), "-dLastPage=1",
                                     QString::fromStdString("-sOutputFile=" + rendered.string()),
                                     QString::fromStdString(server.outputOf(queue).string())});
    EXPECT_TRUE(gs.ok) << gs.output;
    return QImage(QString::fromStdString(rendered.string()));
}

// The sheet `queue` printed last, in points across and down: at 72 dpi a pixel is a point.
std::string SheetPrinted(const PrivateCupsd& server, const std::string& queue)
{
    const QImage sheet = PrintedAt(server, queue, 72);
    return std::to_string(sheet.width()) + "x" + std::to_string(sheet.height());
}

// What the suite shares: the server, a PDF printer's queue and an inkjet's, and a page for
// `lp` to print.
struct SheetQueues : PdfPrinterQueues {
    SheetQueues() : PdfPrinterQueues("Inkjet", InkjetPpd()) {}
};

class OnTheUsersSheet : public WithPrivateCupsd<SheetQueues, ::testing::TestWithParam<SheetJob>> {
protected:
    void SetUp() override
    {
        WithPrivateCupsd::SetUp();
        if (mayGoOn())
            SetUserOptions(GetParam().queue, GetParam().userOptions);
    }
};

TEST_P(OnTheUsersSheet, IsTheSheetLpPrintsOnWithTheOptionsLpSends)
{
    const SheetJob& job = GetParam();
    const std::string title = std::string("Gridmoor ") + job.name;
    PrivateCupsd& server = shared_->server;

    // The dialog's sheet, then the output opened, a page drawn and the output finished.
    const qt::PaperSetup sheet = qt::DefaultPaper();
    std::unique_ptr<qt::PrintOutput> out = qt::OpenPrintOutput(sheet, false, {title, {}}, qt::Turn::AsChosen);
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(sheet.size.isEquivalentTo(out->paper().size)) << "the dialog lays out on the sheet printed on";
    const int dpi = out->paper().dpi;
    {
        QPainter painter(&out->device());
        ASSERT_TRUE(painter.isActive());
        // A square an inch wide, half an inch into the page's top left corner.
        painter.fillRect(dpi / 2, dpi / 2, dpi, dpi, Qt::black);
    }
    out->finish();
    const int ours = PrivateCupsd::FinishedJob(title);
    ASSERT_GT(ours, 0) << "the job did not complete; the server's log: " << server.errorLog();

    EXPECT_EQ(SheetPrinted(server, job.queue), job.sheet);
    if (job.inkFromLeftAndFootMm) {
        constexpr int kDpi = 200;
        const QImage printed = PrintedAt(server, job.queue, kDpi);
        const QRect ink = InkBox(printed);
        ASSERT_FALSE(ink.isEmpty()) << "nothing printed";
        const auto mm = [](int pixels) { return pixels * 25.4 / kDpi; };
        EXPECT_NEAR(mm(ink.left()), job.inkFromLeftAndFootMm->first, 0.5) << "from the sheet's left edge";
        EXPECT_NEAR(mm(printed.height() - 1 - ink.bottom()), job.inkFromLeftAndFootMm->second, 0.5)
            << "from the sheet's foot";
    }

    // The same user options through `lp`, with the program's own choices beside them.
    QStringList lp{"-d", job.queue, "-t", QString::fromStdString("lp " + std::string(job.name))};
    for (const std::string& option : Split(job.programsChoices))
        lp << "-o" << QString::fromStdString(option);
    lp << QString::fromStdString(shared_->page.string());
    const Ran sent = RunProgram("lp", lp);
    ASSERT_TRUE(sent.ok) << sent.output;
    const int twin = PrivateCupsd::FinishedJob("lp " + std::string(job.name));
    ASSERT_GT(twin, 0) << "lp's job did not complete";
    EXPECT_EQ(SheetPrinted(server, job.queue), job.sheet) << "lp's sheet";
    const LoggedJob program = server.logOf(ours), byLp = server.logOf(twin);
    EXPECT_FALSE(program.options.empty());
    EXPECT_EQ(program.options, byLp.options) << "the filters' options, the program's job and lp's";
}

INSTANTIATE_TEST_SUITE_P(
    Cupsd, OnTheUsersSheet,
    ::testing::Values(
        SheetJob{"ASizeOfTheUsersOwn", "Pdf", "media=Custom.200x300mm", "media=Custom.200x300mm orientation-requested=3",
                 "566x850", std::nullopt},
        SheetJob{"InInchesBesideATray", "Pdf", "media=Custom.5x7in,Tray2",
                 "media=Custom.5x7in,Tray2 orientation-requested=3", "360x504", std::nullopt},
        // CUPS carries a size in hundredths of a millimetre, and loses a point of this one.
        SheetJob{"InPoints", "Pdf", "media=Custom.566x850", "media=Custom.566x850 orientation-requested=3", "565x849",
                 std::nullopt},
        SheetJob{"AnIndexCardByItsIppName", "Pdf", "media=na_index-4x6_4x6in",
                 "media=na_index-4x6_4x6in orientation-requested=3", "288x432", std::nullopt},
        // `lp` passes a PPD's name this PPD does not list as it is, and prints on A4.
        SheetJob{"APpdSizeInPointsTheQueueDoesNotList", "Pdf", "media=w288h432",
                 "media=Custom.288x432 orientation-requested=3", "288x432", std::nullopt},
        SheetJob{"AsACollection", "Pdf", "media-col={media-size={x-dimension=20000 y-dimension=30000}}",
                 "media-col={media-size={x-dimension=20000 y-dimension=30000}} orientation-requested=3", "566x850",
                 std::nullopt},
        SheetJob{"UprightOnTheInkjet", "Inkjet", "", "media=A4 orientation-requested=3", "595x842",
                 std::make_pair(kQuarterInchMm + kHalfInchMm, 297 - kQuarterInchMm - kHalfInchMm - 25.4)},
        // Turned onto the sheet, the page's left edge lies on its foot, its top on its left edge.
        SheetJob{"LandscapeOnTheInkjet", "Inkjet", "orientation-requested=4", "media=A4 orientation-requested=4",
                 "595x842", std::make_pair(kQuarterInchMm + kHalfInchMm, kFootMm + kHalfInchMm)},
        SheetJob{"ASizeOfTheUsersOwnOnTheInkjet", "Inkjet", "media=Custom.200x300mm",
                 "media=Custom.200x300mm orientation-requested=3", "566x850",
                 std::make_pair(kQuarterInchMm + kHalfInchMm, 850 * 25.4 / 72 - kQuarterInchMm - kHalfInchMm - 25.4)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace gmh::test
