#pragma once

class CSADevice;

// What the DMX input recorder needs of the hardware: the library device of a
// configured device, the DMX input universes of its DMX interface (used only
// as identity keys of the frames that arrive) and the rebuild of its routing
// after its ports changed direction. The controller's output host implements
// it over the hardware output manager. GUI thread.
class ISARecorderHardware
{
public:
    virtual ~ISARecorderHardware();

    // Null when the device is not connected.
    virtual void *hardwareDevice(const CSADevice *device) = 0;
    // -1 when the device has no DMX input/output interface.
    virtual int dmxUniverseCount(void *hardware) = 0;
    // Null outside 0 .. count - 1.
    virtual const void *dmxUniverse(void *hardware, int index) = 0;
    // The device's ports changed direction: a DMX port with direction input
    // delivers its frames, one with direction output is sent to.
    virtual void updateOutputs(const CSADevice *device) = 0;
    // A recording starts: the next frame of each of the device's inputs
    // reaches the recorder even when it equals the one before (only
    // changed frames are passed on, and an input may have been steady
    // since before the recording).
    virtual void restartInput(const CSADevice *device);
};
