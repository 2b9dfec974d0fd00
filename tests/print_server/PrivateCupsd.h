#pragma once
// A private cupsd of the test process's own, to print through as a user's program prints: its own
// socket, configuration, spool and logs (logging at debug level), queues the test adds whose
// file: devices write into its folder, and the user's options in an lpoptions file of a HOME of
// the process's own, which libcups reads for every printer it names.
//
// The server runs as root (its filters as lp) and stays the test's own:
// - Only root reaches it. Its socket lies in a folder only root may enter, and it listens on no
//   network address; a printer's device and settings may be changed by root alone besides. The
//   file: devices (FileDevice Yes, which lets a printer create or truncate any file as root) are
//   acceptable for that reason only.
// - It writes nothing outside its folder: printer list, process id, certificates, logs, spool,
//   cache and printed files included, and it signals nothing on the system bus.
// - It ends when the test process ends, however it ends (the kernel sends it SIGTERM when its
//   parent dies). What a killed test leaves in its run folder, the next test process removes
//   (support/TempDir.h).
//
// While a PrivateCupsd lives, CUPS_SERVER names its socket (libcups is told to read it again), and
// TMPDIR a folder of its own, so that a test can check the program's print system leaves nothing
// behind. A suite shares one through WithPrivateCupsd, which makes it from the thread its tests
// run on.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace gmh::test {

inline constexpr char kCupsd[] = "/usr/sbin/cupsd";
// The PDF printer's own PPD (printer-driver-cups-pdf); its driver prints at 300 dpi by default.
inline constexpr char kPdfPrinterPpd[] = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

std::string ReadText(const std::filesystem::path& file);
void WriteText(const std::filesystem::path& file, const std::string& text);
std::vector<std::string> Lines(const std::string& text);

// A program run to its end; its standard output and error, and whether it ended well.
struct Ran {
    bool ok = false;
    std::string output;
};
Ran RunProgram(const QString& program, const QStringList& arguments);

// Why no private cupsd can run here, for a test to skip with; empty when one can.
std::string WhyNoPrivateCupsd();

// The user's options, as `lpoptions -d queue -o ...` saves them (`options` as lpoptions writes
// them, space-separated), in the process's own HOME.
void SetUserOptions(const std::string& queue, const std::string& options);

// What the debug log says of one job: the options the server handed its filters (without the
// attributes every job has of its own), sorted; and the resolution ghostscript rendered at.
struct LoggedJob {
    std::vector<std::string> options;
    int gsDpi = 0;
};

// The requests of the access log from one line on, up to the first Send-Document (the job's
// pages) or its end: the fetches of a queue's PPD, the Get-Printer-Attributes, and the lines read.
struct Requests {
    int ppds = 0;
    int attributes = 0;
    std::string asked;
};

class PrivateCupsd {
public:
    PrivateCupsd();
    ~PrivateCupsd();
    PrivateCupsd(const PrivateCupsd&) = delete;
    PrivateCupsd& operator=(const PrivateCupsd&) = delete;

    // Why the server or a queue could not be made; empty while all is well.
    const std::string& failure() const { return failure_; }
    // Adds an enabled queue printing with `ppd` to the file outputOf(name); `more` as lpadmin takes it.
    void addQueue(const std::string& name, const std::filesystem::path& ppd, const QStringList& more = {});

    // A folder of the server's, where a test may put the files it prints or the PPDs it makes.
    const std::filesystem::path& folder() const { return dir_.path(); }
    std::string socket() const;
    // The cupsd's process id; 0 when it is not running.
    qint64 processId() const { return cupsd_.processId(); }
    // The folder the program's print system makes its temporary files in (TMPDIR).
    const std::filesystem::path& temporary() const { return temporary_.path(); }
    // The file the queue `name` printed last to, in the private folder.
    std::filesystem::path outputOf(const std::string& name) const;

    std::string errorLog() const;
    std::vector<std::string> accessLog() const;
    // Counted from accessLog()'s line `from` on, for `queue`.
    Requests requestsSince(std::size_t from, const std::string& queue) const;

    // The job titled `title`, once the server has finished with it: its number; 0 when it did
    // not complete within a minute.
    static int FinishedJob(const std::string& title);
    LoggedJob logOf(int job) const;
    // The first sheet `queue` printed last, rendered at 20 dpi in grays; null when it cannot be.
    QImage printedSheet(const std::string& queue) const;

private:
    // Root's alone: the socket, logs, state and printed files.
    std::filesystem::path privateFolder() const;
    void start();
    std::string waitUntilReady();
    void stop();

    TempDir dir_;
    QProcess cupsd_;
    ScopedEnv serverEnv_;
    TempDir temporary_;
    ScopedEnv temporaryEnv_{"TMPDIR", temporary_.path().string()};
    std::string failure_;
};

// A server with the PDF printer's queue "Pdf", a queue `name` printing with `ppd` (the PDF
// printer's PPD made over, null when it could not be), and a page for `lp` to print.
struct PdfPrinterQueues {
    PdfPrinterQueues(const std::string& name, const std::optional<std::string>& ppd);

    // Why the server or a queue could not be made; empty while all is well.
    const std::string& failure() const { return server.failure().empty() ? failure_ : server.failure(); }

    PrivateCupsd server;
    std::filesystem::path page = server.folder() / "page.pdf";

private:
    std::string failure_;
};

// A suite whose tests share one server: `Shared` (a PrivateCupsd, or what holds one and the
// queues and files the suite adds to it, with failure()) is made as the suite starts, from the
// thread its tests run on, where a private cupsd can run here, and goes as the suite ends. Each
// test skips, saying why, where none can run, and fails with the reason where the suite's could
// not be made; then the base's own set-up runs.
template <class Shared, class Base = ::testing::Test>
class WithPrivateCupsd : public Base {
public:
    static void SetUpTestSuite()
    {
        if (WhyNoPrivateCupsd().empty())
            shared_ = std::make_unique<Shared>();
    }
    static void TearDownTestSuite() { shared_.reset(); }

protected:
    void SetUp() override
    {
        if (const std::string why = WhyNoPrivateCupsd(); !why.empty())
            GTEST_SKIP() << why;
        ASSERT_TRUE(shared_ && shared_->failure().empty()) << (shared_ ? shared_->failure() : "");
        Base::SetUp();
    }
    // Whether the test may go on after SetUp() above.
    bool mayGoOn() const { return !this->IsSkipped() && !this->HasFatalFailure(); }

    static inline std::unique_ptr<Shared> shared_;
};

} // namespace gmh::test
