#pragma once

#include "CSADevice.h"

class CSAControllerDevice;

// A network node (Art-Net or sACN) that a controller drives; its ports
// carry the controller's network universes. Owned by its leader.
class CSASubDevice : public CSADevice
{
public:
    // The owner is the controller's configuration (none without one).
    CSASubDevice(CSAControllerDevice *controller, const QString &name, const QString &uidText);
    // A duplicate with a fresh UUID: name, type, family, port settings, one
    // universe per source universe (its position as index, its type, output
    // and numeric target) and the source's settings without followers.
    explicit CSASubDevice(const CSASubDevice &other);

    bool load(QXmlStreamReader &reader) override;
    bool save(QXmlStreamWriter &writer) override;
    int role() const override { return SubDeviceRole; }
};
