#include "platform/SortIndex.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace gmh {

bool SortIndexByKey(std::span<const std::string> keys, std::span<int32_t> index)
{
    if (index.size() < keys.size())
        throw std::out_of_range("SortIndexByKey: index shorter than keys");
    const auto part = index.first(keys.size());
    for (const int32_t i : part)
        if (i < 0 || static_cast<size_t>(i) >= keys.size())
            throw std::out_of_range("SortIndexByKey: index names no key");
    // A stable sort gives exactly what passes of neighbour exchanges give, without their
    // quadratic cost on a table that arrives out of order.
    const std::vector<int32_t> before(part.begin(), part.end());
    std::stable_sort(part.begin(), part.end(), [&](int32_t a, int32_t b) {
        return keys[static_cast<size_t>(a)].compare(keys[static_cast<size_t>(b)]) < 0;
    });
    return !std::equal(before.begin(), before.end(), part.begin());
}

} // namespace gmh
