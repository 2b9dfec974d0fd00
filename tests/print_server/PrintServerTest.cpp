// Printing through a real print server: a private cupsd of the test's own (its own socket,
// configuration, spool and logs, logging at debug level), with a PDF printer's queue as its driver
// describes it, one whose driver prints 1200x600 by default, and one whose default is landscape.
// The program's own print system lays a page out on the sheet it reads, opens its output and
// finishes it; the job's options, as the server hands them to the driver's filters (the debug
// log's argv[5]), must be those `lp` sends for the same user options with the program's sheet and
// way up; the filters must render at the resolution the page was laid out at; the printer must be
// read once for the sheet and once for the job; and the ink must land on the sheet where the page
// put it, upright.
//
// The user's options are written to an lpoptions file in a HOME of the suite's own, which libcups
// reads for every printer it names. The queues print to files of the test's own (no PDF printer's
// backend writes to a home folder), and the server and its folders go when the suite ends.
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cups/cups.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/qt/PrintOutput.h"
#include "support/TempDir.h"

namespace gmh::test {
namespace {

namespace fs = std::filesystem;

constexpr char kCupsd[] = "/usr/sbin/cupsd";
// The PDF printer's own PPD (printer-driver-cups-pdf); its driver prints at 300 dpi by default.
constexpr char kPdfPrinterPpd[] = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A program run to its end; its standard output and error, and whether it ended well.
struct Ran {
    bool ok = false;
    std::string output;
};

Ran RunProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool ended = process.waitForFinished(30000);
    return Ran{ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
               process.readAll().toStdString()};
}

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

// A private cupsd in a folder of its own, logging at debug level, reached through its socket.
class PrintServer {
public:
    PrintServer()
    {
        // Filters run as user lp and read the spooled documents from under this folder, which
        // lies in the test process's own temporary folder.
        for (const fs::path& folder : {dir_.path(), dir_.path().parent_path()})
            fs::permissions(folder, fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add);
        for (const char* sub : {"conf", "spool", "spool/tmp", "cache", "state", "log", "out"})
            fs::create_directories(dir_ / sub);
        const std::string root = dir_.path().string();
        WriteText(dir_ / "conf/cupsd.conf", "LogLevel debug\nAccessLogLevel all\nMaxLogSize 0\nListen " + socket() +
                                                "\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                                "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                                "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                                "  </Limit>\n</Policy>\n");
        WriteText(dir_ / "conf/cups-files.conf",
                  "ServerRoot " + root + "/conf\nRequestRoot " + root + "/spool\nTempDir " + root +
                      "/spool/tmp\nCacheDir " + root + "/cache\nStateDir " + root + "/state\nAccessLog " + root +
                      "/log/access_log\nErrorLog " + root + "/log/error_log\nPageLog " + root +
                      "/log/page_log\nFileDevice Yes\nSystemGroup root\nUser lp\nGroup lp\n");
        cupsd_.setProcessChannelMode(QProcess::MergedChannels);
        cupsd_.start(kCupsd, {"-f", "-c", QString::fromStdString(root + "/conf/cupsd.conf"), "-s",
                              QString::fromStdString(root + "/conf/cups-files.conf")});
    }
    ~PrintServer()
    {
        if (cupsd_.state() == QProcess::NotRunning)
            return;
        cupsd_.terminate();
        if (!cupsd_.waitForFinished(10000)) {
            cupsd_.kill();
            cupsd_.waitForFinished(5000);
        }
    }
    PrintServer(const PrintServer&) = delete;
    PrintServer& operator=(const PrintServer&) = delete;

    std::string socket() const { return (dir_ / "cups.sock").string(); }
    const fs::path& folder() const { return dir_.path(); }
    // Whether it answers within ten seconds; what it said when it did not.
    Ran ready()
    {
        Ran answer;
        for (int tries = 0; tries < 100 && !answer.ok && cupsd_.state() != QProcess::NotRunning; ++tries) {
            QThread::msleep(100);
            if (fs::exists(socket())) {
                answer = RunProgram("lpstat", {"-r"});
                answer.ok = answer.ok && answer.output.find("scheduler is running") != std::string::npos;
            }
        }
        if (!answer.ok)
            answer.output += cupsd_.readAll().toStdString() + ReadText(dir_ / "log/error_log");
        return answer;
    }
    std::string errorLog() const { return ReadText(dir_ / "log/error_log"); }
    std::vector<std::string> accessLog() const { return Lines(ReadText(dir_ / "log/access_log")); }

private:
    TempDir dir_;
    QProcess cupsd_;
};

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

// A job's attributes that differ from one job to the next whatever it prints.
bool Volatile(const std::string& option)
{
    static const char* const kVolatile[] = {"job-uuid=",         "job-originating-host-name=",
                                            "date-time-at-creation=", "date-time-at-processing=",
                                            "time-at-creation=",  "time-at-processing=",
                                            "document-name-supplied="};
    return std::any_of(std::begin(kVolatile), std::end(kVolatile),
                       [&option](const char* name) { return option.rfind(name, 0) == 0; });
}

class ThroughAPrintServer : public ::testing::TestWithParam<ServerJob> {
public:
    static void SetUpTestSuite()
    {
        if (!fs::exists(kCupsd) || geteuid() != 0)
            return;
        (void)Home();
        suite_ = std::make_unique<Suite>();
    }
    static void TearDownTestSuite() { suite_.reset(); }

protected:
    void SetUp() override
    {
        if (!fs::exists(kCupsd))
            GTEST_SKIP() << "cupsd is not installed (Debian package cups): no print server to print through";
        if (geteuid() != 0)
            GTEST_SKIP() << "not run as root: a private cupsd runs its filters as user lp, which only root can";
        ASSERT_TRUE(suite_ && suite_->failure.empty()) << (suite_ ? suite_->failure : "");
        // The user's options, as `lpoptions -d QUEUE -o ...` saves them.
        fs::create_directories(Home() / ".cups");
        WriteText(Home() / ".cups/lpoptions",
                  std::string("Default ") + GetParam().queue + " " + GetParam().userOptions + "\n");
    }

