/*
 * Moves DMX frames between callers and the shared segment through the private copy that
 * CSharedMemory keeps. A write locks the guard, refreshes the copy with read(), changes its part
 * and puts the copy back with write(), so the other universes keep their values; after unlocking
 * it runs a change pass. Readers take the same guard and bound the byte mark before using it.
 * Without a channel the methods report failure or zero.
 */
#include "CDmxDataChannel.h"

#include "CCom3D2.h"
#include "Com3D2Config.h"
#include "Com3D2_SharedSettings.h"

#include <cstring>

namespace {

void dmxDataChannelReset(com3d2::SDmxData &copy)
{
    std::memset(copy.dmx, 0, sizeof(copy.dmx));
    copy.highestByte = 0;
}

} // namespace

namespace com3d2 {

CDmxDataChannel::CDmxDataChannel(CCom3D2 *owner, bool withChannel)
    : link(owner)
{
    if (withChannel)
        shm = std::make_unique<CSharedMemory<SDmxData>>(owner, QStringLiteral("Com3D2_DMX"), &dmxDataChannelReset);
}

CDmxDataChannel::~CDmxDataChannel()
{
    if (!shm)
        return;
    // Only a controller blanks the frame; a visualizer that closes leaves the controller's data
    // alone. No change pass follows, since the link has already deleted its settings by now.
    if (link && link->hostKind() != 0) {
        QMutexLocker lock(&shm->guard());
        if (SDmxData *copy = shm->read()) {
            dmxDataChannelReset(*copy);
            shm->write();
        } else {
            logWarning(QStringLiteral("Com3D2 : Failed to release the shared DMX data."));
        }
    }
    shm->close();
}

bool CDmxDataChannel::writeUniverse(const QByteArray &frame, int universe)
{
    return writeUniverse(reinterpret_cast<const quint8 *>(frame.constData()), frame.size(), universe);
}

bool CDmxDataChannel::writeUniverse(const quint8 *data, int length, int universe)
{
    if (!shm)
        return false;
    // Tested before the pointer, so a null pointer with length 0 also succeeds.
    if (length == 0)
        return true;
    if (!data || length < 0 || length > kUniverseSize || universe < 0)
        return false;
    // The mark is a count, one past the last byte: universe 2 with 100 values fills bytes 1024 to
    // 1123 and gives 1124. A huge index could wrap this product, which is why the index itself is
    // tested as well.
    const quint32 end = quint32(universe) * quint32(kUniverseSize) + quint32(length);
    if (universe >= kMaxUniverses || end > quint32(kDmxAreaSize))
        return false;
    bool written = false;
    {
        QMutexLocker lock(&shm->guard());
        SDmxData *copy = shm->read();
        if (!copy)
            return false;
        std::memcpy(copy->dmx + universe * kUniverseSize, data, size_t(length));
        if (copy->highestByte < end)
            copy->highestByte = end;
        written = shm->write();
    }
    // Runs after the guard is released: the pass emits signals, and a directly connected receiver
    // that calls readDmx() takes the guard itself.
    runChangeCheck();
    return written;
}

int CDmxDataChannel::writeUniverses(const quint8 *const *frames, int count)
{
    if (!shm || !frames || count <= 0)
        return 0;
    const int n = qMin(count, kMaxUniverses);
    int written = 0;
    {
        QMutexLocker lock(&shm->guard());
        SDmxData *copy = shm->read();
        if (!copy)
            return 0;
        // A null entry neither counts nor raises the mark by itself. Three entries with the middle
        // one null return 2 and bring the mark to at least 1536, since the third universe ends
        // there.
        for (int u = 0; u < n; ++u) {
            if (!frames[u])
                continue;
            std::memcpy(copy->dmx + u * kUniverseSize, frames[u], size_t(kUniverseSize));
            const quint32 end = quint32(u + 1) * quint32(kUniverseSize);
            if (copy->highestByte < end)
                copy->highestByte = end;
            ++written;
        }
        if (!shm->write())
            written = 0;
    }
    runChangeCheck();
    return written;
}

bool CDmxDataChannel::readDmx(quint8 *buffer, int capacity, int *count)
{
    if (count)
        *count = 0;
    if (!shm)
        return false;
    QMutexLocker lock(&shm->guard());
    SDmxData *copy = shm->read();
    if (!copy)
        return false;
    // The mark comes from the other process: never past the area or the buffer.
    int n = int(qMin(copy->highestByte, quint32(kDmxAreaSize)));
    // With a mark of 1024 and a capacity of 512, 512 bytes are copied. A null buffer copies
    // nothing and reports 0, yet the call still returns true if the segment could be read.
    n = buffer ? qMin(n, qMax(0, capacity)) : 0;
    if (n > 0)
        std::memcpy(buffer, copy->dmx, size_t(n));
    if (count)
        *count = n;
    return true;
}

int CDmxDataChannel::highestByte() const
{
    if (!shm)
        return 0;
    QMutexLocker lock(&shm->guard());
    // Uses copy() and not read(), so the value is as old as the last refresh of the private copy.
    const SDmxData *copy = shm->copy();
    return copy ? int(qMin(copy->highestByte, quint32(kDmxAreaSize))) : 0;
}

bool CDmxDataChannel::isValid()
{
    return shm && shm->read() != nullptr;
}

void CDmxDataChannel::runChangeCheck()
{
    if (link) {
        if (Com3D2_SharedSettings *settings = link->settings())
            settings->checkChanges();
    }
}

} // namespace com3d2
