#pragma once

#include <QString>
#include <QtGlobal>

class OutputConfigDevice;

// One configured port of a device, as the routing reads it: a DMX port of
// the device, an Art-Net or sACN node universe, a relay, a DALI bus or an
// LED-pixel output, and what it carries.
struct OutputConfigPort
{
    enum Kind { DmxPort = 0, ArtNet = 1, Sacn = 2, Relay = 3, Dali = 4, LedPixel = 5 };

    int kind = DmxPort;
    // DMX universe of the device, node universe, relay or LED-pixel output.
    int index = 0;
    // Non-zero type: output (DMX ports only).
    bool output = true;
    // Show universe, LED-pixel bus or DALI bus (0-based, decimal), or the
    // UUID of a relay fixture; "-1" for none.
    QString target = QStringLiteral("-1");
    // Node address "IP/mask" of network ports.
    QString address;
    // Configured device whose address stands in for an empty one; not owned.
    OutputConfigDevice *targetDevice = nullptr;
    // UDP port of an Art-Net or sACN node; 0 for the manager's own (the
    // network settings' Art-Net destination port, the sACN node port).
    quint16 port = 0;

    // The target as a number (-1 when it is none or not a number).
    int targetNumber() const
    {
        bool ok = false;
        const int n = target.toInt(&ok);
        return ok ? n : -1;
    }
};
