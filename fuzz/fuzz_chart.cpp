// Chart files as the program opens them: an ordinary chart (Open, Revert To Saved), the color
// key alone (the palette chart) or a library chart. The first input byte chooses which; the
// rest is the file. A chart the reader accepts must be consistent (every part, knot and line
// names an entry of its key and lies on the grid), must open again after a save as the same
// chart, and a second save must give the same bytes.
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

struct Opened {
    ChartState state;
    std::vector<uint8_t> saved;
    bool fontLibrary = false; // its glyph boxes are made anew from its header at each save
};

// Reads `file` of `folder` into a fresh slot; when read, saves it under `saveAs` and gives
// what was read and the bytes saved.
std::optional<Opened> openAndSave(const fs::path& folder, const std::string& file, bool keyOnly, bool library,
                                  const fs::path& saveFolder, const std::string& saveAs)
{
    // A small blackboard keeps a run quick; a larger chart enlarges it as it does a window's.
    ChartSlot slot(40, 40);
    const bool checked = keyOnly || library || CheckChartFile(slot.view(), folder, file);
    if (!ReadChart(ChartSlot::kSlot, slot.view(), folder, file, keyOnly, library)) {
        FuzzCheck(keyOnly || library || !checked, "the check accepted a file that the read refused");
        return std::nullopt;
    }
    FuzzCheck(checked, "the read accepted a file that the check refused");
    CheckChartConsistent(slot.graph(), slot.view(), "a read");
    Opened opened{CaptureChart(slot.graph(), slot.view()), {}, ChartHeaders[ChartSlot::kSlot].iLibraryKind == 1};
    slot.graph().setChartName(saveAs);
    FuzzCheck(SaveChart(ChartSlot::kSlot, saveFolder, false, keyOnly, saveAs), "a chart read could not be saved");
    // Library charts and the palette chart go to the per-user folders.
    for (const fs::path& dir : {saveFolder, paths::userDataFolder(), paths::userDataFolder() / "FontLibrary",
                                paths::userDataFolder() / "PatternLibrary"}) {
        const fs::path found = FindCaseInsensitive(dir, saveAs + ".GMX");
        if (!found.empty()) {
            opened.saved = ReadBytes(found);
            // The next open reads it from the save folder, whichever folder the save chose.
            if (found.parent_path() != saveFolder)
                fs::rename(found, saveFolder / (saveAs + ".GMX"));
            break;
        }
    }
    FuzzCheck(!opened.saved.empty(), "the saved chart was not found");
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

    const std::optional<Opened> first = openAndSave(folder, "input.gmx", keyOnly, library, folder, "first");
    if (!first)
        return 0;
    const std::optional<Opened> second = openAndSave(folder, "first.GMX", keyOnly, library, folder, "second");
    FuzzCheck(second.has_value(), "a saved chart does not open again");
    FuzzCheck(first->fontLibrary || second->state == first->state, "a saved chart opens as another chart");
    const std::optional<Opened> third = openAndSave(folder, "second.GMX", keyOnly, library, folder, "third");
    FuzzCheck(third.has_value() && third->state == second->state, "a chart saved twice opens as another chart");
    FuzzCheck(third->saved == second->saved, "a second save gives other bytes");
    return 0;
}
