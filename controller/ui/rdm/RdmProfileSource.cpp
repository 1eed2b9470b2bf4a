/*
 * Turns a profile key into a display name or a file path by the same two steps: local file first,
 * then the cloud library by uid, so a local file wins when both match. An empty string means that
 * neither step gave a result.
 */
#include "RdmProfileSource.h"

#include "QtCloudHelper.h"
#include "QtFXL.h"
#include "QtFXLPath.h"

#include <QFileInfo>

namespace {
// A profile file, absolute or inside the local profile library.
bool rdmIsLocalProfile(const QString &key)
{
    if (QtFXLPath::isAbsoluteName(key))
        return QFileInfo(key).isFile();
    // The name is checked before it is joined to the library folder, so a rejected one is not
    // looked up on disk.
    return QtFXLPath::isSafeRelativeName(key) && QFileInfo(QtFXL::getLibraryPath() + key).isFile();
}
} // namespace

QString RdmProfileSource::displayName(const QString &key)
{
    if (key.isEmpty())
        return QString();
    if (rdmIsLocalProfile(key))
        return QFileInfo(key).completeBaseName();
    if (QtCloudHelper *cloud = QtCloudHelper::instance()) {
        bool found = false;
        const sFixtureLibraryInfo entry = cloud->findProfileByUid(key, found);
        if (found)
            return entry.sName;
    }
    return QString();
}

QString RdmProfileSource::fetchPath(const QString &key)
{
    if (key.isEmpty())
        return QString();
    if (rdmIsLocalProfile(key))
        return key;
    QtCloudHelper *cloud = QtCloudHelper::instance();
    if (!cloud)
        return QString();
    bool found = false;
    const sFixtureLibraryInfo entry = cloud->findProfileByUid(key, found);
    if (!found)
        return QString();
    // On for this one download; set back to false before the path is returned.
    cloud->setProcessEvents(true);
    const QString path = cloud->downloadProfile(entry);
    cloud->setProcessEvents(false);
    return path;
}
