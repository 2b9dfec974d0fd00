#include "import/ScannerHelper.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QProgressDialog>
#include <QTimer>
#include <memory>
#include <utility>

#include "platform/qt/DialogPlacement.h"

namespace gmh::imports {

namespace {

// The helper's time to start, and to cancel and close the device and end SANE once it has answered.
constexpr int kStartMs = 10000;
constexpr int kEndingMs = 2000;
// A scan quicker than this shows no box; until then input waits in the queue, so that nothing the
// user does can reach a window while it waits on the helper.
constexpr int kWaitBoxAfterMs = 700;

// The modal box that says the program waits and offers Cancel; only where widgets exist.
std::unique_ptr<QProgressDialog> WaitBox()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    auto box = std::make_unique<QProgressDialog>("Waiting for the scanner...", "Cancel", 0, 0);
    box->setObjectName("ScannerWait");
    box->setWindowTitle("Import");
    box->setWindowModality(Qt::ApplicationModal);
    box->setAutoReset(false);
    box->setAutoClose(false);
    box->setMinimumDuration(0);
    qt::PlaceDialog(*box);
    return box;
}

// Ends the helper: after an answer a moment to finish on its own, then killed; either way it is
// reaped.
void EndHelper(QProcess& helper, HelperEnd end)
{
    if (helper.state() == QProcess::NotRunning)
        return;
    if (end != HelperEnd::Answered || !helper.waitForFinished(kEndingMs)) {
        helper.kill();
        helper.waitForFinished(kEndingMs);
    }
}

// The answer's last bytes and the helper's end can arrive together.
HelperEnd ReadRest(QProcess& helper, ReplyReader& reply, HelperEnd end)
{
    if (end != HelperEnd::Failed || helper.bytesAvailable() == 0)
        return end;
    const QByteArray rest = helper.readAllStandardOutput();
    return reply.add(rest.constData(), static_cast<size_t>(rest.size())) && reply.answered() ? HelperEnd::Answered : end;
}

} // namespace

QString& ScannerHelperProgram()
{
    static QString program = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../libexec/gmhome/gmhome-scan");
    return program;
}

std::chrono::milliseconds& ScannerSilenceLimit()
{
    static std::chrono::milliseconds limit{90000};
    return limit;
}

HelperEnd RunScannerHelper(const QStringList& arguments, ReplyReader& reply)
{
    QProcess helper;
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Started from the program's one thread, which lives as long as the program: the helper's
    // parent-death signal follows the thread that started it.
    helper.start(ScannerHelperProgram(), QStringList{QString::number(QCoreApplication::applicationPid())} + arguments,
                 QIODevice::ReadOnly);
    if (!helper.waitForStarted(kStartMs)) {
        EndHelper(helper, HelperEnd::NotStarted);
        return HelperEnd::NotStarted;
    }
    QEventLoop loop;
    std::optional<HelperEnd> end;
    const auto finish = [&](HelperEnd how) {
        if (!end)
            end = how;
        loop.exit(0);
    };
    QTimer silence;
    silence.setSingleShot(true);
    QObject::connect(&helper, &QProcess::readyReadStandardOutput, &loop, [&] {
        const QByteArray bytes = helper.readAllStandardOutput();
        silence.start(ScannerSilenceLimit());
        if (!reply.add(bytes.constData(), static_cast<size_t>(bytes.size())))
            finish(HelperEnd::Failed);
        else if (reply.answered())
            finish(HelperEnd::Answered);
    });
    QObject::connect(&helper, &QProcess::finished, &loop, [&] { finish(HelperEnd::Failed); });
    QObject::connect(&silence, &QTimer::timeout, &loop, [&] { finish(HelperEnd::Silent); });
    silence.start(ScannerSilenceLimit());
    QTimer::singleShot(kWaitBoxAfterMs, &loop, [&] { loop.exit(1); });
    if (loop.exec(QEventLoop::ExcludeUserInputEvents) == 1 && !end) {
        const auto box = WaitBox();
        if (box) {
            QObject::connect(box.get(), &QProgressDialog::canceled, &loop, [&] { finish(HelperEnd::Cancelled); });
            box->show();
        }
        loop.exec();
    }
    const HelperEnd result = ReadRest(helper, reply, end.value_or(HelperEnd::Failed));
    EndHelper(helper, result);
    return result;
}

} // namespace gmh::imports
