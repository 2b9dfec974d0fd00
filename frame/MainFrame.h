#pragma once
// The main frame: the window that holds the chart windows, the menus and the toolbar.
#include <QMainWindow>
#include <memory>

#include "chartwindow/ChartFileCommands.h"
#include "chartwindow/ColorKeyDialogs.h"
#include "chartwindow/WindowEditingHooks.h"
#include "chartwindow/WindowKeyHousekeepingHooks.h"
#include "chartwindow/WindowSlots.h"
#include "colorkey/KeyDialogs.h"
#include "controls/FrameToolBars.h"
#include "controls/LayoutStartup.h"
#include "controls/ToolBarControl.h"
#include "frame/CommandDispatcher.h"
#include "frame/FrameStartup.h"
#include "import/LibraryText.h"
#include "printing/KeyOnChart.h"

class QMdiArea;
class QMdiSubWindow;

namespace gmh::controls {
class ToolBarView;
}

namespace gmh::frame {

class MainFrame : public QMainWindow, private chartwindow::WindowArea {
    Q_OBJECT
public:
    // Loads the toolbar layout and reads the options (both skipped while Shift is held), with the
    // frame placed and its window state and recent-files menu installed first; then installs
    // the command dispatcher as the toolbar's click handler and the view popups as its drop-down
    // handler.
    explicit MainFrame(QWidget* parent = nullptr);
    ~MainFrame() override;

    // The area that holds the chart windows.
    QMdiArea* mdiArea() override { return mdi_; }
    // The toolbar control that holds every menu and tool of the frame.
    controls::ToolBarControl& toolBars() { return toolBars_; }
    // The dispatcher of the toolbar's clicks, with every command family's bodies in place.
    CommandDispatcher& dispatcher() { return dispatcher_; }

    // Opens the first chart window (slot 0), which also opens the command line's chart.
    void openFirstChartWindow();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void installCommands();
    void subWindowActivated(QMdiSubWindow* window);
    void seedUserData();
    void placeFrame();

    QMdiArea* mdi_ = nullptr;
    controls::ToolBarControl toolBars_;
    // Whether the exit may write the layout file (not when start-up could neither read nor copy it).
    controls::StartupLayout startupLayout_ = controls::StartupLayout::NotRead;
    controls::FrameToolBarsScope toolBarsScope_{toolBars_};
    chartwindow::WindowChartFileHooks chartFileHooks_;
    ChartFileHooksScope chartFileHooksScope_{chartFileHooks_};
    imports::LibraryGraphRelease libraryRelease_;
    FontLibraryHooksScope libraryReleaseScope_{libraryRelease_};
    colorkey::KeyDialogs keyDialogs_;
    chartwindow::ColorKeyDialogsScope keyDialogsScope_{keyDialogs_};
    printing::KeyOnChartPages keyOnChart_;
    printing::KeyOnChartPrinterScope keyOnChartScope_{keyOnChart_};
    chartwindow::WindowAreaScope windowAreaScope_{*this};
    chartwindow::WindowEditingHooks editingHooks_;
    EditingHooksScope editingHooksScope_{editingHooks_};
    chartwindow::WindowKeyHousekeepingHooks keyHousekeepingHooks_;
    KeyHousekeepingHooksScope keyHousekeepingHooksScope_{keyHousekeepingHooks_};
    std::unique_ptr<controls::ToolBarView> toolBarView_;
    QMdiSubWindow* activeSub_ = nullptr;
    FrameWindowStateOf windowState_{*this};
    settings::FrameWindowStateScope windowStateScope_{windowState_};
    CommandDispatcher dispatcher_{*this};
};

// The program's main frame while it exists, else null.
MainFrame* TheMainFrame();

} // namespace gmh::frame
