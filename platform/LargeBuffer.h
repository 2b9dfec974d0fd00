#pragma once
// Memory for the program's few large buffers: a chart file's bytes and the grid of up to a
// million cells. Both are written in full right after they are made, so the allocator leaves
// what it makes uninitialised (a type with default member initialisers still gets them), and a
// buffer of 2 MB or more asks the kernel for huge pages: in a fresh process every 4 KB page of
// new memory costs a fault, and faulting in a 14 MB chart took as long as reading it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace gmh {

inline constexpr size_t kHugePageBytes = size_t{2} << 20;

// 2 MB-aligned memory of at least `bytes`, marked for huge pages where the kernel offers them;
// std::bad_alloc when there is none. Freed with ReleaseLargeMemory.
void* AcquireLargeMemory(size_t bytes);
void ReleaseLargeMemory(void* p) noexcept;

template <class T>
struct LargeBufferAllocator {
    using value_type = T;

    LargeBufferAllocator() = default;
    template <class U>
    LargeBufferAllocator(const LargeBufferAllocator<U>&) noexcept
    {
    }

    T* allocate(size_t n)
    {
        if (n > SIZE_MAX / sizeof(T))
            throw std::bad_array_new_length();
        if (n * sizeof(T) < kHugePageBytes)
            return std::allocator<T>{}.allocate(n);
        return static_cast<T*>(AcquireLargeMemory(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept
    {
        if (n * sizeof(T) < kHugePageBytes)
            std::allocator<T>{}.deallocate(p, n);
        else
            ReleaseLargeMemory(p);
    }

    template <class U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    friend bool operator==(const LargeBufferAllocator&, const LargeBufferAllocator&) { return true; }
};

} // namespace gmh
