#include "import/ThreadLean.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <unordered_map>

#include "import/ColorDifference.h"
#include "import/FlossMatch.h"
#include "import/IndexedView.h"
#include "import/PaletteTables.h"

namespace gmh::imports {

namespace {

struct Thread {
    uint32_t rgb;
    Lab lab;
};

// The threads that have a color (a channel below 0 marks one without).
std::vector<Thread> ColoredThreads(std::span<const FlossEntry> threads)
{
    std::vector<Thread> colored;
    for (const FlossEntry& f : threads)
        if (f.Red >= 0 && f.Green >= 0 && f.Blue >= 0 && f.Red <= 255 && f.Green <= 255 && f.Blue <= 255)
            colored.push_back({MakeRgb(f.Red, f.Green, f.Blue), ToLab(f.Red, f.Green, f.Blue)});
    return colored;
}

uint32_t MatchedRgb(uint32_t c, std::span<const FlossEntry> table, int32_t comparisonMethod)
{
    const FlossEntry& f =
        table[static_cast<size_t>(NearestFloss(RedOf(c), GreenOf(c), BlueOf(c), table, comparisonMethod))];
    // A thread without a color matches no color we lean toward.
    if (f.Red < 0 || f.Green < 0 || f.Blue < 0 || f.Red > 255 || f.Green > 255 || f.Blue > 255)
        return 0;
    return MakeRgb(f.Red, f.Green, f.Blue);
}

} // namespace

std::vector<uint32_t> ThreadColors(std::span<const FlossEntry> threads)
{
    std::vector<uint32_t> colors;
    for (const Thread& t : ColoredThreads(threads))
        colors.push_back(t.rgb);
    return colors;
}

std::vector<uint32_t> LeanTowardThreads(std::span<const uint32_t> palette, std::span<const FlossEntry> threads,
                                        int32_t comparisonMethod)
{
    std::vector<uint32_t> leaned(palette.begin(), palette.end());
    const std::vector<Thread> colored = ColoredThreads(threads);
    if (colored.empty())
        return leaned;
    std::vector<Lab> coloredLabs;
    for (const Thread& t : colored)
        coloredLabs.push_back(t.lab);
    std::unordered_map<uint32_t, int> taken;
    for (uint32_t c : leaned)
        ++taken[c | 0xFF000000u];
    // Steps along the straight line in RGB from the entry to its thread, the thread's own color
    // the last: fine enough that the first step accepted lies close to the edge of the region
    // where the match picks that thread, or close to kLeanWithin of the thread.
    const auto accepted = [](double d) { return d <= kLeanWithin || d > 2 * kLeanWithin; };
    for (uint32_t& entry : leaned) {
        const uint32_t c = entry | 0xFF000000u;
        // Entries that share a color count as one (the first); moving one would split them.
        if (taken[c] > 1)
            continue;
        const Lab lab = ToLab(RedOf(c), GreenOf(c), BlueOf(c));
        const Thread& want = colored[LooksNearest(lab, coloredLabs)];
        const uint32_t matched = MatchedRgb(c, threads, comparisonMethod);
        // Only toward the thread that looks nearest, unless the one the entry gets looks as near.
        if (matched != want.rgb && matched != 0 &&
            Ciede2000(lab, ToLab(RedOf(matched), GreenOf(matched), BlueOf(matched))) <= Ciede2000(lab, want.lab))
            continue;
        if (matched == want.rgb && accepted(Ciede2000(lab, want.lab)))
            continue;
        for (int s = 1; s <= kColorSteps; ++s) {
            const uint32_t p = ColorAlong(c, want.rgb, s);
            // A point another entry holds is passed by: the two would count as one. (The match,
            // a search of the whole table, is asked last.)
            if (!accepted(Ciede2000(ToLab(RedOf(p), GreenOf(p), BlueOf(p)), want.lab)) || taken.contains(p) ||
                MatchedRgb(p, threads, comparisonMethod) != want.rgb)
                continue;
            --taken[c];
            ++taken[p];
            entry = (entry & 0xFF000000u) | (p & 0x00FFFFFFu);
            break;
        }
    }
    return leaned;
}

LeanedPicture LeanPictureTowardThreads(const IndexedView& picture, std::span<const FlossEntry> threads,
                                       int32_t comparisonMethod)
{
    LeanedPicture result{picture.width, picture.height, {}, {}};
    std::vector<uint32_t> palette;
    for (uint32_t c : picture.palette)
        palette.push_back(c | 0xFF000000u);
    const std::vector<uint32_t> leaned = LeanTowardThreads(palette, threads, comparisonMethod);
    result.palette = leaned;
    if (threads.empty())
        return result;

    // Merging, the most used entries first: each entry looks for an entry already kept that
    // gets the same thread and lies close enough. (Indexes past the palette name no entry.)
    const size_t entries = std::min<size_t>(leaned.size(), 256);
    std::array<int64_t, 256> counts = CountIndexes(picture, 0, 0, picture.width - 1, picture.height - 1);
    for (size_t k = entries; k < counts.size(); ++k)
        counts[k] = 0;
    std::vector<size_t> order;
    for (size_t k = 0; k < entries; ++k)
        if (counts[k] > 0)
            order.push_back(k);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return counts[a] > counts[b]; });
    std::vector<uint32_t> threadOf(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        threadOf[i] = MatchedRgb(leaned[order[i]], threads, comparisonMethod);
    // A merge only frees a place in the ranking, and costs the merged pixels their own color. The
    // place is worth something only while a less used entry waits with a thread that no more used
    // entry has: past the last such entry every thread the palette reaches is already ranked
    // ahead, whatever number of colors a conversion keeps, so the entries there keep their
    // pixels (those that fall outside the kept colors get the nearest kept one, as any do).
    size_t lastNewThread = 0;
    for (size_t i = 0; i < order.size(); ++i)
        if (std::find(threadOf.begin(), threadOf.begin() + static_cast<std::ptrdiff_t>(i), threadOf[i]) ==
            threadOf.begin() + static_cast<std::ptrdiff_t>(i))
            lastNewThread = i;
    struct Kept {
        size_t entry;
        uint32_t thread;
        Lab lab;
    };
    std::vector<Kept> kept;
    std::array<uint8_t, 256> into{};
    for (size_t k = 0; k < into.size(); ++k)
        into[k] = static_cast<uint8_t>(k);
    bool merged = false;
    for (size_t i = 0; i < order.size(); ++i) {
        const size_t k = order[i];
        const uint32_t thread = threadOf[i];
        const Lab own = ToLab(RedOf(palette[k]), GreenOf(palette[k]), BlueOf(palette[k]));
        const double threadError =
            thread == 0 ? 0.0 : Ciede2000(own, ToLab(RedOf(thread), GreenOf(thread), BlueOf(thread)));
        const auto joins = [&](const Kept& j) {
            if (j.thread != thread || thread == 0 || i > lastNewThread)
                return false;
            return Ciede2000(own, j.lab) <= kMostMerge + threadError;
        };
        if (const auto j = std::find_if(kept.begin(), kept.end(), joins); j != kept.end()) {
            into[k] = static_cast<uint8_t>(j->entry);
            merged = true;
        } else {
            const uint32_t c = leaned[k];
            kept.push_back({k, thread, ToLab(RedOf(c), GreenOf(c), BlueOf(c))});
        }
    }
    if (!merged)
        return result;
    // An emptied entry keeps its place in the palette, where a resized copy of the picture may
    // still pick it for a cell; a conversion then gives it the kept color nearest to it. So it
    // moves toward the entry that took its pixels until that entry is the nearest of those in
    // use, and the cell gets that entry's thread, the one its pixels were going to get.
    const auto distance = [comparisonMethod](uint32_t p, uint32_t q) {
        const int64_t dr = std::abs(int64_t{RedOf(p)} - RedOf(q)), dg = std::abs(int64_t{GreenOf(p)} - GreenOf(q)),
                      db = std::abs(int64_t{BlueOf(p)} - BlueOf(q));
        return comparisonMethod == kVariance ? dr * dr + dg * dg + db * db : dr + dg + db;
    };
    for (size_t k = 0; k < entries; ++k) {
        if (into[k] == k)
            continue;
        const uint32_t from = leaned[k], to = leaned[into[k]];
        for (int s = 1; s <= kColorSteps; ++s) {
            const uint32_t p = ColorAlong(from, to, s);
            const int64_t d = distance(p, to);
            const bool nearest = std::none_of(kept.begin(), kept.end(), [&](const Kept& j) {
                return j.entry != into[k] && distance(p, leaned[j.entry]) <= d;
            });
            if (nearest || s == kColorSteps) {
                result.palette[k] = p;
                break;
            }
        }
    }
    result.pixels.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
    for (int32_t y = 0; y < picture.height; ++y) {
        const uint8_t* from = picture.row(y);
        uint8_t* to = result.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(picture.width);
        for (int32_t x = 0; x < picture.width; ++x)
            to[x] = into[from[x]];
    }
    return result;
}

} // namespace gmh::imports
