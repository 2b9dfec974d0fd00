// Paste From File: a chart file made into a block text, whole or one pattern's rectangle (the
// first input byte chooses, the next sixteen give the rectangle). The text the program makes
// must be a block its own paste accepts, of the size it reports.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>

#include "editing/ClipboardBlock.h"
#include "editing/PasteFromFile.h"
#include "fuzz/FuzzSupport.h"
#include "platform/RuntimeError.h"

using namespace gmh;
using namespace gmh::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 17)
        return 0;
    const bool wholeFile = data[0] % 2 == 0;
    PatternRecord pattern;
    int32_t box[4];
    std::memcpy(box, data + 1, sizeof box);
    pattern.left = box[0], pattern.top = box[1], pattern.right = box[2], pattern.bottom = box[3];
    PasteFileText made;
    try {
        made = MakePasteFileText(std::span<const uint8_t>(data + 17, size - 17), wholeFile ? -1 : 0, pattern);
    } catch (const RuntimeError&) {
        return 0;
    }
    const BlockReading reading = ReadClipboardBlock(made.text);
    if (reading.fault != BlockFault::None)
        std::fprintf(stderr, "refused: %s\n", reading.reason.c_str());
    FuzzCheck(reading.fault == BlockFault::None, "Paste From File made a block its paste refuses");
    FuzzCheck(reading.block.width == made.width && reading.block.height == made.height,
              "Paste From File reports another size than its block's");
    return 0;
}
