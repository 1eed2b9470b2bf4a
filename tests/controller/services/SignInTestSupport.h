#pragma once

#include <QMetaType>

// The sign-in tests' world: a test certificate authority and a server
// certificate for 127.0.0.1 made with OpenSSL at test start, a fake sign-in
// and core service over TLS on 127.0.0.1 (QTcpServer handing its sockets to
// QSslSocket), a browser played by a URL handler that follows the
// authorisation page's redirect to the loopback receiver, the settings that
// point the clients at the fake service, and a capture of every log line.
// Nothing here reaches another address than 127.0.0.1.

#include "QlcSignInClock.h"
#include "QtKvlGoogleGateway.h"
#include "QGlobalIni.h"
#include "QtSignInSettings.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDesktopServices>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QPointer>
#include <QSettings>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <functional>
#include <memory>

namespace SignInTest {

// ---------------------------------------------------------------------------
// Certificates

struct Credentials
{
    QSslCertificate authority;
    QSslCertificate server;
    QSslKey serverKey;
    QSslCertificate foreignAuthority; // trusted by nobody
};

inline QByteArray bioText(BIO *bio)
{
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, int(size));
}

inline bool addExtension(X509 *cert, X509 *issuer, int nid, const char *value)
{
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION *extension = X509V3_EXT_conf_nid(nullptr, &context, nid, const_cast<char *>(value));
    if (!extension)
        return false;
    const bool ok = X509_add_ext(cert, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return ok;
}

// A certificate for key, signed by issuerKey (issuer null: self-signed).
inline X509 *makeCertificate(EVP_PKEY *key, const char *commonName, X509 *issuer, EVP_PKEY *issuerKey, bool authority,
                             long serial)
{
    X509 *cert = X509_new();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600L * 24 * 2);
    X509_set_pubkey(cert, key);
    X509_NAME *name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>(commonName), -1, -1, 0);
    X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
    X509 *signer = issuer ? issuer : cert;
    if (authority) {
        addExtension(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        addExtension(cert, signer, NID_subject_key_identifier, "hash");
    } else {
        addExtension(cert, signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(cert, signer, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        addExtension(cert, signer, NID_ext_key_usage, "serverAuth");
        addExtension(cert, signer, NID_subject_alt_name, "IP:127.0.0.1");
        addExtension(cert, signer, NID_authority_key_identifier, "keyid:always");
    }
    X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256());
    return cert;
}

inline QSslCertificate toQt(X509 *cert)
{
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    const QSslCertificate result(bioText(bio), QSsl::Pem);
    BIO_free(bio);
    return result;
}

// Made once per test program: an authority, and a server certificate for
// 127.0.0.1 that it signed.
inline const Credentials &credentials()
{
    static const Credentials made = [] {
        Credentials c;
        EVP_PKEY *caKey = EVP_RSA_gen(2048);
        EVP_PKEY *serverKey = EVP_RSA_gen(2048);
        EVP_PKEY *foreignKey = EVP_RSA_gen(2048);
        X509 *ca = makeCertificate(caKey, "Trova Test Authority", nullptr, nullptr, true, 1);
        X509 *server = makeCertificate(serverKey, "127.0.0.1", ca, caKey, false, 2);
        X509 *foreign = makeCertificate(foreignKey, "Foreign Authority", nullptr, nullptr, true, 3);
        c.authority = toQt(ca);
        c.server = toQt(server);
        c.foreignAuthority = toQt(foreign);
        BIO *bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PrivateKey(bio, serverKey, nullptr, nullptr, 0, nullptr, nullptr);
        c.serverKey = QSslKey(bioText(bio), QSsl::Rsa, QSsl::Pem, QSsl::PrivateKey);
        BIO_free(bio);
        X509_free(ca);
        X509_free(server);
        X509_free(foreign);
        EVP_PKEY_free(caKey);
        EVP_PKEY_free(serverKey);
        EVP_PKEY_free(foreignKey);
        return c;
    }();
    return made;
}

// The clients trust the test authority through the default SSL
// configuration; certificate checks stay on.
inline void trustAuthority(const QSslCertificate &authority)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates({authority});
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

// ---------------------------------------------------------------------------
// Log capture

inline QMutex &logLock()
{
    static QMutex lock;
    return lock;
}

inline QStringList &logLines()
{
    static QStringList lines;
    return lines;
}

inline void captureLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    QMutexLocker locker(&logLock());
    logLines() << message;
}

inline void startLogCapture()
{
    qInstallMessageHandler(captureLog);
}

inline QStringList capturedLog()
{
    QMutexLocker locker(&logLock());
    return logLines();
}

