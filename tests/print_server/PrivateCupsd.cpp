#include "print_server/PrivateCupsd.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPdfWriter>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cups/cups.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/prctl.h>
#include <unistd.h>
#include <utility>

namespace gmh::test {

namespace fs = std::filesystem;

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

Ran RunProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool ended = process.waitForFinished(30000);
    return Ran{ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
               process.readAll().toStdString()};
}

std::string WhyNoPrivateCupsd()
{
    if (!fs::exists(kCupsd))
        return "cupsd is not installed (Debian package cups): no print server to print through";
    if (geteuid() != 0)
        return "not run as root: a private cupsd runs its filters as user lp, which only root can";
    return {};
}

namespace {

// The user's HOME, for the life of the process: libcups finds it once, at its first call.
const fs::path& CupsHome()
{
    static const TempDir home;
    static const ScopedEnv homeEnv{"HOME", home.path().string()};
    return home.path();
}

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

// The options of a debug log's argv[5], read as the filters read them once the log's doubling
// of backslashes is undone; sorted, without the volatile ones.
std::vector<std::string> FilterOptions(const std::string& quoted)
{
    QString inLog = QString::fromStdString(quoted);
    const std::string written = inLog.replace(QStringLiteral("\\\\"), QStringLiteral("\\")).toStdString();
    cups_option_t* options = nullptr;
    const int count = cupsParseOptions(written.c_str(), 0, &options);
    std::vector<std::string> kept;
    for (int i = 0; i < count; ++i)
        if (std::string option = std::string(options[i].name) + "=" + options[i].value; !Volatile(option))
            kept.push_back(std::move(option));
    cupsFreeOptions(count, options);
    std::sort(kept.begin(), kept.end());
    return kept;
}

} // namespace

void SetUserOptions(const std::string& queue, const std::string& options)
{
    fs::create_directories(CupsHome() / ".cups");
    WriteText(CupsHome() / ".cups/lpoptions", "Default " + queue + " " + options + "\n");
}

PrivateCupsd::PrivateCupsd() : serverEnv_("CUPS_SERVER", socket())
{
    (void)CupsHome();
    start();
    // libcups keeps the server it found; this one is named now.
    cupsSetServer(nullptr);
    failure_ = waitUntilReady();
}

PrivateCupsd::~PrivateCupsd()
{
    stop();
    cupsSetServer(nullptr);
}

std::string PrivateCupsd::socket() const { return (privateFolder() / "cups.sock").string(); }

fs::path PrivateCupsd::privateFolder() const { return dir_ / "private"; }

fs::path PrivateCupsd::outputOf(const std::string& name) const { return privateFolder() / "out" / (name + ".ps"); }

namespace {

// The server's configuration. It listens on its socket only (no network address), and keeps
// every file it writes in its folders: its printer list (printcap), its process id and the
// certificates through which root's programs authenticate (StateDir), and TLS keys it makes none
// of. A printer's device and settings may be changed by root alone: AuthType Default with
// SystemGroup root, which root's programs pass through the socket's peer credentials.
constexpr char kCupsdConf[] = R"(LogLevel debug
AccessLogLevel all
MaxLogSize 0
Listen @PRIVATE@/cups.sock
Browsing No
WebInterface No
DefaultAuthType Basic
<Location />
  Order allow,deny
  Allow localhost
</Location>
<Policy default>
  <Limit CUPS-Add-Modify-Printer CUPS-Delete-Printer CUPS-Add-Modify-Class CUPS-Delete-Class CUPS-Set-Default CUPS-Get-Devices CUPS-Accept-Jobs CUPS-Reject-Jobs CUPS-Move-Job Pause-Printer Resume-Printer Set-Printer-Attributes Purge-Jobs Restart-Job>
    AuthType Default
    Require user @SYSTEM
    Order deny,allow
  </Limit>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
)";

