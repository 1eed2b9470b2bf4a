// The update check against a release service on 127.0.0.1: off unless every
// address is configured, an installer kept only with the digest the trusted
// checksum list gives for its base name, nothing written otherwise, and the
// release choice and date rules.

#include "QDialogSoftwareUpdate.h"
#include "TrovaPro2UpdateCheck.h"

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Answers GET requests from a table of paths; anything else is a 404.
class UpdateCheckServer : public QTcpServer
{
public:
    // Bodies by request path, looked up when a request arrives, so a test can fill or change the
    // table while the server already listens.
    QHash<QString, QByteArray> files;
    // Paths whose requests are read and never answered.
    QStringList silent;
    // Paths of complete requests in order of arrival, the silent ones included, because answer()
    // records a path before it decides on a reply.
    QStringList requested;

    // Port 0 lets the system pick a free port, so url() has a usable port only once listen() has
    // succeeded; init() checks that with isListening().
    UpdateCheckServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            // Takes whatever is pending in one go, so no connection waits for a later signal if
            // several are queued when this runs.
            while (QTcpSocket *s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] { answer(s); });
                // deleteLater because the socket is still emitting its own signal here. A socket
                // on a silent path may never get this far; it is a child of the server and goes
                // when the server is deleted.
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        listen(QHostAddress::LocalHost, 0);
    }
    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path));
    }

private:
    // Runs at every readyRead, which may bring only part of a request. The bytes so far are kept
    // in a property of the socket, and nothing happens until the blank line that ends the headers
    // is there. A request arriving as "GET /sums.txt HT" and then its remainder is thus recorded
    // once, with its whole path.
    void answer(QTcpSocket *s)
    {
        const QByteArray request = s->property("buffer").toByteArray() + s->readAll();
        s->setProperty("buffer", request);
        if (!request.contains("\r\n\r\n"))
            return;
        // The second word of the request line: "GET /sums.txt HTTP/1.1" gives "/sums.txt".
        // value(1) yields an empty path when there is no second word, where at(1) would be out of
        // range.
        const QString path = QString::fromLatin1(request.split(' ').value(1));
        requested << path;
        if (silent.contains(path))
            return;
        QByteArray reply;
        // Asks for the key and not for a non-empty body, so an entry with no bytes is a 200 of
        // length 0 and not a 404. anEmptyInstallerIsNotKept depends on this.
        if (files.contains(path)) {
            const QByteArray body = files.value(path);
            reply = "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size())
                    + "\r\nConnection: close\r\n\r\n" + body;
        } else {
            reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        }
        s->write(reply);
        // Closes only after the written bytes have been sent, so the reply is not cut short; the
        // disconnected signal then disposes of the socket.
        s->disconnectFromHost();
    }
};

// Builds a list with one release. The number of a placeholder picks its argument, not its
// position: %3, the release id, comes first in the text but takes the third argument. The values
// go into the JSON as they are, so a file name passed here must hold no quote or backslash.
QByteArray updateCheckReleases(const QString &date, const QString &fileName, const QString &release = "OFFICIAL")
{
    return QStringLiteral("{\"fms_file_filename\":\"TrovaPro2\",\"versions\":["
                          "{\"version_release_id\":\"%3\",\"version_date\":\"%1\",\"version_name\":\"Version 2.6.0\","
                          "\"version_filename\":\"%2\",\"version_changelog\":\"\"}]}")
        .arg(date, fileName, release)
        .toUtf8();
}

} // namespace

// Each test, and each row of a table, gets a new server and a new check from init(). A test fills
// the server's table, starts the check through run() or its own spy, then compares the result with
// what was signalled, asked, told and left in the target folder.
class TestUpdateCheck : public QObject
{
    Q_OBJECT

    QTemporaryDir target;
    // Both objects are made in init() and deleted in cleanup(), so they are valid only inside a
    // test.
    UpdateCheckServer *server = nullptr;
    TrovaPro2UpdateCheck *check = nullptr;
    // Questions as "title|text" and notices as text alone, filled by the callbacks set in init();
    // their sizes count how often the user would have been disturbed.
    QStringList asked;
    QStringList told;
    const QByteArray installer = QByteArray("#!/bin/sh\necho installer\n");

