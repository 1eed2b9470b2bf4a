#pragma once

#include <QDateTime>

#include <functional>

// The time the sign-in classes compare token expiry with. It is the system
// clock unless a source is installed (tests drive time through it).
class QlcSignInClock
{
public:
    static QDateTime now();
    // An empty function restores the system clock.
    static void setSource(std::function<QDateTime()> source);
};
