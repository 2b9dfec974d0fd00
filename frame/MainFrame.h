#pragma once
// The main frame: the window that holds the chart windows, the menus and the toolbar.
#include <QMainWindow>

#include "controls/ToolBarControl.h"

class QMdiArea;

namespace gmh::controls {
class ToolBarView;
}

namespace gmh::frame {

class MainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit MainFrame(QWidget* parent = nullptr);
    ~MainFrame() override;

    QMdiArea* mdiArea() const { return mdi_; }
    // The toolbar control that holds every menu and tool of the frame.
    controls::ToolBarControl& toolBars() { return toolBars_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QMdiArea* mdi_ = nullptr;
    controls::ToolBarControl toolBars_;
    controls::ToolBarView* toolBarView_ = nullptr;
};

} // namespace gmh::frame