// ---------------------------------------------------------------------------
// The fake services

struct Request
{
    QByteArray method;
    QString path;
    QUrlQuery query;
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;

    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

struct Response
{
    enum Mode { Normal, Silent, Oversized };
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    Mode mode = Normal;
};

class Service : public QTcpServer
{
public:
    std::function<Response(const Request &)> handler;
    QList<Request> requests;

    bool start(const QSslCertificate &certificate = credentials().server)
    {
        m_certificate = certificate;
        return listen(QHostAddress(QHostAddress::LocalHost), 0);
    }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(serverPort()); }

    int countOf(const QString &path) const
    {
        int n = 0;
        for (const Request &r : requests)
            n += r.path == path ? 1 : 0;
        return n;
    }
    QList<Request> requestsTo(const QString &path) const
    {
        QList<Request> found;
        for (const Request &r : requests) {
            if (r.path == path)
                found << r;
        }
        return found;
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(m_certificate);
        socket->setPrivateKey(credentials().serverKey);
        socket->setPeerVerifyMode(QSslSocket::VerifyNone); // no client certificate
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QSslSocket::readyRead, this, [this, socket] { read(socket); });
        socket->startServerEncryption();
    }

private:
    void read(QSslSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const int headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        Request request;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        const QUrl target(QString::fromLatin1(first.value(1)));
        request.path = target.path();
        request.query = QUrlQuery(target);
        int length = 0;
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines.at(i).indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = lines.at(i).left(colon).trimmed().toLower();
            const QByteArray value = lines.at(i).mid(colon + 1).trimmed();
            request.headers.insert(name, value);
            if (name == "content-length")
                length = value.toInt();
        }
        if (buffer.size() < headerEnd + 4 + length)
            return;
        request.body = buffer.mid(headerEnd + 4, length);
        buffer.remove(0, headerEnd + 4 + length);
        requests << request;
        const Response response = handler ? handler(request) : Response{404, QByteArray(), "text/plain"};
        if (response.mode == Response::Silent)
            return; // never answered
        QByteArray body = response.body;
        if (response.mode == Response::Oversized)
            body = QByteArray(9 * 1024 * 1024, 'x'); // beyond every limit of the clients
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Status\r\nContent-Type: "
            + response.contentType + "\r\nContent-Length: " + QByteArray::number(body.size())
            + "\r\nConnection: close\r\n\r\n";
        socket->write(head + body);
        socket->disconnectFromHost();
    }

    QSslCertificate m_certificate;
    QHash<QSslSocket *, QByteArray> m_buffers;
};

// ---------------------------------------------------------------------------
// The code challenge of the last authorisation page the browser opened
// (RFC 7636): the service, which in truth keeps it with the code it gives,
// checks the client's verifier against it.

struct PkceChallenge
{
    QString challenge;
    QString method;
};

inline PkceChallenge &issuedChallenge()
{
    static PkceChallenge challenge;
    return challenge;
}

