#include "CRemoteDiscovery.h"
#include "CRemoteRequestParser.h"
#include "CRemoteTcpObject.h"
#include "QtKvlRemoteProtocolManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkDatagram>
#include <QTcpServer>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

#include "RemoteTestClient.h"

namespace {

QByteArray updateBody(int controls)
{
    QJsonArray list;
    for (int i = 0; i < controls; ++i)
        list.append(QJsonObject{{QStringLiteral("uid"), QString::number(i)}, {QStringLiteral("stateFraction"), 0.5}});
    return QJsonDocument(QJsonObject{{QStringLiteral("controls"), list}}).toJson(QJsonDocument::Compact);
}

QJsonObject faderUpdate(const QString &uid, double value)
{
    return QJsonObject{{QStringLiteral("controls"),
                        QJsonArray{QJsonObject{{QStringLiteral("uid"), uid}, {QStringLiteral("stateFraction"), value}}}}};
}

QHostAddress loopback(int c, int d)
{
    return QHostAddress(QStringLiteral("127.0.%1.%2").arg(c).arg(d));
}

const QHostAddress &controllerAddress()
{
    static const QHostAddress address(QStringLiteral("127.0.0.1"));
    return address;
}

QString describe(const QList<CRemoteRequestParser::Request> &requests)
{
    QStringList seen;
    for (const CRemoteRequestParser::Request &r : requests) {
        if (r.kind == CRemoteRequestParser::Request::Show)
            seen << QStringLiteral("show");
        else if (r.kind == CRemoteRequestParser::Request::Image)
            seen << QStringLiteral("image ") + r.image;
        else if (r.kind == CRemoteRequestParser::Request::Rejected)
            seen << QStringLiteral("rejected");
        else
            seen << QStringLiteral("update %1").arg(r.update.value(QLatin1String("controls")).toArray().size());
    }
    return seen.join(QLatin1Char(','));
}

} // namespace

class tst_remotetransport : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void discoveryRequests_data();
    void discoveryRequests();
    void discoveryReplyLayout();
    void replyChunks_data();
    void replyChunks();
    void requestParsing_data();
    void requestParsing();
    void parserTakesBurstsWhole();
    void servesOverLoopback();
    void refusesBadInputAndStillServes();
    void peersOffTheSubnet();
    void discoveryRepliesAreBounded();
    void connectsRightAfterTheReply();
    void nonReadingPeer_data();
    void nonReadingPeer();
    void quietHoldersMakeRoom_data();
    void quietHoldersMakeRoom();
    void slotChoice_data();
    void slotChoice();
    void fourHostsHoldEverySlot();
    void appWithUpdatesKeepsItsSlot();
    void updatingHoldersComingBack_data();
    void updatingHoldersComingBack();
    void requestFloodIsGathered();
    void imagesArePacedForARealApp();
    void brokenBodyReadsOn_data();
    void brokenBodyReadsOn();
    void incompleteRequestTimesOut_data();
    void incompleteRequestTimesOut();

private:
    // Starts the link on loopback: the interface list offers 127.0.0.1 with
    // that prefix; settings changed by the caller first.
    void startLoopback(int prefix = 8, const std::function<void(RemoteProtocolSettings &)> &change = nullptr);
    // The app's way in: discovery until a reply comes, then at once the
    // connection.
    bool discoverAndConnect(RemoteTestClient &client);
    // Connects a client from that address and has it ask for the show
    // description until it is answered (the test answers every request).
    std::unique_ptr<RemoteTestClient> servedClient(const QHostAddress &from);
    // Asks for the show description; true once it came.
    static bool askShow(RemoteTestClient &client);

    RemoteProtocolSettings m_settings;
    int m_listening = 0;
};

void tst_remotetransport::cleanup()
{
    QtKvlRemoteProtocolManager *manager = QtKvlRemoteProtocolManager::instance();
    manager->stop();
    disconnect(manager, nullptr, this, nullptr);
    // Signals the link's threads sent before it stopped still wait in the
    // queue; their lambdas hold the finished test's locals.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    QtKvlRemoteProtocolManager::setInterfaceSource(nullptr);
}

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
    QCOMPARE(CRemoteDiscovery::isRequest(datagram, QStringLiteral("TrovaPro")), answered);
}

