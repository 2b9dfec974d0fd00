/*
 * Checks that a lock file lets one copy run at a time, and that the About box shows its fixed
 * texts and the contact lines it is given. The lock is held for the lifetime of a SingleInstance
 * object, so the scopes in the first test stand for copies starting and ending. RefuseSecondCopy
 * turns a failed lock into a message.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include "frame/AboutBox.h"
#include "frame/SingleInstance.h"
#include "platform/Prompt.h"

#include <QLabel>
#include <QPushButton>

namespace gmh::frame {
namespace {

TEST(SingleInstance, ASecondCopyIsRefusedWhileTheFirstRunsNotAfterACrash)
{
    QTemporaryDir folder;
    const QString lock = QDir(folder.path()).filePath(QStringLiteral("GMHome.lock"));
    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    {
        const SingleInstance first(lock);
        ASSERT_TRUE(first.acquired());
        EXPECT_FALSE(RefuseSecondCopy(first));
        const SingleInstance second(lock);
        EXPECT_FALSE(second.acquired());
        EXPECT_TRUE(RefuseSecondCopy(second));
        EXPECT_EQ(prompt.lastText(), "Gridmoor Home is already running");
    }
    EXPECT_TRUE(SingleInstance(lock).acquired()) << "the first copy ended";

    // What a crashed run leaves: a lock naming a process that is gone.
    QFile crashed(lock);
    ASSERT_TRUE(crashed.open(QIODevice::WriteOnly));
    // The process number lies far above what Linux hands out, so no running process has it. The
    // host name is this machine's, since a process can only be looked up locally.
    crashed.write("2147483600\nGMHome\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    crashed.close();
    EXPECT_TRUE(SingleInstance(lock).acquired());
    // Only the refused second copy spoke; the call with the first copy's lock added no message.
    EXPECT_EQ(prompt.asked().size(), 1u);
}

TEST(SingleInstance, TheAboutBoxShowsTheReleaseAndOnlyConfiguredContactLines)
{
    const struct {
        std::vector<std::string> lines;
        int shown;
    } cases[] = {{{}, 0}, {{"Line one", "", "Line three"}, 2}};
    for (const auto& c : cases) {
        GMXAbout about(c.lines);
        EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("Release"))->text(), QStringLiteral("Release 5.0"));
        EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("Title"))->text(), QStringLiteral("Gridmoor Home"));
        int shown = 0;
        // An empty line gets no label: three lines with a blank in the middle count as 2.
        for (const QLabel* label : about.findChildren<QLabel*>())
            shown += label->objectName().startsWith(QStringLiteral("Contact")) ? 1 : 0;
        EXPECT_EQ(shown, c.shown);
        // The box is never shown here, so isVisible would be false for any button; isVisibleTo
        // tells whether this one is hidden itself.
        EXPECT_FALSE(about.okButton()->isVisibleTo(&about));
    }
}

} // namespace
} // namespace gmh::frame
