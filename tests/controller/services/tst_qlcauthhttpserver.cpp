/*
 * Drives the local HTTP receiver of the sign-in redirect over real loopback sockets and checks
 * which requests yield a code, an error or nothing. Receiver and client sockets live in the same
 * thread, so the receiver makes progress just while a test runs the event loop, through
 * processEvents(), a QTRY macro or QSignalSpy::wait(). authServerExchange() wraps that for a
 * single connection; the tests about limits hold their own sockets open. A receiver gets its path
 * and expected state before it starts to listen. AuthServerLogCount counts its log lines where
 * flooding the log matters.
 */
#include "QlcAuthHttpServer.h"

#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QtTest>

namespace {

// Sends the pieces on one connection, one write each, letting the receiver
// read between them; returns what came back: up to the end of the expected
// answer when one is expected, else what arrived within a short while.
QByteArray authServerExchange(QlcAuthHttpServer &server, const QList<QByteArray> &pieces,
                              const QByteArray &expectedEnd = QByteArray())
{
    // The socket lives as long as the call, so one call is one connection, closed on return.
    QTcpSocket socket;
    // The system completes the connection from the listening queue, so the blocking wait below
    // succeeds before the receiver has run at all.
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), server.serverPort());
    if (!socket.waitForConnected(5000))
        return "<no connection>";
    for (const QByteArray &piece : pieces) {
        socket.write(piece);
        socket.flush();
        // Let the receiver take this piece before the next one.
        for (int i = 0; i < 20 && socket.bytesToWrite() > 0; ++i)
            socket.waitForBytesWritten(100);
        // waitForBytesWritten() serves this socket alone; the receiver's own socket reads when the
        // event loop runs. Without this step the pieces could pile up and arrive as one, and a
        // split request line would not be tested.
        QCoreApplication::processEvents();
    }
    QByteArray answer;
    QElapsedTimer limit;
    limit.start();
    // With an expected end the loop stops as soon as it arrives, and 10 seconds is a mere upper
    // limit. Without one there is nothing to wait for, so 300 ms is the time a wrong answer or
    // signal gets to appear; rows that expect silence take that long unless the receiver closes
    // first.
    const int window = expectedEnd.isEmpty() ? 300 : 10000;
    while (limit.elapsed() < window && socket.state() == QAbstractSocket::ConnectedState
           && (expectedEnd.isEmpty() || !answer.endsWith(expectedEnd))) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        socket.waitForReadyRead(20);
        answer += socket.readAll();
    }
    // Bytes that came in together with the close are still buffered after the state has changed,
    // so read once more.
    answer += socket.readAll();
    return answer;
}

} // namespace

class tst_QlcAuthHttpServer : public QObject
{
    Q_OBJECT

private slots:
    void listensOnLoopbackOnly();
    void requests_data();
    void requests();
    void wrongStateDoesNotEndTheSignIn();
    void contentLengthCountsBytes();
    void timesOut();
    void idleConnectionsDoNotBlockTheRedirect();
    void connectionClosesAfterTheAnswer();
    void floodsAreCutAndLoggedOnce_data();
    void floodsAreCutAndLoggedOnce();
    void silentHoldersMakeRoomForTheRedirect();
    void evictionsAreLoggedOnce();
};

namespace {

// Lines the receiver logged while the counter lives.
struct AuthServerLogCount
{
    AuthServerLogCount()
    {
        // The count is static, so it has to be reset for a new counter, and two counters alive at
        // once would share it.
        lines() = 0;
        // A message handler is a plain function pointer, so the lambda cannot capture anything;
        // that is why the count sits behind a static function. Messages of other origin are
        // swallowed while the counter lives.
        previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
            if (text.contains(QLatin1String("QlcAuthHttpServer")))
                ++lines();
        });
    }
    ~AuthServerLogCount() { qInstallMessageHandler(previous); }
    static int &lines()
    {
        // A local static in a member function needs no definition outside the struct.
        static int count = 0;
        return count;
    }
    QtMessageHandler previous = nullptr;
};

} // namespace

