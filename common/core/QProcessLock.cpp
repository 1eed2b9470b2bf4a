/*
 * Wraps a recursive mutex, a pthread one on Unix and Qt's elsewhere. On Unix, lock() and unlock()
 * abort the process on an error, since going on would run guarded code without the lock, while
 * try_lock() just returns false.
 */
#include "QProcessLock.h"

#include <cstdio>
#include <cstdlib>

#if defined(Q_OS_UNIX)

#include <unistd.h>

namespace {

// Recursive, with priority inheritance when asked and supported.
bool processLockInit(pthread_mutex_t *mutex, bool inherit)
{
    pthread_mutexattr_t attributes;
    if (pthread_mutexattr_init(&attributes) != 0)
        return false;
    bool ok = pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE) == 0;
#if defined(_POSIX_THREAD_PRIO_INHERIT) && _POSIX_THREAD_PRIO_INHERIT > 0
    if (ok && inherit)
        ok = pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_INHERIT) == 0;
#else
    // Without system support the request fails, so that the constructor makes its second attempt
    // and m_inherits stays false.
    if (inherit)
        ok = false;
#endif
    ok = ok && pthread_mutex_init(mutex, &attributes) == 0;
    // Reached on success and failure alike; an initialised mutex no longer depends on its
    // attributes object.
    pthread_mutexattr_destroy(&attributes);
    return ok;
}

[[noreturn]] void processLockFailed(const char *what, int error)
{
    std::fprintf(stderr, "Process lock: %s failed (%d)\n", what, error);
    std::abort();
}

} // namespace

QProcessLock::QProcessLock()
{
    m_inherits = processLockInit(&m_mutex, true);
    // A second init on the same object is allowed, because a failed first attempt left no
    // initialised mutex behind.
    if (!m_inherits && !processLockInit(&m_mutex, false))
        processLockFailed("init", 0);
}

QProcessLock::~QProcessLock()
{
    pthread_mutex_destroy(&m_mutex);
}

void QProcessLock::lock()
{
    const int error = pthread_mutex_lock(&m_mutex);
    if (error != 0)
        processLockFailed("lock", error);
}

void QProcessLock::unlock()
{
    const int error = pthread_mutex_unlock(&m_mutex);
    if (error != 0)
        processLockFailed("unlock", error);
}

bool QProcessLock::try_lock()
{
    return pthread_mutex_trylock(&m_mutex) == 0;
}

#else

QProcessLock::QProcessLock() = default;
QProcessLock::~QProcessLock() = default;

void QProcessLock::lock()
{
    m_mutex.lock();
}

void QProcessLock::unlock()
{
    m_mutex.unlock();
}

bool QProcessLock::try_lock()
{
    return m_mutex.try_lock();
}

#endif
