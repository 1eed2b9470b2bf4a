#include "QGlobalIni.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

namespace {

QMutex g_globalIniMutex;
QString g_globalIniPath;

// "_global.ini" in the user's configuration folder of these names (what
// QStandardPaths::AppConfigLocation gives for them), never the program's
// folder, which a user may not write to and which updates replace.
QString globalIniPathOf(const QString &organization, const QString &application)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (!organization.isEmpty())
        folder += QLatin1Char('/') + organization;
    if (!application.isEmpty())
        folder += QLatin1Char('/') + application;
    return folder + QStringLiteral("/_global.ini");
}

// Earlier versions kept the file as "<application>.ini" beside the
// organisation's folder: the first run with the new place takes it over,
// so that no setting is lost.
void globalIniTakeOverOldFile(const QString &organization, const QString &application, const QString &path)
{
    if (QFileInfo::exists(path))
        return;
    const QString old = QSettings(QSettings::IniFormat, QSettings::UserScope, organization, application).fileName();
    if (old == path || !QFileInfo::exists(old))
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!QFile::copy(old, path))
        qWarning().noquote() << "QGlobalIni: the settings of" << old << "could not be taken over";
}

} // namespace

QGlobalIni::QGlobalIni()
    : QSettings(filePath(), QSettings::IniFormat)
{
}

void QGlobalIni::setLocation(const QString &organization, const QString &application)
{
    const QString path = globalIniPathOf(organization, application);
    globalIniTakeOverOldFile(organization, application, path);
    setFilePath(path);
}

void QGlobalIni::setFilePath(const QString &path)
{
    QMutexLocker lock(&g_globalIniMutex);
    g_globalIniPath = path;
}

QString QGlobalIni::filePath()
{
    QMutexLocker lock(&g_globalIniMutex);
    if (g_globalIniPath.isEmpty()) {
        const QString organization = QCoreApplication::organizationName();
        const QString application = QCoreApplication::applicationName();
        g_globalIniPath = globalIniPathOf(organization, application);
        globalIniTakeOverOldFile(organization, application, g_globalIniPath);
    }
    return g_globalIniPath;
}
