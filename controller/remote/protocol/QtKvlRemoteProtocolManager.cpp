#include "QtKvlRemoteProtocolManager.h"

#include "CRemoteTcpThread.h"
#include "CRemoteUdpThread.h"

#include <QMutex>
#include <QNetworkInterface>

namespace {

QMutex remoteInterfaceMutex;
QtKvlRemoteProtocolManager::InterfaceSource remoteInterfaceSource;

} // namespace

QtKvlRemoteProtocolManager::QtKvlRemoteProtocolManager()
{
    qRegisterMetaType<QHostAddress>("QHostAddress");
}

QtKvlRemoteProtocolManager::~QtKvlRemoteProtocolManager()
{
    stop();
}

QtKvlRemoteProtocolManager *QtKvlRemoteProtocolManager::instance()
{
    static QtKvlRemoteProtocolManager *manager = new QtKvlRemoteProtocolManager();
    return manager;
}

void QtKvlRemoteProtocolManager::start(const RemoteProtocolSettings &settings)
{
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
    if (m_tcp) {
        m_tcp->quit();
        m_tcp->wait();
    }
    if (m_udp) {
        m_udp->requestInterruption();
        m_udp->quit();
        m_udp->wait();
    }
    delete m_tcp;
    delete m_udp;
    m_tcp = nullptr;
    m_udp = nullptr;
    m_connected = false;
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
        if (remoteInterfaceSource) {
            QList<QHostAddress> own;
            for (const QNetworkAddressEntry &e : remoteInterfaceSource())
                own.append(e.ip());
            return own;
        }
    }
    return QNetworkInterface::allAddresses();
}
