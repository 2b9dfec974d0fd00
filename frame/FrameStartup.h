#pragma once
// The frame's load: what runs once between making the main frame and waiting for commands.
#include <QRect>
#include <QWidget>

#include "controls/ToolBarControl.h"
#include "settings/Options.h"

namespace gmh::frame {

class MainFrame;

// The frame's place at start: 4/5 of the available area each way, centred in it.
QRect StartupFrameGeometry(const QRect& available);

// The frame window's state for the options ("Parent Windowstate").
class FrameWindowStateOf : public settings::FrameWindowState {
public:
    explicit FrameWindowStateOf(QWidget& frame) : frame_(frame) {}
    void setWindowState(int32_t state) override;
    int32_t windowState() override;

private:
    QWidget& frame_;
};

// Shows the recent files as "ToolLast1" to "ToolLast5" of the File menu; unused ones hidden.
void ShowRecentFilesMenu(controls::ToolBarControl& bars, const std::vector<std::string>& captions);

// Lists the floss tables, adds a tool to "ToolSelectFlossTable" for each table beyond the two
// built-in ones, presses the tool of the "Floss Company" option (else "TT00", and the option
// becomes "DMC") and reads that table. False, after saying "No floss tables are available",
// when none is listed.
bool SetUpFlossTables(controls::ToolBarControl& bars);

// The rest of the frame's load once the frame stands with its layout and options: the floss
// tables, the screen fonts, the first chart window and the look for another run's snapshots.
// False when it ended early for want of floss tables (no chart window is open then).
bool MDIForm_Load(MainFrame& frame);

} // namespace gmh::frame
