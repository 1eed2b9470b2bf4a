#pragma once

#include "QProcessLock.h"

#include <QString>

// Scoped guard of the process lock: one process-wide recursive mutex taken
// around every read or change of shared show data, by the engine tick and by
// every editor, undo command and loader. A thread may nest guards; each guard
// releases exactly once. The label names the caller, for diagnosis only.
// The mutex inherits priority where the system allows (QProcessLock), so the
// real-time engine tick waiting for it lifts the thread that holds it.
//
// Never show a dialog, wait for the GUI thread or process events while a guard
// is alive: the engine tick may be waiting for the same lock.
//
// Every guard is taken as one that may change what it guards (MayChange),
// unless its holder says otherwise: the process counts such guards
// (changeCount), and the engine tick may keep its last output while the
// count stands and nothing outside the lock moved. A guard that reads and changes nothing the tick
// reads says so (ReadOnly): the views' periodic refreshes. The engine's own
// pass (EnginePass) counts neither itself nor the guards nested in it.
class QTimerLocker
{
public:
    enum Hold { MayChange, ReadOnly, EnginePass };

    explicit QTimerLocker(const QString &label, Hold hold = MayChange);
    virtual ~QTimerLocker();

    QTimerLocker(const QTimerLocker &) = delete;
    QTimerLocker &operator=(const QTimerLocker &) = delete;

    const QString &label() const { return name; }

    // The process lock itself, for code that must try it without blocking.
    static QProcessLock &processMutex();
    // True when the calling thread holds the process lock.
    static bool isHeldByCurrentThread();
    // Guards taken so far that may have changed shared show data (every
    // MayChange guard outside an engine pass, and every noteChange); read
    // under the lock, it moves only while its reader does not hold it.
    static quint64 changeCount();
    // Counts a change that reached the show by another road than a guard
    // of its own (an undo stack's move); from any thread, with or without
    // the lock.
    static void noteChange();

private:
    QString name;
};