    // The job named `title`, once the server has finished with it: its number; 0 when it did
    // not finish within a minute.
    static int FinishedJob(const std::string& title)
    {
        for (int tries = 0; tries < 600; ++tries) {
            cups_job_t* jobs = nullptr;
            const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
            int found = 0;
            for (int i = 0; i < count; ++i)
                if (jobs[i].title && title == jobs[i].title && jobs[i].state >= IPP_JSTATE_CANCELED)
                    found = jobs[i].state == IPP_JSTATE_COMPLETED ? jobs[i].id : -1;
            cupsFreeJobs(count, jobs);
            if (found != 0)
                return std::max(found, 0);
            QThread::msleep(100);
        }
        return 0;
    }

    // What the server's debug log says of a job: the options it handed the filters, without the
    // attributes every job has of its own, sorted; and the resolution ghostscript rendered at.
    struct Logged {
        std::vector<std::string> options;
        int gsDpi = 0;
    };
    static Logged LogOf(int job)
    {
        Logged logged;
        const std::string tag = "[Job " + std::to_string(job) + "] ";
        static const QRegularExpression resolution(QStringLiteral(" -r([0-9]+)"));
        for (const std::string& line : Lines(suite_->server.errorLog())) {
            const size_t at = line.find(tag);
            if (at == std::string::npos)
                continue;
            const std::string said = line.substr(at + tag.size());
            if (said.rfind("argv[5]=\"", 0) == 0) {
                // Read as the filters read it, once the log's doubling of backslashes is undone.
                QString inLog = QString::fromStdString(said.substr(9, said.rfind('"') - 9));
                const std::string written = inLog.replace(QStringLiteral("\\\\"), QStringLiteral("\\")).toStdString();
                cups_option_t* options = nullptr;
                const int count = cupsParseOptions(written.c_str(), 0, &options);
                for (int i = 0; i < count; ++i)
                    if (const std::string option = std::string(options[i].name) + "=" + options[i].value;
                        !Volatile(option))
                        logged.options.push_back(option);
                cupsFreeOptions(count, options);
                std::sort(logged.options.begin(), logged.options.end());
            } else if (said.rfind("Running command line for gs:", 0) == 0) {
                const QRegularExpressionMatch m = resolution.match(QString::fromStdString(said));
                if (m.hasMatch())
                    logged.gsDpi = m.captured(1).toInt();
            }
        }
        return logged;
    }

    // The sheet the queue printed last, rendered at 20 dpi in grays; null when it cannot be.
    static QImage PrintedSheet(const std::string& queue)
    {
        const fs::path printed = suite_->server.folder() / "out" / (queue + ".ps");
        const fs::path rendered = suite_->server.folder() / "out" / (queue + ".pgm");
        const Ran gs = RunProgram("gs", {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pgmraw", "-r20",
                                         "-dLastPage=1", QString::fromStdString("-sOutputFile=" + rendered.string()),
                                         QString::fromStdString(printed.string())});
        EXPECT_TRUE(gs.ok) << gs.output;
        return QImage(QString::fromStdString(rendered.string()));
    }

    // The user's HOME, for the life of the process: libcups finds it once, at its first call.
    static const fs::path& Home()
    {
        static const TempDir home;
        static const ScopedEnv homeEnv{"HOME", home.path().string()};
        return home.path();
    }

