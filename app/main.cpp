#include <QApplication>

#include "chartwindow/ChartWindow.h"
#include "frame/MainFrame.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/QtFileDialogs.h"
#include "platform/qt/QtPrompt.h"
#include "platform/qt/QtShiftKey.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("GMHome"));
    gmh::qt::RegisterSymbolFonts();

    gmh::qt::QtPrompt prompt;
    gmh::PromptScope promptScope(prompt);
    gmh::qt::QtFileDialogs dialogs;
    gmh::FileDialogsScope dialogsScope(dialogs);
    gmh::qt::QtShiftKey shiftKey;
    gmh::ShiftKeyScope shiftKeyScope(shiftKey);

    // The chart named on the command line opens in the first chart window.
    const QStringList args = QApplication::arguments();
    if (args.size() > 1)
        gmh::chartwindow::SetCommandLineChart(args.at(1).toStdString());

    gmh::frame::MainFrame frame;
    frame.show();
    frame.openFirstChartWindow();
    return QApplication::exec();
}
