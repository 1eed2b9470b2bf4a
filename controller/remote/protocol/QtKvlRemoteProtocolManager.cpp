/*
 * Runs the remote link as two threads, with the request server started before discovery and
 * discovery ended before the server. That order matters because discovery calls into the server's
 * thread and blocks until it answers. The interface addresses come from the host or from a
 * replaceable source, which the process shares under one mutex.
 */
#include "QtKvlRemoteProtocolManager.h"

#include "CRemoteTcpObject.h"
#include "CRemoteTcpThread.h"
#include "CRemoteUdpThread.h"

#include <QMutex>
#include <QNetworkInterface>
#include <QThread>

namespace {

// Held while the source runs as well as while it is replaced. The mutex is not recursive, so a
// source that calls setInterfaceSource, interfaceEntries or ownAddresses would block forever.
QMutex remoteInterfaceMutex;
QtKvlRemoteProtocolManager::InterfaceSource remoteInterfaceSource;

} // namespace

QtKvlRemoteProtocolManager::QtKvlRemoteProtocolManager()
{
    // Queued signals such as tcpListening can carry a QHostAddress between threads only once the
    // type is registered.
    qRegisterMetaType<QHostAddress>("QHostAddress");
}

QtKvlRemoteProtocolManager::~QtKvlRemoteProtocolManager()
{
    stop();
}

QtKvlRemoteProtocolManager *QtKvlRemoteProtocolManager::instance()
{
    // Never deleted, so process exit does not run the destructor; the threads need an explicit
    // stop().
    static QtKvlRemoteProtocolManager *manager = new QtKvlRemoteProtocolManager();
    return manager;
}

void QtKvlRemoteProtocolManager::start(const RemoteProtocolSettings &settings)
{
    // Makes a second start a restart: the settings change only after the old threads have ended.
    stop();
    m_settings = settings;
    m_tcp = new CRemoteTcpThread(this);
    m_udp = new CRemoteUdpThread(this);
    m_tcp->start(QThread::InheritPriority);
    m_tcp->waitUntilReady();
    m_udp->start(QThread::InheritPriority);
}

void QtKvlRemoteProtocolManager::stop()
{
    // The discovery thread first: it may be waiting on the request server.
    if (m_udp) {
        m_udp->requestInterruption();
        m_udp->quit();
        m_udp->wait();
    }
    if (m_tcp) {
        m_tcp->quit();
        m_tcp->wait();
    }
    delete m_tcp;
    delete m_udp;
    m_tcp = nullptr;
    m_udp = nullptr;
    m_connected = false;
}

bool QtKvlRemoteProtocolManager::listenOn(const QHostAddress &address, int port)
{
    // The discovery thread runs only between the request server's start
    // and stop, so the server object outlives this call.
    CRemoteTcpObject *server = m_tcp ? m_tcp->server() : nullptr;
    if (!server)
        return false;
    // A blocking queued call into the caller's own thread would deadlock, so the server's thread
    // calls directly.
    if (QThread::currentThread() == server->thread())
        return server->onTcpListening(address, port);
    bool ok = false;
    // Capturing locals by reference works because this call returns only after the lambda has run.
    QMetaObject::invokeMethod(
        server, [&]() { ok = server->onTcpListening(address, port); }, Qt::BlockingQueuedConnection);
    return ok;
}

void QtKvlRemoteProtocolManager::onSocketsConnected(bool connected)
{
    m_connected = connected;
}

void QtKvlRemoteProtocolManager::setInterfaceSource(InterfaceSource source)
{
    QMutexLocker lock(&remoteInterfaceMutex);
    remoteInterfaceSource = std::move(source);
}

QList<QNetworkAddressEntry> QtKvlRemoteProtocolManager::interfaceEntries()
{
    {
        QMutexLocker lock(&remoteInterfaceMutex);
        if (remoteInterfaceSource)
            return remoteInterfaceSource();
    }
    QList<QNetworkAddressEntry> entries;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &i : interfaces) {
        for (const QNetworkAddressEntry &e : i.addressEntries()) {
            if (!e.ip().isLoopback())
                entries.append(e);
        }
    }
    return entries;
}

QList<QHostAddress> QtKvlRemoteProtocolManager::ownAddresses()
{
    {
        QMutexLocker lock(&remoteInterfaceMutex);
        // A source that is set answers alone, even with an empty list.
        if (remoteInterfaceSource) {
            QList<QHostAddress> own;
            for (const QNetworkAddressEntry &e : remoteInterfaceSource())
                own.append(e.ip());
            return own;
        }
    }
    return QNetworkInterface::allAddresses();
}
