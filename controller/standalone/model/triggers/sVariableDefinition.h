#pragma once

#include <QString>

// One device variable or function the rules need on the device: its name,
// its value text (an initial value, or the expression of a function) and
// its storage and cache flags.
struct sVariableDefinition
{
    QString name;
    QString value;
    bool storage = false;
    bool cache = false;

    bool operator==(const sVariableDefinition &other) const
    {
        return name == other.name && value == other.value && storage == other.storage && cache == other.cache;
    }
    bool operator!=(const sVariableDefinition &other) const { return !(*this == other); }
};
