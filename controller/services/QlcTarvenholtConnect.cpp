/*
 * Signs the user in and keeps the access token fresh. After init(), authorize() probes the
 * service, starts the local receiver and opens the browser; the code that comes back is exchanged
 * at the token endpoint. Refreshing and signing in with an API key post to the same endpoint, and
 * all three end in parseTokenReply(), which stores the tokens and the expiry and restarts the
 * refresh timer. Token changes are announced through onTokenReceived. Failed preliminary checks
 * only set the last error, while failures of a token exchange are also announced through
 * onErrorReceived.
 */
#include "QlcTarvenholtConnect.h"

#include "QlcCertificateRefusal.h"
#include "QlcQorvCore.h"
#include "QlcReplyGuard.h"
#include "QlcSignInClock.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QUrlQuery>

#include <cmath>

namespace {

// Lifetimes beyond ten years are taken as ten years.
constexpr qint64 kConnectMaxLifetimeSeconds = qint64(10) * 365 * 24 * 3600;

// Turns ["a", "b"] into "a,b". A value that is not an array gives an empty string, which init()
// then refuses.
QString connectJoinScopes(const QJsonValue &value)
{
    QString scopes;
    const QJsonArray array = value.toArray();
    for (int i = 0; i < array.size(); ++i) {
        if (i > 0)
            scopes += QLatin1Char(',');
        scopes += array.at(i).toString();
    }
    return scopes;
}

} // namespace

QlcTarvenholtConnect::QlcTarvenholtConnect(bool autoRefresh, bool failAfterWork, const QString &applicationId)
    : QObject(nullptr)
    , m_initialised(false)
    , m_autoRefresh(autoRefresh)
    , m_failAfterWork(failAfterWork)
    , m_applicationId(applicationId)
    , m_lastError(NoError)
    , m_settings(QtSignInSettings::current())
{
    // For queued connections and signal spies of onErrorReceived.
    qRegisterMetaType<QlcTarvenholtConnect::ConnectError>("QlcTarvenholtConnect::ConnectError");
    // The host is chosen once, here: a later change of the environment moves QlcQorvCore, which
    // reads it on every call, but not this object.
    const QString core = QlcQorvCore::baseUrl();
    m_baseUrl = QStringLiteral("https://")
        + (core.contains(QLatin1String("staging")) ? m_settings.stagingHost : m_settings.productionHost);
    m_server.setTimeout(m_settings.redirectTimeoutMs);
    // Repeating, so that a refresh that fails is tried again after the same interval; only a
    // successful one sets a new interval.
    m_refreshTimer.setSingleShot(false);
    // Has to come before the first request, since only certificate errors reported after this call
    // are marked.
    QlcCertificateRefusal::watch(&m_network);
}

QlcTarvenholtConnect::~QlcTarvenholtConnect()
{
    m_refreshTimer.stop();
    m_server.stopListening();
}

bool QlcTarvenholtConnect::init(const QJsonObject &configuration)
{
    // A second call changes nothing, which also keeps the signals below from being connected
    // twice. After a refused configuration the flag is still false, so init() can be called again.
    if (m_initialised)
        return true;
    m_authorizationEndpoint = configuration.value(QStringLiteral("authorization_endpoint")).toString();
    m_tokenEndpoint = configuration.value(QStringLiteral("token_raw_endpoint")).toString();
    m_clientId = configuration.value(QStringLiteral("client_id")).toString();
    m_clientSecret = configuration.value(QStringLiteral("client_secret")).toString();
    m_scopes = connectJoinScopes(configuration.value(QStringLiteral("scopes")));
    if (m_authorizationEndpoint.isEmpty() || m_tokenEndpoint.isEmpty() || m_clientId.isEmpty()
        || m_clientSecret.isEmpty() || m_scopes.isEmpty()) {
        qDebug() << "QlcTarvenholtConnect::init: One of Json parameter not found";
        setError(InvalidArgument, false);
        return false;
    }

    connect(&m_server, &QlcAuthHttpServer::onAuthCodeReceived, this, &QlcTarvenholtConnect::authServerCodeReceived);
    connect(&m_server, &QlcAuthHttpServer::onServerErrorReceived, this, &QlcTarvenholtConnect::authServerError);

    const QString logo = configuration.value(QStringLiteral("logo_uri")).toString();
    // Escaped because it goes into HTML: quotes or angle brackets in the configured address cannot
    // alter the page's markup.
    m_server.setPage(QlcAuthHttpServer::pageTemplate().arg(logo.toHtmlEscaped()));

    const QJsonArray redirects = configuration.value(QStringLiteral("redirect_uris")).toArray();
    // Only the first address is used. If there is none, or it is not valid, the receiver keeps the
    // port and path it already has.
    const QUrl redirect(redirects.isEmpty() ? QString() : redirects.at(0).toString());
    if (redirect.isValid() && !redirect.isEmpty()) {
        // Without a port the receiver takes a free one.
        const int port = redirect.port(0);
        m_server.setPort(port > 0 && port <= 65535 ? quint16(port) : quint16(0));
        const QString path = redirect.path(QUrl::FullyDecoded);
        m_server.setPath(path.isEmpty() ? QStringLiteral("/") : path);
    }

    connect(&m_refreshTimer, &QTimer::timeout, this, &QlcTarvenholtConnect::expirationTimer);
    m_initialised = true;
    // The work is complete and the object usable at this point; with this flag set the call still
    // reports InvalidArgument.
    if (m_failAfterWork) {
        setError(InvalidArgument, false);
        return false;
    }
    return true;
}

