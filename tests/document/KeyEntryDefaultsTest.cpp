/*
 * Checks the values that color-key entries receive when they are set up: line style codes handed
 * out from five slots, old line styles converted by table, and the fixed fields of a symbol entry.
 * Each slot code is given once, and the slots in use are carried from call to call.
 */
#include "document/KeyEntryDefaults.h"

#include <gtest/gtest.h>

namespace gmh {
namespace {

TEST(KeyEntryDefaults, LineStylesTakeTheFiveSlotCodesOnceEach)
{
    LineStyleSlots used{};
    // The second 3 finds its slot taken and gets the free code 0, and 5 is no slot code and gets
    // 7. The later 0 is taken by then and gets 12, the last one left. With all slots used, 7 stays
    // as read.
    const int32_t read[] = {3, 3, 5, 16, 0, 7};
    const int32_t given[] = {3, 0, 7, 16, 12, 7};
    for (size_t i = 0; i < 6; ++i) {
        KeyLine l;
        l.style = read[i];
        l.factor1 = 2.0f, l.factor2 = 2.0f;
        AssignLineStyleCode(l, used);
        EXPECT_EQ(l.style, given[i]) << i;
        // The slot codes' factors are reset, also when all five slots were taken.
        EXPECT_FLOAT_EQ(l.factor2, given[i] == 0 ? 0.9f : 1.0f) << i;
    }
    EXPECT_EQ(used, (LineStyleSlots{-1, -1, -1, -1, -1}));
}

TEST(KeyEntryDefaults, OldLineStylesConvertByTable)
{
    struct Case {
        int32_t old, code;
        float first, second;
    };
    const Case cases[] = {{0, 0, 1.0f, 0.9f}, {5, 4, 1.0f, 2.2f}, {12, 0, 1.0f, 0.1f},
                          {14, 9, 2.0f, 1.0f}, {17, 0, 1.0f, 2.0f}, {21, 14, 1.0f, 1.0f}};
    for (const Case& c : cases) {
        KeyLine l;
        ConvertOldLineStyle(c.old, l);
        EXPECT_EQ(l.style, c.code) << c.old;
        EXPECT_FLOAT_EQ(l.factor1, c.first) << c.old;
        EXPECT_FLOAT_EQ(l.factor2, c.second) << c.old;
    }
    KeyLine untouched;
    untouched.style = 9;
    // Numbers on either side of the table leave the entry as it was.
    ConvertOldLineStyle(22, untouched);
    ConvertOldLineStyle(-1, untouched);
    EXPECT_EQ(untouched.style, 9);
}

TEST(KeyEntryDefaults, ASymbolEntryGetsItsFixedLongsAndKeepsItsGlyph)
{
    KeySymbol s;
    s.glyph = 42;
    for (int32_t& v : s.spare)
        v = 5;
    // Marks a field that the call must not reset.
    s.reserved[1] = 8;
    InitKeySymbol(s);
    EXPECT_EQ(s.glyph, 42);
    EXPECT_EQ(s.spare[0], 0);
    EXPECT_EQ(s.spare[2], -1);
    EXPECT_EQ(s.spare[4], 0);
    EXPECT_EQ(s.reserved[1], 8);
}

} // namespace
} // namespace gmh
