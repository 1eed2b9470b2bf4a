/*
 * Talks to the user service in blocking calls: a request is built with the current token, sent
 * through get() with a size limit, and waited for in a nested event loop. JSON replies pass
 * through waitAndParseResponse(), which unwraps their data member or records an error; readUser()
 * builds on it for the name and picture calls. The token follows the sign-in client through a
 * signal, so it can change between calls. After a failure lastError() and errorMessage() give the
 * reason; a successful call does not reset them.
 */
#include "QlcQorvCore.h"

#include "QlcReplyGuard.h"
#include "QlcTarvenholtConnect.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPixmap>
#include <QUrl>
#include <QtGlobal>

QString toString(QorvCoreDeviceConnectionState state)
{
    switch (state) {
    case QorvCoreDeviceConnectionState::Offline:
        return QStringLiteral("Offline");
    case QorvCoreDeviceConnectionState::Online:
        return QStringLiteral("Online");
    case QorvCoreDeviceConnectionState::Unknown:
        return QStringLiteral("Unknonw");
    }
    // Reached only by a number cast to the enum that matches no enumerator.
    return QStringLiteral("invalid QorvCoreDeviceConnectionState");
}

QlcQorvCore::QlcQorvCore()
    : QObject(nullptr)
    , m_lastError(NoError)
    , m_settings(QtSignInSettings::current())
{
}

QlcQorvCore::QlcQorvCore(QlcTarvenholtConnect *connect)
    : QlcQorvCore()
{
    if (connect) {
        // The signal reports later changes only, so a token the client already holds is copied as
        // well. Without a client the token stays empty until setAccessToken() is called.
        QObject::connect(connect, &QlcTarvenholtConnect::onTokenReceived, this, &QlcQorvCore::setAccessToken);
        m_accessToken = connect->accessToken();
    }
}

QString QlcQorvCore::baseUrl()
{
    const QString domain = qEnvironmentVariable("QORV_CORE_DOMAIN").trimmed();
    if (!domain.isEmpty()) {
        // A host (and port) only: anything else falls back to the settings.
        const QUrl url(QStringLiteral("https://") + domain, QUrl::StrictMode);
        // A host with a port passes. A trailing slash already counts as the path "/" and is
        // refused, because request() appends paths that begin with a slash of their own.
        if (url.isValid() && !url.host().isEmpty() && url.path().isEmpty() && !url.hasQuery()
            && !url.hasFragment() && url.userInfo().isEmpty())
            return QStringLiteral("https://") + domain;
        qWarning() << "QlcQorvCore::baseUrl: ignoring an invalid QORV_CORE_DOMAIN";
    }
    return QStringLiteral("https://") + QtSignInSettings::current().coreHost;
}

bool QlcQorvCore::isStaging()
{
    // The constructor of QlcTarvenholtConnect applies the same substring test to baseUrl() when it
    // picks its host, so the two have to change together.
    return baseUrl().contains(QLatin1String("staging"));
}

void QlcQorvCore::setAccessToken(const QString &token)
{
    qDebug() << "QlcQorvCore::setAccessToken: New access token set!";
    // An empty token, as sent on sign-out, makes request() leave out the Authorization header.
    m_accessToken = token;
}

QNetworkRequest QlcQorvCore::request(const QString &path, bool clientVersion) const
{
    QNetworkRequest request(QUrl(baseUrl() + path));
    request.setRawHeader("content-type", "application/json");
    if (!m_accessToken.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + m_accessToken.toUtf8());
    if (clientVersion)
        request.setRawHeader("x-client-version", "1.0.0");
    QlcReplyGuard::prepare(request, m_settings.requestTimeoutMs);
    return request;
}

QNetworkReply *QlcQorvCore::get(const QNetworkRequest &request, qint64 maxBytes)
{
    QNetworkReply *reply = m_network.get(request);
    QlcReplyGuard::limit(reply, maxBytes);
    return reply;
}

