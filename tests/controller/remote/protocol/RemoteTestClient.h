#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QNetworkDatagram>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

// A remote-app client for the tests, speaking the app's bytes: discovery
// datagrams and the TCP connection both from its own loopback address (the
// whole of 127.0.0.0/8 is this host's, so each client is a peer of its own),
// requests as 48-byte headers with the update's JSON behind, and the
// replies taken apart into their chunks and documents.
class RemoteTestClient
{
public:
    struct Reply
    {
        QString name;
        QByteArray data;
        int chunks = 0;
    };

    explicit RemoteTestClient(const QHostAddress &from = QHostAddress(QStringLiteral("127.0.0.2"))) : address(from)
    {
        udp.bind(from, quint16(0));
    }

    // Ports free on the loopback address for a manager under test. The
    // manager takes them some time after this probe, so they come from below
    // the kernel's ephemeral range (where the other sockets of a parallel
    // suite get theirs) and from a stretch of this process's own: another
    // test program cannot take them in between.
    static quint16 freeTcpPort()
    {
        return freeTestPort([](quint16 port) {
            QTcpServer probe;
            return probe.listen(QHostAddress(QStringLiteral("127.0.0.1")), port);
        });
    }
    static quint16 freeUdpPort()
    {
        return freeTestPort([](quint16 port) {
            QUdpSocket probe;
            return probe.bind(QHostAddress(QHostAddress::AnyIPv4), port);
        });
    }
    template <typename Probe>
    static quint16 freeTestPort(Probe free)
    {
        constexpr int first = 10000;
        constexpr int span = 22000;
        // 97 ports a process before the next one's stretch begins.
        static int next = int((QCoreApplication::applicationPid() * 97) % span);
        for (int tries = 0; tries < span; ++tries) {
            const quint16 port = quint16(first + next);
            next = (next + 1) % span;
            if (free(port))
                return port;
        }
        return 0;
    }

    // Sends discovery requests until a reply comes, as the app does while
    // the controller starts; the reply, or empty bytes after the timeout.
    QByteArray discover(const QHostAddress &controller, quint16 port, int timeoutMs = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            udp.writeDatagram(discovery("TrovaPro", 18), controller, port);
            if (udp.waitForReadyRead(200) && udp.hasPendingDatagrams())
                return udp.receiveDatagram().data();
        }
        return QByteArray();
    }

    // The TCP connection from this client's address, as the app opens it
    // after the discovery reply.
    bool connectTo(const QHostAddress &controller, quint16 port, int timeoutMs = 10000)
    {
        tcp.abort();
        received.clear();
        if (!tcp.bind(address, 0))
            return false;
        tcp.connectToHost(controller, port);
        return tcp.waitForConnected(timeoutMs);
    }
    bool isClosed() const { return tcp.state() == QAbstractSocket::UnconnectedState; }

    void ask(const QByteArray &name) { tcp.write(request(name)); }
    void sendUpdate(const QJsonObject &update) { tcp.write(updateRequest(update)); }

    static QByteArray discovery(const QByteArray &identifier, quint32 number)
    {
        QByteArray d = identifier.leftJustified(8, '\0', true);
        d += QByteArray(2, '\0');
        for (int i = 0; i < 4; ++i)
            d += char((number >> (8 * i)) & 0xff);
        return d;
    }

    static QByteArray request(const QByteArray &name, const QByteArray &identifier = "TrovaPro", quint16 code = 31)
    {
        QByteArray h = identifier.leftJustified(8, '\0', true);
        h += char(code & 0xff);
        h += char(code >> 8);
        h += name.leftJustified(32, '\0', true);
        h += QByteArray(6, '\0');
        return h;
    }
    static QByteArray updateRequest(const QJsonObject &update)
    {
        return request("update.json") + QJsonDocument(update).toJson(QJsonDocument::Compact);
    }

    // Takes every complete reply off the front of the received bytes.
    QList<Reply> takeReplies()
    {
        QList<Reply> out;
        received += tcp.readAll();
        for (;;) {
            int offset = 0;
            Reply r;
            bool complete = false;
            while (received.size() >= offset + 48) {
                const QByteArray header = received.mid(offset, 48);
                const int length = quint8(header[44]) | (quint8(header[45]) << 8);
                if (received.size() < offset + 48 + length)
                    break;
                QByteArray name = header.mid(10, 32);
                name.truncate(name.indexOf('\0') < 0 ? 32 : name.indexOf('\0'));
                r.name = QString::fromUtf8(name);
                r.data += received.mid(offset + 48, length);
                ++r.chunks;
                offset += 48 + length;
                if (header[42] == 0) {
                    complete = true;
                    break;
                }
            }
            if (!complete)
                return out;
            received.remove(0, offset);
            out.append(r);
        }
    }

    QHostAddress address;
    QUdpSocket udp;
    QTcpSocket tcp;
    QByteArray received;
};
