#pragma once

#include "QlcTarvenholtConnect.h"

#include <QDateTime>
#include <QJsonArray>
#include <QObject>
#include <QString>

// The one process-wide access point to the user's account sign-in, created
// on first use and living until the program ends. It reads the sign-in
// configuration compiled into the program (":/Auth.json", enciphered with
// the build's key; the entries and the key are a build setting, see
// controller/services/CMakeLists.txt), picks the entry of the running
// program and brand, and drives a QlcTarvenholtConnect made from it. The
// cloud profile library and the profile finder take the access token from
// here. Nothing of the configuration or the token is logged.
class QtKvlGoogleGateway : public QObject
{
    Q_OBJECT

public:
    // Registers itself as the process-wide gateway.
    explicit QtKvlGoogleGateway(QObject *parent = nullptr);
    ~QtKvlGoogleGateway() override;

    // The process-wide gateway, created on first use.
    static QtKvlGoogleGateway *instance();

    // A changed id or brand replaces the sign-in client (access is dropped);
    // equal values change nothing. Blanks are removed from the stored id.
    void setApplication(const QString &applicationId, const QString &brand);
    QString applicationId() const { return m_applicationId; }
    QString brand() const { return m_brand; }

    // Not granted: starts the browser sign-in (signing out first when asked
    // and a valid token is held). Granted but expired: refreshes.
    void requestAccess(bool signOutFirst);
    // The client's token while it is valid, else empty.
    QString accessToken() const;
    bool isAccessValid() const;
    bool awaitingReply() const { return m_awaitingReply; }
    // Forgets that access was granted; the client keeps its tokens.
    void clearAccess();
    // Signs out: the client's tokens are cleared at once, then the service
    // is told in the background.
    void signOut();

    bool refreshAccess();
    bool startAuthorization(bool signOutFirst);
    void updateExpiry();

    // The sign-in client, or null when no usable configuration was found.
    QlcTarvenholtConnect *client() const { return m_client; }

    // Hands a token to the gateway as the client would (an embedding without
    // a sign-in client, and tests of the gateway's users).
    void setAccessToken(const QString &token, const QDateTime &expiry);

    // The entries of the compiled-in configuration (empty when it cannot be
    // read). Secret: never log them.
    static QJsonArray loadConfiguration();
    // The entry for the application and brand: the first whose brand is
    // empty, "KVL" or the brand and whose id equals the application id
    // without blanks, in capitals; else the first. Removes the blanks from
    // applicationId. -1 when there is no entry.
    static int chooseEntry(const QJsonArray &entries, QString &applicationId, const QString &brand);
    // The build's key of the configuration resource.
    static quint64 configurationKey();

public Q_SLOTS:
    void onTokenReceived(const QString &token);
    void onErrorReceived(QlcTarvenholtConnect::ConnectError error);

Q_SIGNALS:
    void accessGranted();
    // A sign-in could not start or ended in an error; the client's last
    // error tells why.
    void accessFailed();

private:
    void deleteClient();
    void createClient();

    QString m_accessToken;
    QlcTarvenholtConnect *m_client;
    bool m_granted;
    QDateTime m_expiry;
    bool m_awaitingReply;
    QString m_applicationId;
    QString m_brand;
};
