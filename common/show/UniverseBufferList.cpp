/*
 * Keeps one byte buffer per universe beside an array of atomic marks, and moves the bytes to
 * output frames and data streams. A frame starts with resetChanged, is filled by writers that set
 * the marks, and is then handed on by copyTo. Whenever buffers are allocated, assigned or added,
 * markAll builds a new mark array, so the two stay equally long. The atomics only cover writers
 * marking together; growing or assigning the list must not overlap with them.
 */
#include "UniverseBufferList.h"

#include "CShow.h"
#include "DmxFrameList.h"

#include <QDataStream>

#include <algorithm>
#include <cstring>

namespace {

// Counts travel as one byte in the stream forms and are compared through their
// low byte, so a list never holds more than 255 universes.
const int MaxUniverseCount = 255;

// Clamps to 0 to 255: -1 gives 0 and 300 gives 255.
int boundedCount(int n)
{
    return qBound(0, n, MaxUniverseCount);
}

} // namespace

UniverseBufferList::UniverseBufferList()
    : UniverseBufferList(512)
{
}

UniverseBufferList::UniverseBufferList(int channelCount)
    : channels(qMax(0, channelCount))
{
    allocate(boundedCount(int(CShow::maxUniverse)));
}

UniverseBufferList::UniverseBufferList(const UniverseBufferList &other)
    : channels(other.channels)
{
    // Cuts a longer list down but does not fill up a shorter one: with a maximum of 4, a list of
    // 10 gives 4 buffers and a list of 2 stays at 2.
    const int n = std::min(other.count(), boundedCount(int(CShow::maxUniverse)));
    buffers.assign(other.buffers.begin(), other.buffers.begin() + n);
    markAll(n);
}

UniverseBufferList &UniverseBufferList::operator=(const UniverseBufferList &other)
{
    if (this != &other) {
        channels = other.channels;
        const int n = std::min(other.count(), boundedCount(int(CShow::maxUniverse)));
        buffers.assign(other.buffers.begin(), other.buffers.begin() + n);
        markAll(n);
    }
    return *this;
}

UniverseBufferList::~UniverseBufferList() = default;

void UniverseBufferList::allocate(int n)
{
    buffers.assign(size_t(n), std::vector<quint8>(size_t(channels), 0));
    markAll(n);
}

void UniverseBufferList::markAll(int n)
{
    // At least one element, even for an empty list. Before C++20 new atomics hold no defined
    // value, so the loop has to store each mark.
    changed.reset(new std::atomic<quint8>[size_t(qMax(1, n))]);
    for (int i = 0; i < n; ++i)
        changed[size_t(i)].store(1, std::memory_order_relaxed);
}

void UniverseBufferList::resize(int n)
{
    n = boundedCount(n);
    if (count() >= n)
        return;
    // Existing universes keep their bytes and only the added ones start at zero. The marks must be
    // rebuilt right after, as the old array is too short for the new indexes.
    buffers.resize(size_t(n), std::vector<quint8>(size_t(channels), 0));
    markAll(n);
}

bool UniverseBufferList::isChanged(int index) const
{
    return index >= 0 && index < count() && changed[size_t(index)].load(std::memory_order_relaxed) != 0;
}

void UniverseBufferList::resetChanged()
{
    // Universes nobody wrote last time are already zero; only the written
    // ones need clearing before the fixtures write the next frame.
    for (size_t i = 0; i < buffers.size(); ++i) {
        // The mark is all that tells a used buffer from a zero one: bytes written through buffer()
        // without setChanged would stay in the next frame.
        if (changed[i].load(std::memory_order_relaxed)) {
            std::fill(buffers[i].begin(), buffers[i].end(), quint8(0));
            changed[i].store(0, std::memory_order_relaxed);
        }
    }
}

void UniverseBufferList::copyTo(DmxFrameList &frames) const
{
    // Goes by index alone and ignores the marks; universes without a frame, and frames without a
    // universe, are passed over.
    const int n = std::min(count(), frames.count());
    for (int i = 0; i < n; ++i)
        frames.setRawData(i, reinterpret_cast<const char *>(buffers[size_t(i)].data()), channels);
}

void UniverseBufferList::writeStream(QDataStream &stream) const
{
    const int c = count();
    // The casts keep the bit pattern: a count of 200 travels as -56, and the reader's cast to
    // quint8 makes it 200 again.
    stream << qint8(quint8(c));
    for (int i = 0; i < c; ++i) {
        for (int j = 0; j < channels; ++j)
            stream << qint8(buffers[size_t(i)][size_t(j)]);
    }
}

void UniverseBufferList::readStream(QDataStream &stream)
{
    qint8 raw = 0;
    stream >> raw;
    if (stream.status() != QDataStream::Ok)
        return;
    const int c = quint8(raw);
    // Only grows the list: reading 2 universes into a list of 4 leaves the last two with their old
    // bytes and marks.
    resize(c);
    for (int i = 0; i < c && i < count(); ++i) {
        for (int j = 0; j < channels; ++j) {
            qint8 value = 0;
            stream >> value;
            if (stream.status() != QDataStream::Ok)
                return;
            buffers[size_t(i)][size_t(j)] = quint8(value);
        }
        changed[size_t(i)].store(1, std::memory_order_relaxed);
    }
}

void UniverseBufferList::writeSnapshot(QDataStream &stream, int n) const
{
    const int c = count();
    // A negative n writes no universe and a large one writes them all. With 4 universes and n = 2
    // the stream starts with 4 and 2, followed by two buffers.
    const int w = qBound(0, std::min(n, c), MaxUniverseCount);
    stream << qint8(quint8(c)) << qint8(quint8(w));
    for (int i = 0; i < w; ++i) {
        for (int j = 0; j < channels; ++j)
            stream << qint8(buffers[size_t(i)][size_t(j)]);
    }
}

void UniverseBufferList::readSnapshot(QDataStream &stream)
{
    qint8 rawCount = 0;
    qint8 rawWritten = 0;
    stream >> rawCount >> rawWritten;
    if (stream.status() != QDataStream::Ok)
        return;
    const int c = quint8(rawCount);
    const int w = quint8(rawWritten);
    resize(c);
    // The list takes its size from the full count, but bytes follow only for the universes
    // written: with 4 and 2, only indexes 0 and 1 are filled.
    const int n = std::min({c, w, count()});
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < channels; ++j) {
            qint8 value = 0;
            stream >> value;
            if (stream.status() != QDataStream::Ok)
                return;
            buffers[size_t(i)][size_t(j)] = quint8(value);
        }
    }
}
