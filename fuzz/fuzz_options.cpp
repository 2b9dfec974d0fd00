// The options file as the program reads it. Its text written back must read as the same file:
// every key has the same value, and writing it again gives the same text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/IniFile.h"

using namespace gmh;
using namespace gmh::fuzz;

namespace {

// Keys the options file holds, and some that no section holds.
constexpr std::string_view kSections[] = {"Options", "Recent", "Window", "Print", "Missing"};
constexpr std::string_view kKeys[] = {"Fabric Color", "Print Line Width", "Text Font", "File1", "Home Page", "x", ""};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto folder = FreshFolder("options");
    const IniFile first = IniFile::FromText(folder / "GMHome.ini", text);
    const std::string written = first.Text();
    const IniFile second = IniFile::FromText(folder / "GMHome.ini", written);
    FuzzCheck(second.Text() == written, "the options file written twice gives other text");
    for (std::string_view section : kSections)
        for (std::string_view key : kKeys)
            FuzzCheck(first.Find(section, key) == second.Find(section, key), "a value changed when written back");

    // A value written reads back as written.
    IniFile changed = second;
    changed.WriteString("Options", "Fabric Color", "12345");
    FuzzCheck(IniFile::FromText(folder / "GMHome.ini", changed.Text()).Find("Options", "Fabric Color") == "12345",
              "a value written does not read back");
    return 0;
}
