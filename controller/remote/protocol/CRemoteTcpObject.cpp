/*
 * Takes requests from apps over TCP, passes them to the manager in ticks and sends the answers
 * back as framed chunks. onReadReady feeds the bytes to the connection's parser, takeRequest
 * records what is wanted, and dispatch emits it as signals of the manager. Answers return through
 * onShowReady, onImageReady and the update queues, and reach the sockets through sendTo. Except in
 * the destructor, a connection ends in onSlotDisconnectSocket, which can happen in the middle of a
 * read or a send, so loops that may close one walk a copy of m_connections.
 */
#include "CRemoteTcpObject.h"

#include "CRemoteDiscovery.h"
#include "CRemoteTcpSocket.h"
#include "QtKvlRemoteProtocolManager.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>

#include <sys/socket.h>

#include <algorithm>
#include <tuple>

CRemoteTcpObject::CRemoteTcpObject(QtKvlRemoteProtocolManager *manager) : m_manager(manager)
{
    connect(manager, &QtKvlRemoteProtocolManager::showReady, this, &CRemoteTcpObject::onShowReady);
    connect(manager, &QtKvlRemoteProtocolManager::imageReady, this, &CRemoteTcpObject::onImageReady);
    connect(manager, &QtKvlRemoteProtocolManager::updateReady, this,
            qOverload<const QByteArray &, const QString &>(&CRemoteTcpObject::onUpdateQueue));
    connect(manager, &QtKvlRemoteProtocolManager::updateControlReady, this,
            qOverload<const QJsonObject &, const QString &>(&CRemoteTcpObject::onUpdateQueue));
    connect(this, &CRemoteTcpObject::socketsConnected, manager, &QtKvlRemoteProtocolManager::onSocketsConnected);
    connect(this, &CRemoteTcpObject::sendData, this, &CRemoteTcpObject::sendToAll);
    // Slots run in the order they were connected: on a tick the queued updates are written first,
    // then checkConnections looks for stalls and asks for more images.
    connect(&m_timer, &QTimer::timeout, this, &CRemoteTcpObject::onUpdateTimeOut);
    connect(&m_timer, &QTimer::timeout, this, &CRemoteTcpObject::checkConnections);
    m_timer.start(100);
    m_dispatchTimer.setSingleShot(true);
    connect(&m_dispatchTimer, &QTimer::timeout, this, &CRemoteTcpObject::dispatch);
}

CRemoteTcpObject::~CRemoteTcpObject()
{
    m_timer.stop();
    m_dispatchTimer.stop();
    for (QTcpServer *server : qAsConst(m_listeners))
        server->close();
    // The signals are cut before the abort, or its disconnected signal would reach
    // onSlotDisconnectSocket and change the list under this loop. The sockets are children of the
    // servers that accepted them, so they go with the listeners deleted below.
    for (CRemoteTcpSocket *c : qAsConst(m_connections)) {
        c->socket()->disconnect(c);
        c->socket()->abort();
        delete c;
    }
    m_connections.clear();
    qDeleteAll(m_listeners);
    emit socketsConnected(false);
}

// Keeps one listener per address. A second call for the same address opens nothing and reports the
// port already in use there, even if another was asked: bound to 5000 and asked for 6000, it
// reports 5000.
bool CRemoteTcpObject::onTcpListening(const QHostAddress &address, int port)
{
    const QString key = address.toString();
    if (m_listeners.contains(key)) {
        emit m_manager->tcpListening(address, m_listeners.value(key)->serverPort(), true);
        return true;
    }
    auto *server = new QTcpServer(this);
    if (!server->listen(address, quint16(port))) {
        qWarning("CRemoteTcpObject: cannot listen on %s port %d: %s", qPrintable(key), port,
                 qPrintable(server->errorString()));
        delete server;
        emit m_manager->tcpListening(address, port, false);
        return false;
    }
    m_listeners.insert(key, server);
    connect(server, &QTcpServer::newConnection, this, [this, server]() { onNewConnection(server); });
    // The server's own port is reported, not the argument, because with port 0 the system picks
    // one.
    emit m_manager->tcpListening(address, server->serverPort(), true);
    return true;
}

