#include "QlcAuthHttpServer.h"

#include <QDebug>
#include <QHostAddress>
#include <QTcpSocket>
#include <QUrlQuery>

QlcAuthHttpServer::QlcAuthHttpServer(QObject *parent)
    : QTcpServer(parent)
    , m_port(0)
{
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(10 * 60 * 1000);
    connect(&m_timeout, &QTimer::timeout, this, &QlcAuthHttpServer::timedOut);
    connect(this, &QTcpServer::newConnection, this, &QlcAuthHttpServer::newConnectionReceived);
}

QlcAuthHttpServer::~QlcAuthHttpServer()
{
    stopListening();
}

bool QlcAuthHttpServer::startListening()
{
    if (isListening())
        return true;
    // The loopback address only: nothing on the network can reach it.
    if (!listen(QHostAddress(QHostAddress::LocalHost), m_port))
        return false;
    m_timeout.start();
    return true;
}

void QlcAuthHttpServer::stopListening()
{
    m_timeout.stop();
    if (isListening())
        close();
}

QUrl QlcAuthHttpServer::redirectUrl() const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(isListening() ? serverPort() : m_port);
    url.setPath(m_path);
    return url;
}

void QlcAuthHttpServer::newConnectionReceived()
{
    if (!m_clock.isValid())
        m_clock.start();
    while (QTcpSocket *socket = nextPendingConnection()) {
        // Another program holding every slot must not keep the browser out:
        // the newcomer takes the place of the oldest connection that has
        // not sent a request line yet (else of the oldest one unanswered).
        if (m_connections >= MaxConnections && !evictOldest()) {
            if (!m_refusalLogged) {
                m_refusalLogged = true;
                qDebug() << "QlcAuthHttpServer: connections refused while" << MaxConnections << "are open";
            }
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++m_connections;
        Connection connection;
        connection.openedAtMs = m_clock.elapsed();
        connection.order = ++m_accepted;
        connection.idle = new QTimer(socket);
        connection.idle->setSingleShot(true);
        connection.idle->setInterval(m_idleTimeout);
        connect(connection.idle, &QTimer::timeout, this, [this, socket] { drop(socket, "silent too long"); });
        connection.idle->start();
        m_pending.insert(socket, connection);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, this, [this, socket] {
            m_pending.remove(socket);
            --m_connections;
            if (m_connections < MaxConnections) {
                m_refusalLogged = false;
                m_evictionLogged = false;
            }
        });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); }, Qt::DirectConnection);
        // Bytes that came with the connection.
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

bool QlcAuthHttpServer::evictOldest()
{
    QTcpSocket *oldest = nullptr;
    bool oldestSilent = false;
    quint64 oldestOrder = 0;
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        const bool silent = it->lines == 0;
        const bool before = !oldest || (silent != oldestSilent ? silent : it->order < oldestOrder);
        if (before) {
            oldest = it.key();
            oldestSilent = silent;
            oldestOrder = it->order;
        }
    }
    if (!oldest)
        return false; // every connection is being answered
    if (!m_evictionLogged) {
        m_evictionLogged = true;
        qDebug() << "QlcAuthHttpServer: oldest connections closed for new ones while" << MaxConnections
                 << "are open";
    }
    // Counted out now: its place is the newcomer's.
    disconnect(oldest, &QObject::destroyed, this, nullptr);
    m_pending.remove(oldest);
    --m_connections;
    oldest->abort();
    oldest->deleteLater();
    return true;
}

void QlcAuthHttpServer::logOnce(QTcpSocket *socket, const char *text)
{
    auto it = m_pending.find(socket);
    if (it == m_pending.end() || it->logged)
        return;
    it->logged = true;
    qDebug().noquote() << QStringLiteral("QlcAuthHttpServer: %1").arg(QLatin1String(text));
}

void QlcAuthHttpServer::drop(QTcpSocket *socket, const char *why)
{
    if (!m_pending.contains(socket))
        return;
    logOnce(socket, QByteArray("connection dropped: ").append(why).constData());
    if (Connection *c = &m_pending[socket]; c->idle)
        c->idle->stop();
    m_pending[socket].buffer.clear();
    socket->abort();
    socket->deleteLater();
}

void QlcAuthHttpServer::readFrom(QTcpSocket *socket)
{
    auto it = m_pending.find(socket);
    if (it == m_pending.end())
        return;
    // Silence counts from the last byte, but no connection outlives its
    // bound.
    const qint64 left = MaxConnectionMs - (m_clock.elapsed() - it->openedAtMs);
    if (left <= 0) {
        drop(socket, "open too long");
        return;
    }
    it->idle->start(int(qMin<qint64>(m_idleTimeout, left)));
    QByteArray buffer = it->buffer;
    for (;;) {
        if (socket->bytesAvailable() > 0 && buffer.size() <= MaxRequestLineBytes) {
            const QByteArray more = socket->read(MaxRequestLineBytes + 2 - buffer.size());
            it = m_pending.find(socket);
            it->bytes += more.size();
            if (it->bytes > MaxRequestBytes) {
                drop(socket, "more bytes than a request has");
                return;
            }
            buffer += more;
        }
        const int end = buffer.indexOf("\r\n");
        if (end < 0) {
            if (buffer.size() > MaxRequestLineBytes) {
                // No line of a browser's request is that long.
                drop(socket, "request line too long");
                return;
            }
            if (socket->bytesAvailable() > 0)
                continue;
            m_pending[socket].buffer = buffer;
            return;
        }
        const QByteArray line = buffer.left(end);
        buffer.remove(0, end + 2);
        Connection &c = m_pending[socket];
        if (++c.lines > MaxRequestLines) {
            drop(socket, "more lines than a request has");
            return;
        }
        // Keep what follows before acting: the handler may run other code.
        c.buffer = buffer;
        if (!line.isEmpty())
            handleRequestLine(socket, line);
        if (!m_pending.contains(socket) || socket->state() != QAbstractSocket::ConnectedState)
            return;
        buffer = m_pending.value(socket).buffer;
    }
}

