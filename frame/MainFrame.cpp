#include "frame/MainFrame.h"

#include <QCloseEvent>
#include <QMdiArea>

#include "controls/LayoutStartup.h"
#include "controls/ToolBarView.h"
#include "platform/AppTitle.h"
#include "platform/Paths.h"
#include "platform/ShiftKey.h"

namespace gmh::frame {

MainFrame::MainFrame(QWidget* parent) : QMainWindow(parent), mdi_(new QMdiArea(this))
{
    setWindowTitle(QString::fromUtf8(gmh::kAppTitle));
    mdi_->setViewMode(QMdiArea::SubWindowView);
    setCentralWidget(mdi_);

    controls::loadStartupLayout(toolBars_, controls::layoutFilePath(), ShiftKeyHeld());
    toolBarView_ = new controls::ToolBarView(toolBars_, *this, paths::shippedDataFolder() / "icons");

    resize(1024, 720);
}

MainFrame::~MainFrame()
{
    // The view shows the control; it goes first.
    delete toolBarView_;
}

void MainFrame::closeEvent(QCloseEvent* event)
{
    controls::saveExitLayout(toolBars_, controls::layoutFilePath());
    event->accept();
}

} // namespace gmh::frame
