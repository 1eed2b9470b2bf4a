#pragma once

#include "CRemoteRequestParser.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class QTcpSocket;

// One connection of an app, in the request server's thread: its socket,
// its request parser, when it last asked for something, what it asked that
// is not answered yet, and the replies waiting for it.
//
// Replies wait here and enter the socket only while the socket holds less
// than the low-water mark, so what waits for a slow reader is counted
// (unsent()) and bounded by the server; a newer show description replaces
// one that has not entered the socket yet.
class CRemoteTcpSocket : public QObject
{
    Q_OBJECT

public:
    // The socket stays owned by the server that accepted it.
    CRemoteTcpSocket(QTcpSocket *socket, const QString &identifier, int maxHeldBytes, qint64 maxUnsentBytes,
                     qint64 now);

    QTcpSocket *socket() const { return m_socket; }
    const QHostAddress &peer() const { return m_peer; }
    CRemoteRequestParser &parser() { return m_parser; }

    // Monotonic milliseconds (QDeadlineTimer::current()).
    static qint64 nowMs();

    // Since when the connection has asked for nothing: its last complete
    // request, else its acceptance.
    qint64 quietSince() const { return m_hasAsked ? m_lastRequestMs : m_acceptedMs; }
    qint64 acceptedMs() const { return m_acceptedMs; }
    bool hasAsked() const { return m_hasAsked; }
    void noteRequest(qint64 now);
    // Whether the app sent a control update that was taken and named a
    // control.
    bool sentUpdate() const { return m_sentUpdate; }
    void noteUpdate() { m_sentUpdate = true; }
    // Since when the parser holds a request that is not complete (-1: it
    // holds none). Noted after each read: a read that completed a request
    // starts the time of the one behind it.
    qint64 requestBeganMs() const { return m_requestBeganMs; }
    void noteRead(bool completedOne, qint64 now);

    // Queues a framed reply; false, queuing nothing, when more than the
    // bound of unsent bytes would then wait. A connection that has less
    // than the low-water mark waiting takes any one reply, however large.
    bool send(const QByteArray &framed, bool showDescription);
    qint64 unsent() const;
    // When a byte of the waiting replies last left (or they began to wait).
    qint64 lastProgressMs() const { return m_lastProgressMs; }
    qint64 lowWater() const { return m_lowWater; }

    // What the app asked that is not answered yet: the show description,
    // images in the order asked (one of them at a time asked of the
    // application), and requests held while the application is behind.
    bool showAsked = false;
    QStringList images;
    QSet<QString> imageSet;
    QString imageInFlight;
    qint64 imageAskedMs = 0;
    int imagesThisTick = 0;
    QList<CRemoteRequestParser::Request> held;
    bool paused = false;

signals:
    void dataReady(CRemoteTcpSocket *connection);
    void socketDisconnected(CRemoteTcpSocket *connection);

private:
    void pump();

    struct Waiting
    {
        QByteArray bytes;
        bool showDescription;
    };

    QTcpSocket *m_socket;
    QHostAddress m_peer;
    CRemoteRequestParser m_parser;
    qint64 m_acceptedMs;
    qint64 m_lastRequestMs = 0;
    bool m_hasAsked = false;
    bool m_sentUpdate = false;
    qint64 m_requestBeganMs = -1;
    QList<Waiting> m_waiting;
    qint64 m_waitingBytes = 0;
    qint64 m_lastProgressMs;
    const qint64 m_maxUnsent;
    const qint64 m_lowWater;
};