    // Starts a check and waits for its end. The spy is set up before check() so that a finished
    // signal sent during the call is not missed. A wait that runs out also returns NetworkError,
    // so a test that must tell a hanging check from a failed one needs its own spy.
    TrovaPro2UpdateCheck::Result run(bool silent, bool force)
    {
        QSignalSpy done(check, &TrovaPro2UpdateCheck::finished);
        // A false return counts as Off only if nothing was signalled; if finished did come, its
        // result is the one that is returned.
        if (!check->check(silent, force) && done.isEmpty())
            return TrovaPro2UpdateCheck::Off;
        // wait() looks for a further signal, so it is called only when none has come yet;
        // otherwise a check that ended at once would cost the full 20 seconds.
        if (done.isEmpty() && !done.wait(20000))
            return TrovaPro2UpdateCheck::NetworkError;
        return done.first().first().value<TrovaPro2UpdateCheck::Result>();
    }

private slots:
    void init()
    {
        QVERIFY(target.isValid());
        // The temporary folder lives as long as the test object, so files kept by an earlier test
        // are removed here. This deletes the folder itself too, hence the mkpath() after it; a
        // leftover setup.sh would spoil the comparisons of the folder's content.
        QDir(target.path()).removeRecursively();
        QDir().mkpath(target.path());
        server = new UpdateCheckServer;
        QVERIFY(server->isListening());
        check = new TrovaPro2UpdateCheck;
        check->setTargetFolder(target.path());
        check->setAddresses(server->url("/api/releases"), server->url("/files"), server->url("/sums.txt"));
        asked.clear();
        told.clear();
        // Accepts the offer by default, so the check goes on to the checksum list and the
        // download. Tests about the question alone replace this with one that declines.
        check->setAsk([this](const QString &title, const QString &text) {
            asked << title + QLatin1Char('|') + text;
            return true;
        });
        check->setInform([this](const QString &, const QString &text) { told << text; });
        // The files address is a base: with "/files" configured, setup.sh is expected at
        // "/files/Version/setup.sh".
        server->files[QStringLiteral("/files/Version/setup.sh")] = installer;
    }
    void cleanup()
    {
        // The check goes first, while the server it may still be talking to exists.
        delete check;
        delete server;
    }

