#pragma once
// A tab widget whose tab changes pass a veto first. Before a change takes effect the handler hears
// which tab is being left and which is chosen, and may refuse it; a refused change leaves the
// tab that was selected. Every way of changing tabs goes through it (a click, the keyboard, the
// wheel, code), because the check runs on the change itself and a refusal selects the old tab
// again before anything is painted.
#include <QTabWidget>
#include <functional>

namespace gmh::controls {

class VetoTabWidget : public QTabWidget {
    Q_OBJECT
public:
    // Gets the tab being left and the tab chosen; false refuses the change.
    using BeforeTabClick = std::function<bool(int leaving, int chosen)>;

    explicit VetoTabWidget(QWidget* parent = nullptr);
    void setBeforeTabClick(BeforeTabClick handler) { before_ = std::move(handler); }

signals:
    // A change that was let through (the handler's answer was true).
    void tabClick(int tab);

private:
    void changed(int tab);

    BeforeTabClick before_;
    int selected_ = -1;
    bool reverting_ = false;
};

} // namespace gmh::controls
