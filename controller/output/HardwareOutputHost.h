#pragma once

#include "CDeviceTypeCapabilities.h"
#include "OutputConfigDevice.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

class CSAControllerDevice;
class CSADevice;
class Frlk_Device;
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
    // The display name of a stand-alone model (the model-name table's,
    // "Art-Net Node" for 21; "Unknown" for a type it does not name).
    virtual QString modelName(int deviceType) const;
    // The stand-alone show writer's work (none here: false): writing the
    // shows of controllers (each to the path identifier of its hardware,
    // empty when none) to their memory (mode 0), a folder (1) or an XSA
    // file (2); the memory test of a device; reading back the project a
    // write stored in it.
    virtual bool writeStandAloneShow(const QMap<CSAControllerDevice *, QString> &devices, int mode,
                                     const QString &path);
    virtual bool testDeviceMemory(CSADevice *device, Frlk_Device *hardware);
    virtual bool readDeviceProject(CSADevice *device, Frlk_Device *hardware);
    // The result of a write, test or read that could not be done (the
    // reason), for the window's result line (nothing here).
    virtual void showOperationResult(const QString &text);
    // The device wizard (none here). createDeviceWizard makes a hidden one
    // with its two check boxes set, its check-box signals going to the
    // manager, and gives its number of device entries (-1: none made).
    virtual bool isDeviceWizardOpen() const;
    virtual void refreshDeviceWizard();
    virtual int createDeviceWizard(bool doNotDetect, bool autoConnect);
    virtual void discardDeviceWizard();
    // Closes the splash screen, announces the import and shows the wizard
    // over the main window.
    virtual void showDeviceWizard();
    // Brings the main window forward when a device was opened.
    virtual void activateMainWindow();
    // Channel capacity and stand-alone universes a device reports.
    virtual int standAloneUniverseCount(void *libraryDevice) const;
    virtual int nsaCapacity(void *libraryDevice) const;
};