// Example with four slots and a limit of three per peer: A holds 3 and B holds 1. A newcomer from
// C (holding 0) takes a slot of A, as 3 >= 0 + 2. With A, B, C and D holding one each, a newcomer
// from E is refused, while one from A replaces A's own.
int CRemoteTcpObject::makeRoom(const QVector<SlotHolder> &holders, const QHostAddress &peer,
                               const RemoteProtocolSettings &settings, int maxConnections)
{
    QHash<QHostAddress, int> held;
    for (const SlotHolder &h : holders)
        ++held[h.peer];
    const int ofPeer = held.value(peer);
    auto ownQuietest = [&]() {
        // Refused is negative, so the first match replaces it. Of two equally quiet connections
        // the one earlier in the list is taken.
        int found = Refused;
        for (int i = 0; i < holders.size(); ++i) {
            if (holders.at(i).peer == peer && (found < 0 || holders.at(i).quietSince < holders.at(found).quietSince))
                found = i;
        }
        return found;
    };
    // A limit of zero or less counts as one. The peer thus holds at least one connection when this
    // branch is taken, and ownQuietest finds an index.
    if (ofPeer >= std::max(1, settings.maxConnectionsPerPeer))
        return ownQuietest();
    if (holders.size() < maxConnections)
        return RoomLeft;
    // Only a host that holds at least two more than the newcomer's gives
    // up a slot, the one that holds the most first: whatever the others
    // send and however often they come back, a host keeps its share.
    // Within it (and between hosts of one share) one that sent no update
    // goes first, then the quietest.
    auto key = [&](int i) {
        const SlotHolder &h = holders.at(i);
        // Tuples compare from left to right and the smallest wins: the negated count puts the
        // largest holder first, and false sorts before true.
        return std::make_tuple(-held.value(h.peer), h.sentUpdate, h.quietSince);
    };
    int found = Refused;
    for (int i = 0; i < holders.size(); ++i) {
        if (held.value(holders.at(i).peer) >= ofPeer + 2 && (found < 0 || key(i) < key(found)))
            found = i;
    }
    // Else a host that holds some comes again: its quietest (what a
    // reconnecting app leaves behind) makes room.
    if (found < 0 && ofPeer > 0)
        found = ownQuietest();
    return found;
}

