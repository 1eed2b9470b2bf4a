#pragma once

#include <QColor>
#include <QString>

#include <functional>

class CSAConfigScene;
class CSAControllerDevice;

// What the UDP command wizard asks of the stand-alone manager, as
// replaceable calls: the application sets them when it starts, the tests
// set their own. A call that is not set answers "nothing": no command
// supported, kind -1, maximum -1, empty names and messages.
struct UdpMessageServices
{
    std::function<bool(const CSAControllerDevice *, int)> isUdpCommandSupported;
    std::function<int(int)> udpCommandKind;
    std::function<int(const CSAControllerDevice *, int)> udpCommandMaximum;
    std::function<QString(int)> udpCommandName;
    // device, entry, command, fraction, detailed
    std::function<QString(CSAControllerDevice *, CSAConfigScene *, int, float, bool)> udpValueMessage;
    // device, entry, command, colour, detailed
    std::function<QString(CSAControllerDevice *, CSAConfigScene *, int, const QColor &, bool)> udpColorMessage;
    // device, entry, command, extra colour number, fraction, detailed
    std::function<QString(CSAControllerDevice *, CSAConfigScene *, int, int, float, bool)> udpExtraColorMessage;

    bool supported(const CSAControllerDevice *device, int code) const;
    int kind(int code) const;
    int maximum(const CSAControllerDevice *device, int code) const;
    QString name(int code) const;
};

// The process-wide set (GUI thread only).
UdpMessageServices &udpMessageServices();
