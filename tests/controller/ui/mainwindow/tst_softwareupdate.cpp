// The update download: only a complete, non-empty file with the trusted
// checksum is kept; every other outcome is told and leaves no file.
#include "QDialogSoftwareUpdate.h"

#include <QCryptographicHash>
#include <QDir>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Answers every request with the same reply, then closes.
class SoftwareUpdateServer
{
public:
    explicit SoftwareUpdateServer(const QByteArray &reply)
    {
        // Port 0 lets the system pick a free port, so the address is known only once the server
        // listens; url() reads the port back from it.
        server.listen(QHostAddress::LocalHost, 0);
        // The lambdas hold their own copy of the reply, because requests arrive from the event
        // loop long after the constructor has returned.
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, reply] {
            QTcpSocket *socket = server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, reply] {
                socket->readAll();
                socket->write(reply);
                socket->flush();
                // Closing waits until the written bytes are out, so the client gets the whole
                // reply before it sees the end of the connection.
                socket->disconnectFromHost();
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/setup.exe").arg(server.serverPort())); }
    QTcpServer server;
};

// The announced length is separate from the body so that a reply can promise more than it
// delivers: the "cut short" row announces 100000 bytes and sends 5000.
QByteArray softwareUpdateReply(const QByteArray &body, qint64 announced)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
           + QByteArray::number(announced) + "\r\nConnection: close\r\n\r\n" + body;
}

// SHA-256 as 64 lowercase hex digits, the form in which the tests hand the checksum to the dialog.
QByteArray softwareUpdateDigest(const QByteArray &body)
{
    return QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex();
}
} // namespace

class TestSoftwareUpdate : public QObject
{
    Q_OBJECT
private slots:
    void download_data()
    {
        const QByteArray body(100000, 'x');
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QByteArray>("digest");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("error");
        QTest::newRow("complete") << softwareUpdateReply(body, body.size()) << softwareUpdateDigest(body) << true
                                  << QString();
        QTest::newRow("cut short") << softwareUpdateReply(body.left(5000), body.size()) << softwareUpdateDigest(body)
                                   << false << QStringLiteral("The download");
        // The digest is the right one for an empty body, so only the emptiness itself can be the
        // reason for refusing this download.
        QTest::newRow("empty") << softwareUpdateReply(QByteArray(), 0) << softwareUpdateDigest(QByteArray()) << false
                               << QStringLiteral("The download is empty");
        // Length and body agree here, which leaves the checksum as the only thing that can fail.
        QTest::newRow("other checksum") << softwareUpdateReply(body, body.size()) << softwareUpdateDigest("other")
                                        << false << QStringLiteral("The download does not match its trusted checksum");
        QTest::newRow("not found") << QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
                                   << softwareUpdateDigest(body) << false << QStringLiteral("The download failed");
    }
    void download()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, digest);
        QFETCH(bool, kept);
        QFETCH(QString, error);
        SoftwareUpdateServer server(reply);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("setup.exe"));
        QDialogSoftwareUpdate dialog;
        QStringList told;
        dialog.setErrorHandler([&told](const QString &text) { told << text; });
        // The spy has to exist before the download starts, or an early signal would be missed.
        // wait() counts only signals that arrive while it runs, so the dialog must finish from the
        // event loop and not inside download().
        QSignalSpy finished(&dialog, &QDialogSoftwareUpdate::downloadFinished);
        QVERIFY(dialog.download(server.url(), target, digest));
        QVERIFY(finished.wait(10000));
        QCOMPARE(QFileInfo::exists(target), kept);
        QCOMPARE(dialog.filePath(), kept ? target : QString());
        QCOMPARE(told.isEmpty(), kept);
        // The comparison above returns from the test if nothing was told, so first() has an entry
        // to read here. Only the start of the message is compared, which leaves room for details
        // after it.
        if (!kept)
            QVERIFY2(told.first().startsWith(error), qPrintable(told.first()));
        // Nothing but the file itself is left in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), kept ? QStringList{QStringLiteral("setup.exe")} : QStringList());
    }

    void noTrustedChecksumNoDownload()
    {
        // The server would deliver a complete body of 3 bytes, so the refusal can come only from
        // the empty checksum.
        SoftwareUpdateServer server(softwareUpdateReply("abc", 3));
        QTemporaryDir dir;
        QDialogSoftwareUpdate dialog;
        QStringList told;
        dialog.setErrorHandler([&told](const QString &text) { told << text; });
        // The refusal is immediate: false is returned and the one message is already told, without
        // a turn of the event loop.
        QVERIFY(!dialog.download(server.url(), dir.filePath(QStringLiteral("setup.exe")), QByteArray()));
        QVERIFY(!dialog.isRunning());
        QCOMPARE(told.size(), 1);
        QVERIFY(dialog.filePath().isEmpty());
    }
};

QTEST_MAIN(TestSoftwareUpdate)
#include "tst_softwareupdate.moc"
