#pragma once

#include "Frlk_WString.h"

#include <cstdint>

// A value of a command in a stand-alone show: either a fixed number or the
// name of a variable of the show, whose value the device takes when it runs
// the command. Sent live, a variable counts as 0 (only the device knows its
// value).
class Frlk_TsaVariable
{
public:
    Frlk_TsaVariable() = default;
    Frlk_TsaVariable(int32_t value) : m_value(value) {}
    Frlk_TsaVariable(const Frlk_WString &variableName) : m_name(variableName), m_isVariable(true) {}

    bool isVariable() const { return m_isVariable; }
    const Frlk_WString &getVariableName() const { return m_name; }
    // The number; 0 for a variable.
    int32_t toInt32() const { return m_isVariable ? 0 : m_value; }

    bool operator==(const Frlk_TsaVariable &other) const
    {
        return m_isVariable == other.m_isVariable && (m_isVariable ? m_name == other.m_name : m_value == other.m_value);
    }
    bool operator!=(const Frlk_TsaVariable &other) const { return !(*this == other); }

private:
    int32_t m_value = 0;
    Frlk_WString m_name;
    bool m_isVariable = false;
};
