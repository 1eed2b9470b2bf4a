// The update check's replies: the release list (JSON), the list of trusted
// checksums and the installer, as a service (or someone in its place)
// may answer them, served over loopback to the real check. The check must
// end without fault, and keep an installer only inside its folder, whole,
// and only when its SHA-256 is the one the checksum list gives its name.

#include "FuzzQtSupport.h"

#include "TrovaPro2UpdateCheck.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstdlib>

namespace {

// Answers /list, /sums and anything under /files/ with the input's parts.
class UpdateReplyServer : public QTcpServer
{
public:
    QByteArray list;
    QByteArray sums;
    QByteArray installer;

    UpdateReplyServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection()) {
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                connect(s, &QTcpSocket::readyRead, s, [this, s] { answer(s); });
            }
        });
        listen(QHostAddress(QHostAddress::LocalHost), 0);
    }

    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path));
    }

private:
    void answer(QTcpSocket *s)
    {
        const QByteArray request = s->property("buffer").toByteArray() + s->readAll();
        s->setProperty("buffer", request);
        if (!request.contains("\r\n\r\n"))
            return;
        const QByteArray path = request.split(' ').value(1);
        const QByteArray body = path == "/list" ? list : path == "/sums" ? sums : installer;
        s->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size())
                 + "\r\nConnection: close\r\n\r\n" + body);
        s->disconnectFromHost();
    }
};

UpdateReplyServer *updateReplyServer()
{
    static UpdateReplyServer *server = new UpdateReplyServer;
    return server;
}

QString updateReplyFolder()
{
    return trovafuzz::scratchFolder().path() + QStringLiteral("/installers");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    trovafuzz::initialiseQt(argc, argv);
    if (trovafuzz::seedFolder()) {
        const QByteArray installer = "#!/bin/sh\necho installer\n";
        const QByteArray digest = QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex();
        const QByteArray list = "{\"fms_file_filename\":\"TrovaPro2\",\"versions\":[{\"version_release_id\":"
                                "\"OFFICIAL\",\"version_date\":\"2031-02-03\",\"version_name\":\"Version 2.6.0\","
                                "\"version_filename\":\"setup.sh\",\"version_changelog\":\"\"}]}";
        const QList<QByteArray> seeds = {
            list + '\0' + digest + "  setup.sh\n" + '\0' + installer,
            list + '\0' + QByteArray(64, '0') + "  setup.sh\n" + '\0' + installer,
            QByteArray("{\"fms_file_filename\":\"T\",\"versions\":[{\"version_release_id\":\"BETA\","
                       "\"version_date\":\"2040-01-01\",\"version_filename\":\"../../x.sh\"}]}")
                + '\0' + digest + " x.sh\n" + '\0' + installer,
            QByteArray("[]") + '\0' + '\0'};
        trovafuzz::writeSeedsAndExit("update_reply", trovafuzz::seedsOf(seeds));
    }
    QDir().mkpath(updateReplyFolder());
    updateReplyServer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 2 * 1024 * 1024)
        return trovafuzz::PassedOver;
    const QByteArray bytes = trovafuzz::bytesOf(data, size);
    UpdateReplyServer *server = updateReplyServer();
    const QList<QByteArray> parts = bytes.split('\0');
    server->list = parts.value(0);
    server->sums = parts.value(1);
    server->installer = bytes.mid(parts.value(0).size() + parts.value(1).size() + 2);

    const QString folder = updateReplyFolder();
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    TrovaPro2UpdateCheck check;
    check.setBuildDate(QDate(2020, 1, 1));
    check.setTargetFolder(folder);
    check.setAddresses(server->url(QStringLiteral("/list")), server->url(QStringLiteral("/files")),
                       server->url(QStringLiteral("/sums")));
    check.setAsk([](const QString &, const QString &) { return true; });
    check.setInform([](const QString &, const QString &) {});
    bool done = false;
    TrovaPro2UpdateCheck::Result result = TrovaPro2UpdateCheck::Off;
    QString kept;
    QObject::connect(&check, &TrovaPro2UpdateCheck::finished, [&](TrovaPro2UpdateCheck::Result r) {
        done = true;
        result = r;
    });
    QObject::connect(&check, &TrovaPro2UpdateCheck::installerReady, [&](const QString &path) { kept = path; });
    if (!check.check(true, bytes.size() % 2 == 1))
        std::abort(); // the addresses are configured
    QElapsedTimer spent;
    spent.start();
    while (!done && spent.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!done)
        std::abort(); // the check never ended
    if (!kept.isEmpty()) {
        const QFileInfo file(kept);
        // Inside the folder, named by its base name, whole, trusted.
        if (result != TrovaPro2UpdateCheck::Ready || file.absolutePath() != QFileInfo(folder).absoluteFilePath())
            std::abort();
        QFile in(kept);
        if (!in.open(QIODevice::ReadOnly) || in.readAll() != server->installer)
            std::abort();
        const QByteArray digest = QCryptographicHash::hash(server->installer, QCryptographicHash::Sha256).toHex();
        if (TrovaPro2UpdateCheck::checksumFor(server->sums, file.fileName()).toLower() != digest)
            std::abort();
    } else if (result == TrovaPro2UpdateCheck::Ready) {
        std::abort(); // ready without an installer
    }
    // Nothing is written outside the folder.
    const QStringList outside = QDir(trovafuzz::scratchFolder().path())
                                    .entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &name : outside) {
        if (name.endsWith(QLatin1String(".sh")) || name.endsWith(QLatin1String(".exe")))
            std::abort();
    }
    return 0;
}
