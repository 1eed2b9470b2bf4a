// HardwareOutputManager: the settings file, the credential key and the
// devices' passwords.

#include "HardwareOutputManager.h"
#include "HardwareOutputManagerPrivate.h"

#include "DeviceCredentialStore.h"

#include "Frlk_IdentityInterface.h"

#include "QGlobalIni.h"

#include <QSettings>

QString HardwareOutputManager::settingsFile() const
{
    if (!settingsPath.isEmpty())
        return settingsPath;
    return QGlobalIni::filePath();
}

QString HardwareOutputManager::credentialKeyFile() const
{
    if (!credentialKeyPath.isEmpty())
        return credentialKeyPath;
    return defaultCredentialKeyPath;
}

bool HardwareOutputManager::readArtNetSync() const
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    return settings.value(QStringLiteral("ArtNetSync"), true).toBool();
}

// ----------------------------------------------------------------- passwords

QMap<QString, QString> HardwareOutputManager::loadCredentials() const
{
    return DeviceCredentialStore(settingsFile(), credentialKeyFile()).loadCredentials();
}

bool HardwareOutputManager::saveCredential(const QString &key, const QString &password) const
{
    return DeviceCredentialStore(settingsFile(), credentialKeyFile()).saveCredential(key, password);
}

void HardwareOutputManager::applyCredential(Frlk_Device *d, const QString &password) const
{
    if (d)
        d->setCredential(password.toStdString(), "software");
}

QString HardwareOutputManager::deviceKey(Frlk_Device *d) const
{
    Frlk_IdentityInterface *id = outputManagerInterface<Frlk_IdentityInterface>(d, true);
    return id ? QString::number(id->getSerialNumber()) : QString();
}
