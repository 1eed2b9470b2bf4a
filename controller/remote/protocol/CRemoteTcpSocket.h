#pragma once

#include <QByteArray>
#include <QObject>

class QTcpSocket;

// One connection of an app: its socket and the bytes received and not yet
// taken by the request parser.
class CRemoteTcpSocket : public QObject
{
    Q_OBJECT

public:
    explicit CRemoteTcpSocket(QTcpSocket *socket);

    QTcpSocket *socket() const { return m_socket; }
    QByteArray pending;

public slots:
    void onWriteData(const QByteArray &data);

signals:
    void dataReady(CRemoteTcpSocket *connection);
    void socketDisconnected(CRemoteTcpSocket *connection);

private:
    QTcpSocket *m_socket;
};
