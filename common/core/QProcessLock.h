#pragma once

#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <pthread.h>
#else
#include <QRecursiveMutex>
#endif

// The recursive mutex behind the process lock (QTimerLocker). Where the
// system offers it, the mutex inherits priority: while the real-time engine
// thread waits for it, the thread holding it runs at the engine's priority,
// so a normal-priority editor holding the lock cannot be held off the CPU by
// other normal work while the tick waits. Elsewhere it is a plain recursive
// mutex. A thread may take it several times and releases it as many times.
class QProcessLock
{
public:
    QProcessLock();
    ~QProcessLock();
    QProcessLock(const QProcessLock &) = delete;
    QProcessLock &operator=(const QProcessLock &) = delete;

    void lock();
    void unlock();
    // Takes the lock only when it is free or already held by this thread.
    bool try_lock();

    // True when the mutex inherits priority.
    bool inheritsPriority() const { return m_inherits; }

private:
#if defined(Q_OS_UNIX)
    pthread_mutex_t m_mutex;
#else
    QRecursiveMutex m_mutex;
#endif
    bool m_inherits = false;
};
