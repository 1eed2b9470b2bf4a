/*
 * Turns path texts into absolute folder paths with a closing slash. Both setPath forms end in
 * resolvePath, the shorter one with the program folder as base.
 */
#include "CDirectoryPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString resolvePath(const QString &text, const QString &base, bool asFolder)
{
    if (text.isEmpty())
        return QString();
    // A relative text is looked up from the working directory first; the base folder counts when
    // nothing exists there, since the canonical path is then empty.
    QString result = QFileInfo(text).canonicalFilePath();
    if (result.isEmpty()) {
        result = QDir(base).absoluteFilePath(text);
        if (result.isEmpty())
            return QString();
        result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    }
    if (asFolder && !result.endsWith(QLatin1Char('/')))
        result += QLatin1Char('/');
    return result;
}

CDirectoryPath::CDirectoryPath(const QString &text)
{
    setPath(text);
}

CDirectoryPath::~CDirectoryPath() = default;

int CDirectoryPath::compare(const CDirectoryPath &other) const
{
    return QString::compare(text, other.text, Qt::CaseInsensitive);
}

void CDirectoryPath::setPath(const QString &value, const CDirectoryPath &base)
{
    text = resolvePath(value, base.text, true);
}

void CDirectoryPath::setPath(const QString &value)
{
    setPath(value, applicationDirectory());
}

bool CDirectoryPath::exists() const
{
    return !text.isEmpty() && QFileInfo(text).isDir();
}

bool CDirectoryPath::mkpath() const
{
    if (text.isEmpty())
        return false;
    return QDir().mkpath(text) && exists();
}

const CDirectoryPath &CDirectoryPath::applicationDirectory()
{
    static CDirectoryPath folder;
    // Stays empty and is tried again on the next call until the application object exists, which
    // applicationDirPath needs.
    if (folder.text.isEmpty() && QCoreApplication::instance()) {
        QString dir = QDir(QCoreApplication::applicationDirPath()).canonicalPath();
        if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
            dir += QLatin1Char('/');
        folder.text = dir;
    }
    return folder;
}
