#pragma once

#include "CDmxValueArena.h"

#include <QtGlobal>

#include <atomic>
#include <cstdlib>
#include <new>
#include <utility>

// The values of one fixture data object (its channel entries or its beams):
// an implicitly shared array as QVector is (copies share one block, a write
// to a shared block copies it first), whose block is either its own heap
// allocation or a place in a CDmxValueArena (layOutIn), so that an output
// plan can lay out the values of its fixtures in its order.
template <typename T>
class CDmxValueArray
{
public:
    CDmxValueArray() = default;
    CDmxValueArray(const CDmxValueArray &other) : d(other.d)
    {
        if (d)
            d->ref.fetch_add(1, std::memory_order_relaxed);
    }
    CDmxValueArray(CDmxValueArray &&other) noexcept : d(other.d) { other.d = nullptr; }
    CDmxValueArray &operator=(const CDmxValueArray &other)
    {
        CDmxValueArray copy(other);
        swap(copy);
        return *this;
    }
    CDmxValueArray &operator=(CDmxValueArray &&other) noexcept
    {
        swap(other);
        return *this;
    }
    ~CDmxValueArray() { release(d); }
    void swap(CDmxValueArray &other) noexcept { std::swap(d, other.d); }

    int size() const { return d ? d->size : 0; }
    bool isEmpty() const { return size() == 0; }
    const T &at(int i) const { return values(d)[i]; }
    const T &operator[](int i) const { return values(d)[i]; }
    Q_ALWAYS_INLINE T &operator[](int i)
    {
        detach();
        return values(d)[i];
    }
    const T *constData() const { return d ? values(d) : nullptr; }
    const T *data() const { return constData(); }
    Q_ALWAYS_INLINE T *data()
    {
        detach();
        return d ? values(d) : nullptr;
    }
    const T *begin() const { return constData(); }
    const T *end() const { return constData() + size(); }
    T *begin() { return data(); }
    T *end() { return data() + size(); }

    bool operator==(const CDmxValueArray &other) const
    {
        if (size() != other.size())
            return false;
        for (int i = 0; i < size(); ++i) {
            if (!(at(i) == other.at(i)))
                return false;
        }
        return true;
    }
    bool operator!=(const CDmxValueArray &other) const { return !(*this == other); }

    // No values; an unshared block keeps its room.
    void clear()
    {
        if (!d)
            return;
        if (isShared()) {
            release(d);
            d = nullptr;
            return;
        }
        destroyValues(d, 0);
    }
    void reserve(int count)
    {
        if (count > capacity() || isShared())
            reallocate(count > size() ? count : size());
    }
    // Values appended are default-constructed.
    void resize(int count)
    {
        if (count < 0)
            count = 0;
        if (count == size())
            return;
        if (count > capacity() || isShared())
            reallocate(count > size() ? count : size());
        if (count < d->size) {
            destroyValues(d, count);
            return;
        }
        T *v = values(d);
        for (int i = d->size; i < count; ++i)
            new (v + i) T();
        d->size = count;
    }
    void append(const T &value)
    {
        if (size() < capacity() && !isShared()) {
            new (values(d) + d->size) T(value);
            ++d->size;
            return;
        }
        const T copy(value);
        reallocate(size() < 4 ? 4 : size() * 2);
        new (values(d) + d->size) T(copy);
        ++d->size;
    }

    // The bytes layOutIn takes of an arena for these values (0: nothing to
    // lay out).
    size_t arenaBytes() const
    {
        return d && d->size > 0 && !d->arena ? CDmxValueArena::roundedSize(bytesFor(d->size)) : 0;
    }
    // Values in a heap block of their own move to a place in arena when it
    // has room (the array then holds a reference to it); values already in
    // an arena stay where they are. The same values either way.
    void layOutIn(CDmxValueArena &arena)
    {
        if (!d || d->size == 0 || d->arena)
            return;
        void *memory = arena.take(bytesFor(d->size));
        if (!memory)
            return;
        arena.ref();
        Header *fresh = new (memory) Header;
        fresh->size = d->size;
        fresh->capacity = d->size;
        fresh->arena = &arena;
        const T *from = values(d);
        T *to = values(fresh);
        for (int i = 0; i < fresh->size; ++i)
            new (to + i) T(from[i]);
        release(d);
        d = fresh;
    }
    // True when the values lie in arena.
    bool isIn(const CDmxValueArena *arena) const { return d && d->arena == arena; }

private:
    struct Header
    {
        std::atomic<int> ref{1};
        int size = 0;
        int capacity = 0;
        // Null: the block is its own heap allocation.
        CDmxValueArena *arena = nullptr;
    };
    static constexpr size_t HeaderBytes = (sizeof(Header) + alignof(T) - 1) / alignof(T) * alignof(T);
    static size_t bytesFor(int count) { return HeaderBytes + size_t(count) * sizeof(T); }
    static T *values(Header *h) { return reinterpret_cast<T *>(reinterpret_cast<char *>(h) + HeaderBytes); }
    int capacity() const { return d ? d->capacity : 0; }
    bool isShared() const { return d && d->ref.load(std::memory_order_relaxed) != 1; }
    // Inlined into the setters and fades of every source that writes values
    // (the copy happens out of line, in reallocate).
    Q_ALWAYS_INLINE void detach()
    {
        if (isShared())
            reallocate(d->capacity);
    }
    static void destroyValues(Header *h, int from)
    {
        T *v = values(h);
        for (int i = from; i < h->size; ++i)
            v[i].~T();
        h->size = from;
    }
    static void release(Header *h)
    {
        if (!h || h->ref.fetch_sub(1, std::memory_order_acq_rel) != 1)
            return;
        destroyValues(h, 0);
        CDmxValueArena *arena = h->arena;
        h->~Header();
        if (arena)
            arena->deref();
        else
            std::free(h);
    }
    // A heap block of its own with room for count values, holding the
    // values as they are.
    void reallocate(int count)
    {
        void *memory = std::malloc(bytesFor(count));
        if (!memory)
            throw std::bad_alloc();
        Header *fresh = new (memory) Header;
        fresh->capacity = count;
        if (d) {
            const T *from = values(d);
            T *to = values(fresh);
            for (int i = 0; i < d->size; ++i)
                new (to + i) T(from[i]);
            fresh->size = d->size;
        }
        release(d);
        d = fresh;
    }

    Header *d = nullptr;
};
