#include "QlcQorvCore.h"
#include "QlcTarvenholtConnect.h"
#include "SignInTestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QtTest>

#include <memory>

class tst_QlcQorvCore : public QObject
{
    Q_OBJECT

private:
    // Declared before m_signIn, which is built on it; cleanup() releases them in the opposite
    // order.
    std::unique_ptr<SignInTest::Service> m_service;
    std::unique_ptr<SignInTest::SignInService> m_signIn;
    QByteArray m_picture;
    // Read by the handler at the time of a request, so a test may still change it after init().
    SignInTest::Response m_pictureAnswer;

    QString pictureUrl(const QString &scheme) const
    {
        // The same host as in the settings, so a picture request that should not happen would
        // reach m_service and be counted.
        return scheme + QStringLiteral("://") + m_service->host() + QStringLiteral("/picture.png");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(SignInTest::isolate());
        SignInTest::startLogCapture();
        SignInTest::trustAuthority(SignInTest::credentials().authority);
        // Sides of different length, 4 by 3, so that picture() would notice swapped dimensions.
        // The PNG bytes are made once and reused by init().
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        QBuffer buffer(&m_picture);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }

    void init()
    {
        m_service = std::make_unique<SignInTest::Service>();
        QVERIFY(m_service->start());
        m_signIn = std::make_unique<SignInTest::SignInService>(*m_service);
        // Set anew for each row, or the oversized mode from picture() would carry over to the next
        // test.
        m_pictureAnswer = SignInTest::Response{200, m_picture, "image/png"};
        // Captures this, not the answers, so it sees what m_signIn and m_pictureAnswer hold when
        // the request comes.
        m_service->handler = [this](const SignInTest::Request &r) {
            if (r.path == QLatin1String("/picture.png"))
                return m_pictureAnswer;
            return m_signIn->answer(r);
        };
        // Long enough for a loaded machine; the silent-reply row shortens it.
        SignInTest::writeSettings(m_service->host(), m_service->host(), m_service->host(), 10000, 10000);
    }

    void cleanup()
    {
        // Runs after each row, failed ones included: neither the fixed token of userInfo() nor one
        // handed out by the sign-in service may appear in a log line.
        for (const QString &line : SignInTest::capturedLog()) {
            QVERIFY2(!line.contains(QStringLiteral("core-token-5e")), qPrintable(line));
            for (const QString &token : m_signIn->accessTokens)
                QVERIFY2(!line.contains(token), qPrintable(line));
        }
        // The variable belongs to the whole process. A baseUrl() row that fails halfway would
        // otherwise send the later tests to another host.
        qunsetenv("QORV_CORE_DOMAIN");
        m_signIn.reset();
        m_service.reset();
    }

    void baseUrl_data()
    {
        QTest::addColumn<QByteArray>("domain");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("staging");
        // An empty domain means the variable is not set at all, so the settings decide.
        QTest::newRow("settings") << QByteArray() << "https://127.0.0.1:3" << false;
        QTest::newRow("variable") << QByteArray("core.example.org") << "https://core.example.org" << false;
        QTest::newRow("staging variable") << QByteArray("core-staging.example.org")
                                          << "https://core-staging.example.org" << true;
        // The variable must be a bare host. With a path or query it is ignored and the settings
        // apply, rather than being cut down to its host part.
        QTest::newRow("variable with a path") << QByteArray("evil.example/x?y") << "https://127.0.0.1:3" << false;
    }

    void baseUrl()
    {
        QFETCH(QByteArray, domain);
        QFETCH(QString, expected);
        QFETCH(bool, staging);
        // Three different ports show which setting is used: the core address is the third. No
        // request is sent, so nothing needs to listen there.
        SignInTest::writeSettings(QStringLiteral("127.0.0.1:1"), QStringLiteral("127.0.0.1:2"),
                                  QStringLiteral("127.0.0.1:3"));
        if (!domain.isEmpty())
            qputenv("QORV_CORE_DOMAIN", domain);
        QCOMPARE(QlcQorvCore::baseUrl(), expected);
        QCOMPARE(QlcQorvCore::isStaging(), staging);
        // Read afresh on every call.
        qunsetenv("QORV_CORE_DOMAIN");
        QCOMPARE(QlcQorvCore::baseUrl(), QStringLiteral("https://127.0.0.1:3"));
    }

