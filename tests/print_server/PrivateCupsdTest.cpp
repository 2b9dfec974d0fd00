// The tests' private print server stays private while it runs, and ends with the test process
// that started it however that process ends.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <cstdlib>
#include <filesystem>
#include <grp.h>
#include <memory>
#include <pwd.h>
#include <string>
#include <sys/types.h>
#include <unistd.h>

#include "print_server/PrivateCupsd.h"

namespace gmh::test {
namespace {

namespace fs = std::filesystem;

// Where the child below writes its server's process id.
constexpr char kServerIdFileVariable[] = "GMH_TEST_CUPSD_ID_FILE";

// Whether the process runs (a zombie, ended but not yet waited for, does not).
bool Runs(qint64 pid)
{
    const std::string stat = ReadText("/proc/" + std::to_string(pid) + "/stat");
    const size_t nameEnd = stat.rfind(')');
    return nameEnd != std::string::npos && stat.size() > nameEnd + 2 && stat[nameEnd + 2] != 'Z';
}

using APrivateCupsd = WithPrivateCupsd<PrivateCupsd>;

// `lpstat -r` run as user nobody (without a login session, which would log itself), asking the
// server at `socket`; an empty output when there is no such user.
std::string SchedulerAsNobodySees(const std::string& socket)
{
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody)
        return {};
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    QProcess lpstat;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("CUPS_SERVER", QString::fromStdString(socket));
    lpstat.setProcessEnvironment(environment);
    lpstat.setChildProcessModifier([uid, gid] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(126);
    });
    lpstat.setProcessChannelMode(QProcess::MergedChannels);
    lpstat.start("lpstat", {"-r"});
    lpstat.waitForFinished(30000);
    return lpstat.readAll().toStdString();
}

// A user other than root who names its socket finds no server: a user who reached it could ask
// the root server to print into any file.
TEST_F(APrivateCupsd, AnswersRootAlone)
{
    const Ran root = RunProgram("lpstat", {"-r"});
    EXPECT_NE(root.output.find("scheduler is running"), std::string::npos) << root.output;
    const std::string nobody = SchedulerAsNobodySees(shared_->socket());
    if (nobody.empty())
        GTEST_SKIP() << "no user nobody to ask as";
    EXPECT_NE(nobody.find("scheduler is not running"), std::string::npos) << nobody;
}

// A test killed by a time-out runs no destructor; its server ends all the same.
TEST_F(APrivateCupsd, EndsWhenTheTestProcessIsKilled)
{
    const TempDir temp;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kServerIdFileVariable, QString::fromStdString((temp / "id").string()));
    // The child's run folder, which it leaves when killed, goes with this test's.
    environment.insert("TMPDIR", QString::fromStdString(temp.path().string()));
    environment.remove(kParentRunFolderVariable);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start("/proc/self/exe", {"--gtest_filter=APrivateCupsdChild.DISABLED_RunsUntilKilled",
                                   "--gtest_also_run_disabled_tests"});
    qint64 server = 0;
    for (int tries = 0; tries < 300 && server == 0 && child.state() != QProcess::NotRunning; ++tries) {
        QThread::msleep(100);
        server = std::atoll(ReadText(temp / "id").c_str());
    }
    ASSERT_GT(server, 0) << child.readAll().toStdString();
    EXPECT_TRUE(Runs(server));

    child.kill();
    ASSERT_TRUE(child.waitForFinished(10000));
    for (int tries = 0; tries < 100 && Runs(server); ++tries)
        QThread::msleep(100);
    EXPECT_FALSE(Runs(server)) << "the killed test's cupsd runs on";
}

// Run alone by the test above: starts a server, says its process id, and waits to be killed.
TEST(APrivateCupsdChild, DISABLED_RunsUntilKilled)
{
    const char* idFile = std::getenv(kServerIdFileVariable);
    ASSERT_NE(idFile, nullptr);
    const PrivateCupsd server;
    ASSERT_TRUE(server.failure().empty()) << server.failure();
    WriteText(std::string(idFile) + ".new", std::to_string(server.processId()));
    fs::rename(std::string(idFile) + ".new", idFile);
    QThread::sleep(60);
}

} // namespace
} // namespace gmh::test
