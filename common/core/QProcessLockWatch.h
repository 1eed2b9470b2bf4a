#pragma once

#include <QString>
#include <QtGlobal>

// How long the GUI thread holds the process lock (QTimerLocker): every
// outermost guard the GUI thread takes is timed, and the longest since the
// last reset is kept with its label. The engine tick waits behind such a
// hold, so the views' periodic refreshes must keep it short; tests and
// benchmarks read the record. Only the GUI thread resets or reads it.
class QProcessLockWatch
{
public:
    // Nanoseconds of the longest outermost hold since the last reset.
    static qint64 longestGuiHoldNs();
    // The label of that guard (empty when none was taken).
    static QString longestGuiHoldLabel();
    // Outermost guards the GUI thread has taken since the last reset.
    static quint64 guiHolds();
    // Nanoseconds of all of them together.
    static qint64 totalGuiHoldNs();
    static void reset();
};
