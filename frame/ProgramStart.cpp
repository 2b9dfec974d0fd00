#include "frame/ProgramStart.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QElapsedTimer>
#include <QThread>
#include <QWindow>
#include <filesystem>
#include <system_error>

#include "chartwindow/ChartWindow.h"
#include "frame/AboutBox.h"
#include "frame/FrameStartup.h"
#include "platform/Paths.h"
#include "platform/qt/Fonts.h"

namespace gmh::frame {

namespace {

constexpr qint64 kSplashExposeWaitMs = 2000;

// Shows the splash with its content painted before the frame's load takes the event loop. A
// window manager maps a new window some time after show(); a paint before that reaches
// nothing, and the load that follows runs without handling the expose, so the box would stay
// an empty frame. Wait (briefly) for the window to be exposed, then paint and push it out.
void ShowSplash(QWidget& splash)
{
    splash.show();
    QElapsedTimer waited;
    waited.start();
    const QWindow* window = splash.windowHandle();
    while (window && !window->isExposed() && waited.elapsed() < kSplashExposeWaitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    splash.repaint();
    QCoreApplication::processEvents();
}

} // namespace

void SetProgramIdentity()
{
    // Every window without an icon of its own, chart windows included, shows the program's.
    const std::filesystem::path file = paths::shippedDataFolder() / "icons" / "gmhome.svg";
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec))
        QApplication::setWindowIcon(QIcon(QString::fromStdString(file.string())));
    // Lets the desktop match the windows to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopFileName));
}

std::unique_ptr<MainFrame> StartProgram(const QStringList& arguments)
{
    SetProgramIdentity();
    qt::RegisterSymbolFonts();
    if (arguments.size() > 1)
        chartwindow::SetCommandLineChart(arguments.at(1).toStdString());
    // The about box stands as a splash while the frame loads, under every message of the load.
    GMXAbout splash;
    ShowSplash(splash);
    auto frame = std::make_unique<MainFrame>();
    frame->show();
    MDIForm_Load(*frame);
    splash.close();
    return frame;
}

} // namespace gmh::frame
