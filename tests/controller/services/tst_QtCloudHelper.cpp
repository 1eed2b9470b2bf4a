/*
 * Exercises a cloud profile client against an HTTP server on the loopback address, so list
 * updates, downloads, sign-in and error handling run over real sockets with scripted answers. A
 * test puts replies into a route table, calls the client, waits for one of its two outcome signals
 * and then compares the lists, the files on disk and the requests the server recorded. Each test
 * gets a new folder, server and client, while the sign-in gateway is a process-wide object that
 * has to be deleted between tests. The last tests cover reading the service settings from an INI
 * file and moving a stored key into a protected store.
 */
#include <QtTest>

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtConcurrent>

#include <atomic>
#include <functional>
#include <memory>

#include "CFXLProfileFile.h"
#include "QtCloudHelper.h"
#include "QtCloudHelperTrovaPro2.h"
#include "DeviceCredentialStore.h"
#include "QtFXL.h"
#include "QtCloudServiceSettings.h"
#include "QtKvlGoogleGateway.h"

#include "LoopbackHttpServer.h"

// ---------------------------------------------------------------------------

class TestCloudHelper : public QtCloudHelper
{
public:
    explicit TestCloudHelper(const QString &folder)
        : QtCloudHelper(false)
    {
        // The folder is set before any request, because the path of a downloaded file is built
        // from it. The tests pass libraryPath(), which ends with a slash.
        setLibraryFolder(folder);
    }
    // Marks every text that went through the translation hook.
    QString translate(const QString &text) const override { return QStringLiteral("<") + text + QStringLiteral(">"); }
    // Counts the call without running an event loop, so the hook itself delivers no replies while
    // a list is being read.
    void processEvents() override { ++eventHookCalls; }

    // Atomic, so that the count stays right even if the hook is called from a thread other than
    // the one that reads it.
    std::atomic<int> eventHookCalls{0};
};

namespace {

// Builds one list entry as the service would send it. The isValid argument is a JSON value, not a
// bool, so that a test can pass false, the text "true", or Undefined to leave the key out
// altogether.
QJsonObject entry(const QString &uid, const QString &name, const QString &brand, const QString &category = QString(),
                  const QJsonValue &isValid = true)
{
    // The category key is present even when it is empty, so the entries here cover an empty
    // category but not a missing one.
    QJsonObject o{{"uid", uid}, {"name", name}, {"brand", brand}, {"category", category}};
    if (!isValid.isUndefined())
        o.insert("isValid", isValid);
    return o;
}

// Wraps the entries in the object with a "data" array that the client expects. An empty array
// gives {"data":[]}, which is a valid reply with no profiles, not an error.
QByteArray listBody(const QJsonArray &entries)
{
    return QJsonDocument(QJsonObject{{"data", entries}}).toJson(QJsonDocument::Compact);
}

// "Brand:name,name;Brand:name" in the order the list gives them.
QString render(const QtCloudHelper::ProfileList &list)
{
    // Flattens the list to one string, so that a single comparison checks the brands, the names
    // and their order. Brands come in key order; within a brand the entry added last comes first,
    // so A1, A2, A3 render as "NovaBeam:A3,A2,A1".
    QStringList brands;
    for (const QString &brand : list.uniqueKeys()) {
        QStringList names;
        // Equal keys lie next to each other, so the walk starts at the first entry of the brand
        // and stops when the key changes or the list ends.
        for (auto it = list.constFind(brand); it != list.cend() && it.key() == brand; ++it)
            names << it.value().sName;
        brands << brand + QLatin1Char(':') + names.join(QLatin1Char(','));
    }
    return brands.join(QLatin1Char(';'));
}

QByteArray readFile(const QString &path)
{
    // A file that cannot be opened gives an empty array, the same as an empty file. Comparing the
    // result with real profile bytes therefore also proves that the file exists.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A profile file as the service sends it: scrambled, one mode, one channel.
QByteArray profileBytes(const QByteArray &tag)
{
    // The tag is pasted into an XML attribute as it is, so it must not contain quotes, ampersands
    // or angle brackets. Giving each file its own tag makes their bytes differ, which shows
    // whether two downloads were mixed up.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SHWFILE VERSION=\"3\" TYPE=\"FXLLIBRARY\">"
                     "<FXLLIBRARY FXLNAME=\"Cloud.fxl2\"><FXLPROPERTIES FXLRDMFIXTURENAME=\""
                     + tag + "\"/><FXLMODES FXLNBMODE=\"1\"><FXLMODE FXLMODEINDEX=\"0\" FXLNBCHANNEL=\"1\">"
                             "<FXLCHANNEL FXLCHANNELTYPE=\"7\" FXLCHANNELNAME=\"Dimmer\"/></FXLMODE></FXLMODES>"
                             "</FXLLIBRARY></SHWFILE>";
    // Scrambles the text in place. Tests compare a stored file with a second call of this
    // function, so the same tag has to give the same bytes each time.
    CFXLProfileFile::transform(xml, QtFXL::profileKey());
    return xml;
}

// A Qt message handler is a plain function pointer with no room for context, so the captured lines
// go into a file-level list. The test that uses it clears the list first.
QStringList s_log;
void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    s_log << message;
}

// The bearer token that grantAccess() hands out by default. It is distinctive enough to be
// searched for in request headers and in log lines.
const QString kToken = QStringLiteral("user-token-7f3a");

} // namespace

// init() builds the fixture before each test and cleanup() takes it down after it, so tests do not
// see each other's routes, files or lists. Slots named with a _data suffix fill the table for the
// test of the same name, which then runs once per row.
class tst_QtCloudHelper : public QObject
{
    Q_OBJECT

private:
    // Root of everything a test writes: the library folder, the key files and the INI files. It is
    // removed with its contents when the object is destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Records the requests it receives and answers each through its handler. A response whose
    // third field is true is held back until a test calls respond() with the socket of the
    // request.
    std::unique_ptr<LoopbackHttpServer> m_server;
    // The client under test. Several tests reset it themselves before they end, which leaves
    // nothing for cleanup() to delete.
    std::unique_ptr<TestCloudHelper> m_helper;
    // Scripted answers: "certified", "user", or "file:<raw uid segment>".
    QHash<QString, HttpResponse> m_routes;

    // The path ends with a slash, so relative paths can be appended directly. init() does not
    // create the folder; tests that need it beforehand call mkpath().
    QString libraryPath() const { return m_dir->path() + QStringLiteral("/library/"); }
    // The protected store's key file of the tests.
    QString keyPath() const { return m_dir->path() + QStringLiteral("/keys/user.key"); }

    // Points both the service address and the reachability probe at the test server. The 3 s
    // request limit is shorter than the 5 s for which the tests wait, so a request that hangs is
    // reported by the client before the wait gives up. Fields not set here keep their defaults,
    // among them the API key and the reply size limit.
    QtCloudServiceSettings settings(int timeoutMs = 3000) const
    {
        QtCloudServiceSettings s;
        s.baseUrl = m_server->baseUrl();
        s.probeHost = QStringLiteral("127.0.0.1");
        s.probePort = m_server->port();
        s.requestTimeoutMs = timeoutMs;
        s.probeTimeoutMs = 2000;
        return s;
    }

    static quint16 closedPort()
    {
        // Listening on port 0 lets the system choose a free port. After close() nothing listens
        // there, so a connection is refused at once instead of running into a timeout, as long as
        // no other program takes the port in the meantime.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        const quint16 port = probe.serverPort();
        probe.close();
        return port;
    }

    void setOffline()
    {
        // Only the probe port changes; the base address still leads to the running server. A list
        // request sent in spite of the failed probe would therefore arrive and show up in the
        // recorded requests.
        QtCloudServiceSettings s = m_helper->serviceSettings();
        s.probePort = closedPort();
        m_helper->setServiceSettings(s);
    }