bool QlcTarvenholtConnect::init(const QString &configuration)
{
    if (m_initialised)
        return true;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(configuration.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        qDebug() << "QlcTarvenholtConnect::init: Parse error:" << error.errorString();
        setError(InvalidArgument, false);
        return false;
    }
    // JSON whose top level is an array gives an empty object here and is refused for its missing
    // members.
    return init(document.object());
}

// The token request must repeat the redirect address of the authorization request.
// authServerCodeReceived() stops the receiver before it asks, so the address remembered by
// authorize() is returned from then on.
QUrl QlcTarvenholtConnect::redirectUri() const
{
    if (m_server.isListening() || m_activeRedirect.isEmpty())
        return m_server.redirectUrl();
    return m_activeRedirect;
}

QNetworkRequest QlcTarvenholtConnect::request(const QUrl &url, bool json) const
{
    QNetworkRequest request(url);
    if (json)
        request.setRawHeader("content-type", "application/json");
    QlcReplyGuard::prepare(request, m_settings.requestTimeoutMs);
    return request;
}

// Sends the members as one JSON object to the token endpoint. The caller has to pass the reply on
// to parseTokenReply(), which disposes of it.
QNetworkReply *QlcTarvenholtConnect::post(const Items &members)
{
    QJsonObject body;
    for (const auto &member : members)
        body.insert(member.first, member.second);
    QNetworkReply *reply = m_network.post(request(QUrl(m_baseUrl + m_tokenEndpoint), true),
                                          QJsonDocument(body).toJson(QJsonDocument::Compact));
    QlcReplyGuard::limit(reply, m_settings.maxReplyBytes);
    return reply;
}

// Blocks in a nested event loop for up to the request time-out. A failed probe leaves the last
// error alone; the callers turn it into NotConnected.
bool QlcTarvenholtConnect::isAccessible()
{
    if (!m_initialised) {
        setError(NotInitialized, false);
        return false;
    }
    // Describes the latest probe only, and becomes true again only if this one fails because of
    // the certificate.
    m_certificateRefused = false;
    QNetworkReply *reply = m_network.get(request(QUrl(m_baseUrl + QStringLiteral("/ping")), false));
    QlcReplyGuard::limit(reply, m_settings.maxReplyBytes);
    const bool finished = QlcReplyGuard::wait(reply, m_settings.requestTimeoutMs);
    reply->deleteLater();
    if (!finished) {
        reply->abort();
        qDebug() << "QlcTarvenholtConnect::isAccessible: Error : Reply not finished";
        return false;
    }
    if (QlcReplyGuard::failed(reply)) {
        m_certificateRefused = QlcCertificateRefusal::refused(reply);
        qDebug() << "QlcTarvenholtConnect::isAccessible: Reply Error :" << reply->errorString();
        return false;
    }
    // The body must be exactly this plain text, not JSON as in QlcQorvCore::ping(); even a
    // trailing newline makes the probe fail.
    return QString::fromUtf8(reply->readAll()) == QLatin1String("pong");
}

