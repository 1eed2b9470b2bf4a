/*
 * Turns text into absolute file paths and works out their parts on demand: setPath stores the
 * resolved text and empties the caches, which directory, fileName and suffix refill when asked.
 * The free functions build on this. libraryProfilePath resolves a name first and tests the
 * finished path against the permitted folders last, and the remembered folders sit in one array
 * shared by the process.
 */
#include "CFilePath.h"

#include "QtFXL.h"

#include <QDir>
#include <QFileInfo>

CFilePath::CFilePath(const QString &value)
{
    setPath(value);
}

CFilePath::~CFilePath() = default;

// Paths that differ only in letter case count as equal, even where the file system holds them as
// two files.
int CFilePath::compare(const CFilePath &other) const
{
    return QString::compare(text, other.text, Qt::CaseInsensitive);
}

void CFilePath::setPath(const QString &value, const CDirectoryPath &base)
{
    text = resolvePath(value, base.path(), false);
    // The cached parts derive from the text, so each must be emptied here or it would describe the
    // previous path.
    folder = CDirectoryPath();
    suffixText.clear();
    suffixDone = false;
    name.clear();
}

void CFilePath::setPath(const QString &value)
{
    setPath(value, CDirectoryPath::applicationDirectory());
}

bool CFilePath::exists() const
{
    return !text.isEmpty() && QFileInfo(text).isFile();
}

const CDirectoryPath &CFilePath::directory() const
{
    if (folder.isEmpty() && !text.isEmpty()) {
        const int slash = text.lastIndexOf(QLatin1Char('/'));
        if (slash >= 0)
            folder.setPath(text.left(slash));
    }
    return folder;
}

const QString &CFilePath::fileName() const
{
    if (name.isEmpty() && !text.isEmpty()) {
        const int slash = text.lastIndexOf(QLatin1Char('/'));
        name = slash >= 0 ? text.mid(slash + 1) : text;
    }
    return name;
}

const QString &CFilePath::suffix() const
{
    // An empty suffix is a valid result, so a flag marks the work as done: "a.tar.GZ" gives "gz",
    // "readme" gives an empty suffix.
    if (!suffixDone) {
        const QString &file = fileName();
        const int dot = file.lastIndexOf(QLatin1Char('.'));
        suffixText = dot >= 0 ? file.mid(dot + 1).toLower() : QString();
        suffixDone = true;
    }
    return suffixText;
}

CFilePath globalIniPath()
{
    CFilePath path;
    const CDirectoryPath &program = CDirectoryPath::applicationDirectory();
    if (!program.isEmpty())
        path.setPath(QStringLiteral("_global.ini"), program);
    return path;
}

bool isPathInside(const QString &path, const QString &folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    QString base = QDir::cleanPath(folder);
    // The closing slash makes the match end at a folder boundary: without it "/lib" would also
    // contain "/library/x". The folder itself does not count as inside.
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    // Cleaning first folds ".." parts, so "/lib/../etc/x" is compared as "/etc/x" and fails for
    // "/lib". The comparison respects letter case and follows no links.
    return QDir::cleanPath(path).startsWith(base);
}

namespace {
QString filePathLibraryFolder()
{
    static QString library;
    // An empty answer is not kept: the library is asked again on the next call.
    if (library.isEmpty())
        library = QtFXL::getLibraryPath();
    return library;
}
} // namespace

CFilePath libraryProfilePath(const QString &name)
{
    CFilePath path;
    if (name.isEmpty())
        return path;
    const QString library = filePathLibraryFolder();
    if (QFileInfo::exists(name))
        path.setPath(name, CDirectoryPath::applicationDirectory());
    else
        path.setPath(name, CDirectoryPath(library));
    // The path is absolute by now, so no base is needed: ".../par" becomes ".../par.fxl2". This
    // comes before the folder test so that the test sees the final path.
    if (path.suffixIsEmpty())
        path.setPath(path.path() + QStringLiteral(".fxl2"), CDirectoryPath());
    // Only the profile library and the program folder are searched; the
    // canonical library folder is compared too (it may be a link).
    const QString canonicalLibrary = QFileInfo(library).canonicalFilePath();
    // A library folder that does not exist has an empty canonical path, which isPathInside
    // rejects.
    if (isPathInside(path.path(), library) || isPathInside(path.path(), canonicalLibrary)
        || isPathInside(path.path(), CDirectoryPath::applicationDirectory().path()))
        return path;
    return CFilePath();
}

namespace {
CDirectoryPath filePathRemembered[5];
} // namespace

// The result refers to the shared array entry, so a change made through it is remembered. A kind
// outside 0 to 4 uses the AnyFile entry.
CDirectoryPath &lastUsedFolder(int kind)
{
    const int k = kind >= 0 && kind < 5 ? kind : FileKind::AnyFile;
    CDirectoryPath &folder = filePathRemembered[k];
    if (folder.isEmpty()) {
        if (k == FileKind::FixtureProfile)
            folder.setPath(filePathLibraryFolder());
        else
            folder.setPath(QDir::homePath());
    }
    return folder;
}

void setLastUsedFolder(int kind, const CDirectoryPath &folder)
{
    const int k = kind >= 0 && kind < 5 ? kind : FileKind::AnyFile;
    filePathRemembered[k] = folder;
}

QString findFileIgnoringCase(const QString &path)
{
    if (path.isEmpty())
        return QString();
    if (QFileInfo::exists(path))
        return path;
    QString text = path;
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Built-in resources (":/...") are matched like files: their names keep
    // their case while profiles name them in upper case.
    QString current;
    if (text.startsWith(QLatin1String(":/"))) {
        current = QStringLiteral(":/");
        text.remove(0, 2);
    } else if (text.startsWith(QLatin1Char(':'))) {
        return QString();
    } else if (text.startsWith(QLatin1Char('/'))) {
        current = QStringLiteral("/");
    }
    const QStringList parts = text.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Each round settles one part and extends the path found so far. With "/models/par.obj" on
    // disk, "/Models/PAR.OBJ" goes from "/" to "/models/" to "/models/par.obj/".
    for (const QString &part : parts) {
        const QString exact = current + part;
        QString found;
        // An exact match wins over one in another case and saves listing the folder. The dot parts
        // are taken as they are because the listing leaves them out.
        if (part == QLatin1String(".") || part == QLatin1String("..") || QFileInfo::exists(exact)) {
            found = exact;
        } else {
            const QDir dir(current.isEmpty() ? QStringLiteral(".") : current);
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString &entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    found = current + entry;
                    break;
                }
            }
        }
        if (found.isEmpty())
            return QString();
        current = found + QLatin1Char('/');
    }
    // The loop ends each part with a slash, and the last one has to go.
    current.chop(1);
    return current;
}
