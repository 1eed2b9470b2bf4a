#pragma once

#include "CDeviceTypeCapabilities.h"
#include "OutputConfigDevice.h"

#include <QList>
#include <QString>
#include <QVector>

class Frlk_DmxUniverse;
class Frlk_SecuredBuffer;

// What the hardware output manager needs of the rest of the controller: the
// stand-alone configuration and its undoable edits, questions to the user,
// the recorder and the main window. The defaults stand for a controller with
// an empty configuration that answers every question with No.
class HardwareOutputHost
{
public:
    virtual ~HardwareOutputHost();

    // The controllers of the current stand-alone configuration, in order,
    // each with its network nodes and touch panels as followers.
    virtual QList<OutputConfigDevice *> configDevices() const;
    // Art-Net and sACN ports the computer sends to by itself, whatever
    // interface is connected (none here).
    virtual QList<OutputConfigPort> networkOutputs() const;
    // Applies new settings to a configured device (an undoable edit).
    virtual void editDevice(OutputConfigDevice *device, const OutputConfigDevice::Settings &settings);
    // Creates a controller device in the first configuration (an undoable
    // edit); null when the configuration cannot take one.
    virtual OutputConfigDevice *addControllerDevice(int deviceType, int universeCount, int capacity,
                                                    const OutputConfigDevice::Settings &settings);
    // Yes/No question; true for Yes.
    virtual bool question(const QString &title, const QString &text);
    virtual void setDeviceCapabilities(const QVector<CDeviceTypeCapabilities> &table);
    // A changed input frame (library thread).
    virtual void recordInputFrame(Frlk_DmxUniverse *universe, const Frlk_SecuredBuffer &frame);
    // The user message of a library error.
    virtual QString errorText(int code, const QString &description) const;
    // The display name of a stand-alone model.
    virtual QString modelName(int deviceType) const;
    // Brings up the device import when devices appear (force: even when the
    // user asked not to).
    virtual void importDevices(bool force);
    // Brings the main window forward when a device was opened.
    virtual void activateMainWindow();
    // Channel capacity and stand-alone universes a device reports.
    virtual int standAloneUniverseCount(void *libraryDevice) const;
    virtual int nsaCapacity(void *libraryDevice) const;
};