    void envelope_data()
    {
        using R = SignInTest::Response;
        QTest::addColumn<SignInTest::Response>("answer");
        QTest::addColumn<bool>("ok");
        // The number behind QlcQorvCore::Error, 0 for success.
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("message"); // "*": any non-empty text

        QTest::newRow("pong") << R{200, "{\"data\":\"pong\"}"} << true << 0 << "";
        // "data" present but null is error 6, while a reply without "data" is error 5, as the next
        // row shows.
        QTest::newRow("data null") << R{200, "{\"data\":null}"} << false << 6 << "";
        QTest::newRow("data missing") << R{200, "{\"result\":\"pong\"}"} << false << 5 << "";
        QTest::newRow("not JSON") << R{200, "pong", "text/plain"} << false << 5 << "*";
        // This row and the next carry the same message and differ in the status: 401 gives error
        // 2, 500 gives error 3. The text comes from "msg" inside "$metadata".
        QTest::newRow("401 with a message")
            << R{401, "{\"$metadata\":{\"status\":401,\"msg\":\"Session expired\"},\"errors\":[{\"code\":\"E1\"}]}"}
            << false << 2 << "Session expired";
        QTest::newRow("500 with a message")
            << R{500, "{\"$metadata\":{\"status\":500,\"msg\":\"Session expired\"}}"} << false << 3
            << "Session expired";
        // An error reply without a usable message still gets error 3 and some text; its wording is
        // left open with "*".
        QTest::newRow("HTML error page") << R{502, "<html>Bad gateway</html>", "text/html"} << false << 3 << "*";
        QTest::newRow("error without metadata") << R{500, "{\"x\":1}"} << false << 3 << "*";
        R silent;
        silent.mode = R::Silent;
        // A request that runs out of time has its own error, 4, and no message.
        QTest::newRow("silent reply") << silent << false << 4 << "";
        R oversized;
        oversized.mode = R::Oversized;
        QTest::newRow("oversized reply") << oversized << false << 3 << "*";
    }

