#pragma once

#include "HardwareOutputFrameSource.h"

class CShowWithScene;

// The frame of a show: its DMX universe buffers (as many as the show has
// universes), the first `ledPixelBusCount` LED-pixel buffers and its relay
// fixtures found by UUID. The show is not owned.
class ShowFrameSource : public HardwareOutputFrameSource
{
public:
    explicit ShowFrameSource(CShowWithScene *show, int ledPixelBusCount = 0);

    void setLedPixelBusCount(int count) { ledBuses = count; }

    int dmxUniverseCount() const override;
    const quint8 *dmxUniverse(int index, int &length) const override;
    int ledPixelUniverseCount() const override;
    const quint8 *ledPixelUniverse(int index, int &length) const override;
    bool relayFixtureValue(const QString &uuid, quint8 &value) const override;

private:
    CShowWithScene *show;
    int ledBuses;
};
