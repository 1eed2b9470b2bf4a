// What a local program (or a browser) may send the sign-in's loopback
// receiver: any bytes on one connection. The receiver must end without
// fault, hand on a code only for a request carrying this sign-in's state,
// stay listening, and let go of the connection.

#include "FuzzQtSupport.h"

#include "QlcAuthHttpServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>

#include <cstdlib>

namespace {

const char *const signinFuzzState = "Fz9Q2kLm";

QlcAuthHttpServer *signinFuzzServer()
{
    static QlcAuthHttpServer *server = [] {
        auto *s = new QlcAuthHttpServer;
        s->setPath(QStringLiteral("/callback"));
        s->setPage(QStringLiteral("<html>ok</html>"));
        s->setIdleTimeout(200);
        s->setTimeout(24 * 3600 * 1000);
        if (!s->startListening())
            std::abort();
        return s;
    }();
    return server;
}

int &signinFuzzCodes()
{
    static int codes = 0;
    return codes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    trovafuzz::initialiseQt(argc, argv);
    if (trovafuzz::seedFolder()) {
        const QByteArray tail = " HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: text/html\r\n\r\n";
        const QList<QByteArray> seeds = {
            "GET /callback?code=abc&state=" + QByteArray(signinFuzzState) + tail,
            "GET /favicon.ico" + tail + "GET /callback?state=" + QByteArray(signinFuzzState) + "&code=a%2Fb" + tail,
            "GET /callback?error=access_denied&state=" + QByteArray(signinFuzzState) + tail,
            "GET /callback?code=x&state=NOTTHIS1" + tail,
            "GET /call%20back?code=p&state=" + QByteArray(signinFuzzState) + tail,
            "POST /callback HTTP/1.1\r\nContent-Length: 4\r\n\r\nabcd"};
        trovafuzz::writeSeedsAndExit("signin_request", trovafuzz::seedsOf(seeds));
    }
    QlcAuthHttpServer *server = signinFuzzServer();
    QObject::connect(server, &QlcAuthHttpServer::onAuthCodeReceived, [](const QString &) { ++signinFuzzCodes(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 128 * 1024)
        return trovafuzz::PassedOver;
    QlcAuthHttpServer *server = signinFuzzServer();
    server->setExpectedState(QString::fromLatin1(signinFuzzState));
    const QByteArray bytes = trovafuzz::bytesOf(data, size);
    const int codesBefore = signinFuzzCodes();

    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), server->serverPort());
    if (!socket.waitForConnected(2000))
        std::abort(); // the receiver no longer takes connections
    socket.write(bytes);
    // Until the receiver has taken every byte (or closed the connection).
    QElapsedTimer spent;
    spent.start();
    int quiet = 0;
    while (socket.state() == QAbstractSocket::ConnectedState && spent.elapsed() < 2000 && quiet < 3) {
        socket.waitForBytesWritten(1);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        socket.readAll();
        quiet = socket.bytesToWrite() == 0 ? quiet + 1 : 0;
    }
    socket.abort();
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    if (!server->isListening())
        std::abort(); // a request ended the listening
    if (signinFuzzCodes() != codesBefore) {
        // A code only for a request with this sign-in's state, once.
        const QByteArray decoded = QByteArray::fromPercentEncoding(bytes);
        if (signinFuzzCodes() != codesBefore + 1 || !decoded.contains(QByteArray("state=") + signinFuzzState))
            std::abort();
    }
    return 0;
}