    static void grantAccess(const QString &token = kToken)
    {
        // Reuses the gateway if signIn() or an earlier call has made one, and otherwise creates
        // it. A new gateway registers itself as the instance, and cleanup() deletes it.
        QtKvlGoogleGateway *gw = QtKvlGoogleGateway::instance();
        if (!gw)
            gw = new QtKvlGoogleGateway();
        // The expiry lies an hour ahead, so the token stays valid for the whole test.
        gw->setAccessToken(token, QDateTime::currentDateTimeUtc().addSecs(3600));
    }

    // Serves one list reply and waits for its outcome.
    bool loadList(int kind, const QByteArray &body, int status = 200)
    {
        // Replaces the route left by an earlier call, so one test can load several replies in
        // turn. Kind 0 is the certified list; any other kind is served as the user's list.
        m_routes.insert(kind == 0 ? QStringLiteral("certified") : QStringLiteral("user"), HttpResponse{status, body, false});
        // The spy is connected before the request starts, so the outcome cannot slip past it.
        QSignalSpy spy(m_helper.get(), &QtCloudHelper::updateFinished);
        m_helper->updateList(kind, false);
        // wait() counts signals that arrive while it runs. False can therefore mean that no
        // outcome came within 5 s as well as that the client reported a failure, which is why
        // tests of failures also check lastError().
        if (!spy.wait(5000))
            return false;
        return spy.at(0).at(0).toBool();
    }

    // Counts only downloads; list requests do not enter into it.
    int fileRequests() const { return m_server->countOf(&HttpRequest::isFile); }

private slots:
    void initTestCase()
    {
        // Keeps the settings read by the controller's client away from the user's.
        QStandardPaths::setTestModeEnabled(true);
        // The sign-in that signIn() starts goes to a closed loopback port.
        QTcpServer probe;
        // The same trick as in closedPort(): take a free port, note it, and release it so that
        // connections to it are refused.
        probe.listen(QHostAddress::LocalHost, 0);
        const QString closed = QStringLiteral("127.0.0.1:%1").arg(probe.serverPort());
        probe.close();
        // A QSettings without arguments opens the application's default store, so these values
        // reach other code that opens that store the same way.
        QSettings signIn;
        signIn.beginGroup(QStringLiteral("SignIn"));
        // All three hosts are redirected, so it makes no difference which of them the sign-in
        // picks.
        for (const char *key : {"productionHost", "stagingHost", "coreHost"})
            signIn.setValue(QLatin1String(key), closed);
        signIn.endGroup();
        // Writes the values out at once, before any test can start a sign-in.
        signIn.sync();
    }

    void init()
    {
        // The order matters: the client needs the server's address and port for its settings, and
        // the folder for its library path, so both exist before it is created.
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        m_server.reset(new LoopbackHttpServer);
        QVERIFY(m_server->start());
        m_routes.clear();
        // Turns each request into a route key when it arrives, so a test can change the routes up
        // to that moment. The path is used in its raw, percent-encoded form:
        // "/V2/ProfileLibraries/c%3F1%23x/Download/fxl2" gives "file:c%3F1%23x".
        m_server->handler = [this](const HttpRequest &r) {
            QString key;
            if (r.isCertifiedList())
                key = QStringLiteral("certified");
            else if (r.isUserList())
                key = QStringLiteral("user");
            else if (r.isFile())
                key = QStringLiteral("file:")
                    + QString::fromLatin1(r.rawPath.mid(int(strlen("/V2/ProfileLibraries/"))).chopped(int(strlen("/Download/fxl2"))));
            // A request without a route gets a 404 with an empty body, so a test that forgets its
            // route fails quickly instead of hanging.
            return m_routes.value(key, HttpResponse{404, QByteArray(), false});
        };
        m_helper.reset(new TestCloudHelper(libraryPath()));
        m_helper->setServiceSettings(settings());
    }

    void cleanup()
    {
        // The client goes first, while the server and the folder it works with still exist. The
        // gateway follows, because it is shared by the whole process and a token left in it would
        // give the next test access it did not ask for. Deleting a null instance does nothing.
        m_helper.reset();
        delete QtKvlGoogleGateway::instance();
        m_server.reset();
        m_dir.reset();
    }

    void instanceIsTheLastClient()
    {
        // The newest client is the instance. Destroying it must clear the pointer, or later
        // callers would use a deleted object.
        QCOMPARE(QtCloudHelper::instance(), m_helper.get());
        m_helper.reset();
        QCOMPARE(QtCloudHelper::instance(), static_cast<QtCloudHelper *>(nullptr));
    }

    void certifiedListRequest()
    {
        // An empty list is enough here, because the test looks at the request and not at the
        // result.
        QVERIFY(loadList(0, listBody({})));
        // Exactly one HTTP request is expected; a connection made to test reachability must not
        // appear as a second one.
        QCOMPARE(m_server->requests.size(), 1);
        const HttpRequest &r = m_server->requests.first();
        QCOMPARE(r.method, QByteArray("GET"));
        QCOMPARE(r.rawPath, QByteArray("/V2/ProfileLibraries/"));
        // A list of pairs, not a map, because "fields" is repeated and both the repetition and the
        // order are part of the comparison.
        const QList<QPair<QString, QString>> expected{
            {"isCertificated", "true"}, {"nLimit", "-1"}, {"fields", "uid"}, {"fields", "name"},
            {"fields", "brand"}, {"fields", "category"}, {"fields", "isValid"}, {"replaceFields", "true"}};
        QCOMPARE(r.queryItems, expected);
        QCOMPARE(r.authorization, "key " + QByteArray(QtCloudServiceSettings::defaultApiKey));
    }

    void certifiedList_data()
    {
        // Every expected string is in the format of render(): brands ascending, and the latest
        // entry of a brand first.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");

        QTest::newRow("one brand, newest first")
            << listBody({entry("1", "A1", "NovaBeam"), entry("2", "A2", "NovaBeam"), entry("3", "A3", "NovaBeam")})
            << "NovaBeam:A3,A2,A1";
        // Only the JSON value true counts as valid. False, a missing key and the text "true" each
        // drop the entry, so one of the four remains.
        QTest::newRow("invalid and unmarked entries skipped")
            << listBody({entry("1", "Kept", "B"), entry("2", "False", "B", "", false), entry("3", "Missing", "B", "", QJsonValue::Undefined),
                         entry("4", "Text", "B", "", "true")})
            << "B:Kept";
        // The Zeta entries are separated by Alpha in the reply, yet they end up together, and z2
        // precedes z1 because it was added later.
        QTest::newRow("brands ascending")
            << listBody({entry("1", "z1", "Zeta"), entry("2", "a1", "Alpha"), entry("3", "z2", "Zeta"), entry("4", "m1", "Mid")})
            << "Alpha:a1;Mid:m1;Zeta:z2,z1";
        QTest::newRow("empty data") << listBody({}) << "";
    }

