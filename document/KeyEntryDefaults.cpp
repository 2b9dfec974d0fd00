/*
 * Gives key entries their starting values and translates old line styles; AssignLineStyleCode
 * marks slots in an array its caller carries from entry to entry, so that array must start zeroed
 * and serve the whole read.
 */
#include "document/KeyEntryDefaults.h"

#include "document/Geometry.h"

namespace gmh {

void InitKeySymbol(KeySymbol& entry)
{
    entry.spare[0] = 0;
    entry.spare[1] = 0;
    entry.spare[2] = -1;
    entry.spare[3] = 0;
    entry.spare[4] = 0;
}

void LineStyleDefaults(KeyLine& entry)
{
    switch (entry.style) {
    case 0:
        entry.factor1 = 1.0f;
        entry.factor2 = 0.9f;
        break;
    case 3:
    case 7:
    case 12:
    case 16:
        entry.factor1 = 1.0f;
        entry.factor2 = 1.0f;
        break;
    default: break;
    }
}

void AssignLineStyleCode(KeyLine& entry, LineStyleSlots& used)
{
    int32_t slot = -1;
    for (int32_t s = 0; s < 5; ++s)
        if (LineCodeFromIndex(s) == entry.style && used[static_cast<size_t>(s)] == 0)
            slot = s;
    // Styles 7, 7 and 0 in that order become 7, 0 and 3: the second finds slot 2 taken and gets
    // slot 0, which pushes the third on to slot 1.
    if (slot < 0)
        for (int32_t s = 0; s < 5 && slot < 0; ++s)
            if (used[static_cast<size_t>(s)] == 0)
                slot = s;
    if (slot >= 0) {
        used[static_cast<size_t>(slot)] = -1;
        entry.style = LineCodeFromIndex(slot);
    }
    // Runs last because the factors depend on the final code.
    LineStyleDefaults(entry);
}

void ConvertOldLineStyle(int32_t oldStyle, KeyLine& entry)
{
    struct Style {
        int32_t code;
        float first, second;
    };
    // Indexed by the old number. Several numbers share a code and differ in their factors: 4 and 5
    // both give code 4, with second factors 1.0 and 2.2.
    static constexpr Style kStyles[22] = {
        {0, 1.0f, 0.9f},  {1, 1.0f, 1.0f},  {2, 1.0f, 1.0f},  {3, 1.0f, 1.0f},  {4, 1.0f, 1.0f},  {4, 1.0f, 2.2f},
        {5, 1.0f, 1.0f},  {5, 1.0f, 2.2f},  {6, 1.0f, 1.0f},  {6, 1.0f, 1.5f},  {7, 1.0f, 1.0f},  {8, 1.0f, 1.0f},
        {0, 1.0f, 0.1f},  {9, 1.0f, 1.0f},  {9, 2.0f, 1.0f},  {10, 1.0f, 1.0f}, {10, 2.0f, 1.0f}, {0, 1.0f, 2.0f},
        {11, 1.0f, 1.0f}, {12, 1.0f, 1.0f}, {13, 1.0f, 1.0f}, {14, 1.0f, 1.0f},
    };
    if (oldStyle < 0 || oldStyle > 21)
        return;
    const Style& s = kStyles[oldStyle];
    entry.style = s.code;
    entry.factor1 = s.first;
    entry.factor2 = s.second;
}

} // namespace gmh
