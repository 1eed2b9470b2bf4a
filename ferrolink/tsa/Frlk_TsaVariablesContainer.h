#pragma once

#include "Frlk_WString.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The user variables of a stand-alone show: named expressions the device
// evaluates (Frlk_TsaExpression).
class Frlk_TsaVariablesContainer
{
public:
    // The most variables a show holds.
    static constexpr size_t MaxVariables = 4096;
    // Longest expression text, in characters.
    static constexpr size_t MaxExpressionLength = 4096;
    // No initial value: the device evaluates the expression first.
    static constexpr uint16_t NoInitialValue = 65535;

    struct VariablesProperties
    {
        VariablesProperties() = default;
        VariablesProperties(bool c, bool s) : cache(c), storage(s) {}
        // Keep the last value between evaluations / across restarts.
        bool cache = false;
        bool storage = false;
    };

    struct Variable
    {
        Frlk_WString name;
        Frlk_WString expression;
        VariablesProperties properties;
        uint16_t initialValue = NoInitialValue;
    };

    virtual ~Frlk_TsaVariablesContainer();

    bool isUserVariable(const Frlk_WString &name) const;
    // False, with the library's last error set, when the name is not an
    // identifier (3), is already declared (3), the expression is too long
    // (3) or the show holds MaxVariables (7).
    bool addUserVariable(const Frlk_WString &name, const Frlk_WString &expression,
                         const VariablesProperties &properties, uint16_t initialValue);
    const std::vector<Variable> &getUserVariables() const { return m_variables; }

protected:
    void clearUserVariables() { m_variables.clear(); }

private:
    std::vector<Variable> m_variables;
};