    void offUnlessEveryAddressIsConfigured_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("sums");
        QTest::newRow("nothing") << QString() << QString();
        QTest::newRow("no checksum list") << QStringLiteral("https://updates.example.org/api") << QString();
        QTest::newRow("plain http outside") << QStringLiteral("http://updates.example.org/api")
                                            << QStringLiteral("https://updates.example.org/sums");
        QTest::newRow("file scheme") << QStringLiteral("file:///tmp/api") << QStringLiteral("https://u.example.org/s");
    }
    void offUnlessEveryAddressIsConfigured()
    {
        QFETCH(QString, service);
        QFETCH(QString, sums);
        check->setAddresses(QUrl(service), QUrl(QStringLiteral("https://updates.example.org/files")), QUrl(sums));
        QVERIFY(!check->isEnabled());
        // Forced on purpose: force may offer a release that is not newer, but it must not get past
        // missing addresses.
        QCOMPARE(run(false, true), TrovaPro2UpdateCheck::Off);
        // Would show a request if the addresses set by init() were still in use.
        QVERIFY(server->requested.isEmpty());
        QVERIFY(asked.isEmpty());
    }

    // Both kinds of slash end a folder part, so "C:\Windows\setup.exe" gives "setup.exe". A
    // leading dot is part of the name and stays, but ".." is no file name. An empty result means
    // that nothing usable was offered, as with "folder/", which has nothing after its last slash.
    void onlyTheBaseNameOfTheOfferedFileIsUsed_data()
    {
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("kept");
        QTest::newRow("plain") << "setup.sh" << "setup.sh";
        QTest::newRow("parent folders") << "../../.bashrc" << ".bashrc";
        QTest::newRow("absolute") << "/usr/bin/setup.sh" << "setup.sh";
        QTest::newRow("backslashes") << "C:\\Windows\\setup.exe" << "setup.exe";
        QTest::newRow("dot dot") << ".." << "";
        QTest::newRow("trailing slash") << "folder/" << "";
        QTest::newRow("empty") << "" << "";
    }
    void onlyTheBaseNameOfTheOfferedFileIsUsed()
    {
        QFETCH(QString, offered);
        QFETCH(QString, kept);
        QCOMPARE(TrovaPro2UpdateCheck::safeFileName(offered), kept);
    }

    void aNewerReleaseWithItsTrustedDigestIsKept()
    {
        // The offered name has parent folders, while the checksum list and the server know only
        // "setup.sh". The test passes only if the stripped name is used for the lookup, the
        // download and the file on disk alike.
        server->files[QStringLiteral("/api/releases")] = updateCheckReleases("2026-09-01", "../../setup.sh");
        // A line of the list is the digest in hex, two spaces and the file name.
        server->files[QStringLiteral("/sums.txt")] =
            QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex() + "  setup.sh\n";
        QSignalSpy ready(check, &TrovaPro2UpdateCheck::installerReady);
        QCOMPARE(run(true, false), TrovaPro2UpdateCheck::Ready);
        // The run was silent and still asks: silent holds back notices, not the offer of a newer
        // release.
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked.first().contains(QStringLiteral("2.6.0")));
        const QString path = QDir(target.path()).filePath(QStringLiteral("setup.sh"));
        QCOMPARE(ready.count(), 1);
        QCOMPARE(ready.first().first().toString(), path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), installer);
        // Compares the whole listing, so a partial or temporary file left beside the installer
        // would fail the test too.
        QCOMPARE(QDir(target.path()).entryList(QDir::Files), QStringList{QStringLiteral("setup.sh")});
    }

    // The main window's download dialog fetches the installer, with the
    // digest the checksum list trusts; what it keeps is handed on.
    void theDownloadDialogFetchesTheInstaller()
    {
        server->files[QStringLiteral("/api/releases")] = updateCheckReleases("2026-09-01", "setup.sh");
        const QByteArray digest = QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex();
        server->files[QStringLiteral("/sums.txt")] = digest + "  setup.sh\n";
        // The dialog deletes itself when closed, and QPointer then becomes null, so the delete at
        // the end of the test is right whether or not it has closed.
        QPointer<QDialogSoftwareUpdate> dialog;
        QStringList errors;
        // Captures the test's locals by reference, so it may run only while this test function
        // does. A failing comparison inside leaves just this function, not the test.
        check->setDownloader([&](const QUrl &address, const QString &path, const QByteArray &trusted,
                                 std::function<void(const QString &)> done) {
            QCOMPARE(trusted, digest);
            dialog = new QDialogSoftwareUpdate;
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->setErrorHandler([&errors](const QString &text) { errors << text; });
            // With the dialog as context, the connection holding done lasts no longer than the
            // dialog.
            QObject::connect(dialog.data(), &QDialogSoftwareUpdate::downloadFinished, dialog.data(), std::move(done));
            QVERIFY(dialog->download(address, path, trusted));
        });
        QSignalSpy ready(check, &TrovaPro2UpdateCheck::installerReady);
        QCOMPARE(run(false, false), TrovaPro2UpdateCheck::Ready);
        QVERIFY(errors.isEmpty());
        const QString path = QDir(target.path()).filePath(QStringLiteral("setup.sh"));
        QCOMPARE(ready.count(), 1);
        QCOMPARE(ready.first().first().toString(), path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), installer);
        delete dialog;
    }

    // The list carries the correct digest of zero bytes, so the checksum comparison alone would
    // let this file through. It has to be refused for being empty, which counts as a failed
    // download.
    void anEmptyInstallerIsNotKept()
    {
        server->files[QStringLiteral("/files/Version/setup.sh")] = QByteArray();
        server->files[QStringLiteral("/api/releases")] = updateCheckReleases("2026-09-01", "setup.sh");
        server->files[QStringLiteral("/sums.txt")] =
            QCryptographicHash::hash(QByteArray(), QCryptographicHash::Sha256).toHex() + "  setup.sh\n";
        QSignalSpy ready(check, &TrovaPro2UpdateCheck::installerReady);
        QCOMPARE(run(true, false), TrovaPro2UpdateCheck::NetworkError);
        QCOMPARE(ready.count(), 0);
        QCOMPARE(QDir(target.path()).entryList(QDir::Files), QStringList());
    }

    void withoutTheRightDigestNothingIsKept_data()
    {
        QTest::addColumn<QByteArray>("sums");
        QTest::addColumn<int>("result");
        // A well-formed digest of other data, so the first row gets as far as the comparison and
        // ends in ChecksumMismatch. An entry that is missing or is not a digest counts as no
        // checksum at all.
        const QByteArray wrong = QCryptographicHash::hash("other", QCryptographicHash::Sha256).toHex();
        QTest::newRow("wrong digest") << wrong + "  setup.sh\n" << int(TrovaPro2UpdateCheck::ChecksumMismatch);
        QTest::newRow("no entry for the file") << wrong + "  other.sh\n" << int(TrovaPro2UpdateCheck::NoChecksum);
        QTest::newRow("malformed digest") << QByteArray("xyz  setup.sh\n") << int(TrovaPro2UpdateCheck::NoChecksum);
        QTest::newRow("no list") << QByteArray() << int(TrovaPro2UpdateCheck::NoChecksum);
    }
    void withoutTheRightDigestNothingIsKept()
    {
        QFETCH(QByteArray, sums);
        QFETCH(int, result);
        server->files[QStringLiteral("/api/releases")] = updateCheckReleases("2026-09-01", "setup.sh");
        // An empty column leaves the path out of the table, so the list is a 404 and not an empty
        // file.
        if (!sums.isEmpty())
            server->files[QStringLiteral("/sums.txt")] = sums;
        QSignalSpy ready(check, &TrovaPro2UpdateCheck::installerReady);
        QCOMPARE(int(run(true, false)), result);
        QCOMPARE(ready.count(), 0);
        QCOMPARE(QDir(target.path()).entryList(QDir::Files), QStringList());
    }

    // The limit is 2026-07-27: a release of that day is not newer and is offered only when forced,
    // one of 2026-07-28 is offered unforced. Without an offer, silent decides whether the user
    // hears that the program is up to date.
    void releaseDatesDecideWhatIsOffered_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("force");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<int>("asks");
        QTest::addColumn<int>("tells");
        QTest::newRow("build date, silent") << "2026-07-27" << false << true << 0 << 0;
        QTest::newRow("build date, told") << "2026-07-27" << false << false << 0 << 1;
        QTest::newRow("build date, forced") << "2026-07-27" << true << true << 1 << 0;
        QTest::newRow("a day later") << "2026-07-28" << false << true << 1 << 0;
    }
    void releaseDatesDecideWhatIsOffered()
    {
        QFETCH(QString, date);
        QFETCH(bool, force);
        QFETCH(bool, silent);
        QFETCH(int, asks);
        QFETCH(int, tells);
        // Declining ends the check at the question, so no checksum list or download is needed and
        // only the question is counted.
        check->setAsk([this](const QString &title, const QString &text) {
            asked << title + QLatin1Char('|') + text;
            return false;
        });
        server->files[QStringLiteral("/api/releases")] = updateCheckReleases(date, "setup.sh");
        run(silent, force);
        QCOMPARE(asked.size(), asks);
        QCOMPARE(told.size(), tells);
        if (tells)
            QVERIFY(told.first().contains(QStringLiteral("is the latest.")));
    }

    void onlyDebugReleasesOfferTheLastOne()
    {
        server->files[QStringLiteral("/api/releases")] = updateCheckReleases("2026-10-01", "setup.sh", "DEBUG");
        check->setAsk([this](const QString &title, const QString &text) {
            asked << title + QLatin1Char('|') + text;
            return false;
        });
        // Declined can only come from the question, so a list whose single release is marked DEBUG
        // still led to an offer.
        QCOMPARE(run(true, false), TrovaPro2UpdateCheck::Declined);
        QCOMPARE(asked.size(), 1);
    }

    // A manual check whose reply is no release list tells so, in the box a
    // failed check uses; a silent one tells nothing.
    void anUnreadableReplyIsReportedUnlessSilent_data()
    {
        // Four ways to be no release list: not JSON, JSON with an array at the top, an object
        // without versions, and an object without the program's name.
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("a web page") << QByteArray("<html><body>Service unavailable</body></html>");
        QTest::newRow("a list, not an object") << QByteArray("[1, 2, 3]");
        QTest::newRow("no releases") << QByteArray("{\"fms_file_filename\":\"TrovaPro2\"}");
        QTest::newRow("no program") << QByteArray("{\"versions\":[]}");
    }
    void anUnreadableReplyIsReportedUnlessSilent()
    {
        QFETCH(QByteArray, body);
        server->files[QStringLiteral("/api/releases")] = body;
        QCOMPARE(run(false, false), TrovaPro2UpdateCheck::NoRelease);
        QCOMPARE(told.size(), 1);
        QVERIFY(told.first().startsWith(QStringLiteral("Error checking for new version.")));
        QVERIFY(told.first().contains(QStringLiteral("could not be read")));
        told.clear();
        // Runs the same object a second time, so this also needs a finished check to be able to
        // start again. Silent changes what is told, not the result.
        QCOMPARE(run(true, false), TrovaPro2UpdateCheck::NoRelease);
        QVERIFY(told.isEmpty());
        QVERIFY(asked.isEmpty());
    }

    // A service that takes the request and never answers is given up on
    // after the time limit: a failed check, told when asked for by hand,
    // and no question later. The same for the checksum list.
    void aServiceThatNeverAnswersIsGivenUpOn_data()
    {
        // Only a silent release list is told as a failed check. When the checksum list is silent
        // the result is NoChecksum and nothing is told through this callback, although the check
        // was started by hand.
        QTest::addColumn<QString>("silentPath");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("toldCount");
        QTest::newRow("release list") << QStringLiteral("/api/releases") << int(TrovaPro2UpdateCheck::NetworkError) << 1;
        QTest::newRow("checksum list") << QStringLiteral("/sums.txt") << int(TrovaPro2UpdateCheck::NoChecksum) << 0;
    }
    void aServiceThatNeverAnswersIsGivenUpOn()
    {
        QFETCH(QString, silentPath);
        QFETCH(int, result);
        QFETCH(int, toldCount);
        QCOMPARE(check->timeout(), TrovaPro2UpdateCheck::DefaultTimeoutMs);
        check->setTimeout(300);
        // A date far ahead makes sure the release is offered and accepted, which is what leads to
        // the request for the checksum list. In the first row this entry is not served, because
        // answer() looks at silent first.
        server->files[QStringLiteral("/api/releases")] = updateCheckReleases(QStringLiteral("2099-01-01"), "setup.sh");
        server->silent << silentPath;
        // Its own spy in place of run(), which turns a wait that ran out into NetworkError. That
        // is the very result the first row expects, so a check that never ended would pass there.
        QSignalSpy done(check, &TrovaPro2UpdateCheck::finished);
        QVERIFY(check->check(false, false));
        // Generous: the limit is 300 ms; without one the check never ends.
        QVERIFY(done.wait(20000));
        QCOMPARE(int(done.first().first().value<TrovaPro2UpdateCheck::Result>()), result);
        // The request did arrive, so the result comes from the silence and not from a failed
        // connection.
        QVERIFY(server->requested.contains(silentPath));
        QCOMPARE(told.size(), toldCount);
        if (toldCount)
            QVERIFY(told.first().startsWith(QStringLiteral("Error checking for new version.")));
        QVERIFY(QDir(target.path()).entryList(QDir::Files).isEmpty());
    }

    void aServiceErrorIsReportedUnlessSilent()
    {
        // No release list at that address: 404.
        QCOMPARE(run(false, false), TrovaPro2UpdateCheck::NetworkError);
        QCOMPARE(told.size(), 1);
        QVERIFY(told.first().startsWith(QStringLiteral("Error checking for new version.")));
        told.clear();
        // The result is the same for a silent check; only the notice is left out.
        QCOMPARE(run(true, false), TrovaPro2UpdateCheck::NetworkError);
        QVERIFY(told.isEmpty());
    }
};

// The main made here sets up the application object that the event loop and the download dialog
// need. The moc output is included below because the class with Q_OBJECT is defined in this source
// file.
QTEST_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
