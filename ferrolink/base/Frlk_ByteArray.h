#pragma once

#include "Frlk_WString.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Bytes handed to and from the library (custom files, device files, UDP and
// serial payloads).
class Frlk_ByteArray
{
public:
    Frlk_ByteArray() = default;
    Frlk_ByteArray(const std::vector<uint8_t> &bytes) : m_bytes(bytes) {}
    Frlk_ByteArray(const uint8_t *data, size_t size) : m_bytes(data, data + size) {}
    Frlk_ByteArray(const char *data, size_t size)
        : m_bytes(reinterpret_cast<const uint8_t *>(data), reinterpret_cast<const uint8_t *>(data) + size)
    {
    }

    const uint8_t *data() const { return m_bytes.data(); }
    uint8_t *data() { return m_bytes.data(); }
    size_t size() const { return m_bytes.size(); }
    bool empty() const { return m_bytes.empty(); }
    void resize(size_t size) { m_bytes.resize(size); }
    void clear() { m_bytes.clear(); }
    const std::vector<uint8_t> &bytes() const { return m_bytes; }
    std::vector<uint8_t> &bytes() { return m_bytes; }

    bool operator==(const Frlk_ByteArray &o) const { return m_bytes == o.m_bytes; }
    bool operator!=(const Frlk_ByteArray &o) const { return m_bytes != o.m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

// Hexadecimal byte text ("0A 0D", "0a0d", "0x0A,0x0D") to bytes. False, and
// out left empty, when the text is empty or anything but such a list.
bool Frlk_String_HexToByteArray(const Frlk_WString &text, Frlk_ByteArray &out);
