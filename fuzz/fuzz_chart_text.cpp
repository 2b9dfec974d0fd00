// Font libraries as Chart Text reads them: the library is loaded, a text is measured and made
// into the clipboard block that Chart Text pastes. The block must be one the paste accepts.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "document/ChartHeader.h"
#include "document/ViewRecords.h"
#include "editing/ClipboardBlock.h"
#include "fuzz/FuzzSupport.h"
#include "import/LibraryText.h"
#include "platform/RuntimeError.h"

using namespace gmh;
using namespace gmh::fuzz;
using namespace gmh::imports;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SilentPrompt prompt;
    PromptScope promptScope{prompt};
    RunFolder();
    std::filesystem::create_directories(FontLibraryFolder());
    WriteBytes(FontLibraryFolder() / "Fuzzed.gmx", {data, size});
    ReleaseLibraryGraph();
    if (!EnsureLibraryGraph())
        return 0;
    LoadFontLibrary("Fuzzed");
    if (LibraryLoaded()) {
        constexpr int32_t kLibrarySlot = 10;
        const ChartHeader& header = ChartHeaders[kLibrarySlot];
        const std::string_view text = "Ab 3\r\n\nz!";
        const TextMeasure size = MeasureLibraryText(*LibraryGraph, header, text);
        try {
            const std::string block = LibraryTextBlock(*LibraryGraph, header, ChartViews[kLibrarySlot], text, size);
            const BlockReading reading = ReadClipboardBlock(block);
            if (reading.fault != BlockFault::None)
                std::fprintf(stderr, "refused: %s\n", reading.reason.c_str());
            FuzzCheck(reading.fault == BlockFault::None, "Chart Text made a block its paste refuses");
        } catch (const RuntimeError&) {
            // A block larger than its buffer is refused with a message; nothing to check.
        }
    }
    ReleaseLibraryGraph();
    return 0;
}