void CRemoteTcpObject::onNewConnection(QTcpServer *server)
{
    const RemoteProtocolSettings &settings = m_manager->settings();
    while (server->hasPendingConnections()) {
        QTcpSocket *socket = server->nextPendingConnection();
        const qint64 now = CRemoteTcpSocket::nowMs();
        // The same conversion gives CRemoteTcpSocket its peer, so makeRoom compares addresses of
        // one form when it counts what a host holds.
        const QHostAddress peer = CRemoteDiscovery::ipv4(socket->peerAddress());
        auto refuse = [this, socket, &peer](const char *why) {
            logConnection(QStringLiteral("connection of %1 refused: %2").arg(peer.toString(), QLatin1String(why)));
            socket->abort();
            socket->deleteLater();
        };
        // The same peers as discovery answers: the link is for the local
        // network, and the app's protocol has no sign-in.
        if (CRemoteDiscovery::localAddressFor(peer, QtKvlRemoteProtocolManager::interfaceEntries()).isNull()) {
            refuse("not on a subnet of this computer");
            continue;
        }
        // Built in the order of m_connections, as the index makeRoom returns is used on both
        // lists. m_connections must not change before the chosen one is closed.
        QVector<SlotHolder> holders;
        holders.reserve(m_connections.size());
        for (const CRemoteTcpSocket *c : qAsConst(m_connections))
            holders.append(SlotHolder{c->peer(), c->sentUpdate(), c->quietSince()});
        const int room = makeRoom(holders, peer, settings, QtKvlRemoteProtocolManager::MaxConnections);
        if (room == Refused) {
            refuse("every slot is taken, and no host holds two more than this one's");
            continue;
        }
        // Closed before the newcomer is added, so the number of connections stays within the
        // bound. If it was the last one open, socketsConnected goes to false here and back to true
        // below.
        if (room >= 0) {
            const SlotHolder &h = holders.at(room);
            const auto ofItsPeer = std::count_if(holders.cbegin(), holders.cend(),
                                                 [&h](const SlotHolder &o) { return o.peer == h.peer; });
            const QString why = h.peer == peer ? QStringLiteral("a newer connection of its peer takes its place")
                                               : QStringLiteral("every slot is taken, %1 of them by its peer").arg(ofItsPeer);
            closeConnection(m_connections.at(room), why);
        }
        // Linger on with a time of zero makes a close drop unsent bytes and reset the connection,
        // so no closed socket lingers in TIME_WAIT. A failure is logged and the connection is
        // kept.
        const linger value{1, 0};
        if (::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &value, sizeof(value)) != 0)
            qWarning() << "ERROR: Can't set SO_LINGER";
        // Bytes wait in the kernel, and the peer is slowed, while the
        // connection does not read.
        socket->setReadBufferSize(ReadPiece);
        auto *connection = new CRemoteTcpSocket(socket, settings.identifier, QtKvlRemoteProtocolManager::MaxPendingBytes,
                                                settings.maxUnsentBytes, now);
        connect(connection, &CRemoteTcpSocket::dataReady, this, &CRemoteTcpObject::onReadReady);
        connect(connection, &CRemoteTcpSocket::socketDisconnected, this, &CRemoteTcpObject::onSlotDisconnectSocket);
        if (m_connections.isEmpty())
            emit socketsConnected(true);
        // Added before its first read: onReadReady may close the connection, and
        // onSlotDisconnectSocket ignores one that is not in the list. The read is needed because
        // bytes that arrived before the signals were connected may bring no further readyRead.
        m_connections.append(connection);
        // Bytes that came with the connection.
        if (socket->bytesAvailable() > 0)
            onReadReady(connection);
    }
}

void CRemoteTcpObject::onSlotDisconnectSocket(CRemoteTcpSocket *connection)
{
    // Makes a second call for the same connection do nothing, so it is not released twice.
    if (!m_connections.removeOne(connection))
        return;
    // Without this the image would still count as asked, and askImages would not request it for
    // the next app that wants it.
    if (!connection->imageInFlight.isEmpty())
        m_imagesAsked.remove(connection->imageInFlight);
    if (m_connections.isEmpty())
        emit socketsConnected(false);
    // Deleted later, not at once, because this can run inside a signal of the socket or inside a
    // loop that still holds the pointer.
    connection->socket()->deleteLater();
    connection->deleteLater();
}

void CRemoteTcpObject::closeConnection(CRemoteTcpSocket *connection, const QString &reason)
{
    logConnection(QStringLiteral("connection of %1 closed: %2").arg(connection->peer().toString(), reason));
    // Cuts the signals first, so that the abort does not report the disconnect and the cleanup
    // runs from the call below. The object stays valid until control returns to the event loop,
    // but callers must stop serving it.
    connection->socket()->disconnect(connection);
    connection->socket()->abort();
    onSlotDisconnectSocket(connection);
}

void CRemoteTcpObject::logConnection(const QString &line)
{
    // Comes before the limit is tested, so a window that has run out does not swallow this line.
    // Of 25 lines within one window 20 are written and 5 counted.
    noteLinesLeftOut(CRemoteTcpSocket::nowMs());
    if (m_logLines >= LogLinesPerWindow) {
        ++m_logLeftOut;
        return;
    }
    ++m_logLines;
    qWarning().noquote() << "CRemoteTcpObject:" << line;
}

