#pragma once

#include <QString>

// The values of a rule itself, as the editors copy and hand them back.
struct sTriggerData
{
    QString name;
    bool active = true;
    bool unfolded = false;

    bool operator==(const sTriggerData &other) const
    {
        return name == other.name && active == other.active && unfolded == other.unfolded;
    }
    bool operator!=(const sTriggerData &other) const { return !(*this == other); }
};
