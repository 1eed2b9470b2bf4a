#pragma once

#include "QlcAuthHttpServer.h"
#include "QtSignInSettings.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTimer>
#include <QUrl>

class QNetworkReply;
class QNetworkRequest;

// Signs the user in to the account service with the OAuth 2.0
// authorisation-code grant: the service's page opens in the system browser,
// the browser's redirect comes back to the loopback receiver, the code is
// exchanged for an access and a refresh token, and the access token is
// refreshed at half its lifetime. An API-key grant and the sign-out are the
// other ways in and out.
//
// Tokens live in this object's memory only. Nothing secret is logged: not
// the configuration, the tokens, the code, nor the sign-out address; a failed
// token reply logs its status and error text only. Every request goes over
// https with the certificate checks of the SSL configuration in force, every
// reply is size-bounded and every nested wait time-limited (QtSignInSettings).
class QlcTarvenholtConnect : public QObject
{
    Q_OBJECT

public:
    enum ConnectError : qint32 {
        NoError = 0,
        NotInitialized = 1,
        NotConnected = 2,
        InvalidToken = 3,
        NetworkError = 4,
        ServerError = 5,
        InvalidArgument = 6,
        KeychainError = 7,
        AlreadyRunning = 8
    };
    Q_ENUM(ConnectError)

    QlcTarvenholtConnect(bool autoRefresh, bool failAfterWork, const QString &applicationId);
    ~QlcTarvenholtConnect() override;

    bool init(const QJsonObject &configuration);
    bool init(const QString &configuration);

    bool isAccessible();
    bool authorize();
    bool logout(bool inBrowser);
    bool refresh();
    bool signInWithApiKey(const QString &key);
    bool parseTokenReply(QNetworkReply *reply);

    QString accessToken() const { return m_accessToken; }
    QDateTime expirationTime() const { return m_expiry; }
    ConnectError lastError() const { return m_lastError; }
    // The last reachability check failed because the service's certificate
    // was refused (not trusted), not for want of a connection.
    bool certificateRefused() const { return m_certificateRefused; }
    bool hasValidToken() const;
    bool hasRefreshToken() const { return !m_refreshToken.isEmpty(); }
    static QString errorString(ConnectError error);

    void setRefreshToken(const QString &token);
    void setError(ConnectError error, bool emitSignal);

    QString baseUrl() const { return m_baseUrl; }
    QString applicationId() const { return m_applicationId; }
    bool isInitialized() const { return m_initialised; }
    // The refresh timer: interval in milliseconds (0 when stopped).
    int refreshInterval() const { return m_refreshTimer.isActive() ? m_refreshTimer.interval() : 0; }
    // The "redirect_uri" every request sends.
    QUrl redirectUri() const;
    QlcAuthHttpServer &receiver() { return m_server; }

    // The longest refresh interval a timer holds.
    static constexpr int MaxRefreshIntervalMs = 2147483647;

public Q_SLOTS:
    void authServerCodeReceived(QString aCode);
    void authServerError();
    void expirationTimer();

Q_SIGNALS:
    void onTokenReceived(const QString &token);
    void onErrorReceived(const QlcTarvenholtConnect::ConnectError aError);

private:
    using Items = QList<QPair<QString, QString>>;

    QNetworkRequest request(const QUrl &url, bool json) const;
    QNetworkReply *post(const Items &members);
    static QString newState();
    // PKCE (RFC 7636): a verifier of 43 characters (32 random bytes,
    // base64url) and its S256 challenge, BASE64URL(SHA256(verifier)).
    static QString newCodeVerifier();
    static QString codeChallengeOf(const QString &verifier);
    void storeAccessData(const QString &token, qint64 lifetimeSeconds);
    void clearAccessToken();
    void applyFailFlag();

    bool m_initialised;
    bool m_autoRefresh;
    bool m_failAfterWork;
    QString m_applicationId;
    QString m_baseUrl;
    QString m_authorizationEndpoint;
    QString m_tokenEndpoint;
    QString m_scopes;
    QString m_clientId;
    QString m_clientSecret;
    QString m_accessToken;
    QString m_refreshToken;
    QDateTime m_expiry;
    ConnectError m_lastError;
    bool m_certificateRefused = false;
    QlcAuthHttpServer m_server;
    // The redirect address of the running sign-in (the receiver's port may
    // be a free one, and the exchange must name the same address).
    QUrl m_activeRedirect;
    // The verifier of the sign-in under way; sent with its code only.
    QString m_codeVerifier;
    QNetworkAccessManager m_network;
    QTimer m_refreshTimer;
    QtSignInSettings m_settings;
};
