#pragma once

#include "KvlHook.h"

#include <QColor>
#include <QString>

class CSAConfigScene;
class CSAControllerDevice;

// What the UDP command wizard asks of the stand-alone manager, as
// replaceable calls: the application sets them when it starts, the tests
// set their own, and the application's shutdown takes them away again.
// Every call is optional: one that is not set answers "nothing": no
// command supported, kind -1, maximum -1, empty names and messages (the
// wizard then composes no message).
struct UdpMessageServices
{
    KvlHook<bool(const CSAControllerDevice *, int)> isUdpCommandSupported{"UdpMessageServices::isUdpCommandSupported",
                                                                         KvlHookOptional, false};
    KvlHook<int(int)> udpCommandKind{"UdpMessageServices::udpCommandKind", KvlHookOptional, -1};
    KvlHook<int(const CSAControllerDevice *, int)> udpCommandMaximum{"UdpMessageServices::udpCommandMaximum",
                                                                     KvlHookOptional, -1};
    KvlHook<QString(int)> udpCommandName{"UdpMessageServices::udpCommandName", KvlHookOptional};
    // device, entry, command, fraction, detailed
    KvlHook<QString(CSAControllerDevice *, CSAConfigScene *, int, float, bool)> udpValueMessage{
        "UdpMessageServices::udpValueMessage", KvlHookOptional};
    // device, entry, command, colour, detailed
    KvlHook<QString(CSAControllerDevice *, CSAConfigScene *, int, const QColor &, bool)> udpColorMessage{
        "UdpMessageServices::udpColorMessage", KvlHookOptional};
    // device, entry, command, extra colour number, fraction, detailed
    KvlHook<QString(CSAControllerDevice *, CSAConfigScene *, int, int, float, bool)> udpExtraColorMessage{
        "UdpMessageServices::udpExtraColorMessage", KvlHookOptional};

    bool supported(const CSAControllerDevice *device, int code) const;
    int kind(int code) const;
    int maximum(const CSAControllerDevice *device, int code) const;
    QString name(int code) const;
};

// The process-wide set (GUI thread only).
UdpMessageServices &udpMessageServices();
