#pragma once

#include <QString>

// What the remote-app link announces and where it listens, and the bounds
// that keep one peer from taking the link from the others. The app's
// protocol has no keep-alive: an app that shows a page and is not touched
// sends nothing for hours, so a connection that asked for something is
// never closed for being quiet; when every slot is taken, a host that
// holds two more than a new one's gives one up (see
// CRemoteTcpObject::makeRoom). Times in milliseconds; tests shorten them.
struct RemoteProtocolSettings
{
    // Starts every datagram and every request and reply header.
    QString identifier = QStringLiteral("TrovaPro");
    // Announced in the discovery reply (its first 10 bytes).
    QString name;
    quint16 announcedValue = 0;
    quint16 tcpPort = 2432;
    // The discovery port; the app expects 2430, tests take another.
    quint16 udpPort = 2430;

    // An app asks for the show description as soon as it is connected: a
    // connection without a complete request by then is closed, and so is
    // one whose request has stayed incomplete that long.
    int firstRequestMs = 10000;
    // Connections of one peer address; a further one of that peer replaces
    // its quietest (an app that reconnects leaves its stale one behind).
    int maxConnectionsPerPeer = 2;
    // Replies wait in memory for a peer that reads slowly; past this many
    // unsent bytes, or when none of them left for stallMs, the connection
    // is closed.
    int maxUnsentBytes = 4 * 1024 * 1024;
    int stallMs = 30000;
    // Requests reach the application at most once per tick, those of the
    // tick gathered (a flood costs the GUI thread one answer per tick).
    int requestTickMs = 40;
    // The show description is built at most once per this time, and only
    // after a change; in between the last one is served again.
    int showBuildMs = 100;
    // Discovery replies of the whole link in one window (besides each
    // sender's own rate): the reply is larger than the request, and a
    // sender's address can be forged.
    int discoveryRepliesPerWindow = 40;
    int discoveryWindowMs = 1000;
};
