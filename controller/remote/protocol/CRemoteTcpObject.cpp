#include "CRemoteTcpObject.h"

#include "CRemoteTcpSocket.h"
#include "QtKvlRemoteProtocolManager.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>

#include <sys/socket.h>

namespace {

// The request's resource name: UTF-8 up to the first zero byte.
QString remoteResourceName(const QByteArray &header)
{
    QByteArray field = header.mid(10, 32);
    const int zero = field.indexOf('\0');
    if (zero >= 0)
        field.truncate(zero);
    return QString::fromUtf8(field);
}

// An update's object, or false when it carries more controls than allowed.
bool remoteUpdateObject(const QJsonDocument &document, QJsonObject &object)
{
    object = document.isObject() ? document.object() : QJsonObject();
    const QJsonValue controls = object.value(QLatin1String("controls"));
    return !controls.isArray() || controls.toArray().size() <= QtKvlRemoteProtocolManager::MaxUpdateControls;
}

} // namespace

CRemoteTcpObject::CRemoteTcpObject(QtKvlRemoteProtocolManager *manager) : m_manager(manager)
{
    connect(manager, &QtKvlRemoteProtocolManager::askTcpListening, this, &CRemoteTcpObject::onTcpListening);
    connect(manager, &QtKvlRemoteProtocolManager::showReady, this, &CRemoteTcpObject::onShowReady);
    connect(manager, &QtKvlRemoteProtocolManager::imageReady, this, &CRemoteTcpObject::onImageReady);
    connect(manager, &QtKvlRemoteProtocolManager::updateReady, this,
            qOverload<const QByteArray &, const QString &>(&CRemoteTcpObject::onUpdateQueue));
    connect(manager, &QtKvlRemoteProtocolManager::updateControlReady, this,
            qOverload<const QJsonObject &, const QString &>(&CRemoteTcpObject::onUpdateQueue));
    connect(this, &CRemoteTcpObject::socketsConnected, manager, &QtKvlRemoteProtocolManager::onSocketsConnected);
    connect(&m_timer, &QTimer::timeout, this, &CRemoteTcpObject::onUpdateTimeOut);
    m_timer.start(100);
}

CRemoteTcpObject::~CRemoteTcpObject()
{
    m_timer.stop();
    for (QTcpServer *server : qAsConst(m_listeners))
        server->close();
    for (CRemoteTcpSocket *c : qAsConst(m_connections)) {
        c->socket()->disconnect(c);
        c->socket()->abort();
        delete c;
    }
    m_connections.clear();
    qDeleteAll(m_listeners);
    emit socketsConnected(false);
}

bool CRemoteTcpObject::onTcpListening(const QHostAddress &address, int port)
{
    const QString key = address.toString();
    if (m_listeners.contains(key)) {
        emit m_manager->tcpListening(address, m_listeners.value(key)->serverPort(), true);
        return true;
    }
    auto *server = new QTcpServer(this);
    if (!server->listen(address, quint16(port))) {
        delete server;
        emit m_manager->tcpListening(address, port, false);
        return false;
    }
    m_listeners.insert(key, server);
    connect(server, &QTcpServer::newConnection, this, [this, server]() { onNewConnection(server); });
    emit m_manager->tcpListening(address, server->serverPort(), true);
    return true;
}

void CRemoteTcpObject::onNewConnection(QTcpServer *server)
{
    while (server->hasPendingConnections()) {
        QTcpSocket *socket = server->nextPendingConnection();
        if (m_connections.size() >= QtKvlRemoteProtocolManager::MaxConnections) {
            qWarning() << "CRemoteTcpObject: too many connections, refused" << socket->peerAddress().toString();
            socket->abort();
            socket->deleteLater();
            continue;
        }
        const linger value{1, 0};
        if (::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &value, sizeof(value)) != 0)
            qWarning() << "ERROR: Can't set SO_LINGER";
        auto *connection = new CRemoteTcpSocket(socket);
        connect(connection, &CRemoteTcpSocket::dataReady, this, &CRemoteTcpObject::onReadReady);
        connect(connection, &CRemoteTcpSocket::socketDisconnected, this, &CRemoteTcpObject::onSlotDisconnectSocket);
        connect(this, &CRemoteTcpObject::sendData, connection, &CRemoteTcpSocket::onWriteData);
        if (m_connections.isEmpty())
            emit socketsConnected(true);
        m_connections.append(connection);
        // Bytes that came with the connection.
        if (socket->bytesAvailable() > 0)
            onReadReady(connection);
    }
}

