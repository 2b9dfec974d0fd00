#include "frame/ProgramStart.h"

#include "chartwindow/ChartWindow.h"
#include "platform/qt/Fonts.h"

namespace gmh::frame {

std::unique_ptr<MainFrame> StartProgram(const QStringList& arguments)
{
    qt::RegisterSymbolFonts();
    if (arguments.size() > 1)
        chartwindow::SetCommandLineChart(arguments.at(1).toStdString());
    auto frame = std::make_unique<MainFrame>();
    frame->show();
    frame->openFirstChartWindow();
    return frame;
}

} // namespace gmh::frame
