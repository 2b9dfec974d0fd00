#pragma once
// Gives a color key back the sort order it had, on every way out of a key print.
#include <cstdint>

#include "document/ColorKey.h"

namespace gmh::printing {

class KeySortKept {
public:
    explicit KeySortKept(CColorKey& key) : key_(key), order_(key.SortOrder()) {}
    ~KeySortKept() { key_.SetSortOrder(order_); }
    KeySortKept(const KeySortKept&) = delete;
    KeySortKept& operator=(const KeySortKept&) = delete;

private:
    CColorKey& key_;
    int32_t order_;
};

} // namespace gmh::printing
