/*
 * Converts bytes to and from padded base64 and computes the check sum of a custom file, with the
 * format names next to them. Encoder and decoder must stay exact counterparts, and the check sum's
 * text form is compared character by character, so a change to any of them makes stored shows
 * unreadable.
 */
#pragma once

// Shared by the show format's writer (Frlk_TsaShowFormat.cpp) and reader
// (Frlk_TsaShowReader.cpp) only: the JSON names and the byte encodings.

#include <cstdint>
#include <string>
#include <vector>

namespace frlk_tsashow {

constexpr const char *FormatName = "ferrolink-tsa-show";
constexpr const char *XsaFormatName = "ferrolink-xsa";

// Each three bytes become four characters of six bits: 4D 61 6E gives the values 19, 22, 5, 46 and
// so "TWFu". A remainder is filled with zero bits and padded: 4D alone gives "TQ==", 4D 61 gives
// "TWE=".
inline std::string base64Encode(const uint8_t *data, size_t size)
{
    static const char table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Rounded up to whole groups: 4 bytes reserve (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((size + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < size; i += 3) {
        const uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8) | data[i + 2];
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
        out += table[v & 63];
    }
    if (i + 1 == size) {
        const uint32_t v = uint32_t(data[i]) << 16;
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == size) {
        const uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8);
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

// The inverse of the encoder's table. Returns -1 for other characters, including '=', line breaks
// and spaces.
inline int base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// False for a text that is not canonical base64 or decodes past maxBytes.
inline bool base64Decode(const std::string &text, size_t maxBytes, std::vector<uint8_t> &out)
{
    out.clear();
    // The bound allows for up to two padding characters: with maxBytes 4, eight characters (6
    // bytes at most) still pass, and the last line checks the exact size.
    if (text.size() % 4 != 0 || text.size() / 4 * 3 > maxBytes + 2)
        return false;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + size_t(k)];
            // Padding counts only as the third or fourth character of the last group; elsewhere
            // '=' reaches base64Value() and fails.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                v[k] = 0;
                ++pad;
            } else {
                // No data may follow padding, so "TQ=A" is refused.
                if (pad)
                    return false;
                v[k] = base64Value(c);
                if (v[k] < 0)
                    return false;
            }
        }
        const uint32_t n = (uint32_t(v[0]) << 18) | (uint32_t(v[1]) << 12) | (uint32_t(v[2]) << 6) | uint32_t(v[3]);
        out.push_back(uint8_t(n >> 16));
        if (pad < 2)
            out.push_back(uint8_t(n >> 8));
        if (pad < 1)
            out.push_back(uint8_t(n));
    }
    return out.size() <= maxBytes;
}

// FNV-1a, 64 bits, as 16 hexadecimal digits: a custom file's check sum.
inline std::string checksum(const uint8_t *data, size_t size)
{
    uint64_t h = 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i) {
        h ^= data[i];
        h *= 1099511628211ull;
    }
    static const char digits[] = "0123456789abcdef";
    std::string out(16, '0');
    // Fills from the right, lowest digit first, so leading zeros stay and the length is always 16.
    // Empty data gives the start value, "cbf29ce484222325".
    for (int k = 15; k >= 0; --k) {
        out[size_t(k)] = digits[h & 15];
        h >>= 4;
    }
    return out;
}

} // namespace frlk_tsashow
