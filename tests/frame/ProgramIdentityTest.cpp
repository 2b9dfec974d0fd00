// The program's identity on the desktop: its own icon on its windows, and the name of its menu
// entry, as the program is started by main().
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>

#include "frame/ProgramStart.h"
#include "platform/Prompt.h"

using namespace gmh;

namespace {

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// The program's own icon, not the toolkit's, on the frame and on its chart windows; the picture
// goes to pictures/ to be looked at.
TEST(ProgramIdentity, EveryWindowShowsTheProgramsIcon)
{
    ScriptedPrompt prompt;
    PromptScope promptScope(prompt);
    std::unique_ptr<frame::MainFrame> frame = frame::StartProgram({QStringLiteral("gmhome")});
    settle();
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    const QImage picture = icon.pixmap(64, 64).toImage();
    ASSERT_FALSE(picture.isNull());
    QDir().mkpath(QStringLiteral(GMH_BINARY_DIR "/pictures"));
    picture.save(QStringLiteral(GMH_BINARY_DIR "/pictures/program-icon.png"));
    int colored = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            colored += c.alpha() > 200 && c.red() > 150 && c.green() < 90 && c.blue() < 90;
        }
    EXPECT_GT(colored, 64) << "the red stitches of the motif are drawn";

    const qint64 key = icon.cacheKey();
    EXPECT_EQ(frame->windowIcon().cacheKey(), key);
    ASSERT_FALSE(frame->mdiArea()->subWindowList().isEmpty());
    for (QMdiSubWindow* sub : frame->mdiArea()->subWindowList())
        EXPECT_EQ(sub->windowIcon().cacheKey(), key) << sub->windowTitle().toStdString();
    EXPECT_EQ(QGuiApplication::desktopFileName(), QString::fromLatin1(frame::kDesktopFileName));

    for (auto* sub : frame->mdiArea()->subWindowList())
        sub->close();
    settle();
}

} // namespace
