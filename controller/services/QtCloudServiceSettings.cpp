#include "QtCloudServiceSettings.h"

#include "DeviceCredentialStore.h"

#include <QDebug>
#include <QMap>
#include <QSettings>

#include <limits>

const char *const QtCloudServiceSettings::defaultBaseUrl = "https://cloud.tarvenholt.com/V2/ProfileLibraries/";
const char *const QtCloudServiceSettings::defaultProbeHost = "www.tarvenholt.com";
const char *const QtCloudServiceSettings::protectedGroup = "protectedKeys";
const char *const QtCloudServiceSettings::protectedApiKeyName = "cloudLibraryApiKey";
const char *const QtCloudServiceSettings::defaultApiKey = "Tq4mZr8wPn2sLv6yHc0dKf3jGx7bWa1eRu5iNo9tBp2hMk6qDs8vYl4zCg0wFe3n";

QtCloudServiceSettings::QtCloudServiceSettings()
    : baseUrl(QString::fromLatin1(defaultBaseUrl))
    , probeHost(QString::fromLatin1(defaultProbeHost))
    , probePort(defaultProbePort)
    , apiKey(QString::fromLatin1(defaultApiKey))
    , requestTimeoutMs(defaultRequestTimeoutMs)
    , probeTimeoutMs(defaultProbeTimeoutMs)
    , maxReplyBytes(defaultMaxReplyBytes)
{
}

namespace {

int readPositive(QSettings &settings, const QString &key, int fallback, int maximum = std::numeric_limits<int>::max())
{
    if (!settings.contains(key))
        return fallback;
    bool ok = false;
    const int value = settings.value(key).toInt(&ok);
    if (!ok || value <= 0 || value > maximum) {
        qWarning() << "QtCloudServiceSettings: ignoring invalid value of" << key;
        return fallback;
    }
    return value;
}

} // namespace

QtCloudServiceSettings QtCloudServiceSettings::fromSettings(QSettings &settings, const QString &keyPath)
{
    QtCloudServiceSettings result;
    settings.beginGroup(QStringLiteral("CloudLibrary"));

    const QString base = settings.value(QStringLiteral("baseUrl")).toString().trimmed();
    if (!base.isEmpty()) {
        QUrl url(base, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (url.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http"))
            && !url.host().isEmpty() && !url.hasQuery() && !url.hasFragment()) {
            // Request addresses are built by appending to the path.
            if (!url.path().endsWith(QLatin1Char('/')))
                url.setPath(url.path() + QLatin1Char('/'));
            result.baseUrl = url;
        } else {
            qWarning() << "QtCloudServiceSettings: ignoring invalid baseUrl" << base;
        }
    }

    const QString host = settings.value(QStringLiteral("probeHost")).toString().trimmed();
    if (!host.isEmpty())
        result.probeHost = host;

    result.probePort = quint16(readPositive(settings, QStringLiteral("probePort"), defaultProbePort, 65535));

    const QString plainKey = settings.value(QStringLiteral("apiKey")).toString().trimmed();

    result.requestTimeoutMs = readPositive(settings, QStringLiteral("requestTimeoutMs"), defaultRequestTimeoutMs);
    result.probeTimeoutMs = readPositive(settings, QStringLiteral("probeTimeoutMs"), defaultProbeTimeoutMs);

    settings.endGroup();

    // The installation's own key, sealed; one left in the clear by an
    // earlier release moves into the store and out of the settings.
    const DeviceCredentialStore store(settings.fileName(),
                                      keyPath.isEmpty() ? DeviceCredentialStore::defaultKeyPath() : keyPath,
                                      QString::fromLatin1(protectedGroup));
    const QString name = QString::fromLatin1(protectedApiKeyName);
    if (settings.contains(QStringLiteral("CloudLibrary/apiKey"))) {
        settings.sync();
        if (plainKey.isEmpty() || store.saveCredential(name, plainKey)) {
            settings.remove(QStringLiteral("CloudLibrary/apiKey"));
            settings.sync();
        } else {
            // Kept where it is rather than lost; used for this run.
            qWarning() << "QtCloudServiceSettings: the cloud library key stays in the settings: it cannot be sealed";
            result.apiKey = plainKey;
            return result;
        }
    }
    const QMap<QString, QString> sealed = store.loadCredentials();
    const QString key = sealed.value(name).trimmed();
    if (!key.isEmpty())
        result.apiKey = key;
    return result;
}