void CRemoteTcpObject::noteLinesLeftOut(qint64 now)
{
    // With no line logged yet the window restarts at now, so it runs from its first line and not
    // from a fixed clock. checkConnections also calls this, so the count of left out lines appears
    // even if no further line comes.
    if (m_logLines > 0 && now - m_logWindowMs < LogWindowMs)
        return;
    if (m_logLeftOut > 0) {
        qWarning().noquote() << QStringLiteral("CRemoteTcpObject: %1 more lines about connections left out in %2 ms")
                                    .arg(m_logLeftOut)
                                    .arg(now - m_logWindowMs);
    }
    m_logWindowMs = now;
    m_logLines = 0;
    m_logLeftOut = 0;
}

// Reads in pieces until the socket is empty, the connection is paused or it is closed. A paused
// one is taken up again by dispatch.
void CRemoteTcpObject::onReadReady(CRemoteTcpSocket *connection)
{
    QTcpSocket *socket = connection->socket();
    while (!connection->paused && socket->bytesAvailable() > 0) {
        const QByteArray piece = socket->read(ReadPiece);
        QList<CRemoteRequestParser::Request> requests;
        QString error;
        const CRemoteRequestParser::Result result = connection->parser().feed(piece, requests, error);
        const qint64 now = CRemoteTcpSocket::nowMs();
        connection->noteRead(!requests.isEmpty(), now);
        // A rejected update asks for nothing: it keeps no connection open.
        if (std::any_of(requests.cbegin(), requests.cend(), [](const CRemoteRequestParser::Request &r) {
                return r.kind != CRemoteRequestParser::Request::Rejected;
            }))
            connection->noteRequest(now);
        // Requests behind one that paused the connection are held too, even if they could be
        // served now, which keeps them in the order the app sent them.
        for (const CRemoteRequestParser::Request &r : qAsConst(requests)) {
            if (r.kind == CRemoteRequestParser::Request::Rejected) {
                logConnection(QStringLiteral("update of %1 dropped: %2").arg(connection->peer().toString(), r.error));
                continue;
            }
            if (connection->paused)
                connection->held.append(r);
            else if (!takeRequest(connection, r))
                return;
        }
        // Looked at last, so requests returned together with an error are taken before the
        // connection closes. Those held by a pause are lost with it.
        if (result != CRemoteRequestParser::Ok) {
            closeConnection(connection, error);
            return;
        }
    }
}

// Records a request for the next dispatch; nothing is emitted to the manager from here. After
// false the caller must leave the connection alone, since it is out of m_connections and due for
// deletion.
bool CRemoteTcpObject::takeRequest(CRemoteTcpSocket *connection, const CRemoteRequestParser::Request &request)
{
    switch (request.kind) {
    case CRemoteRequestParser::Request::Show:
        // The flag of the connection says who gets a reply even if the description is unchanged,
        // the shared one that the manager must be asked. Five apps asking in one tick cause one
        // requestShow.
        connection->showAsked = true;
        m_showWanted = true;
        scheduleDispatch();
        break;
    case CRemoteRequestParser::Request::Image:
        // An empty name is ignored, and so is an image already waiting or in flight, as one reply
        // will answer both requests.
        if (request.image.isEmpty() || request.image == connection->imageInFlight
            || connection->imageSet.contains(request.image))
            break;
        if (connection->images.size() >= MaxImagesAsked) {
            closeConnection(connection, QStringLiteral("more than %1 images asked and not sent").arg(MaxImagesAsked));
            return false;
        }
        connection->images.append(request.image);
        connection->imageSet.insert(request.image);
        // Asked in the dispatch, behind a show request read before it.
        scheduleDispatch();
        break;
    case CRemoteRequestParser::Request::Rejected:
        break;
    case CRemoteRequestParser::Request::Update: {
        const QJsonArray controls = request.update.value(QLatin1String("controls")).toArray();
        // An update that names no control ({"controls":[]}) is no use of
        // the link: it does not count as one.
        if (std::any_of(controls.begin(), controls.end(),
                        [](const QJsonValue &e) { return e.toObject().value(QLatin1String("uid")).isString(); }))
            connection->noteUpdate();
        // Each request fits an empty gathering (the parser bounds it).
        if (m_appControls.size() + controls.size() > QtKvlRemoteProtocolManager::MaxUpdateControls) {
            // The sum counts controls before duplicates merge: with a bound of 100, 90 gathered
            // and 20 new ones wait even if those 20 are already gathered. The whole request is
            // held, first in line, and taken again after the dispatch has emptied the gathering.
            connection->paused = true;
            connection->held.append(request);
            scheduleDispatch();
            break;
        }
        for (const QJsonValue &element : controls) {
            // An element that names no control is of no use to anyone.
            const QJsonValue uid = element.toObject().value(QLatin1String("uid"));
            if (!uid.isString())
                continue;
            const auto known = m_appControlIndex.constFind(uid.toString());
            if (known != m_appControlIndex.constEnd()) {
                // The new object replaces the old one whole, without merging fields, and keeps its
                // place: A, B and then a newer A leave as newer A, B.
                m_appControls[known.value()] = element.toObject();
            } else {
                m_appControlIndex.insert(uid.toString(), m_appControls.size());
                m_appControls.append(element.toObject());
            }
        }
        scheduleDispatch();
        break;
    }
    }
    return true;
}

