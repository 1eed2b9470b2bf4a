#pragma once

#include <QHostAddress>

// A sender of discovery datagrams: where it is, the controller's own
// address on its subnet, and its replies in the current window.
struct RemoteClientEntry
{
    QHostAddress address;
    quint16 port = 0;
    QHostAddress localAddress;
    qint64 windowStart = 0;
    int repliesInWindow = 0;
};
