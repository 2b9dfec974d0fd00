/*
 * Builds floss-table files in memory byte by byte and moves them to and from disk. The small
 * helpers write padded text and low-byte-first integers at fixed offsets; a record is made from
 * them, and a table is a header followed by the records in the order given. The stated last index
 * is not checked against the number of records, so a test can make the two disagree.
 */
#include "FlossTableFixture.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace gmh::test {

namespace {

// Text longer than the width is cut and shorter text is filled with spaces, with no terminating
// zero: "T7" in width 3 becomes "T7 ".
void putText(std::vector<uint8_t>& b, size_t at, size_t width, const std::string& s)
{
    for (size_t i = 0; i < width; ++i)
        b[at + i] = i < s.size() ? static_cast<uint8_t>(s[i]) : uint8_t{' '};
}

void put16(std::vector<uint8_t>& b, size_t at, int v)
{
    b[at] = static_cast<uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

void put32(std::vector<uint8_t>& b, size_t at, int v)
{
    // Shifting the unsigned value keeps the two's complement bytes of a negative number, so a last
    // index of -1 becomes four 0xFF bytes.
    for (int k = 0; k < 4; ++k)
        b[at + static_cast<size_t>(k)] = static_cast<uint8_t>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF);
}

} // namespace

std::vector<uint8_t> FlossRecordBytes(const FxFloss& f)
{
    std::vector<uint8_t> b(88, 0);
    putText(b, 0, 3, f.company);
    putText(b, 3, 7, f.number);
    putText(b, 10, 40, f.longName);
    putText(b, 50, 15, f.shortName);
    for (size_t k = 0; k < 3; ++k)
        put16(b, 65 + 2 * k, f.reserved[k]);
    put16(b, 71, f.red);
    put16(b, 73, f.green);
    put16(b, 75, f.blue);
    putText(b, 77, 7, f.equivalent);
    put16(b, 84, f.family);
    put16(b, 86, f.item);
    return b;
}

std::vector<uint8_t> FlossTableBytes(int version, const std::string& company, const std::string& name, int lastIndex,
                                     const std::vector<FxFloss>& records, int reservedSeed)
{
    std::vector<uint8_t> b(92, 0);
    put16(b, 0, version);
    putText(b, 2, 3, company);
    putText(b, 5, 15, name);
    // A seed of 77 gives the bytes 77 to 144; values past 255 wrap to 0.
    for (size_t i = 0; i < 68; ++i)
        b[20 + i] = static_cast<uint8_t>(reservedSeed + static_cast<int>(i));
    put32(b, 88, lastIndex);
    for (const FxFloss& f : records) {
        const auto r = FlossRecordBytes(f);
        b.insert(b.end(), r.begin(), r.end());
    }
    return b;
}

std::vector<FxFloss> NumberedColors(int n, int first)
{
    std::vector<FxFloss> out;
    for (int i = 0; i < n; ++i) {
        FxFloss f;
        f.number = std::to_string(first + i);
        f.longName = "Color " + f.number;
        f.shortName = f.longName;
        f.red = i % 256;
        f.green = (i * 7) % 256;
        f.blue = (i * 13) % 256;
        out.push_back(f);
    }
    return out;
}

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path)
{
    // A file that cannot be opened gives an empty vector, not an error.
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace gmh::test