void tst_QlcAuthHttpServer::listensOnLoopbackOnly()
{
    QlcAuthHttpServer server;
    server.setPath(QStringLiteral("/callback"));
    // Before listening the URL carries the configured port, here 0. A caller must start the
    // receiver first and ask for the URL afterwards to get the real port.
    QCOMPARE(server.redirectUrl(), QUrl(QStringLiteral("http://127.0.0.1:0/callback")));
    QVERIFY(server.startListening());
    QVERIFY(server.startListening()); // already listening
    QCOMPARE(server.serverAddress(), QHostAddress(QHostAddress::LocalHost));
    QVERIFY(server.serverPort() != 0); // port 0: a free port
    QCOMPARE(server.redirectUrl().port(), int(server.serverPort()));
    QCOMPARE(server.redirectUrl().host(), QStringLiteral("127.0.0.1"));

    // The port taken: a second receiver cannot listen there.
    QlcAuthHttpServer second;
    // The port is set explicitly, since with port 0 the second receiver would just get another
    // free one.
    second.setPort(server.serverPort());
    QVERIFY(!second.startListening());
    server.stopListening();
    QVERIFY(!server.isListening());
}

void tst_QlcAuthHttpServer::requests_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<QString>("code");   // emitted code, empty for none
    QTest::addColumn<bool>("error");     // onServerErrorReceived
    QTest::addColumn<bool>("answered");  // the page came back

    // Ends the request line, adds one header and closes the request with an empty line. The rows
    // run against the expected state S1, set in requests().
    const QByteArray tail = " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    QTest::newRow("good redirect") << "/callback" << QList<QByteArray>{"GET /callback?code=abc&state=S1" + tail}
                                   << "abc" << false << true;
    // The parameters come in the other order, and %2F and %20 are decoded after splitting: the
    // code is "a/b c".
    QTest::newRow("code with escapes") << "/callback"
                                       << QList<QByteArray>{"GET /callback?state=S1&code=a%2Fb%20c" + tail}
                                       << "a/b c" << false << true;
    QTest::newRow("icon request") << "/callback" << QList<QByteArray>{"GET /favicon.ico" + tail} << "" << false
                                  << false;
    // A redirect with another state, or with none as in the next row, is ignored rather than
    // reported as an error. Otherwise any local page could end the sign-in.
    QTest::newRow("foreign state") << "/callback" << QList<QByteArray>{"GET /callback?code=x&state=S2" + tail} << ""
                                   << false << false;
    QTest::newRow("no state") << "/callback" << QList<QByteArray>{"GET /callback?code=x" + tail} << "" << false
                              << false;
    // The state matches here, so the provider's refusal counts and is reported; the page for a
    // successful sign-in is not sent.
    QTest::newRow("refused by the user") << "/callback"
                                         << QList<QByteArray>{"GET /callback?error=access_denied&state=S1" + tail}
                                         << "" << true << false;
    QTest::newRow("empty code") << "/callback" << QList<QByteArray>{"GET /callback?code=&state=S1" + tail} << ""
                                << true << false;
    // The path is set unescaped and compared after decoding: %20 is the space, and %C3%A9 are the
    // two UTF-8 bytes of one character.
    QTest::newRow("escaped path") << "/call back/\u00e9"
                                  << QList<QByteArray>{"GET /call%20back/%C3%A9?code=p&state=S1" + tail} << "p"
                                  << false << true;
    // The breaks fall inside the path and inside a parameter name, so the receiver has to collect
    // bytes until the line is complete.
    QTest::newRow("split line") << "/callback"
                                << QList<QByteArray>{"GET /callb", "ack?code=split&sta", "te=S1" + tail} << "split"
                                << false << true;
    // An ignored request does not use up its connection: the good one behind it in the same write
    // is still read.
    QTest::newRow("second request on the connection")
        << "/callback" << QList<QByteArray>{"GET /favicon.ico" + tail + "GET /callback?code=two&state=S1" + tail}
        << "two" << false << true;
    // 9034 bytes with a matching state but no line end: what has arrived so far must not be taken
    // for a request.
    QTest::newRow("line without end, too long")
        << "/callback" << QList<QByteArray>{"GET /callback?code=x&state=S1&pad=" + QByteArray(9000, 'a')} << ""
        << false << false;
    // The first line is 8016 bytes long and complete, so it is skipped like another ignored
    // request and the connection goes on.
    QTest::newRow("long line, then a good one")
        << "/callback"
        << QList<QByteArray>{"GET /x?" + QByteArray(8000, 'a') + tail + "GET /callback?code=ok&state=S1" + tail}
        << "ok" << false << true;
}