    void envelope()
    {
        QFETCH(SignInTest::Response, answer);
        QFETCH(bool, ok);
        QFETCH(int, error);
        QFETCH(QString, message);
        // From here on m_signIn gives this answer to core requests instead of its regular one.
        m_signIn->coreFails = true;
        m_signIn->coreError = answer;
        // Cuts the waiting time from 10 seconds to 300 ms, for this row alone, since a short limit
        // could make the others fail on a slow machine.
        if (answer.mode == SignInTest::Response::Silent)
            SignInTest::writeSettings(m_service->host(), m_service->host(), m_service->host(), 300, 300);
        QlcQorvCore core;
        QCOMPARE(core.ping(), ok);
        QCOMPARE(int(core.lastError()), error);
        if (message == QLatin1String("*"))
            QVERIFY(!core.errorMessage().isEmpty());
        else
            QCOMPARE(core.errorMessage(), message);
        // value(0) gives an empty request if none arrived, so the header check fails in an orderly
        // way where first() would assert.
        const SignInTest::Request request = m_service->requestsTo("/V2/ping").value(0);
        QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));
        // No token has been set, so the header must be missing altogether and not be sent empty.
        QVERIFY(!request.headers.contains("authorization"));
    }

    void userInfo_data()
    {
        QTest::addColumn<QJsonObject>("user");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("error");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("complete") << QJsonObject{{"firstName", "Ada"}, {"lastName", "Lovelace"}, {"email", "a@b.org"}}
                                  << true << 0 << QStringList{"Ada", "Lovelace", "a@b.org"};
        // An empty e-mail makes the call fail with error 5, yet the names that were read are still
        // handed out. A caller has to look at the result, not at the strings.
        QTest::newRow("empty e-mail") << QJsonObject{{"firstName", "Ada"}, {"lastName", "Lovelace"}, {"email", ""}}
                                      << false << 5 << QStringList{"Ada", "Lovelace", ""};
        QTest::newRow("no user") << QJsonObject() << false << 6 << QStringList{"", "", ""};
    }

    void userInfo()
    {
        QFETCH(QJsonObject, user);
        QFETCH(bool, ok);
        QFETCH(int, error);
        QFETCH(QStringList, names);
        m_signIn->user = user;
        QlcQorvCore core;
        // The text cleanup() looks for in the log, so the two must stay the same.
        core.setAccessToken(QStringLiteral("core-token-5e"));
        QString first, last, email;
        QCOMPARE(core.getUserInfo(first, last, email), ok);
        QCOMPARE(int(core.lastError()), error);
        QCOMPARE(QStringList({first, last, email}), names);
        const SignInTest::Request request = m_service->requestsTo("/V2").value(0);
        QCOMPARE(request.headers.value("authorization"), QByteArray("Bearer core-token-5e"));
        QCOMPARE(request.headers.value("x-client-version"), QByteArray("1.0.0"));
        QCOMPARE(request.method, QByteArray("GET"));
    }

    void picture_data()
    {
        QTest::addColumn<QString>("scheme"); // empty: not an address at all
        QTest::addColumn<bool>("oversized");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("error");
        // How often the picture itself was requested: 0 shows that the address was turned down
        // before any connection.
        QTest::addColumn<int>("fetched");
        QTest::newRow("https") << "https" << false << true << 0 << 1;
        QTest::newRow("plain http is not followed") << "http" << false << false << 5 << 0;
        QTest::newRow("ftp is not followed") << "ftp" << false << false << 5 << 0;
        QTest::newRow("no address") << "" << false << false << 5 << 0;
        QTest::newRow("oversized picture") << "https" << true << false << 3 << 1;
    }

    void picture()
    {
        QFETCH(QString, scheme);
        QFETCH(bool, oversized);
        QFETCH(bool, ok);
        QFETCH(int, error);
        QFETCH(int, fetched);
        // The address comes from the user's record, so getUserPicture() needs that record before
        // it can fetch the picture. "::" is for the row without a usable address.
        m_signIn->user.insert(QStringLiteral("pictureUrl"), scheme.isEmpty() ? QStringLiteral("::") : pictureUrl(scheme));
        if (oversized)
            m_pictureAnswer.mode = SignInTest::Response::Oversized;
        QlcQorvCore core;
        QPixmap pixmap;
        QCOMPARE(core.getUserPicture(pixmap), ok);
        QCOMPARE(int(core.lastError()), error);
        // On failure the pixmap stays null, even when an oversized reply had begun to arrive.
        QCOMPARE(pixmap.isNull(), !ok);
        if (ok)
            QCOMPARE(pixmap.size(), QSize(4, 3));
        QCOMPARE(m_service->countOf("/picture.png"), fetched);
        if (fetched) {
            // A plain request: no token goes to the picture's host.
            const SignInTest::Request request = m_service->requestsTo("/picture.png").first();
            QVERIFY(!request.headers.contains("authorization"));
            QVERIFY(!request.headers.contains("x-client-version"));
        }
    }

    void followsTheSignInClient()
    {
        // Declared before core, which gets a bare pointer to it, so the client outlives core.
        auto client = std::make_unique<QlcTarvenholtConnect>(true, false, QStringLiteral("TROVAPRO2"));
        QVERIFY(client->init(SignInTest::configurationEntry()));
        QlcQorvCore core(client.get());
        // core exists before the sign-in, so a token seen later cannot have been copied when core
        // was built.
        QVERIFY(core.accessToken().isEmpty());
        QVERIFY(client->signInWithApiKey(m_signIn->apiKey));
        QCOMPARE(core.accessToken(), client->accessToken());
        QVERIFY(core.ping());
        // The request really carries the client's token; comparing accessToken() alone would not
        // prove that.
        QCOMPARE(m_service->requestsTo("/V2/ping").first().headers.value("authorization"),
                 "Bearer " + client->accessToken().toUtf8());
        client->logout(false);
        QVERIFY(core.accessToken().isEmpty());
    }

    void texts()
    {
        QCOMPARE(QlcQorvCore::errorString(QlcQorvCore::NeedsSignIn), QStringLiteral("You need to be connected"));
        // The casts 9 here and 7 below have no text of their own and get the fallback texts.
        QCOMPARE(QlcQorvCore::errorString(QlcQorvCore::Error(9)), QStringLiteral("Unknown error"));
        QCOMPARE(toString(QorvCoreDeviceConnectionState::Online), QStringLiteral("Online"));
        QCOMPARE(toString(QorvCoreDeviceConnectionState::Unknown), QStringLiteral("Unknonw"));
        QCOMPARE(toString(QorvCoreDeviceConnectionState(7)), QStringLiteral("invalid QorvCoreDeviceConnectionState"));
    }
};

// QPixmap needs a GUI application, so the variant without one, used for tests of plain services,
// would not do here.
QTEST_MAIN(tst_QlcQorvCore)
#include "tst_qlcqorvcore.moc"
