/*
 * Takes a lock file in the constructor and remembers whether that worked; RefuseSecondCopy turns a
 * failure into a message. Copies exclude each other only if they resolve the same path.
 */
#include "frame/SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

#include "platform/AppTitle.h"
#include "platform/Prompt.h"

namespace gmh::frame {

QString SingleInstance::DefaultLockFile()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("GMHome.lock"));
}

SingleInstance::SingleInstance(const QString& lockFile) : lock_(std::make_unique<QLockFile>(lockFile))
{
    // Only a lock whose process is gone is stale, however old it is.
    lock_->setStaleLockTime(0);
    // A timeout of 0 means one attempt without waiting for the holder to finish.
    acquired_ = lock_->tryLock(0);
}

bool RefuseSecondCopy(const SingleInstance& instance)
{
    if (instance.acquired())
        return false;
    CurrentPrompt().message(std::string(kAppTitle) + " is already running", MsgButtons::Ok, MsgIcon::None, kAppTitle);
    return true;
}

} // namespace gmh::frame
