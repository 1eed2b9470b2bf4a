#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// The user's secrets kept in the settings: device passwords in the group
// "deviceCreds" (key: the device's serial number in decimal), other secrets
// (the cloud library's API key) in a group of their own. Values are sealed
// with AES-256-GCM under a random per-user key kept in a file only its owner
// may read; the entry's key is bound into each value, so a value moved to
// another key does not open. Values stored by earlier releases (scrambled
// with the main scrambler key) are still read and are sealed again on first
// read. Secrets never reach a log.
class DeviceCredentialStore
{
public:
    // settingsPath: the INI file of the global settings; keyPath: the key
    // file (created on first save, mode 0600); group: the settings group.
    DeviceCredentialStore(const QString &settingsPath, const QString &keyPath,
                          const QString &group = QString::fromLatin1(DeviceGroup));

    static constexpr const char *DeviceGroup = "deviceCreds";
    // The user's key file of this program: the first call fixes it for the
    // process (the program renames itself for its windows after start-up,
    // and the secrets must stay readable with the key they were stored
    // with).
    static QString defaultKeyPath();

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
    QString groupName;
};
