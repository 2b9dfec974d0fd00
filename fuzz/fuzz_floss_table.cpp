// Floss tables (.CLR) as the program reads them. A table read and written again must read as
// the same table.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "colorkey/FlossTableFile.h"
#include "fuzz/FuzzSupport.h"
#include "platform/RuntimeError.h"

using namespace gmh;
using namespace gmh::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FlossTableContents first;
    try {
        first = ParseFlossTable(std::span<const uint8_t>(data, size), "DMC");
    } catch (const RuntimeError&) {
        return 0;
    }
    const int32_t last = first.header.LastIndex;
    FuzzCheck(last >= -1 && static_cast<size_t>(last + 1) <= first.entries.size(), "a table has fewer entries than it says");
    std::vector<int32_t> order(first.entries.size());
    SortFlossIndex(first.entries, false, order);
    const std::vector<uint8_t> written = SerializeFlossTable(first.header, first.entries, order);
    FlossTableContents second;
    try {
        second = ParseFlossTable(written, "DMC");
    } catch (const RuntimeError&) {
        FuzzCheck(false, "a table written by the program cannot be read back");
    }
    FuzzCheck(second.header.LastIndex == last, "a table written back has another number of entries");
    // Written in number order, it is already sorted: a second write keeps the order.
    std::vector<int32_t> orderAgain(second.entries.size());
    SortFlossIndex(second.entries, false, orderAgain);
    const std::vector<uint8_t> again = SerializeFlossTable(second.header, second.entries, orderAgain);
    FuzzCheck(again == written, "a table written twice gives other bytes");
    return 0;
}
