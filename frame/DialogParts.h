#pragma once
// Pieces the frame's dialogs are laid out with.
#include <QString>
#include <initializer_list>
#include <utility>

class QDialog;
class QGroupBox;
class QPushButton;
class QWidget;

namespace gmh::frame {

// A captioned frame holding one labelled row per widget (an empty label: the widget alone).
QGroupBox* LabelledFrame(const char* caption, QWidget* parent,
                         std::initializer_list<std::pair<const char*, QWidget*>> rows);

// "OK" (the default button) and "Cancel" in a row, named as such, for the bottom of `dialog`'s
// layout; Cancel rejects, OK is the caller's to connect.
struct OkCancel {
    QWidget* row;
    QPushButton* ok;
    QPushButton* cancel;
};
OkCancel MakeOkCancel(QDialog& dialog);

} // namespace gmh::frame