// BASE64URL(SHA256(verifier)) without padding.
inline QString challengeOf(const QString &verifier)
{
    return QString::fromLatin1(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// ---------------------------------------------------------------------------
// The browser: a URL handler for https that records what it is asked to
// open and, for the authorisation page, sends the service's redirect to the
// loopback receiver, as a browser would after the user signed in.

class Browser : public QObject
{
    Q_OBJECT

public:
    enum Behaviour { SignIn, WrongStateFirst, Refuse, Silent, CannotOpen };

    QList<QUrl> opened;
    Behaviour behaviour = SignIn;
    QString code = QStringLiteral("code-8d2c41f0");
    QString authorizationPath = QStringLiteral("/oauth2/authorize");
    // What the receiver answered to each redirect sent.
    QList<QByteArray> answers;

    void install() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    static void uninstall() { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

public Q_SLOTS:
    void open(const QUrl &url)
    {
        opened << url;
        if (url.path() != authorizationPath || behaviour == Silent || behaviour == CannotOpen)
            return;
        const QUrlQuery query(url);
        const QUrl redirect(query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
        const QString state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
        issuedChallenge() = PkceChallenge{query.queryItemValue(QStringLiteral("code_challenge"), QUrl::FullyDecoded),
                                          query.queryItemValue(QStringLiteral("code_challenge_method"))};
        if (redirect.host() != QLatin1String("127.0.0.1"))
            return; // the browser of these tests goes nowhere else
        if (behaviour == WrongStateFirst)
            send(redirect, QStringLiteral("code=stolen-code&state=NOTTHIS1"));
        if (behaviour == Refuse)
            send(redirect, QStringLiteral("error=access_denied&state=") + state);
        else
            send(redirect, QStringLiteral("code=") + code + QStringLiteral("&state=") + state);
    }

private:
    void send(const QUrl &redirect, const QString &query)
    {
        auto *socket = new QTcpSocket(this);
        const QByteArray line = "GET " + redirect.path(QUrl::FullyEncoded).toLatin1() + '?' + query.toLatin1()
            + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: text/html\r\n\r\n";
        connect(socket, &QTcpSocket::connected, socket, [socket, line] { socket->write(line); });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            m_received[socket] += socket->readAll();
            answers = m_received.values();
        });
        socket->connectToHost(QHostAddress(QHostAddress::LocalHost), quint16(redirect.port()));
    }

    QHash<QTcpSocket *, QByteArray> m_received;
};

// ---------------------------------------------------------------------------
// Settings and clock

// Points the sign-in and core clients at the fake service (hosts, limits),
// through the program's settings file as an installation does.
inline void writeSettings(const QString &production, const QString &staging, const QString &core,
                          int requestTimeoutMs = 5000, int redirectTimeoutMs = 5000)
{
    QGlobalIni settings;
    settings.beginGroup(QStringLiteral("SignIn"));
    settings.setValue(QStringLiteral("productionHost"), production);
    settings.setValue(QStringLiteral("stagingHost"), staging);
    settings.setValue(QStringLiteral("coreHost"), core);
    settings.setValue(QStringLiteral("requestTimeoutMs"), requestTimeoutMs);
    settings.setValue(QStringLiteral("redirectTimeoutMs"), redirectTimeoutMs);
    settings.endGroup();
    settings.sync();
}

// The settings folder of this test process, removed when it ends.
inline const QTemporaryDir &settingsFolder()
{
    static const QTemporaryDir folder;
    return folder;
}

// Keeps the tests away from the user's settings and from any proxy. The
// settings (which carry this process's own service port) live in a folder of
// this process: test programs running side by side must not read each
// other's ports and reach a service whose authority they do not trust.
// False when the settings would not be the process's own.
inline bool isolate()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("TrovaSignInTests"));
    QCoreApplication::setApplicationName(QStringLiteral("SignIn"));
    if (!settingsFolder().isValid())
        return false;
    const QString folder = settingsFolder().path();
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, folder + QStringLiteral("/user"));
        QSettings::setPath(format, QSettings::SystemScope, folder + QStringLiteral("/system"));
    }
    // The program's settings file, where an installation names its hosts.
    QGlobalIni::setFilePath(folder + QStringLiteral("/user/_global.ini"));
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    qunsetenv("QORV_CORE_DOMAIN");
    return QSettings().fileName().startsWith(folder + QLatin1Char('/'))
           && QGlobalIni::filePath().startsWith(folder + QLatin1Char('/'));
}

// A clock the test moves by hand.
class Clock
{
public:
    Clock()
        : m_now(QDateTime::currentDateTime())
    {
        QlcSignInClock::setSource([this] { return m_now; });
    }
    ~Clock() { QlcSignInClock::setSource(nullptr); }
    void advance(qint64 seconds) { m_now = m_now.addSecs(seconds); }
    QDateTime now() const { return m_now; }

private:
    QDateTime m_now;
};

// The entry of the compiled-in configuration the program uses.
inline QJsonObject configurationEntry()
{
    const QJsonArray entries = QtKvlGoogleGateway::loadConfiguration();
    for (const QJsonValue &value : entries) {
        if (value.toObject().value(QStringLiteral("application_id")).toString() == QLatin1String("TROVAPRO2"))
            return value.toObject();
    }
    return entries.first().toObject();
}

// The user's cloud list of one profile, as the service answers it.
inline Response userProfileList()
{
    const QJsonArray list{
        QJsonObject{{"uid", "u1"}, {"name", "Mine"}, {"brand", "Own"}, {"category", ""}, {"isValid", true}}};
    return Response{200, QJsonDocument(QJsonObject{{"data", list}}).toJson()};
}

// The browser the sign-in opens, at the configuration's authorization
// endpoint, installed as the desktop's URL handler.
inline std::unique_ptr<Browser> installedBrowser()
{
    auto browser = std::make_unique<Browser>();
    browser->authorizationPath = configurationEntry().value("authorization_endpoint").toString();
    browser->install();
    return browser;
}

// ---------------------------------------------------------------------------
// The sign-in service's behaviour: tokens for the browser's code, for the
// refresh token and for the API key, in turn.

