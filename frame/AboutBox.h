#pragma once
// The about box: the splash while the frame loads, and the Help menu's About box.
#include <QDialog>
#include <string>
#include <vector>

class QPushButton;

namespace gmh::frame {

class GMXAbout : public QDialog {
public:
    // `contactLines` are shown under the release line; none are configured by default.
    explicit GMXAbout(const std::vector<std::string>& contactLines = {}, QWidget* parent = nullptr);

    // The OK button shows only when the box is the Help menu's About box.
    QPushButton* okButton() const { return ok_; }

private:
    QPushButton* ok_ = nullptr;
};

} // namespace gmh::frame
