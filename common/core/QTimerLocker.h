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
class QTimerLocker
{
public:
    explicit QTimerLocker(const QString &label);
    virtual ~QTimerLocker();

    QTimerLocker(const QTimerLocker &) = delete;
    QTimerLocker &operator=(const QTimerLocker &) = delete;

    const QString &label() const { return name; }

    // The process lock itself, for code that must try it without blocking.
    static QProcessLock &processMutex();
    // True when the calling thread holds the process lock.
    static bool isHeldByCurrentThread();

private:
    QString name;
};
