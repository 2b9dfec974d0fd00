#pragma once
// The program's one ordering of records by text keys: an index array is reordered so that the
// keys it points at rise by character code (bytes compared unsigned), equal keys keeping their
// order. Color keys, floss tables and line lists all sort their display order through it.
#include <cstdint>
#include <span>
#include <string>

namespace gmh {

// Orders the first keys.size() positions of `index` (each holding an index into `keys`) by
// their keys; positions past keys.size() are left alone. The result is the stable order of the
// index as given. Returns true when any two positions changed places.
// Throws std::out_of_range when `index` is shorter than `keys` or names a key that is not there.
bool SortIndexByKey(std::span<const std::string> keys, std::span<int32_t> index);

} // namespace gmh
