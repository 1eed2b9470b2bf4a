#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// Device passwords of the user, in the settings group "deviceCreds" (key: the
// device's serial number in decimal). Values are sealed with AES-256-GCM
// under a random per-user key kept in a file only its owner may read; the
// device key is bound into each value, so a value moved to another device's
// key does not open. Values stored by earlier releases (scrambled with the
// main scrambler key) are still read and are sealed again on first read.
// Passwords never reach a log.
class DeviceCredentialStore
{
public:
    // settingsPath: the INI file of the global settings; keyPath: the key
    // file (created on first save, mode 0600).
    DeviceCredentialStore(const QString &settingsPath, const QString &keyPath);

    // Every readable password; values that cannot be opened are left out
    // (and left in place). Earlier scrambled values are sealed again.
    QMap<QString, QString> loadCredentials() const;
    // False (nothing stored) when the key cannot be made or read safely.
    bool saveCredential(const QString &deviceKey, const QString &password) const;
    bool removeCredential(const QString &deviceKey) const;

    // The sealed form of a password and back (exposed for tests).
    QByteArray protect(const QString &deviceKey, const QString &password) const;
    // False when the value is sealed but does not open under this key.
    bool unprotect(const QString &deviceKey, const QByteArray &value, QString &password, bool &legacy) const;

    static constexpr int KeySize = 32;
    static QByteArray sealedPrefix();

private:
    // The user's key; created when missing and create is set. Empty when the
    // file is not a regular file of this user, is readable by others or has
    // the wrong size.
    QByteArray userKey(bool create) const;

    QString settingsFile;
    QString keyFile;
};