void tst_QlcAuthHttpServer::requests()
{
    QFETCH(QString, path);
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(QString, code);
    QFETCH(bool, error);
    QFETCH(bool, answered);

    QlcAuthHttpServer server;
    server.setPath(path);
    server.setPage(QStringLiteral("<html>ok</html>"));
    server.setExpectedState(QStringLiteral("S1"));
    QVERIFY(server.startListening());
    // The spies are attached before any request is sent, so an early signal is not missed.
    QSignalSpy codes(&server, &QlcAuthHttpServer::onAuthCodeReceived);
    QSignalSpy errors(&server, &QlcAuthHttpServer::onServerErrorReceived);

    const QByteArray answer = authServerExchange(server, pieces, answered ? QByteArray("</html>") : QByteArray());
    if (!code.isEmpty())
        QTRY_COMPARE(codes.count(), 1);
    // At most the first code is looked at; a row without a code compares an empty string with an
    // empty string.
    QCOMPARE(codes.isEmpty() ? QString() : codes.at(0).at(0).toString(), code);
    QCOMPARE(!errors.isEmpty(), error);
    QCOMPARE(answer.startsWith("HTTP/1.0 200 OK\r\n"), answered);
    if (answered) {
        // "<html>ok</html>" is 6 + 2 + 7 = 15 bytes.
        QVERIFY(answer.contains("Content-Type: text/html; charset=\"utf-8\"\r\nContent-Length: 15\r\n\r\n"));
        QVERIFY(answer.endsWith("<html>ok</html>"));
    }
    // Ignored requests leave the receiver listening.
    QVERIFY(server.isListening());
}

void tst_QlcAuthHttpServer::wrongStateDoesNotEndTheSignIn()
{
    QlcAuthHttpServer server;
    server.setPath(QStringLiteral("/cb"));
    // Both states have eight characters, so a check of the length alone would let the wrong one
    // through.
    server.setExpectedState(QStringLiteral("RIGHT123"));
    QVERIFY(server.startListening());
    QSignalSpy codes(&server, &QlcAuthHttpServer::onAuthCodeReceived);
    QSignalSpy errors(&server, &QlcAuthHttpServer::onServerErrorReceived);
    authServerExchange(server, {"GET /cb?code=stolen&state=WRONG123 HTTP/1.1\r\n\r\n"});
    QVERIFY(codes.isEmpty());
    QVERIFY(errors.isEmpty());
    // The refused redirect has left the receiver ready: the right one, on a new connection, still
    // gets its code out.
    authServerExchange(server, {"GET /cb?code=real&state=RIGHT123 HTTP/1.1\r\n\r\n"});
    QTRY_COMPARE(codes.count(), 1);
    QCOMPARE(codes.at(0).at(0).toString(), QStringLiteral("real"));
    // One sign-in, one code: the same redirect again is not taken.
    authServerExchange(server, {"GET /cb?code=again&state=RIGHT123 HTTP/1.1\r\n\r\n"});
    QCOMPARE(codes.count(), 1);
}

