#include "QlcTarvenholtConnect.h"
#include "SignInTestSupport.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// A port on 127.0.0.1 where nothing listens.
quint16 connectClosedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress(QHostAddress::LocalHost), 0);
    return probe.serverPort();
}

} // namespace

class tst_QlcTarvenholtConnect : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SignInTest::Service> m_service;
    std::unique_ptr<SignInTest::SignInService> m_signIn;
    std::unique_ptr<SignInTest::Browser> m_browser;
    std::unique_ptr<SignInTest::Clock> m_clock;
    QJsonObject m_entry;
    QString m_tokenPath;

    std::unique_ptr<QlcTarvenholtConnect> makeClient(const QJsonObject &entry)
    {
        auto client = std::make_unique<QlcTarvenholtConnect>(true, false, QStringLiteral("TROVAPRO2"));
        if (!client->init(entry))
            return nullptr;
        return client;
    }
    std::unique_ptr<QlcTarvenholtConnect> makeClient() { return makeClient(m_entry); }

    // The browser sign-in, up to the token.
    bool signIn(QlcTarvenholtConnect &client)
    {
        QSignalSpy tokens(&client, &QlcTarvenholtConnect::onTokenReceived);
        return client.authorize() && tokens.wait(10000) && !tokens.last().at(0).toString().isEmpty();
    }

    void assertNoSecretLogged()
    {
        QStringList secrets{m_entry.value(QStringLiteral("client_secret")).toString(),
                            m_entry.value(QStringLiteral("client_id")).toString(), m_signIn->expectedCode,
                            m_signIn->apiKey, QStringLiteral("stolen-code"), QStringLiteral("token=")};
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
        m_entry = SignInTest::configurationEntry();
        m_tokenPath = m_entry.value(QStringLiteral("token_raw_endpoint")).toString();
        QVERIFY(!m_entry.isEmpty());
    }

    void init()
    {
        m_service = std::make_unique<SignInTest::Service>();
        QVERIFY(m_service->start());
        m_signIn = std::make_unique<SignInTest::SignInService>(*m_service);
        m_browser = std::make_unique<SignInTest::Browser>();
        m_browser->authorizationPath = m_entry.value(QStringLiteral("authorization_endpoint")).toString();
        m_browser->install();
        m_clock = std::make_unique<SignInTest::Clock>();
        SignInTest::writeSettings(m_service->host(), m_service->host(), m_service->host());
    }

    void cleanup()
    {
        assertNoSecretLogged();
        SignInTest::Browser::uninstall();
        SignInTest::trustAuthority(SignInTest::credentials().authority);
        qunsetenv("QORV_CORE_DOMAIN");
        m_clock.reset();
        m_browser.reset();
        m_signIn.reset();
        m_service.reset();
    }

    void codeFlow_data()
    {
        QTest::addColumn<SignInTest::Browser::Behaviour>("behaviour");
        QTest::newRow("browser sign-in") << SignInTest::Browser::SignIn;
        QTest::newRow("another program's redirect first") << SignInTest::Browser::WrongStateFirst;
    }

    void codeFlow()
    {
        QFETCH(SignInTest::Browser::Behaviour, behaviour);
        m_browser->behaviour = behaviour;
        auto client = makeClient();
        QVERIFY(client);
        QVERIFY(signIn(*client));
        QCOMPARE(client->accessToken(), SignInTest::SignInService::accessTokenNumber(1));
        QVERIFY(client->hasValidToken());
        QCOMPARE(client->expirationTime(), m_clock->now().addSecs(3600));
        QCOMPARE(client->refreshInterval(), 1800000);
        QCOMPARE(client->lastError(), QlcTarvenholtConnect::NoError);
        QVERIFY(!client->receiver().isListening());

        // The authorisation page: items in order, a fresh 8-character state.
        QCOMPARE(m_browser->opened.size(), 1);
        const QUrl page = m_browser->opened.first();
        QCOMPARE(page.scheme(), QStringLiteral("https"));
        QCOMPARE(page.path(), m_browser->authorizationPath);
        const QUrlQuery query(page);
        QStringList keys;
        for (const auto &item : query.queryItems())
            keys << item.first;
        QCOMPARE(keys, QStringList({"client_id", "redirect_uri", "response_type", "scope", "state", "code_challenge",
                                    "code_challenge_method"}));
        // PKCE: a challenge of the verifier only the client knows.
        QCOMPARE(query.queryItemValue("code_challenge_method"), QStringLiteral("S256"));
        const QString challenge = query.queryItemValue("code_challenge");
        QVERIFY2(QRegularExpression("^[A-Za-z0-9_-]{43}$").match(challenge).hasMatch(), qPrintable(challenge));
        QCOMPARE(query.queryItemValue("response_type"), QStringLiteral("code"));
        QCOMPARE(query.queryItemValue("scope"), m_entry.value("scopes").toVariant().toStringList().join(','));
        QVERIFY(QRegularExpression("^[A-Za-z0-9]{8}$").match(query.queryItemValue("state")).hasMatch());
        const QUrl redirect(query.queryItemValue("redirect_uri", QUrl::FullyDecoded));
        QCOMPARE(redirect.host(), QStringLiteral("127.0.0.1"));
        QVERIFY(redirect.port() > 0);

        // The exchange: the right code, the same redirect address, JSON.
        const QList<SignInTest::Request> exchanges = m_service->requestsTo(m_tokenPath);
        QCOMPARE(exchanges.size(), 1);
        const SignInTest::Request &exchange = exchanges.first();
        QCOMPARE(exchange.headers.value("content-type"), QByteArray("application/json"));
        const QJsonObject body = exchange.json();
        QCOMPARE(body.keys(),
                 QStringList({"client_id", "client_secret", "code", "code_verifier", "grant_type", "redirect_uri"}));
        QCOMPARE(body.value("code").toString(), m_signIn->expectedCode);
        const QString verifier = body.value("code_verifier").toString();
        QVERIFY(QRegularExpression("^[A-Za-z0-9._~-]{43,128}$").match(verifier).hasMatch());
        QCOMPARE(SignInTest::challengeOf(verifier), challenge);
        QVERIFY(verifier != challenge);
        QCOMPARE(body.value("grant_type").toString(), QStringLiteral("authorization_code"));
        QCOMPARE(QUrl(body.value("redirect_uri").toString()), redirect);
        // The browser got the confirmation page.
        QTRY_VERIFY(!m_browser->answers.isEmpty());
        QVERIFY(m_browser->answers.join().contains("You are connected!"));
    }

    void signInFails_data()
    {
        QTest::addColumn<SignInTest::Browser::Behaviour>("behaviour");
        QTest::addColumn<QByteArray>("ping");
        QTest::addColumn<SignInTest::Response::Mode>("tokenMode");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<bool>("foreignAuthority");
        QTest::addColumn<bool>("authorized");
        QTest::addColumn<int>("error");

        using B = SignInTest::Browser;
        using R = SignInTest::Response;
        QTest::newRow("user refuses") << B::Refuse << QByteArray("pong") << R::Normal << true << false << true << 5;
        QTest::newRow("browser never comes back")
            << B::Silent << QByteArray("pong") << R::Normal << true << false << true << 5;
        QTest::newRow("service unreachable")
            << B::SignIn << QByteArray("pong") << R::Normal << false << false << false << 2;
        QTest::newRow("ping with a trailing blank")
            << B::SignIn << QByteArray("pong ") << R::Normal << true << false << false << 2;
        QTest::newRow("ping in capitals") << B::SignIn << QByteArray("PONG") << R::Normal << true << false << false << 2;
        QTest::newRow("certificate of another authority")
            << B::SignIn << QByteArray("pong") << R::Normal << true << true << false << 2;
        QTest::newRow("oversized token reply")
            << B::SignIn << QByteArray("pong") << R::Oversized << true << false << true << 5;
        QTest::newRow("silent token reply")
            << B::SignIn << QByteArray("pong") << R::Silent << true << false << true << 5;
    }

    void signInFails()
    {
        QFETCH(SignInTest::Browser::Behaviour, behaviour);
        QFETCH(QByteArray, ping);
        QFETCH(SignInTest::Response::Mode, tokenMode);
        QFETCH(bool, reachable);
        QFETCH(bool, foreignAuthority);
        QFETCH(bool, authorized);
        QFETCH(int, error);

        m_browser->behaviour = behaviour;
        m_signIn->ping = ping;
        m_signIn->tokenMode = tokenMode;
        const QString host = reachable ? m_service->host() : QStringLiteral("127.0.0.1:%1").arg(connectClosedPort());
        // Short waits only where the row waits for nothing to come: a loaded
        // machine may take longer than that over a large reply.
        SignInTest::writeSettings(host, host, host, tokenMode == SignInTest::Response::Silent ? 300 : 10000,
                                  behaviour == SignInTest::Browser::Silent ? 300 : 10000);
        if (foreignAuthority)
            SignInTest::trustAuthority(SignInTest::credentials().foreignAuthority);

        auto client = makeClient();
        QVERIFY(client);
        QSignalSpy tokens(client.get(), &QlcTarvenholtConnect::onTokenReceived);
        QSignalSpy errors(client.get(), &QlcTarvenholtConnect::onErrorReceived);
        QCOMPARE(client->authorize(), authorized);
        if (authorized) {
            QVERIFY(errors.wait(10000));
            QCOMPARE(errors.first().at(0).value<QlcTarvenholtConnect::ConnectError>(),
                     QlcTarvenholtConnect::ConnectError(error));
            QVERIFY(!client->receiver().isListening());
        } else {
            QVERIFY(errors.isEmpty());
            QVERIFY(m_browser->opened.isEmpty());
        }
        QCOMPARE(int(client->lastError()), error);
        QVERIFY(tokens.isEmpty());
        QVERIFY(client->accessToken().isEmpty());
        QVERIFY(!client->hasValidToken());
    }

    void apiKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<SignInTest::Response::Mode>("mode");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<bool>("granted");
        QTest::addColumn<int>("error");
        using R = SignInTest::Response;
        QTest::newRow("right key") << "api-key-41c9e7" << R::Normal << true << true << 0;
        QTest::newRow("wrong key") << "api-key-00" << R::Normal << true << false << 5;
        QTest::newRow("silent reply") << "api-key-41c9e7" << R::Silent << true << false << 4;
        QTest::newRow("oversized reply") << "api-key-41c9e7" << R::Oversized << true << false << 5;
        QTest::newRow("service unreachable") << "api-key-41c9e7" << R::Normal << false << false << 5;
    }

    void apiKey()
    {
        QFETCH(QString, key);
        QFETCH(SignInTest::Response::Mode, mode);
        QFETCH(bool, reachable);
        QFETCH(bool, granted);
        QFETCH(int, error);
        m_signIn->tokenMode = mode;
        const QString host = reachable ? m_service->host() : QStringLiteral("127.0.0.1:%1").arg(connectClosedPort());
        const int waitMs = mode == SignInTest::Response::Silent ? 300 : 10000;
        SignInTest::writeSettings(host, host, host, waitMs, waitMs);
        auto client = makeClient();
        QVERIFY(client);
        QSignalSpy tokens(client.get(), &QlcTarvenholtConnect::onTokenReceived);
        QCOMPARE(client->signInWithApiKey(key), granted);
        QCOMPARE(int(client->lastError()), error);
        QCOMPARE(tokens.count(), granted ? 1 : 0);
        QCOMPARE(client->hasValidToken(), granted);
        if (reachable) {
            QCOMPARE(m_service->countOf(m_tokenPath), 1);
            QCOMPARE(m_service->countOf("/ping"), 0); // no reachability check first
            const QJsonObject body = m_service->requestsTo(m_tokenPath).first().json();
            QCOMPARE(body.keys(), QStringList({"api_key", "client_id", "client_secret", "grant_type", "redirect_uri"}));
            QCOMPARE(body.value("grant_type").toString(), QStringLiteral("api_key"));
        }
    }

    void tokenReplies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("refreshToken");
        QTest::newRow("complete") << QByteArray("{\"access_token\":\"acc-77f\",\"refresh_token\":\"ref-77f\",\"expires_in\":60}")
                                  << true << true;
        QTest::newRow("no refresh token") << QByteArray("{\"access_token\":\"acc-77f\",\"expires_in\":60}") << true
                                          << false;
        QTest::newRow("lifetime 0") << QByteArray("{\"access_token\":\"acc-77f\",\"expires_in\":0}") << false << false;
        QTest::newRow("no lifetime") << QByteArray("{\"access_token\":\"acc-77f\"}") << false << false;
        QTest::newRow("negative lifetime") << QByteArray("{\"access_token\":\"acc-77f\",\"expires_in\":-5}") << false
                                           << false;
        QTest::newRow("no access token") << QByteArray("{\"refresh_token\":\"ref-77f\",\"expires_in\":60}") << false
                                         << false;
        QTest::newRow("not JSON") << QByteArray("acc-77f") << false << false;
    }

    void tokenReplies()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, accepted);
        QFETCH(bool, refreshToken);
        m_service->handler = [&body](const SignInTest::Request &) { return SignInTest::Response{200, body}; };
        m_signIn->accessTokens << QStringLiteral("acc-77f");
        m_signIn->refreshTokens << QStringLiteral("ref-77f");
        auto client = makeClient();
        QVERIFY(client);
        QSignalSpy errors(client.get(), &QlcTarvenholtConnect::onErrorReceived);
        QCOMPARE(client->signInWithApiKey(m_signIn->apiKey), accepted);
        QCOMPARE(client->hasValidToken(), accepted);
        QCOMPARE(client->hasRefreshToken(), refreshToken);
        QCOMPARE(client->lastError(), accepted ? QlcTarvenholtConnect::NoError : QlcTarvenholtConnect::ServerError);
        QCOMPARE(errors.count(), accepted ? 0 : 1);
        if (accepted)
            QCOMPARE(client->refreshInterval(), 30000);
    }

    void refreshAtHalfLifetime_data()
    {
        QTest::addColumn<int>("expiresIn");
        QTest::addColumn<bool>("sameToken");
        QTest::addColumn<int>("interval");
        QTest::newRow("one hour") << 3600 << false << 1800000;
        QTest::newRow("one hour, same token back") << 3600 << true << 1800000;
        QTest::newRow("two minutes") << 120 << false << 60000;
        QTest::newRow("beyond a timer, clamped") << 5000000 << false << 2147483647;
    }

    void refreshAtHalfLifetime()
    {
        QFETCH(int, expiresIn);
        QFETCH(bool, sameToken);
        QFETCH(int, interval);
        m_signIn->expiresIn = expiresIn;
        m_signIn->sameTokenOnRefresh = sameToken;
        auto client = makeClient();
        QVERIFY(client);
        QVERIFY(signIn(*client));
        QCOMPARE(client->refreshInterval(), interval);

        // Half the lifetime later the timer fires.
        m_clock->advance(expiresIn / 2);
        QSignalSpy tokens(client.get(), &QlcTarvenholtConnect::onTokenReceived);
        client->expirationTimer();
        QTRY_COMPARE(m_service->countOf(m_tokenPath), 2);
        const QJsonObject body = m_service->requestsTo(m_tokenPath).last().json();
        QCOMPARE(body.keys(), QStringList({"client_id", "client_secret", "grant_type", "redirect_uri", "refresh_token"}));
        QCOMPARE(body.value("refresh_token").toString(), SignInTest::SignInService::refreshTokenNumber(1));
        QTRY_COMPARE(client->expirationTime(), m_clock->now().addSecs(expiresIn));
        if (sameToken) {
            QCOMPARE(tokens.count(), 0);
            QCOMPARE(client->accessToken(), SignInTest::SignInService::accessTokenNumber(1));
        } else {
            QTRY_COMPARE(tokens.count(), 1);
            QCOMPARE(tokens.first().at(0).toString(), SignInTest::SignInService::accessTokenNumber(2));
            QCOMPARE(client->accessToken(), SignInTest::SignInService::accessTokenNumber(2));
        }
        QCOMPARE(client->refreshInterval(), interval);
        QVERIFY(client->hasValidToken());
        // The log is captured (so the secret check after each test sees it).
        QVERIFY(SignInTest::capturedLog().filter(QStringLiteral("Try to refresh token")).size() > 0);
    }

    void refreshWithoutRefreshToken()
    {
        m_signIn->giveRefreshToken = false;
        auto client = makeClient();
        QVERIFY(client);
        QVERIFY(signIn(*client));
        QVERIFY(!client->hasRefreshToken());
        m_clock->advance(1800);
        client->expirationTimer();
        QCOMPARE(client->lastError(), QlcTarvenholtConnect::InvalidToken);
        QCOMPARE(m_service->countOf(m_tokenPath), 1);
        // Still valid until the expiry.
        QVERIFY(client->hasValidToken());
        m_clock->advance(1800);
        QVERIFY(!client->hasValidToken());
    }

    void signOut_data()
    {
        QTest::addColumn<bool>("inBrowser");
        QTest::addColumn<bool>("reachable");
        QTest::newRow("in the background") << false << true;
        QTest::newRow("in the browser") << true << true;
        QTest::newRow("service unreachable") << false << false;
    }

    void signOut()
    {
        QFETCH(bool, inBrowser);
        QFETCH(bool, reachable);
        auto client = makeClient();
        QVERIFY(client);
        QVERIFY(signIn(*client));
        const QString token = client->accessToken();
        if (!reachable)
            m_service->close();

        QSignalSpy tokens(client.get(), &QlcTarvenholtConnect::onTokenReceived);
        QCOMPARE(client->logout(inBrowser), reachable);
        // Cleared at once, before any answer.
        QCOMPARE(tokens.count(), 1);
        QVERIFY(tokens.first().at(0).toString().isEmpty());
        QVERIFY(client->accessToken().isEmpty());
        QVERIFY(!client->hasValidToken());
        QVERIFY(!client->hasRefreshToken());
        QCOMPARE(client->refreshInterval(), 0);
        QCOMPARE(client->expirationTime(), m_clock->now());
        if (!reachable) {
            QCOMPARE(client->lastError(), QlcTarvenholtConnect::NotConnected);
            return;
        }
        if (inBrowser) {
            QCOMPARE(m_browser->opened.size(), 2);
            const QUrl page = m_browser->opened.last();
            QCOMPARE(page.path(), QStringLiteral("/oauth2/token/signout"));
            QVERIFY(!QUrlQuery(page).hasQueryItem("token"));
            QCOMPARE(m_service->countOf("/oauth2/token/signout"), 0);
        } else {
            QTRY_COMPARE(m_service->countOf("/oauth2/token/signout"), 1);
            const QUrlQuery query = m_service->requestsTo("/oauth2/token/signout").first().query;
            QCOMPARE(query.queryItemValue("token"), token);
            QCOMPARE(query.queryItemValue("response_type"), QStringLiteral("code"));
        }
        // No refresh after a sign-out; a new sign-in opens the browser again.
        QVERIFY(!client->refresh());
        QCOMPARE(client->lastError(), QlcTarvenholtConnect::InvalidToken);
        QVERIFY(signIn(*client));
        QCOMPARE(client->accessToken(), SignInTest::SignInService::accessTokenNumber(2));
    }

    void configuration_data()
    {
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("path");
        QTest::newRow("as built") << QJsonObject() << true << -1 << QString();
        QTest::newRow("no scopes") << QJsonObject{{"scopes", QJsonArray()}} << false << 0 << QString();
        QTest::newRow("no client id") << QJsonObject{{"client_id", ""}} << false << 0 << QString();
        QTest::newRow("port and path") << QJsonObject{{"redirect_uris", QJsonArray{"http://127.0.0.1:8777/cb"}}} << true
                                       << 8777 << "/cb";
        QTest::newRow("another host") << QJsonObject{{"redirect_uris", QJsonArray{"http://example.org:9000/a%20b"}}}
                                      << true << 9000 << "/a b";
        QTest::newRow("no port: a free one")
            << QJsonObject{{"redirect_uris", QJsonArray{"http://127.0.0.1/cb"}}} << true << 0 << "/cb";
    }

    void configuration()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(bool, accepted);
        QFETCH(int, port);
        QFETCH(QString, path);
        QJsonObject entry = m_entry;
        for (auto it = changes.begin(); it != changes.end(); ++it)
            entry.insert(it.key(), it.value());
        QlcTarvenholtConnect client(true, false, QStringLiteral("TROVAPRO2"));
        QCOMPARE(client.init(entry), accepted);
        if (!accepted) {
            QCOMPARE(client.lastError(), QlcTarvenholtConnect::InvalidArgument);
            QVERIFY(!client.authorize());
            QCOMPARE(client.lastError(), QlcTarvenholtConnect::NotInitialized);
            QCOMPARE(m_service->requests.size(), 0);
            return;
        }
        // A second init changes nothing.
        QVERIFY(client.init(QStringLiteral("not json")));
        QVERIFY(client.init(QJsonObject()));
        if (port >= 0) {
            QCOMPARE(int(client.receiver().port()), port);
            QCOMPARE(client.receiver().path(), path);
            QCOMPARE(client.redirectUri().host(), QStringLiteral("127.0.0.1"));
            QCOMPARE(client.redirectUri().path(), path);
        }
    }

    void stagingHost_data()
    {
        QTest::addColumn<QByteArray>("domain");
        QTest::addColumn<bool>("staging");
        QTest::newRow("production") << QByteArray() << false;
        QTest::newRow("staging core") << QByteArray("core-staging.example") << true;
        QTest::newRow("other core") << QByteArray("core.example") << false;
    }

    void stagingHost()
    {
        QFETCH(QByteArray, domain);
        QFETCH(bool, staging);
        SignInTest::writeSettings(QStringLiteral("127.0.0.1:1"), QStringLiteral("127.0.0.1:2"),
                                  QStringLiteral("127.0.0.1:3"));
        if (!domain.isEmpty())
            qputenv("QORV_CORE_DOMAIN", domain);
        QlcTarvenholtConnect client(true, false, QStringLiteral("TROVAPRO2"));
        QCOMPARE(client.baseUrl(), staging ? QStringLiteral("https://127.0.0.1:2") : QStringLiteral("https://127.0.0.1:1"));
    }

    void errorTexts()
    {
        QCOMPARE(QlcTarvenholtConnect::errorString(QlcTarvenholtConnect::NoError), QStringLiteral("No error"));
        QCOMPARE(QlcTarvenholtConnect::errorString(QlcTarvenholtConnect::AlreadyRunning),
                 QStringLiteral("An other instance of the application seems open : please close it"));
        QCOMPARE(QlcTarvenholtConnect::errorString(QlcTarvenholtConnect::ConnectError(42)), QStringLiteral("Unknown error"));
    }
};

QTEST_MAIN(tst_QlcTarvenholtConnect)
#include "tst_qlctarvenholtconnect.moc"
#include "moc_SignInTestSupport.cpp"
