/*
 * Computes a chart from an indexed picture: it settles the color count and size, reduces the
 * palette, matches threads and writes one key entry per cell. Pixels are never compared by color
 * in the cell loop; a table built once per conversion takes each palette index straight to its key
 * entry. The reduction must run before threads are matched and that table is built, since both
 * read its results from the palette tables. Those tables must already hold channels and counts for
 * the same picture, which ComputeConversionOfPicture arranges by filling a fresh set from the
 * leaned copy.
 */
#include "import/PictureConversion.h"

#include <algorithm>
#include <cmath>

#include "import/FlossMatch.h"
#include "import/IndexedResize.h"
#include "import/ThreadLean.h"
#include "platform/BasicNumerics.h"

namespace gmh::imports {

namespace {

// The largest copy a conversion resizes to; beyond it the resize fails quietly and the picture
// keeps its size, as any failing resize does.
constexpr int64_t kLargestResize = int64_t(256) * 1024 * 1024;

// The sign is dropped, so "-12" asks for the same size as "12".
float Magnitude(const std::string& text) { return std::abs(static_cast<float>(Val(text))); }

// Raises one board side in place and only ever sets the flags, so both sides can share the same
// grown flag.
int32_t GrowSide(int32_t picture, int32_t& board, bool& grown, bool& truncated)
{
    if (picture <= board)
        return board;
    // A picture side of 101 gives 110 and one of 110 stays 110. The sum is 64-bit so that a side
    // near the int32_t limit cannot overflow.
    const int64_t next = (int64_t(picture) + 9) / 10 * 10;
    if (next <= kMaxBlackboard) {
        board = static_cast<int32_t>(next);
        grown = true;
    } else {
        // A board already at the limit or beyond is not changed or reported as grown, only the
        // truncation is.
        if (board < kMaxBlackboard) {
            board = kMaxBlackboard;
            grown = true;
        }
        truncated = true;
    }
    return board;
}

// The picture at the requested size: a resized copy, or the picture itself.
struct Sized {
    int32_t width, height;
    std::vector<uint8_t> pixels;  // the resized copy, rows of `width`; empty when not resized
    IndexedView view(const IndexedView& original) const
    {
        if (pixels.empty())
            return original;
        // The view points into pixels, so this object must outlive it. The original palette still
        // applies because resizing yields indexes, not new colors.
        return {width, height, width, pixels.data(), original.palette};
    }
};

Sized ResizeToRequestedSize(const IndexedView& picture, const ConversionSettings& settings)
{
    Sized sized{picture.width, picture.height, {}};
    int32_t columns = 0, rows = 0;
    // An unusable request, an unchanged size and an oversized copy all return with pixels empty,
    // which makes view hand back the original.
    if (!RequestedSize(settings, columns, rows) || (columns == picture.width && rows == picture.height) ||
        int64_t(columns) * rows > kLargestResize)
        return sized;
    sized = {columns, rows, std::vector<uint8_t>(static_cast<size_t>(columns) * static_cast<size_t>(rows))};
    ResizeIndexed(picture, columns, rows, sized.pixels.data(), columns);
    return sized;
}

} // namespace

int32_t RequestedColorCount(const std::string& noColors, float fColorsUsed)
{
    // A negative count is no count: it gives the most colors, like 0 and an empty box. (Taking its
    // magnitude would make "-5" five colors; the box itself never holds a negative number once it
    // has lost the focus.)
    int32_t n = CLng(Val(noColors));
    if (n > kMaxChartColors || n <= 0)
        n = kMaxChartColors;
    // The count in use limits the request: "20" with 12 colors used gives 12.
    if (fColorsUsed < n)
        n = CLng(fColorsUsed);
    // A picture always has a color; without one counted, its most used entry still needs a key entry.
    return std::max(n, 1);
}

bool RequestedSize(const ConversionSettings& settings, int32_t& columns, int32_t& rows)
{
    if (settings.ResizeOpt == 0) {
        const float fh = Magnitude(settings.ScaleHeight);
        const float fc = Magnitude(settings.FabricCount);
        if (fh <= 0 || fc <= 0)
            return false;
        // Fabric count 14 with a height of 2.5 and a width of 3 gives 35 rows and 42 columns. A
        // missing width leaves columns at 0 and fails the final test.
        rows = CLng(fc * fh);
        columns = CLng(fc * Magnitude(settings.ScaleWidth));
    } else {
        columns = CLng(Magnitude(settings.ScaleWidth));
        rows = CLng(Magnitude(settings.ScaleHeight));
    }
    return columns > 0 && rows > 0;
}

BlackboardGrowth GrowBlackboard(int32_t pictureWidth, int32_t pictureHeight, int32_t boardWidth, int32_t boardHeight)
{
    BlackboardGrowth g{boardWidth, boardHeight, false, false, false};
    GrowSide(pictureWidth, g.width, g.grown, g.tooWide);
    GrowSide(pictureHeight, g.height, g.grown, g.tooTall);
    return g;
}

ConversionResult ComputeConversion(const IndexedView& picture, PaletteTables& tables, std::span<const FlossEntry> floss,
                                   const ConversionSettings& settings, int32_t boardWidth, int32_t boardHeight,
                                   const ConversionProgress& progress)
{
    ConversionResult result;
    // Leaves before the tables are touched, with an empty result.
    if (picture.width <= 0 || picture.height <= 0 || floss.empty())
        return result;
    const int32_t n = RequestedColorCount(settings.NoColors, tables.fColorsUsed);
    const Sized sized = ResizeToRequestedSize(picture, settings);
    const IndexedView copy = sized.view(picture);
    result.pictureWidth = copy.width;
    result.pictureHeight = copy.height;
    result.board = GrowBlackboard(copy.width, copy.height, boardWidth, boardHeight);

    ReduceColorsByPopularity(tables, n, settings.ComparisonMethod);
    // Rank i is also key entry i, so pushing in this order lines the threads up with
    // iKeyOfPalette. Nothing is merged here: there are always n threads.
    for (int32_t i = 0; i < n; ++i) {
        const auto p = static_cast<size_t>(tables.iPopularOrder[static_cast<size_t>(i)]);
        ColorKeyColor color;
        color.strands = 0;
        MatchFlossColor(tables.iRed[p], tables.iGreen[p], tables.iBlue[p], color, floss, settings.ComparisonMethod);
        result.flosses.push_back(color);
    }

    std::array<uint8_t, 256> keyOfIndex{};
    const std::array<uint8_t, 256> entries = EntriesOfIndexes(tables, copy);
    // Joins two steps: if index 9 has the color of entry 4 and entry 4 maps to key 2, pixels of
    // index 9 become 2. Keys stay below n, at most 108, so they fit a byte.
    for (size_t index = 0; index < 256; ++index)
        keyOfIndex[index] = static_cast<uint8_t>(tables.iKeyOfPalette[entries[index]]);
    result.columns = std::min(copy.width, result.board.width);
    result.rows = std::min(copy.height, result.board.height);
    result.cells.resize(static_cast<size_t>(result.columns) * static_cast<size_t>(result.rows));
    // Runs over the whole copy even when the board cuts it off, so that progress follows the
    // picture's width; columns past the board store nothing.
    for (int32_t x = 0; x < copy.width; ++x) {
        if (x < result.columns)
            for (int32_t y = 0; y < result.rows; ++y)
                result.cells[static_cast<size_t>(x) * static_cast<size_t>(result.rows) + static_cast<size_t>(y)] =
                    keyOfIndex[copy.index(x, y)];
        // A single column would divide by zero; five columns report 0, 25, 50, 75 and 100.
        if (progress)
            progress(copy.width == 1 ? 100 : IntDiv(x * 100, copy.width - 1));
    }
    if (progress)
        progress(100);
    return result;
}

ConversionResult ComputeConversionOfPicture(const IndexedView& picture, float fColorsPossible,
                                            std::span<const FlossEntry> floss, const ConversionSettings& settings,
                                            int32_t boardWidth, int32_t boardHeight, const ConversionProgress& progress)
{
    const LeanedPicture leaned = LeanPictureTowardThreads(picture, floss, settings.ComparisonMethod);
    const IndexedView copy = leaned.view(picture);
    PaletteTables tables;
    // The leaned copy serves as both working and display picture, so the counts refer to the very
    // colors that are converted. No band is passed: the whole picture counts.
    ReadWorkingPalette(tables, copy, copy, fColorsPossible);
    return ComputeConversion(copy, tables, floss, settings, boardWidth, boardHeight, progress);
}

} // namespace gmh::imports
