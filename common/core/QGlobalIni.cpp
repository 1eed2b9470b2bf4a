#include "QGlobalIni.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex g_globalIniMutex;
QString g_globalIniPath;

QString globalIniPathOf(const QString &organization, const QString &application)
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, organization, application).fileName();
}

} // namespace

QGlobalIni::QGlobalIni()
    : QSettings(filePath(), QSettings::IniFormat)
{
}

void QGlobalIni::setLocation(const QString &organization, const QString &application)
{
    setFilePath(globalIniPathOf(organization, application));
}

void QGlobalIni::setFilePath(const QString &path)
{
    QMutexLocker lock(&g_globalIniMutex);
    g_globalIniPath = path;
}

QString QGlobalIni::filePath()
{
    QMutexLocker lock(&g_globalIniMutex);
    if (g_globalIniPath.isEmpty())
        g_globalIniPath =
            globalIniPathOf(QCoreApplication::organizationName(), QCoreApplication::applicationName());
    return g_globalIniPath;
}
