#pragma once

#include <QByteArray>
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
// the sign-in. A redirect with the right state but no code (the user
// refused) is an error, and so is the browser not coming back within the
// time-out; either stops the listening.
class QlcAuthHttpServer : public QTcpServer
{
    Q_OBJECT

public:
    explicit QlcAuthHttpServer(QObject *parent = nullptr);
    ~QlcAuthHttpServer() override;

    static constexpr int MaxRequestLineBytes = 8192;
    // Connections held open at once; more are refused.
    static constexpr int MaxConnections = 32;

    void setPage(const QString &page) { m_page = page; }
    QString page() const { return m_page; }
    void setPath(const QString &path) { m_path = path; }
    QString path() const { return m_path; }
    // 0 listens on a free port.
    void setPort(quint16 port) { m_port = port; }
    quint16 port() const { return m_port; }
    void setExpectedState(const QString &state) { m_expectedState = state; }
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
    void readFrom(QTcpSocket *socket);
    // Acts on one line of a request: the request line of a redirect.
    void handleRequestLine(QTcpSocket *socket, const QByteArray &line);
    void timedOut();

    QString m_page;
    QString m_path;
    quint16 m_port;
    QString m_expectedState;
    QTimer m_timeout;
    QHash<QTcpSocket *, QByteArray> m_pending;
    int m_connections = 0;
};
