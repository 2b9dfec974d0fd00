// A plain main for a fuzz target, for compilers without libFuzzer: runs the target once over
// every file named on the command line and every file under each folder named (in name order,
// a missing folder is skipped). Each input is handed over in a buffer of exactly its size, as
// libFuzzer does, so that AddressSanitizer sees a read past its end. A failed check aborts, and
// the name printed last is the input that failed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/FileIO.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> InputsOf(const fs::path& named)
{
    std::vector<fs::path> inputs;
    std::error_code ec;
    if (fs::is_directory(named, ec)) {
        for (const auto& entry : fs::recursive_directory_iterator(named))
            if (entry.is_regular_file())
                inputs.push_back(entry.path());
        std::sort(inputs.begin(), inputs.end());
    } else if (fs::exists(named, ec)) {
        inputs.push_back(named);
    }
    return inputs;
}

void Replay(const fs::path& input)
{
    std::printf("%s\n", input.c_str());
    std::fflush(stdout);
    const std::vector<uint8_t> bytes = gmh::ReadWholeFile(input);
    // A heap block of the input's own size: one byte more read is out of bounds.
    const auto exact = std::make_unique_for_overwrite<uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), exact.get());
    LLVMFuzzerTestOneInput(exact.get(), bytes.size());
}

} // namespace

int main(int argc, char** argv)
{
    size_t replayed = 0;
    for (int i = 1; i < argc; ++i) {
        for (const fs::path& input : InputsOf(argv[i])) {
            Replay(input);
            ++replayed;
        }
    }
    std::printf("replayed %zu inputs\n", replayed);
    return 0;
}
