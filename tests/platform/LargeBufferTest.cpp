#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "platform/LargeBuffer.h"

namespace gmh {
namespace {

using Bytes = std::vector<uint8_t, LargeBufferAllocator<uint8_t>>;

// A buffer that grows from small memory into huge pages and shrinks back is freed the way it
// was made at every step (the sanitizer build reports a mismatch) and keeps its bytes.
TEST(LargeBuffer, GrowingAndShrinkingAcrossTheHugePageSizeKeepsTheBytes)
{
    Bytes bytes(1000);
    std::iota(bytes.begin(), bytes.end(), uint8_t{0});
    for (const size_t size : {kHugePageBytes - 1, kHugePageBytes, 3 * kHugePageBytes + 5}) {
        bytes.resize(size, 0xAB);
        EXPECT_EQ(bytes[999], uint8_t(999 % 256));
        EXPECT_EQ(bytes.back(), 0xAB);
    }
    EXPECT_EQ(reinterpret_cast<uintptr_t>(bytes.data()) % kHugePageBytes, 0u);
    bytes.resize(10);
    bytes.shrink_to_fit();
    EXPECT_EQ(bytes[9], 9);
}

TEST(LargeBuffer, ARequestBeyondMemoryIsRefused)
{
    LargeBufferAllocator<uint64_t> allocator;
    EXPECT_THROW((void)allocator.allocate(SIZE_MAX / 4), std::bad_array_new_length);
}

} // namespace
} // namespace gmh
