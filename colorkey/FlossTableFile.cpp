/*
 * Turns the bytes of a floss table file into a header and records, and turns them back into a file
 * image. Parsing reads the header first and lets its version choose between a counted run of
 * records and one that ends at a blank record or at the end of the bytes. Sorting makes one text
 * key per entry and orders an index, leaving the entries where they are; serialising follows such
 * an index, so the order on disk can differ from the order in memory. No state is kept between
 * calls, and bad input is answered with an exception.
 */
#include "colorkey/FlossTableFile.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "colorkey/TypedNumber.h"
#include "platform/BasicNumerics.h"
#include "platform/BinaryIO.h"
#include "platform/FixedText.h"
#include "platform/RuntimeError.h"
#include "platform/SortIndex.h"

namespace gmh {

namespace {

RuntimeError damaged()
{
    return RuntimeError(errnum::kInputPastEnd, RuntimeError::describe(errnum::kInputPastEnd), "Floss table");
}

bool isBlankField(std::span<const uint8_t> field)
{
    return std::all_of(field.begin(), field.end(), [](uint8_t b) { return b == ' '; });
}

void fixComponent(int16_t& v)
{
    if (v < 0 || v > 255)
        v = 0;
}

// Old tables wrote numbers such as "--310"; the program keeps them as "310".
void mendOldNumber(FlossEntry& e)
{
    std::string number = FixedBytesToTrimmed(e.Number);
    // A dash becomes a blank rather than being erased, and Trim then removes the leading ones:
    // "--310" turns into "  310" and then "310". Dashes from the fourth character on are kept, so
    // "310-5" stays as it is.
    for (size_t i = 0; i < number.size() && i < 3; ++i)
        if (number[i] == '-')
            number[i] = ' ';
    StringToFixedBytes(e.Number, Trim(number));
}

} // namespace

FlossTableHeader::FlossTableHeader()
{
    std::memset(Company, ' ', sizeof Company);
    std::memset(TableName, ' ', sizeof TableName);
    std::memset(Reserved, 0, sizeof Reserved);
}

bool IsOldFlossLayout(int16_t version)
{
    return version == 5000 || version == 0;
}

FlossTableHeader ParseFlossTableHeader(std::span<const uint8_t> bytes)
{
    ByteReader in(bytes);
    FlossTableHeader h;
    h.Version = in.i16();
    in.bytes(h.Company);
    in.bytes(h.TableName);
    in.bytes(h.Reserved);
    h.LastIndex = in.i32();
    return h;
}

FlossTableContents ParseFlossTable(std::span<const uint8_t> bytes, std::string_view oldLayoutCompany)
{
    FlossTableContents t;
    t.header = ParseFlossTableHeader(bytes);
    ByteReader in(bytes);
    // The header was read through a reader of its own, so this one still stands at byte 0 and has
    // to step over the header.
    in.seek(kFlossHeaderFileSize);

    if (!IsOldFlossLayout(t.header.Version)) {
        // Widened before adding 1, because a LastIndex of 2147483647 would overflow in 32 bits. A
        // LastIndex of -1 gives 0, a valid empty table.
        const int64_t count = int64_t{t.header.LastIndex} + 1;
        // Tested before reserve, so that a false count cannot ask for a huge block of memory.
        // Dividing the remaining bytes avoids a multiplication that could overflow: 180 bytes
        // after the header hold two records of 88, so a count of 3 is refused.
        if (count < 0 || static_cast<uint64_t>(count) > in.remaining() / kFlossEntryFileSize)
            throw damaged();
        t.entries.reserve(static_cast<size_t>(count));
        for (int64_t i = 0; i < count; ++i)
            t.entries.push_back(ReadFlossEntry(in));
        return t;
    }

    // A remainder shorter than one record ends the loop without an error.
    while (in.remaining() >= kFlossEntryFileSize) {
        FlossEntry e = ReadFlossEntry(in);
        if (isBlankField(e.Number) && isBlankField(e.LongName) && isBlankField(e.ShortName))
            break;
        fixComponent(e.Red);
        fixComponent(e.Green);
        fixComponent(e.Blue);
        if (!oldLayoutCompany.empty())
            StringToFixedBytes(e.Company, oldLayoutCompany);
        mendOldNumber(e);
        t.entries.push_back(e);
    }
    // Replaces whatever the old file stored, so that code using LastIndex can treat both layouts
    // alike. No records gives -1.
    t.header.LastIndex = static_cast<int32_t>(t.entries.size()) - 1;
    return t;
}

std::vector<uint8_t> SerializeFlossTable(FlossTableHeader header, std::span<const FlossEntry> entries,
                                         std::span<const int32_t> order)
{
    header.Version = kFlossVersionWritten;
    // A LastIndex of -1 or less gives a count of 0, and the image is then the header alone.
    const int64_t count = std::max<int64_t>(0, int64_t{header.LastIndex} + 1);
    if (order.size() < static_cast<size_t>(count))
        throw std::out_of_range("SerializeFlossTable: order shorter than the table");
    ByteWriter out;
    out.reserve(kFlossHeaderFileSize + static_cast<size_t>(count) * kFlossEntryFileSize);
    out.i16(header.Version);
    out.bytes(header.Company);
    out.bytes(header.TableName);
    out.bytes(header.Reserved);
    out.i32(header.LastIndex);
    for (int64_t p = 0; p < count; ++p) {
        const int32_t i = order[static_cast<size_t>(p)];
        if (i < 0 || static_cast<size_t>(i) >= entries.size())
            throw std::out_of_range("SerializeFlossTable: order names no entry");
        WriteFlossEntry(out, entries[static_cast<size_t>(i)]);
    }
    return out.take();
}

int32_t FlossColorValue(const FlossEntry& e)
{
    // Summed in 64 bits, with the low 32 bits kept. Red 255, green 128 and blue 0 give 255 + 32768
    // = 33023.
    return static_cast<int32_t>(int64_t{e.Red} + 256 * int64_t{e.Green} + 65536 * int64_t{e.Blue});
}

std::string FlossSortKey(const FlossEntry& e, bool byFamily)
{
    if (byFamily)
        return FormatZeroPadded(e.Family, 4) + FormatZeroPadded(e.Item, 4);
    std::string stored = FixedBytesToString(e.Number);
    stored.resize(sizeof e.Number, ' ');
    const int32_t v = CLng(colorkey::TypedValue(stored));
    // The padding makes text order agree with number order: "0000920" comes before "0005200",
    // while the bare "5200" would come before "920".
    return v != 0 ? FormatZeroPadded(v, 7) : stored;
}

void SortFlossIndex(std::span<const FlossEntry> entries, bool byFamily, std::span<int32_t> index)
{
    if (index.size() < entries.size())
        throw std::out_of_range("SortFlossIndex: index shorter than the table");
    // Keys are built once before sorting, so the number conversion is not repeated for each
    // comparison.
    std::vector<std::string> keys;
    keys.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        keys.push_back(FlossSortKey(entries[i], byFamily));
        index[i] = static_cast<int32_t>(i);
    }
    SortIndexByKey(keys, index);
}

void NormaliseFlossNumber(std::string& text)
{
    text = Trim(text);
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return;
    // For zeros alone the search finds nothing, and the minimum then keeps the last digit: "000"
    // becomes "0" and is stored as " 0".
    const size_t first = std::min(text.find_first_not_of('0'), text.size() - 1);
    const std::string significant = text.substr(first);
    // The length is checked first because std::stol throws on a number too long for a long.
    if (significant.size() > 7)
        return;
    const long n = std::stol(significant);
    if (n >= 9999999)
        return;
    text = (n < 1000 ? " " : "") + std::to_string(n);
}

} // namespace gmh
