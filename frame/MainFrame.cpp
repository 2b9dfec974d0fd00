#include "frame/MainFrame.h"

#include <QMdiArea>

#include "platform/AppTitle.h"

namespace gmh::frame {

MainFrame::MainFrame(QWidget* parent) : QMainWindow(parent), mdi_(new QMdiArea(this))
{
    setWindowTitle(QString::fromUtf8(gmh::kAppTitle));
    mdi_->setViewMode(QMdiArea::SubWindowView);
    setCentralWidget(mdi_);
    resize(1024, 720);
}

} // namespace gmh::frame
