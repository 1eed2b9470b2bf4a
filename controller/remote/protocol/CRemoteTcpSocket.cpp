#include "CRemoteTcpSocket.h"

#include <QTcpSocket>

CRemoteTcpSocket::CRemoteTcpSocket(QTcpSocket *socket) : m_socket(socket)
{
    connect(socket, &QTcpSocket::readyRead, this, [this]() { emit dataReady(this); });
    connect(socket, &QTcpSocket::disconnected, this, [this]() { emit socketDisconnected(this); });
}

void CRemoteTcpSocket::onWriteData(const QByteArray &data)
{
    m_socket->write(data);
}
