/*
 * Runs discovery on a UDP socket: run() binds the port, retrying until it succeeds or the thread
 * is interrupted, and then an event loop calls readPendingDatagrams() for what arrives.
 * CRemoteDiscovery decides about a datagram; the code here carries the decision out, first opening
 * the listener, then writing the reply.
 */
#include "CRemoteUdpThread.h"

#include "CRemoteDiscovery.h"
#include "QtKvlRemoteProtocolManager.h"

#include <QDebug>
#include <QNetworkDatagram>
#include <QUdpSocket>

CRemoteUdpThread::CRemoteUdpThread(QtKvlRemoteProtocolManager *manager) : m_manager(manager)
{
}

void CRemoteUdpThread::run()
{
    // Socket and discovery are created in run(), so they belong to this thread; m_socket and
    // m_discovery point to them only while run() lasts.
    QUdpSocket socket;
    CRemoteDiscovery discovery(m_manager->settings());
    m_socket = &socket;
    m_discovery = &discovery;
    m_clock.start();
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
        // The thread object itself lives in the thread that created it; the direct connection
        // makes the slot run here, beside the socket.
        connect(&socket, &QUdpSocket::readyRead, this, &CRemoteUdpThread::readPendingDatagrams, Qt::DirectConnection);
        // Datagrams that came in before the connection was made are read at once.
        readPendingDatagrams();
        exec();
    }
    socket.close();
    m_socket = nullptr;
    m_discovery = nullptr;
}

void CRemoteUdpThread::readPendingDatagrams()
{
    const RemoteProtocolSettings &settings = m_manager->settings();
    const QList<QNetworkAddressEntry> interfaces = QtKvlRemoteProtocolManager::interfaceEntries();
    const QList<QHostAddress> own = QtKvlRemoteProtocolManager::ownAddresses();
    while (m_socket && m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram(512);
        const QHostAddress sender = CRemoteDiscovery::ipv4(datagram.senderAddress());
        const CRemoteDiscovery::Outcome outcome = m_discovery->handle(
            datagram.data(), sender, quint16(datagram.senderPort()), m_clock.elapsed(), interfaces, own);
        // The listener opens before the reply goes out: the app connects
        // as soon as it has the reply.
        if (!outcome.listenOn.isNull())
            m_manager->listenOn(outcome.listenOn, settings.tcpPort);
        if (outcome.reply) {
            m_socket->writeDatagram(
                CRemoteDiscovery::reply(settings.identifier, settings.name, settings.announcedValue, settings.tcpPort),
                sender, quint16(datagram.senderPort()));
        }
    }
}
