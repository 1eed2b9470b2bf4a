/*
 * Plays the HTTP service for client tests: it listens on a loopback port, parses each request
 * head, records it and sends back what the test's handler returns. Bytes flow from onNewConnection
 * through onReadyRead, which fills requests, calls handler and passes the result to respond. A
 * held request is answered later by calling respond with the socket kept in its record. Call start
 * before port or baseUrl, since the port is known only once listening succeeds.
 */
#pragma once

// The loopback HTTP server of the cloud-library tests, shared with the
// tests of the windows that show the cloud lists.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

#include <functional>

// A scripted HTTP/1.1 server on 127.0.0.1: every request is recorded and
// answered by the handler; a "hold" answer keeps the request open until the
// test answers it (or the client gives up).

struct HttpRequest
{
    QByteArray method;
    QByteArray rawPath; // as sent, still percent-encoded
    QList<QPair<QString, QString>> queryItems;
    QByteArray authorization;
    // Becomes null when the socket is destroyed, so a record can outlive its connection; respond
    // accepts that null.
    QPointer<QTcpSocket> socket;

    // The path must match exactly, while the query item only has to be present; its value is not
    // looked at.
    bool isCertifiedList() const { return rawPath == "/V2/ProfileLibraries/" && hasItem("isCertificated"); }
    bool isUserList() const { return rawPath == "/V2/ProfileLibraries/" && hasItem("ownerUid"); }
    bool isFile() const { return rawPath.endsWith("/Download/fxl2"); }
    bool hasItem(const QString &key) const
    {
        for (const auto &item : queryItems)
            if (item.first == key)
                return true;
        return false;
    }
};

struct HttpResponse
{
    int status = 200;
    QByteArray body;
    bool hold = false;
};

class LoopbackHttpServer : public QObject
{
public:
    std::function<HttpResponse(const HttpRequest &)> handler;
    QList<HttpRequest> requests;

    bool start()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] { onNewConnection(); });
        // Port 0 lets the system pick a free port, so test programs running side by side do not
        // collide.
        return m_server.listen(QHostAddress::LocalHost, 0);
    }
    quint16 port() const { return m_server.serverPort(); }
    QUrl baseUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/V2/ProfileLibraries/").arg(port())); }

    // Takes the predicate as a member pointer, for example countOf(&HttpRequest::isFile).
    int countOf(bool (HttpRequest::*kind)() const) const
    {
        int n = 0;
        for (const HttpRequest &r : requests)
            n += (r.*kind)() ? 1 : 0;
        return n;
    }

    static void respond(QTcpSocket *socket, const HttpResponse &response)
    {
        // A held request may be answered after the client has gone; nothing is written then.
        if (!socket || socket->state() != QAbstractSocket::ConnectedState)
            return;
        QByteArray reason = "OK";
        if (response.status == 404)
            reason = "Not Found";
        else if (response.status == 500)
            reason = "Internal Server Error";
        else if (response.status == 503)
            reason = "Service Unavailable";
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason + "\r\n";
        head += "Content-Type: application/json\r\n";
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        socket->write(head + response.body);
        // Closes only after the pending bytes are written, so the answer is not cut short.
        socket->disconnectFromHost();
    }

private:
    void onNewConnection()
    {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void onReadyRead(QTcpSocket *socket)
    {
        // A request head may arrive in pieces; the unfinished rest waits in a property of the
        // socket until the next readyRead.
        QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
        int end;
        while ((end = buffer.indexOf("\r\n\r\n")) >= 0) {
            const QList<QByteArray> lines = buffer.left(end).split('\n');
            buffer.remove(0, end + 4);
            const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
            HttpRequest request;
            request.method = requestLine.value(0);
            const QByteArray target = requestLine.value(1);
            // For "/a?ownerUid=7" the path becomes "/a" and the query yields the pair ownerUid, 7.
            const int q = target.indexOf('?');
            request.rawPath = q < 0 ? target : target.left(q);
            if (q >= 0)
                request.queryItems = QUrlQuery(QString::fromLatin1(target.mid(q + 1))).queryItems(QUrl::FullyDecoded);
            for (int i = 1; i < lines.size(); ++i) {
                const QByteArray line = lines.at(i).trimmed();
                const int colon = line.indexOf(':');
                if (colon > 0 && line.left(colon).toLower() == "authorization")
                    request.authorization = line.mid(colon + 1).trimmed();
            }
            request.socket = socket;
            // Recorded before the handler runs, so countOf called inside the handler already
            // includes this request.
            requests.append(request);
            const HttpResponse response = handler ? handler(request) : HttpResponse{404, QByteArray(), false};
            if (!response.hold)
                respond(socket, response);
        }
        socket->setProperty("buffer", buffer);
    }

    QTcpServer m_server;
};

