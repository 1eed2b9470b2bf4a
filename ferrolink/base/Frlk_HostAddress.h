#pragma once

#include <cstdint>
#include <string>

// An IPv4 address. A default-constructed address is null (no address given),
// which differs from 0.0.0.0.
class Frlk_HostAddress
{
public:
    Frlk_HostAddress() = default;
    // Address in host byte order (192.168.1.2 is 0xC0A80102).
    Frlk_HostAddress(uint32_t ipv4) : m_address(ipv4), m_valid(true) {}
    Frlk_HostAddress(uint8_t a, uint8_t b, uint8_t c, uint8_t d);
    // Dotted text; an unreadable text gives a null address.
    explicit Frlk_HostAddress(const std::string &dotted);

    static bool parse(const std::string &dotted, Frlk_HostAddress &result);

    bool isNull() const { return !m_valid; }
    uint32_t toIPv4Address() const { return m_address; }
    std::string toString() const;

    bool isMulticast() const { return m_valid && (m_address >> 28) == 0xE; }
    bool isLoopback() const { return m_valid && (m_address >> 24) == 127; }

    // Directed broadcast of this address in the subnet given by the mask.
    Frlk_HostAddress broadcastFor(const Frlk_HostAddress &mask) const;

    bool operator==(const Frlk_HostAddress &o) const
    {
        return m_valid == o.m_valid && (!m_valid || m_address == o.m_address);
    }
    bool operator!=(const Frlk_HostAddress &o) const { return !(*this == o); }

private:
    uint32_t m_address = 0;
    bool m_valid = false;
};