// Keeps dispatches at least requestTickMs apart. With a tick of 50 ms and the last dispatch at
// 1000, a request at 1020 waits 30 ms and one at 1200 waits 0. Further requests join the timer
// already running.
void CRemoteTcpObject::scheduleDispatch()
{
    if (m_dispatchTimer.isActive())
        return;
    const qint64 wait = m_lastDispatchMs + m_manager->settings().requestTickMs - CRemoteTcpSocket::nowMs();
    // Zero: after the bytes read now, so that they are gathered too.
    m_dispatchTimer.start(int(qBound<qint64>(0, wait, m_manager->settings().requestTickMs)));
}

void CRemoteTcpObject::dispatch()
{
    m_lastDispatchMs = CRemoteTcpSocket::nowMs();
    // The states first: a description asked in the same tick shows them,
    // as it would for an app that asked after its update.
    if (!m_appControls.isEmpty()) {
        QJsonArray controls;
        for (const QJsonObject &o : qAsConst(m_appControls))
            controls.append(o);
        // Emptied before the held requests are taken below, which is what gives them room. The
        // index holds positions in the vector, so both must be cleared together.
        m_appControls.clear();
        m_appControlIndex.clear();
        emit m_manager->updateControls(QJsonObject{{QStringLiteral("controls"), controls}});
    }
    if (m_showWanted) {
        m_showWanted = false;
        emit m_manager->requestShow();
    }
    // The single-shot timer is no longer active here, so askImages gets past its own check. Held
    // requests taken below may start it again, and then their images wait for that next dispatch.
    askImages();
    // The connections that waited go on, in turn.
    const QList<CRemoteTcpSocket *> connections = m_connections;
    // An earlier turn may have closed connections, so each is looked up in m_connections before
    // use. One may also pause again, when those before it have filled the new gathering.
    for (CRemoteTcpSocket *c : connections) {
        if (!c->paused || !m_connections.contains(c))
            continue;
        c->paused = false;
        const QList<CRemoteRequestParser::Request> held = c->held;
        // Cleared before the loop because takeRequest may append to it again. The request that
        // pauses lands first and the rest follow, so their order survives.
        c->held.clear();
        bool open = true;
        for (const CRemoteRequestParser::Request &r : held) {
            if (c->paused)
                c->held.append(r);
            else if (!(open = takeRequest(c, r)))
                break;
        }
        // The socket does not signal again for bytes it has already reported, so what arrived
        // during the pause must be read from here.
        if (open && !c->paused && c->socket()->bytesAvailable() > 0)
            onReadReady(c);
    }
}

