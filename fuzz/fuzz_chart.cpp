// Chart files as the program opens them: an ordinary chart (Open, Revert To Saved), the color
// key alone (the palette chart) or a library chart. The first input byte chooses which; the
// rest is the file. A chart the reader accepts must be consistent (every part, knot and line
// names an entry of its key and lies on the grid), must open again after a save as the same
// chart, and a second save must give the same bytes.
//
// The blackboard is the window's, not the chart's: a read enlarges it to hold the area the file
// announces, and a save writes the area in use, so the first reopen may find a smaller board
// holding the same chart. A read may enlarge the board to a million cells, and every capture and
// check visits each cell, so such an input would take a second where an ordinary one takes
// milliseconds: a board beyond kMaxRoundTripCells is read and checked, but not saved and reopened.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "document/ChartFiles.h"
#include "document/ChartHeader.h"
#include "fuzz/FuzzSupport.h"
#include "platform/FileIO.h"
#include "platform/Paths.h"

using namespace gmh;
using namespace gmh::fuzz;
namespace fs = std::filesystem;

namespace {

constexpr int32_t kBoard = 40;
constexpr int64_t kMaxRoundTripCells = 250 * 250;

struct Opened {
    ChartState state;
    std::vector<uint8_t> bytes;
    bool fontLibrary = false; // its glyph boxes are made anew from its header at each save
    bool saved = true;        // false: read and checked only, its board too large to go round
};

// Two captures of one chart, whatever the size of the boards they were read into.
bool sameChart(ChartState a, ChartState b)
{
    a.width = b.width = a.height = b.height = 0;
    return a == b;
}

// Reads `file` of `folder` into a fresh slot; when read, saves it under `saveAs` and gives
// what was read and the bytes saved (with `mayStop`, only what was read when the board is too
// large to go round).
std::optional<Opened> openAndSave(const fs::path& folder, const std::string& file, bool keyOnly, bool library,
                                  const fs::path& saveFolder, const std::string& saveAs, bool mayStop = false)
{
    // A small blackboard keeps a run quick; a larger chart enlarges it as it does a window's.
    ChartSlot slot(kBoard, kBoard);
    const bool checked = keyOnly || library || CheckChartFile(slot.view(), folder, file);
    if (!ReadChart(ChartSlot::kSlot, slot.view(), folder, file, keyOnly, library)) {
        FuzzCheck(keyOnly || library || !checked, "the check accepted a file that the read refused");
        return std::nullopt;
    }
    FuzzCheck(checked, "the read accepted a file that the check refused");
    FuzzCheck(!keyOnly || (slot.view().iBlackboardWidth == kBoard && slot.view().iBlackboardHeight == kBoard),
              "a palette chart read changed the blackboard");
    CheckChartConsistent(slot.graph(), slot.view(), "a read");
    if (mayStop && int64_t{slot.view().iBlackboardWidth} * slot.view().iBlackboardHeight > kMaxRoundTripCells) {
        Opened checkedOnly;
        checkedOnly.saved = false;
        return checkedOnly;
    }
    Opened opened{CaptureChart(slot.graph(), slot.view()), {}, ChartHeaders[ChartSlot::kSlot].iLibraryKind == 1};
    slot.graph().setChartName(saveAs);
    FuzzCheck(SaveChart(ChartSlot::kSlot, saveFolder, false, keyOnly, saveAs), "a chart read could not be saved");
    // Library charts and the palette chart go to the per-user folders.
    for (const fs::path& dir : {saveFolder, paths::userDataFolder(), paths::userDataFolder() / "FontLibrary",
                                paths::userDataFolder() / "PatternLibrary"}) {
        const fs::path found = FindCaseInsensitive(dir, saveAs + ".GMX");
        if (!found.empty()) {
            opened.bytes = ReadBytes(found);
            // The next open reads it from the save folder, whichever folder the save chose.
            if (found.parent_path() != saveFolder)
                fs::rename(found, saveFolder / (saveAs + ".GMX"));
            break;
        }
    }
    FuzzCheck(!opened.bytes.empty(), "the saved chart was not found");
    return opened;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int mode = data[0] % 3;
    const bool keyOnly = mode == 1, library = mode == 2;
    SilentPrompt prompt;
    PromptScope promptScope{prompt};
    const fs::path folder = FreshFolder("chart");
    WriteBytes(folder / "input.gmx", {data + 1, size - 1});

    const std::optional<Opened> first = openAndSave(folder, "input.gmx", keyOnly, library, folder, "first", true);
    if (!first || !first->saved)
        return 0;
    const std::optional<Opened> second = openAndSave(folder, "first.GMX", keyOnly, library, folder, "second");
    FuzzCheck(second.has_value(), "a saved chart does not open again");
    FuzzCheck(first->fontLibrary || sameChart(second->state, first->state), "a saved chart opens as another chart");
    const std::optional<Opened> third = openAndSave(folder, "second.GMX", keyOnly, library, folder, "third");
    FuzzCheck(third.has_value() && third->state == second->state, "a chart saved twice opens as another chart");
    FuzzCheck(third->bytes == second->bytes, "a second save gives other bytes");
    return 0;
}
