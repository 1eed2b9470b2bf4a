#pragma once

#include <atomic>
#include <cstddef>

// One block of memory in which the value arrays of fixture data are laid out
// one after the other (an output plan lays them out in its order, so that a
// tick streams them whatever the heap looked like before). The block lives
// while its creator or any array placed in it holds a reference.
class CDmxValueArena
{
public:
    CDmxValueArena(const CDmxValueArena &) = delete;
    CDmxValueArena &operator=(const CDmxValueArena &) = delete;

    // A block with room for bytes (null when it cannot be had); the caller
    // holds its first reference.
    static CDmxValueArena *create(size_t bytes);
    // Rounds a request as take does.
    static size_t roundedSize(size_t bytes) { return (bytes + Alignment - 1) / Alignment * Alignment; }
    // Room for bytes, aligned for any value, or null when the block is full.
    // The caller takes a reference for what it places there.
    void *take(size_t bytes);
    void ref() { refs.fetch_add(1, std::memory_order_relaxed); }
    void deref()
    {
        if (refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            destroy();
    }

private:
    static constexpr size_t Alignment = 16;
    CDmxValueArena() = default;
    ~CDmxValueArena() = default;
    void destroy();

    std::atomic<int> refs{1};
    size_t capacity = 0;
    size_t used = 0;
    char *bytes = nullptr;
};
