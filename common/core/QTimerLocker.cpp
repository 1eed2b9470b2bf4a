#include "QTimerLocker.h"

#include <QRecursiveMutex>

namespace {
QRecursiveMutex g_processMutex;
thread_local int t_depth = 0;
} // namespace

QTimerLocker::QTimerLocker(const QString &label)
    : name(label)
{
    g_processMutex.lock();
    ++t_depth;
}

QTimerLocker::~QTimerLocker()
{
    --t_depth;
    g_processMutex.unlock();
}

QRecursiveMutex &QTimerLocker::processMutex()
{
    return g_processMutex;
}

bool QTimerLocker::isHeldByCurrentThread()
{
    return t_depth > 0;
}
