#pragma once
// The open, save and font dialogs shown with Qt. The file dialogs are Qt's own, never the
// desktop's: only Qt's can refuse a name while it is still open, and only Qt's takes extra rows.
#include "platform/FileDialogs.h"

class QString;

namespace gmh::qt {

class QtFileDialogs : public FileDialogs {
public:
    std::optional<std::filesystem::path> open(const FileDialogRequest& request) override;
    std::optional<std::filesystem::path> save(const FileDialogRequest& request) override;
    std::optional<FontChoice> font(const FontChoice& initial) override;
    // The save dialog with two rows below the file type: "Paper size:" and "Orientation:".
    std::optional<std::filesystem::path> saveWithSheet(const FileDialogRequest& request, SheetChoice& sheet) override;
};

// A "|"-separated filter as Qt's ";;"-separated name filters, each pattern in lower and upper
// case so that files match without regard to case ("*.gmx" finds "CHART.GMX").
QString QtNameFilters(const std::string& filter);

} // namespace gmh::qt
