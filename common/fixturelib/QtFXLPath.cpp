/*
 * Turns file names stored in profiles and projects into paths on this machine. The string checks
 * isAbsoluteName() and isSafeRelativeName() sort a name first; findInLibrary() then tries it
 * literally and hands its parts to findBelow(), which walks down the folders part by part.
 * resolveProfilePath() and findIconFile() build on these two searches and add the handling of
 * foreign absolute paths and of icon suffixes. Nothing is cached between calls, so a result
 * reflects the disk at the moment of the call.
 */
#include "QtFXLPath.h"

#include "QtFXL.h"

#include <QDir>
#include <QFileInfo>

QString QtFXLPath::toPlatformSeparators(const QString &path)
{
    QString mapped = path;
    mapped.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return mapped;
}

bool QtFXLPath::isAbsoluteName(const QString &name)
{
    const QString mapped = toPlatformSeparators(name);
    // Compiled-in profiles (":/...") are read where they are.
    if (mapped.startsWith(QLatin1Char('/')) || mapped.startsWith(QLatin1String(":/")))
        return true;
    // A letter and a colon are enough: "C:spot" counts as absolute just like "C:\spot", on every
    // platform.
    return mapped.size() >= 2 && mapped.at(1) == QLatin1Char(':') && mapped.at(0).isLetter();
}

bool QtFXLPath::isSafeRelativeName(const QString &name)
{
    if (name.isEmpty() || isAbsoluteName(name))
        return false;
    const QStringList parts = toPlatformSeparators(name).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return false;
    // Whole parts are compared, so "a/../b" is refused while "a..b" passes as an ordinary name.
    for (const QString &part : parts) {
        if (part == QLatin1String(".."))
            return false;
    }
    return true;
}

QString QtFXLPath::findBelow(const QString &folder, const QStringList &parts)
{
    QString current = folder;
    if (current.endsWith(QLatin1Char('/')))
        current.chop(1);
    for (int i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        if (part == QLatin1String("."))
            continue;
        // The exact spelling wins and spares a folder listing. The choice made for a part is
        // final: when a later part is missing, the walk does not come back to try a folder that
        // differs in letter case.
        const QString exact = current + QLatin1Char('/') + part;
        if (QFileInfo::exists(exact)) {
            current = exact;
            continue;
        }
        const QStringList entries =
            QDir(current).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QString match;
        for (const QString &entry : entries) {
            if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                match = entry;
                break;
            }
        }
        if (match.isEmpty())
            return QString();
        current += QLatin1Char('/') + match;
    }
    // For a name such as "." current is still the starting folder, and the file test turns that
    // into "not found".
    return QFileInfo(current).isFile() ? current : QString();
}

QString QtFXLPath::findInLibrary(const QString &relativeName)
{
    if (!isSafeRelativeName(relativeName))
        return QString();
    const QString library = QtFXL::getLibraryPath();
    // The name as it stands: generated names may hold a backslash of their own.
    if (!relativeName.contains(QLatin1String(".."))) {
        // The two strings are joined without a slash, so this step relies on the library path
        // ending in one; findBelow() accepts it either way.
        const QString exact = library + relativeName;
        if (QFileInfo(exact).isFile())
            return exact;
    }
    const QStringList parts = toPlatformSeparators(relativeName).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return findBelow(library, parts);
}

QString QtFXLPath::resolveProfilePath(const QString &name)
{
    if (name.isEmpty())
        return QString();
    if (!isAbsoluteName(name)) {
        if (!isSafeRelativeName(name))
            return QString();
        // Not in the library is missing: never the current folder's file.
        return findInLibrary(name);
    }
    if (QFileInfo::exists(name))
        return name;
    // A path written on another machine: when it goes through a folder of the
    // library's name, the rest is looked up in this library.
    const QString mapped = toPlatformSeparators(name);
    const QStringList parts = mapped.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString libraryName = QtFXL::libraryFolderName();
    // Searches from the right and leaves out the last part, which is the file itself. With a
    // library folder called Lib, "D:\Lib\old\Lib\Spot\a.x" gives the rest "Spot/a.x"; the outer
    // Lib is not tried, even when that lookup fails.
    for (int i = parts.size() - 2; i >= 0; --i) {
        if (parts.at(i).compare(libraryName, Qt::CaseInsensitive) == 0) {
            const QString rest = parts.mid(i + 1).join(QLatin1Char('/'));
            const QString found = findInLibrary(rest);
            if (!found.isEmpty())
                return found;
            break;
        }
    }
    // A non-empty result is therefore no proof that the file exists; callers still have to cope
    // with a failed open.
    return mapped;
}

QString QtFXLPath::relativeToLibrary(const QString &path)
{
    const QString library = QtFXL::getLibraryPath();
    const int at = path.indexOf(library);
    if (at < 0)
        return QString();
    return path.mid(at + library.size());
}

QString QtFXLPath::findIconFile(const QString &iconPath, const QStringList &suffixes)
{
    if (!isSafeRelativeName(iconPath))
        return QString();
    QStringList parts = toPlatformSeparators(iconPath).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Icon paths are relative to the library's parent and begin with the
    // library folder's name; only what lies inside the library is taken.
    const QString library = QtFXL::getLibraryPath();
    const QString ownName = QDir(library).dirName();
    // isSafeRelativeName() has ensured at least one part, so first() has an element to return. The
    // reference points into parts and must not be read after removeFirst().
    const QString &first = parts.first();
    if (parts.size() < 2
        || (first.compare(QtFXL::libraryFolderName(), Qt::CaseInsensitive) != 0
            && first.compare(ownName, Qt::CaseInsensitive) != 0))
        return QString();
    parts.removeFirst();
    // The suffix is appended to the last part alone: "icon/Red" with ".png" looks for "Red.png" in
    // "icon". The order of the suffixes decides when several such files exist.
    const QString last = parts.takeLast();
    for (const QString &suffix : suffixes) {
        const QString found = findBelow(library, QStringList(parts) << (last + suffix));
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

bool QtFXLPath::isRegularFile(const QString &path, qint64 maxSize)
{
    const QFileInfo info(path);
    return info.isFile() && info.size() <= maxSize;
}
