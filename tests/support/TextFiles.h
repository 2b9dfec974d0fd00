#pragma once
// Whole text files for tests: what a file holds, byte for byte, and a file made of a text.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace gmh::test {

inline std::string ReadTextFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteTextFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace gmh::test
