/*
 * Starts the Qt application, installs the Qt prompt, file dialogs, shift key and clipboard through
 * scope objects, then either returns 0 when a second copy is refused or opens the main frame and
 * runs the event loop. The frame is declared last, so it is destroyed before the scopes it may
 * rely on.
 */
#include <QApplication>

#include "frame/ProgramStart.h"
#include "frame/SingleInstance.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtFileDialogs.h"
#include "platform/qt/QtPrompt.h"
#include "platform/qt/QtShiftKey.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("GMHome"));

    gmh::qt::QtPrompt prompt;
    gmh::PromptScope promptScope(prompt);
    gmh::qt::QtFileDialogs dialogs;
    gmh::FileDialogsScope dialogsScope(dialogs);
    gmh::qt::QtShiftKey shiftKey;
    gmh::ShiftKeyScope shiftKeyScope(shiftKey);
    gmh::qt::QtClipboard clipboard;
    gmh::ClipboardScope clipboardScope(clipboard);

    const gmh::frame::SingleInstance instance;
    if (gmh::frame::RefuseSecondCopy(instance))
        return 0;

    const std::unique_ptr<gmh::frame::MainFrame> frame = gmh::frame::StartProgram(QApplication::arguments());
    return QApplication::exec();
}
