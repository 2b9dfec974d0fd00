// The pattern library as Select Pattern Library reads it: its pattern list. A list read must
// hold at most the tools it can have, each pattern with its name.
#include <cstddef>
#include <cstdint>

#include "document/PatternLibrary.h"
#include "fuzz/FuzzSupport.h"

using namespace gmh;
using namespace gmh::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SilentPrompt prompt;
    PromptScope promptScope{prompt};
    const auto folder = FreshFolder("library");
    WriteBytes(folder / "Library.GMX", {data, size});
    sPatternLibraryFile = (folder / "Library.GMX").string();
    sPatternLibraryName = "Library";
    iLibraryPatternCount = -1;
    if (ReadPatternLibrary()) {
        FuzzCheck(iLibraryPatternCount >= -1 && iLibraryPatternCount < kLibraryPatternTools,
                  "a library lists more patterns than it has tools");
    } else {
        FuzzCheck(iLibraryPatternCount == -1 && sPatternLibraryFile.empty(),
                  "a refused library left a library chosen");
    }
    return 0;
}
