#pragma once

#include <QElapsedTimer>
#include <QThread>

class QUdpSocket;
class QtKvlRemoteProtocolManager;
class CRemoteDiscovery;

// Answers the app's discovery datagrams and has the request server listen
// on the controller's address in the subnet of a sender that asked; what
// is answered is CRemoteDiscovery's.
class CRemoteUdpThread : public QThread
{
    Q_OBJECT

public:
    explicit CRemoteUdpThread(QtKvlRemoteProtocolManager *manager);

protected:
    void run() override;

private slots:
    void readPendingDatagrams();

private:
    QtKvlRemoteProtocolManager *m_manager;
    QUdpSocket *m_socket = nullptr;
    CRemoteDiscovery *m_discovery = nullptr;
    QElapsedTimer m_clock;
};