void CRemoteTcpObject::onSlotDisconnectSocket(CRemoteTcpSocket *connection)
{
    if (!m_connections.removeOne(connection))
        return;
    if (m_connections.isEmpty())
        emit socketsConnected(false);
    connection->socket()->deleteLater();
    connection->deleteLater();
}

void CRemoteTcpObject::closeConnection(CRemoteTcpSocket *connection, const QString &reason)
{
    qWarning() << "CRemoteTcpObject: connection of" << connection->socket()->peerAddress().toString() << "closed:"
               << reason;
    connection->socket()->disconnect(connection);
    connection->socket()->abort();
    onSlotDisconnectSocket(connection);
}

CRemoteTcpObject::ParseResult CRemoteTcpObject::parseRequests(QByteArray &buffer, const QString &identifier,
                                                              QList<Request> &requests, QString &error)
{
    const QByteArray id = identifier.toUtf8().left(8);
    while (!buffer.isEmpty()) {
        if (buffer.size() < HeaderSize)
            return Incomplete;
        if (buffer.left(8) != id || qFromLittleEndian<quint16>(buffer.constData() + 8) != 31) {
            error = QStringLiteral("wrong identifier or code");
            return Malformed;
        }
        const QString name = remoteResourceName(buffer.left(HeaderSize));
        if (name == QLatin1String("show.json")) {
            requests.append(Request{Request::Show, QString(), QJsonObject()});
            buffer.remove(0, HeaderSize);
        } else if (name.startsWith(QLatin1String("image/"))) {
            requests.append(Request{Request::Image, name.mid(6), QJsonObject()});
            buffer.remove(0, HeaderSize);
        } else if (name == QLatin1String("update.json")) {
            const QByteArray body = buffer.mid(HeaderSize);
            if (body.trimmed().isEmpty())
                return Incomplete;
            QJsonParseError parse;
            QJsonDocument document = QJsonDocument::fromJson(body, &parse);
            int used = body.size();
            if (parse.error == QJsonParseError::GarbageAtEnd) {
                used = parse.offset;
                document = QJsonDocument::fromJson(body.left(used), &parse);
            }
            if (parse.error != QJsonParseError::NoError) {
                // A body cut at the end of what came so far waits for the rest.
                if (parse.offset >= body.size() || parse.error == QJsonParseError::UnterminatedObject
                    || parse.error == QJsonParseError::UnterminatedArray
                    || parse.error == QJsonParseError::UnterminatedString)
                    return Incomplete;
                error = QStringLiteral("Invalid Update Message %1").arg(int(parse.error));
                return Malformed;
            }
            QJsonObject object;
            if (!remoteUpdateObject(document, object)) {
                error = QStringLiteral("update with more than %1 controls").arg(QtKvlRemoteProtocolManager::MaxUpdateControls);
                return Malformed;
            }
            requests.append(Request{Request::Update, QString(), object});
            buffer.remove(0, HeaderSize + used);
        } else {
            error = QStringLiteral("unknown resource %1").arg(name.left(32));
            return Malformed;
        }
    }
    return Complete;
}

