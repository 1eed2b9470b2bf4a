#pragma once

#include "CRemoteRequestParser.h"
#include "RemoteProtocolSettings.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QVector>

class CRemoteTcpSocket;
class QTcpServer;
class QtKvlRemoteProtocolManager;

// The request server, living in its own thread: listeners on the
// controller's addresses, the apps' connections and what bounds them, the
// requests gathered for the application, the framing of replies and the
// queue of control updates.
//
// What goes to the application: per request tick one update with the
// latest state of each control the apps sent in that tick (a connection
// whose requests would pass that update's bound waits, unread, for the
// next tick), then at most one show request; images one at a time per
// connection, the next one only once the last is answered and its reply
// has mostly left. What comes back: a show description that differs from the last one
// goes to every app; the same one again only to the apps that asked for it
// since; an image to the apps that asked for it; control and page updates
// to every app.
class CRemoteTcpObject : public QObject
{
    Q_OBJECT

public:
    static constexpr int HeaderSize = 48;
    static constexpr int MaxChunk = 65535;
    // Images one connection may have asked and not yet been sent; images
    // asked of the application per connection and update tick.
    static constexpr int MaxImagesAsked = 4096;
    static constexpr int ImagesPerTick = 32;
    // An image the application has not answered by then is given up.
    static constexpr int ImageAnswerMs = 10000;
    // Bytes read from a socket at once.
    static constexpr int ReadPiece = 64 * 1024;
    // Lines logged about connections (refused, closed, updates dropped)
    // per window; those past them are counted and their number logged
    // once the window has passed. A host that comes back at once as often
    // as it is closed would otherwise write a thousand lines a second.
    static constexpr int LogLinesPerWindow = 20;
    static constexpr int LogWindowMs = 10000;

    explicit CRemoteTcpObject(QtKvlRemoteProtocolManager *manager);
    ~CRemoteTcpObject() override;

    // The chunks of one reply, written back to back.
    static QByteArray frameReply(const QString &identifier, const QString &name, const QByteArray &data);

    // What the choice of a slot knows of an open connection.
    struct SlotHolder
    {
        QHostAddress peer;
        bool sentUpdate = false;
        qint64 quietSince = 0;
    };
    static constexpr int RoomLeft = -1;
    static constexpr int Refused = -2;
    // Where a new connection of the peer goes, among the open ones:
    // RoomLeft, Refused, or the index of the connection closed to make
    // room. A peer that holds its most connections replaces its own
    // quietest (an app that reconnects leaves its stale one behind). When
    // every slot is taken, only a host that holds at least two more than
    // the new one's host gives one up (the host that holds the most
    // first; within it one that sent no update, then the quietest); else a
    // host that holds some replaces its own quietest; else the new one is
    // refused. So no host takes another's share, however often it comes
    // back and whatever it sends, and an app of a host of its own keeps its
    // slot while other hosts hold the rest.
    static int makeRoom(const QVector<SlotHolder> &holders, const QHostAddress &peer,
                        const RemoteProtocolSettings &settings, int maxConnections);

public slots:
    bool onTcpListening(const QHostAddress &address, int port);
    void onShowReady(const QByteArray &data);
    // Empty bytes: the application has no such image; nothing is sent.
    void onImageReady(const QString &imageUuid, const QByteArray &data);
    void onUpdateQueue(const QByteArray &data, const QString &controlUid);
    void onUpdateQueue(const QJsonObject &data, const QString &controlUid);
    void onUpdateTimeOut();

signals:
    void socketsConnected(bool connected);
    // What the update tick sends to every connection.
    void sendData(const QByteArray &data);

private:
    void onNewConnection(QTcpServer *server);
    void onReadReady(CRemoteTcpSocket *connection);
    void onSlotDisconnectSocket(CRemoteTcpSocket *connection);
    void closeConnection(CRemoteTcpSocket *connection, const QString &reason);
    void logConnection(const QString &line);
    // Starts a new window once the last one has passed, logging how many
    // lines it left out.
    void noteLinesLeftOut(qint64 now);
    // False when the request closed the connection.
    bool takeRequest(CRemoteTcpSocket *connection, const CRemoteRequestParser::Request &request);
    void scheduleDispatch();
    void dispatch();
    void askImages();
    void checkConnections();
    void sendToAll(const QByteArray &framed);
    void sendTo(CRemoteTcpSocket *connection, const QByteArray &framed, bool showDescription);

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

    // Gathered for the application's next request tick.
    QTimer m_dispatchTimer;
    qint64 m_lastDispatchMs = 0;
    bool m_showWanted = false;
    QVector<QJsonObject> m_appControls;
    QHash<QString, int> m_appControlIndex;
    // Images asked of the application and not answered yet.
    QSet<QString> m_imagesAsked;
    // The last show description sent, as it came and framed.
    bool m_hasShow = false;
    QByteArray m_lastShow;
    QByteArray m_lastShowFramed;
    // The log window: since when, lines logged and left out in it.
    qint64 m_logWindowMs = 0;
    int m_logLines = 0;
    int m_logLeftOut = 0;
};
