#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QTcpServer>
#include <QTimer>
#include <QUrl>

class QTcpSocket;

// The small HTTP endpoint on 127.0.0.1 to which the sign-in service sends
// the browser back. It reads each request line (up to CRLF, at most
// MaxRequestLineBytes), checks the path and the "state" query item, answers
// the browser with the confirmation page and hands the "code" on.
//
// A request for another path (the browser's icon) or with a foreign "state"
// (another local program) is ignored: only the service's own redirect ends
// the sign-in. Each connection is bounded: it is closed once answered, after
// IdleTimeout without a byte (and at the latest MaxConnectionMs after it
// came), and when it sends more than MaxRequestBytes or MaxRequestLines.
// While MaxConnections are open, a new connection takes the place of the
// oldest one that has sent no request line yet (else of the oldest one not
// answered), so that a program holding every slot cannot keep the browser
// out. Each connection is logged once at most, and so are those closed to
// make room while MaxConnections are open. A redirect with the right state but no code (the user
// refused) is an error, and so is the browser not coming back within the
// time-out; either stops the listening.
class QlcAuthHttpServer : public QTcpServer
{
    Q_OBJECT

public:
    explicit QlcAuthHttpServer(QObject *parent = nullptr);
    ~QlcAuthHttpServer() override;

    static constexpr int MaxRequestLineBytes = 8192;
    // Bytes and lines one connection may send (a browser's request with its
    // headers takes a few kilobytes and a few tens of lines).
    static constexpr int MaxRequestBytes = 64 * 1024;
    static constexpr int MaxRequestLines = 128;
    // Connections held open at once.
    static constexpr int MaxConnections = 32;
    static constexpr int MaxConnectionMs = 60 * 1000;

    void setPage(const QString &page) { m_page = page; }
    QString page() const { return m_page; }
    void setPath(const QString &path) { m_path = path; }
    QString path() const { return m_path; }
    // 0 listens on a free port.
    void setPort(quint16 port) { m_port = port; }
    quint16 port() const { return m_port; }
    void setExpectedState(const QString &state) { m_expectedState = state; }
    // Time a connection may stay silent before it is closed.
    void setIdleTimeout(int ms) { m_idleTimeout = qMax(1, ms); }
    int idleTimeout() const { return m_idleTimeout; }
    // Time the receiver waits for the redirect once listening.
    void setTimeout(int ms) { m_timeout.setInterval(qMax(1, ms)); }
    int timeout() const { return m_timeout.interval(); }

    // True at once when already listening.
    bool startListening();
    // Stops listening; connections already accepted stay open.
    void stopListening();
    // "http://127.0.0.1:<port><path>", the port being the one listened on.
    QUrl redirectUrl() const;

    // The confirmation page with "%1" standing for the logo address.
    static QString pageTemplate();

public Q_SLOTS:
    void newConnectionReceived();

Q_SIGNALS:
    void onAuthCodeReceived(QString aCode);
    void onServerErrorReceived();

private:
    // What is known of one connection.
    struct Connection
    {
        QByteArray buffer; // bytes of a line not yet complete
        qint64 bytes = 0;
        int lines = 0;
        bool logged = false;
        QTimer *idle = nullptr; // a child of the socket
        qint64 openedAtMs = 0;
        quint64 order = 0; // of acceptance
    };

    void readFrom(QTcpSocket *socket);
    // Closes the oldest unanswered connection, preferring one that has sent
    // no request line; false when every connection is being answered.
    bool evictOldest();
    // Closes a connection at once, with one log line when it has none yet.
    void drop(QTcpSocket *socket, const char *why);
    void logOnce(QTcpSocket *socket, const char *text);
    // Acts on one line of a request: the request line of a redirect.
    void handleRequestLine(QTcpSocket *socket, const QByteArray &line);
    void timedOut();

    QString m_page;
    QString m_path;
    quint16 m_port;
    QString m_expectedState;
    QTimer m_timeout;
    QHash<QTcpSocket *, Connection> m_pending;
    int m_connections = 0;
    bool m_refusalLogged = false;
    bool m_evictionLogged = false;
    quint64 m_accepted = 0;
    int m_idleTimeout = 10000;
    QElapsedTimer m_clock;
};
