// Snapshot sets as Undo and recovery read them back. The input holds the four files of a set,
// each but the last behind its length (four bytes). A set the chart accepts must leave it
// consistent, its copy must be a block the paste accepts, and it must save and open again.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <span>
#include <vector>

#include "document/ChartFiles.h"
#include "document/Snapshots.h"
#include "document/ViewRecords.h"
#include "editing/ClipboardBlock.h"
#include "editing/ClipboardCopy.h"
#include "fuzz/FuzzSupport.h"

using namespace gmh;
using namespace gmh::fuzz;

namespace {

// The next part of the input: behind its length, or the rest for the last one.
std::span<const uint8_t> nextPart(std::span<const uint8_t>& rest, bool last)
{
    if (last)
        return std::exchange(rest, {});
    uint32_t length = 0;
    if (rest.size() >= 4)
        std::memcpy(&length, rest.data(), 4);
    rest = rest.subspan(std::min<size_t>(4, rest.size()));
    const size_t take = std::min<size_t>(length, rest.size());
    const std::span<const uint8_t> part = rest.first(take);
    rest = rest.subspan(take);
    return part;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SilentPrompt prompt;
    PromptScope promptScope{prompt};
    const auto folder = FreshFolder("snapshot");
    {
        ChartSlot slot(60, 40);
        CGMGraph& graph = slot.graph();
        const std::string nameA = SnapshotFileName(graph.SnapPrefix(), 'A', 0);
        std::span<const uint8_t> rest(data, size);
        for (char letter : {'A', 'B', 'C', 'D'})
            WriteBytes(CGMGraph::SnapshotFolder() / WithSetLetter(nameA, letter), nextPart(rest, letter == 'D'));
        if (!graph.RestoreSnapshot(slot.view(), nameA))
            return 0;
        CheckChartConsistent(graph, slot.view(), "a snapshot restore");

        EditState& edit = EditStates[ChartSlot::kSlot];
        edit.iSelBox = -1;
        edit.iSelX1 = edit.iSelY1 = 0;
        edit.iSelX2 = slot.view().iBlackboardWidth * slot.view().iCellWidth;
        edit.iSelY2 = slot.view().iBlackboardHeight * slot.view().iCellHeight;
        FuzzCheck(ReadClipboardBlock(CopyBlockText(graph, slot.view(), edit)).fault == BlockFault::None,
                  "the copy of a restored chart is refused by the paste");
        graph.setChartName("restored");
        FuzzCheck(SaveChart(ChartSlot::kSlot, folder, false, false), "a restored chart could not be saved");
    }
    ChartSlot reopened(60, 40);
    FuzzCheck(ReadChart(ChartSlot::kSlot, reopened.view(), folder, "restored.GMX", false, false).read,
              "a restored chart, saved, does not open again");
    return 0;
}
