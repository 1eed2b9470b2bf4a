/*
 * Stores DMX bytes as a vector of byte arrays and reads, writes, compares and streams them.
 * Universe and address arguments count from 1 but frame indexes from 0, so universe 1 is frame 0.
 * assign() and copyFrame() write through setRawData(), which never changes a frame's length. Both
 * stream operators use the same layout: one count byte, then each frame's bytes XORed with
 * StreamMask.
 */
#include "DmxFrameList.h"

#include "CFixtureAddr.h"
#include "CShow.h"

#include <QDataStream>

#include <algorithm>
#include <cstring>
#include <cstdlib>

namespace {

// Counts travel as one byte in the stream form.
const int MaxFrameCount = 255;

} // namespace

DmxFrameList::DmxFrameList(int n)
{
    if (n < 0)
        n = int(CShow::maxUniverse);
    // A larger count would not fit the stream's single byte: a request for 300 gives 255 frames.
    n = qBound(0, n, MaxFrameCount);
    // The frames share one zero buffer at first; Qt's implicit sharing gives a frame its own copy
    // when it is first written.
    frames.fill(QByteArray(frameSize, '\0'), n);
}

void DmxFrameList::assign(const DmxFrameList &other)
{
    // Frames without a partner keep their bytes and the count stays: assigning 2 frames to 4
    // changes the first 2.
    const int n = std::min(count(), other.count());
    for (int i = 0; i < n; ++i)
        setRawData(i, other.frames.at(i).constData(), other.frames.at(i).size());
}

void DmxFrameList::resize(int n)
{
    n = qBound(0, n, MaxFrameCount);
    while (frames.size() < n)
        frames.append(QByteArray(frameSize, '\0'));
}

quint8 DmxFrameList::getValue(const CFixtureAddr &address) const
{
    return getValue(address.getUniverse(), address.getAddress());
}

void DmxFrameList::setValue(const CFixtureAddr &address, quint8 value)
{
    setValue(address.getUniverse(), address.getAddress(), value);
}

quint8 DmxFrameList::getValue(int universe, int address) const
{
    if (universe < 1 || universe > frames.size())
        return 0;
    const QByteArray &f = frames.at(universe - 1);
    if (address < 1 || address > f.size())
        return 0;
    return quint8(f.at(address - 1));
}

void DmxFrameList::setValue(int universe, int address, quint8 value)
{
    if (universe < 1 || universe > frames.size())
        return;
    QByteArray &f = frames[universe - 1];
    if (address < 1 || address > f.size())
        return;
    f[address - 1] = char(value);
}

QByteArray DmxFrameList::frame(int index) const
{
    return index >= 0 && index < frames.size() ? frames.at(index) : QByteArray();
}

const char *DmxFrameList::frameData(int index) const
{
    return index >= 0 && index < frames.size() ? frames.at(index).constData() : nullptr;
}

void DmxFrameList::copyFrame(int source, int target)
{
    if (source < 0 || source >= frames.size() || target < 0 || target >= frames.size() || source == target)
        return;
    // This copy keeps the source bytes alive while setRawData() writes to the vector, which may
    // detach it from data shared with another list.
    const QByteArray bytes = frames.at(source);
    setRawData(target, bytes.constData(), bytes.size());
}

void DmxFrameList::setRawData(int index, const char *data, int size)
{
    if (index < 0 || index >= frames.size() || !data || size <= 0)
        return;
    QByteArray &f = frames[index];
    const int n = std::min(size, int(f.size()));
    if (n > 0)
        std::memcpy(f.data(), data, size_t(n));
}

int DmxFrameList::copyRawData(int index, char *data, int size) const
{
    if (index < 0 || index >= frames.size() || !data || size <= 0)
        return 0;
    const QByteArray &f = frames.at(index);
    const int n = std::min(size, int(f.size()));
    if (n > 0)
        std::memcpy(data, f.constData(), size_t(n));
    return n;
}

bool DmxFrameList::isSimilar(const DmxFrameList &other, int n, quint8 t) const
{
    if (count() != other.count())
        return false;
    // Frames beyond n are not compared, and n of 0 or less gives true once the counts match.
    const int frameCount = std::min(n, count());
    for (int i = 0; i < frameCount; ++i) {
        const QByteArray &a = frames.at(i);
        const QByteArray &b = other.frames.at(i);
        if (a.size() != b.size())
            return false;
        for (int k = 0; k < a.size(); ++k) {
            // Both bytes are made unsigned first, since char may be signed and 200 would then read
            // as -56. With t = 2, 10 and 12 agree but 10 and 13 do not.
            if (std::abs(int(quint8(a.at(k))) - int(quint8(b.at(k)))) > t)
                return false;
        }
    }
    return true;
}

bool DmxFrameList::isSimilarWeighted(const DmxFrameList &other, const QByteArray &mask, int n, quint8 p) const
{
    if (count() != other.count())
        return false;
    const int frameCount = std::min(n, count());
    int k = 0;
    for (int i = 0; i < frameCount; ++i) {
        const QByteArray &a = frames.at(i);
        const QByteArray &b = other.frames.at(i);
        if (a.size() != b.size())
            return false;
        // k runs on across frames while j restarts, so with 512-byte frames the first byte of the
        // second frame uses mask byte 512.
        for (int j = 0; j < a.size(); ++j, ++k) {
            // Bytes the mask does not cover must be equal.
            const int weight = k < mask.size() ? int(quint8(mask.at(k))) : 0;
            // Integer division rounds down: with p = 10, weight 50 allows a difference of 5 and
            // weight 9 allows none.
            const int tolerance = quint8((weight * int(p)) / 100);
            if (std::abs(int(quint8(a.at(j))) - int(quint8(b.at(j)))) > tolerance)
                return false;
        }
    }
    return true;
}

QDataStream &operator<<(QDataStream &stream, const DmxFrameList &list)
{
    stream << qint8(quint8(list.frames.size()));
    const int n = std::min(int(list.frames.size()), MaxFrameCount);
    for (int i = 0; i < n; ++i) {
        const QByteArray &f = list.frames.at(i);
        // A frame always holds frameSize bytes in the stream, whatever its length.
        for (int j = 0; j < list.frameSize; ++j) {
            const quint8 byte = j < f.size() ? quint8(f.at(j)) : 0;
            // A zero byte is stored as 0xA5; the same XOR on reading turns it back into 0.
            stream << qint8(byte ^ DmxFrameList::StreamMask);
        }
    }
    return stream;
}

QDataStream &operator>>(QDataStream &stream, DmxFrameList &list)
{
    qint8 raw = 0;
    stream >> raw;
    if (stream.status() != QDataStream::Ok)
        return stream;
    const int c = quint8(raw);
    // This only adds frames, so a longer list keeps its frames beyond the count read, with their
    // old bytes.
    list.resize(c);
    for (int i = 0; i < c; ++i) {
        QByteArray &f = list.frames[i];
        if (f.size() < list.frameSize)
            f.resize(list.frameSize);
        for (int j = 0; j < list.frameSize; ++j) {
            qint8 value = 0;
            stream >> value;
            // A stream that ends early stops the loading here: bytes read so far stay in the list,
            // and the failure shows only in the stream's status.
            if (stream.status() != QDataStream::Ok)
                return stream;
            f[j] = char(quint8(value) ^ DmxFrameList::StreamMask);
        }
    }
    return stream;
}
