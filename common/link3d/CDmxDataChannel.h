#pragma once

#include <QByteArray>

#include <memory>

#include "CSharedMemory.h"

class CCom3D2;

namespace com3d2 {

// The DMX frames the controller publishes to the visualizer ("Com3D2_DMX"):
// 40 universes of 512 bytes and the highest byte mark. On the controller side
// the area is cleared when the wrapper goes, so the visualizer is left dark.
class CDmxDataChannel
{
public:
    // The channel exists only when withChannel is set (no versions conflict).
    CDmxDataChannel(CCom3D2 *link, bool withChannel);
    ~CDmxDataChannel();
    CDmxDataChannel(const CDmxDataChannel &) = delete;
    CDmxDataChannel &operator=(const CDmxDataChannel &) = delete;

    // One universe's channel values (at most 512 bytes) at universe index
    // 0 to 39. An empty frame succeeds without touching the segment; a frame
    // past the area's end, longer than a universe or at a negative index is
    // refused. Writes the segment, then runs one pass of the change check.
    bool writeUniverse(const QByteArray &frame, int universe);
    bool writeUniverse(const quint8 *data, int length, int universe);
    // Universes 0 to count - 1 at once, 512 bytes each (null entries are left
    // alone; those past the fortieth are refused): one copy into the segment
    // and one change pass for the whole frame. Returns how many were written.
    int writeUniverses(const quint8 *const *frames, int count);

    // Copies the first highestByte bytes of the area (at most capacity) into
    // the buffer and reports how many.
    bool readDmx(quint8 *buffer, int capacity, int *count = nullptr);
    // The private copy's highest byte mark, bounded to the area; 0 without a
    // private copy.
    int highestByte() const;
    bool isValid();

    CSharedMemory<SDmxData> *channel() const { return shm.get(); }

private:
    void runChangeCheck();

    CCom3D2 *link;
    std::unique_ptr<CSharedMemory<SDmxData>> shm;
};

} // namespace com3d2
