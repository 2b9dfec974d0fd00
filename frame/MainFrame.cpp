#include "frame/MainFrame.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "chartwindow/ChartWindow.h"
#include "chartwindow/SilhouetteWindow.h"
#include "chartwindow/ToolStates.h"
#include "controls/LayoutStartup.h"
#include "controls/ToolBarView.h"
#include "document/ChartFileSections.h"
#include "document/ChartObject.h"
#include "frame/CommandKeys.h"
#include "frame/CommandWiring.h"
#include "frame/HelpWindow.h"
#include "frame/SnapshotFiles.h"
#include "frame/StatusTools.h"
#include "import/ImportWindow.h"
#include "platform/AppTitle.h"
#include "platform/FileIO.h"
#include "platform/Paths.h"
#include "platform/ShiftKey.h"
#include "printing/PrintPreview.h"
#include "document/ViewRecords.h"
#include "platform/Prompt.h"
#include "settings/Options.h"
#include "settings/RecentFiles.h"
#include "platform/qt/DialogPlacement.h"

namespace gmh::frame {

namespace {
MainFrame* theFrame = nullptr;
} // namespace

MainFrame* TheMainFrame() { return theFrame; }

MainFrame::MainFrame(QWidget* parent) : QMainWindow(parent), mdi_(new QMdiArea(this))
{
    theFrame = this;
    qt::SetPlacementFrame(this);
    InitHelp(this);
    setWindowTitle(QString::fromUtf8(gmh::kAppTitle));
    mdi_->setViewMode(QMdiArea::SubWindowView);
    setCentralWidget(mdi_);
    connect(mdi_, &QMdiArea::subWindowActivated, this, &MainFrame::subWindowActivated);

    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen && screen->depth() <= 8)
        CurrentPrompt().message("Your display is set for 256 colors or less; screen colors will not appear solid");
    startupLayout_ = controls::loadStartupLayout(toolBars_, controls::layoutFilePath(), ShiftKeyHeld());
    toolBarView_ = std::make_unique<controls::ToolBarView>(toolBars_, *this, paths::shippedDataFolder() / "icons");
    toolBarView_->setKeys(KeysOfTool);
    settings::SetRecentFilesMenuBuilder(
        [this](const std::vector<std::string>& captions) { ShowRecentFilesMenu(toolBars_, captions); });
    placeFrame();
    seedUserData();
    DefaultView.iUndoSize = 99;
    settings::iFlossSort = 0;
    int32_t error = 0;
    settings::ReadOptions(error);
    settings::BuildRecentFilesMenu();
    MatchStatusTools(toolBars_);
    installCommands();
}

void MainFrame::installCommands()
{
    WireCommands(dispatcher_);
    toolBars_.setClickHandler([this](controls::Tool& tool) { dispatcher_.SSActiveToolBars1_ToolClick(tool); });
    toolBars_.setDropDownHandler(
        [](controls::Tool& tool, float& x, float& y) { chartwindow::ShowToolMenu(tool, x, y); });
}

void MainFrame::placeFrame()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(StartupFrameGeometry(screen->availableGeometry()));
    mdi_->setBackground(QColor(0xC0, 0xC0, 0xC0));
}

void MainFrame::seedUserData()
{
    // The shipped palette chart becomes the user's at first start; later starts keep the user's.
    try {
        const std::filesystem::path palette = paths::shippedDataFolder() / "PALETTE.GMX";
        if (std::filesystem::exists(palette))
            CopyIfMissing(palette, paths::userDataFolder(), MostChartFileBytes(palette));
    } catch (const RuntimeError&) {
        // Without it new charts start with an empty key, and the options reading says so.
    }
    imports::CopyShippedFontLibraries();
}

MainFrame::~MainFrame()
{
    // Nothing that happens while the frame is taken down may reach a command.
    toolBars_.setClickHandler({});
    toolBars_.setDropDownHandler({});
    settings::SetRecentFilesMenuBuilder({});
    if (theFrame == this)
        theFrame = nullptr;
}

void MainFrame::openFirstChartWindow()
{
    int32_t result = 0;
    chartwindow::NewChartWindow(result);
}

void MainFrame::subWindowActivated(QMdiSubWindow* window)
{
    if (window == activeSub_)
        return;
    if (activeSub_)
        if (auto* previous = qobject_cast<chartwindow::ChartWindow*>(activeSub_->widget()); previous && previous->iClosing == 0)
            previous->Deactivate();
    activeSub_ = window;
    if (window)
        if (auto* next = qobject_cast<chartwindow::ChartWindow*>(window->widget()))
            next->Activate();
}

void MainFrame::closeEvent(QCloseEvent* event)
{
    // Every chart window asks about its own changes before any closes: one that is kept keeps
    // them all and the program open.
    std::vector<chartwindow::ChartWindow*> windows;
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (auto* w = qobject_cast<chartwindow::ChartWindow*>(sub->widget()))
            windows.push_back(w);
    for (chartwindow::ChartWindow* w : windows) {
        if (!w->QueryUnload()) {
            for (chartwindow::ChartWindow* kept : windows)
                kept->iClosing = 0;
            event->ignore();
            return;
        }
    }
    for (chartwindow::ChartWindow* w : windows)
        w->Unload();
    mdi_->closeAllSubWindows();
    if (!mdi_->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    activeSub_ = nullptr;
    // Nothing from here on may run a command or open a window.
    toolBars_.setClickHandler({});
    toolBars_.setDropDownHandler({});
    HelpQuit();
    // The tools made at run time are not part of the layout.
    chartwindow::RemovePatternTools();
    chartwindow::RemoveFlossTableTools();
    // Its unload releases "View Silhouette": the next start shows no silhouette, and a pressed
    // tool saved in the layout would then need two clicks to show it.
    chartwindow::UnloadSilhouette();
    controls::saveExitLayout(toolBars_, controls::layoutFilePath(), startupLayout_);
    if (imports::iImportOpen)
        imports::UnloadImportWindow();
    printing::UnloadPrintPreview();
    settings::WriteOptionsOnExit();
    DeleteSnapshotFiles(CGMGraph::SnapshotFolder());
    event->accept();
}

} // namespace gmh::frame
