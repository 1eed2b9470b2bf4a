#pragma once

#include <QString>
#include <QUrl>

class QSettings;

// Where the cloud profile library lives and how long the client waits for it.
// The defaults are the shipped endpoints; an installation may override each one
// in the program's settings (group "CloudLibrary"). The API key is a secret:
// an installation's own key is kept sealed in the user's protected store (the
// one of the device passwords, group "protectedKeys"); one found in the clear
// in "CloudLibrary/apiKey" (earlier releases) is read once, sealed there and
// removed. Nothing in the client ever writes the key to a log.
class QtCloudServiceSettings
{
public:
    QtCloudServiceSettings();

    // Reads the keys of the "CloudLibrary" group; a missing or unusable value
    // keeps its default. keyPath: the protected store's key file (empty: the
    // user's, DeviceCredentialStore::defaultKeyPath()).
    static QtCloudServiceSettings fromSettings(QSettings &settings, const QString &keyPath = QString());

    // Where the sealed key lives in the protected store.
    static const char *const protectedGroup;
    static const char *const protectedApiKeyName;

    // Base address of the profile-library service, always ending with a slash.
    QUrl baseUrl;
    // Public web host and port that the reachability probe connects to.
    QString probeHost;
    quint16 probePort;
    QString apiKey;
    // Time a request may take before it is abandoned.
    int requestTimeoutMs;
    // Time the reachability probe waits for its connection.
    int probeTimeoutMs;
    // Largest reply the client accepts; a larger one is abandoned and
    // reported. Profile files are held to the profile library's own limit.
    qint64 maxReplyBytes;

    static const char *const defaultBaseUrl;
    static const char *const defaultProbeHost;
    static const char *const defaultApiKey;
    static constexpr quint16 defaultProbePort = 80;
    static constexpr int defaultRequestTimeoutMs = 5000;
    static constexpr int defaultProbeTimeoutMs = 4000;
    static constexpr qint64 defaultMaxReplyBytes = 32 * 1024 * 1024;
};
