/*
 * Finds a shared library in a list of folders, loads it, checks its interface version and keeps
 * the address of its create function. load() and createFunction() both take the mutex and go
 * through loadLocked(), which does its work once and then repeats the first outcome. m_create is
 * the mark of success: it is set last, after the checks have passed, and the state queries read it
 * or its companions under the same mutex.
 */
#include "QKvlRuntimeModule.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

using QKvlRuntimeModuleVersionFunction = int (*)();

QString QKvlRuntimeModuleProgramFolder()
{
    // applicationDirPath() needs an application object; before there is one, the link to the
    // running executable is resolved and its target's folder taken.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

} // namespace

QStringList QKvlRuntimeModule::defaultSearchPaths()
{
    const QString folder = QKvlRuntimeModuleProgramFolder();
    if (folder.isEmpty())
        return {};
    return {folder, QDir::cleanPath(folder + QStringLiteral("/../bin"))};
}

QKvlRuntimeModule::QKvlRuntimeModule(const Entry &entry, const QStringList &searchPaths)
    : m_entry(entry), m_searchPaths(searchPaths)
{
}

// The library is never unloaded: objects made by the module may still exist.
QKvlRuntimeModule::~QKvlRuntimeModule() = default;

bool QKvlRuntimeModule::load()
{
    QMutexLocker lock(&m_mutex);
    return loadLocked();
}

void QKvlRuntimeModule::warn(const QString &text) const
{
    qWarning().noquote() << m_entry.logName + QLatin1Char(':') << text;
}

// The caller must hold m_mutex, which is not recursive: createFunction() calls this and not
// load(), which would lock again and hang.
bool QKvlRuntimeModule::loadLocked()
{
    if (m_tried)
        return m_create != nullptr;
    // Set before the search, so that a failure is final too: a file put in place later is not
    // looked for.
    m_tried = true;
    QStringList tried;
    QString path;
    for (const QString &folder : m_searchPaths) {
        const QString candidate = QDir(folder).filePath(m_entry.fileName);
        tried << QDir::toNativeSeparators(candidate);
        // The first folder that has the file decides; if that file fails to load, later folders
        // are not tried.
        if (QFileInfo(candidate).isFile()) {
            path = candidate;
            break;
        }
    }
    if (path.isEmpty()) {
        m_error = QStringLiteral("%1 not found (looked for %2)").arg(m_entry.fileName, tried.join(QStringLiteral(", ")));
        warn(m_error);
        return false;
    }
    auto library = std::make_unique<QLibrary>(path);
    if (!library->load()) {
        m_error = library->errorString();
        warn(m_error);
        return false;
    }
    const auto version = reinterpret_cast<QKvlRuntimeModuleVersionFunction>(library->resolve(m_entry.versionSymbol));
    const QFunctionPointer create = library->resolve(m_entry.createSymbol);
    // Both symbols must have resolved before version() may be called.
    if (!version || !create) {
        m_error = QStringLiteral("%1 is not %2").arg(QDir::toNativeSeparators(path), m_entry.kind);
    } else if (version() != m_entry.interfaceVersion) {
        m_error = QStringLiteral("%1 was built for another version of the program (interface %2, expected %3)")
                      .arg(QDir::toNativeSeparators(path))
                      .arg(version())
                      .arg(m_entry.interfaceVersion);
    }
    if (!m_error.isEmpty()) {
        warn(m_error);
        library->unload();
        return false;
    }
    // Only an accepted library is kept, so loadedPath() stays empty after a refusal.
    m_library = std::move(library);
    m_create = create;
    return true;
}

bool QKvlRuntimeModule::isLoaded() const
{
    QMutexLocker lock(&m_mutex);
    return m_create != nullptr;
}

QString QKvlRuntimeModule::errorString() const
{
    QMutexLocker lock(&m_mutex);
    return m_error;
}

QString QKvlRuntimeModule::loadedPath() const
{
    QMutexLocker lock(&m_mutex);
    return m_library ? m_library->fileName() : QString();
}

QFunctionPointer QKvlRuntimeModule::createFunction()
{
    QMutexLocker lock(&m_mutex);
    return loadLocked() ? m_create : nullptr;
}

bool QKvlRuntimeModule::takeFailureReport()
{
    QMutexLocker lock(&m_mutex);
    if (!m_tried || m_create || m_failureReported)
        return false;
    m_failureReported = true;
    return true;
}
