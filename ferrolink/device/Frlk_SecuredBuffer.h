#pragma once

#include <cstdint>
#include <vector>

// Bounds-checked byte buffer that carries a DMX (or pixel) frame. Writes
// outside the current size are refused and reads outside it give 0, so a
// wrong index never touches memory it does not own.
class Frlk_SecuredBuffer
{
public:
    // Largest size a buffer accepts (pixel frames can exceed one universe).
    static constexpr uint32_t MaxSize = 65536;

    explicit Frlk_SecuredBuffer(uint32_t size = 0);
    Frlk_SecuredBuffer(const uint8_t *data, uint32_t size);

    uint32_t getSize() const { return static_cast<uint32_t>(m_data.size()); }
    // Grows with zeros or shrinks; false (size unchanged) above MaxSize.
    bool setSize(uint32_t size);

    bool setValue(uint32_t index, uint8_t value);
    uint8_t getValue(uint32_t index) const;

    // Replaces the content; false when size exceeds MaxSize or data is null
    // with a non-zero size.
    bool setData(const uint8_t *data, uint32_t size);
    void fill(uint8_t value);

    const uint8_t *getData() const { return m_data.data(); }

    bool operator==(const Frlk_SecuredBuffer &o) const { return m_data == o.m_data; }
    bool operator!=(const Frlk_SecuredBuffer &o) const { return m_data != o.m_data; }

private:
    std::vector<uint8_t> m_data;
};
