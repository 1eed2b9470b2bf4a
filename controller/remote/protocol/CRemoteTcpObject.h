#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTimer>

class CRemoteTcpSocket;
class QTcpServer;
class QtKvlRemoteProtocolManager;

// The request server, living in its own thread: listeners on the
// controller's addresses, the apps' connections, the request parser, the
// framing of replies and the queue of control updates.
class CRemoteTcpObject : public QObject
{
    Q_OBJECT

public:
    static constexpr int HeaderSize = 48;
    static constexpr int MaxChunk = 65535;

    // What one parse of a connection's bytes found.
    struct Request
    {
        enum Kind { Show, Image, Update };
        Kind kind = Show;
        QString image;
        QJsonObject update;
    };
    enum ParseResult { Complete, Incomplete, Malformed };

    explicit CRemoteTcpObject(QtKvlRemoteProtocolManager *manager);
    ~CRemoteTcpObject() override;

    // Takes every complete request off the front of the buffer; what is left
    // is an incomplete request. On Malformed the error names the fault.
    static ParseResult parseRequests(QByteArray &buffer, const QString &identifier, QList<Request> &requests,
                                     QString &error);
    // The chunks of one reply, written back to back.
    static QByteArray frameReply(const QString &identifier, const QString &name, const QByteArray &data);

public slots:
    bool onTcpListening(const QHostAddress &address, int port);
    void onShowReady(const QByteArray &data);
    void onImageReady(const QString &imageUuid, const QByteArray &data);
    void onUpdateQueue(const QByteArray &data, const QString &controlUid);
    void onUpdateQueue(const QJsonObject &data, const QString &controlUid);
    void onUpdateTimeOut();

signals:
    void socketsConnected(bool connected);
    void sendData(const QByteArray &data);

private:
    void onNewConnection(QTcpServer *server);
    void onReadReady(CRemoteTcpSocket *connection);
    void onSlotDisconnectSocket(CRemoteTcpSocket *connection);
    void closeConnection(CRemoteTcpSocket *connection, const QString &reason);

    QtKvlRemoteProtocolManager *m_manager;
    QMap<QString, QTcpServer *> m_listeners;
    QList<CRemoteTcpSocket *> m_connections;
    // Each queue in order of arrival, keyed by a running number, with the
    // number of each control's entry, so a newer update of a control
    // replaces its entry without a walk over the queue.
    QMap<quint64, QPair<QByteArray, QString>> m_byteQueue;
    QHash<QString, quint64> m_byteIndex;
    QMap<quint64, QPair<QJsonObject, QString>> m_objectQueue;
    QHash<QString, quint64> m_objectIndex;
    quint64 m_sequence = 0;
    QMutex m_queueMutex;
    QTimer m_timer;
};