void tst_remotetransport::discoveryReplyLayout()
{
    const QByteArray shortName = CRemoteDiscovery::reply(QStringLiteral("TrovaPro"), QStringLiteral("Studio"), 0, 2432);
    QCOMPARE(shortName.size(), 58);
    QCOMPARE(shortName.left(8), QByteArray("TrovaPro"));
    QCOMPARE(quint8(shortName[8]), quint8(201));
    QCOMPARE(quint8(shortName[9]), quint8(0));
    QCOMPARE(shortName.mid(10, 6), QByteArray("Studio"));
    QCOMPARE(shortName.mid(16, 40), QByteArray(40, '\0'));
    QCOMPARE(quint8(shortName[56]) | (quint8(shortName[57]) << 8), 2432);
    const QByteArray longName =
        CRemoteDiscovery::reply(QStringLiteral("TrovaPro"), QStringLiteral("A very long name"), 0, 2432);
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
    QTest::addColumn<QString>("requests");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("held");

    const int ok = CRemoteRequestParser::Ok;
    const int malformed = CRemoteRequestParser::Malformed;
    const QByteArray show = RemoteTestClient::request("show.json");
    const QByteArray image = RemoteTestClient::request("image/0a1b2c3d-4e5f-6a7b-8c9d-0e");
    const QByteArray update = RemoteTestClient::request("update.json") + updateBody(2);
    const QString img = QStringLiteral("image 0a1b2c3d-4e5f-6a7b-8c9d-0e");
    QTest::newRow("split 20 + 28") << QList<QByteArray>{show.left(20), show.mid(20)} << "show" << ok << 0;
    QTest::newRow("first part only") << QList<QByteArray>{show.left(20)} << "" << ok << 20;
    QTest::newRow("show then image") << QList<QByteArray>{show + image} << "show," + img << ok << 0;
    QTest::newRow("two images") << QList<QByteArray>{image + image} << img + "," + img << ok << 0;
    QTest::newRow("update in two parts") << QList<QByteArray>{update.left(70), update.mid(70)} << "update 2" << ok << 0;
    // Held: the body so far (the header is taken).
    QTest::newRow("update cut at the end") << QList<QByteArray>{update.left(update.size() - 3)} << "" << ok
                                           << update.size() - 3 - 48;
    QTest::newRow("header awaiting its body") << QList<QByteArray>{RemoteTestClient::request("update.json")} << ""
                                              << ok << 0;
    QTest::newRow("two updates then show") << QList<QByteArray>{update + update + show}
                                           << "update 2,update 2,show" << ok << 0;
    QTest::newRow("line break behind a body") << QList<QByteArray>{update + "\n", "\r\n" + show} << "update 2,show"
                                              << ok << 0;
    QTest::newRow("brackets inside strings")
        << QList<QByteArray>{RemoteTestClient::request("update.json")
                             + "{\"controls\":[{\"uid\":\"a}]\\\"{[\",\"stateFraction\":1}]}" + image}
        << "update 1," + img << ok << 0;
    QTest::newRow("array body") << QList<QByteArray>{RemoteTestClient::request("update.json") + "[1,2]"} << "update 0"
                                << ok << 0;
    QTest::newRow("wrong identifier") << QList<QByteArray>{RemoteTestClient::request("show.json", "Intruder")} << ""
                                      << malformed << 48;
    QTest::newRow("wrong code") << QList<QByteArray>{RemoteTestClient::request("show.json", "TrovaPro", 30)} << ""
                                << malformed << 48;
    QTest::newRow("unknown resource") << QList<QByteArray>{show + RemoteTestClient::request("secrets.json")} << "show"
                                      << malformed << -1;
    // A body that is no update is rejected; the requests behind it are read.
    const QByteArray updateHeader = RemoteTestClient::request("update.json");
    QTest::newRow("not json") << QList<QByteArray>{updateHeader + "{\"a\" 1}" + show} << "rejected,show" << ok << 0;
    QTest::newRow("scalar body") << QList<QByteArray>{updateHeader + "17 " + show} << "rejected,show" << ok << 0;
    QTest::newRow("too many controls")
        << QList<QByteArray>{updateHeader + updateBody(QtKvlRemoteProtocolManager::MaxUpdateControls + 1) + show}
        << "rejected,show" << ok << 0;
    QTest::newRow("closing bracket of the wrong kind") << QList<QByteArray>{updateHeader + "{\"controls\": [}", show}
                                                       << "rejected,show" << ok << 0;
    QTest::newRow("wrong kind deep inside") << QList<QByteArray>{updateHeader + "{\"c\":[[{\"u\":\"]\"}]}]" + update}
                                            << "rejected,update 2" << ok << 0;
    QTest::newRow("body left open, the next header behind it")
        << QList<QByteArray>{updateHeader + "{\"controls\": [", image + show} << "rejected," + img + ",show" << ok << 0;
    QTest::newRow("no body, the next header behind") << QList<QByteArray>{updateHeader + show} << "rejected,show" << ok
                                                     << 0;
    QTest::newRow("rest of a rejected body passed over")
        << QList<QByteArray>{updateHeader + "{\"a\":[1}", "2]}\r\n" + show} << "rejected,show" << ok << 0;
    // JSON has no raw control byte inside a string, and a header's code
    // is one: a string left open ends there, as does the body.
    const QByteArray openString = "{\"controls\":[{\"uid\":\"a";
    QTest::newRow("header behind an open string") << QList<QByteArray>{updateHeader + openString, show}
                                                  << "rejected,show" << ok << 0;
    QTest::newRow("tab inside a string") << QList<QByteArray>{updateHeader + "{\"controls\":[{\"uid\":\"a\tb\"}]}" + show}
                                         << "rejected,show" << ok << 0;
    QTest::newRow("control byte behind an escape")
        << QList<QByteArray>{updateHeader + "{\"a\":\"\\\x1f\"}" + image} << "rejected," + img << ok << 0;
    QTest::newRow("escaped control byte") << QList<QByteArray>{updateHeader + "{\"controls\":[{\"uid\":\"a\\u0001\"}]}"}
                                          << "update 1" << ok << 0;
    // A closing bracket where none is open, behind a body that was taken:
    // the connection reads on.
    QTest::newRow("stray bracket behind a body") << QList<QByteArray>{update + "]", show} << "update 2,rejected,show"
                                                 << ok << 0;
    QTest::newRow("stray brace behind a line break") << QList<QByteArray>{update + "\r\n}}" + image + show}
                                                     << "update 2,rejected," + img + ",show" << ok << 0;
    QTest::newRow("stray bracket behind a rejected body")
        << QList<QByteArray>{updateHeader + "{\"a\" 1}]" + show} << "rejected,rejected,show" << ok << 0;
}

// Each case fed in its parts, then byte by byte: the cuts do not change
// what is taken.
void tst_remotetransport::requestParsing()
{
    QFETCH(QList<QByteArray>, parts);
    QFETCH(QString, requests);
    QFETCH(int, result);
    QFETCH(int, held);
    for (const bool bytewise : {false, true}) {
        CRemoteRequestParser parser(QStringLiteral("TrovaPro"), QtKvlRemoteProtocolManager::MaxPendingBytes);
        QList<CRemoteRequestParser::Request> found;
        CRemoteRequestParser::Result last = CRemoteRequestParser::Ok;
        QString error;
        const QByteArray whole = parts.join();
        const QList<QByteArray> pieces = [&]() {
            if (!bytewise)
                return parts;
            QList<QByteArray> bytes;
            for (const char c : whole)
                bytes.append(QByteArray(1, c));
            return bytes;
        }();
        for (const QByteArray &piece : pieces) {
            last = parser.feed(piece, found, error);
            if (last != CRemoteRequestParser::Ok)
                break;
        }
        QCOMPARE(describe(found), requests);
        QCOMPARE(int(last), result);
        if (last == CRemoteRequestParser::Malformed)
            QVERIFY(!error.isEmpty());
        if (held >= 0 && !bytewise)
            QCOMPARE(parser.held(), held);
    }
}

