/*
 * Keeps the recent list in the settings, with added() holding the rules and add() wrapping it with
 * the load and the store. read() filters again on its own, because files can vanish between two
 * writes.
 */
#include "QTrovaPro2RecentFiles.h"

#include <QFileInfo>
#include <QSettings>

QStringList QTrovaPro2RecentFiles::read(const QSettings &settings)
{
    const QStringList stored = settings.value(QString::fromLatin1(Key)).toStringList();
    QStringList list;
    for (const QString &path : stored) {
        if (list.size() >= MaxFiles)
            break;
        if (!path.isEmpty() && !list.contains(path) && QFileInfo(path).isFile())
            list.append(path);
    }
    return list;
}

QStringList QTrovaPro2RecentFiles::added(const QStringList &list, const QString &path)
{
    QStringList result;
    // Made absolute so that a relative path is stored in a form that does not depend on the
    // working directory.
    const QString first = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    if (!first.isEmpty() && QFileInfo(first).isFile())
        result.append(first);
    for (const QString &entry : list) {
        if (result.size() >= MaxFiles)
            break;
        // The new path is already in the result, so its older entry is skipped here and it moves
        // to the front. With ten existing files and a new one, the first nine stay and the tenth
        // drops out.
        if (!entry.isEmpty() && !result.contains(entry) && QFileInfo(entry).isFile())
            result.append(entry);
    }
    return result;
}

QStringList QTrovaPro2RecentFiles::add(QSettings &settings, const QString &path)
{
    const QStringList list = added(settings.value(QString::fromLatin1(Key)).toStringList(), path);
    settings.setValue(QString::fromLatin1(Key), list);
    // Writes to permanent storage now instead of waiting for the settings' own delayed write.
    settings.sync();
    return list;
}
