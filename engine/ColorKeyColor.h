#pragma once
// One floss color of a color-key entry. The engine reads arrays of these by address and the
// chart file stores them byte for byte, so the layout and its (zeroed) padding are fixed.
#include <cstddef>
#include <cstdint>

namespace gmh {

struct ColorKeyColor {
    uint8_t company[3];       // floss company code
    uint8_t pad0 = 0;
    uint8_t number[7];        // color number
    uint8_t pad1 = 0;
    uint8_t longName[40];
    uint8_t shortName[15];
    uint8_t pad2 = 0;
    int32_t red = -1;         // 0 to 255; -1 = no color
    int32_t green = 0;
    int32_t blue = 0;
    int32_t rgb = 0;          // red in the low byte
    uint8_t equivalent[7];    // number of the equivalent color of the reference company
    uint8_t pad3 = 0;
    int32_t family = 0;
    int32_t item = 0;
    int32_t strands = 0;

    // The empty color: blank text fields, red -1, everything else zero. It stands for "no floss".
    ColorKeyColor();
    static ColorKeyColor empty() { return ColorKeyColor(); }
    bool isEmpty() const { return red < 0; }
};

static_assert(sizeof(ColorKeyColor) == 104);
static_assert(offsetof(ColorKeyColor, number) == 4);
static_assert(offsetof(ColorKeyColor, longName) == 12);
static_assert(offsetof(ColorKeyColor, shortName) == 52);
static_assert(offsetof(ColorKeyColor, red) == 68);
static_assert(offsetof(ColorKeyColor, green) == 72);
static_assert(offsetof(ColorKeyColor, blue) == 76);
static_assert(offsetof(ColorKeyColor, rgb) == 80);
static_assert(offsetof(ColorKeyColor, equivalent) == 84);
static_assert(offsetof(ColorKeyColor, family) == 92);
static_assert(offsetof(ColorKeyColor, item) == 96);
static_assert(offsetof(ColorKeyColor, strands) == 100);

} // namespace gmh