void tst_QlcAuthHttpServer::contentLengthCountsBytes()
{
    const QString page = QlcAuthHttpServer::pageTemplate().arg(QStringLiteral("https://example.org/logo.svg"));
    QVERIFY(page.contains(QStringLiteral("You are connected!")));
    QVERIFY(page.contains(QStringLiteral("src=\"https://example.org/logo.svg\"")));
    // Makes sure the page has characters outside ASCII. Without them the byte count and the
    // character count would be equal and the length check below would prove nothing.
    QVERIFY(page.toUtf8().size() > page.size());

    QlcAuthHttpServer server;
    server.setPath(QStringLiteral("/cb"));
    server.setPage(page);
    server.setExpectedState(QStringLiteral("S"));
    QVERIFY(server.startListening());
    // The template ends with a line break, so the expected end includes it; stopping at "</html>"
    // would leave the last byte to chance.
    const QByteArray answer =
        authServerExchange(server, {"GET /cb?code=c&state=S HTTP/1.1\r\n\r\n"}, QByteArray("</html>\n"));
    QVERIFY(answer.contains("Content-Length: " + QByteArray::number(page.toUtf8().size()) + "\r\n\r\n"));
    QVERIFY(answer.endsWith(page.toUtf8()));
}

void tst_QlcAuthHttpServer::timesOut()
{
    QlcAuthHttpServer server;
    server.setPath(QStringLiteral("/cb"));
    server.setExpectedState(QStringLiteral("S"));
    // Set before listening starts, with the spy in place as well, since 50 ms pass quickly.
    // Running out of time is reported as an error and ends the listening.
    server.setTimeout(50);
    QSignalSpy errors(&server, &QlcAuthHttpServer::onServerErrorReceived);
    QVERIFY(server.startListening());
    QVERIFY(errors.wait(5000));
    QVERIFY(!server.isListening());
}

// A local program holding idle connections cannot keep the browser's
// redirect out: idle connections are closed.
void tst_QlcAuthHttpServer::idleConnectionsDoNotBlockTheRedirect()
{
    QlcAuthHttpServer server;
    server.setPath(QStringLiteral("/cb"));
    server.setPage(QStringLiteral("<html>ok</html>"));
    server.setExpectedState(QStringLiteral("S"));
    server.setIdleTimeout(100);
    QVERIFY(server.startListening());
    QList<QTcpSocket *> idle;
    for (int i = 0; i < QlcAuthHttpServer::MaxConnections; ++i) {
        // The test object is the parent, so sockets left over when a check returns early are still
        // freed with it.
        auto *socket = new QTcpSocket(this);
        socket->connectToHost(QHostAddress(QHostAddress::LocalHost), server.serverPort());
        QVERIFY(socket->waitForConnected(5000));
        // A request line without its end: bytes have arrived, but no request, and the connection
        // still counts as idle.
        socket->write("GET /cb");
        idle << socket;
    }
    // Waiting runs the event loop, in which the receiver accepts the connections and its 100 ms
    // limit closes them. The redirect is sent after the last one opened has gone.
    QTRY_COMPARE_WITH_TIMEOUT(idle.last()->state(), QAbstractSocket::UnconnectedState, 10000);
    QSignalSpy codes(&server, &QlcAuthHttpServer::onAuthCodeReceived);
    const QByteArray answer =
        authServerExchange(server, {"GET /cb?code=c&state=S HTTP/1.1\r\n\r\n"}, QByteArray("</html>"));
    QVERIFY2(answer.startsWith("HTTP/1.0 200 OK\r\n"), answer.constData());
    QCOMPARE(codes.count(), 1);
    for (QTcpSocket *socket : idle)
        QTRY_COMPARE_WITH_TIMEOUT(socket->state(), QAbstractSocket::UnconnectedState, 10000);
    qDeleteAll(idle);
}

