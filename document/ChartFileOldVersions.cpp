/*
 * Turns the stored header of an older chart file into the current header. ReadHeaderOfVersion
 * takes the old bytes off the reader, copies the base header and hands both to the converter for
 * that version. The converter views the old bytes through Old, serializes the header into an
 * Image, overwrites chosen fields at their offsets and parses the image back, so a field it does
 * not write keeps the value it came in with. Some writes replace earlier ones, such as a decoded
 * width over a copied raw code, so the order of statements matters.
 */
#include "document/ChartFileOldVersions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/BasicNumerics.h"
#include "platform/FixedText.h"

namespace gmh {

namespace {

// Narrows a 64-bit result by holding it at the nearer limit: 2147483648 becomes 2147483647 instead
// of wrapping to a negative number.
int32_t saturated(int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The stored old header, read at its own offsets.
class Old {
public:
    explicit Old(std::span<const uint8_t> b) : b_(b) {}
    // The low byte comes first. The cast to int16_t carries the sign into the wider result, so the
    // bytes FF FF read as -1 and not as 65535.
    int32_t i16(size_t o) const { return static_cast<int16_t>(b_[o] | (b_[o + 1] << 8)); }
    int32_t i32(size_t o) const
    {
        uint32_t u = 0;
        for (int i = 3; i >= 0; --i)
            u = (u << 8) | b_[o + static_cast<size_t>(i)];
        return static_cast<int32_t>(u);
    }
    float f32(size_t o) const
    {
        // The bit pattern is copied, not the number converted: the bytes 00 00 20 41 give 10.0.
        const auto u = static_cast<uint32_t>(i32(o));
        float f;
        std::memcpy(&f, &u, sizeof f);
        return f;
    }
    std::span<const uint8_t> text(size_t o, size_t width) const { return b_.subspan(o, width); }

private:
    std::span<const uint8_t> b_;
};

// The current header's file image, written at the header's memory offsets (a field from 1096
// on lies one byte earlier in the file: the pad byte after the remarks is not stored).
class Image {
public:
    explicit Image(const ChartHeader& header)
    {
        ByteWriter w;
        WriteChartHeader(w, header);
        b_ = w.take();
    }
    ChartHeader header() const
    {
        ByteReader r(b_);
        return ReadChartHeader(r);
    }
    // The pad sits at memory offset 1095, so 1096 maps to file byte 1095 and 1104 to 1103, while
    // 840 stays 840. The 5040 family also uses this to find fields in its old header, which has
    // the same gap.
    static size_t at(size_t memoryOffset) { return memoryOffset < 1095 ? memoryOffset : memoryOffset - 1; }
    void i32(size_t m, int32_t v)
    {
        const auto u = static_cast<uint32_t>(v);
        for (size_t i = 0; i < 4; ++i)
            b_[at(m) + i] = static_cast<uint8_t>(u >> (8 * i));
    }
    void i16(size_t m, int32_t v)
    {
        // Writes exactly two bytes. The bold and italic fields at 1356 and 1358 are neighbours, so
        // a four-byte write to the first would overwrite the second.
        b_[at(m)] = static_cast<uint8_t>(v);
        b_[at(m) + 1] = static_cast<uint8_t>(v >> 8);
    }
    void f32(size_t m, float f)
    {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        i32(m, static_cast<int32_t>(u));
    }
    // A text field of the current header from a (shorter or as long) old field.
    void text(size_t m, size_t width, std::span<const uint8_t> from)
    {
        CopyFixedBytes(std::span<uint8_t>(b_).subspan(at(m), width), from);
    }
    void blank(size_t m, size_t width) { StringToFixedBytes(std::span<uint8_t>(b_).subspan(at(m), width), " "); }
    // Only the first byte's offset is mapped, so a block must not run across the pad at 1095. It
    // must also fit in the image, since std::copy checks no bounds.
    void bytes(size_t m, std::span<const uint8_t> from) { std::copy(from.begin(), from.end(), b_.begin() + at(m)); }
    int32_t get32(size_t m) const
    {
        uint32_t u = 0;
        for (int i = 3; i >= 0; --i)
            u = (u << 8) | b_[at(m) + static_cast<size_t>(i)];
        return static_cast<int32_t>(u);
    }

private:
    std::vector<uint8_t> b_;
};

// Memory offsets of the current header's fields that the converters write.
constexpr size_t kName = 0, kReportTitle = 308, kSpare2 = 368, kSpare3 = 372, kSpare4 = 432, kSpare5 = 492,
                 kSpare6 = 552, kSpare7 = 612, kSpare8 = 632, kFabricName = 692, kFabricColor = 708,
                 kCounts = 712, kZoomCode = 764, kPatternCount = 768, kDelGridCount = 772, kAnnotateCount = 776,
                 kLibraryKind = 780, kGlyphWidth = 784, kLastChar = 808, kGridStyle = 812, kCountEvery = 816,
                 kHeaderSpare1 = 820, kRemarks = 840, kLineWidth = 1104, kFontName = 1112, kOverlap = 1172,
                 kHeaderSpare2 = 1208, kGridWidth = 1240, kKeyPicture = 1244, kKeyPrint = 1272, kFontSize = 1352,
                 kFontBold = 1356, kFontItalic = 1358, kSpare6Print = 1360, kExtras = 1372, kExtras4 = 1384,
                 kExtras10 = 1408, kHeaderSpare3 = 1520, kHeaderSpare4 = 1524;

// Widths of the current text fields.
constexpr size_t kSpareTextWidths[] = {60, 4, 60, 60, 60, 60, 20, 60};
// Runs parallel to kSpareTextWidths: entry i of both describes one field. The fields lie end to
// end, from 308 + 60 = 368 up to 632 + 60 = 692.
constexpr size_t kSpareTextOffsets[] = {kReportTitle, kSpare2, kSpare3, kSpare4, kSpare5, kSpare6, kSpare7, kSpare8};

// Serves the converters for 5000 to 5030, which read no library fields from the old header. The
// 5040 family copies those fields from the file and does not call this.
void commonLibraryAndView(Image& h, const HeaderConversionContext& c)
{
    h.i32(kLibraryKind, 0);
    for (size_t o = kGlyphWidth; o <= kLastChar; o += 4)
        h.i32(o, -1);
    h.i32(kGridStyle, c.gridStyle);
    h.i32(kCountEvery, c.countEvery);
}

void textFont(Image& h, const HeaderConversionContext& c)
{
    // 48 bytes reach from 1112 to 1160, where the next print field starts; a longer buffer would
    // overwrite it.
    std::vector<uint8_t> font(48);
    StringToFixedBytes(font, c.textFont);
    h.bytes(kFontName, font);
}

// Old headers keep no print font size or style: 10 points, plain; the spares after it are 0.
void printFontAndSpares(Image& h)
{
    h.f32(kFontSize, 10.0f);
    h.i16(kFontBold, 0);
    h.i16(kFontItalic, 0);
    for (size_t m = kSpare6Print; m < kExtras; m += 4)
        h.i32(m, 0);
}

// 5010 and 5020: the texts at their own offsets, Int16 figures, no print section.
void convert5010Family(ChartHeader& header, const Old& o, bool stitches, const HeaderConversionContext& c)
{
    // Neither textFont nor printFontAndSpares is called for this family, so the whole print
    // section stays as the incoming header had it.
    Image h(header);
    h.text(kName, 256, o.text(0, 8));
    // The old texts lie end to end from 8 to 232, where the counts begin. Six of the eight are
    // narrower than today's fields, so the old and new widths are passed separately.
    constexpr size_t from[] = {8, 38, 42, 72, 102, 132, 162, 182};
    constexpr size_t width[] = {30, 4, 30, 30, 30, 30, 20, 50};
    for (size_t i = 0; i < 8; ++i)
        h.text(kSpareTextOffsets[i], kSpareTextWidths[i], o.text(from[i], width[i]));
    h.i32(kFabricColor, o.i32(258));
    for (size_t i = 0; i < 13; ++i)
        h.i32(kCounts + 4 * i, o.i16(232 + 2 * i));
    // Must follow the loop, which has just written this same field: kCounts + 12 is the fourth
    // count. For 5010 it becomes -1 whatever the old header held.
    if (!stitches)
        h.i32(kCounts + 12, -1);
    h.i32(kZoomCode, o.i16(262));
    h.i32(kPatternCount, o.i16(264));
    h.i32(kDelGridCount, o.i16(266));
    h.i32(kAnnotateCount, -1);
    commonLibraryAndView(h, c);
    h.i32(kHeaderSpare1, 0);
    h.text(kRemarks, 255, o.text(274, 255));
    header = h.header();
}

// 5040 and 5041: the current layout up to the remarks, then a print section whose second half
// lies 12 bytes before its current place.
void convert5040Family(ChartHeader& header, const Old& o, bool v5041, const HeaderConversionContext& c)
{
    Image h(header);
    h.text(kName, 256, o.text(0, 256));
    for (size_t i = 0; i < 8; ++i)
        h.text(kSpareTextOffsets[i], kSpareTextWidths[i], o.text(kSpareTextOffsets[i], kSpareTextWidths[i]));
    if (v5041)
        h.text(kFabricName, 16, o.text(692, 16));
    h.i32(kFabricColor, o.i32(708));
    // Both layouts agree before the pad, so one offset serves for reading and writing. The range
    // covers 17 fields, from the counts through the zoom code to the annotation count.
    for (size_t m = kCounts; m <= kAnnotateCount; m += 4)
        h.i32(m, o.i32(m));
    for (size_t m = kLibraryKind; m <= kLastChar; m += 4)
        h.i32(m, o.i32(m));
    h.i32(kGridStyle, c.gridStyle);
    h.i32(kCountEvery, c.countEvery);
    h.i32(kHeaderSpare1, 0);
    h.text(kRemarks, 255, o.text(840, 255));

    // Print section 1096 to 1243 as stored (one byte earlier, as in the current file image),
    // except the spare at 1208, which keeps its default.
    const int32_t spare2Default = h.get32(kHeaderSpare2);
    const int32_t storedSpare2 = o.i32(Image::at(kHeaderSpare2));
    // The copy covers 148 bytes, among them the spare, the raw width code, the font name, the
    // overlap and the grid width. The statements below put the converted values over those five,
    // so they must come after it, and the default spare had to be fetched before it.
    h.bytes(1096, o.text(Image::at(1096), 1244 - 1096));
    h.i32(kHeaderSpare2, spare2Default);
    h.i32(kLineWidth, DecodeWidthCode(o.i32(Image::at(kLineWidth))));
    textFont(h, c);
    // The absolute value is taken in 64 bits because -2147483648 has no positive 32-bit
    // counterpart; it ends up as 2147483647.
    h.i32(kOverlap, saturated(std::abs(static_cast<int64_t>(o.i32(Image::at(kOverlap))))));
    // The lower bound of 1 applies before the doubling: a stored 0 becomes 1, and then 2 in a 5041
    // header whose stored spare is not 0.
    int64_t gridWidth = std::max(1, o.i32(Image::at(kGridWidth)));
    if (v5041 && storedSpare2 != 0)
        gridWidth *= 2;
    h.i32(kGridWidth, saturated(gridWidth));

    for (size_t m = kKeyPicture; m < kKeyPrint; m += 4)
        h.i32(m, 0);
    // The current place, 1272, is file byte 1271, and 12 less is 1259. The twenty values end at
    // 1339, where 5041 keeps its font size.
    for (size_t i = 0; i < 20; ++i)
        h.i32(kKeyPrint + 4 * i, o.i32(1259 + 4 * i));
    // Sets the defaults for both versions first; 5041 then replaces the size and the two styles,
    // while the spares stay 0.
    printFontAndSpares(h);
    if (v5041) {
        h.f32(kFontSize, o.f32(1339));
        h.i16(kFontBold, o.i16(1343));
        h.i16(kFontItalic, o.i16(1345));
    }
    for (size_t i = 0; i < 34; ++i)
        h.i32(kExtras + 4 * i, o.i32(1359 + 4 * i));
    // The loop above copied the fourth and tenth extras raw (i = 3 and i = 9), so these two writes
    // must follow it. The tenth is multiplied in 64 bits so that a large value is held at the
    // limit rather than overflowing.
    h.i32(kExtras4, DecodeWidthCode(o.i32(1359 + 3 * 4)));
    h.i32(kExtras10, saturated(static_cast<int64_t>(o.i32(1359 + 9 * 4)) * 100));
    h.i32(kHeaderSpare3, o.i32(1503));
    h.i32(kHeaderSpare4, o.i32(1507));
    header = h.header();
}

} // namespace

int32_t DecodeWidthCode(int32_t code)
{
    // The two special codes must be caught before the formula, which would turn -1 into 0 and -2
    // into -100. A code of 0 gives 100 and 2 gives 300.
    if (code == -1)
        return 50;
    if (code == -2)
        return 25;
    return saturated((static_cast<int64_t>(code) + 1) * 100);
}

void ConvertHeader5000(ChartHeader& header, std::span<const uint8_t> old, const HeaderConversionContext& c)
{
    const Old o(old);
    Image h(header);
    h.text(kName, 256, o.text(0, 8));
    for (size_t i = 0; i < 8; ++i)
        h.blank(kSpareTextOffsets[i], kSpareTextWidths[i]);
    h.i32(kFabricColor, o.i32(204));
    for (size_t i = 0; i < 13; ++i)
        h.i32(kCounts + 4 * i, o.i16(178 + 2 * i));
    // For the three counts, -1 is the upper index of an empty list, so the section readers expect
    // no such records.
    for (size_t m : {kZoomCode, kPatternCount, kDelGridCount, kAnnotateCount})
        h.i32(m, -1);
    commonLibraryAndView(h, c);
    // Only this version supplies a stored value here; the other converters write 0.
    h.i32(kHeaderSpare1, o.i16(210));
    h.blank(kRemarks, 255);
    header = h.header();
}

void ConvertHeader5010(ChartHeader& header, std::span<const uint8_t> old, const HeaderConversionContext& c)
{
    // The false makes the shared converter discard the stored fourth count, which 5020 keeps.
    convert5010Family(header, Old(old), false, c);
}

void ConvertHeader5020(ChartHeader& header, std::span<const uint8_t> old, const HeaderConversionContext& c)
{
    convert5010Family(header, Old(old), true, c);
}

void ConvertHeader5030(ChartHeader& header, std::span<const uint8_t> old, const HeaderConversionContext& c)
{
    const Old o(old);
    Image h(header);
    h.text(kName, 256, o.text(0, 8));
    // These are today's offsets less 248, and the widths are today's too, so each text is read at
    // the full width of its new field.
    constexpr size_t from[] = {60, 120, 124, 184, 244, 304, 364, 384};
    for (size_t i = 0; i < 8; ++i)
        h.text(kSpareTextOffsets[i], kSpareTextWidths[i], o.text(from[i], kSpareTextWidths[i]));
    for (size_t i = 0; i < 13; ++i)
        h.i32(kCounts + 4 * i, o.i16(444 + 2 * i));
    h.i32(kFabricColor, o.i32(470));
    h.i32(kZoomCode, o.i16(474));
    h.i32(kPatternCount, o.i16(476));
    h.i32(kDelGridCount, o.i16(478));
    h.i32(kAnnotateCount, o.i16(480));
    h.i32(kHeaderSpare1, 0);
    h.text(kRemarks, 255, o.text(486, 255));
    commonLibraryAndView(h, c);

    // Print section.
    h.i32(1096, o.i16(741));
    h.i32(1100, o.i16(743));
    h.i32(kLineWidth, DecodeWidthCode(o.i16(745)));
    h.i32(1108, o.i16(747));
    // The two bytes at 749 are passed over; the font name comes from the context.
    textFont(h, c);
    h.i32(1160, o.i16(751));
    h.i32(1164, o.i16(753));
    h.i32(1168, o.i16(755));
    // No saturation is needed: the 16-bit value is already widened, so -32768 becomes 32768.
    h.i32(kOverlap, std::abs(o.i16(757)));
    h.i32(1176, o.i16(759));
    h.i32(1180, o.i16(761));
    for (size_t i = 0; i < 4; ++i)
        h.i32(1184 + 4 * i, o.i16(763 + 2 * i));
    h.i32(1200, o.i16(771));
    h.i32(1204, o.i16(773));
    // The target jumps from 1204 to 1212, so the spare at 1208 keeps its default, as in the 5040
    // family.
    h.i32(1212, o.i16(775));
    h.i32(1216, o.i16(777));
    for (size_t i = 0; i < 5; ++i)
        h.f32(1220 + 4 * i, o.f32(779 + 4 * i));
    const int32_t gridWidth = o.i16(799);
    h.i32(kGridWidth, gridWidth == 0 ? 1 : gridWidth);
    for (size_t m = kKeyPicture; m < kKeyPrint; m += 4)
        h.i32(m, 0);
    for (size_t i = 0; i < 20; ++i)
        h.i32(kKeyPrint + 4 * i, o.i16(815 + 2 * i));
    printFontAndSpares(h);
    for (size_t i = 0; i < 34; ++i)
        h.i32(kExtras + 4 * i, o.i16(865 + 2 * i));
    // Replaces the raw fourth extra, read again at 865 + 2 * 3 = 871; the tenth is at 883. Its
    // product is at most 3276700, which fits in 32 bits.
    h.i32(kExtras4, DecodeWidthCode(o.i16(871)));
    h.i32(kExtras10, o.i16(883) * 100);
    h.i32(kHeaderSpare3, o.i32(941));
    h.i32(kHeaderSpare4, o.i32(945));
    header = h.header();
}

void ConvertHeader5040(ChartHeader& header, std::span<const uint8_t> old, const HeaderConversionContext& c)
{
    convert5040Family(header, Old(old), false, c);
}

void ConvertHeader5041(ChartHeader& header, std::span<const uint8_t> old, const HeaderConversionContext& c)
{
    convert5040Family(header, Old(old), true, c);
}

ChartHeader ReadHeaderOfVersion(ByteReader& in, chartfile::HeaderForm form, const ChartHeader& base,
                                const HeaderConversionContext& context)
{
    using chartfile::HeaderForm;
    // The current form is read directly; the base and the context play no part.
    if (form == HeaderForm::Current)
        return ReadChartHeader(in);
    ChartHeader header = base;
    // The last branch serves both 5010 and 5020, which share one size.
    const size_t bytes = form == HeaderForm::V5000   ? chartfile::kHeader5000Bytes
                         : form == HeaderForm::V5030 ? chartfile::kHeader5030Bytes
                         : form == HeaderForm::V5040 || form == HeaderForm::V5041 ? chartfile::kHeader5040Bytes
                                                                                    : chartfile::kHeader5010Bytes;
    // Also moves the reader past the old header, so the next section is read from the right place.
    const std::span<const uint8_t> old = in.take(bytes);
    switch (form) {
    case HeaderForm::V5000: ConvertHeader5000(header, old, context); break;
    case HeaderForm::V5010: ConvertHeader5010(header, old, context); break;
    case HeaderForm::V5020: ConvertHeader5020(header, old, context); break;
    case HeaderForm::V5030: ConvertHeader5030(header, old, context); break;
    case HeaderForm::V5040: ConvertHeader5040(header, old, context); break;
    case HeaderForm::V5041: ConvertHeader5041(header, old, context); break;
    case HeaderForm::Current: break;
    }
    return header;
}

} // namespace gmh
