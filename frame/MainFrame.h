#pragma once
// The main frame: the window that holds the chart windows, the menus and the toolbar.
#include <QMainWindow>

class QMdiArea;

namespace gmh::frame {

class MainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit MainFrame(QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return mdi_; }

private:
    QMdiArea* mdi_ = nullptr;
};

} // namespace gmh::frame
