#pragma once

#include "RemoteClientEntry.h"

#include <QList>
#include <QThread>

class QUdpSocket;
class QtKvlRemoteProtocolManager;

// Answers the app's discovery datagrams and has the request server listen
// on the controller's address in the subnet of a sender that asked.
class CRemoteUdpThread : public QThread
{
    Q_OBJECT

public:
    explicit CRemoteUdpThread(QtKvlRemoteProtocolManager *manager);

    // The 58-byte discovery reply.
    static QByteArray discoveryReply(const QString &identifier, const QString &name, quint16 announcedValue,
                                     quint16 tcpPort);
    // Whether a datagram is a discovery request for that identifier.
    static bool isDiscoveryRequest(const QByteArray &datagram, const QString &identifier);

protected:
    void run() override;

private slots:
    void readPendingDatagrams();

private:
    RemoteClientEntry *findEntry(const QHostAddress &address);

    QtKvlRemoteProtocolManager *m_manager;
    QUdpSocket *m_socket = nullptr;
    QList<RemoteClientEntry> m_entries;
};
