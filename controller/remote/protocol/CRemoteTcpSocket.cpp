/*
 * Holds back replies for one app so that the socket's own buffer stays short and a waiting
 * description can still be replaced. send queues the bytes, pump moves them to the socket, and
 * bytesWritten calls pump again as the peer reads.
 */
#include "CRemoteTcpSocket.h"

#include "CRemoteDiscovery.h"

#include <QDeadlineTimer>
#include <QTcpSocket>

CRemoteTcpSocket::CRemoteTcpSocket(QTcpSocket *socket, const QString &identifier, int maxHeldBytes,
                                   qint64 maxUnsentBytes, qint64 now)
    : m_socket(socket),
      m_peer(CRemoteDiscovery::ipv4(socket->peerAddress())),
      m_parser(identifier, maxHeldBytes),
      m_acceptedMs(now),
      m_lastProgressMs(now),
      m_maxUnsent(maxUnsentBytes),
      m_lowWater(qMin<qint64>(256 * 1024, maxUnsentBytes / 2))
{
    connect(socket, &QTcpSocket::readyRead, this, [this]() { emit dataReady(this); });
    connect(socket, &QTcpSocket::disconnected, this, [this]() { emit socketDisconnected(this); });
    connect(socket, &QTcpSocket::bytesWritten, this, [this]() {
        m_lastProgressMs = nowMs();
        pump();
    });
}

qint64 CRemoteTcpSocket::nowMs()
{
    return QDeadlineTimer::current().deadline();
}

void CRemoteTcpSocket::noteRequest(qint64 now)
{
    m_hasAsked = true;
    m_lastRequestMs = now;
}

// Restarts the clock when a request was completed and another has begun, so a steady sender is not
// timed as one long request.
void CRemoteTcpSocket::noteRead(bool completedOne, qint64 now)
{
    if (!m_parser.inRequest())
        m_requestBeganMs = -1;
    else if (completedOne || m_requestBeganMs < 0)
        m_requestBeganMs = now;
}

qint64 CRemoteTcpSocket::unsent() const
{
    return m_socket->bytesToWrite() + m_waitingBytes;
}

bool CRemoteTcpSocket::send(const QByteArray &framed, bool showDescription)
{
    if (showDescription) {
        for (Waiting &w : m_waiting) {
            if (w.showDescription) {
                m_waitingBytes += framed.size() - w.bytes.size();
                w.bytes = framed;
                return true;
            }
        }
    }
    const qint64 before = unsent();
    // A reply larger than the maximum is still accepted while little is waiting, or it could not
    // be sent at all.
    if (before > m_lowWater && before + framed.size() > m_maxUnsent)
        return false;
    // Starts the stall clock afresh, so idle time before this reply does not count.
    if (before == 0)
        m_lastProgressMs = nowMs();
    m_waiting.append(Waiting{framed, showDescription});
    m_waitingBytes += framed.size();
    pump();
    return true;
}

void CRemoteTcpSocket::pump()
{
    while (!m_waiting.isEmpty() && m_socket->bytesToWrite() < m_lowWater) {
        const Waiting next = m_waiting.takeFirst();
        m_waitingBytes -= next.bytes.size();
        m_socket->write(next.bytes);
    }
}
