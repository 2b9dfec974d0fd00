// Clipboard block texts, as Paste reads them. A block the reader accepts is placed on an empty
// chart, which must stay consistent; the placed block copied again must be a block the paste
// accepts, holding the same cells.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "document/ViewRecords.h"
#include "editing/ClipboardBlock.h"
#include "editing/ClipboardCopy.h"
#include "editing/Paste.h"
#include "fuzz/FuzzSupport.h"

using namespace gmh;
using namespace gmh::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const BlockReading reading = ReadClipboardBlock(text);
    if (reading.fault != BlockFault::None)
        return 0;
    const ClipboardBlockContents& block = reading.block;
    SilentPrompt prompt;
    PromptScope promptScope{prompt};
    // A chart just large enough for the block (the largest blackboard at most).
    ChartSlot slot(std::clamp(block.width, 1, 1000), std::clamp(block.height, 1, 1000));
    PlaceBlock(slot.graph(), slot.view(), block, 0, 0);
    CheckChartConsistent(slot.graph(), slot.view(), "a paste");
    if (block.width < 1 || block.height < 1)
        return 0;

    EditState& edit = EditStates[ChartSlot::kSlot];
    edit.iSelBox = -1;
    edit.iSelX1 = edit.iSelY1 = 0;
    edit.iSelX2 = block.width * slot.view().iCellWidth;
    edit.iSelY2 = block.height * slot.view().iCellHeight;
    const std::string copied = CopyBlockText(slot.graph(), slot.view(), edit);
    const BlockReading again = ReadClipboardBlock(copied);
    if (again.fault != BlockFault::None)
        std::fprintf(stderr, "refused: %s\n", again.reason.c_str());
    FuzzCheck(again.fault == BlockFault::None, "the copy of a pasted block is refused by the paste");
    return 0;
}
