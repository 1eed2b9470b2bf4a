#include "CRemoteTcpObject.h"
#include "CRemoteUdpThread.h"
#include "QtKvlRemoteProtocolManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkDatagram>
#include <QTcpServer>
#include <QtTest>

#include "RemoteTestClient.h"

namespace {

quint16 freeTcpPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
    return probe.serverPort();
}

quint16 freeUdpPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress(QHostAddress::AnyIPv4), quint16(0));
    return probe.localPort();
}

QByteArray updateBody(int controls)
{
    QJsonArray list;
    for (int i = 0; i < controls; ++i)
        list.append(QJsonObject{{QStringLiteral("uid"), QString::number(i)}, {QStringLiteral("stateFraction"), 0.5}});
    return QJsonDocument(QJsonObject{{QStringLiteral("controls"), list}}).toJson(QJsonDocument::Compact);
}

} // namespace

class tst_remotetransport : public QObject
{
    Q_OBJECT

private slots:
    void discoveryRequests_data();
    void discoveryRequests();
    void discoveryReplyLayout();
    void replyChunks_data();
    void replyChunks();
    void requestParsing_data();
    void requestParsing();
    void servesOverLoopback();
    void refusesFloodsAndStillServes();

private:
    // Starts the link on loopback: the interface list offers 127.0.0.1/8.
    void startLoopback();

    RemoteProtocolSettings m_settings;
};

void tst_remotetransport::discoveryRequests_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("answered");

    QTest::newRow("number 18") << RemoteTestClient::discovery("TrovaPro", 18) << true;
    QTest::newRow("number 17") << RemoteTestClient::discovery("TrovaPro", 17) << false;
    QTest::newRow("13 bytes") << RemoteTestClient::discovery("TrovaPro", 18).left(13) << false;
    QTest::newRow("other identifier") << RemoteTestClient::discovery("OtherApp", 18) << false;
    QTest::newRow("longer datagram") << RemoteTestClient::discovery("TrovaPro", 1000) + "tail" << true;
}

void tst_remotetransport::discoveryRequests()
{
    QFETCH(QByteArray, datagram);
    QFETCH(bool, answered);
    QCOMPARE(CRemoteUdpThread::isDiscoveryRequest(datagram, QStringLiteral("TrovaPro")), answered);
}

void tst_remotetransport::discoveryReplyLayout()
{
    const QByteArray shortName = CRemoteUdpThread::discoveryReply(QStringLiteral("TrovaPro"), QStringLiteral("Studio"), 0, 2432);
    QCOMPARE(shortName.size(), 58);
    QCOMPARE(shortName.left(8), QByteArray("TrovaPro"));
    QCOMPARE(quint8(shortName[8]), quint8(201));
    QCOMPARE(quint8(shortName[9]), quint8(0));
    QCOMPARE(shortName.mid(10, 6), QByteArray("Studio"));
    QCOMPARE(shortName.mid(16, 40), QByteArray(40, '\0'));
    QCOMPARE(quint8(shortName[56]) | (quint8(shortName[57]) << 8), 2432);
    const QByteArray longName =
        CRemoteUdpThread::discoveryReply(QStringLiteral("TrovaPro"), QStringLiteral("A very long name"), 0, 2432);
    QCOMPARE(longName.mid(10, 10), QByteArray("A very lon"));
    QCOMPARE(longName.mid(20, 10), QByteArray(10, '\0'));
}

void tst_remotetransport::replyChunks_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("lengths");

    QTest::newRow("empty") << 0 << QList<int>{0};
    QTest::newRow("65534") << 65534 << QList<int>{65534};
    QTest::newRow("65535") << 65535 << QList<int>{65535, 0};
    QTest::newRow("65536") << 65536 << QList<int>{65535, 1};
    QTest::newRow("131070") << 131070 << QList<int>{65535, 65535, 0};
}