void tst_QlcAuthHttpServer::connectionClosesAfterTheAnswer()
{
    QlcAuthHttpServer server;
    server.setPath(QStringLiteral("/cb"));
    server.setPage(QStringLiteral("<html>ok</html>"));
    server.setExpectedState(QStringLiteral("S"));
    QVERIFY(server.startListening());
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), server.serverPort());
    QVERIFY(socket.waitForConnected(5000));
    socket.write("GET /cb?code=c&state=S HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray answer;
    // The macro evaluates its expression repeatedly. The comma operator makes each try collect
    // what has come before it looks at the state, and readAll() empties the buffer, so no byte is
    // added twice. The client does not close; the receiver has to.
    QTRY_VERIFY_WITH_TIMEOUT((answer += socket.readAll(), socket.state() == QAbstractSocket::UnconnectedState),
                             10000);
    answer += socket.readAll();
    QVERIFY(answer.endsWith("<html>ok</html>"));
}

// One connection sending endless request lines, or one endless line, is
// dropped at the receiver's bounds, and says so in one log line.
void tst_QlcAuthHttpServer::floodsAreCutAndLoggedOnce_data()
{
    QTest::addColumn<QByteArray>("flood");
    QByteArray lines;
    // A line has 21 bytes, so 2 MiB take 99865 request lines, which would be as many log lines if
    // ignored paths were logged one by one.
    while (lines.size() < 2 * 1024 * 1024)
        lines += "GET /other HTTP/1.1\r\n";
    QTest::newRow("request lines") << lines;
    // The state S does not match the T set in the test, so the connection cannot end through an
    // accepted code; the bound on the header lines has to end it.
    QByteArray headers = "GET /cb?code=c&state=S HTTP/1.1\r\n";
    while (headers.size() < 2 * 1024 * 1024)
        headers += "X-Pad: " + QByteArray(60, 'p') + "\r\n";
    QTest::newRow("header lines") << headers;
    // Two bytes for each of 2097152 empty lines, 4 MiB in total.
    QTest::newRow("short lines") << QByteArray(2 * 1024 * 1024, '\n').replace("\n", "\r\n");
}

void tst_QlcAuthHttpServer::floodsAreCutAndLoggedOnce()
{
    QFETCH(QByteArray, flood);
    QlcAuthHttpServer server;
    server.setPath(QStringLiteral("/cb"));
    server.setExpectedState(QStringLiteral("T"));
    QVERIFY(server.startListening());
    // Created after startListening(), so that lines logged at the start are not counted.
    AuthServerLogCount log;
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), server.serverPort());
    QVERIFY(socket.waitForConnected(5000));
    socket.write(flood);
    // write() merely queues the data; this wait runs the loop that sends it and lets the receiver
    // read and cut it.
    QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QAbstractSocket::UnconnectedState, 20000);
    QVERIFY2(AuthServerLogCount::lines() <= 2, qPrintable(QString::number(AuthServerLogCount::lines())));
    QVERIFY(server.isListening());
}