// The filters run as lp and read the spooled documents, the queues' PPDs (in the ServerRoot)
// and their temporary files from the folders outside the private one.
constexpr char kCupsFilesConf[] = R"(ServerRoot @ROOT@/conf
RequestRoot @ROOT@/spool
TempDir @ROOT@/spool/tmp
CacheDir @ROOT@/cache
StateDir @PRIVATE@/state
AccessLog @PRIVATE@/log/access_log
ErrorLog @PRIVATE@/log/error_log
PageLog @PRIVATE@/log/page_log
Printcap @PRIVATE@/printcap
ServerKeychain @PRIVATE@/ssl
CreateSelfSignedCerts no
FileDevice Yes
SystemGroup root
User lp
Group lp
)";

// The configuration's text with its folders named.
std::string Filled(std::string text, const fs::path& root, const fs::path& privateFolder)
{
    for (const auto& [name, value] : {std::pair{std::string("@ROOT@"), root.string()},
                                      std::pair{std::string("@PRIVATE@"), privateFolder.string()}})
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
            text.replace(at, name.size(), value);
    return text;
}

// The test process's environment, but no system bus to signal printers' changes on (a bus
// address in the private folder, where none listens) and no socket handed over by a service
// manager to listen on.
QProcessEnvironment CupsdEnvironment(const fs::path& privateFolder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
                       QString::fromStdString("unix:path=" + (privateFolder / "no-bus").string()));
    for (const char* handedOver : {"LISTEN_FDS", "LISTEN_PID", "LISTEN_FDNAMES"})
        environment.remove(QString::fromLatin1(handedOver));
    return environment;
}

} // namespace

void PrivateCupsd::start()
{
    // The filters, run as user lp, pass through this folder and the test process's run folder
    // that holds it; the private folder is root's alone.
    for (const fs::path& folder : {dir_.path(), dir_.path().parent_path()})
        fs::permissions(folder, fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add);
    for (const char* sub : {"conf", "spool/tmp", "cache"})
        fs::create_directories(dir_ / sub);
    fs::create_directory(privateFolder());
    fs::permissions(privateFolder(), fs::perms::owner_all, fs::perm_options::replace);
    for (const char* sub : {"log", "state", "out"})
        fs::create_directory(privateFolder() / sub);
    WriteText(dir_ / "conf/cupsd.conf", Filled(kCupsdConf, dir_.path(), privateFolder()));
    WriteText(dir_ / "conf/cups-files.conf", Filled(kCupsFilesConf, dir_.path(), privateFolder()));

    cupsd_.setProcessEnvironment(CupsdEnvironment(privateFolder()));
    // The server ends when the thread that starts it ends (the test's main thread), however the
    // test process ends: asked of the kernel in the child before cupsd runs. A parent already gone
    // by then would never send the signal. cupsd stays in the foreground (-f), as this process's
    // child, and stops its jobs' filters when told to end.
    const pid_t parent = ::getpid();
    cupsd_.setChildProcessModifier([parent] {
        if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != parent) {
            static const char said[] = "the server could not be tied to the test process's life\n";
            [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, said, sizeof said - 1);
            ::_exit(127);
        }
    });
    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    cupsd_.start(kCupsd, {"-f", "-c", QString::fromStdString((dir_ / "conf/cupsd.conf").string()), "-s",
                          QString::fromStdString((dir_ / "conf/cups-files.conf").string())});
}

// Waits up to ten seconds for the server to answer; what it said when it did not.
std::string PrivateCupsd::waitUntilReady()
{
    Ran answer;
    for (int tries = 0; tries < 100 && !answer.ok && cupsd_.state() != QProcess::NotRunning; ++tries) {
        QThread::msleep(100);
        if (fs::exists(socket())) {
            answer = RunProgram("lpstat", {"-r"});
            answer.ok = answer.ok && answer.output.find("scheduler is running") != std::string::npos;
        }
    }
    if (answer.ok)
        return {};
    return "the private cupsd did not start: " + answer.output + cupsd_.readAll().toStdString() + errorLog();
}

