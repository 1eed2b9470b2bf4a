#include "CRemoteDiscovery.h"

#include "QtKvlRemoteProtocolManager.h"

#include <QDebug>
#include <QtEndian>

#include <algorithm>

CRemoteDiscovery::CRemoteDiscovery(const RemoteProtocolSettings &settings) : m_settings(settings)
{
}

QByteArray CRemoteDiscovery::reply(const QString &identifier, const QString &name, quint16 announcedValue,
                                   quint16 tcpPort)
{
    QByteArray reply(58, '\0');
    const QByteArray id = identifier.toUtf8().left(8);
    std::copy(id.begin(), id.end(), reply.begin());
    qToLittleEndian<quint16>(201, reply.data() + 8);
    const QByteArray n = name.toUtf8().left(10);
    std::copy(n.begin(), n.end(), reply.begin() + 10);
    qToLittleEndian<quint16>(announcedValue, reply.data() + 30);
    qToLittleEndian<quint16>(tcpPort, reply.data() + 56);
    return reply;
}

bool CRemoteDiscovery::isRequest(const QByteArray &datagram, const QString &identifier)
{
    if (datagram.size() < 14)
        return false;
    if (QString::fromUtf8(datagram.left(8)) != identifier)
        return false;
    return qFromLittleEndian<quint32>(datagram.constData() + 10) >= 18;
}

QHostAddress CRemoteDiscovery::ipv4(const QHostAddress &address)
{
    bool ok = false;
    const quint32 v4 = address.toIPv4Address(&ok);
    return ok ? QHostAddress(v4) : address;
}

QHostAddress CRemoteDiscovery::localAddressFor(const QHostAddress &peer, const QList<QNetworkAddressEntry> &interfaces)
{
    const QHostAddress sender = ipv4(peer);
    if (sender.protocol() != QAbstractSocket::IPv4Protocol)
        return QHostAddress();
    const quint32 s = sender.toIPv4Address();
    for (const QNetworkAddressEntry &e : interfaces) {
        const QHostAddress local = ipv4(e.ip());
        const int prefix = e.prefixLength();
        if (local.protocol() != QAbstractSocket::IPv4Protocol || prefix < 0 || prefix > 32
            || !sender.isInSubnet(local, prefix))
            continue;
        // The network and broadcast addresses of a subnet name no single
        // peer (a reply there would reach the whole subnet); on /31 and /32
        // both addresses are hosts.
        if (prefix <= 30) {
            const quint32 hostMask = prefix == 0 ? 0xffffffffu : (0xffffffffu >> prefix);
            if ((s & hostMask) == 0 || (s & hostMask) == hostMask)
                return QHostAddress();
        }
        return local;
    }
    return QHostAddress();
}

RemoteClientEntry *CRemoteDiscovery::findEntry(const QHostAddress &address)
{
    for (RemoteClientEntry &e : m_entries) {
        if (e.address == address)
            return &e;
    }
    return nullptr;
}

CRemoteDiscovery::Outcome CRemoteDiscovery::handle(const QByteArray &datagram, const QHostAddress &from,
                                                   quint16 senderPort, qint64 nowMs,
                                                   const QList<QNetworkAddressEntry> &interfaces,
                                                   const QList<QHostAddress> &own)
{
    Outcome outcome;
    const QHostAddress sender = ipv4(from);
    const bool fromHere =
        std::any_of(own.begin(), own.end(), [&sender](const QHostAddress &a) { return ipv4(a) == sender; });
    if (senderPort == 0 || fromHere)
        return outcome;
    // Only a discovery request of the app is answered or opens anything.
    if (!isRequest(datagram, m_settings.identifier))
        return outcome;
    RemoteClientEntry *entry = findEntry(sender);
    if (!entry) {
        RemoteClientEntry fresh;
        fresh.address = sender;
        fresh.localAddress = localAddressFor(sender, interfaces);
        if (fresh.localAddress.isNull()) {
            qWarning() << sender.toString() + QStringLiteral(" not found");
            return outcome;
        }
        // The oldest sender makes room; the link's own window still counts
        // what it was sent.
        if (m_entries.size() >= QtKvlRemoteProtocolManager::MaxKnownSenders)
            m_entries.removeFirst();
        fresh.windowStart = nowMs;
        m_entries.append(fresh);
        entry = &m_entries.last();
        outcome.listenOn = entry->localAddress;
    }
    entry->port = senderPort;
    const qint64 window = std::max(1, m_settings.discoveryWindowMs);
    if (nowMs - entry->windowStart >= window || nowMs < entry->windowStart) {
        entry->windowStart = nowMs;
        entry->repliesInWindow = 0;
    }
    if (!m_windowOpen || nowMs - m_windowStart >= window || nowMs < m_windowStart) {
        m_windowOpen = true;
        m_windowStart = nowMs;
        m_repliesInWindow = 0;
    }
    if (entry->repliesInWindow >= QtKvlRemoteProtocolManager::MaxRepliesPerSender
        || m_repliesInWindow >= m_settings.discoveryRepliesPerWindow)
        return outcome;
    ++entry->repliesInWindow;
    ++m_repliesInWindow;
    outcome.reply = true;
    return outcome;
}