// Takes over the reply, which must not be null: it is scheduled for deletion on every path, so
// callers must not keep it. data is written only when the result is true.
bool QlcQorvCore::waitAndParseResponse(QNetworkReply *reply, QJsonValue &data)
{
    const bool finished = QlcReplyGuard::wait(reply, m_settings.requestTimeoutMs);
    // The deletion waits for the event loop, so the reply can still be read below.
    reply->deleteLater();
    if (!finished) {
        reply->abort();
        qDebug() << "QlcQorvCore::waitAndParseResponse: Error : Reply not finished";
        setError(NetworkError, QString());
        return false;
    }
    // Checked before the body is read: an oversized reply was aborted part way and would otherwise
    // be reported as a plain network failure.
    if (QlcReplyGuard::isTooLarge(reply)) {
        setError(ServerError, QStringLiteral("The reply is larger than allowed"));
        return false;
    }
    const QByteArray body = reply->readAll();
    QJsonParseError parse;
    // Parsed before the reply's error is looked at, because a failed reply can also carry JSON
    // that explains the failure.
    const QJsonDocument document = QJsonDocument::fromJson(body, &parse);
    if (!QlcReplyGuard::failed(reply)) {
        if (parse.error != QJsonParseError::NoError) {
            setError(ParseError, parse.errorString());
            return false;
        }
        const QJsonObject object = document.object();
        // Tests presence, not content: a null data member is accepted. A top-level array yields an
        // empty object here and so ends as ParseError.
        if (!object.contains(QStringLiteral("data"))) {
            setError(ParseError, QString());
            return false;
        }
        data = object.value(QStringLiteral("data"));
        return true;
    }
    // A failed reply with an empty or non-JSON body has nothing to explain it, so the network
    // layer's own text is used.
    if (parse.error != QJsonParseError::NoError) {
        setError(ServerError, reply->errorString());
        return false;
    }
    const QJsonObject metadata = document.object().value(QStringLiteral("$metadata")).toObject();
    if (metadata.isEmpty()) {
        setError(ServerError, reply->errorString());
        return false;
    }
    const QJsonArray errors = document.object().value(QStringLiteral("errors")).toArray();
    for (const QJsonValue &error : errors) {
        if (error.isObject())
            qDebug().noquote() << "QlcQorvCore::waitAndParseResponse: Error :"
                               << QJsonDocument(error.toObject()).toJson(QJsonDocument::Compact);
    }
    // This status comes from the JSON body, not from the HTTP header. 401 gives NeedsSignIn; 403,
    // or a missing status read as 0, gives ServerError.
    const int status = metadata.value(QStringLiteral("status")).toInt();
    setError(status == 401 ? NeedsSignIn : ServerError, metadata.value(QStringLiteral("msg")).toString());
    return false;
}

bool QlcQorvCore::ping()
{
    QJsonValue data;
    const bool parsed = waitAndParseResponse(get(request(QStringLiteral("/V2/ping"), false), m_settings.maxReplyBytes), data);
    if (parsed && data.toString() == QLatin1String("pong") && data.isString())
        return true;
    // Set only when the reply was well formed but not "pong"; otherwise the more exact error from
    // waitAndParseResponse() is kept.
    if (parsed)
        setError(InvalidReply, QString());
    return false;
}

bool QlcQorvCore::readUser(QJsonObject &user)
{
    QJsonValue data;
    if (!waitAndParseResponse(get(request(QStringLiteral("/V2"), true), m_settings.maxReplyBytes), data))
        return false;
    // A missing user and one that is not an object both turn into an empty object, so one check
    // covers them.
    user = data.toObject().value(QStringLiteral("user")).toObject();
    if (user.isEmpty()) {
        setError(InvalidReply, QString());
        return false;
    }
    return true;
}

bool QlcQorvCore::getUserInfo(QString &firstName, QString &lastName, QString &email)
{
    QJsonObject user;
    if (!readUser(user))
        return false;
    firstName = user.value(QStringLiteral("firstName")).toString();
    lastName = user.value(QStringLiteral("lastName")).toString();
    email = user.value(QStringLiteral("email")).toString();
    // All three values are required. The output parameters have been overwritten by now, so
    // callers may use them only when the result is true.
    if (firstName.isEmpty() || lastName.isEmpty() || email.isEmpty()) {
        setError(ParseError, QString());
        return false;
    }
    return true;
}

bool QlcQorvCore::getUserPicture(QPixmap &picture)
{
    QJsonObject user;
    if (!readUser(user))
        return false;
    const QUrl url(user.value(QStringLiteral("pictureUrl")).toString(), QUrl::StrictMode);
    // Followed over https only: the picture address comes from outside.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        setError(ParseError, QString());
        return false;
    }
    // Built without request(), so the access token is not sent to the host that the picture
    // address names.
    QNetworkRequest plain(url);
    QlcReplyGuard::prepare(plain, m_settings.requestTimeoutMs);
    QNetworkReply *reply = get(plain, QtSignInSettings::maxPictureBytes);
    const bool finished = QlcReplyGuard::wait(reply, m_settings.requestTimeoutMs);
    reply->deleteLater();
    if (!finished) {
        reply->abort();
        qDebug() << "QlcQorvCore::getUserPicture: Error : Reply not finished";
        setError(NetworkError, QString());
        return false;
    }
    // Also true for a picture larger than maxPictureBytes, which get() had aborted.
    if (QlcReplyGuard::failed(reply)) {
        setError(ServerError, reply->errorString());
        return false;
    }
    picture.loadFromData(reply->readAll());
    return !picture.isNull();
}

QString QlcQorvCore::errorString(Error error)
{
    switch (error) {
    case NoError:
        return QStringLiteral("No error");
    case NotConnected:
        return QStringLiteral("Seems not connected to internet");
    case NeedsSignIn:
        return QStringLiteral("You need to be connected");
    case ServerError:
        return QStringLiteral("Server error");
    case NetworkError:
        return QStringLiteral("Network error");
    case ParseError:
        return QStringLiteral("Error during reply parsing");
    case InvalidReply:
        return QStringLiteral("Invalid reply from server");
    }
    return QStringLiteral("Unknown error");
}

void QlcQorvCore::setError(Error error, const QString &message)
{
    m_lastError = error;
    m_errorMessage = message;
}