class SignInService
{
public:
    explicit SignInService(Service &service)
        : m_service(service)
    {
        const QJsonObject entry = configurationEntry();
        m_clientId = entry.value(QStringLiteral("client_id")).toString();
        m_clientSecret = entry.value(QStringLiteral("client_secret")).toString();
        m_tokenPath = entry.value(QStringLiteral("token_raw_endpoint")).toString();
        service.handler = [this](const Request &r) { return answer(r); };
    }

    // Answers; the test may change them.
    QByteArray ping = "pong";
    int expiresIn = 3600;
    bool giveRefreshToken = true;
    bool sameTokenOnRefresh = false;
    Response::Mode tokenMode = Response::Normal;
    Response::Mode pingMode = Response::Normal;
    QString expectedCode = QStringLiteral("code-8d2c41f0");
    QString apiKey = QStringLiteral("api-key-41c9e7");
    // Core service answers.
    QJsonObject user{{"firstName", "Ada"}, {"lastName", "Lovelace"}, {"email", "ada@example.org"}};
    Response coreError;
    bool coreFails = false;

    int issued = 0;
    QStringList accessTokens;
    QStringList refreshTokens;

    static QString accessTokenNumber(int n) { return QStringLiteral("acc-71e3b9-%1").arg(n); }
    static QString refreshTokenNumber(int n) { return QStringLiteral("ref-c04d28-%1").arg(n); }

private:
    Response tokens(bool refresh)
    {
        Response r;
        r.mode = tokenMode;
        if (!(refresh && sameTokenOnRefresh))
            ++issued;
        QJsonObject body{{"access_token", accessTokenNumber(issued)}, {"expires_in", expiresIn}};
        if (giveRefreshToken)
            body.insert(QStringLiteral("refresh_token"), refreshTokenNumber(issued));
        accessTokens << accessTokenNumber(issued);
        refreshTokens << refreshTokenNumber(issued);
        r.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
        return r;
    }

    static Response refused()
    {
        return Response{400, QByteArray("{\"error\":\"invalid_grant\"}")};
    }

public:
    Response answer(const Request &r)
    {
        if (r.path == QLatin1String("/ping")) {
            Response p{200, ping, "text/plain"};
            p.mode = pingMode;
            return p;
        }
        if (r.path == m_tokenPath && r.method == "POST") {
            const QJsonObject body = r.json();
            if (body.value(QStringLiteral("client_id")).toString() != m_clientId
                || body.value(QStringLiteral("client_secret")).toString() != m_clientSecret)
                return Response{401, QByteArray("{\"error\":\"invalid_client\"}")};
            const QString grant = body.value(QStringLiteral("grant_type")).toString();
            if (grant == QLatin1String("authorization_code")) {
                // The code goes only with the verifier of the challenge the
                // authorisation page carried.
                const QString verifier = body.value(QStringLiteral("code_verifier")).toString();
                const PkceChallenge issued = issuedChallenge();
                if (issued.method != QLatin1String("S256") || issued.challenge.isEmpty() || verifier.size() < 43
                    || verifier.size() > 128 || challengeOf(verifier) != issued.challenge)
                    return refused();
                return body.value(QStringLiteral("code")).toString() == expectedCode ? tokens(false) : refused();
            }
            if (grant == QLatin1String("refresh_token"))
                return refreshTokens.contains(body.value(QStringLiteral("refresh_token")).toString()) ? tokens(true)
                                                                                                      : refused();
            if (grant == QLatin1String("api_key"))
                return body.value(QStringLiteral("api_key")).toString() == apiKey ? tokens(false) : refused();
            return refused();
        }
        if (r.path == QLatin1String("/oauth2/token/signout"))
            return Response{200, QByteArray(), "text/plain"};
        if (r.path == QLatin1String("/V2/ping"))
            return coreFails ? coreError : Response{200, QByteArray("{\"data\":\"pong\"}")};
        if (r.path == QLatin1String("/V2")) {
            if (coreFails)
                return coreError;
            return Response{200, QJsonDocument(QJsonObject{{"data", QJsonObject{{"user", user}}}})
                                     .toJson(QJsonDocument::Compact)};
        }
        return Response{404, QByteArray(), "text/plain"};
    }

private:
    Service &m_service;
    QString m_clientId;
    QString m_clientSecret;
    QString m_tokenPath;
};

} // namespace SignInTest

// The test data types, known to the meta-object system in every test file
// that includes this one.
Q_DECLARE_METATYPE(SignInTest::Browser::Behaviour)
Q_DECLARE_METATYPE(SignInTest::Response::Mode)
Q_DECLARE_METATYPE(SignInTest::Response)
