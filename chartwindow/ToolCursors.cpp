#include "chartwindow/ToolCursors.h"

#include <algorithm>
#include <QCursor>
#include <QPixmap>
#include <filesystem>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "chartwindow/ChartSurface.h"
#include "chartwindow/ChartWindow.h"
#include "chartwindow/PastePreview.h"
#include "document/ViewRecords.h"
#include "editing/Paste.h"
#include "platform/FileIO.h"
#include "platform/FixedText.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"

namespace gmh::chartwindow {

namespace {

namespace fs = std::filesystem;

struct HotSpot {
    int x = 0;
    int y = 0;
};

// One short line for each cursor file; a longer list is not one of ours and is not read.
constexpr uint64_t kMaxHotSpotListBytes = 64 * 1024;

// The hot spot listed for the file; the top-left corner when the list lacks it or is unreadable
// (also when it is not a regular file or longer than any list).
HotSpot ReadHotSpot(const fs::path& folder, const std::string& file)
{
    std::vector<uint8_t> bytes;
    try {
        bytes = ReadWholeFile(FindCaseInsensitive(folder, "hotspots.tsv"), kMaxHotSpotListBytes);
    } catch (const RuntimeError&) {
        return {};
    }
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name;
        HotSpot spot;
        if (!std::getline(fields, name, '\t') || !(fields >> spot.x >> spot.y))
            continue;
        if (EqualsIgnoringCase(name, file))
            return {std::clamp(spot.x, 0, 255), std::clamp(spot.y, 0, 255)};
    }
    return {};
}

enum class MissingName { File, FullPath };

void ShowCursorFile(const char* file, MissingName missing = MissingName::File)
{
    ChartWindow* w = ActiveChartWindow();
    if (!w)
        return;
    const fs::path folder = paths::shippedDataFolder() / "cursors";
    const fs::path found = FindCaseInsensitive(folder, file);
    if (found.empty()) {
        const std::string name = missing == MissingName::FullPath ? (folder / file).string() : std::string(file);
        CurrentPrompt().message("Could not load cursor file " + name);
        return;
    }
    QPixmap picture;
    if (!picture.load(QString::fromStdString(found.string())))
        return;
    const HotSpot spot = ReadHotSpot(folder, found.filename().string());
    w->Graph().setCursor(QCursor(picture, std::min(spot.x, picture.width() - 1), std::min(spot.y, picture.height() - 1)));
}

} // namespace

void SetAutoBSCursor() { ShowCursorFile("AUTOBS.png"); }
void SetEraseCursor() { ShowCursorFile("ERASE.png"); }
void SetFillCursor() { ShowCursorFile("FILL.png"); }
void SetIdentifyCursor() { ShowCursorFile("IDENTIFY.png", MissingName::FullPath); }
void SetLineEditCursor() { ShowCursorFile("LINEEDIT.png"); }
void SetMoveCursor() { ShowCursorFile("MOVE.png"); }
void SetCrosshairCursor() { ShowCursorFile("CROSHAIR.png"); }

void SetPasteCursor(int32_t kind)
{
    ShowCursorFile(kind == 0 ? "PASTE.png" : "PASTEFIL.png");
    // The preview belongs to a waiting paste; the cursor alone prepares none.
    ChartWindow* w = ActiveChartWindow();
    if (!w || (w->edit().iPastePending == 0 && w->edit().iPatternPending == 0))
        return;
    ReadPasteSize(w->view());
    PreparePastePreview();
}

void ResetCursor()
{
    if (ChartWindow* w = ActiveChartWindow())
        w->Graph().unsetCursor();
}

} // namespace gmh::chartwindow
