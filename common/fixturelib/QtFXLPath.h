#pragma once

#include <QString>
#include <QStringList>

// The one place where names of library files, as stored in profiles and
// projects, become paths of this platform. Such names may have been written
// on Windows (backslashes, any letter case); they are mapped here, and a name
// read from a file never leads outside the library folder.
class QtFXLPath
{
public:
    // Backslashes become forward slashes.
    static QString toPlatformSeparators(const QString &path);
    // An absolute name: a leading slash or a drive letter ("C:").
    static bool isAbsoluteName(const QString &name);
    // A relative name without ".." that stays inside the folder it is taken from.
    static bool isSafeRelativeName(const QString &name);

    // The existing file that a library-relative name designates: the name as
    // it stands first, then with its separators mapped and each part matched
    // without regard to letter case. Empty when there is none or when the
    // name would leave the library.
    static QString findInLibrary(const QString &relativeName);
    // The file a profile name designates: for a relative name the library
    // file of that name (empty when the library has none, or when the name
    // climbs out with ".."); an absolute path as given (a path chosen by the
    // user), where a Windows path into a folder of the library's name is
    // mapped into the library.
    static QString resolveProfilePath(const QString &name);
    // The path relative to the library folder when the path lies inside it.
    static QString relativeToLibrary(const QString &path);
    // A file beside the library for an icon path that starts with the
    // library folder's name ("Merovande/icon/Presets/Color/Red"), with the
    // first suffix that exists. Empty when none exists or the path leaves
    // the library.
    static QString findIconFile(const QString &iconPath, const QStringList &suffixes);
    // A regular file (not a folder, device or pipe) of at most maxSize bytes.
    static bool isRegularFile(const QString &path, qint64 maxSize);

private:
    QtFXLPath() = delete;
    static QString findBelow(const QString &folder, const QStringList &parts);
};