void CRemoteTcpObject::onReadReady(CRemoteTcpSocket *connection)
{
    connection->pending += connection->socket()->readAll();
    if (connection->pending.size() > QtKvlRemoteProtocolManager::MaxPendingBytes) {
        closeConnection(connection, QStringLiteral("request longer than %1 bytes").arg(QtKvlRemoteProtocolManager::MaxPendingBytes));
        return;
    }
    QList<Request> requests;
    QString error;
    const ParseResult result = parseRequests(connection->pending, m_manager->settings().identifier, requests, error);
    for (const Request &r : qAsConst(requests)) {
        switch (r.kind) {
        case Request::Show: emit m_manager->requestShow(); break;
        case Request::Image: emit m_manager->requestImage(r.image); break;
        case Request::Update: emit m_manager->updateControls(r.update); break;
        }
    }
    if (result == Malformed)
        closeConnection(connection, error);
}

QByteArray CRemoteTcpObject::frameReply(const QString &identifier, const QString &name, const QByteArray &data)
{
    QByteArray out;
    const QByteArray id = identifier.toUtf8().left(8);
    const QByteArray resource = name.toUtf8().left(32);
    int offset = 0;
    int left = data.size();
    for (;;) {
        QByteArray header(HeaderSize, '\0');
        std::copy(id.begin(), id.end(), header.begin());
        qToLittleEndian<quint16>(32, header.data() + 8);
        std::copy(resource.begin(), resource.end(), header.begin() + 10);
        const bool more = left >= MaxChunk;
        const int length = qMin(left, MaxChunk);
        header[42] = more ? 1 : 0;
        qToLittleEndian<quint16>(quint16(length), header.data() + 44);
        out += header;
        out += data.mid(offset, length);
        if (!more)
            break;
        left -= MaxChunk;
        offset += MaxChunk;
    }
    return out;
}

void CRemoteTcpObject::onShowReady(const QByteArray &data)
{
    emit sendData(frameReply(m_manager->settings().identifier, QStringLiteral("show.json"), data));
}

void CRemoteTcpObject::onImageReady(const QString &imageUuid, const QByteArray &data)
{
    emit sendData(frameReply(m_manager->settings().identifier, QStringLiteral("image/") + imageUuid, data));
}

void CRemoteTcpObject::onUpdateQueue(const QByteArray &data, const QString &controlUid)
{
    QMutexLocker lock(&m_queueMutex);
    const auto old = m_byteIndex.constFind(controlUid);
    if (old != m_byteIndex.constEnd())
        m_byteQueue.remove(old.value());
    m_byteIndex.insert(controlUid, m_sequence);
    m_byteQueue.insert(m_sequence++, {data, controlUid});
}

void CRemoteTcpObject::onUpdateQueue(const QJsonObject &data, const QString &controlUid)
{
    QMutexLocker lock(&m_queueMutex);
    const auto old = m_objectIndex.constFind(controlUid);
    if (old != m_objectIndex.constEnd())
        m_objectQueue.remove(old.value());
    m_objectIndex.insert(controlUid, m_sequence);
    m_objectQueue.insert(m_sequence++, {data, controlUid});
}

void CRemoteTcpObject::onUpdateTimeOut()
{
    QByteArray out;
    {
        QMutexLocker lock(&m_queueMutex);
        if (m_byteQueue.isEmpty() && m_objectQueue.isEmpty())
            return;
        const QString identifier = m_manager->settings().identifier;
        // Everything queued leaves in one write per tick.
        for (const QPair<QByteArray, QString> &entry : qAsConst(m_byteQueue))
            out += frameReply(identifier, QStringLiteral("update.json"), entry.first);
        m_byteQueue.clear();
        m_byteIndex.clear();
        if (!m_objectQueue.isEmpty()) {
            QJsonArray controls;
            for (const QPair<QJsonObject, QString> &entry : qAsConst(m_objectQueue))
                controls.append(entry.first);
            m_objectQueue.clear();
            m_objectIndex.clear();
            out += frameReply(identifier, QStringLiteral("update.json"),
                              QJsonDocument(QJsonObject{{QStringLiteral("controls"), controls}}).toJson());
        }
    }
    emit sendData(out);
}
