#pragma once

#include <cstdint>
#include <string>

// Small tagged value used where the library takes "a value" whose type
// depends on the target (an output port takes a bool, a setting an int...).
class Frlk_Variant
{
public:
    enum Type { Invalid, Bool, Int, Double, String };

    Frlk_Variant() = default;
    Frlk_Variant(bool value) : m_type(Bool), m_int(value ? 1 : 0) {}
    Frlk_Variant(int value) : m_type(Int), m_int(value) {}
    Frlk_Variant(int64_t value) : m_type(Int), m_int(value) {}
    Frlk_Variant(double value) : m_type(Double), m_double(value) {}
    Frlk_Variant(const std::string &value) : m_type(String), m_string(value) {}
    Frlk_Variant(const char *value) : m_type(String), m_string(value ? value : "") {}

    Type getType() const { return m_type; }
    bool isValid() const { return m_type != Invalid; }

    // Numbers are true when not zero; texts "true"/"1"/"on" (any case) are true.
    bool toBool() const;
    int toInt(bool *ok = nullptr) const;
    int64_t toInt64(bool *ok = nullptr) const;
    double toDouble(bool *ok = nullptr) const;
    std::string toString() const;

    bool operator==(const Frlk_Variant &o) const;
    bool operator!=(const Frlk_Variant &o) const { return !(*this == o); }

private:
    Type m_type = Invalid;
    int64_t m_int = 0;
    double m_double = 0.0;
    std::string m_string;
};
