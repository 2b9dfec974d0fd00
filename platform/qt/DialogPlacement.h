#pragma once
// Where a dialog opens: centred on the screen, as every modal dialog of the program places
// itself when it loads.
#include <QWidget>

namespace gmh::qt {

// Left := (screen width - dialog width) \ 2, top likewise; a dialog larger than the screen opens
// at its left or top edge rather than beyond it.
void CentreOnScreen(QWidget& dialog);

} // namespace gmh::qt
