#pragma once

#include "CSADevice.h"

#include <QStringList>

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

    // The name an Art-Net (21) or sACN (22) node at that IP address gets
    // when no one names it ("Art-Net Node - 10.0.0.5"); empty for another
    // type or without an address.
    static QString addressName(int type, const QString &ip);
    // The names made from a node's IP address: addressName's and the one
    // the output routing gives the node it creates there ("ArtNet-10.0.0.5",
    // "sACN-10.0.0.5"); none for another type or without an address.
    static QStringList addressNames(int type, const QString &ip);

    bool load(QXmlStreamReader &reader) override;
    bool save(QXmlStreamWriter &writer) override;
    int role() const override { return SubDeviceRole; }
};
