#include "platform/LargeBuffer.h"

#include <cstdlib>
#include <sys/mman.h>

namespace gmh {

void* AcquireLargeMemory(size_t bytes)
{
    const size_t rounded = (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    if (rounded < bytes)
        throw std::bad_alloc();
    void* p = std::aligned_alloc(kHugePageBytes, rounded);
    if (!p)
        throw std::bad_alloc();
    // Only advice: where huge pages are off or used up, the buffer is ordinary memory.
    (void)::madvise(p, rounded, MADV_HUGEPAGE);
    return p;
}

void ReleaseLargeMemory(void* p) noexcept { std::free(p); }

} // namespace gmh
