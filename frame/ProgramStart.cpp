#include "frame/ProgramStart.h"

#include <QCoreApplication>

#include "chartwindow/ChartWindow.h"
#include "frame/AboutBox.h"
#include "frame/FrameStartup.h"
#include "platform/qt/Fonts.h"

namespace gmh::frame {

std::unique_ptr<MainFrame> StartProgram(const QStringList& arguments)
{
    qt::RegisterSymbolFonts();
    if (arguments.size() > 1)
        chartwindow::SetCommandLineChart(arguments.at(1).toStdString());
    // The about box stands as a splash while the frame loads, under every message of the load.
    GMXAbout splash;
    splash.show();
    splash.repaint();
    QCoreApplication::processEvents();
    auto frame = std::make_unique<MainFrame>();
    frame->show();
    MDIForm_Load(*frame);
    splash.close();
    return frame;
}

} // namespace gmh::frame
