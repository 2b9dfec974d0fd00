#pragma once
// Floss-table files laid out byte by byte at the offsets of the file layout, independent of the
// program's own record code, so that a fault shared by its reader and writer cannot hide.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gmh::test {

struct FxFloss {
    std::string number;
    std::string longName;
    std::string shortName;
    int red = 0, green = 0, blue = 0;
    int family = 0, item = 0;
    std::string company = "DMC";
    std::string equivalent;
    int reserved[3] = {0, 0, 0};
};

// 88 bytes: company 0, number 3, long name 10, short name 50, reserved 65, red 71, green 73,
// blue 75, equivalent 77, family 84, item 86.
std::vector<uint8_t> FlossRecordBytes(const FxFloss& f);

// A 92-byte header (version 0, company 2, name 5, reserved 20, last index 88) and the records.
// The reserved header bytes count up from `reservedSeed` so that a lost byte shows.
std::vector<uint8_t> FlossTableBytes(int version, const std::string& company, const std::string& name, int lastIndex,
                                     const std::vector<FxFloss>& records, int reservedSeed = 1);

// Colors numbered "1" to "n" with the given first number, names "Color <number>".
std::vector<FxFloss> NumberedColors(int n, int first = 1);

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);

} // namespace gmh::test
