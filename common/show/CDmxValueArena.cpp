/*
 * Carves one malloc block, its own header in front, into aligned pieces by advancing used; pieces
 * are not freed singly.
 */
#include "CDmxValueArena.h"

#include <cstdlib>
#include <new>

CDmxValueArena *CDmxValueArena::create(size_t bytes)
{
    const size_t head = roundedSize(sizeof(CDmxValueArena));
    void *memory = std::malloc(head + roundedSize(bytes));
    if (!memory)
        return nullptr;
    auto *arena = new (memory) CDmxValueArena;
    arena->capacity = roundedSize(bytes);
    arena->bytes = static_cast<char *>(memory) + head;
    return arena;
}

void *CDmxValueArena::take(size_t size)
{
    size = roundedSize(size);
    // used never exceeds capacity, so this subtraction cannot wrap, as used + size could.
    if (size > capacity - used)
        return nullptr;
    void *p = bytes + used;
    used += size;
    return p;
}

void CDmxValueArena::destroy()
{
    this->~CDmxValueArena();
    std::free(this);
}
