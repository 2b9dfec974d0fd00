#include <QApplication>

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

    gmh::frame::MainFrame frame;
    frame.show();
    return QApplication::exec();
}