void tst_remotetransport::replyChunks()
{
    QFETCH(int, size);
    QFETCH(QList<int>, lengths);
    QByteArray data(size, 'x');
    for (int i = 0; i < size; ++i)
        data[i] = char(i % 251);
    const QByteArray framed = CRemoteTcpObject::frameReply(QStringLiteral("TrovaPro"), QStringLiteral("show.json"), data);
    int offset = 0;
    QByteArray payload;
    for (int i = 0; i < lengths.size(); ++i) {
        const QByteArray header = framed.mid(offset, 48);
        QCOMPARE(header.left(8), QByteArray("TrovaPro"));
        QCOMPARE(quint8(header[8]), quint8(32));
        QCOMPARE(header.mid(10, 32), QByteArray("show.json").leftJustified(32, '\0'));
        QCOMPARE(int(header[42]), i + 1 < lengths.size() ? 1 : 0);
        const int length = quint8(header[44]) | (quint8(header[45]) << 8);
        QCOMPARE(length, lengths.at(i));
        payload += framed.mid(offset + 48, length);
        offset += 48 + length;
    }
    QCOMPARE(offset, framed.size());
    QCOMPARE(payload, data);
}

void tst_remotetransport::requestParsing_data()
{
    QTest::addColumn<QList<QByteArray>>("parts");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("left");

    const QByteArray show = RemoteTestClient::request("show.json");
    const QByteArray image = RemoteTestClient::request("image/0a1b2c3d-4e5f-6a7b-8c9d-0e");
    const QByteArray update = RemoteTestClient::request("update.json") + updateBody(2);
    QTest::newRow("split 20 + 28") << QList<QByteArray>{show.left(20), show.mid(20)} << QStringList{"show"}
                                   << int(CRemoteTcpObject::Complete) << 0;
    QTest::newRow("first part only") << QList<QByteArray>{show.left(20)} << QStringList{}
                                     << int(CRemoteTcpObject::Incomplete) << 20;
    QTest::newRow("show then image") << QList<QByteArray>{show + image}
                                     << QStringList{"show", "image 0a1b2c3d-4e5f-6a7b-8c9d-0e"}
                                     << int(CRemoteTcpObject::Complete) << 0;
    QTest::newRow("two images") << QList<QByteArray>{image + image}
                                << QStringList{"image 0a1b2c3d-4e5f-6a7b-8c9d-0e", "image 0a1b2c3d-4e5f-6a7b-8c9d-0e"}
                                << int(CRemoteTcpObject::Complete) << 0;
    QTest::newRow("update in two parts") << QList<QByteArray>{update.left(70), update.mid(70)}
                                         << QStringList{"update 2"} << int(CRemoteTcpObject::Complete) << 0;
    QTest::newRow("update cut at the end") << QList<QByteArray>{update.left(update.size() - 3)} << QStringList{}
                                           << int(CRemoteTcpObject::Incomplete) << update.size() - 3;
    QTest::newRow("header awaiting its body") << QList<QByteArray>{RemoteTestClient::request("update.json")}
                                              << QStringList{} << int(CRemoteTcpObject::Incomplete) << 48;
    QTest::newRow("two updates then show") << QList<QByteArray>{update + update + show}
                                           << QStringList{"update 2", "update 2", "show"}
                                           << int(CRemoteTcpObject::Complete) << 0;
    QTest::newRow("wrong identifier") << QList<QByteArray>{RemoteTestClient::request("show.json", "Intruder")}
                                      << QStringList{} << int(CRemoteTcpObject::Malformed) << 48;
    QTest::newRow("wrong code") << QList<QByteArray>{RemoteTestClient::request("show.json", "TrovaPro", 30)}
                                << QStringList{} << int(CRemoteTcpObject::Malformed) << 48;
    QTest::newRow("unknown resource") << QList<QByteArray>{show + RemoteTestClient::request("secrets.json")}
                                      << QStringList{"show"} << int(CRemoteTcpObject::Malformed) << 48;
    QTest::newRow("not json") << QList<QByteArray>{RemoteTestClient::request("update.json") + "{\"a\" 1}"} << QStringList{}
                              << int(CRemoteTcpObject::Malformed) << 55;
    QTest::newRow("too many controls")
        << QList<QByteArray>{RemoteTestClient::request("update.json") + updateBody(QtKvlRemoteProtocolManager::MaxUpdateControls + 1)}
        << QStringList{} << int(CRemoteTcpObject::Malformed) << -1;
}

