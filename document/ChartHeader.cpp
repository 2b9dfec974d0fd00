/*
 * Carries chart headers between memory and the file's byte stream, gives them their starting
 * values and exchanges their print options with the per-slot settings tables. One field visitor
 * serves both writing and reading, so the two cannot disagree about field order. A second list
 * pairs header fields with print settings fields and serves both copy directions, the callback
 * deciding which side is the target. The print font's size and style and the extras stay outside
 * that list, so the two exchange functions handle them separately.
 */
#include "document/ChartHeader.h"

#include <algorithm>
#include <climits>
#include <iterator>

#include "platform/FixedText.h"

namespace gmh {

std::array<ChartHeader, kSlotCount> ChartHeaders{};
std::array<PrintExtrasRecord, kSlotCount> ChartPrintExtras{};

namespace {

// Every stored field of the header in file order, for the writer and the reader alike. H is
// ChartHeader or const ChartHeader; V a FieldWriter or FieldReader.
template <class H, class V>
void VisitHeaderFields(H& h, V& v)
{
    // The generic parameter lets this take both the plain arrays and the std::array of extras,
    // const when writing and mutable when reading.
    auto longs = [&v](auto& array) {
        for (auto& x : array)
            v.i32(x);
    };
    v.bytes(h.sChartName);
    v.bytes(h.sSpare1);
    v.bytes(h.sReportTitle);
    v.bytes(h.sSpare2);
    v.bytes(h.sSpare3);
    v.bytes(h.sSpare4);
    v.bytes(h.sSpare5);
    v.bytes(h.sSpare6);
    v.bytes(h.sSpare7);
    v.bytes(h.sSpare8);
    v.bytes(h.sFabricName);
    // The order of names in these lists is the file order. The static_asserts beside the struct
    // check memory offsets only, so a name dropped or swapped here still compiles but shifts or
    // exchanges file bytes. A list can hold only 32-bit integer fields, since its pointers must
    // share one type.
    for (auto* f : {&h.lFabricColor, &h.iKeySymbolCount, &h.iLineCount, &h.iSpecialCount, &h.iStitchCount,
                    &h.iKeyFlossCount, &h.iThreadCount, &h.iAspectHeight, &h.iAspectWidth, &h.iSavedWidth,
                    &h.iSavedHeight, &h.iKeyLineCount, &h.iSavedLeft, &h.iSavedTop, &h.iZoomCode, &h.iPatternCount,
                    &h.iDelGridCount, &h.iAnnotateCount, &h.iLibraryKind, &h.iGlyphWidth, &h.iGlyphHeight,
                    &h.iLibraryParam, &h.iLineSpacing, &h.iCharSpacing, &h.iFirstChar, &h.iLastChar, &h.iGridStyle,
                    &h.iCountEvery, &h.iHeaderSpare1})
        v.i32(*f);
    longs(h.OverlapSquares);
    v.bytes(h.sRemarks);
    // The alignment byte after the remarks is not stored.
    for (auto* f : {&h.SymbolStyle, &h.LineStyle, &h.LineWidth, &h.GridStyle})
        v.i32(*f);
    v.bytes(h.FontName);
    for (auto* f : {&h.SpecialStyle, &h.ShowCenter, &h.PageNumbers, &h.Overlap, &h.Spare1, &h.BorderSquares})
        v.i32(*f);
    longs(h.SideBorders);
    for (auto* f : {&h.Spare2, &h.Spare3, &h.iHeaderSpare2, &h.Spare4, &h.Spare5})
        v.i32(*f);
    v.f32(h.GridCount);
    for (auto& m : h.Margins)
        v.f32(m);
    // The picture's position and size are written as four separate Longs, in the order their
    // structs hold them.
    for (auto* f : {&h.GridWidth, &h.iKeyPictureShown, &h.KeyPicturePos.x, &h.KeyPicturePos.y,
                    &h.KeyPictureSize.width, &h.KeyPictureSize.height, &h.NoTitle, &h.Spare8, &h.KeyPrintSymbol,
                    &h.KeyPrintCompanyID, &h.KeyPrintDMC, &h.KeyPrintNumber, &h.KeyPrintShort, &h.KeyPrintLong,
                    &h.KeyPrintFreq, &h.KeyPrintRGB, &h.Spare9, &h.KeySymbolStyle, &h.KeyLineStyle, &h.KeySortType,
                    &h.KeyColumns, &h.KeyCenterTitle, &h.KeyRemarks, &h.Spare11, &h.FUFabric, &h.Spare12})
        v.i32(*f);
    longs(h.FUStrands);
    v.f32(h.FontSize);
    // Bold and italic are two bytes each, at memory offsets 1356 and 1358. Passing either as a
    // Long would move every later field by two bytes.
    v.i16(h.FontBold);
    v.i16(h.FontItalic);
    for (auto* f : {&h.Spare6, &h.Spare7, &h.Spare10})
        v.i32(*f);
    longs(h.PrintExtras);
    for (auto* f : {&h.KeyPrintStrands, &h.iHeaderSpare3, &h.iHeaderSpare4})
        v.i32(*f);
}

// Plain arrays cannot be assigned, so the more specialized overload below copies them element by
// element. Both sides must have the same element type and length, otherwise the call does not
// compile.
template <class T>
void copyField(T& to, const T& from) { to = from; }
template <class T, size_t N>
void copyField(T (&to)[N], const T (&from)[N]) { std::copy(std::begin(from), std::end(from), std::begin(to)); }

// The fields that the header's print section and the print settings have in common, paired,
// apart from the print font, whose copy into the settings has a condition. f(header field,
// settings field).
template <class H, class P, class F>
void ForEachPrintField(H& h, P& p, F&& f)
{
    // The header field comes first in every pair, whichever way the data goes. A pair added here
    // takes part in both loading and saving.
    f(h.OverlapSquares, p.OverlapSquares);
    f(h.SymbolStyle, p.SymbolStyle);
    f(h.LineStyle, p.LineStyle);
    f(h.LineWidth, p.LineWidth);
    f(h.GridStyle, p.GridStyle);
    f(h.FontName, p.FontName);
    f(h.SpecialStyle, p.SpecialStyle);
    f(h.ShowCenter, p.ShowCenter);
    f(h.PageNumbers, p.PageNumbers);
    f(h.Overlap, p.Overlap);
    f(h.Spare1, p.Spare1);
    f(h.BorderSquares, p.BorderSquares);
    f(h.SideBorders, p.SideBorders);
    f(h.Spare2, p.Spare2);
    f(h.Spare3, p.Spare3);
    f(h.Spare4, p.Spare4);
    f(h.Spare5, p.Spare5);
    f(h.GridCount, p.GridCount);
    f(h.Margins, p.Margins);
    f(h.GridWidth, p.GridWidth);
    f(h.NoTitle, p.NoTitle);
    f(h.Spare8, p.Spare8);
    f(h.KeyPrintSymbol, p.KeyPrintSymbol);
    f(h.KeyPrintCompanyID, p.KeyPrintCompanyID);
    f(h.KeyPrintDMC, p.KeyPrintDMC);
    f(h.KeyPrintNumber, p.KeyPrintNumber);
    f(h.KeyPrintShort, p.KeyPrintShort);
    f(h.KeyPrintLong, p.KeyPrintLong);
    f(h.KeyPrintFreq, p.KeyPrintFreq);
    f(h.KeyPrintRGB, p.KeyPrintRGB);
    f(h.Spare9, p.Spare9);
    f(h.KeySymbolStyle, p.KeySymbolStyle);
    f(h.KeyLineStyle, p.KeyLineStyle);
    f(h.KeySortType, p.KeySortType);
    f(h.KeyColumns, p.KeyColumns);
    f(h.KeyCenterTitle, p.KeyCenterTitle);
    f(h.KeyRemarks, p.KeyRemarks);
    f(h.Spare11, p.Spare11);
    f(h.FUFabric, p.FUFabric);
    f(h.Spare12, p.Spare12);
    f(h.FUStrands, p.FUStrands);
    f(h.Spare6, p.Spare6);
    f(h.Spare7, p.Spare7);
    f(h.Spare10, p.Spare10);
    f(h.KeyPrintStrands, p.KeyPrintStrands);
}

// The absolute value; the one Long without one keeps the largest.
int32_t absLong(int32_t v) { return v == INT32_MIN ? INT32_MAX : (v < 0 ? -v : v); }

} // namespace

void WriteChartHeader(ByteWriter& out, const ChartHeader& header)
{
    FieldWriter w{out};
    VisitHeaderFields(header, w);
}

ChartHeader ReadChartHeader(ByteReader& in)
{
    // Starts zeroed, so pad0, which the visitor passes over, is 0 in every header read.
    ChartHeader h;
    FieldReader r{in};
    VisitHeaderFields(h, r);
    return h;
}

void InitHeaderDefaults(ChartHeader& h, std::string_view textFont)
{
    h.SymbolStyle = 0;
    h.LineStyle = 0;
    h.LineWidth = 100;
    h.GridStyle = 0;
    StringToFixedBytes(h.FontName, textFont);
    for (int32_t* f : {&h.SpecialStyle, &h.ShowCenter, &h.PageNumbers, &h.Overlap, &h.Spare1, &h.BorderSquares,
                       &h.Spare2, &h.Spare3, &h.Spare4, &h.Spare5, &h.iKeyPictureShown, &h.NoTitle, &h.iLibraryKind,
                       &h.KeyPrintCompanyID, &h.KeyPrintDMC, &h.KeyPrintLong, &h.KeyPrintFreq, &h.KeyPrintRGB,
                       &h.Spare9, &h.KeySymbolStyle, &h.KeyLineStyle, &h.KeySortType, &h.KeyColumns,
                       &h.KeyCenterTitle, &h.KeyRemarks, &h.Spare11, &h.FUFabric, &h.Spare12, &h.Spare6, &h.Spare7,
                       &h.Spare10, &h.KeyPrintStrands})
        *f = 0;
    std::fill(std::begin(h.SideBorders), std::end(h.SideBorders), 0);
    std::fill(std::begin(h.OverlapSquares), std::end(h.OverlapSquares), 0);
    h.GridCount = 10.0f;
    std::fill(std::begin(h.Margins), std::end(h.Margins), 0.0f);
    h.KeyPicturePos = {};
    h.KeyPictureSize = {};
    // Three of the KeyPrint fields start at -1 together with the library fields; the other
    // KeyPrint fields were set to 0 above.
    for (int32_t* f : {&h.iGlyphWidth, &h.iGlyphHeight, &h.iLibraryParam, &h.iLineSpacing, &h.iCharSpacing,
                       &h.iFirstChar, &h.iLastChar, &h.KeyPrintSymbol, &h.KeyPrintNumber, &h.KeyPrintShort})
        *f = -1;
    h.FUStrands[0] = 3;
    h.FUStrands[1] = 2;
    // This size lies inside the range HeaderToPrintSettings accepts, so the default font passes
    // through it unchanged.
    h.FontSize = 10.0f;
    h.FontBold = 0;
    h.FontItalic = 0;
    h.PrintExtras.fill(0);
    // These entries must be set after the fill, which would wipe them.
    h.PrintExtras[3] = 100;
    h.PrintExtras[9] = 100;
    h.PrintExtras[10] = 50;
}

void HeaderToPrintSettings(int32_t slot, const ChartHeader& header)
{
    // A negative slot turns into a huge index in the cast, so at() rejects it as well. Both
    // lookups come before the first copy, so a bad slot changes nothing.
    PrintSettingsRecord& p = PrintSettings.at(static_cast<size_t>(slot));
    PrintExtrasRecord& extras = ChartPrintExtras.at(static_cast<size_t>(slot));
    ForEachPrintField(header, p, [](const auto& from, auto& to) { copyField(to, from); });
    // Must follow the copy above, which has just stored Overlap with its sign: a header value of
    // -3 ends up as 3.
    p.Overlap = absLong(header.Overlap);
    // The fallback font goes in first and is replaced only if the test below passes. The font name
    // has already been copied, whatever the size.
    p.FontSize = 10.0f;
    p.FontBold = 0;
    p.FontItalic = 0;
    // Both bounds are exclusive: 12.5 is taken with its bold and italic, while 4, 20 or the 0 of a
    // zeroed header leaves 10, not bold, not italic. A NaN fails the comparison and falls back
    // too.
    if (header.FontSize > 4.0f && header.FontSize < 20.0f) {
        p.FontSize = header.FontSize;
        p.FontBold = header.FontBold;
        p.FontItalic = header.FontItalic;
    }
    extras = header.PrintExtras;
}

void PrintSettingsToHeader(int32_t slot, ChartHeader& header)
{
    const PrintSettingsRecord& p = PrintSettings.at(static_cast<size_t>(slot));
    // An Overlap that was negative when loaded goes back positive, because the settings hold only
    // its absolute value.
    ForEachPrintField(header, p, [](auto& to, const auto& from) { copyField(to, from); });
    // The size is stored without the range test of the other direction, so a setting of 24 is
    // saved as 24 but comes back from HeaderToPrintSettings as 10.
    header.FontSize = p.FontSize;
    header.FontBold = p.FontBold;
    header.FontItalic = p.FontItalic;
    header.PrintExtras = ChartPrintExtras.at(static_cast<size_t>(slot));
}

} // namespace gmh
