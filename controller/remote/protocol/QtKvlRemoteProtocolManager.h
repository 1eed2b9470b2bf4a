#pragma once

#include "RemoteProtocolSettings.h"

#include <QByteArray>
#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QNetworkAddressEntry>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>

class CRemoteTcpThread;
class CRemoteUdpThread;

// The remote-app link of the process: a discovery responder and a request
// server, each in a thread of its own, which reach the application through
// queued signals only. There is no authentication in the app's protocol:
// the link is meant for the local network only.
class QtKvlRemoteProtocolManager : public QObject
{
    Q_OBJECT

public:
    // Bounds of what peers may bring.
    static constexpr int MaxConnections = 8;
    static constexpr int MaxKnownSenders = 256;
    // Discovery replies to one sender in one discovery window.
    static constexpr int MaxRepliesPerSender = 10;
    static constexpr int MaxUpdateControls = 4096;
    // Bytes of a connection that no complete request took yet.
    static constexpr int MaxPendingBytes = 1024 * 1024;

    static QtKvlRemoteProtocolManager *instance();

    void start(const RemoteProtocolSettings &settings);
    void stop();
    const RemoteProtocolSettings &settings() const { return m_settings; }
    bool isConnected() const { return m_connected; }
    // Has the request server listen on that address, from the discovery
    // thread: returns once the listener is open (true) or could not be.
    // The discovery reply goes out after it, so an app that connects as
    // soon as it has the reply finds the listener there.
    bool listenOn(const QHostAddress &address, int port);

    // The IPv4 interface entries the discovery searches for the sender's
    // subnet (loopback left out), and the host's own addresses, whose
    // datagrams are ignored. Tests put a list of their own in.
    using InterfaceSource = std::function<QList<QNetworkAddressEntry>()>;
    static void setInterfaceSource(InterfaceSource source);
    static QList<QNetworkAddressEntry> interfaceEntries();
    static QList<QHostAddress> ownAddresses();

public slots:
    void onSocketsConnected(bool connected);

signals:
    // Towards the application, from the request server's thread.
    void requestShow();
    void requestImage(const QString &imageUuid);
    void updateControls(const QJsonObject &object);
    // From the application. Every requestImage is answered by one
    // imageReady, with empty bytes when there is no such image (then
    // nothing is sent to the app).
    void showReady(const QByteArray &data);
    void imageReady(const QString &imageUuid, const QByteArray &data);
    void updateReady(const QByteArray &data, const QString &controlUid);
    void updateControlReady(const QJsonObject &data, const QString &controlUid);
    // The request server's answer to listenOn, for whoever waits on it.
    void tcpListening(const QHostAddress &address, int port, bool ok);

private:
    QtKvlRemoteProtocolManager();
    ~QtKvlRemoteProtocolManager() override;

    RemoteProtocolSettings m_settings;
    CRemoteUdpThread *m_udp = nullptr;
    CRemoteTcpThread *m_tcp = nullptr;
    std::atomic<bool> m_connected{false};
};