QString QlcTarvenholtConnect::newState()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString state;
    // The system's cryptographic source: the state cannot be guessed.
    QRandomGenerator *random = QRandomGenerator::system();
    // The array holds 62 characters and a terminating zero, so its size is 63 and the index runs
    // from 0 to 61.
    for (int i = 0; i < 8; ++i)
        state += QLatin1Char(alphabet[random->bounded(int(sizeof(alphabet) - 1))]);
    return state;
}

QString QlcTarvenholtConnect::newCodeVerifier()
{
    // 32 bytes encode to 43 characters without padding (40 for the first 30 bytes, 3 for the last
    // 2), the shortest verifier that PKCE accepts.
    QByteArray bytes(32, '\0');
    QRandomGenerator *random = QRandomGenerator::system();
    for (char &b : bytes)
        b = char(random->bounded(256));
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString QlcTarvenholtConnect::codeChallengeOf(const QString &verifier)
{
    // The hash covers the verifier's text as it is sent, not the 32 bytes behind it; the token
    // endpoint repeats this calculation to compare.
    return QString::fromLatin1(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// True means only that the browser was asked to open. The outcome arrives later, as
// onTokenReceived or onErrorReceived.
bool QlcTarvenholtConnect::authorize()
{
    if (!m_initialised) {
        setError(NotInitialized, false);
        return false;
    }
    if (!isAccessible()) {
        setError(NotConnected, false);
        return false;
    }
    // Failure to listen is reported as AlreadyRunning, as when another instance holds the
    // configured port.
    if (!m_server.startListening()) {
        setError(AlreadyRunning, false);
        return false;
    }
    const QString state = newState();
    // Set before the browser opens, so that the receiver knows the state before a redirect can
    // arrive.
    m_server.setExpectedState(state);
    // Read after startListening(), because a port chosen freely is known only once the receiver
    // listens.
    m_activeRedirect = m_server.redirectUrl();

    QUrlQuery query;
    query.addQueryItem(QStringLiteral("client_id"), m_clientId);
    query.addQueryItem(QStringLiteral("redirect_uri"), m_activeRedirect.toString());
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    query.addQueryItem(QStringLiteral("scope"), m_scopes);
    query.addQueryItem(QStringLiteral("state"), state);
    // A program on this computer that catches the redirect cannot use the
    // code without the verifier, which never leaves this process but to the
    // token endpoint.
    m_codeVerifier = newCodeVerifier();
    query.addQueryItem(QStringLiteral("code_challenge"), codeChallengeOf(m_codeVerifier));
    query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
    QUrl url(m_baseUrl + m_authorizationEndpoint);
    url.setQuery(query);
    return QDesktopServices::openUrl(url);
}

void QlcTarvenholtConnect::authServerCodeReceived(QString aCode)
{
    m_server.stopListening();
    // Taken out and cleared at once, so that a verifier serves a single exchange.
    const QString verifier = m_codeVerifier;
    m_codeVerifier.clear();
    QNetworkReply *reply = post({{QStringLiteral("client_id"), m_clientId},
                                 {QStringLiteral("client_secret"), m_clientSecret},
                                 {QStringLiteral("code"), aCode},
                                 {QStringLiteral("code_verifier"), verifier},
                                 {QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                                 {QStringLiteral("redirect_uri"), redirectUri().toString()}});
    // With this object as context the connection ends with it, so a late reply cannot call into a
    // destroyed client.
    connect(reply, &QNetworkReply::finished, this, [this, reply] { parseTokenReply(reply); });
}

void QlcTarvenholtConnect::authServerError()
{
    m_server.stopListening();
    m_codeVerifier.clear();
    // Announced by signal because authorize() has long since returned.
    setError(ServerError, true);
}

// Common end of the code, refresh and API-key exchanges. Takes over the reply and returns true
// only when a new token was stored. Every failure is announced and leaves the tokens held so far
// untouched, so a failed refresh does not end a session that is still valid.
bool QlcTarvenholtConnect::parseTokenReply(QNetworkReply *reply)
{
    if (!reply) {
        setError(NetworkError, true);
        return false;
    }
    reply->deleteLater();
    // Happens when signInWithApiKey() gave up waiting; the other two callers run on the finished
    // signal.
    if (!reply->isFinished()) {
        reply->abort();
        setError(NetworkError, true);
        return false;
    }
    if (QlcReplyGuard::failed(reply)) {
        // Status and error text only: the body may carry a secret.
        qDebug() << "QlcTarvenholtConnect::parseTokenReply: Parse reply error :"
                 << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() << reply->errorString();
        setError(ServerError, true);
        return false;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(reply->readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        qDebug() << "QlcTarvenholtConnect::parseTokenReply: Parse error:" << error.errorString();
        setError(ServerError, true);
        return false;
    }
    const QJsonObject object = document.object();
    const QString token = object.value(QStringLiteral("access_token")).toString();
    const double expires = object.value(QStringLiteral("expires_in")).toDouble();
    // 3600 stays 3600 and 1.9 becomes 1. A missing, negative or non-numeric value, or 0.5, becomes
    // 0 and is refused below. 1e12 is cut to 315360000; the limit is applied before the conversion
    // because a double too large for qint64 has no defined result.
    const qint64 lifetime = std::isfinite(expires) && expires >= 1.0
        ? qint64(qMin(expires, double(kConnectMaxLifetimeSeconds)))
        : 0;
    if (token.isEmpty() || lifetime == 0) {
        qDebug() << "QlcTarvenholtConnect::parseTokenReply: One of Json parameter not found";
        setError(ServerError, true);
        return false;
    }
    storeAccessData(token, lifetime);
    m_refreshToken = object.value(QStringLiteral("refresh_token")).toString();
    applyFailFlag();
    return true;
}

void QlcTarvenholtConnect::storeAccessData(const QString &token, qint64 lifetimeSeconds)
{
    // Expiry and token are both stored before the signal goes out, so a slot that calls
    // hasValidToken() sees the new state.
    m_expiry = QlcSignInClock::now().addSecs(lifetimeSeconds);
    if (m_autoRefresh && lifetimeSeconds != 0) {
        // Half the lifetime; a timer holds at most a signed 32-bit interval.
        const double half = double(lifetimeSeconds) * 1000.0 * 0.5;
        // Refreshes at mid-life, while the old token still works: for 3600 seconds half is 1800000
        // ms, or 30 minutes. The limit is checked as a double, before the conversion to int could
        // overflow.
        m_refreshTimer.start(half >= double(MaxRefreshIntervalMs) ? MaxRefreshIntervalMs : int(half));
    } else {
        m_refreshTimer.stop();
    }
    // If the service returns the same token, only the expiry and the timer are renewed and
    // listeners are not told.
    if (token != m_accessToken) {
        m_accessToken = token;
        emit onTokenReceived(m_accessToken);
    }
}

void QlcTarvenholtConnect::clearAccessToken()
{
    // The empty token is announced once; signing out again stays silent.
    if (m_accessToken.isEmpty())
        return;
    m_accessToken.clear();
    emit onTokenReceived(QString());
}

void QlcTarvenholtConnect::expirationTimer()
{
    if (!m_autoRefresh)
        return;
    qDebug() << "QlcTarvenholtConnect::expirationTimer: Try to refresh token";
    refresh();
}

// Returns true once the request is sent, not when the token is renewed; parseTokenReply() reports
// the result by signal.
bool QlcTarvenholtConnect::refresh()
{
    if (!m_initialised) {
        setError(NotInitialized, false);
        return false;
    }
    if (!isAccessible()) {
        setError(NotConnected, false);
        return false;
    }
    // Checked after the probe, so without a connection the error is NotConnected even when there
    // is no refresh token.
    if (m_refreshToken.isEmpty()) {
        setError(InvalidToken, false);
        return false;
    }
    QNetworkReply *reply = post({{QStringLiteral("client_id"), m_clientId},
                                 {QStringLiteral("client_secret"), m_clientSecret},
                                 {QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
                                 {QStringLiteral("redirect_uri"), redirectUri().toString()},
                                 {QStringLiteral("refresh_token"), m_refreshToken}});
    connect(reply, &QNetworkReply::finished, this, [this, reply] { parseTokenReply(reply); });
    return true;
}

// Unlike authorize() and refresh() this waits for the answer, so its result tells whether a token
// was stored. It also sends the request without probing the service first.
bool QlcTarvenholtConnect::signInWithApiKey(const QString &key)
{
    if (!m_initialised) {
        setError(NotInitialized, false);
        return false;
    }
    QNetworkReply *reply = post({{QStringLiteral("api_key"), key},
                                 {QStringLiteral("client_id"), m_clientId},
                                 {QStringLiteral("client_secret"), m_clientSecret},
                                 {QStringLiteral("grant_type"), QStringLiteral("api_key")},
                                 {QStringLiteral("redirect_uri"), redirectUri().toString()}});
    // A time-out needs no return here: parseTokenReply() finds the reply unfinished, aborts it and
    // reports NetworkError.
    if (!QlcReplyGuard::wait(reply, m_settings.requestTimeoutMs))
        qDebug() << "QlcTarvenholtConnect::signInWithApiKey: Error : Reply not finished";
    return parseTokenReply(reply);
}

// False does not mean the user is still signed in, only that the service or the browser could not
// be reached or init() has not run. True without the browser means the request was sent; its
// failure is announced later.
bool QlcTarvenholtConnect::logout(bool inBrowser)
{
    // The tokens go first, whatever happens next: a sign-out that cannot
    // reach the service still leaves nothing signed in here.
    const QString token = m_accessToken;
    setRefreshToken(QString());
    // With the expiry at the present moment, hasValidToken() is already false before the token
    // itself is cleared.
    m_expiry = QlcSignInClock::now();
    m_refreshTimer.stop();
    clearAccessToken();

    if (!m_initialised) {
        setError(NotInitialized, false);
        return false;
    }
    if (!isAccessible()) {
        setError(NotConnected, false);
        return false;
    }

    QUrlQuery query;
    query.addQueryItem(QStringLiteral("client_id"), m_clientId);
    query.addQueryItem(QStringLiteral("redirect_uri"), redirectUri().toString());
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    query.addQueryItem(QStringLiteral("scope"), m_scopes);
    query.addQueryItem(QStringLiteral("state"), newState());
    // The browser (its history, its extensions) never sees the token.
    if (!inBrowser && !token.isEmpty())
        query.addQueryItem(QStringLiteral("token"), token);
    QUrl url(m_baseUrl + QStringLiteral("/oauth2/token/signout"));
    url.setQuery(query);

    if (inBrowser)
        return QDesktopServices::openUrl(url);

    QNetworkReply *reply = m_network.get(request(url, true));
    QlcReplyGuard::limit(reply, m_settings.maxReplyBytes);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        if (QlcReplyGuard::failed(reply)) {
            // The error text names the address, which holds the token.
            qDebug() << "QlcTarvenholtConnect::logout: Server error during logout :"
                     << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() << reply->error();
            // Aborted replies carry OperationCanceledError, whether the transfer timed out or the
            // reply was too large; both count as NetworkError here.
            setError(reply->error() == QNetworkReply::OperationCanceledError ? NetworkError : ServerError, true);
        }
    });
    return true;
}

bool QlcTarvenholtConnect::hasValidToken() const
{
    // The expiry moment itself no longer counts as valid. Before the first sign-in the expiry is
    // unset and fails the isValid() test.
    return !m_accessToken.isEmpty() && m_expiry.isValid() && QlcSignInClock::now() < m_expiry;
}

QString QlcTarvenholtConnect::errorString(ConnectError error)
{
    switch (error) {
    case NoError:
        return QStringLiteral("No error");
    case NotInitialized:
        return QStringLiteral("Module not initalized");
    case NotConnected:
        return QStringLiteral("Seems not connected to internet");
    case InvalidToken:
        return QStringLiteral("Invalid token");
    case NetworkError:
        return QStringLiteral("Network error");
    case ServerError:
        return QStringLiteral("Server Error");
    case InvalidArgument:
        return QStringLiteral("Invalid argument");
    case KeychainError:
        return QStringLiteral("An error occured on acces to the keychain");
    case AlreadyRunning:
        return QStringLiteral("An other instance of the application seems open : please close it");
    }
    return QStringLiteral("Unknown error");
}

// Lets refresh() obtain an access token without the browser. An empty string, as logout() passes,
// makes refresh() end in InvalidToken.
void QlcTarvenholtConnect::setRefreshToken(const QString &token)
{
    m_refreshToken = token;
    applyFailFlag();
}

// Callers pass false where the method's own return value reports the failure at once, and true
// where it may surface after the starting call has returned.
void QlcTarvenholtConnect::setError(ConnectError error, bool emitSignal)
{
    m_lastError = error;
    if (emitSignal)
        emit onErrorReceived(error);
}

void QlcTarvenholtConnect::applyFailFlag()
{
    // Runs after the work has succeeded, so the last error can read InvalidArgument while the
    // stored tokens are usable; no signal is sent for it.
    if (m_failAfterWork)
        setError(InvalidArgument, false);
}
