#pragma once

#include <QString>

// What the remote-app link announces and where it listens.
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
};
