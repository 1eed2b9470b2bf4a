#pragma once

#include "Frlk_Variant.h"
#include "Frlk_WString.h"

// A value with a display name (an entry of the time-zone list).
class Frlk_NamedVariant : public Frlk_Variant
{
public:
    Frlk_NamedVariant() = default;
    Frlk_NamedVariant(const Frlk_WString &name, const Frlk_Variant &value) : Frlk_Variant(value), m_name(name) {}

    const Frlk_WString &getName() const { return m_name; }

private:
    Frlk_WString m_name;
};