void CRemoteTcpObject::askImages()
{
    // Images read with a description wait for the dispatch that asks for it
    // first: the description names the controller they are looked up in.
    if (m_dispatchTimer.isActive())
        return;
    for (CRemoteTcpSocket *c : qAsConst(m_connections)) {
        if (!c->imageInFlight.isEmpty() || c->images.isEmpty() || c->imagesThisTick >= ImagesPerTick
            || c->unsent() >= c->lowWater())
            continue;
        // Oldest first. A slow reader gets no further image until its unsent bytes fall below the
        // low water mark, which keeps large replies from piling up.
        const QString uid = c->images.takeFirst();
        c->imageSet.remove(uid);
        c->imageInFlight = uid;
        c->imageAskedMs = CRemoteTcpSocket::nowMs();
        ++c->imagesThisTick;
        // Two apps waiting for the same image cause one request; onImageReady finds both by
        // imageInFlight.
        if (!m_imagesAsked.contains(uid)) {
            m_imagesAsked.insert(uid);
            emit m_manager->requestImage(uid);
        }
    }
}

void CRemoteTcpObject::checkConnections()
{
    const RemoteProtocolSettings &settings = m_manager->settings();
    const qint64 now = CRemoteTcpSocket::nowMs();
    if (m_logLeftOut > 0)
        noteLinesLeftOut(now);
    const QList<CRemoteTcpSocket *> connections = m_connections;
    for (CRemoteTcpSocket *c : connections) {
        c->imagesThisTick = 0;
        // The branches exclude each other, so a connection is closed at most once per pass. A
        // paused one is spared the incomplete request test, since its bytes wait on the dispatch
        // and not on the app.
        if (!c->hasAsked() && now - c->acceptedMs() >= settings.firstRequestMs) {
            closeConnection(c, QStringLiteral("no request within %1 ms").arg(settings.firstRequestMs));
        } else if (!c->paused && c->requestBeganMs() >= 0 && now - c->requestBeganMs() >= settings.firstRequestMs) {
            // Also a connection that asked before: what waits for the rest
            // of a request would take the requests behind it.
            closeConnection(c, c->parser().passingOver()
                                   ? QStringLiteral("no request header for %1 ms after a damaged update")
                                         .arg(now - c->requestBeganMs())
                                   : QStringLiteral("a request incomplete for %1 ms").arg(now - c->requestBeganMs()));
        } else if (c->unsent() > 0 && now - c->lastProgressMs() >= settings.stallMs) {
            closeConnection(c, QStringLiteral("%1 bytes waiting, none read for %2 ms").arg(c->unsent()).arg(settings.stallMs));
        } else if (!c->imageInFlight.isEmpty() && now - c->imageAskedMs >= ImageAnswerMs) {
            // Lets the next image of this connection go ahead. An answer that comes later is not
            // sent to it, unless it has asked for the image again.
            m_imagesAsked.remove(c->imageInFlight);
            c->imageInFlight.clear();
        }
    }
    // Comes after the loop, so it uses the fresh count per tick and the places of images just
    // given up.
    askImages();
}

// Header layout: identifier in bytes 0 to 7, the number 32 in 8 and 9, name in 10 to 41, the flag
// for more chunks in 42, length in 44 and 45, the rest zero. Numbers are little endian. 70000
// bytes become chunks of 65535 and 4465, 70096 bytes in all with the two headers.
QByteArray CRemoteTcpObject::frameReply(const QString &identifier, const QString &name, const QByteArray &data)
{
    QByteArray out;
    out.reserve(data.size() + HeaderSize * (data.size() / MaxChunk + 1));
    // Cut by bytes, not characters, so that the copies below stay inside their fields. Shorter
    // values are padded with the zeros the header is filled with.
    const QByteArray id = identifier.toUtf8().left(8);
    const QByteArray resource = name.toUtf8().left(32);
    int offset = 0;
    int left = data.size();
    for (;;) {
        QByteArray header(HeaderSize, '\0');
        std::copy(id.begin(), id.end(), header.begin());
        qToLittleEndian<quint16>(32, header.data() + 8);
        std::copy(resource.begin(), resource.end(), header.begin() + 10);
        // A full chunk is marked as having a follower even when nothing is left: exactly 65535
        // bytes give a full chunk and then an empty one. Empty data gives a single header of
        // length 0.
        const bool more = left >= MaxChunk;
        const int length = qMin(left, MaxChunk);
        header[42] = more ? 1 : 0;
        qToLittleEndian<quint16>(quint16(length), header.data() + 44);
        out += header;
        out.append(data.constData() + offset, length);
        if (!more)
            break;
        left -= MaxChunk;
        offset += MaxChunk;
    }
    return out;
}

