#pragma once

#include "RemoteClientEntry.h"
#include "RemoteProtocolSettings.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QNetworkAddressEntry>

// What the discovery responder does with one datagram, apart from its
// socket: whether it answers, and whether the request server is to listen
// on the controller's address in the sender's subnet. A datagram is looked
// at only when it comes from a sender on one of the controller's subnets
// (that subnet's own network and broadcast addresses excepted) and not from
// the controller itself; a reply also needs a discovery request, and stays
// within the sender's rate and the link's: a reply is larger than the
// request, and the sender's address can be forged. Plain class, used by
// the discovery thread and the fuzz target; times in milliseconds of a
// monotonic clock.
class CRemoteDiscovery
{
public:
    struct Outcome
    {
        bool reply = false;
        // Set the first time a sender is met: the address to listen on.
        QHostAddress listenOn;
    };

    explicit CRemoteDiscovery(const RemoteProtocolSettings &settings);

    Outcome handle(const QByteArray &datagram, const QHostAddress &sender, quint16 senderPort, qint64 nowMs,
                   const QList<QNetworkAddressEntry> &interfaces, const QList<QHostAddress> &own);

    // The 58-byte discovery reply.
    static QByteArray reply(const QString &identifier, const QString &name, quint16 announcedValue, quint16 tcpPort);
    // Whether a datagram is a discovery request for that identifier.
    static bool isRequest(const QByteArray &datagram, const QString &identifier);
    // The controller's address on a subnet of the given interfaces that
    // holds the peer, as IPv4; null for a peer on none of them, or one that
    // is such a subnet's network or broadcast address.
    static QHostAddress localAddressFor(const QHostAddress &peer, const QList<QNetworkAddressEntry> &interfaces);
    static QHostAddress ipv4(const QHostAddress &address);

    int knownSenders() const { return m_entries.size(); }

private:
    RemoteClientEntry *findEntry(const QHostAddress &address);

    const RemoteProtocolSettings m_settings;
    QList<RemoteClientEntry> m_entries;
    qint64 m_windowStart = 0;
    int m_repliesInWindow = 0;
    bool m_windowOpen = false;
};
