#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

class IDaliRack;

// Where the per-frame output takes the bytes of the frame just computed: the
// show's DMX universes, its LED-pixel universes and the relay fixtures. Read
// on the engine thread while the process lock is held.
class HardwareOutputFrameSource
{
public:
    virtual ~HardwareOutputFrameSource();

    virtual int dmxUniverseCount() const = 0;
    // Null outside the universes; length in bytes through `length`.
    virtual const quint8 *dmxUniverse(int index, int &length) const = 0;
    virtual int ledPixelUniverseCount() const = 0;
    virtual const quint8 *ledPixelUniverse(int index, int &length) const = 0;
    // The DMX value of the relay fixture with that UUID; false when there is
    // no such fixture or it has no DMX address.
    virtual bool relayFixtureValue(const QString &uuid, quint8 &value) const = 0;
    // The DALI racks whose blocks send this frame, in the order they fire
    // (none here).
    virtual QVector<const IDaliRack *> daliRacks() const;
};
