#pragma once

// Allocations counted while BenchAllocations::counting is set: every
// thread's malloc, calloc, realloc and aligned allocations (memalign,
// aligned_alloc, posix_memalign: the operator new of over-aligned types)
// go through here to the C library's own. Include this header in one source file of a benchmark program only:
// it replaces the program's allocation entry points.

#include <atomic>
#include <cerrno>
#include <cstddef>

extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *pointer, size_t size);
void *__libc_memalign(size_t alignment, size_t size);
}

namespace BenchAllocations {
inline std::atomic<bool> counting{false};
inline std::atomic<unsigned long long> count{0};

inline void noteOne()
{
    if (counting.load(std::memory_order_relaxed))
        count.fetch_add(1, std::memory_order_relaxed);
}
} // namespace BenchAllocations

extern "C" void *malloc(size_t size) noexcept
{
    BenchAllocations::noteOne();
    return __libc_malloc(size);
}

extern "C" void *calloc(size_t count, size_t size) noexcept
{
    BenchAllocations::noteOne();
    return __libc_calloc(count, size);
}

extern "C" void *realloc(void *pointer, size_t size) noexcept
{
    BenchAllocations::noteOne();
    return __libc_realloc(pointer, size);
}

extern "C" void *memalign(size_t alignment, size_t size) noexcept
{
    BenchAllocations::noteOne();
    return __libc_memalign(alignment, size);
}

extern "C" void *aligned_alloc(size_t alignment, size_t size) noexcept
{
    BenchAllocations::noteOne();
    return __libc_memalign(alignment, size);
}

extern "C" int posix_memalign(void **pointer, size_t alignment, size_t size) noexcept
{
    if (alignment == 0 || (alignment & (alignment - 1)) != 0 || alignment % sizeof(void *) != 0)
        return EINVAL;
    BenchAllocations::noteOne();
    void *memory = __libc_memalign(alignment, size);
    if (!memory)
        return ENOMEM;
    *pointer = memory;
    return 0;
}
