#pragma once
// What the program's entry does once the application and the platform services (prompts, file
// dialogs, keyboard, clipboard) are installed and no other copy runs: the symbol fonts, the
// about box as a splash, the main frame with its commands and its load (frame/FrameStartup.h),
// whose first chart window opens the chart named on the command line.
#include <QStringList>
#include <memory>

#include "frame/MainFrame.h"

namespace gmh::frame {

// The name of the program's menu entry (without ".desktop"), also the name of its icon in the
// icon theme and its software-centre id.
inline constexpr const char* kDesktopFileName = "org.gridmoor.GMHome";

// The program's icon on every window, and its menu entry's name for the desktop.
void SetProgramIdentity();

// `arguments` as QApplication::arguments() gives them (the program first). The frame is shown.
std::unique_ptr<MainFrame> StartProgram(const QStringList& arguments);

} // namespace gmh::frame
