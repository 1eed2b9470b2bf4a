#pragma once

#include <QString>

class QSettings;

// Where the account sign-in service and the core user service live, and how
// long and how much the clients wait for them. The defaults are the shipped
// hosts; an installation overrides each value in the program's settings
// file ("_global.ini", QGlobalIni; group "SignIn"). The environment variable QORV_CORE_DOMAIN, when set,
// replaces the core host (see QlcQorvCore::baseUrl).
class QtSignInSettings
{
public:
    QtSignInSettings();

    // Reads the keys of the "SignIn" group; a missing or unusable value keeps
    // its default.
    static QtSignInSettings fromSettings(QSettings &settings);
    // The values of the program's settings file.
    static QtSignInSettings current();

    // Host names, optionally with ":port"; always reached over https.
    QString productionHost;
    QString stagingHost;
    QString coreHost;
    // Time a request may take, including every nested wait for a reply.
    int requestTimeoutMs;
    // Largest reply body accepted; a larger one is abandoned.
    qint64 maxReplyBytes;
    // Time the loopback receiver waits for the browser's redirect.
    int redirectTimeoutMs;

    static const char *const defaultProductionHost;
    static const char *const defaultStagingHost;
    static const char *const defaultCoreHost;
    static constexpr int defaultRequestTimeoutMs = 15000;
    static constexpr qint64 defaultMaxReplyBytes = 1024 * 1024;
    static constexpr int defaultRedirectTimeoutMs = 10 * 60 * 1000;
    // Pictures may be larger than the other replies.
    static constexpr qint64 maxPictureBytes = 8 * 1024 * 1024;
};
