#include "Frlk_HostAddress.h"

Frlk_HostAddress::Frlk_HostAddress(uint8_t a, uint8_t b, uint8_t c, uint8_t d)
    : m_address((uint32_t(a) << 24) | (uint32_t(b) << 16) | (uint32_t(c) << 8) | uint32_t(d)),
      m_valid(true)
{
}

Frlk_HostAddress::Frlk_HostAddress(const std::string &dotted)
{
    parse(dotted, *this);
}

bool Frlk_HostAddress::parse(const std::string &dotted, Frlk_HostAddress &result)
{
    uint32_t value = 0;
    int parts = 0;
    size_t i = 0;
    const size_t n = dotted.size();
    while (parts < 4) {
        if (i >= n || dotted[i] < '0' || dotted[i] > '9')
            return false;
        uint32_t part = 0;
        size_t digits = 0;
        while (i < n && dotted[i] >= '0' && dotted[i] <= '9') {
            part = part * 10 + uint32_t(dotted[i] - '0');
            ++digits;
            ++i;
            if (digits > 3 || part > 255)
                return false;
        }
        value = (value << 8) | part;
        ++parts;
        if (parts < 4) {
            if (i >= n || dotted[i] != '.')
                return false;
            ++i;
        }
    }
    if (i != n)
        return false;
    result = Frlk_HostAddress(value);
    return true;
}

std::string Frlk_HostAddress::toString() const
{
    if (!m_valid)
        return std::string();
    return std::to_string((m_address >> 24) & 0xFF) + "." + std::to_string((m_address >> 16) & 0xFF) + "."
           + std::to_string((m_address >> 8) & 0xFF) + "." + std::to_string(m_address & 0xFF);
}

Frlk_HostAddress Frlk_HostAddress::broadcastFor(const Frlk_HostAddress &mask) const
{
    if (!m_valid)
        return Frlk_HostAddress();
    const uint32_t m = mask.isNull() ? 0xFFFFFF00u : mask.toIPv4Address();
    return Frlk_HostAddress((m_address & m) | ~m);
}