void tst_remotetransport::requestParsing()
{
    QFETCH(QList<QByteArray>, parts);
    QFETCH(QStringList, requests);
    QFETCH(int, result);
    QFETCH(int, left);
    QByteArray buffer;
    QStringList seen;
    CRemoteTcpObject::ParseResult last = CRemoteTcpObject::Complete;
    for (const QByteArray &part : parts) {
        buffer += part;
        QList<CRemoteTcpObject::Request> found;
        QString error;
        last = CRemoteTcpObject::parseRequests(buffer, QStringLiteral("TrovaPro"), found, error);
        for (const CRemoteTcpObject::Request &r : found) {
            if (r.kind == CRemoteTcpObject::Request::Show)
                seen << QStringLiteral("show");
            else if (r.kind == CRemoteTcpObject::Request::Image)
                seen << QStringLiteral("image ") + r.image;
            else
                seen << QStringLiteral("update %1").arg(r.update.value(QLatin1String("controls")).toArray().size());
        }
        if (last == CRemoteTcpObject::Malformed)
            QVERIFY(!error.isEmpty());
    }
    QCOMPARE(seen, requests);
    QCOMPARE(int(last), result);
    if (left >= 0)
        QCOMPARE(buffer.size(), left);
}

void tst_remotetransport::startLoopback()
{
    QtKvlRemoteProtocolManager::setInterfaceSource([]() {
        QNetworkAddressEntry e;
        e.setIp(QHostAddress(QStringLiteral("127.0.0.1")));
        e.setPrefixLength(8);
        return QList<QNetworkAddressEntry>{e};
    });
    m_settings = RemoteProtocolSettings();
    m_settings.name = QStringLiteral("Test rig");
    m_settings.udpPort = freeUdpPort();
    m_settings.tcpPort = freeTcpPort();
    QtKvlRemoteProtocolManager::instance()->start(m_settings);
}

