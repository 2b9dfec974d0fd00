// Printing through a real print server: a private cupsd of the test's own (PrivateCupsd), with a
// PDF printer's queue as its driver describes it, one whose driver prints 1200x600 by default, and
// one whose default is landscape. The program's own print system lays a page out on the sheet it
// reads, opens its output and finishes it; the job's options, as the server hands them to the
// driver's filters (the debug log's argv[5]), must be those `lp` sends for the same user options
// with the program's sheet and way up; the filters must render at the resolution the page was laid
// out at; the printer must be read once for the sheet and once for the job; and the ink must land
// on the sheet where the page put it, upright.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRect>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "platform/qt/PrintOutput.h"
#include "print_server/PrivateCupsd.h"
#include "support/InkBox.h"

namespace gmh::test {
namespace {

namespace fs = std::filesystem;

// The cups-pdf PPD with a 1200x600 choice added and made its default, as an inkjet's driver
// prints unless asked otherwise.
std::optional<std::string> UnevenPpd()
{
    std::string ppd = ReadText(kPdfPrinterPpd);
    const std::string byDefault = "*DefaultResolution: 300dpi";
    const std::string firstChoice = "*Resolution 150dpi/";
    const size_t at = ppd.find(byDefault);
    if (at == std::string::npos || ppd.find(firstChoice) == std::string::npos)
        return std::nullopt;
    ppd.replace(at, byDefault.size(), "*DefaultResolution: 1200x600dpi");
    ppd.insert(ppd.find(firstChoice),
               "*Resolution 1200x600dpi/1200x600 DPI: \"<</HWResolution[1200 600]>>setpagedevice\"\n");
    return ppd;
}

// One print through the program's own print system, and its twin from `lp`.
struct ServerJob {
    const char* name;
    const char* queue;
    const char* userOptions; // as `lpoptions -o` saves them
    qt::Turn turn;
    bool grayscale;
    // What the program asks of the job beside the user's options, as `lp -o` takes them: the
    // sheet, the way it lies, gray tones, and a resolution only in place of one the user chose.
    const char* programsChoices;
    int dpi; // the page's layout, and the filters' rendering
    // Where the ink of the page's one square lies on the sheet, in halves: top or bottom, left or
    // right. Checked only where given.
    const char* inkAt;
};

void PrintTo(const ServerJob& job, std::ostream* os) { *os << job.name; }

// What the suite shares: the server, its queues, and a page for `lp` to print.
struct ServerQueues : PdfPrinterQueues {
    ServerQueues() : PdfPrinterQueues("Wide", UnevenPpd())
    {
        // As a desktop's printer settings turn a queue.
        if (failure().empty())
            server.addQueue("Turned", kPdfPrinterPpd, {"-o", "orientation-requested-default=4"});
    }
};

class ThroughAPrintServer : public WithPrivateCupsd<ServerQueues, ::testing::TestWithParam<ServerJob>> {
protected:
    void SetUp() override
    {
        WithPrivateCupsd::SetUp();
        if (mayGoOn())
            SetUserOptions(GetParam().queue, GetParam().userOptions);
    }
};

TEST_P(ThroughAPrintServer, AJobAsksForWhatLpAsksAndPrintsInThePagesDots)
{
    const ServerJob& job = GetParam();
    const std::string title = std::string("Gridmoor ") + job.name;
    PrivateCupsd& server = shared_->server;
    const size_t requestsBefore = server.accessLog().size();

    // The dialog's sheet, then the output opened, a page drawn and the output finished.
    const qt::PaperSetup sheet = qt::DefaultPaper();
    std::unique_ptr<qt::PrintOutput> out = qt::OpenPrintOutput(sheet, job.grayscale, {title, {}}, job.turn);
    ASSERT_NE(out, nullptr);
    const int dpi = out->paper().dpi;
    EXPECT_EQ(dpi, job.dpi);
    EXPECT_EQ(sheet.dpi, dpi) << "the dialog lays out at the resolution the job prints at";
    {
        QPainter painter(&out->device());
        ASSERT_TRUE(painter.isActive());
        // A square an inch wide, half an inch into the page's top left corner.
        painter.fillRect(dpi / 2, dpi / 2, dpi, dpi, Qt::black);
    }
    out->finish();
    EXPECT_TRUE(fs::is_empty(server.temporary())) << "the job's pages and the PPD read are not left behind";

    const int ours = PrivateCupsd::FinishedJob(title);
    ASSERT_GT(ours, 0) << "the job did not complete; the server's log: " << server.errorLog();

    // The printer read once for the sheet and once for the job, whatever asks: Qt's printer
    // support would fetch the PPD again for every device it makes.
    const Requests asked = server.requestsSince(requestsBefore, job.queue);
    EXPECT_EQ(asked.ppds, 2) << "PPD fetches, of\n" << asked.asked;
    // libcups asks once for the printer and its options, once for what its queue offers.
    EXPECT_LE(asked.attributes, 4) << "Get-Printer-Attributes, of\n" << asked.asked;

    if (job.inkAt) {
        const QImage sheetPrinted = server.printedSheet(job.queue);
        ASSERT_FALSE(sheetPrinted.isNull());
        EXPECT_LT(sheetPrinted.width(), sheetPrinted.height()) << "an upright sheet";
        const QRect ink = InkBox(sheetPrinted);
        ASSERT_FALSE(ink.isEmpty()) << "nothing printed";
        const QPoint middle = ink.center();
        const std::string where = std::string(middle.y() < sheetPrinted.height() / 2 ? "top" : "bottom") + " " +
                                  (middle.x() < sheetPrinted.width() / 2 ? "left" : "right");
        EXPECT_EQ(where, job.inkAt);
    }

    // The same user options through `lp`, with the program's own choices beside them.
    QStringList lp{"-d", job.queue, "-t", QString::fromStdString("lp " + std::string(job.name))};
    for (const QString& option : QString::fromLatin1(job.programsChoices).split(' ', Qt::SkipEmptyParts))
        lp << "-o" << option;
    lp << QString::fromStdString(shared_->page.string());
    const Ran sent = RunProgram("lp", lp);
    ASSERT_TRUE(sent.ok) << sent.output;
    const int twin = PrivateCupsd::FinishedJob("lp " + std::string(job.name));
    ASSERT_GT(twin, 0) << "lp's job did not complete";

    const LoggedJob program = server.logOf(ours), byLp = server.logOf(twin);
    EXPECT_FALSE(program.options.empty());
    EXPECT_EQ(program.options, byLp.options) << "the filters' options, the program's job and lp's";
    EXPECT_EQ(program.gsDpi, dpi) << "ghostscript renders at the resolution the page was laid out at";
    EXPECT_EQ(byLp.gsDpi, dpi);
}

INSTANTIATE_TEST_SUITE_P(
    Cupsd, ThroughAPrintServer,
    ::testing::Values(
        ServerJob{"NothingChosenOnAnUnevenDefault", "Wide", "", qt::Turn::AsChosen, false,
                  "media=A4 orientation-requested=3", 600, nullptr},
        ServerJob{"AResolutionTheUserChose", "Pdf", "Resolution=600dpi", qt::Turn::AsChosen, false,
                  "media=A4 orientation-requested=3", 600, nullptr},
        ServerJob{"AChoiceTheDriverDoesNotOfferGivesItsUnevenDefault", "Wide", "Resolution=720dpi", qt::Turn::AsChosen,
                  false, "media=A4 orientation-requested=3 Resolution=1200x600dpi", 600, nullptr},
        ServerJob{"LandscapeTwoToASheet", "Pdf", "orientation-requested=4 number-up=2", qt::Turn::AsChosen, false,
                  "media=A4 orientation-requested=4", 300, "top left"},
        ServerJob{"UprightOnAQueueThatTurns", "Turned", "", qt::Turn::Never, true,
                  "media=A4 orientation-requested=3 print-color-mode=monochrome", 300, "top left"},
        ServerJob{"TheUsersTrayBesideTheSheet", "Pdf", "media=Letter,Tray2", qt::Turn::AsChosen, false,
                  "media=Letter,Tray2 orientation-requested=3", 300, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace gmh::test
