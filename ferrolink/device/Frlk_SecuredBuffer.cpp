/*
 * Keeps a frame in a vector whose length stays between 0 and MaxSize. The two constructors differ
 * in how they treat too large a size: one clamps it, the other goes through setData and ends up
 * empty. Refused calls report false and leave the content as it was.
 */
#include "Frlk_SecuredBuffer.h"

#include <algorithm>

// Clamps instead of failing, so a size of 70000 gives 65536 zero bytes; compare getSize() with the
// request to notice it.
Frlk_SecuredBuffer::Frlk_SecuredBuffer(uint32_t size)
    : m_data(std::min(size, MaxSize), uint8_t(0))
{
}

Frlk_SecuredBuffer::Frlk_SecuredBuffer(const uint8_t *data, uint32_t size)
{
    // The result is dropped here: null data with a non-zero size, or a size above MaxSize, leaves
    // the buffer empty.
    setData(data, size);
}

bool Frlk_SecuredBuffer::setSize(uint32_t size)
{
    if (size > MaxSize)
        return false;
    // Bytes below the new size keep their values. Shrinking from 512 to 100 and growing back to
    // 512 gives zeros from index 100 on.
    m_data.resize(size, uint8_t(0));
    return true;
}

bool Frlk_SecuredBuffer::setValue(uint32_t index, uint8_t value)
{
    if (index >= m_data.size())
        return false;
    m_data[index] = value;
    return true;
}

uint8_t Frlk_SecuredBuffer::getValue(uint32_t index) const
{
    // A 0 can be a stored value or an index past the end; getSize() tells the two apart.
    return index < m_data.size() ? m_data[index] : uint8_t(0);
}

bool Frlk_SecuredBuffer::setData(const uint8_t *data, uint32_t size)
{
    // Both checks come before the assign, so a refused call keeps the old content. Null with size
    // 0 passes and empties the buffer.
    if (size > MaxSize || (!data && size > 0))
        return false;
    m_data.assign(data, data + size);
    return true;
}

void Frlk_SecuredBuffer::fill(uint8_t value)
{
    // Touches the current bytes only; on an empty buffer it does nothing, so set the size first.
    std::fill(m_data.begin(), m_data.end(), value);
}