void PrivateCupsd::stop()
{
    if (cupsd_.state() == QProcess::NotRunning)
        return;
    cupsd_.terminate();
    if (!cupsd_.waitForFinished(10000)) {
        cupsd_.kill();
        cupsd_.waitForFinished(5000);
    }
}

void PrivateCupsd::addQueue(const std::string& name, const fs::path& ppd, const QStringList& more)
{
    const std::string device = "file://" + outputOf(name).string();
    const Ran added = RunProgram("lpadmin", QStringList{"-p", QString::fromStdString(name), "-E", "-v",
                                                        QString::fromStdString(device), "-P",
                                                        QString::fromStdString(ppd.string())} +
                                                 more);
    if (!added.ok && failure_.empty())
        failure_ = "lpadmin could not add the queue " + name + ": " + added.output;
}

std::string PrivateCupsd::errorLog() const { return ReadText(privateFolder() / "log/error_log"); }

std::vector<std::string> PrivateCupsd::accessLog() const
{
    return Lines(ReadText(privateFolder() / "log/access_log"));
}

Requests PrivateCupsd::requestsSince(std::size_t from, const std::string& queue) const
{
    const std::vector<std::string> lines = accessLog();
    Requests counted;
    for (std::size_t i = from; i < lines.size(); ++i) {
        counted.ppds += lines[i].find("GET /printers/" + queue + ".ppd") != std::string::npos;
        counted.attributes += lines[i].find("Get-Printer-Attributes") != std::string::npos;
        counted.asked += lines[i] + "\n";
        if (lines[i].find("Send-Document") != std::string::npos)
            break;
    }
    return counted;
}

int PrivateCupsd::FinishedJob(const std::string& title)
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

LoggedJob PrivateCupsd::logOf(int job) const
{
    LoggedJob logged;
    const std::string tag = "[Job " + std::to_string(job) + "] ";
    static const QRegularExpression resolution(QStringLiteral(" -r([0-9]+)"));
    for (const std::string& line : Lines(errorLog())) {
        const size_t at = line.find(tag);
        if (at == std::string::npos)
            continue;
        const std::string said = line.substr(at + tag.size());
        if (said.rfind("argv[5]=\"", 0) == 0) {
            logged.options = FilterOptions(said.substr(9, said.rfind('"') - 9));
        } else if (said.rfind("Running command line for gs:", 0) == 0) {
            const QRegularExpressionMatch m = resolution.match(QString::fromStdString(said));
            if (m.hasMatch())
                logged.gsDpi = m.captured(1).toInt();
        }
    }
    return logged;
}

QImage PrivateCupsd::printedSheet(const std::string& queue) const
{
    const fs::path rendered = privateFolder() / "out" / (queue + ".pgm");
    const Ran gs = RunProgram("gs", {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pgmraw", "-r20",
                                     "-dLastPage=1", QString::fromStdString("-sOutputFile=" + rendered.string()),
                                     QString::fromStdString(outputOf(queue).string())});
    EXPECT_TRUE(gs.ok) << gs.output;
    return QImage(QString::fromStdString(rendered.string()));
}

PdfPrinterQueues::PdfPrinterQueues(const std::string& name, const std::optional<std::string>& ppd)
{
    if (!server.failure().empty())
        return;
    if (!std::filesystem::exists(kPdfPrinterPpd) || !ppd) {
        failure_ = std::string("the PDF printer's PPD is missing or not as expected (Debian package "
                               "printer-driver-cups-pdf): ") +
                   kPdfPrinterPpd;
        return;
    }
    const std::filesystem::path own = server.folder() / (name + ".ppd");
    WriteText(own, *ppd);
    server.addQueue("Pdf", kPdfPrinterPpd);
    server.addQueue(name, own);
    QPdfWriter writer(QString::fromStdString(page.string()));
    QPainter painter(&writer);
    painter.drawText(100, 100, QStringLiteral("lp"));
}

} // namespace gmh::test
