#pragma once

#include <QHash>
#include <QList>

#include <algorithm>

// An ordered list of distinct, non-null pointers (a selection: the plan's
// selected beams, the selected items) that answers contains in constant
// time and appends, removes and finds an item's position in constant time
// on average: a removal leaves a hole, and the holes are squeezed out in
// one pass when the list is read in order (items, at, indexOf) or when they
// outnumber the items. So taking the items of a selection out one by one,
// as deselecting every item does, costs time in proportion to their number,
// not to its square.
template <typename T>
class KvlIndexedList
{
public:
    // False (and nothing changes) for a null or present item.
    bool append(T item)
    {
        if (!item || m_slots.contains(item))
            return false;
        m_slots.insert(item, m_items.size());
        m_items.append(item);
        return true;
    }
    // False for an absent item.
    bool remove(T item)
    {
        const auto slot = m_slots.find(item);
        if (slot == m_slots.end())
            return false;
        const int at = slot.value();
        m_slots.erase(slot);
        if (at == m_items.size() - 1) {
            m_items.removeLast();
        } else {
            m_items[at] = nullptr;
            ++m_holes;
            if (m_holes > 32 && m_holes * 2 > m_items.size())
                compact();
        }
        return true;
    }
    bool contains(T item) const { return item && m_slots.contains(item); }
    // The item's position in items(), or -1.
    int indexOf(T item) const
    {
        compact();
        return m_slots.value(item, -1);
    }
    int size() const { return m_items.size() - m_holes; }
    bool isEmpty() const { return size() == 0; }
    void clear()
    {
        m_items.clear();
        m_slots.clear();
        m_holes = 0;
    }
    void reserve(int count)
    {
        m_items.reserve(count);
        m_slots.reserve(count);
    }
    // The items in the order they were appended.
    const QList<T> &items() const
    {
        compact();
        return m_items;
    }
    T at(int position) const { return items().at(position); }

private:
    void compact() const
    {
        if (m_holes == 0)
            return;
        m_items.erase(std::remove(m_items.begin(), m_items.end(), nullptr), m_items.end());
        m_holes = 0;
        for (int i = 0; i < m_items.size(); ++i)
            m_slots[m_items.at(i)] = i;
    }

    // Holes (removed items) are null until compact squeezes them out.
    mutable QList<T> m_items;
    mutable QHash<T, int> m_slots;
    mutable int m_holes = 0;
};
