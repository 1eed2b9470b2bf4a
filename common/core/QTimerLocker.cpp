#include "QTimerLocker.h"

#include "QProcessLock.h"

namespace {
thread_local int t_depth = 0;
} // namespace

QTimerLocker::QTimerLocker(const QString &label)
    : name(label)
{
    processMutex().lock();
    ++t_depth;
}

QTimerLocker::~QTimerLocker()
{
    --t_depth;
    processMutex().unlock();
}

QProcessLock &QTimerLocker::processMutex()
{
    // Made on first use, so guards taken during static start-up find it.
    static QProcessLock mutex;
    return mutex;
}

bool QTimerLocker::isHeldByCurrentThread()
{
    return t_depth > 0;
}
