#pragma once

#include "QtSignInSettings.h"

#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>

class QNetworkReply;
class QNetworkRequest;
class QPixmap;
class QUrl;
class QlcTarvenholtConnect;

enum class QorvCoreDeviceConnectionState : int { Unknown = -1, Offline = 0, Online = 1 };

QString toString(QorvCoreDeviceConnectionState state);

// REST client of the core user service: checks that the service answers,
// reads the signed-in user's name and e-mail address and downloads the
// user's picture, each call authorised with the sign-in client's access
// token. Every call waits for its reply in a nested event loop, for at most
// the request time-out of QtSignInSettings; a larger reply than allowed is
// abandoned. The token is never logged.
class QlcQorvCore : public QObject
{
    Q_OBJECT

public:
    enum Error : qint32 {
        NoError = 0,
        NotConnected = 1,
        NeedsSignIn = 2,
        ServerError = 3,
        NetworkError = 4,
        ParseError = 5,
        InvalidReply = 6
    };

    QlcQorvCore();
    explicit QlcQorvCore(QlcTarvenholtConnect *connect);

    // "https://" and QORV_CORE_DOMAIN when that is set, else the core host of
    // the settings; read afresh on every call.
    static QString baseUrl();
    static bool isStaging();

    bool ping();
    bool getUserInfo(QString &firstName, QString &lastName, QString &email);
    bool getUserPicture(QPixmap &picture);
    bool waitAndParseResponse(QNetworkReply *reply, QJsonValue &data);

    QString accessToken() const { return m_accessToken; }
    Error lastError() const { return m_lastError; }
    QString errorMessage() const { return m_errorMessage; }
    static QString errorString(Error error);
    void setError(Error error, const QString &message);

public Q_SLOTS:
    void setAccessToken(const QString &token);

private:
    QNetworkRequest request(const QString &path, bool clientVersion) const;
    QNetworkReply *get(const QNetworkRequest &request, qint64 maxBytes);
    bool readUser(QJsonObject &user);

    QString m_accessToken;
    Error m_lastError;
    QString m_errorMessage;
    QNetworkAccessManager m_network;
    QtSignInSettings m_settings;
};