void tst_remotetransport::servesOverLoopback()
{
    QtKvlRemoteProtocolManager *manager = QtKvlRemoteProtocolManager::instance();
    int listening = 0;
    int shows = 0;
    QStringList images;
    QList<QJsonObject> updates;
    connect(manager, &QtKvlRemoteProtocolManager::tcpListening, this,
            [&](const QHostAddress &a, int, bool ok) { listening += ok && a == QHostAddress(QStringLiteral("127.0.0.1")); });
    connect(manager, &QtKvlRemoteProtocolManager::requestShow, this, [&]() { ++shows; });
    connect(manager, &QtKvlRemoteProtocolManager::requestImage, this, [&](const QString &uid) { images << uid; });
    connect(manager, &QtKvlRemoteProtocolManager::updateControls, this, [&](const QJsonObject &o) { updates << o; });
    startLoopback();

    RemoteTestClient client;
    const QHostAddress controller(QStringLiteral("127.0.0.1"));
    const QByteArray reply = client.discover(controller, m_settings.udpPort);
    QCOMPARE(reply.size(), 58);
    QCOMPARE(reply.mid(10, 8), QByteArray("Test rig"));
    QTRY_COMPARE_WITH_TIMEOUT(listening, 1, 10000);
    // A second sender's datagram that is no discovery request is ignored.
    RemoteTestClient other(QHostAddress(QStringLiteral("127.0.0.3")));
    other.udp.writeDatagram(RemoteTestClient::discovery("TrovaPro", 17), controller, m_settings.udpPort);
    QVERIFY(!other.udp.waitForReadyRead(300));

    client.tcp.connectToHost(controller, m_settings.tcpPort);
    QVERIFY(client.tcp.waitForConnected(10000));
    QTRY_VERIFY_WITH_TIMEOUT(manager->isConnected(), 10000);
    // Show and image back to back: both are answered.
    client.tcp.write(RemoteTestClient::request("show.json") + RemoteTestClient::request("image/0a1b2c3d-4e5f-6a7b-8c9d-0e"));
    QTRY_COMPARE_WITH_TIMEOUT(shows, 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(images, QStringList{"0a1b2c3d-4e5f-6a7b-8c9d-0e"}, 10000);
    const QByteArray show(70000, 's');
    emit manager->showReady(show);
    QList<RemoteTestClient::Reply> replies;
    QTRY_VERIFY_WITH_TIMEOUT(!(replies += client.takeReplies()).isEmpty(), 10000);
    QCOMPARE(replies.first().name, QStringLiteral("show.json"));
    QCOMPARE(replies.first().chunks, 2);
    QCOMPARE(replies.first().data, show);

    // An update from the app, in two writes.
    const QByteArray update = RemoteTestClient::request("update.json") + updateBody(3);
    client.tcp.write(update.left(60));
    client.tcp.flush();
    client.tcp.write(update.mid(60));
    QTRY_COMPARE_WITH_TIMEOUT(updates.size(), 1, 10000);
    QCOMPARE(updates.first().value(QLatin1String("controls")).toArray().size(), 3);

    // Two updates of one control before a tick: only the later leaves.
    emit manager->updateReady("{\"old\":1}", QStringLiteral("c1"));
    emit manager->updateReady("{\"new\":1}", QStringLiteral("c1"));
    emit manager->updateReady("{\"other\":1}", QStringLiteral("c2"));
    replies.clear();
    QTRY_VERIFY_WITH_TIMEOUT((replies += client.takeReplies()).size() >= 2, 10000);
    QCOMPARE(replies.size(), 2);
    QCOMPARE(replies.at(0).name, QStringLiteral("update.json"));
    QCOMPARE(replies.at(0).data, QByteArray("{\"new\":1}"));
    QCOMPARE(replies.at(1).data, QByteArray("{\"other\":1}"));

    client.tcp.disconnectFromHost();
    QTRY_VERIFY_WITH_TIMEOUT(!manager->isConnected(), 10000);
    manager->stop();
    disconnect(manager, nullptr, this, nullptr);
    QtKvlRemoteProtocolManager::setInterfaceSource(nullptr);
}

void tst_remotetransport::refusesFloodsAndStillServes()
{
    QtKvlRemoteProtocolManager *manager = QtKvlRemoteProtocolManager::instance();
    int listening = 0;
    int shows = 0;
    connect(manager, &QtKvlRemoteProtocolManager::tcpListening, this, [&](const QHostAddress &, int, bool ok) { listening += ok; });
    connect(manager, &QtKvlRemoteProtocolManager::requestShow, this, [&]() { ++shows; });
    startLoopback();
    const QHostAddress controller(QStringLiteral("127.0.0.1"));
    RemoteTestClient good;
    QCOMPARE(good.discover(controller, m_settings.udpPort).size(), 58);
    QTRY_COMPARE_WITH_TIMEOUT(listening, 1, 10000);
    good.tcp.connectToHost(controller, m_settings.tcpPort);
    QVERIFY(good.tcp.waitForConnected(10000));

    // Oversize input, a wrong identifier and garbage each close their own
    // connection.
    const QList<QByteArray> floods = {
        RemoteTestClient::request("update.json") + "[" + QByteArray(QtKvlRemoteProtocolManager::MaxPendingBytes + 10, ' '),
        RemoteTestClient::request("show.json", "Intruder"),
        QByteArray(48, '\xff'),
    };
    for (const QByteArray &flood : floods) {
        QTcpSocket bad;
        bad.connectToHost(controller, m_settings.tcpPort);
        QVERIFY(bad.waitForConnected(10000));
        bad.write(flood);
        QTRY_COMPARE_WITH_TIMEOUT(bad.state(), QAbstractSocket::UnconnectedState, 10000);
    }
    // Beyond the connection limit, a connection is closed at once.
    QList<QTcpSocket *> many;
    for (int i = 0; i < QtKvlRemoteProtocolManager::MaxConnections; ++i) {
        auto *s = new QTcpSocket(this);
        s->connectToHost(controller, m_settings.tcpPort);
        QVERIFY(s->waitForConnected(10000));
        many.append(s);
    }
    QTRY_VERIFY_WITH_TIMEOUT(std::any_of(many.begin(), many.end(),
                                         [](QTcpSocket *s) { return s->state() == QAbstractSocket::UnconnectedState; }),
                             10000);
    qDeleteAll(many);

    // The first app is still served.
    good.tcp.write(RemoteTestClient::request("show.json"));
    QTRY_COMPARE_WITH_TIMEOUT(shows, 1, 10000);
    emit manager->showReady("{}");
    QList<RemoteTestClient::Reply> replies;
    QTRY_VERIFY_WITH_TIMEOUT(!(replies += good.takeReplies()).isEmpty(), 10000);
    QCOMPARE(replies.first().data, QByteArray("{}"));
    // Closing with an app connected is clean.
    manager->stop();
    QVERIFY(!manager->isConnected());
    disconnect(manager, nullptr, this, nullptr);
    QtKvlRemoteProtocolManager::setInterfaceSource(nullptr);
}

QTEST_GUILESS_MAIN(tst_remotetransport)
#include "tst_remotetransport.moc"
