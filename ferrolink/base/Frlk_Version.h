#pragma once

#include <cstdint>
#include <string>

// A version number of the form major.minor (DALI versions of gear, for
// instance). A plain value.
class Frlk_Version
{
public:
    Frlk_Version() = default;
    Frlk_Version(unsigned major, unsigned minor) : m_major(major), m_minor(minor) {}

    unsigned getMajorVersion() const { return m_major; }
    unsigned getMinorVersion() const { return m_minor; }
    std::string toString() const { return std::to_string(m_major) + "." + std::to_string(m_minor); }

    bool operator==(const Frlk_Version &other) const { return m_major == other.m_major && m_minor == other.m_minor; }
    bool operator!=(const Frlk_Version &other) const { return !(*this == other); }

private:
    unsigned m_major = 0;
    unsigned m_minor = 0;
};