    void certifiedList()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        QVERIFY(loadList(0, body));
        QCOMPARE(render(m_helper->certifiedProfiles()), expected);
        // The two lists are separate: loading the certified one must leave the user's empty, and
        // its entries must not carry the user flag.
        QVERIFY(m_helper->userProfiles().isEmpty());
        for (const sFixtureLibraryInfo &e : m_helper->certifiedProfiles())
            QVERIFY(!e.bUser);
        QVERIFY(!m_helper->isCertifiedUpdateRunning());
    }

    void userListRequestAndReplacement()
    {
        // The certified list is loaded first, to show further down that user updates leave it
        // alone.
        QVERIFY(loadList(0, listBody({entry("c1", "Spot", "Cert")})));
        // The user's list needs a valid token. Without it the request is not sent, and loadList()
        // would return false after its wait.
        grantAccess();
        const QByteArray body = listBody({entry("u1", "Mine", "Own", "Wash"), entry("u2", "Other", "Own")});
        QVERIFY(loadList(1, body));
        QVERIFY(loadList(1, body)); // a second reply replaces, never appends

        // Two identical replies still give two entries. Had the second been appended, the names
        // would appear twice.
        QCOMPARE(render(m_helper->userProfiles()), QStringLiteral("Own:Other,Mine"));
        for (const sFixtureLibraryInfo &e : m_helper->userProfiles())
            QVERIFY(e.bUser);
        QCOMPARE(render(m_helper->certifiedProfiles()), QStringLiteral("Cert:Spot"));

        // The last request belongs to the second user update. It differs from the certified one by
        // its owner filter, the additional ownerUid field and the bearer token in place of the API
        // key.
        const HttpRequest &r = m_server->requests.last();
        QVERIFY(r.isUserList());
        const QList<QPair<QString, QString>> expected{
            {"ownerUid", "mine"}, {"nLimit", "-1"}, {"fields", "uid"}, {"fields", "name"}, {"fields", "brand"},
            {"fields", "category"}, {"fields", "isValid"}, {"fields", "ownerUid"}, {"replaceFields", "true"}};
        QCOMPARE(r.queryItems, expected);
        QCOMPARE(r.authorization, "bearer " + kToken.toUtf8());
    }

    void userListWithoutAccess()
    {
        m_routes.insert("user", HttpResponse{200, listBody({entry("u1", "Mine", "Own")}), false});

        // Offline: the update is remembered...
        setOffline();
        // The probe fails, so nothing is sent, but the request to retry is kept for later.
        m_helper->updateList(1, true);
        m_helper->setServiceSettings(settings());

        // ...but a reachable host without valid access sends nothing and
        // forgets the pending update all the same.
        m_helper->updateList(1, false);
        QVERIFY(!m_helper->isUserUpdateRunning());
        // Access arrives too late. Reading the list is what restarts a pending update, so the read
        // on the next line would send a request if the earlier update were still remembered.
        grantAccess();
        QVERIFY(m_helper->userProfiles().isEmpty());
        QVERIFY(!m_helper->isUserUpdateRunning());
        QCOMPARE(m_server->countOf(&HttpRequest::isUserList), 0);
    }

    void pendingUpdatesRetryWhenOnline()
    {
        m_routes.insert("certified", HttpResponse{200, listBody({entry("c1", "Spot", "Cert")}), false});
        m_routes.insert("user", HttpResponse{200, listBody({entry("u1", "Mine", "Own")}), false});
        grantAccess();

        // With a valid token in place, the failed probe is the only thing that holds the updates
        // back.
        setOffline();
        QVERIFY(!m_helper->isInternetReachable());
        m_helper->updateList(0, true);
        m_helper->updateList(1, true);
        // A call without the retry flag must not cancel the retry that was asked for two lines
        // above; the certified list is still fetched once the host is reachable.
        m_helper->updateList(0, false);
        QVERIFY(m_helper->certifiedProfiles().isEmpty()); // still offline: nothing sent
        QVERIFY(!m_helper->isCertifiedUpdateRunning());

        m_helper->setServiceSettings(settings());
        QVERIFY(m_helper->isInternetReachable());
        QSignalSpy spy(m_helper.get(), &QtCloudHelper::updateFinished);
        // Called for its side effect: reading a list with a pending update starts the request. The
        // list returned at this moment is still the old, empty one, and the new entries come with
        // the signal.
        m_helper->certifiedProfiles();
        QVERIFY(m_helper->isCertifiedUpdateRunning());
        m_helper->userProfiles();
        QVERIFY(m_helper->isUserUpdateRunning());
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 5000);
        QCOMPARE(render(m_helper->certifiedProfiles()), QStringLiteral("Cert:Spot"));
        QCOMPARE(render(m_helper->userProfiles()), QStringLiteral("Own:Mine"));
        // One request for each list, although the certified one was asked for twice while offline.
        QCOMPARE(m_server->requests.size(), 2);
    }

    void oneListRequestAtATime()
    {
        // The reply is held back, which keeps the first update outstanding for as long as the test
        // needs.
        m_routes.insert("certified", HttpResponse{200, QByteArray(), true});
        QSignalSpy spy(m_helper.get(), &QtCloudHelper::updateFinished);
        m_helper->updateList(0, false);
        // Waits until the server has the request, since its socket is needed for the answer below.
        QTRY_COMPARE_WITH_TIMEOUT(m_server->requests.size(), 1, 5000);
        QVERIFY(m_helper->isCertifiedUpdateRunning());
        m_helper->updateList(0, false); // outstanding: not sent again
        // Answers by hand. The single signal and the single recorded request then show that the
        // second call was dropped, not queued for later.
        LoopbackHttpServer::respond(m_server->requests.first().socket, HttpResponse{200, listBody({entry("1", "A", "B")}), false});
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(m_server->countOf(&HttpRequest::isCertifiedList), 1);
        QVERIFY(!m_helper->isCertifiedUpdateRunning());
    }

    void unreadableListKeepsOldOne_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("not json") << QByteArray("<html>maintenance</html>");
        // The compact text ends in "}]}", so removing three characters takes off exactly the
        // brackets that close the entry, the array and the object.
        QTest::newRow("truncated") << listBody({entry("9", "X", "Y")}).chopped(3);
        // This row and the next two are well-formed JSON. They fail on their shape, so a check for
        // parse errors alone would let them through.
        QTest::newRow("no data") << QByteArray("{\"items\":[]}");
        QTest::newRow("data not an array") << QByteArray("{\"data\":{}}");
        QTest::newRow("top-level array") << QByteArray("[{\"data\":[]}]");
    }

    void unreadableListKeepsOldOne()
    {
        QFETCH(QByteArray, body);
        // A good list comes first, so that there is something the unreadable reply could wrongly
        // clear.
        QVERIFY(loadList(0, listBody({entry("1", "Spot", "Nova")})));
        QVERIFY(!loadList(0, body));
        QCOMPARE(render(m_helper->certifiedProfiles()), QStringLiteral("Nova:Spot"));
        // The full stop stands outside the brackets: the sentence is translated without it, and it
        // is added afterwards.
        QCOMPARE(m_helper->lastError(), QStringLiteral("<The cloud service sent an unreadable profile list>."));
        QVERIFY(!m_helper->isCertifiedUpdateRunning());
    }

    void errorReplies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected"); // empty: the network layer's own text

        // With an empty message, the text of the error is used, which gives "Error code 404 :
        // Missing".
        QTest::newRow("code and text")
            << 404 << QByteArray("{\"errors\":[{\"code\":404,\"text\":\"Missing\",\"message\":\"\"}]}") << "Error code 404 : Missing";
        // The code may be a string as well as a number, a message that is not empty takes
        // precedence over the text, and only the first error of the array is reported.
        QTest::newRow("message wins")
            << 500 << QByteArray("{\"errors\":[{\"code\":\"E42\",\"text\":\"Internal\",\"message\":\"Database down\"},"
                                 "{\"code\":1,\"text\":\"second\"}]}")
            << "Error code E42 : Database down";
        // An error reply without a usable entry falls back to the network layer's description,
        // whose wording the test does not fix.
        QTest::newRow("empty errors") << 503 << QByteArray("{\"errors\":[]}") << "";
        QTest::newRow("no json") << 503 << QByteArray("Service Unavailable") << "";
        QTest::newRow("empty body") << 404 << QByteArray() << "";
    }

    void errorReplies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);

        QVERIFY(loadList(0, listBody({entry("1", "Spot", "Nova")})));
        QVERIFY(!loadList(0, body, status));
        QCOMPARE(render(m_helper->certifiedProfiles()), QStringLiteral("Nova:Spot"));
        if (expected.isEmpty()) {
            // The wording belongs to Qt, so the test asks only that there is a text and that it is
            // not in the service's own format.
            QVERIFY(!m_helper->lastError().isEmpty());
            QVERIFY(!m_helper->lastError().startsWith(QStringLiteral("Error code")));
        } else {
            QCOMPARE(m_helper->lastError(), expected);
        }
        QVERIFY(!m_helper->isCertifiedUpdateRunning());
        // The failure freed the slot: the next request goes out and succeeds.
        QVERIFY(loadList(0, listBody({entry("2", "Wash", "Nova")})));
        QCOMPARE(render(m_helper->certifiedProfiles()), QStringLiteral("Nova:Wash"));
    }

    void listTimeOut()
    {
        QVERIFY(loadList(0, listBody({entry("1", "Spot", "Nova")})));
        // A limit of 150 ms keeps the test short. It is set after the first load, so that one
        // still has the normal time to finish.
        m_helper->setServiceSettings(settings(150));
        m_routes.insert("certified", HttpResponse{200, QByteArray(), true});

        // This spy lives until the end of the test and counts two outcomes in all, the timeout and
        // the later success. A belated result of the abandoned request would be a third.
        QSignalSpy spy(m_helper.get(), &QtCloudHelper::updateFinished);
        m_helper->updateList(0, false);
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.at(0).at(0).toBool(), false);
        QCOMPARE(m_helper->lastError(), QStringLiteral("<The cloud service did not answer in time>."));
        QVERIFY(!m_helper->isCertifiedUpdateRunning());
        QCOMPARE(render(m_helper->certifiedProfiles()), QStringLiteral("Nova:Spot"));

        // No late reply can arrive any more; a new request is served normally.
        m_helper->setServiceSettings(settings());
        QVERIFY(loadList(0, listBody({entry("2", "Wash", "Nova")})));
        QCOMPARE(render(m_helper->certifiedProfiles()), QStringLiteral("Nova:Wash"));
        QCOMPARE(spy.count(), 2);
    }

    void eventHookWhilePumping()
    {
        QJsonArray entries;
        // With 25 entries, one call for every ten or part of ten makes three, which is the minimum
        // checked below.
        for (int i = 0; i < 25; ++i)
            entries.append(entry(QString::number(i), QStringLiteral("P%1").arg(i), "Nova"));
        QVERIFY(loadList(0, listBody(entries)));
        // The hook stays silent until event processing is switched on, so the first load must
        // leave the counter at zero.
        QCOMPARE(m_helper->eventHookCalls.load(), 0);

        m_helper->setProcessEvents(true);
        QVERIFY(loadList(0, listBody(entries)));
        QVERIFY(m_helper->eventHookCalls.load() >= 3); // at least once per ten entries
        // The same 25 entries were loaded twice. The size of 25, not 50, shows again that a reply
        // replaces the list.
        QCOMPARE(m_helper->certifiedProfiles().size(), 25);
    }

    void findProfiles_data()
    {
        QTest::addColumn<QString>("manufacturer");
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("names");

        // Case and separators are ignored, so "Nova-Beam" matches "NOVA BEAM". Within that brand
        // the newest entry is looked at first: "Wash 300" does not match, "Spot 300 Pro" matches
        // in part, and "Spot 300" matches exactly and ends the search. "Spot 300 Mini" of the
        // brand "Nova" is therefore not reached.
        QTest::newRow("exact match ends the search, last") << "Nova-Beam" << "spot_300" << true << "Spot 300 Pro|Spot 300";
        QTest::newRow("partial in several brands") << "nova" << "wash" << true << "Wash 300";
        // Matching works in both directions: the query may be longer than the stored name. "Spot
        // 300 Pro Max" contains both "Spot 300 Pro" and "Spot 300", but not "Spot 300 Mini".
        QTest::newRow("query contains names") << "NOVA_BEAM" << "Spot 300 Pro Max" << true << "Spot 300 Pro|Spot 300";
        QTest::newRow("unknown brand") << "Acme" << "Spot 300" << false << "";
        // The brand alone is not a match; the model has to match too.
        QTest::newRow("brand without model") << "Lumenix" << "Beam 7R" << false << "";
        QTest::newRow("empty model") << "Nova Beam" << "" << false << "";
        // A model made up of nothing but separators counts as empty and must find nothing.
        QTest::newRow("separators only") << "Nova Beam" << " - _," << false << "";
        QTest::newRow("empty manufacturer") << "" << "Spot 300" << false << "";
    }

    void findProfiles()
    {
        QFETCH(QString, manufacturer);
        QFETCH(QString, model);
        QFETCH(bool, found);
        QFETCH(QString, names);

        QVERIFY(loadList(0, listBody({entry("n1", "Spot 300", "NOVA BEAM"), entry("n2", "Spot 300 Pro", "NOVA BEAM"),
                                      entry("n3", "Wash 300", "NOVA BEAM"), entry("m1", "Spot 300 Mini", "Nova"),
                                      entry("l1", "Spot 300", "Lumenix")})));
        // Starts with the opposite of the expected value, so the check fails if the call does not
        // write its output argument.
        bool isFound = !found;
        const QList<sFixtureLibraryInfo> result = m_helper->findProfiles(manufacturer, model, isFound);
        QStringList got;
        for (const sFixtureLibraryInfo &e : result)
            got << e.sName;
        QCOMPARE(isFound, found);
        QCOMPARE(got.join(QLatin1Char('|')), names);
    }

    void findProfileByUid()
    {
        QVERIFY(loadList(0, listBody({entry("c1", "Spot", "Nova", "Heads"), entry("c2", "Wash", "Nova")})));
        grantAccess();
        QVERIFY(loadList(1, listBody({entry("u1", "Mine", "Own")})));

        bool found = false;
        sFixtureLibraryInfo e = m_helper->findProfileByUid("c1", found);
        QVERIFY(found);
        QCOMPARE(e.sName, QStringLiteral("Spot"));
        QCOMPARE(e.sCategory, QStringLiteral("Heads"));

        // The flag is still true from the search before, so this call has to set it to false
        // itself. A profile that was not found comes back as an entry with empty fields.
        e = m_helper->findProfileByUid("u1", found); // certified entries only
        QVERIFY(!found);
        QVERIFY(e.sName.isEmpty() && e.sBrand.isEmpty() && e.sCategory.isEmpty() && e.sUid.isEmpty() && !e.bUser);
    }

    void downloadAsync_data()
    {
        QTest::addColumn<bool>("user");
        QTest::addColumn<QString>("uid");
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<QByteArray>("rawPath");

        // Certified files are stored under "_cloud" by brand and then category, the user's own
        // under "_user" by category without the brand. An empty category adds no folder level.
        QTest::newRow("certified, no category, API key")
            << false << "c1" << "" << false << false << "_cloud/NOVA BEAM/Spot 300.fxl2" << QByteArray("/V2/ProfileLibraries/c1/Download/fxl2");
        // A valid token is preferred to the API key, even for a certified profile.
        QTest::newRow("certified, category, token, replaces file")
            << false << "c1" << "Moving Heads" << true << true << "_cloud/NOVA BEAM/Moving Heads/Spot 300.fxl2"
            << QByteArray("/V2/ProfileLibraries/c1/Download/fxl2");
        QTest::newRow("user, category")
            << true << "u1" << "Wash" << true << false << "_user/Wash/Spot 300.fxl2" << QByteArray("/V2/ProfileLibraries/u1/Download/fxl2");
        QTest::newRow("user, no category, replaces file")
            << true << "u1" << "" << true << true << "_user/Spot 300.fxl2" << QByteArray("/V2/ProfileLibraries/u1/Download/fxl2");
        // A question mark or hash sign left as it is would start the query or the fragment and cut
        // the path short. Both must be sent encoded, as %3F and %23.
        QTest::newRow("uid stays one path segment")
            << false << "c?1#x" << "" << false << false << "_cloud/NOVA BEAM/Spot 300.fxl2"
            << QByteArray("/V2/ProfileLibraries/c%3F1%23x/Download/fxl2");
    }

    void downloadAsync()
    {
        QFETCH(bool, user);
        QFETCH(QString, uid);
        QFETCH(QString, category);
        QFETCH(bool, signedIn);
        QFETCH(bool, existing);
        QFETCH(QString, relativePath);
        QFETCH(QByteArray, rawPath);

        // The rows for the user's own profiles need access in any case, because their list cannot
        // be loaded without it.
        if (signedIn || user)
            grantAccess();
        QVERIFY(loadList(user ? 1 : 0, listBody({entry(uid, "Spot 300", "NOVA BEAM", category)})));

        const QString path = libraryPath() + relativePath;
        if (existing) {
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            // The file object ends with this block, which writes the old content to disk and
            // closes it before the download replaces it.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old profile");
        }

        const QByteArray profile = profileBytes("Spot 300");
        // Cuts the encoded uid out of the expected path: 21 characters of "/V2/ProfileLibraries/"
        // in front and 14 of "/Download/fxl2" behind. The result is the key that the server's
        // handler computes.
        m_routes.insert(QStringLiteral("file:") + QString::fromLatin1(rawPath.mid(21).chopped(14)), HttpResponse{200, profile, false});

        bool found = false;
        // findProfileByUid() searches the certified list only, so a user entry is taken directly
        // from its list.
        sFixtureLibraryInfo e = user ? m_helper->userProfiles().first() : m_helper->findProfileByUid(uid, found);
        QSignalSpy done(m_helper.get(), &QtCloudHelper::fileDownloadFinished);
        QSignalSpy updates(m_helper.get(), &QtCloudHelper::updateFinished);
        m_helper->downloadProfileAsync(e);
        QVERIFY(done.wait(5000));
        QCOMPARE(done.at(0).at(0).toString(), uid);
        QCOMPARE(done.at(0).at(1).toBool(), true);
        // A successful download is announced by fileDownloadFinished alone; updateFinished must
        // stay silent.
        QCOMPARE(updates.count(), 0);
        QCOMPARE(m_helper->lastDownloadedFile(), path);
        // The file on disk holds the reply byte for byte, still scrambled.
        QCOMPARE(readFile(path), profile);

        const HttpRequest &r = m_server->requests.last();
        QCOMPARE(r.method, QByteArray("GET"));
        QCOMPARE(r.rawPath, rawPath);
        QVERIFY(r.queryItems.isEmpty());
        if (signedIn || user)
            QCOMPARE(r.authorization, "bearer " + kToken.toUtf8());
        else
            QCOMPARE(r.authorization, "key " + QByteArray(QtCloudServiceSettings::defaultApiKey));
    }

    void downloadFailures_data()
    {
        QTest::addColumn<QString>("uid");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");

        // The server does answer this uid with 200, so the failure comes from the client's own
        // lists and not from the network.
        QTest::newRow("uid in neither list") << "gone" << 200 << QByteArray("data") << "<Profile not found>";
        QTest::newRow("error reply")
            << "c1" << 404 << QByteArray("{\"errors\":[{\"code\":404,\"text\":\"Missing\",\"message\":\"\"}]}") << "Error code 404 : Missing";
        QTest::newRow("empty reply") << "c1" << 200 << QByteArray() << "<The cloud service sent an empty reply>.";
    }

    void downloadFailures()
    {
        QFETCH(QString, uid);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);

        QVERIFY(loadList(0, listBody({entry("c1", "Spot 300", "Nova")})));
        m_routes.insert(QStringLiteral("file:") + uid, HttpResponse{status, body, false});

        sFixtureLibraryInfo e;
        e.sUid = uid;
        QSignalSpy done(m_helper.get(), &QtCloudHelper::fileDownloadFinished);
        QSignalSpy updates(m_helper.get(), &QtCloudHelper::updateFinished);
        m_helper->downloadProfileAsync(e);
        // These failures arrive as updateFinished(false), without any fileDownloadFinished. wait()
        // needs the signal to come after the call has returned, and that holds for the unknown uid
        // as well.
        QVERIFY(updates.wait(5000));
        QCOMPARE(updates.at(0).at(0).toBool(), false);
        QCOMPARE(done.count(), 0);
        QCOMPARE(m_helper->lastError(), error);
        // Folders may have been created by then, but no file may be in them.
        QVERIFY(!QDir(libraryPath() + "_cloud").exists() || QDir(libraryPath() + "_cloud/Nova").isEmpty());
    }

    // A download is stored only when it reads as a profile; the file that
    // was there stays as it was.
    void downloadThatIsNoProfile_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("error page") << QByteArray("<html><body>502 Bad Gateway</body></html>");
        QTest::newRow("plain text") << QByteArray("profile");
        // The start of a correctly scrambled profile. Checking only how the content begins would
        // accept it.
        QTest::newRow("cut short") << profileBytes("Spot").left(120);
        // Scrambled with the right key and well-formed, but it holds scenes where a profile has
        // its library element. The content has to be checked after unscrambling.
        QByteArray scene = "<SHWFILE VERSION=\"3\"><SCENES/></SHWFILE>";
        CFXLProfileFile::transform(scene, QtFXL::profileKey());
        QTest::newRow("project, not a profile") << scene;
    }
    void downloadThatIsNoProfile()
    {
        QFETCH(QByteArray, body);
        QVERIFY(loadList(0, listBody({entry("c1", "Spot 300", "Nova")})));
        const QString path = libraryPath() + "_cloud/Nova/Spot 300.fxl2";
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(profileBytes("old"));
        // Closed by hand, because the object lives to the end of the test and the data could
        // otherwise still be in its buffer when the download runs.
        old.close();
        m_routes.insert("file:c1", HttpResponse{200, body, false});

        bool found = false;
        QSignalSpy done(m_helper.get(), &QtCloudHelper::fileDownloadFinished);
        m_helper->downloadProfileAsync(m_helper->findProfileByUid("c1", found));
        QVERIFY(done.wait(5000));
        // A reply that arrived but was not stored is reported as fileDownloadFinished with false,
        // unlike the network failures above, which use updateFinished.
        QCOMPARE(done.at(0).at(1).toBool(), false);
        QCOMPARE(m_helper->lastError(), QStringLiteral("<The cloud service sent a file that is not a fixture profile>."));
        QVERIFY(m_helper->lastDownloadedFile().isEmpty());
        QCOMPARE(readFile(path), profileBytes("old"));
        // The old file is the only one in the folder, so no temporary file of the rejected
        // download is left behind.
        QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files), QStringList{"Spot 300.fxl2"});
    }

    // Replies are held to a size: a larger one fails with a clear error and
    // changes nothing.
    void oversizedReplies_data()
    {
        QTest::addColumn<bool>("file");
        QTest::newRow("profile list") << false;
        QTest::newRow("profile file") << true;
    }
    void oversizedReplies()
    {
        QFETCH(bool, file);
        // Loaded under the default limit, before the small one is set.
        QVERIFY(loadList(0, listBody({entry("c1", "Spot 300", "Nova")})));
        QtCloudServiceSettings s = settings();
        // The limit is 1 MiB, which the message shows as "1.0 MB", and the oversized replies carry
        // 2 MiB of padding.
        s.maxReplyBytes = 1024 * 1024;
        m_helper->setServiceSettings(s);
        const QByteArray big(2 * 1024 * 1024, ' ');
        const QString expected = QStringLiteral("<The cloud service sent a reply larger than 1.0 MB>.");
        if (!file) {
            // JSON allows blanks after the document, so this reply would parse and replace the
            // list. Its size is the only thing that can make it fail.
            QVERIFY(!loadList(0, listBody({entry("c2", "Wash", "Nova")}) + big));
            QCOMPARE(m_helper->lastError(), expected);
            QCOMPARE(render(m_helper->certifiedProfiles()), QStringLiteral("Nova:Spot 300"));
            return;
        }
        m_routes.insert("file:c1", HttpResponse{200, big, false});
        bool found = false;
        QSignalSpy updates(m_helper.get(), &QtCloudHelper::updateFinished);
        // Uses the blocking call, which returns an empty path on failure.
        const QString path = m_helper->downloadProfile(m_helper->findProfileByUid("c1", found));
        QCOMPARE(path, QString());
        QCOMPARE(m_helper->lastError(), expected);
        QVERIFY(!QFileInfo::exists(libraryPath() + "_cloud/Nova/Spot 300.fxl2"));
    }

    void unwritableFile()
    {
        QVERIFY(loadList(0, listBody({entry("c1", "Spot 300", "Nova")})));
        m_routes.insert("file:c1", HttpResponse{200, profileBytes("c1"), false});
        // A plain file where the "_cloud" folder belongs.
        QVERIFY(QDir().mkpath(libraryPath()));
        // A folder cannot be created where a file of that name exists, so storing fails on any
        // platform without changing permissions.
        QFile blocker(libraryPath() + "_cloud");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        bool found = false;
        QSignalSpy done(m_helper.get(), &QtCloudHelper::fileDownloadFinished);
        m_helper->downloadProfileAsync(m_helper->findProfileByUid("c1", found));
        QVERIFY(done.wait(5000));
        QCOMPARE(done.at(0).at(1).toBool(), false);
        QVERIFY(m_helper->lastDownloadedFile().isEmpty());
        const QString path = libraryPath() + "_cloud/Nova/Spot 300.fxl2";
        // The path stands between two separately translated sentences and is not translated
        // itself.
        QCOMPARE(m_helper->lastError(), QStringLiteral("<Cannot write the downloaded file on your computer>.\n") + path
                                            + QStringLiteral("\n\n<Check your folder permission>."));
    }

    void hostileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("category");

        // Each row has one part that does not fit as a single path component. Such a name is
        // refused, not cleaned up, since a changed name could collide with another profile.
        QTest::newRow("name climbs up") << "../../escape" << "Evil" << "";
        QTest::newRow("name with backslashes") << "..\\..\\escape" << "Evil" << "";
        QTest::newRow("absolute name") << "/tmp/escape" << "Evil" << "";
        QTest::newRow("drive name") << "C:escape" << "Evil" << "";
        QTest::newRow("brand is parent") << "escape" << ".." << "";
        // Dots and blanks are not quite "..", but some file systems drop trailing ones, so the
        // name does not reliably stay what it was.
        QTest::newRow("brand of dots and blanks") << "escape" << ". ." << "";
        QTest::newRow("empty brand") << "escape" << "" << "";
        QTest::newRow("category climbs up") << "escape" << "Evil" << "../../..";
        QTest::newRow("category with separator") << "escape" << "Evil" << "a/../../b";
        // Joined from pieces, because a string literal with a zero inside would be read only up to
        // that zero.
        QTest::newRow("control character") << QString("esc") + QChar(0) + "ape" << "Evil" << "";
    }

    void hostileNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, brand);
        QFETCH(QString, category);

        QVERIFY(loadList(0, listBody({entry("c1", name, brand, category)})));
        m_routes.insert("file:c1", HttpResponse{200, profileBytes("payload"), false});

        bool found = false;
        const sFixtureLibraryInfo e = m_helper->findProfileByUid("c1", found);
        // The entry is in the list under its odd name; the refusal comes at the download, when a
        // path has to be built.
        QVERIFY(found);
        QSignalSpy done(m_helper.get(), &QtCloudHelper::fileDownloadFinished);
        m_helper->downloadProfileAsync(e);
        QVERIFY(done.wait(5000));
        QCOMPARE(done.at(0).at(1).toBool(), false);
        QVERIFY(m_helper->lastError().startsWith(
            QStringLiteral("<The cloud service sent a profile name that cannot be used as a file name>: ")));
        QVERIFY(m_helper->lastDownloadedFile().isEmpty());

        // "../../escape" below "_cloud/Evil" would end up in the library folder itself, still
        // inside the test's root. So the whole tree is searched, hidden files included, and not
        // just the expected folder. The two checks after it look at places outside the root.
        QDirIterator it(m_dir->path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        QVERIFY2(!it.hasNext(), qPrintable(it.hasNext() ? it.next() : QString()));
        QVERIFY(!QFileInfo::exists(m_dir->path() + "/../escape.fxl2"));
        QVERIFY(!QFileInfo::exists("/tmp/escape.fxl2"));
    }

    void hostileUid_data()
    {
        QTest::addColumn<QString>("uid");
        QTest::newRow("parent") << "..";
        QTest::newRow("climbs up") << "../../admin";
        QTest::newRow("separator") << "a/b";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("empty") << "";
    }

    void hostileUid()
    {
        QFETCH(QString, uid);
        // The uid is in the list, so the failure cannot be the one for an unknown profile.
        QVERIFY(loadList(0, listBody({entry(uid, "Spot", "Nova")})));
        sFixtureLibraryInfo e;
        e.sUid = uid;

        QSignalSpy updates(m_helper.get(), &QtCloudHelper::updateFinished);
        m_helper->downloadProfileAsync(e);
        // Checked without waiting: the refusal is signalled during the call itself, before any
        // request goes out.
        QCOMPARE(updates.count(), 1);
        QCOMPARE(updates.at(0).at(0).toBool(), false);
        QVERIFY(m_helper->lastError().startsWith(
            QStringLiteral("<The profile identifier received from the cloud service is not valid>: ")));
        QCOMPARE(m_helper->downloadProfile(e), QString());
        // Neither the asynchronous nor the blocking call may have contacted the server.
        QCOMPARE(fileRequests(), 0);
    }

    void blockingDownload_data()
    {
        QTest::addColumn<QString>("uid");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("hold");
        QTest::addColumn<bool>("success");

        // The hold column makes the server keep silent, so the call has to end by its own time
        // limit, which the test sets to 300 ms.
        QTest::newRow("stored") << "c1" << 200 << false << true;
        QTest::newRow("error reply") << "c1" << 500 << false << false;
        QTest::newRow("no answer") << "c1" << 200 << true << false;
        // The server would deliver a valid profile for this uid. The download fails because no
        // list contains it.
        QTest::newRow("unknown uid") << "zz" << 200 << false << false;
    }

    void blockingDownload()
    {
        QFETCH(QString, uid);
        QFETCH(int, status);
        QFETCH(bool, hold);
        QFETCH(bool, success);

        QVERIFY(loadList(0, listBody({entry("c1", "Spot 300", "Nova")})));
        m_helper->setServiceSettings(settings(300));
        m_routes.insert(QStringLiteral("file:") + uid, HttpResponse{status, profileBytes(uid.toUtf8()), hold});

        sFixtureLibraryInfo e;
        e.sUid = uid;
        QSignalSpy updates(m_helper.get(), &QtCloudHelper::updateFinished);
        // Returns only once the outcome is known, so the checks below need no waiting.
        const QString path = m_helper->downloadProfile(e);
        if (success) {
            QCOMPARE(path, libraryPath() + "_cloud/Nova/Spot 300.fxl2");
            QCOMPARE(readFile(path), profileBytes("c1"));
            QCOMPARE(m_helper->lastDownloadedFile(), path);
        } else {
            QCOMPARE(path, QString());
            QVERIFY(m_helper->lastDownloadedFile().isEmpty());
            // The failure is also signalled, exactly once, in addition to the empty path.
            QCOMPARE(updates.count(), 1);
            QVERIFY(!m_helper->lastError().isEmpty());
        }
    }

    void blockingDownloadsFromWorkers()
    {
        QVERIFY(loadList(0, listBody({entry("a", "Alpha", "Nova"), entry("b", "Beta", "Nova")})));
        // Both replies are held, so the downloads stay open until the test answers them.
        m_routes.insert("file:a", HttpResponse{200, QByteArray(), true});
        m_routes.insert("file:b", HttpResponse{200, QByteArray(), true});

        sFixtureLibraryInfo a, b;
        a.sUid = "a";
        b.sUid = "b";
        // The workers use the client through a plain pointer, so it has to outlive both of them.
        // The test waits for the two futures below.
        QtCloudHelper *helper = m_helper.get();
        QFuture<QString> first = QtConcurrent::run([helper, a] { return helper->downloadProfile(a); });
        QFuture<QString> second = QtConcurrent::run([helper, b] { return helper->downloadProfile(b); });

        // Both requests are out at once; answer them in reverse order.
        QTRY_COMPARE_WITH_TIMEOUT(fileRequests(), 2, 5000);
        QList<HttpRequest> files;
        for (const HttpRequest &r : qAsConst(m_server->requests))
            if (r.isFile())
                files << r;
        // The order in which the workers' requests arrive is not fixed. Sorting the paths
        // downwards puts b before a, so the answers come in a known order.
        std::sort(files.begin(), files.end(), [](const HttpRequest &x, const HttpRequest &y) { return x.rawPath > y.rawPath; });
        // Position 21 is the first character after "/V2/ProfileLibraries/", and the uids are one
        // letter long, so each profile is tagged with its own uid.
        for (const HttpRequest &r : qAsConst(files))
            LoopbackHttpServer::respond(r.socket, HttpResponse{200, profileBytes(r.rawPath.mid(21, 1)), false});

        QTRY_VERIFY_WITH_TIMEOUT(first.isFinished() && second.isFinished(), 5000);
        // Each worker must get the path and content of its own profile, although the answers came
        // in the other order.
        QCOMPARE(first.result(), libraryPath() + "_cloud/Nova/Alpha.fxl2");
        QCOMPARE(second.result(), libraryPath() + "_cloud/Nova/Beta.fxl2");
        QCOMPARE(readFile(first.result()), profileBytes("a"));
        QCOMPARE(readFile(second.result()), profileBytes("b"));
    }

    void blockingDownloadFromWorkerTimesOut()
    {
        QVERIFY(loadList(0, listBody({entry("a", "Alpha", "Nova")})));
        m_helper->setServiceSettings(settings(150));
        m_routes.insert("file:a", HttpResponse{200, QByteArray(), true});
        sFixtureLibraryInfo a;
        a.sUid = "a";
        QtCloudHelper *helper = m_helper.get();
        QFuture<QString> future = QtConcurrent::run([helper, a] { return helper->downloadProfile(a); });
        // Keeps the event loop of the test's thread running while the worker is blocked.
        QTRY_VERIFY_WITH_TIMEOUT(future.isFinished(), 5000);
        QCOMPARE(future.result(), QString());
        QCOMPARE(m_helper->lastError(), QStringLiteral("<The cloud service did not answer in time>."));
    }

    void signInRequestsUserList()
    {
        m_routes.insert("user", HttpResponse{200, listBody({entry("u1", "Mine", "Own")}), false});
        // Set before signing in, because the gateway takes the application and brand over from the
        // client.
        m_helper->setApplication("TrovaPro2", "BELMORA");
        m_helper->signIn();
        // Signing in twice must not subscribe twice: the single grant below may lead to only one
        // request for the user's list.
        m_helper->signIn();
        QtKvlGoogleGateway *gw = QtKvlGoogleGateway::instance();
        QVERIFY(gw);
        QCOMPARE(gw->applicationId(), QStringLiteral("TrovaPro2"));
        QCOMPARE(gw->brand(), QStringLiteral("BELMORA"));
        QVERIFY(!gw->isAccessValid());

        QSignalSpy spy(m_helper.get(), &QtCloudHelper::updateFinished);
        // Uses the gateway that signIn() created. The grant itself triggers the list request;
        // updateList() is not called here.
        grantAccess();
        QVERIFY(spy.wait(5000));
        QCOMPARE(render(m_helper->userProfiles()), QStringLiteral("Own:Mine"));
        QCOMPARE(m_server->countOf(&HttpRequest::isUserList), 1);

        m_helper->signOut();
        QVERIFY(!gw->isAccessValid());

        // The gateway outlives the client: a later grant must not reach it.
        m_helper.reset();
        grantAccess();
        // Gives calls that were queued by the grant a chance to run before the requests are
        // counted again.
        QCoreApplication::processEvents();
        QCOMPARE(m_server->countOf(&HttpRequest::isUserList), 1);
    }

    void gatewayAccess()
    {
        // Lives on the stack, so its destructor runs before cleanup(). It must clear the instance
        // pointer by then, or cleanup() would delete the object a second time.
        QtKvlGoogleGateway gw;
        QCOMPARE(QtKvlGoogleGateway::instance(), &gw);
        QSignalSpy granted(&gw, &QtKvlGoogleGateway::accessGranted);
        gw.setApplication("app", "brand");

        gw.setAccessToken("t1", QDateTime::currentDateTimeUtc().addSecs(-10));
        // The signal follows each new token, even one that has already expired, so receivers have
        // to ask isAccessValid() themselves.
        QCOMPARE(granted.count(), 1);
        QVERIFY(!gw.isAccessValid()); // expired
        gw.setAccessToken("t2", QDateTime::currentDateTimeUtc().addSecs(600));
        QVERIFY(gw.isAccessValid());

        gw.clearAccess();
        QVERIFY(!gw.isAccessValid());
        // Clearing ends the access but keeps the text of the token, so a token that is present
        // does not mean access is valid.
        QCOMPARE(gw.accessToken(), QStringLiteral("t2"));

        gw.setAccessToken("t3", QDateTime::currentDateTimeUtc().addSecs(600));
        gw.setApplication("app", "brand"); // same values: nothing changes
        QVERIFY(gw.isAccessValid());
        gw.setApplication("app", "other"); // a new sign-in client starts empty
        QVERIFY(!gw.isAccessValid());
        QVERIFY(gw.accessToken().isEmpty());
    }

    void secretsStayOutOfLogs()
    {
        // Puts the token in use, so that it could turn up in a message.
        grantAccess();
        s_log.clear();
        const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
        // A failing check leaves the function early; the guard makes sure that the previous
        // handler is back in that case too.
        const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });

        // The three failures, an error reply, an unreadable list and a timeout, make the client
        // write log lines.
        QVERIFY(!loadList(0, QByteArray("{\"errors\":[{\"code\":401,\"text\":\"Unauthorized\"}]}"), 404));
        QVERIFY(!loadList(1, QByteArray("broken")));
        m_helper->setServiceSettings(settings(150));
        m_routes.insert("file:slow", HttpResponse{200, QByteArray(), true});
        sFixtureLibraryInfo e;
        e.sUid = "slow";
        QCOMPARE(m_helper->downloadProfile(e), QString());

        // Restored before the loop, so that nothing printed from here on is added to the list
        // being read. The guard then sets the same handler once more, which changes nothing.
        qInstallMessageHandler(previous);
        // Without any captured line, the loop below would pass without having checked anything.
        QVERIFY(!s_log.isEmpty());
        for (const QString &line : qAsConst(s_log)) {
            QVERIFY2(!line.contains(QLatin1String(QtCloudServiceSettings::defaultApiKey)), qPrintable(line));
            QVERIFY2(!line.contains(kToken), qPrintable(line));
        }
    }

    void controllerClient()
    {
        // Removes the fixture's client first, so that the controller's client is the only one.
        m_helper.reset();
        QtFXL::setLibraryPath(m_dir->path() + QStringLiteral("/Merovande"));
        QtCloudHelperTrovaPro2 client;
        QCOMPARE(QtCloudHelper::instance(), static_cast<QtCloudHelper *>(&client));
        // The library path is set without a slash at the end, and the client adds it.
        QCOMPARE(client.libraryFolder(), m_dir->path() + QStringLiteral("/Merovande/"));
        QCOMPARE(client.translate(QStringLiteral("Profile not found")), QStringLiteral("Profile not found"));

        bool ran = false;
        // The queued call can run only when events are processed, so the flag proves that this
        // client's hook really does so, unlike the counting one above.
        QMetaObject::invokeMethod(this, [&ran] { ran = true; }, Qt::QueuedConnection);
        client.processEvents();
        QVERIFY(ran);

        // Downloads land in the program's profile library.
        client.setServiceSettings(settings());
        m_routes.insert("certified", HttpResponse{200, listBody({entry("c1", "Spot 300", "Nova", "Heads")}), false});
        m_routes.insert("file:c1", HttpResponse{200, profileBytes("c1"), false});
        QSignalSpy spy(&client, &QtCloudHelper::updateFinished);
        client.updateList(0, false);
        QVERIFY(spy.wait(5000));
        bool found = false;
        const QString path = client.downloadProfile(client.findProfileByUid("c1", found));
        QCOMPARE(path, m_dir->path() + QStringLiteral("/Merovande/_cloud/Nova/Heads/Spot 300.fxl2"));
        QCOMPARE(readFile(path), profileBytes("c1"));
    }

    void settingsFromFile_data()
    {
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QString>("baseUrl");
        QTest::addColumn<QString>("probeHost");
        QTest::addColumn<int>("probePort");
        QTest::addColumn<QString>("apiKey");
        QTest::addColumn<int>("requestTimeoutMs");
        QTest::addColumn<int>("probeTimeoutMs");

        const QString defBase = QString::fromLatin1(QtCloudServiceSettings::defaultBaseUrl);
        const QString defHost = QString::fromLatin1(QtCloudServiceSettings::defaultProbeHost);
        const QString defKey = QString::fromLatin1(QtCloudServiceSettings::defaultApiKey);

        QTest::newRow("defaults") << QVariantMap() << defBase << defHost << 80 << defKey << 5000 << 4000;
        // A base address without a slash at the end gets one, so that relative paths are appended
        // to it and do not replace its last part.
        QTest::newRow("overrides")
            << QVariantMap{{"baseUrl", "http://127.0.0.1:8080/api"}, {"probeHost", "probe.example.org"}, {"probePort", 8081},
                           {"apiKey", "abc123"}, {"requestTimeoutMs", 250}, {"probeTimeoutMs", 100}}
            << "http://127.0.0.1:8080/api/" << "probe.example.org" << 8081 << "abc123" << 250 << 100;
        // Each bad value falls back on its own: a scheme that is not HTTP, a port above 65535, a
        // key of blanks, a negative time and a text where a number belongs. The absent probeHost
        // keeps its default as well.
        QTest::newRow("unusable values keep defaults")
            << QVariantMap{{"baseUrl", "ftp://files.example.org/"}, {"probePort", 70000}, {"apiKey", "  "},
                           {"requestTimeoutMs", -5}, {"probeTimeoutMs", "soon"}}
            << defBase << defHost << 80 << defKey << 5000 << 4000;
        // Request paths and query items are added to the base address, so it may not bring a query
        // of its own.
        QTest::newRow("address with query refused")
            << QVariantMap{{"baseUrl", "https://cloud.example.org/V2/?x=1"}} << defBase << defHost << 80 << defKey << 5000 << 4000;
    }

    void settingsFromFile()
    {
        QFETCH(QVariantMap, values);
        QFETCH(QString, baseUrl);
        QFETCH(QString, probeHost);
        QFETCH(int, probePort);
        QFETCH(QString, apiKey);
        QFETCH(int, requestTimeoutMs);
        QFETCH(int, probeTimeoutMs);

        QSettings file(m_dir->path() + "/settings.ini", QSettings::IniFormat);
        file.beginGroup("CloudLibrary");
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            file.setValue(it.key(), it.value());
        file.endGroup();

        // Reads through the same object that was just written, so the values need not be on disk
        // yet.
        const QtCloudServiceSettings s = QtCloudServiceSettings::fromSettings(file, keyPath());
        QCOMPARE(s.baseUrl.toString(), baseUrl);
        QCOMPARE(s.probeHost, probeHost);
        QCOMPARE(int(s.probePort), probePort);
        QCOMPARE(s.apiKey, apiKey);
        QCOMPARE(s.requestTimeoutMs, requestTimeoutMs);
        QCOMPARE(s.probeTimeoutMs, probeTimeoutMs);
    }

    // An installation's own key is kept sealed in the user's protected store;
    // one in the clear (an earlier release) is read once, sealed and removed
    // from the settings file.
    void apiKeyMovesToTheProtectedStore()
    {
        const QString ini = m_dir->path() + "/moved.ini";
        {
            // The block matters: QSettings writes its changes when it is destroyed, so the file is
            // complete before the next object opens it.
            QSettings file(ini, QSettings::IniFormat);
            file.setValue("CloudLibrary/apiKey", "own-key-7c1f9e");
            file.setValue("CloudLibrary/probeHost", "probe.example.org");
        }
        {
            QSettings file(ini, QSettings::IniFormat);
            // This first read returns the key and also moves it, which is why the settings object
            // must be writable.
            const QtCloudServiceSettings s = QtCloudServiceSettings::fromSettings(file, keyPath());
            QCOMPARE(s.apiKey, QStringLiteral("own-key-7c1f9e"));
            QCOMPARE(s.probeHost, QStringLiteral("probe.example.org"));
            QVERIFY(!file.contains("CloudLibrary/apiKey"));
        }
        // Nothing of the key is left in the clear, the other settings stay.
        const QByteArray bytes = readFile(ini);
        // Searches the raw file and not the parsed settings, so a copy under another name would be
        // found too.
        QVERIFY2(!bytes.contains("own-key-7c1f9e"), bytes.constData());
        QVERIFY(bytes.contains("probe.example.org"));
        QVERIFY(bytes.contains("protectedKeys"));
        QFileInfo key(keyPath());
        QVERIFY(key.isFile());
        // The key file may give no read or write rights to the group or to others.
        QCOMPARE(key.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                      | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        // Read again from the store; the device passwords do not see it.
        QSettings again(ini, QSettings::IniFormat);
        QCOMPARE(QtCloudServiceSettings::fromSettings(again, keyPath()).apiKey, QStringLiteral("own-key-7c1f9e"));
        // The credential store shares the INI file and the key file with the API key, yet must not
        // list that key among the device credentials.
        QVERIFY(DeviceCredentialStore(ini, keyPath()).loadCredentials().isEmpty());
        // Another user's key (another key file) does not open it: the
        // shipped default is used.
        QSettings other(ini, QSettings::IniFormat);
        // A sealed value that cannot be opened counts as not set; it leads neither to an error nor
        // to an unreadable key.
        QCOMPARE(QtCloudServiceSettings::fromSettings(other, m_dir->path() + "/keys/other.key").apiKey,
                 QString::fromLatin1(QtCloudServiceSettings::defaultApiKey));
    }
};

// Creates a core application without a GUI, which supplies the event loop that sockets, timers and
// queued calls need. The moc output is included below because the test class is declared in this
// source file.
QTEST_GUILESS_MAIN(tst_QtCloudHelper)
#include "tst_QtCloudHelper.moc"