void tst_remotetransport::parserTakesBurstsWhole()
{
    // 3 MB of valid requests in one piece: all taken, nothing held.
    QByteArray burst;
    int count = 0;
    while (burst.size() < 3 * 1024 * 1024) {
        burst += RemoteTestClient::updateRequest(faderUpdate(QStringLiteral("u%1").arg(count % 7), 0.5));
        burst += RemoteTestClient::request("show.json");
        count += 2;
    }
    CRemoteRequestParser parser(QStringLiteral("TrovaPro"), QtKvlRemoteProtocolManager::MaxPendingBytes);
    QList<CRemoteRequestParser::Request> found;
    QString error;
    QCOMPARE(parser.feed(burst, found, error), CRemoteRequestParser::Ok);
    QCOMPARE(found.size(), count);
    QCOMPARE(parser.held(), 0);
    // A body that never ends is held up to the bound, then refused.
    CRemoteRequestParser endless(QStringLiteral("TrovaPro"), 4096);
    QCOMPARE(endless.feed(RemoteTestClient::request("update.json") + "{\"controls\":[" + QByteArray(4000, ' '), found, error),
             CRemoteRequestParser::Ok);
    QCOMPARE(endless.feed(QByteArray(200, ' '), found, error), CRemoteRequestParser::TooLong);
    QVERIFY(!error.isEmpty());
    // What is passed over after a rejected body, looking for the next
    // header, is bounded too (and not held).
    CRemoteRequestParser passing(QStringLiteral("TrovaPro"), 4096);
    QCOMPARE(passing.feed(RemoteTestClient::request("update.json") + "{]" + QByteArray(4000, 'x'), found, error),
             CRemoteRequestParser::Ok);
    QVERIFY(passing.held() < CRemoteRequestParser::HeaderSize);
    QCOMPARE(passing.feed(QByteArray(200, 'x'), found, error), CRemoteRequestParser::TooLong);
}

void tst_remotetransport::startLoopback(int prefix, const std::function<void(RemoteProtocolSettings &)> &change)
{
    QtKvlRemoteProtocolManager::setInterfaceSource([prefix]() {
        QNetworkAddressEntry e;
        e.setIp(controllerAddress());
        e.setPrefixLength(prefix);
        return QList<QNetworkAddressEntry>{e};
    });
    m_settings = RemoteProtocolSettings();
    m_settings.name = QStringLiteral("Test rig");
    m_settings.udpPort = RemoteTestClient::freeUdpPort();
    m_settings.tcpPort = RemoteTestClient::freeTcpPort();
    if (change)
        change(m_settings);
    QtKvlRemoteProtocolManager *manager = QtKvlRemoteProtocolManager::instance();
    m_listening = 0;
    connect(manager, &QtKvlRemoteProtocolManager::tcpListening, this,
            [this](const QHostAddress &a, int, bool ok) { m_listening += ok && a == controllerAddress(); });
    manager->start(m_settings);
}

bool tst_remotetransport::discoverAndConnect(RemoteTestClient &client)
{
    return client.discover(controllerAddress(), m_settings.udpPort).size() == 58
           && client.connectTo(controllerAddress(), m_settings.tcpPort);
}

bool tst_remotetransport::askShow(RemoteTestClient &client)
{
    client.ask("show.json");
    return QTest::qWaitFor([&]() { return client.isClosed() || !client.takeReplies().isEmpty(); }, 10000)
           && !client.isClosed();
}

std::unique_ptr<RemoteTestClient> tst_remotetransport::servedClient(const QHostAddress &from)
{
    auto client = std::make_unique<RemoteTestClient>(from);
    if (!client->connectTo(controllerAddress(), m_settings.tcpPort) || !askShow(*client))
        return nullptr;
    return client;
}

