#include "import/GifCodes.h"

#include <algorithm>

namespace gmh::imports {

namespace {

// A GIF's code table holds 4096 entries, its codes are at most 12 bits.
constexpr uint32_t kTableEntries = 4096;
constexpr uint8_t kWidestCodeBits = 12;

} // namespace

GifCodePixels::GifCodePixels(uint8_t minimumCodeBits)
    : minimumBits_(minimumCodeBits),
      clear_(minimumCodeBits <= kWidestCodeBits ? 1u << minimumCodeBits : 0),
      stopped_(minimumCodeBits > kWidestCodeBits)
{
    restartTable();
}

void GifCodePixels::restartTable()
{
    codeBits_ = minimumBits_ + 1;
    next_ = clear_ + 2;
    widerAt_ = 2 * clear_;
}

void GifCodePixels::add(uint8_t byte)
{
    if (stopped_)
        return;
    held_ |= uint32_t{byte} << heldBits_;
    heldBits_ += 8;
    while (heldBits_ >= codeBits_ && !stopped_) {
        const uint32_t code = held_ & ((1u << codeBits_) - 1);
        held_ >>= codeBits_;
        heldBits_ -= codeBits_;
        take(code);
    }
}

// As Qt's reader takes a code: a clear code restarts the table (the first one of a run of them, as
// the reader does), the end code ends the data, the first code after a clear is one pixel, and
// each code after it adds the entry of the code before it and one pixel, while the table has room.
// A code one beyond the table is the code before it and its first pixel again; the reader refuses
// it after a code that is itself beyond a table that no longer grows.
void GifCodePixels::take(uint32_t code)
{
    if (code == clear_) {
        if (!needFirst_)
            restartTable();
        needFirst_ = true;
        return;
    }
    const bool previousKnown = previous_ < clear_ || (previous_ > clear_ + 1 && previous_ < next_);
    if (code == clear_ + 1 || (needFirst_ && code > clear_) ||
        (!needFirst_ && (code > next_ || (code == next_ && !previousKnown)))) {
        stopped_ = true;
        return;
    }
    int64_t drawn = 1;
    if (!needFirst_) {
        drawn = code == next_ ? length(previous_) + 1 : length(code);
        if (next_ < kTableEntries) {
            lengths_[next_] = int32_t(length(previous_) + 1);
            if (++next_ >= widerAt_ && widerAt_ < kTableEntries) {
                widerAt_ *= 2;
                ++codeBits_;
            }
        }
    }
    needFirst_ = false;
    previous_ = code;
    pixels_ += drawn;
}

namespace {

// Qt's reader's steps through the rows of a picture: `pass` 0 top to bottom, 1 to 4 the passes of
// an interlaced picture, with the reader's own turns where a pass has no row (`bottom` is the last
// row of the picture on the screen).
int64_t NextRow(int& pass, int64_t row, int64_t top, int64_t bottom)
{
    switch (pass) {
    case 0: return row + 1;
    case 1:
        if (row + 8 <= bottom)
            return row + 8;
        pass = 2;
        if (top + 4 <= bottom)
            return top + 4;
        if (top + 2 <= bottom)
            return top + 2;
        pass = 0;
        return top + 1;
    case 2:
        if (row + 8 <= bottom)
            return row + 8;
        pass = 3;
        return top + 2 <= bottom ? top + 2 : top + 1;
    case 3:
        if (row + 4 <= bottom)
            return row + 4;
        pass = 4;
        return top + 1;
    default: return row + 2;
    }
}

} // namespace

std::vector<int64_t> GifDrawnRows(const GifPlace& place, int64_t pixels)
{
    std::vector<int64_t> drawn(size_t(std::max<int64_t>(place.screenHeight, 0)), 0);
    if (place.width <= 0 || place.left >= place.screenWidth)
        return drawn;
    const int64_t across = std::max<int64_t>(0, std::min(place.left + place.width, place.screenWidth) - place.left);
    const int64_t end = std::min(place.top + place.height, place.screenHeight);
    const int64_t bottom = std::max<int64_t>(0, end - 1);
    const auto draw = [&](int64_t row, int64_t count) {
        if (row < end)
            drawn[size_t(row)] = std::max(drawn[size_t(row)], std::min(count, across));
    };
    int pass = place.interlaced ? 1 : 0;
    int64_t row = place.top;
    for (int64_t whole = pixels / place.width; whole > 0 && row < place.screenHeight; --whole) {
        draw(row, across);
        row = NextRow(pass, row, place.top, bottom);
    }
    if (row < place.screenHeight)
        draw(row, pixels % place.width);
    return drawn;
}

} // namespace gmh::imports
