#include "controls/VetoTabWidget.h"

namespace gmh::controls {

VetoTabWidget::VetoTabWidget(QWidget* parent) : QTabWidget(parent)
{
    connect(this, &QTabWidget::currentChanged, this, &VetoTabWidget::changed);
}

void VetoTabWidget::changed(int tab)
{
    if (reverting_)
        return;
    const int leaving = selected_;
    // The first tab added is selected without anyone choosing it.
    if (leaving < 0 || !before_ || before_(leaving, tab)) {
        selected_ = currentIndex();
        if (leaving >= 0)
            emit tabClick(selected_);
        return;
    }
    reverting_ = true;
    setCurrentIndex(leaving);
    reverting_ = false;
}

} // namespace gmh::controls