// A local program that holds every connection slot silent, and reopens
// each one the moment it is closed, cannot keep the browser out: a new
// connection takes the place of the oldest one that has sent no request
// line, long before any of them would time out.
void tst_QlcAuthHttpServer::silentHoldersMakeRoomForTheRedirect()
{
    QlcAuthHttpServer server;
    server.setPath(QStringLiteral("/cb"));
    server.setPage(QStringLiteral("<html>ok</html>"));
    server.setExpectedState(QStringLiteral("S"));
    // Raises the idle limit so that a slot becomes free by eviction and not because an idle holder
    // ran into its timeout.
    server.setIdleTimeout(QlcAuthHttpServer::MaxConnectionMs);
    QVERIFY(server.startListening());
    // The browser's icon request came first: it has sent its request line.
    QTcpSocket icon;
    icon.connectToHost(QHostAddress(QHostAddress::LocalHost), server.serverPort());
    QVERIFY(icon.waitForConnected(5000));
    {
        // Read by the receiver (which logs the ignored path) before the others come.
        AuthServerLogCount log;
        icon.write("GET /favicon.ico HTTP/1.1\r\n");
        // The logged line is the sign that the request line has been read. Without waiting for it
        // the icon connection could still count as silent and be evicted itself.
        QTRY_COMPARE_WITH_TIMEOUT(AuthServerLogCount::lines(), 1, 10000);
    }
    QList<QTcpSocket *> holders;
    int reopened = 0;
    // Together with the icon connection that makes MaxConnections + 1, so one connection too many
    // arrives.
    for (int i = 0; i < QlcAuthHttpServer::MaxConnections; ++i) {
        auto *socket = new QTcpSocket(this);
        // An evicted holder comes straight back and pushes out the next silent one, so the slots
        // stay full while the redirect tries to get in.
        connect(socket, &QTcpSocket::disconnected, this, [&server, socket, &reopened] {
            ++reopened;
            socket->connectToHost(QHostAddress(QHostAddress::LocalHost), server.serverPort());
        });
        socket->connectToHost(QHostAddress(QHostAddress::LocalHost), server.serverPort());
        QVERIFY(socket->waitForConnected(5000));
        holders << socket;
    }
    // The last holder took the place of the oldest silent one, the first.
    QTRY_VERIFY_WITH_TIMEOUT(reopened > 0, 10000);
    QSignalSpy codes(&server, &QlcAuthHttpServer::onAuthCodeReceived);
    const QByteArray answer =
        authServerExchange(server, {"GET /cb?code=c&state=S HTTP/1.1\r\n\r\n"}, QByteArray("</html>"));
    QVERIFY2(answer.startsWith("HTTP/1.0 200 OK\r\n"), answer.constData());
    QCOMPARE(codes.count(), 1);
    QCOMPARE(codes.at(0).at(0).toString(), QStringLiteral("c"));
    // The connection that had sent a request line was not the one to go.
    QCOMPARE(icon.state(), QAbstractSocket::ConnectedState);
    // Destroying a connected socket emits disconnected(), which would run the reopening slot; that
    // slot also refers to local variables of this function.
    for (QTcpSocket *socket : holders)
        disconnect(socket, nullptr, this, nullptr);
    qDeleteAll(holders);
}

void tst_QlcAuthHttpServer::evictionsAreLoggedOnce()
{
    QlcAuthHttpServer server;
    server.setPath(QStringLiteral("/cb"));
    server.setExpectedState(QStringLiteral("S"));
    QVERIFY(server.startListening());
    AuthServerLogCount log;
    QList<QTcpSocket *> sockets;
    for (int i = 0; i < QlcAuthHttpServer::MaxConnections + 20; ++i) {
        auto *socket = new QTcpSocket(this);
        // Opened one after another, so the order of arrival is the order in the list; the two
        // loops below rely on it.
        socket->connectToHost(QHostAddress(QHostAddress::LocalHost), server.serverPort());
        // The receiver's event loop runs meanwhile and takes the connection.
        QTRY_VERIFY_WITH_TIMEOUT(socket->state() == QAbstractSocket::ConnectedState
                                     || socket->state() == QAbstractSocket::UnconnectedState,
                                 10000);
        sockets << socket;
    }
    // The oldest twenty made room for the newest twenty.
    for (int i = 0; i < 20; ++i)
        QTRY_COMPARE_WITH_TIMEOUT(sockets.at(i)->state(), QAbstractSocket::UnconnectedState, 10000);
    // The later ones must still be connected: one newcomer costs one old connection, not more.
    for (int i = 20; i < sockets.size(); ++i)
        QCOMPARE(sockets.at(i)->state(), QAbstractSocket::ConnectedState);
    // Twenty evictions, one line.
    QCOMPARE(AuthServerLogCount::lines(), 1);
    qDeleteAll(sockets);
}

// Sockets and timers need an event loop but no windows, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(tst_QlcAuthHttpServer)
#include "tst_qlcauthhttpserver.moc"