    // What the suite shares: the server and its queues, a folder for the temporary files of the
    // program's print system, and a page for `lp` to print.
    struct Suite {
        PrintServer server;
        ScopedEnv serverEnv{"CUPS_SERVER", server.socket()};
        TempDir temporary;
        ScopedEnv temporaryEnv{"TMPDIR", temporary.path().string()};
        fs::path page = server.folder() / "page.pdf";
        std::string failure;

        Suite()
        {
            // libcups keeps the server it found; this one is named now.
            cupsSetServer(nullptr);
            const Ran ready = server.ready();
            if (!ready.ok) {
                failure = "the private cupsd did not start: " + ready.output;
                return;
            }
            const std::optional<std::string> uneven = UnevenPpd();
            if (!fs::exists(kPdfPrinterPpd) || !uneven) {
                failure = std::string("the PDF printer's PPD is missing or not as expected (Debian package "
                                      "printer-driver-cups-pdf): ") +
                          kPdfPrinterPpd;
                return;
            }
            WriteText(server.folder() / "uneven.ppd", *uneven);
            addQueue("Pdf", kPdfPrinterPpd, {});
            addQueue("Wide", server.folder() / "uneven.ppd", {});
            // As a desktop's printer settings turn a queue.
            addQueue("Turned", kPdfPrinterPpd, {"-o", "orientation-requested-default=4"});
            QPdfWriter writer(QString::fromStdString(page.string()));
            QPainter painter(&writer);
            painter.drawText(100, 100, QStringLiteral("lp"));
        }
        ~Suite() { cupsSetServer(nullptr); }

        void addQueue(const std::string& name, const fs::path& ppd, const QStringList& more)
        {
            const std::string device = "file://" + (server.folder() / "out" / (name + ".ps")).string();
            const Ran added = RunProgram("lpadmin", QStringList{"-p", QString::fromStdString(name), "-E", "-v",
                                                        QString::fromStdString(device), "-P",
                                                        QString::fromStdString(ppd.string())} +
                                                 more);
            if (!added.ok && failure.empty())
                failure = "lpadmin could not add the queue " + name + ": " + added.output;
        }
    };
    static inline std::unique_ptr<Suite> suite_;
};

TEST_P(ThroughAPrintServer, AJobAsksForWhatLpAsksAndPrintsInThePagesDots)
{
    const ServerJob& job = GetParam();
    const std::string title = std::string("Gridmoor ") + job.name;
    const size_t requestsBefore = suite_->server.accessLog().size();

    // The dialog's sheet, then the output opened, a page drawn and the output finished.
    const qt::PaperSetup sheet = qt::DefaultPaper();
    std::unique_ptr<qt::PrintOutput> out = qt::OpenPrintOutput(sheet, job.grayscale, title, job.turn);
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
    EXPECT_TRUE(fs::is_empty(suite_->temporary.path())) << "the job's pages and the PPD read are not left behind";

    const int ours = FinishedJob(title);
    ASSERT_GT(ours, 0) << "the job did not complete; the server's log: " << suite_->server.errorLog();

    // The printer read once for the sheet and once for the job, whatever asks: Qt's printer
    // support would fetch the PPD again for every device it makes.
    const std::vector<std::string> requests = suite_->server.accessLog();
    int ppds = 0, attributes = 0;
    std::string asked;
    for (size_t i = requestsBefore; i < requests.size(); ++i) {
        ppds += requests[i].find("GET /printers/" + std::string(job.queue) + ".ppd") != std::string::npos;
        attributes += requests[i].find("Get-Printer-Attributes") != std::string::npos;
        asked += requests[i] + "\n";
        if (requests[i].find("Send-Document") != std::string::npos)
            break;
    }
    EXPECT_EQ(ppds, 2) << "PPD fetches, of\n" << asked;
    // libcups asks once for the printer and its options, once for what its queue offers.
    EXPECT_LE(attributes, 4) << "Get-Printer-Attributes, of\n" << asked;

    if (job.inkAt) {
        const QImage sheetPrinted = PrintedSheet(job.queue);
        ASSERT_FALSE(sheetPrinted.isNull());
        EXPECT_LT(sheetPrinted.width(), sheetPrinted.height()) << "an upright sheet";
        QRect ink;
        for (int y = 0; y < sheetPrinted.height(); ++y)
            for (int x = 0; x < sheetPrinted.width(); ++x)
                if (qGray(sheetPrinted.pixel(x, y)) < 128)
                    ink |= QRect(x, y, 1, 1);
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
    lp << QString::fromStdString(suite_->page.string());
    const Ran sent = RunProgram("lp", lp);
    ASSERT_TRUE(sent.ok) << sent.output;
    const int twin = FinishedJob("lp " + std::string(job.name));
    ASSERT_GT(twin, 0) << "lp's job did not complete";

    const Logged program = LogOf(ours), byLp = LogOf(twin);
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
