#include "CRemoteUdpThread.h"

#include "QtKvlRemoteProtocolManager.h"

#include <QDebug>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QtEndian>

namespace {

QHostAddress remoteIpv4(const QHostAddress &address)
{
    bool ok = false;
    const quint32 v4 = address.toIPv4Address(&ok);
    return ok ? QHostAddress(v4) : address;
}

} // namespace

CRemoteUdpThread::CRemoteUdpThread(QtKvlRemoteProtocolManager *manager) : m_manager(manager)
{
}

QByteArray CRemoteUdpThread::discoveryReply(const QString &identifier, const QString &name, quint16 announcedValue,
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

bool CRemoteUdpThread::isDiscoveryRequest(const QByteArray &datagram, const QString &identifier)
{
    if (datagram.size() < 14)
        return false;
    if (QString::fromUtf8(datagram.left(8)) != identifier)
        return false;
    return qFromLittleEndian<quint32>(datagram.constData() + 10) >= 18;
}

void CRemoteUdpThread::run()
{
    QUdpSocket socket;
    m_socket = &socket;
    const quint16 port = m_manager->settings().udpPort;
    while (!isInterruptionRequested()) {
        if (socket.bind(QHostAddress::AnyIPv4, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
            break;
        qWarning() << " CRemoteUdpThread bind error, try later";
        // Retried every 5 seconds; stop() cuts the wait short.
        for (int i = 0; i < 50 && !isInterruptionRequested(); ++i)
            msleep(100);
    }
    if (socket.state() == QAbstractSocket::BoundState) {
        connect(&socket, &QUdpSocket::readyRead, this, &CRemoteUdpThread::readPendingDatagrams, Qt::DirectConnection);
        readPendingDatagrams();
        exec();
    }
    socket.close();
    m_socket = nullptr;
}

RemoteClientEntry *CRemoteUdpThread::findEntry(const QHostAddress &address)
{
    for (RemoteClientEntry &e : m_entries) {
        if (e.address == address)
            return &e;
    }
    return nullptr;
}

void CRemoteUdpThread::readPendingDatagrams()
{
    const RemoteProtocolSettings &settings = m_manager->settings();
    while (m_socket && m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram(512);
        const QHostAddress sender = remoteIpv4(datagram.senderAddress());
        if (QtKvlRemoteProtocolManager::ownAddresses().contains(sender))
            continue;
        // Only a discovery request of the app is answered or opens anything.
        if (!isDiscoveryRequest(datagram.data(), settings.identifier))
            continue;
        RemoteClientEntry *entry = findEntry(sender);
        if (!entry) {
            RemoteClientEntry fresh;
            fresh.address = sender;
            for (const QNetworkAddressEntry &e : QtKvlRemoteProtocolManager::interfaceEntries()) {
                const QHostAddress local = remoteIpv4(e.ip());
                if (local.protocol() == QAbstractSocket::IPv4Protocol && sender.protocol() == QAbstractSocket::IPv4Protocol
                    && sender.isInSubnet(local, e.prefixLength())) {
                    fresh.localAddress = local;
                    break;
                }
            }
            if (fresh.localAddress.isNull()) {
                qWarning() << sender.toString() + QStringLiteral(" not found");
                continue;
            }
            // The oldest sender makes room.
            if (m_entries.size() >= QtKvlRemoteProtocolManager::MaxKnownSenders)
                m_entries.removeFirst();
            fresh.window.start();
            m_entries.append(fresh);
            entry = &m_entries.last();
        }
        entry->port = quint16(datagram.senderPort());
        if (!entry->listenerAsked) {
            entry->listenerAsked = true;
            emit m_manager->askTcpListening(entry->localAddress, settings.tcpPort);
        }
        if (entry->window.elapsed() >= 1000) {
            entry->window.restart();
            entry->repliesInWindow = 0;
        }
        if (entry->repliesInWindow >= QtKvlRemoteProtocolManager::MaxRepliesPerSecond)
            continue;
        ++entry->repliesInWindow;
        m_socket->writeDatagram(
            discoveryReply(settings.identifier, settings.name, settings.announcedValue, settings.tcpPort),
            entry->address, entry->port);
    }
}