void tst_remotetransport::servesOverLoopback()
{
    QtKvlRemoteProtocolManager *manager = QtKvlRemoteProtocolManager::instance();
    int shows = 0;
    QStringList images;
    QList<QJsonObject> updates;
    connect(manager, &QtKvlRemoteProtocolManager::requestShow, this, [&]() { ++shows; });
    connect(manager, &QtKvlRemoteProtocolManager::requestImage, this, [&](const QString &uid) { images << uid; });
    connect(manager, &QtKvlRemoteProtocolManager::updateControls, this, [&](const QJsonObject &o) { updates << o; });
    startLoopback();

    RemoteTestClient client;
    const QByteArray reply = client.discover(controllerAddress(), m_settings.udpPort);
    QCOMPARE(reply.size(), 58);
    QCOMPARE(reply.mid(10, 8), QByteArray("Test rig"));
    QTRY_COMPARE_WITH_TIMEOUT(m_listening, 1, 10000);
    // A second sender's datagram that is no discovery request is ignored:
    // once the first client is answered again, both of its datagrams were
    // handled, and only its request behind it got a reply.
    RemoteTestClient other(loopback(0, 3));
    other.udp.writeDatagram(RemoteTestClient::discovery("TrovaPro", 17), controllerAddress(), m_settings.udpPort);
    other.udp.writeDatagram(RemoteTestClient::discovery("TrovaPro", 18), controllerAddress(), m_settings.udpPort);
    QCOMPARE(client.discover(controllerAddress(), m_settings.udpPort).size(), 58);
    QVERIFY(other.udp.hasPendingDatagrams());
    QCOMPARE(other.udp.receiveDatagram().data().size(), 58);
    QVERIFY(!other.udp.hasPendingDatagrams());

    QVERIFY(client.connectTo(controllerAddress(), m_settings.tcpPort));
    QTRY_VERIFY_WITH_TIMEOUT(manager->isConnected(), 10000);
    // Show and image back to back: both are asked, the show first.
    client.tcp.write(RemoteTestClient::request("show.json") + RemoteTestClient::request("image/0a1b2c3d-4e5f-6a7b-8c9d-0e"));
    QTRY_COMPARE_WITH_TIMEOUT(shows, 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(images, QStringList{"0a1b2c3d-4e5f-6a7b-8c9d-0e"}, 10000);
    const QByteArray show(70000, 's');
    emit manager->showReady(show);
    emit manager->imageReady(QStringLiteral("0a1b2c3d-4e5f-6a7b-8c9d-0e"), "png");
    QList<RemoteTestClient::Reply> replies;
    QTRY_VERIFY_WITH_TIMEOUT((replies += client.takeReplies()).size() >= 2, 10000);
    QCOMPARE(replies.first().name, QStringLiteral("show.json"));
    QCOMPARE(replies.first().chunks, 2);
    QCOMPARE(replies.first().data, show);
    QCOMPARE(replies.at(1).name, QStringLiteral("image/0a1b2c3d-4e5f-6a7b-8c9d-0e"));
    QCOMPARE(replies.at(1).data, QByteArray("png"));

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
}

void tst_remotetransport::refusesBadInputAndStillServes()
{
    QtKvlRemoteProtocolManager *manager = QtKvlRemoteProtocolManager::instance();
    int shows = 0;
    connect(manager, &QtKvlRemoteProtocolManager::requestShow, this, [&]() { ++shows; });
    int updates = 0;
    connect(manager, &QtKvlRemoteProtocolManager::updateControls, this, [&]() { ++updates; });
    startLoopback();
    RemoteTestClient good;
    QVERIFY(discoverAndConnect(good));
    // An app in use: it has sent an update.
    good.sendUpdate(faderUpdate(QStringLiteral("house"), 1.0));
    QTRY_COMPARE_WITH_TIMEOUT(updates, 1, 10000);

    // Oversize input, a wrong identifier and garbage each close their own
    // connection.
    const QList<QByteArray> floods = {
        RemoteTestClient::request("update.json") + "[" + QByteArray(QtKvlRemoteProtocolManager::MaxPendingBytes + 10, ' '),
        RemoteTestClient::request("show.json", "Intruder"),
        QByteArray(48, '\xff'),
    };
    for (int i = 0; i < floods.size(); ++i) {
        RemoteTestClient bad(loopback(0, 20 + i));
        QVERIFY(bad.connectTo(controllerAddress(), m_settings.tcpPort));
        bad.tcp.write(floods.at(i));
        QTRY_VERIFY_WITH_TIMEOUT(bad.isClosed(), 10000);
    }
    // Beyond the connection limit, a connection of another peer is closed,
    // not the app's.
    std::vector<std::unique_ptr<RemoteTestClient>> many;
    for (int i = 0; i < QtKvlRemoteProtocolManager::MaxConnections; ++i) {
        many.push_back(std::make_unique<RemoteTestClient>(loopback(0, 30 + i)));
        QVERIFY(many.back()->connectTo(controllerAddress(), m_settings.tcpPort));
        many.back()->ask("show.json");
    }
    const auto closed = [&]() {
        return int(std::count_if(many.begin(), many.end(), [](const auto &c) { return c->isClosed(); }));
    };
    QTRY_COMPARE_WITH_TIMEOUT(closed(), 1, 10000);

    // The first app is still served.
    const int before = shows;
    good.ask("show.json");
    QTRY_VERIFY_WITH_TIMEOUT(shows > before, 10000);
    emit manager->showReady("{}");
    QList<RemoteTestClient::Reply> replies;
    QTRY_VERIFY_WITH_TIMEOUT(!(replies += good.takeReplies()).isEmpty(), 10000);
    QCOMPARE(replies.first().data, QByteArray("{}"));
    QCOMPARE(closed(), 1);
    // Closing with an app connected is clean.
    manager->stop();
    QVERIFY(!manager->isConnected());
}

// The link is for the controller's subnets: a peer elsewhere gets no
// discovery reply and no connection, even once the listener is open; a
// subnet's broadcast address is no peer.
void tst_remotetransport::peersOffTheSubnet()
{
    QtKvlRemoteProtocolManager *manager = QtKvlRemoteProtocolManager::instance();
    int shows = 0;
    connect(manager, &QtKvlRemoteProtocolManager::requestShow, this, [&]() { ++shows; });
    startLoopback(24);
    RemoteTestClient app;
    QVERIFY(discoverAndConnect(app));

    RemoteTestClient outside(loopback(1, 9));
    outside.udp.writeDatagram(RemoteTestClient::discovery("TrovaPro", 18), controllerAddress(), m_settings.udpPort);
    RemoteTestClient broadcast(loopback(0, 255));
    QCOMPARE(broadcast.udp.state(), QAbstractSocket::BoundState);
    broadcast.udp.writeDatagram(RemoteTestClient::discovery("TrovaPro", 18), controllerAddress(), m_settings.udpPort);
    // The listener is open on 127.0.0.1: the outside peer reaches it, and
    // is let go at once, its request not taken.
    QVERIFY(outside.connectTo(controllerAddress(), m_settings.tcpPort));
    outside.ask("show.json");
    QTRY_VERIFY_WITH_TIMEOUT(outside.isClosed(), 10000);
    // The app's discovery after theirs is answered: theirs were handled.
    QCOMPARE(app.discover(controllerAddress(), m_settings.udpPort).size(), 58);
    QVERIFY(!outside.udp.hasPendingDatagrams());
    QVERIFY(!broadcast.udp.hasPendingDatagrams());
    app.ask("show.json");
    QTRY_COMPARE_WITH_TIMEOUT(shows, 1, 10000);
    QVERIFY(!app.isClosed());
}

// A flood of discovery requests from many senders is answered up to the
// link's window budget, whichever senders they name.
void tst_remotetransport::discoveryRepliesAreBounded()
{
    constexpr int budget = 20;
    constexpr int senders = 60;
    startLoopback(16, [](RemoteProtocolSettings &s) {
        s.discoveryRepliesPerWindow = budget;
        s.discoveryWindowMs = 3600 * 1000;
    });
    int listened = 0;
    connect(QtKvlRemoteProtocolManager::instance(), &QtKvlRemoteProtocolManager::tcpListening, this,
            [&](const QHostAddress &, int, bool) { ++listened; });
    // Once one app is answered, the responder is there.
    RemoteTestClient app;
    QCOMPARE(app.discover(controllerAddress(), m_settings.udpPort).size(), 58);
    std::vector<std::unique_ptr<RemoteTestClient>> flood;
    for (int i = 0; i < senders; ++i)
        flood.push_back(std::make_unique<RemoteTestClient>(loopback(2, i + 1)));
    for (int round = 0; round < 2; ++round) {
        for (auto &c : flood)
            c->udp.writeDatagram(RemoteTestClient::discovery("TrovaPro", 18), controllerAddress(), m_settings.udpPort);
    }
    // One more new sender: once its listening request is answered, every
    // datagram before it was handled.
    RemoteTestClient marker(loopback(3, 1));
    marker.udp.writeDatagram(RemoteTestClient::discovery("TrovaPro", 18), controllerAddress(), m_settings.udpPort);
    QTRY_COMPARE_WITH_TIMEOUT(listened, senders + 2, 10000);
    int replies = 0;
    for (auto &c : flood) {
        while (c->udp.hasPendingDatagrams()) {
            QCOMPARE(c->udp.receiveDatagram().data().size(), 58);
            ++replies;
        }
    }
    QCOMPARE(replies, budget - 1);
    QVERIFY(!marker.udp.hasPendingDatagrams());
}

// The app connects as soon as the discovery reply is in: by then the
// listener on the controller's address in its subnet is open. Each app here
// is on a subnet of its own, so each reply comes with a listener opened
// for it.
void tst_remotetransport::connectsRightAfterTheReply()
{
    constexpr int subnets = 64;
    startLoopback();
    QtKvlRemoteProtocolManager::setInterfaceSource([]() {
        QList<QNetworkAddressEntry> entries;
        for (int k = 0; k < subnets; ++k) {
            QNetworkAddressEntry e;
            e.setIp(loopback(20 + k, 1));
            e.setPrefixLength(24);
            entries.append(e);
        }
        return entries;
    });
    for (int k = 0; k < subnets; ++k) {
        RemoteTestClient app(loopback(20 + k, 2));
        const QHostAddress controller = loopback(20 + k, 1);
        QCOMPARE(app.discover(controller, m_settings.udpPort).size(), 58);
        QVERIFY2(app.connectTo(controller, m_settings.tcpPort),
                 qPrintable(QStringLiteral("subnet %1: %2").arg(k).arg(app.tcp.errorString())));
    }
}

void tst_remotetransport::nonReadingPeer_data()
{
    QTest::addColumn<int>("maxUnsent");
    QTest::addColumn<int>("stallMs");

    QTest::newRow("past the bound of unsent bytes") << 512 * 1024 << 3600 * 1000;
    QTest::newRow("nothing read for a while") << 64 * 1024 * 1024 << 300;
}

// A peer that asks and then reads nothing is let go, however much the
// controller has to tell; the app beside it gets everything.
void tst_remotetransport::nonReadingPeer()
{
    QFETCH(int, maxUnsent);
    QFETCH(int, stallMs);
    QtKvlRemoteProtocolManager *manager = QtKvlRemoteProtocolManager::instance();
    startLoopback(8, [&](RemoteProtocolSettings &s) {
        s.maxUnsentBytes = maxUnsent;
        s.stallMs = stallMs;
    });
    RemoteTestClient app;
    QVERIFY(discoverAndConnect(app));
    app.ask("show.json");
    RemoteTestClient deaf(loopback(0, 3));
    QVERIFY(deaf.connectTo(controllerAddress(), m_settings.tcpPort));
    deaf.tcp.setReadBufferSize(1);
    deaf.ask("show.json");

    // Control updates, 128 KB each, until the deaf peer is let go; it
    // goes on asking (and so sees the end of its connection).
    int sent = 0;
    int received = 0;
    const QByteArray payload(128 * 1024, 'u');
    auto push = [&](bool more) {
        for (int i = 0; more && i < 4 && sent < 1024; ++i, ++sent)
            emit manager->updateReady(payload, QStringLiteral("c%1").arg(sent));
        if (!deaf.isClosed())
            deaf.ask("show.json");
        for (const RemoteTestClient::Reply &r : app.takeReplies())
            received += r.name == QLatin1String("update.json") && r.data == payload;
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(push(true) && deaf.isClosed(), 60000);
    QVERIFY(sent < 1024);
    QTRY_VERIFY_WITH_TIMEOUT(push(false) && received == sent, 30000);
    QVERIFY(!app.isClosed());
}

void tst_remotetransport::quietHoldersMakeRoom_data()
{
    QTest::addColumn<bool>("holdersAsk");
    QTest::addColumn<bool>("onePeer");
    QTest::addColumn<int>("firstRequestMs");
    QTest::addColumn<int>("holdersLeft");

    const int hour = 3600 * 1000;
    QTest::newRow("holders that never ask") << false << false << 300 << 0;
    QTest::newRow("one peer holds them all") << true << true << hour << 2;
}

// Connections that take every slot do not keep the app out: holders that
// never ask are let go, and one peer holds only its share. The app retries
// as it does when its connection is closed.
void tst_remotetransport::quietHoldersMakeRoom()
{
    QFETCH(bool, holdersAsk);
    QFETCH(bool, onePeer);
    QFETCH(int, firstRequestMs);
    QFETCH(int, holdersLeft);
    QtKvlRemoteProtocolManager *manager = QtKvlRemoteProtocolManager::instance();
    connect(manager, &QtKvlRemoteProtocolManager::requestShow, this, [manager]() { emit manager->showReady("{}"); });
    startLoopback(8, [&](RemoteProtocolSettings &s) { s.firstRequestMs = firstRequestMs; });
    RemoteTestClient app;
    QCOMPARE(app.discover(controllerAddress(), m_settings.udpPort).size(), 58);
    QTRY_VERIFY_WITH_TIMEOUT(m_listening > 0, 10000);

    std::vector<std::unique_ptr<RemoteTestClient>> holders;
    for (int i = 0; i < QtKvlRemoteProtocolManager::MaxConnections; ++i) {
        holders.push_back(std::make_unique<RemoteTestClient>(loopback(0, onePeer ? 10 : 10 + i)));
        QVERIFY(holders.back()->connectTo(controllerAddress(), m_settings.tcpPort));
        if (holdersAsk) {
            holders.back()->ask("show.json");
            // Asked and answered before the next one comes.
            RemoteTestClient *h = holders.back().get();
            bool answered = false;
            QTRY_VERIFY_WITH_TIMEOUT(answered || (answered = h->isClosed() || !h->takeReplies().isEmpty()), 10000);
        }
    }
    bool wasServed = false;
    auto served = [&]() {
        if (wasServed || !app.takeReplies().isEmpty())
            return wasServed = true;
        if (app.isClosed()) {
            app.connectTo(controllerAddress(), m_settings.tcpPort);
            app.ask("show.json");
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(served(), 20000);
    const auto open = [&]() {
        return std::count_if(holders.begin(), holders.end(), [](const auto &h) { return !h->isClosed(); });
    };
    QTRY_COMPARE_WITH_TIMEOUT(int(open()), holdersLeft, 10000);
}

// A flood of valid requests in one write: the connection stays, what it
// asked reaches the application gathered per tick (each control's latest
// state), and the app beside it is not sent the flood's replies.
void tst_remotetransport::requestFloodIsGathered()
{
    QtKvlRemoteProtocolManager *manager = QtKvlRemoteProtocolManager::instance();
    int shows = 0;
    QHash<QString, double> states;
    connect(manager, &QtKvlRemoteProtocolManager::requestShow, this, [&]() {
        ++shows;
        emit manager->showReady("{\"version\":3}");
    });
    connect(manager, &QtKvlRemoteProtocolManager::updateControls, this, [&](const QJsonObject &o) {
        for (const QJsonValue &v : o.value(QLatin1String("controls")).toArray())
            states.insert(v.toObject().value(QLatin1String("uid")).toString(), v.toObject().value(QLatin1String("stateFraction")).toDouble());
    });
    startLoopback(8, [](RemoteProtocolSettings &s) { s.requestTickMs = 500; });
    RemoteTestClient app;
    QVERIFY(discoverAndConnect(app));
    app.ask("show.json");
    QList<RemoteTestClient::Reply> appReplies;
    QTRY_VERIFY_WITH_TIMEOUT(!(appReplies += app.takeReplies()).isEmpty(), 10000);

    RemoteTestClient flooder(loopback(0, 3));
    QVERIFY(flooder.connectTo(controllerAddress(), m_settings.tcpPort));
    QByteArray flood;
    int n = 0;
    while (flood.size() < 3 * 1024 * 1024) {
        flood += RemoteTestClient::request("show.json");
        flood += RemoteTestClient::updateRequest(faderUpdate(QStringLiteral("fader %1").arg(n % 4), n));
        ++n;
    }
    flood += RemoteTestClient::updateRequest(faderUpdate(QStringLiteral("last"), 1.0));
    flooder.tcp.write(flood);
    QTRY_COMPARE_WITH_TIMEOUT(states.value(QStringLiteral("last"), -1), 1.0, 30000);
    for (int f = 0; f < 4; ++f) {
        const int latest = ((n - 1 - f) / 4) * 4 + f;
        QCOMPARE(states.value(QStringLiteral("fader %1").arg(f)), double(latest));
    }
    QVERIFY(!flooder.isClosed());
    // The requests of many thousand show requests made a few, for the
    // asker only: the app beside it has its one description.
    QVERIFY2(shows < 20, qPrintable(QString::number(shows)));
    QList<RemoteTestClient::Reply> flooderReplies;
    QTRY_VERIFY_WITH_TIMEOUT(!(flooderReplies += flooder.takeReplies()).isEmpty(), 10000);
    appReplies += app.takeReplies();
    QCOMPARE(appReplies.size(), 1);
}

// An app that asks for many images at once gets them all, though together
// they are far more than the bound of unsent bytes: they are asked of the
// application as the earlier ones leave.
void tst_remotetransport::imagesArePacedForARealApp()
{
    QtKvlRemoteProtocolManager *manager = QtKvlRemoteProtocolManager::instance();
    const QByteArray picture(200 * 1024, 'p');
    QStringList asked;
    connect(manager, &QtKvlRemoteProtocolManager::requestImage, this, [&](const QString &uid) {
        asked << uid;
        emit manager->imageReady(uid, uid.endsWith(QLatin1String("missing")) ? QByteArray() : picture + uid.toLatin1());
    });
    startLoopback(8, [](RemoteProtocolSettings &s) { s.maxUnsentBytes = 512 * 1024; });
    RemoteTestClient app;
    QVERIFY(discoverAndConnect(app));
    QByteArray requests = RemoteTestClient::request("image/missing");
    QStringList uids;
    for (int i = 0; i < 40; ++i) {
        uids << QStringLiteral("%1").arg(i, 26, 10, QLatin1Char('0'));
        requests += RemoteTestClient::request("image/" + uids.last().toLatin1());
    }
    app.tcp.write(requests + requests);
    QList<RemoteTestClient::Reply> replies;
    QTRY_VERIFY_WITH_TIMEOUT((replies += app.takeReplies()).size() >= uids.size(), 30000);
    QStringList names;
    for (const RemoteTestClient::Reply &r : qAsConst(replies)) {
        names << r.name.mid(6);
        QCOMPARE(r.data, picture + r.name.mid(6).toLatin1());
    }
    QCOMPARE(names.mid(0, uids.size()), uids);
    QVERIFY(!app.isClosed());
}

void tst_remotetransport::slotChoice_data()
{
    // Each open connection as "<host> <what it sent> <seconds quiet>", the
    // host the last byte of a 127.0.0.x address; "asked" is a show or image
    // request, "updated" a control update.
    QTest::addColumn<QStringList>("open");
    QTest::addColumn<int>("newcomer");
    QTest::addColumn<int>("closed");

    const int room = CRemoteTcpObject::RoomLeft;
    const int refused = CRemoteTcpObject::Refused;
    QTest::newRow("a slot left") << QStringList{"2 updated 70", "10 asked 5"} << 11 << room;
    QTest::newRow("its own peer holds two: its quietest")
        << QStringList{"2 updated 70", "10 asked 5", "10 asked 9", "11 asked 50"} << 10 << 2;
    QTest::newRow("four hosts of two each, none quiet: a host of two")
        << QStringList{"10 asked 5", "10 asked 6", "11 asked 7", "11 asked 8",
                       "12 asked 9", "12 asked 4", "13 asked 3", "13 asked 2"}
        << 2 << 4;
    QTest::newRow("a host of one comes again: its own, not a host of two")
        << QStringList{"2 updated 70", "10 asked 5", "10 asked 6", "11 asked 7",
                       "11 asked 8", "12 asked 9", "12 asked 4", "13 asked 3"}
        << 13 << 7;
    QTest::newRow("a host of one comes again: its own, not the app that sent no update yet")
        << QStringList{"2 asked 1", "10 updated 5", "10 updated 6", "11 updated 7",
                       "11 updated 8", "12 updated 9", "12 updated 4", "13 updated 3"}
        << 13 << 7;
    QTest::newRow("a host of two: the one without updates before the quieter")
        << QStringList{"2 updated 70", "10 updated 50", "10 asked 6", "11 updated 7",
                       "11 updated 8", "12 updated 9", "12 updated 4", "13 updated 3"}
        << 14 << 2;
    QTest::newRow("one each, whatever they sent and however quiet: refused")
        << QStringList{"2 updated 70", "10 asked 5", "11 asked 6", "12 asked 7",
                       "13 asked 8", "14 asked 9", "15 asked 4", "16 asked 3"}
        << 17 << refused;
    QTest::newRow("the peer holding the most first, even with updates")
        << QStringList{"2 updated 1", "2 updated 2", "11 asked 50", "12 asked 7",
                       "13 asked 8", "14 asked 9", "15 asked 4", "16 asked 3"}
        << 17 << 1;
    QTest::newRow("every one sent updates, one long quiet: refused")
        << QStringList{"2 updated 10", "10 updated 61", "11 updated 7000", "12 updated 7",
                       "13 updated 8", "14 updated 9", "15 updated 4", "16 updated 3"}
        << 17 << refused;
    QTest::newRow("a peer of two is no candidate for a peer of one: its own")
        << QStringList{"2 updated 10", "2 updated 11", "11 updated 12", "12 updated 7",
                       "13 updated 8", "14 updated 9", "15 updated 4", "16 updated 3"}
        << 16 << 7;
}

// Which connection makes room for a new one, decided on what the server
// knows of each: its peer, whether it sent updates, since when it is quiet.
void tst_remotetransport::slotChoice()
{
    QFETCH(QStringList, open);
    QFETCH(int, newcomer);
    QFETCH(int, closed);
    const qint64 now = 1000 * 1000;
    QVector<CRemoteTcpObject::SlotHolder> holders;
    for (const QString &entry : open) {
        const QStringList f = entry.split(QLatin1Char(' '));
        QCOMPARE(f.size(), 3);
        holders.append(CRemoteTcpObject::SlotHolder{loopback(0, f.at(0).toInt()), f.at(1) == QLatin1String("updated"),
                                                    now - 1000 * f.at(2).toInt()});
    }
    const RemoteProtocolSettings settings;
    QCOMPARE(settings.maxConnectionsPerPeer, 2);
    QCOMPARE(CRemoteTcpObject::makeRoom(holders, loopback(0, newcomer), settings,
                                        QtKvlRemoteProtocolManager::MaxConnections),
             closed);
}

// Four hosts of the subnet, two connections each, every one asking for the
// show now and then: none is quiet, and still the app gets a slot, from a
// host that holds two.
void tst_remotetransport::fourHostsHoldEverySlot()
{
    QtKvlRemoteProtocolManager *manager = QtKvlRemoteProtocolManager::instance();
    connect(manager, &QtKvlRemoteProtocolManager::requestShow, this, [manager]() { emit manager->showReady("{}"); });
    startLoopback(8, [](RemoteProtocolSettings &s) { s.firstRequestMs = 3600 * 1000; });
    RemoteTestClient app;
    QCOMPARE(app.discover(controllerAddress(), m_settings.udpPort).size(), 58);
    QTRY_VERIFY_WITH_TIMEOUT(m_listening > 0, 10000);
    std::vector<std::unique_ptr<RemoteTestClient>> holders;
    for (int i = 0; i < QtKvlRemoteProtocolManager::MaxConnections; ++i) {
        holders.push_back(servedClient(loopback(0, 10 + i / 2)));
        QVERIFY(holders.back());
    }
    bool wasServed = false;
    auto served = [&]() {
        if (wasServed || !app.takeReplies().isEmpty())
            return wasServed = true;
        if (app.isClosed()) {
            app.connectTo(controllerAddress(), m_settings.tcpPort);
            app.ask("show.json");
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(served(), 20000);
    const auto open = std::count_if(holders.begin(), holders.end(), [](const auto &h) { return askShow(*h); });
    QCOMPARE(int(open), QtKvlRemoteProtocolManager::MaxConnections - 1);
}

// The app has sent updates and then lies idle while hosts beside it ask for
// the show: when one of them connects again with every slot taken, that
// host's own connection makes room, not the app.
void tst_remotetransport::appWithUpdatesKeepsItsSlot()
{
    QtKvlRemoteProtocolManager *manager = QtKvlRemoteProtocolManager::instance();
    connect(manager, &QtKvlRemoteProtocolManager::requestShow, this, [manager]() { emit manager->showReady("{}"); });
    int updates = 0;
    connect(manager, &QtKvlRemoteProtocolManager::updateControls, this, [&]() { ++updates; });
    startLoopback(8, [](RemoteProtocolSettings &s) { s.firstRequestMs = 3600 * 1000; });
    RemoteTestClient app;
    QVERIFY(discoverAndConnect(app));
    app.sendUpdate(faderUpdate(QStringLiteral("house"), 0.5));
    QTRY_COMPARE_WITH_TIMEOUT(updates, 1, 10000);
    QVERIFY(askShow(app));
    // Each slot taken by a host of its own, each asked after the app.
    std::vector<std::unique_ptr<RemoteTestClient>> holders;
    for (int i = 0; i < QtKvlRemoteProtocolManager::MaxConnections - 1; ++i) {
        holders.push_back(servedClient(loopback(0, 10 + i)));
        QVERIFY(holders.back());
    }
    const std::unique_ptr<RemoteTestClient> again = servedClient(loopback(0, 10));
    QVERIFY(again);
    QVERIFY(askShow(app));
    const auto open = std::count_if(holders.begin(), holders.end(), [](const auto &h) { return askShow(*h); });
    QCOMPARE(int(open), QtKvlRemoteProtocolManager::MaxConnections - 2);
}

void tst_remotetransport::updatingHoldersComingBack_data()
{
    QTest::addColumn<QJsonObject>("holderUpdate");

    QTest::newRow("empty updates") << QJsonObject{{QStringLiteral("controls"), QJsonArray()}};
    QTest::newRow("updates of a control") << faderUpdate(QStringLiteral("holder"), 0.5);
}

namespace {

// Lines the request server logs about connections, from any thread.
QAtomicInt remoteConnectionLines;
QtMessageHandler remoteTestPreviousHandler = nullptr;

void remoteTestCountLines(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("CRemoteTcpObject:")))
        remoteConnectionLines.ref();
    remoteTestPreviousHandler(type, context, message);
}

} // namespace

// Four hosts hold every slot, two connections each; each sends an update
// and comes back as soon as it is closed. The app still gets a slot, keeps
// it while the holders come back again and again, before and after its
// first press, and its press reaches the application; what the server logs
// of it all stays within its bound.
void tst_remotetransport::updatingHoldersComingBack()
{
    QFETCH(QJsonObject, holderUpdate);
    QtKvlRemoteProtocolManager *manager = QtKvlRemoteProtocolManager::instance();
    connect(manager, &QtKvlRemoteProtocolManager::requestShow, this, [manager]() { emit manager->showReady("{}"); });
    QList<QJsonObject> updates;
    connect(manager, &QtKvlRemoteProtocolManager::updateControls, this, [&](const QJsonObject &o) { updates << o; });
    startLoopback(8, [](RemoteProtocolSettings &s) { s.firstRequestMs = 3600 * 1000; });
    RemoteTestClient app;
    QCOMPARE(app.discover(controllerAddress(), m_settings.udpPort).size(), 58);
    QTRY_VERIFY_WITH_TIMEOUT(m_listening > 0, 10000);

    remoteConnectionLines.storeRelaxed(0);
    remoteTestPreviousHandler = qInstallMessageHandler(remoteTestCountLines);
    QElapsedTimer clock;
    clock.start();
    std::vector<std::unique_ptr<RemoteTestClient>> holders;
    for (int i = 0; i < QtKvlRemoteProtocolManager::MaxConnections; ++i) {
        holders.push_back(std::make_unique<RemoteTestClient>(loopback(0, 10 + i / 2)));
        QVERIFY(holders.back()->connectTo(controllerAddress(), m_settings.tcpPort));
        holders.back()->sendUpdate(holderUpdate);
    }
    int comebacks = 0;
    auto comeBack = [&]() {
        for (const auto &h : holders) {
            if (h->isClosed() && h->connectTo(controllerAddress(), m_settings.tcpPort)) {
                h->sendUpdate(holderUpdate);
                ++comebacks;
            }
            h->takeReplies();
        }
    };
    bool wasServed = false;
    auto served = [&]() {
        comeBack();
        if (wasServed || !app.takeReplies().isEmpty())
            return wasServed = true;
        if (app.isClosed()) {
            app.connectTo(controllerAddress(), m_settings.tcpPort);
            app.ask("show.json");
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(served(), 20000);
    // Holders come back many times while the app shows its page, and after
    // its press.
    const int before = comebacks;
    QTRY_VERIFY_WITH_TIMEOUT((comeBack(), comebacks >= before + 20 || app.isClosed()), 30000);
    QVERIFY(!app.isClosed());
    updates.clear();
    app.sendUpdate(faderUpdate(QStringLiteral("house"), 0.75));
    // Gathered in a tick with the holders' updates.
    const QJsonValue press = faderUpdate(QStringLiteral("house"), 0.75).value(QLatin1String("controls")).toArray().first();
    auto pressed = [&]() {
        return std::any_of(updates.cbegin(), updates.cend(), [&](const QJsonObject &o) {
            return o.value(QLatin1String("controls")).toArray().contains(press);
        });
    };
    QTRY_VERIFY_WITH_TIMEOUT((comeBack(), pressed()), 10000);
    const int after = comebacks;
    QTRY_VERIFY_WITH_TIMEOUT((comeBack(), comebacks >= after + 20 || app.isClosed()), 30000);
    QVERIFY(!app.isClosed());
    QVERIFY(askShow(app));

    qInstallMessageHandler(remoteTestPreviousHandler);
    const qint64 windows = clock.elapsed() / CRemoteTcpObject::LogWindowMs + 1;
    QVERIFY2(remoteConnectionLines.loadRelaxed() <= windows * (CRemoteTcpObject::LogLinesPerWindow + 1),
             qPrintable(QStringLiteral("%1 lines in %2 ms, %3 comebacks")
                            .arg(remoteConnectionLines.loadRelaxed())
                            .arg(clock.elapsed())
                            .arg(comebacks)));
}

void tst_remotetransport::brokenBodyReadsOn_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("oneWrite");

    const QList<QPair<const char *, QByteArray>> bodies = {
        {"closing bracket of the wrong kind", "{\"controls\": [}"},
        {"wrong kind inside an element", "{\"controls\":[{\"uid\":\"a\",\"stateFraction\":1]]}"},
        {"left open, the next request behind it", "{\"controls\": ["},
        {"brackets balance, no JSON", "{\"controls\" [1]}"},
        {"no object", "17 "},
        {"too many controls", updateBody(QtKvlRemoteProtocolManager::MaxUpdateControls + 1)},
        {"string left open, the next request behind it", "{\"controls\":[{\"uid\":\"a"},
        {"a stray bracket behind the body", "{\"controls\":[]}]"},
    };
    for (const auto &b : bodies) {
        QTest::newRow(qPrintable(QStringLiteral("%1, one write").arg(b.first))) << b.second << true;
        QTest::newRow(qPrintable(QStringLiteral("%1, two writes").arg(b.first))) << b.second << false;
    }
}

// An update whose body cannot become JSON ends there: it changes nothing,
// and the requests the app sends behind it on the same connection are
// answered.
void tst_remotetransport::brokenBodyReadsOn()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, oneWrite);
    QtKvlRemoteProtocolManager *manager = QtKvlRemoteProtocolManager::instance();
    connect(manager, &QtKvlRemoteProtocolManager::requestShow, this, [manager]() { emit manager->showReady("{}"); });
    QList<QJsonObject> updates;
    connect(manager, &QtKvlRemoteProtocolManager::updateControls, this, [&](const QJsonObject &o) { updates << o; });
    startLoopback();
    RemoteTestClient app;
    QVERIFY(discoverAndConnect(app));
    const QByteArray broken = RemoteTestClient::request("update.json") + body;
    const QByteArray next = RemoteTestClient::request("show.json")
                            + RemoteTestClient::updateRequest(faderUpdate(QStringLiteral("after"), 0.25));
    if (oneWrite) {
        app.tcp.write(broken + next);
    } else {
        app.tcp.write(broken);
        app.tcp.flush();
        app.tcp.write(next);
    }
    QList<RemoteTestClient::Reply> replies;
    QTRY_VERIFY_WITH_TIMEOUT(!(replies += app.takeReplies()).isEmpty() || app.isClosed(), 10000);
    QVERIFY(!app.isClosed());
    QCOMPARE(replies.first().name, QStringLiteral("show.json"));
    QTRY_VERIFY_WITH_TIMEOUT(!updates.isEmpty(), 10000);
    QCOMPARE(updates, QList<QJsonObject>{faderUpdate(QStringLiteral("after"), 0.25)});
    QVERIFY(askShow(app));
}

void tst_remotetransport::incompleteRequestTimesOut_data()
{
    QTest::addColumn<QByteArray>("part");

    QTest::newRow("body left open") << RemoteTestClient::request("update.json") + "{\"controls\": [{\"uid\": \"a\"";
    QTest::newRow("string left open") << RemoteTestClient::request("update.json") + "{\"controls\":[{\"uid\":\"a";
    QTest::newRow("header cut short") << RemoteTestClient::request("show.json").left(20);
    QTest::newRow("bytes behind a damaged body, no header")
        << RemoteTestClient::request("update.json") + "{\"controls\": [}" + QByteArray(300, 'x');
}

// A request that stays incomplete closes its connection as one that never
// asks does, also after the requests before it were answered; the
// connection beside it, quiet since its request, is served on.
void tst_remotetransport::incompleteRequestTimesOut()
{
    QFETCH(QByteArray, part);
    QtKvlRemoteProtocolManager *manager = QtKvlRemoteProtocolManager::instance();
    connect(manager, &QtKvlRemoteProtocolManager::requestShow, this, [manager]() { emit manager->showReady("{}"); });
    startLoopback(8, [](RemoteProtocolSettings &s) { s.firstRequestMs = 1500; });
    RemoteTestClient app;
    QVERIFY(discoverAndConnect(app));
    QVERIFY(askShow(app));
    const std::unique_ptr<RemoteTestClient> beside = servedClient(loopback(0, 3));
    QVERIFY(beside);
    app.tcp.write(part);
    QTRY_VERIFY_WITH_TIMEOUT(app.isClosed(), 10000);
    QVERIFY(askShow(*beside));
}

QTEST_GUILESS_MAIN(tst_remotetransport)
#include "tst_remotetransport.moc"