void QlcAuthHttpServer::handleRequestLine(QTcpSocket *socket, const QByteArray &line)
{
    const QList<QByteArray> pieces = line.split(' ');
    if (pieces.size() < 2)
        return; // a header line, or nothing a browser sends
    const QByteArray method = pieces.at(0);
    if (method != "GET" || !pieces.at(1).startsWith('/'))
        return; // header lines ("Host: ...") and other methods
    const QUrl url(QString::fromUtf8(pieces.at(1)));
    if (url.path(QUrl::FullyDecoded) != m_path) {
        logOnce(socket, "request for another path ignored");
        return;
    }
    const QUrlQuery query(url);
    const QString state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    if (m_expectedState.isEmpty() || state != m_expectedState) {
        // Not the redirect of this sign-in: another program may not end it.
        logOnce(socket, "request with a wrong state ignored");
        return;
    }
    const QString code = query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    if (code.isEmpty()) {
        m_pending.remove(socket);
        socket->disconnectFromHost();
        emit onServerErrorReceived();
        return;
    }
    // One sign-in, one code: a repeated redirect is not accepted again.
    m_expectedState.clear();
    const QByteArray page = m_page.toUtf8();
    QByteArray answer("HTTP/1.0 200 OK\r\nContent-Type: text/html; charset=\"utf-8\"\r\nContent-Length: ");
    answer += QByteArray::number(page.size());
    answer += "\r\n\r\n";
    answer += page;
    socket->write(answer);
    // Answered: the connection closes once the page is out.
    m_pending.remove(socket);
    socket->disconnectFromHost();
    emit onAuthCodeReceived(code);
}

void QlcAuthHttpServer::timedOut()
{
    if (!isListening())
        return;
    qDebug() << "QlcAuthHttpServer::timedOut: no redirect from the browser in time.";
    stopListening();
    m_expectedState.clear();
    emit onServerErrorReceived();
}

QString QlcAuthHttpServer::pageTemplate()
{
    return QStringLiteral(
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\n"
        "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en-US\" xml:lang=\"en-US\">\n"
        "<head>\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />\n"
        "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\" />\n"
        "<meta name=\"description\" content=\"Default template\" />\n"
        "<meta name=\"author\" content=\"Tarvenholt\" />\n"
        "<meta name=\"color-scheme\" content=\"dark\" />\n"
        "<meta name=\"supported-color-schemes\" content=\"dark\" />\n"
        "<meta name=\"theme-color\" content=\"#18191A\" />\n"
        "<title>Authentification succeed</title>\n"
        "<link rel=\"preconnect\" href=\"https://media.tarvenholt.com\" />\n"
        "<link rel=\"stylesheet\" href=\"https://media.tarvenholt.com/fonts/montserrat.css\" />\n"
        "<link rel=\"stylesheet\" href=\"https://media.tarvenholt.com/auth/connected.css\" />\n"
        "</head>\n"
        "<body>\n"
        "<div class=\"container-main\">\n"
        "<div class=\"header\"><img src=\"%1\" alt=\"Software logo\" "
        "onerror=\"this.onerror=null;this.src='https://media.tarvenholt.com/logo/tarvenholt.svg';\" /></div>\n"
        "<div class=\"container\">\n"
        "<div class=\"title\">You are connected!</div>\n"
        "<div class=\"translation\">You can close this tab and go back to the application</div>\n"
        "<div class=\"translation\">Vous pouvez fermer cet onglet et revenir \u00e0 l'application</div>\n"
        "<div class=\"translation\">Sie k\u00f6nnen diese Registerkarte schlie\u00dfen und zur Anwendung "
        "zur\u00fcckkehren</div>\n"
        "<div class=\"translation\">\u60a8\u53ef\u4ee5\u5173\u95ed\u6b64\u9009\u9879\u5361\u5e76\u8fd4\u56de"
        "\u5e94\u7528\u7a0b\u5e8f</div>\n"
        "</div>\n"
        "<div class=\"footer\"><a href=\"https://www.tarvenholt.com\"><img "
        "src=\"https://media.tarvenholt.com/logo/tarvenholt.svg\" alt=\"Tarvenholt\" /></a>\n"
        "<p>Tarvenholt</p></div>\n"
        "</div>\n"
        "</body>\n"
        "</html>\n");
}
