/*
 * Picks the chart key entry that a pasted symbol or line style will use, adding one if need be.
 * Both merge functions pass their own comparisons to one search, then take its match, a new entry,
 * or the fallback, in that order. Entry numbers run from 0 up to and including NoOfSymbols() or
 * NoOfLines(), so those calls give the highest entry and not a count.
 */
#include "editing/PasteKeyMerge.h"

#include <array>
#include <cstring>

#include "document/Geometry.h"
#include "document/KeyEntryDefaults.h"
#include "platform/BasicNumerics.h"

namespace gmh {

namespace {

template <size_t N>
bool sameBytes(const uint8_t (&a)[N], const uint8_t (&b)[N])
{
    return std::memcmp(a, b, N) == 0;
}

// First search: an entry of the same code whose colors match; two absent first colors match
// whatever the second colors are.
bool matchesFirst(const ColorKeyColor& p1, const ColorKeyColor& p2, const ColorKeyColor& c1, const ColorKeyColor& c2)
{
    // A negative red marks an absent color; with one side absent and the other present, the red
    // fields differ and SameColor fails.
    if (p1.red < 0 && c1.red < 0)
        return true;
    if (!SameColor(p1, c1))
        return false;
    return (p2.red < 0 && c2.red < 0) || SameColor(p2, c2);
}

// Second search: the colors alone, absent first colors only when equal field by field.
bool matchesColors(const ColorKeyColor& p1, const ColorKeyColor& p2, const ColorKeyColor& c1, const ColorKeyColor& c2)
{
    return SameColor(p1, c1) && ((p2.red < 0 && c2.red < 0) || SameColor(p2, c2));
}

struct Search {
    int32_t found = -1;
    int32_t fallback = -1;
};

// The two searches over entries 0..upper; `sameCode(i)` says whether entry i has the block
// entry's code, `sameValues(i)` whether the rest of its record matches.
template <class SameCode, class SameValues, class Colors>
Search search(int32_t upper, const ColorKeyColor& p1, const ColorKeyColor& p2, SameCode sameCode,
              SameValues sameValues, Colors colors)
{
    Search s;
    for (int32_t i = 0; i <= upper; ++i) {
        if (!sameCode(i))
            continue;
        // Overwritten at each entry of the same code, so the fallback ends as the last one seen,
        // while the match is the first.
        s.fallback = i;
        const auto [c1, c2] = colors(i);
        if (sameValues(i) && matchesFirst(p1, p2, c1, c2)) {
            s.found = i;
            return s;
        }
    }
    // Runs only when the first pass found nothing, and ignores the code, so the entry returned may
    // have another glyph or line style than the pasted one.
    for (int32_t i = 0; i <= upper; ++i) {
        const auto [c1, c2] = colors(i);
        if (matchesColors(p1, p2, c1, c2)) {
            s.found = i;
            return s;
        }
    }
    return s;
}

} // namespace

bool SameColor(const ColorKeyColor& a, const ColorKeyColor& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.family == b.family && a.item == b.item &&
           a.strands == b.strands && sameBytes(a.number, b.number) && sameBytes(a.company, b.company) &&
           sameBytes(a.longName, b.longName) && sameBytes(a.shortName, b.shortName) &&
           sameBytes(a.equivalent, b.equivalent);
}

int32_t MergePastedSymbol(CColorKey& key, const BlockKeySymbol& entry, bool& keyAdded)
{
    const Search s = search(
        key.NoOfSymbols(), entry.color1, entry.color2,
        [&](int32_t i) { return key.GetKeySymbol(i).glyph == entry.symbol.glyph; }, [](int32_t) { return true; },
        [&](int32_t i) { return std::array{key.GetSymbolFloss(i), key.GetSymbolFloss2(i)}; });
    // keyAdded is left alone here and never set to false, so one flag can collect the result of
    // many merges.
    if (s.found >= 0)
        return s.found;
    if (key.NoOfSymbols() >= kMaxSymbolEntry)
        return s.fallback >= 0 ? s.fallback : 0;
    keyAdded = true;
    const int32_t n = key.AddSymbolKey(entry.symbol);
    key.SetSymbolFloss(n, entry.color1);
    key.SetSymbolFloss2(n, entry.color2);
    return n;
}

int32_t MergePastedLineStyle(CColorKey& key, const BlockKeyLine& entry, bool& keyAdded)
{
    const KeyLine& p = entry.line;
    const Search s = search(
        key.NoOfLines(), entry.color1, entry.color2, [&](int32_t i) { return key.GetKeyLine(i).style == p.style; },
        [&](int32_t i) {
            const KeyLine e = key.GetKeyLine(i);
            return CLng(e.factor2) == CLng(p.factor2) && CLng(e.factor1) == CLng(p.factor1);
        },
        [&](int32_t i) { return std::array{key.GetLineFloss(i), key.GetLineFloss2(i)}; });
    if (s.found >= 0)
        return s.found;
    if (key.NoOfLines() >= kMaxLineEntry)
        return s.fallback >= 0 ? s.fallback : 0;
    keyAdded = true;
    std::array<bool, 5> used{};
    for (int32_t i = 0; i <= key.NoOfLines(); ++i)
        used[static_cast<size_t>(LineIndexFromCode(key.GetKeyLine(i).style))] = true;
    KeyLine added = p;
    // With slots 0 and 1 in use the new style gets slot 2, whatever code the block gave it; if no
    // slot were free it would keep its own code.
    for (int32_t slot = 0; slot < 5; ++slot)
        if (!used[static_cast<size_t>(slot)]) {
            added.style = LineCodeFromIndex(slot);
            break;
        }
    // Must follow the choice of code, since the widths filled in are those of the style the entry
    // now has.
    LineStyleDefaults(added);
    const int32_t n = key.AddLineKey(added);
    key.SetLineFloss(n, entry.color1);
    key.SetLineFloss2(n, entry.color2);
    return n;
}

} // namespace gmh
