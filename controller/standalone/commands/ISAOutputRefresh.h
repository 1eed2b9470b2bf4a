#pragma once

class CSADevice;

// How the undo commands of the stand-alone configuration have the outputs
// rebuilt after they change a device. The controller registers one (the
// hardware output manager behind it); without one nothing is refreshed.
// Called under QTimerLocker on the GUI thread.
class ISAOutputRefresh
{
public:
    virtual ~ISAOutputRefresh();

    // Whether a connected hardware device stands for the configured one.
    virtual bool hasHardware(const CSADevice *device) const = 0;
    // Rebuilds the outputs of the device's hardware; null: of every device.
    virtual void updateOutputs(const CSADevice *device) = 0;
    // A device came into or left the configuration, or its settings (serial
    // number, address, active flag) changed: what the outputs know of the
    // configured devices follows (no routing yet), so that hardware of a
    // removed device is no longer taken for it and a device given a serial
    // number finds its hardware. Nothing by default.
    virtual void configurationChanged() {}

    static ISAOutputRefresh *current();
    static void setCurrent(ISAOutputRefresh *refresh);
    // Withdraws refresh when it is the current one.
    static void clearCurrent(ISAOutputRefresh *refresh);

    // The outputs of the device, when hardware stands for it.
    static void refreshDevice(const CSADevice *device);
    // The outputs of every device.
    static void refreshAll();
    // The configured devices as the configuration now holds them.
    static void refreshConfiguration();
};
