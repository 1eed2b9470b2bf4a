#pragma once

#include "CSpiDriverProfile.h"

// The driver profile of one LED-pixel bus (0-based; -1 for none).
class CLedPixelProfileAssignment
{
public:
    qint32 bus = -1;
    CSpiDriverProfile profile;

    // "bus." followed by the profile text.
    QString toString() const;
    static CLedPixelProfileAssignment fromString(const QString &text);
};
