/*
 * Chooses the record forms of each chart file version and converts records to and from bytes,
 * field by field. A reader calls FormsForVersion first and hands the result to the Read functions,
 * which widen old Int16 values so that callers get the same record types for every version. The
 * writers know the current forms only. Nothing marks where a field begins, so each reader must
 * take fields in exactly the order they were stored.
 */
#include "document/ChartFileFormat.h"

#include <algorithm>
#include <cstring>

#include "platform/FixedText.h"

namespace gmh::chartfile {

// Starts from the current forms and overrides what differs. For 5040 that gives its own header,
// 24-byte patterns, one color per symbol entry, Color104 line styles and 324-byte annotations,
// with the rest current.
Forms FormsForVersion(int16_t v)
{
    Forms f;
    // Only these versions keep a header of their own; every other one keeps the current header.
    if (v == 5000)
        f.header = HeaderForm::V5000, f.headerBytes = kHeader5000Bytes;
    else if (v == 5010)
        f.header = HeaderForm::V5010, f.headerBytes = kHeader5010Bytes;
    else if (v == 5020)
        f.header = HeaderForm::V5020, f.headerBytes = kHeader5010Bytes;
    else if (v == 5030)
        f.header = HeaderForm::V5030, f.headerBytes = kHeader5030Bytes;
    else if (v == 5040)
        f.header = HeaderForm::V5040, f.headerBytes = kHeader5040Bytes;
    else if (v == 5041)
        f.header = HeaderForm::V5041, f.headerBytes = kHeader5040Bytes;

    if (v <= 5030) {
        f.patternBytes = kPattern5030Bytes;
        f.oldSymbolEntries = true;
        f.symbolOrderTable = v == 5030;
        // Within the old group only 5000 stores 70-byte colors; 5010 to 5030 store 88-byte floss
        // records, here and for the line styles.
        f.flossList = v <= 5000 ? FlossListForm::Color70 : FlossListForm::Floss88;
        f.symbolColorsPerEntry = 0;
        f.lineStyles = v <= 5000 ? LineStyleForm::Color70 : LineStyleForm::Floss88;
        f.lineBytes = kOldLineBytes;
        f.specialBytes = kOldSpecialBytes;
        f.delGridBytes = kOldDelGridBytes;
        f.stitchBytes = kOldStitchBytes;
        f.cellBytes = kOldCellBytes;
        f.oldSymbolNumbers = true;
    } else {
        if (v <= 5041)
            f.patternBytes = kPattern5041Bytes;
        // Versions 5042 to 5049 fall between the cases: one color per entry as in 5041, but no
        // line styles at all.
        f.symbolColorsPerEntry = v < 5050 ? 1 : 2;
        if (v <= 5041)
            f.lineStyles = LineStyleForm::Color104;
        else if (v < 5050)
            f.lineStyles = LineStyleForm::None;
    }
    if (v == 5030)
        f.annotateBytes = kAnnotate5030Bytes;
    else if (v == 5040 || v == 5041)
        f.annotateBytes = kAnnotate5040Bytes;
    return f;
}

namespace {

void writePoint(ByteWriter& out, const CellPoint& p)
{
    out.i32(p.column);
    out.i32(p.row);
    out.u8(p.anchor);
}

// A point takes 5 bytes in the old form and 9 in the current one. The Int16 values are signed, so
// -1 stays -1 when widened.
CellPoint readPoint(ByteReader& in, bool old)
{
    CellPoint p;
    p.column = old ? in.i16() : in.i32();
    p.row = old ? in.i16() : in.i32();
    p.anchor = in.u8();
    return p;
}

} // namespace

void WritePattern(ByteWriter& out, const PatternRecord& pattern)
{
    out.bytes(pattern.name);
    out.i32(pattern.left);
    out.i32(pattern.top);
    out.i32(pattern.right);
    out.i32(pattern.bottom);
}

void WriteLine(ByteWriter& out, const LineRecord& line)
{
    writePoint(out, line.start);
    writePoint(out, line.end);
    out.i32(line.keyLine);
}

void WriteSpecial(ByteWriter& out, const SpecialRecord& special)
{
    writePoint(out, special.position);
    out.u8(special.symbol);
}

void WriteCell(ByteWriter& out, const CellFileRecord& cell)
{
    uint8_t record[kCellBytes];
    // PackCell alone defines the layout, so cells written here and cells packed in place cannot
    // drift apart.
    PackCell(cell.point, cell.cell, record);
    out.bytes(record);
}

// The padding bytes are written from the record and read back by ReadColor, so a color keeps its
// full memory image. A field added or moved here must change there too.
void WriteColor(ByteWriter& out, const ColorKeyColor& c)
{
    out.bytes(c.company);
    out.u8(c.pad0);
    out.bytes(c.number);
    out.u8(c.pad1);
    out.bytes(c.longName);
    out.bytes(c.shortName);
    out.u8(c.pad2);
    out.i32(c.red);
    out.i32(c.green);
    out.i32(c.blue);
    out.i32(c.rgb);
    out.bytes(c.equivalent);
    out.u8(c.pad3);
    out.i32(c.family);
    out.i32(c.item);
    out.i32(c.strands);
}

PatternRecord ReadPattern(ByteReader& in, const Forms& forms)
{
    PatternRecord p;
    if (forms.patternBytes == kPatternBytes) {
        in.bytes(p.name);
        p.left = in.i32();
        p.top = in.i32();
        p.right = in.i32();
        p.bottom = in.i32();
        return p;
    }
    // Both older forms begin with an 8-byte name. Four Int16 corners then make 16 bytes, four
    // Int32 corners 24.
    CopyFixedBytes(p.name, in.take(8));
    const bool old = forms.patternBytes == kPattern5030Bytes;
    auto coordinate = [&]() -> int32_t { return old ? in.i16() : in.i32(); };
    p.left = coordinate();
    p.top = coordinate();
    p.right = coordinate();
    p.bottom = coordinate();
    return p;
}

// Two points and the key line make 2 * 5 + 2 = 12 bytes in the old form and 2 * 9 + 4 = 22 in the
// current one.
LineRecord ReadLine(ByteReader& in, const Forms& forms)
{
    const bool old = forms.lineBytes == kOldLineBytes;
    LineRecord l;
    l.start = readPoint(in, old);
    l.end = readPoint(in, old);
    l.keyLine = old ? in.i16() : in.i32();
    return l;
}

SpecialRecord ReadSpecial(ByteReader& in, const Forms& forms)
{
    SpecialRecord s;
    s.position = readPoint(in, forms.specialBytes == kOldSpecialBytes);
    s.symbol = in.u8();
    return s;
}

CellFileRecord ReadCell(ByteReader& in, const Forms& forms)
{
    // The whole record is taken at once, so the reader moves on by 10 or 14 bytes as the version
    // requires.
    return DecodeCell(in.take(forms.cellBytes).data(), forms);
}

ColorKeyColor ReadColor(ByteReader& in)
{
    ColorKeyColor c;
    in.bytes(c.company);
    c.pad0 = in.u8();
    in.bytes(c.number);
    c.pad1 = in.u8();
    in.bytes(c.longName);
    in.bytes(c.shortName);
    c.pad2 = in.u8();
    c.red = in.i32();
    c.green = in.i32();
    c.blue = in.i32();
    c.rgb = in.i32();
    in.bytes(c.equivalent);
    c.pad3 = in.u8();
    c.family = in.i32();
    c.item = in.i32();
    c.strands = in.i32();
    return c;
}

ColorKeyColor ReadOldColor(ByteReader& in, int32_t strands)
{
    ColorKeyColor c;
    in.bytes(c.number);
    // Works on a copy, since the shortened number is written back over the same bytes: "-310"
    // becomes "310". Only one sign is dropped, so "--5" becomes "-5".
    std::string number = FixedBytesToString(c.number);
    if (!number.empty() && number[0] == '-')
        StringToFixedBytes(c.number, std::string_view(number).substr(1));
    in.bytes(c.longName);
    in.bytes(c.shortName);
    c.red = in.i16();
    c.green = in.i16();
    c.blue = in.i16();
    // These two bytes belong to the record though nothing here uses them; without the skip the
    // next color would be read two bytes early.
    in.skip(2);
    // As the RGB function does, each value above 255 counts as 255 (and below 0 as 0).
    auto level = [](int32_t v) { return std::clamp(v, 0, 255); };
    // Red 300, green 16 and blue -5 give 255 + 256 * 16 + 0 = 4351. The separate red, green and
    // blue fields keep the values as stored, so a negative red still marks a missing color.
    c.rgb = c.red >= 0 ? level(c.red) + 256 * level(c.green) + 65536 * level(c.blue) : 0xFFFFFF;
    StringToFixedBytes(c.company, " ");
    StringToFixedBytes(c.equivalent, " ");
    c.family = 0;
    c.item = 0;
    c.strands = strands;
    return c;
}

} // namespace gmh::chartfile
