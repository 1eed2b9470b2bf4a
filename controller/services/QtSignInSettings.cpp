/*
 * Builds the sign-in settings by starting from the built-in defaults and overwriting single values
 * from the "SignIn" group of a QSettings object. current() opens the program's settings file and
 * hands it to fromSettings(), which passes hosts and numbers through the checking helpers. An
 * unusable value costs a warning in the log and leaves that one default standing, so reading never
 * fails as a whole.
 */
#include "QtSignInSettings.h"

#include "QGlobalIni.h"

#include <QDebug>
#include <QSettings>
#include <QUrl>

#include <limits>

const char *const QtSignInSettings::defaultProductionHost = "account.tarvenholt.com";
const char *const QtSignInSettings::defaultStagingHost = "account-staging.tarvenholt.com";
const char *const QtSignInSettings::defaultCoreHost = "core.tarvenholt.com";

QtSignInSettings::QtSignInSettings()
    : productionHost(QString::fromLatin1(defaultProductionHost))
    , stagingHost(QString::fromLatin1(defaultStagingHost))
    , coreHost(QString::fromLatin1(defaultCoreHost))
    , requestTimeoutMs(defaultRequestTimeoutMs)
    , maxReplyBytes(defaultMaxReplyBytes)
    , redirectTimeoutMs(defaultRedirectTimeoutMs)
{
}

namespace {

// A host, optionally with a port: nothing that would change the path,
// the scheme or the user part of the address built from it.
bool signInSettingsValidHost(const QString &host)
{
    if (host.isEmpty() || host.contains(QLatin1Char('/')) || host.contains(QLatin1Char('@'))
        || host.contains(QLatin1Char('?')) || host.contains(QLatin1Char('#')) || host.contains(QLatin1Char(' ')))
        return false;
    // Strict parsing catches what the character test lets through: "example.org:8443" passes,
    // while ":8443" has no host and "example.org:99999" has no valid port.
    const QUrl url(QStringLiteral("https://") + host, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty();
}

void signInSettingsReadHost(QSettings &settings, const QString &key, QString &value)
{
    // A blank entry counts as missing and is passed over without a warning; value is written only
    // after the check, so it still holds the default otherwise.
    const QString host = settings.value(key).toString().trimmed();
    if (host.isEmpty())
        return;
    if (signInSettingsValidHost(host))
        value = host;
    else
        qWarning() << "QtSignInSettings: ignoring invalid value of" << key;
}

qint64 signInSettingsReadPositive(QSettings &settings, const QString &key, qint64 fallback, qint64 maximum)
{
    if (!settings.contains(key))
        return fallback;
    bool ok = false;
    const qint64 value = settings.value(key).toLongLong(&ok);
    // Zero is refused along with negative numbers, text and anything above maximum.
    if (!ok || value <= 0 || value > maximum) {
        qWarning() << "QtSignInSettings: ignoring invalid value of" << key;
        return fallback;
    }
    return value;
}

} // namespace

QtSignInSettings QtSignInSettings::fromSettings(QSettings &settings)
{
    QtSignInSettings result;
    settings.beginGroup(QStringLiteral("SignIn"));
    signInSettingsReadHost(settings, QStringLiteral("productionHost"), result.productionHost);
    signInSettingsReadHost(settings, QStringLiteral("stagingHost"), result.stagingHost);
    signInSettingsReadHost(settings, QStringLiteral("coreHost"), result.coreHost);
    // The upper bound for both timeouts keeps the int casts below from cutting off a larger 64-bit
    // value.
    const qint64 intMax = std::numeric_limits<int>::max();
    result.requestTimeoutMs =
        int(signInSettingsReadPositive(settings, QStringLiteral("requestTimeoutMs"), defaultRequestTimeoutMs, intMax));
    // The largest limit accepted is 268435456 bytes (256 MiB).
    result.maxReplyBytes = signInSettingsReadPositive(settings, QStringLiteral("maxReplyBytes"), defaultMaxReplyBytes,
                                                      qint64(256) * 1024 * 1024);
    result.redirectTimeoutMs = int(
        signInSettingsReadPositive(settings, QStringLiteral("redirectTimeoutMs"), defaultRedirectTimeoutMs, intMax));
    settings.endGroup();
    return result;
}

QtSignInSettings QtSignInSettings::current()
{
    // The program's settings file, where the cloud library's are too.
    QGlobalIni settings;
    return fromSettings(settings);
}
