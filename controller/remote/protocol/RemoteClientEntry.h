#pragma once

#include <QElapsedTimer>
#include <QHostAddress>

// A sender of discovery datagrams: where it is, the controller's own
// address on its subnet, and how many replies it got in the current second.
struct RemoteClientEntry
{
    QHostAddress address;
    quint16 port = 0;
    QHostAddress localAddress;
    bool listenerAsked = false;
    QElapsedTimer window;
    int repliesInWindow = 0;
};
