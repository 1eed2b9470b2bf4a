#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

// Holds the access token of the cloud account sign-in. One process-wide
// instance: a caller that finds none creates one on the heap without parent,
// and nobody deletes it before the process ends.
//
// This build has no interactive sign-in client yet: requestAccess only reports
// that, and a token arrives solely through setAccessToken. The token is a
// secret and is never logged.
class QtKvlGoogleGateway : public QObject
{
    Q_OBJECT

public:
    explicit QtKvlGoogleGateway(QObject *parent = nullptr);
    ~QtKvlGoogleGateway() override;

    // The process-wide gateway, or null when none was created yet.
    static QtKvlGoogleGateway *instance();

    // The current token of the sign-in client; empty when there is none.
    QString accessToken() const;
    // Access was granted and the token has not expired yet.
    bool isAccessValid() const;

    // A different application id or brand needs a new sign-in client: the
    // current token is dropped. Equal values change nothing.
    void setApplication(const QString &applicationId, const QString &brand);
    QString applicationId() const { return m_applicationId; }
    QString brand() const { return m_brand; }

    // Valid access: nothing to do. Otherwise the sign-in client would start the
    // authorisation or refresh an expired token; the outcome is accessGranted.
    void requestAccess(bool signOutFirst);
    // Forgets that access was granted; the token itself stays.
    void clearAccess();

    // Entry point of the sign-in client once it obtained or refreshed a token.
    void setAccessToken(const QString &token, const QDateTime &expiry);

signals:
    void accessGranted();

private:
    QString m_applicationId;
    QString m_brand;
    QString m_accessToken;
    QDateTime m_expiry;
    bool m_granted = false;
};
