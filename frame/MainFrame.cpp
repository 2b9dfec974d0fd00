#include "frame/MainFrame.h"
#include "import/ImportWindow.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "chartwindow/ChartWindow.h"
#include "chartwindow/ToolStates.h"
#include "controls/LayoutStartup.h"
#include "controls/ToolBarView.h"
#include "frame/CommandWiring.h"
#include "platform/AppTitle.h"
#include "platform/FileIO.h"
#include "platform/Paths.h"
#include "platform/ShiftKey.h"
#include "settings/Options.h"

namespace gmh::frame {

namespace {
MainFrame* theFrame = nullptr;
} // namespace

MainFrame* TheMainFrame() { return theFrame; }

MainFrame::MainFrame(QWidget* parent) : QMainWindow(parent), mdi_(new QMdiArea(this))
{
    theFrame = this;
    setWindowTitle(QString::fromUtf8(gmh::kAppTitle));
    mdi_->setViewMode(QMdiArea::SubWindowView);
    setCentralWidget(mdi_);
    connect(mdi_, &QMdiArea::subWindowActivated, this, &MainFrame::subWindowActivated);

    controls::loadStartupLayout(toolBars_, controls::layoutFilePath(), ShiftKeyHeld());
    toolBarView_ = std::make_unique<controls::ToolBarView>(toolBars_, *this, paths::shippedDataFolder() / "icons");
    seedUserData();
    int32_t error = 0;
    settings::ReadOptions(error);

    resize(1024, 720);
    installCommands();
}

void MainFrame::installCommands()
{
    WireCommands(dispatcher_);
    toolBars_.setClickHandler([this](controls::Tool& tool) { dispatcher_.SSActiveToolBars1_ToolClick(tool); });
    toolBars_.setDropDownHandler(
        [](controls::Tool& tool, float& x, float& y) { chartwindow::ShowToolMenu(tool, x, y); });
}

void MainFrame::seedUserData()
{
    // The shipped palette chart becomes the user's at first start; later starts keep the user's.
    try {
        const std::filesystem::path palette = paths::shippedDataFolder() / "PALETTE.GMX";
        if (std::filesystem::exists(palette))
            CopyIfMissing(palette, paths::userDataFolder());
    } catch (const RuntimeError&) {
        // Without it new charts start with an empty key, and the options reading says so.
    }
}

MainFrame::~MainFrame()
{
    // Nothing that happens while the frame is taken down may reach a command.
    toolBars_.setClickHandler({});
    toolBars_.setDropDownHandler({});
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
    // Every chart window asks about its own changes; one that is kept keeps the program open.
    mdi_->closeAllSubWindows();
    if (!mdi_->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    activeSub_ = nullptr;
    if (imports::iImportOpen)
        imports::UnloadImportWindow();
    // The tools made at run time are not part of the layout.
    chartwindow::RemovePatternTools();
    chartwindow::RemoveFlossTableTools();
    controls::saveExitLayout(toolBars_, controls::layoutFilePath());
    settings::WriteOptionsOnExit();
    event->accept();
}

} // namespace gmh::frame
