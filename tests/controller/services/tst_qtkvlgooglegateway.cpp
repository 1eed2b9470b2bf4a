#include "QtCloudHelper.h"
#include "QtCloudServiceSettings.h"
#include "QtKvlGoogleGateway.h"
#include "SignInTestSupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

QJsonObject gatewayEntry(const QString &id, const QString &brand, const QString &clientId)
{
    return QJsonObject{{"application_id", id}, {"application_brand", brand}, {"client_id", clientId}};
}

} // namespace

class tst_QtKvlGoogleGateway : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SignInTest::Service> m_service;
    std::unique_ptr<SignInTest::SignInService> m_signIn;
    std::unique_ptr<SignInTest::Browser> m_browser;
    std::unique_ptr<SignInTest::Clock> m_clock;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QtCloudHelper> m_helper;
    QString m_tokenPath;
    // The Authorization header of each user-list request.
    QList<QByteArray> m_listAuthorizations;

    static const char *listPath() { return "/V2/ProfileLibraries/"; }

    QtKvlGoogleGateway *gateway()
    {
        QtKvlGoogleGateway *gw = QtKvlGoogleGateway::instance();
        gw->setApplication(QStringLiteral("TrovaPro2"), QStringLiteral("BELMORA"));
        return gw;
    }

    // Signs in through the cloud client, as its log-in does, and waits for
    // the user list that the grant brings.
    bool cloudSignIn()
    {
        QSignalSpy finished(m_helper.get(), &QtCloudHelper::updateFinished);
        m_helper->signIn();
        return finished.wait(10000) && finished.first().at(0).toBool();
    }

    void assertNoSecretLogged()
    {
        const QJsonObject entry = SignInTest::configurationEntry();
        QStringList secrets{entry.value(QStringLiteral("client_secret")).toString(),
                            entry.value(QStringLiteral("client_id")).toString(), m_signIn->expectedCode,
                            QStringLiteral("token=")};
        secrets << m_signIn->accessTokens << m_signIn->refreshTokens;
        for (const QString &line : SignInTest::capturedLog()) {
            for (const QString &secret : secrets)
                QVERIFY2(!line.contains(secret), qPrintable(QStringLiteral("a log line holds a secret: ") + line));
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(SignInTest::isolate());
        SignInTest::startLogCapture();
        SignInTest::trustAuthority(SignInTest::credentials().authority);
        m_tokenPath = SignInTest::configurationEntry().value(QStringLiteral("token_raw_endpoint")).toString();
    }

    void init()
    {
        m_service = std::make_unique<SignInTest::Service>();
        QVERIFY(m_service->start());
        m_signIn = std::make_unique<SignInTest::SignInService>(*m_service);
        m_listAuthorizations.clear();
        m_service->handler = [this](const SignInTest::Request &r) {
            if (r.path == QLatin1String(listPath())) {
                m_listAuthorizations << r.headers.value("authorization");
                return SignInTest::userProfileList();
            }
            return m_signIn->answer(r);
        };
        m_browser = SignInTest::installedBrowser();
        m_clock = std::make_unique<SignInTest::Clock>();
        SignInTest::writeSettings(m_service->host(), m_service->host(), m_service->host());

        m_dir = std::make_unique<QTemporaryDir>();
        m_helper = std::make_unique<QtCloudHelper>(false);
        QtCloudServiceSettings cloud;
        cloud.baseUrl = QUrl(QStringLiteral("https://%1%2").arg(m_service->host(), QLatin1String(listPath())));
        cloud.probeHost = QStringLiteral("127.0.0.1");
        cloud.probePort = m_service->serverPort();
        cloud.requestTimeoutMs = 5000;
        m_helper->setServiceSettings(cloud);
        m_helper->setApplication(QStringLiteral("TrovaPro2"), QStringLiteral("BELMORA"));
    }

    void cleanup()
    {
        assertNoSecretLogged();
        m_helper.reset();
        delete QtKvlGoogleGateway::instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SignInTest::Browser::uninstall();
        m_clock.reset();
        m_browser.reset();
        m_signIn.reset();
        m_service.reset();
        m_dir.reset();
    }

    void chooseEntry_data()
    {
        QTest::addColumn<QJsonArray>("entries");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("brand");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("storedId");

        QTest::newRow("KVL matches every brand")
            << QJsonArray{gatewayEntry("OTHER", "", "a"), gatewayEntry("TROVAPRO2", "KVL", "b")} << "TrovaPro2"
            << "BELMORA" << 1 << "TrovaPro2";
        QTest::newRow("own brand before empty brand")
            << QJsonArray{gatewayEntry("TROVAPRO2", "BELMORA", "a"), gatewayEntry("TROVAPRO2", "", "b")}
            << "TrovaPro2" << "BELMORA" << 0 << "TrovaPro2";
        QTest::newRow("empty brand before own brand")
            << QJsonArray{gatewayEntry("TROVAPRO2", "", "a"), gatewayEntry("TROVAPRO2", "BELMORA", "b")}
            << "TrovaPro2" << "BELMORA" << 0 << "TrovaPro2";
        QTest::newRow("another brand is skipped")
            << QJsonArray{gatewayEntry("TROVAPRO2", "ZENTA", "a"), gatewayEntry("TROVAPRO2", "", "b")}
            << "TrovaPro2" << "BELMORA" << 1 << "TrovaPro2";
        QTest::newRow("no match: the first")
            << QJsonArray{gatewayEntry("ONE", "", "a"), gatewayEntry("TWO", "", "b")} << "TrovaPro2" << "BELMORA"
            << 0 << "TrovaPro2";
        QTest::newRow("blanks removed") << QJsonArray{gatewayEntry("X", "", "a"), gatewayEntry("TROVAPRO2", "", "b")}
                                        << "Trova Pro 2" << "" << 1 << "TrovaPro2";
        QTest::newRow("case-sensitive entry id")
            << QJsonArray{gatewayEntry("X", "", "a"), gatewayEntry("TrovaPro2", "", "b")} << "TrovaPro2" << ""
            << 0 << "TrovaPro2";
        QTest::newRow("no entries") << QJsonArray() << "TrovaPro2" << "" << -1 << "TrovaPro2";
    }

    void chooseEntry()
    {
        QFETCH(QJsonArray, entries);
        QFETCH(QString, id);
        QFETCH(QString, brand);
        QFETCH(int, chosen);
        QFETCH(QString, storedId);
        QCOMPARE(QtKvlGoogleGateway::chooseEntry(entries, id, brand), chosen);
        QCOMPARE(id, storedId);
    }

    void cloudClientGetsTokenThenRefreshedOneThenNone()
    {
        // Sign-in through the browser: the cloud client loads the user's list
        // with the token the gateway hands out.
        QVERIFY(cloudSignIn());
        QtKvlGoogleGateway *gw = QtKvlGoogleGateway::instance();
        QVERIFY(gw->client());
        QVERIFY(!gw->awaitingReply());
        QVERIFY(gw->isAccessValid());
        const QString first = SignInTest::SignInService::accessTokenNumber(1);
        QCOMPARE(gw->accessToken(), first);
        QCOMPARE(m_listAuthorizations, QList<QByteArray>{"bearer " + first.toUtf8()});
        QCOMPARE(m_browser->opened.size(), 1);

        // Granted and not expired: asking again changes nothing.
        gw->requestAccess(false);
        QCOMPARE(m_service->countOf(m_tokenPath), 1);
        QCOMPARE(m_browser->opened.size(), 1);

        // Half the lifetime later the client refreshes; the next list goes
        // with the new token.
        m_clock->advance(1800);
        QSignalSpy granted(gw, &QtKvlGoogleGateway::accessGranted);
        gw->client()->expirationTimer();
        QVERIFY(granted.wait(10000));
        const QString second = SignInTest::SignInService::accessTokenNumber(2);
        QCOMPARE(gw->accessToken(), second);
        QSignalSpy finished(m_helper.get(), &QtCloudHelper::updateFinished);
        m_helper->updateList(QtCloudHelper::UserList, false);
        QVERIFY(finished.wait(10000));
        QCOMPARE(m_listAuthorizations.last(), "bearer " + second.toUtf8());

        // Expired: requestAccess refreshes instead of opening the browser.
        m_clock->advance(3601);
        QVERIFY(!gw->isAccessValid());
        QVERIFY(gw->accessToken().isEmpty());
        finished.clear();
        gw->requestAccess(false);
        QVERIFY(granted.wait(10000));
        const QString third = SignInTest::SignInService::accessTokenNumber(3);
        QCOMPARE(gw->accessToken(), third);
        QCOMPARE(m_browser->opened.size(), 1);
        // The grant has the cloud client load the list again.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
        QCOMPARE(m_listAuthorizations.last(), "bearer " + third.toUtf8());

        // Sign-out: no token anywhere, no list asked for with one.
        gw->signOut();
        QVERIFY(gw->accessToken().isEmpty());
        QVERIFY(gw->client()->accessToken().isEmpty());
        QVERIFY(!gw->isAccessValid());
        const int lists = m_listAuthorizations.size();
        m_helper->updateList(QtCloudHelper::UserList, false);
        QTRY_COMPARE(m_service->countOf("/oauth2/token/signout"), 1);
        QCOMPARE(m_listAuthorizations.size(), lists);
        QVERIFY(m_helper->userProfiles().size() <= 1);
    }

    void signOutMeansANewBrowserSignIn_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("gateway sign-out") << 0;
        QTest::newRow("client sign-out in the background") << 1;
        QTest::newRow("client sign-out in the browser") << 2;
        QTest::newRow("sign out first, then sign in") << 3;
    }

    void signOutMeansANewBrowserSignIn()
    {
        QFETCH(int, how);
        QVERIFY(cloudSignIn());
        QtKvlGoogleGateway *gw = QtKvlGoogleGateway::instance();
        QSignalSpy granted(gw, &QtKvlGoogleGateway::accessGranted);
        if (how == 0)
            gw->signOut();
        else if (how == 1 || how == 2)
            gw->client()->logout(how == 2);
        if (how != 3) {
            // The empty token drops the grant.
            QVERIFY(gw->accessToken().isEmpty());
            QVERIFY(!gw->isAccessValid());
            QVERIFY(!gw->client()->hasValidToken());
        }
        const int opened = m_browser->opened.size();
        const int signedOut = m_service->countOf("/oauth2/token/signout");
        if (how == 3) {
            gw->clearAccess();
            // A valid token is held: it is signed out in the background first.
            gw->requestAccess(true);
        } else {
            gw->requestAccess(false);
        }
        QVERIFY(gw->awaitingReply());
        QVERIFY(m_browser->opened.size() > opened);
        QCOMPARE(m_browser->opened.last().path(), m_browser->authorizationPath);
        QTRY_VERIFY(gw->isAccessValid());
        QVERIFY(!gw->awaitingReply());
        QCOMPARE(gw->accessToken(), SignInTest::SignInService::accessTokenNumber(2));
        if (how == 3)
            QTRY_COMPARE(m_service->countOf("/oauth2/token/signout"), signedOut + 1);
    }

    void errorEndsTheWait_data()
    {
        QTest::addColumn<SignInTest::Browser::Behaviour>("behaviour");
        QTest::newRow("user refuses") << SignInTest::Browser::Refuse;
        QTest::newRow("another program's redirect only") << SignInTest::Browser::WrongStateFirst;
    }

    void errorEndsTheWait()
    {
        QFETCH(SignInTest::Browser::Behaviour, behaviour);
        m_browser->behaviour = behaviour;
        if (behaviour == SignInTest::Browser::WrongStateFirst)
            m_signIn->expectedCode = QStringLiteral("never-given"); // the right redirect's code is refused too
        QtKvlGoogleGateway *gw = gateway();
        gw->requestAccess(false);
        QVERIFY(gw->awaitingReply());
        QTRY_VERIFY_WITH_TIMEOUT(!gw->awaitingReply(), 10000);
        QVERIFY(!gw->isAccessValid());
        QVERIFY(gw->accessToken().isEmpty());
        QCOMPARE(m_signIn->issued, 0);
    }

    void changedApplicationReplacesTheClient()
    {
        QtKvlGoogleGateway *gw = QtKvlGoogleGateway::instance();
        gw->setApplication(QStringLiteral("Trova Pro2"), QStringLiteral("BELMORA"));
        QCOMPARE(gw->applicationId(), QStringLiteral("TrovaPro2"));
        QPointer<QlcTarvenholtConnect> first = gw->client();
        QVERIFY(first);
        QVERIFY(first->signInWithApiKey(m_signIn->apiKey));
        QVERIFY(gw->isAccessValid());
        // Same text again: the stored id lost its blank, so this is a change.
        gw->setApplication(QStringLiteral("Trova Pro2"), QStringLiteral("BELMORA"));
        QVERIFY(!gw->isAccessValid());
        QVERIFY(gw->accessToken().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        QVERIFY(gw->client());
        // Equal values now: nothing changes.
        QlcTarvenholtConnect *second = gw->client();
        gw->setApplication(QStringLiteral("TrovaPro2"), QStringLiteral("BELMORA"));
        QCOMPARE(gw->client(), second);
    }

    void instanceIsCreatedOnFirstUse()
    {
        delete QtKvlGoogleGateway::instance();
        QtKvlGoogleGateway *gw = QtKvlGoogleGateway::instance();
        QVERIFY(gw);
        QCOMPARE(QtKvlGoogleGateway::instance(), gw);
        QVERIFY(!gw->client()); // no application yet
        gw->requestAccess(false);
        QVERIFY(gw->awaitingReply());
        QVERIFY(m_browser->opened.isEmpty());
    }
};

QTEST_MAIN(tst_QtKvlGoogleGateway)
#include "tst_qtkvlgooglegateway.moc"
