#pragma once

#include <QtGlobal>

#include <atomic>
#include <memory>
#include <vector>

class DmxFrameList;
class QDataStream;

// The output buffers of whole universes that the DMX calculation fills every
// engine tick and the hardware output reads, one buffer of `channels` bytes
// per universe, each with a "changed" mark set by every write into it.
//
// Universes and addresses are 1-based in getValue/setValue, buffer indexes
// 0-based. Anything outside the list is ignored (reads give 0), so a fixture
// patched beyond the last universe or channel can never write out of bounds.
//
// No lock of its own: callers hold the process lock. Fixtures may write their
// (distinct) channels from several threads at once; the marks are atomic so
// that those writers may mark the same universe together.
class UniverseBufferList
{
public:
    // CShow::maxUniverse buffers of 512 channels, all marked changed.
    UniverseBufferList();
    // CShow::maxUniverse buffers of that many channels, all marked changed.
    explicit UniverseBufferList(int channels);
    // The other's first min(its count, CShow::maxUniverse) buffers.
    UniverseBufferList(const UniverseBufferList &other);
    UniverseBufferList &operator=(const UniverseBufferList &other);
    ~UniverseBufferList();

    int count() const { return int(buffers.size()); }
    int getChannels() const { return channels; }

    // Grows the list to n universes (never shrinks); on growth every mark is set.
    void resize(int n);

    // The bytes of one universe (`getChannels()` of them); null outside the
    // list. Inline, as setChanged: every fixture's write asks for them.
    quint8 *buffer(int index)
    {
        if (index < 0 || index >= count() || channels == 0)
            return nullptr;
        return buffers[size_t(index)].data();
    }
    const quint8 *buffer(int index) const
    {
        if (index < 0 || index >= count() || channels == 0)
            return nullptr;
        return buffers[size_t(index)].data();
    }

    // Byte at (universe, address), both 1-based; 0 outside the list.
    quint8 getValue(int universe, int address) const
    {
        if (universe < 1 || universe > count() || address < 1 || address > channels)
            return 0;
        return buffers[size_t(universe - 1)][size_t(address - 1)];
    }
    // Stores a byte and marks the universe changed; ignored outside the list.
    void setValue(int universe, int address, quint8 value)
    {
        if (universe < 1 || universe > count() || address < 1 || address > channels)
            return;
        buffers[size_t(universe - 1)][size_t(address - 1)] = value;
        changed[size_t(universe - 1)].store(1, std::memory_order_relaxed);
    }

    bool isChanged(int index) const;
    void setChanged(int index, bool on)
    {
        if (index >= 0 && index < count())
            changed[size_t(index)].store(on ? 1 : 0, std::memory_order_relaxed);
    }

    // Zeroes every universe that was written since the last call and clears
    // its mark; run before the fixtures write a new frame.
    void resetChanged();

    // Copies each universe into the frame of the same index (as many bytes
    // as the frame holds).
    void copyTo(DmxFrameList &frames) const;

    // Full form: count, then every universe.
    void writeStream(QDataStream &stream) const;
    void readStream(QDataStream &stream);
    // Snapshot form: count, the number of universes written (at most n),
    // then those universes.
    void writeSnapshot(QDataStream &stream, int n) const;
    void readSnapshot(QDataStream &stream);

private:
    void allocate(int count);
    // n marks, all set.
    void markAll(int n);

    std::vector<std::vector<quint8>> buffers;
    std::unique_ptr<std::atomic<quint8>[]> changed;
    int channels;
};