// May close the connection, so a caller must not use it afterwards or walk m_connections itself
// while sending.
void CRemoteTcpObject::sendTo(CRemoteTcpSocket *connection, const QByteArray &framed, bool showDescription)
{
    if (!connection->send(framed, showDescription)) {
        closeConnection(connection, QStringLiteral("more than %1 bytes unsent: the peer does not read")
                                        .arg(m_manager->settings().maxUnsentBytes));
    }
}

void CRemoteTcpObject::sendToAll(const QByteArray &framed)
{
    const QList<CRemoteTcpSocket *> connections = m_connections;
    for (CRemoteTcpSocket *c : connections)
        sendTo(c, framed, false);
}

void CRemoteTcpObject::onShowReady(const QByteArray &data)
{
    // m_hasShow tells a first description that is empty from none at all, as both compare equal to
    // the initial m_lastShow.
    const bool changed = !m_hasShow || data != m_lastShow;
    if (changed) {
        m_hasShow = true;
        m_lastShow = data;
        m_lastShowFramed = frameReply(m_manager->settings().identifier, QStringLiteral("show.json"), data);
    }
    const QList<CRemoteTcpSocket *> connections = m_connections;
    for (CRemoteTcpSocket *c : connections) {
        if (!changed && !c->showAsked)
            continue;
        c->showAsked = false;
        // Marked as a description, so it replaces an older one still waiting in the connection
        // instead of queueing behind it.
        sendTo(c, m_lastShowFramed, true);
    }
}

void CRemoteTcpObject::onImageReady(const QString &imageUuid, const QByteArray &data)
{
    // Done for an empty answer too, so that the image can be asked again later and the connections
    // below stop waiting for it.
    m_imagesAsked.remove(imageUuid);
    QByteArray framed;
    if (!data.isEmpty())
        framed = frameReply(m_manager->settings().identifier, QStringLiteral("image/") + imageUuid, data);
    const QList<CRemoteTcpSocket *> connections = m_connections;
    for (CRemoteTcpSocket *c : connections) {
        // Also those that asked it and wait their turn: it is here.
        if (c->imageInFlight == imageUuid) {
            c->imageInFlight.clear();
        } else if (c->imageSet.remove(imageUuid)) {
            // The list keeps the order and the set makes lookups quick; they must hold the same
            // names.
            c->images.removeOne(imageUuid);
        } else {
            continue;
        }
        if (!framed.isEmpty())
            sendTo(c, framed, false);
    }
    // Connections whose image was just answered can ask for their next one now, without waiting
    // for the timer.
    askImages();
}

// A newer update moves to the end of the queue: A as 0, B as 1 and a second A as 2 leave as B, A.
// The mutex also covers m_sequence, which both overloads share.
void CRemoteTcpObject::onUpdateQueue(const QByteArray &data, const QString &controlUid)
{
    QMutexLocker lock(&m_queueMutex);
    const auto old = m_byteIndex.constFind(controlUid);
    if (old != m_byteIndex.constEnd())
        m_byteQueue.remove(old.value());
    m_byteIndex.insert(controlUid, m_sequence);
    m_byteQueue.insert(m_sequence++, {data, controlUid});
}

// Queued apart from the byte updates, since onUpdateTimeOut joins these objects into one reply
// while byte updates are framed one by one.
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
    // Emitted after the lock is released, so that writing to the sockets does not hold up threads
    // that queue updates.
    emit sendData(out);
}
