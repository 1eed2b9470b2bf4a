#include "TestScreenshots.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>

namespace testsupport {

QString TestScreenshots::folder()
{
    return qEnvironmentVariable("TROVA_SCREENSHOT_DIR");
}

bool TestScreenshots::keep(const QImage &picture, const QString &name)
{
    const QString dir = folder();
    if (dir.isEmpty())
        return true;
    // The name is a file name; a path in it stays inside the folder.
    return QDir().mkpath(dir) && picture.save(QDir(dir).filePath(QFileInfo(name).fileName()));
}

bool TestScreenshots::keep(const QPixmap &picture, const QString &name)
{
    return keep(picture.toImage(), name);
}

} // namespace testsupport
