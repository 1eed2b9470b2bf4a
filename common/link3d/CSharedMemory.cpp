#include "CSharedMemory.h"

#include "CCom3D2.h"
#include "Com3D2Config.h"

#include <QSharedMemory>

#include <cstring>

namespace {

bool sharedMemoryPointerValid(const void *data)
{
    return data && data != reinterpret_cast<const void *>(~quintptr(0));
}

QString sharedMemoryKeyed(const char *text, const QString &key)
{
    return QLatin1String(text) + key + QLatin1Char(')');
}

} // namespace

namespace com3d2 {

template <class T>
CSharedMemory<T>::CSharedMemory(CCom3D2 *owner, const QString &name, ResetAction action)
    : link(owner)
    , segmentKey(keyPrefix() + name)
    , reset(action)
{
}

template <class T>
CSharedMemory<T>::~CSharedMemory()
{
    close();
}

template <class T>
bool CSharedMemory<T>::isOpen() const
{
    QMutexLocker lock(&mutex);
    return segment != nullptr;
}

template <class T>
void CSharedMemory<T>::release()
{
    segment.reset();
    privateCopy.reset();
}

template <class T>
bool CSharedMemory<T>::open(bool *changed)
{
    QMutexLocker lock(&mutex);
    if (changed)
        *changed = false;
    if (segment)
        return true;

    privateCopy.reset(new T());
    segment.reset(new QSharedMemory(segmentKey));

    if (segment->attach(QSharedMemory::ReadWrite)) {
        // A peer built with another layout: its segment is not ours to read.
        if (segment->size() < int(sizeof(T))) {
            logWarning(sharedMemoryKeyed("Com3D2 : The shared memory is smaller than its record. (", segmentKey));
            release();
            return false;
        }
        if (read(changed))
            logDebug(sharedMemoryKeyed("Com3D2 : The shared memory has been attached successfully. (", segmentKey));
        else
            logWarning(sharedMemoryKeyed("Com3D2 : The shared memory has been attached but its content couldn't be readen. (",
                                         segmentKey));
        // read() may have given up the segment; the next access tries again.
        return segment != nullptr;
    }

    if (!segment->create(segmentSize(), QSharedMemory::ReadWrite)) {
        logWarning(sharedMemoryKeyed("Com3D2 : Failed to create the shared memory. (", segmentKey));
        release();
        return false;
    }
    if (!segment->lock()) {
        logWarning(sharedMemoryKeyed("Com3D2 : Failed to lock the created shared memory. (", segmentKey));
        release();
        return false;
    }
    void *data = segment->data();
    const bool valid = sharedMemoryPointerValid(data);
    if (valid) {
        if (reset)
            reset(*privateCopy);
        privateCopy->timeStamp = counterNow();
        std::memcpy(data, privateCopy.get(), sizeof(T));
    }
    if (!segment->unlock()) {
        logWarning(sharedMemoryKeyed("Com3D2 : Failed to unlock the created shared memory. (", segmentKey));
        release();
        return false;
    }
    if (!valid) {
        logWarning(sharedMemoryKeyed("Com3D2 : Invalid shared memory pointer. (", segmentKey));
        release();
        return false;
    }
    if (changed)
        *changed = true;
    logDebug(sharedMemoryKeyed("Com3D2 : The shared memory has been created successfully. (", segmentKey));
    return true;
}

template <class T>
T *CSharedMemory<T>::read(bool *changed)
{
    QMutexLocker lock(&mutex);
    if (changed)
        *changed = false;
    if (!open(changed))
        return nullptr;
    if (!segment->lock()) {
        logWarning(QStringLiteral("Com3D2 : Failed to lock the shared memory."));
        return nullptr;
    }
    const void *data = segment->constData();
    if (!sharedMemoryPointerValid(data)) {
        segment->unlock();
        logWarning(QStringLiteral("Com3D2 : Invalid shared memory pointer."));
        return nullptr;
    }
    quint64 stamp = 0;
    std::memcpy(&stamp, static_cast<const char *>(data) + offsetof(T, timeStamp), sizeof(stamp));
    if (privateCopy->timeStamp < stamp) {
        std::memcpy(privateCopy.get(), data, sizeof(T));
        if (changed)
            *changed = true;
    }
    if (!segment->unlock()) {
        logWarning(sharedMemoryKeyed("Com3D2 : Failed to unlock the shared memory. (", segmentKey));
        return nullptr;
    }
    return privateCopy.get();
}

template <class T>
bool CSharedMemory<T>::write()
{
    QMutexLocker lock(&mutex);
    if (!open())
        return false;
    if (!segment->lock()) {
        logWarning(QStringLiteral("Com3D2 : Failed to lock the shared memory."));
        return false;
    }
    void *data = segment->data();
    if (!sharedMemoryPointerValid(data)) {
        segment->unlock();
        logWarning(QStringLiteral("Com3D2 : Invalid shared memory pointer."));
        return false;
    }
    privateCopy->timeStamp = counterNow();
    std::memcpy(data, privateCopy.get(), sizeof(T));
    if (!segment->unlock()) {
        logWarning(sharedMemoryKeyed("Com3D2 : Failed to unlock the shared memory. (", segmentKey));
        return false;
    }
    return true;
}

template <class T>
void CSharedMemory<T>::close()
{
    QMutexLocker lock(&mutex);
    if (!segment && !privateCopy)
        return;
    const bool wasOpen = segment != nullptr;
    release();
    if (!wasOpen)
        return;
    if (!link || link->isPeerAbsent())
        logDebug(sharedMemoryKeyed("Com3D2 : The shared memory has been destroyed successfully. (", segmentKey));
    else
        logDebug(sharedMemoryKeyed("Com3D2 : The shared memory has been detached successfully. (", segmentKey));
}

template class CSharedMemory<SSettings>;
template class CSharedMemory<SDmxData>;
template class CSharedMemory<SFixtures>;
template class CSharedMemory<SFixturesPos>;

} // namespace com3d2
