#pragma once

#include <QSemaphore>
#include <QThread>

class CRemoteTcpObject;
class QtKvlRemoteProtocolManager;

// Runs the request server object in an event loop of its own.
class CRemoteTcpThread : public QThread
{
    Q_OBJECT

public:
    explicit CRemoteTcpThread(QtKvlRemoteProtocolManager *manager);
    // Returns once the server object exists and listens to the manager.
    void waitUntilReady();
    // The server object, once ready and until the thread ends.
    CRemoteTcpObject *server() const { return m_server; }

protected:
    void run() override;

private:
    QtKvlRemoteProtocolManager *m_manager;
    QSemaphore m_ready;
    CRemoteTcpObject *m_server = nullptr;
};
