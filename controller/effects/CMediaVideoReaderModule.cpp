#include "CMediaVideoReaderModule.h"

#include "CMediaVideoReader.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

using CMediaVideoReaderModuleVersionFunction = int (*)();

QString CMediaVideoReaderModuleProgramFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

} // namespace

QString CMediaVideoReaderModule::fileName()
{
    return QStringLiteral("libTrovaMediaOpenCv.so");
}

QStringList CMediaVideoReaderModule::defaultSearchPaths()
{
    const QString folder = CMediaVideoReaderModuleProgramFolder();
    if (folder.isEmpty())
        return {};
    return {folder, QDir::cleanPath(folder + QStringLiteral("/../bin"))};
}

CMediaVideoReaderModule::CMediaVideoReaderModule(const QStringList &searchPaths)
    : m_searchPaths(searchPaths)
{
}

// The library is never unloaded: readers made by the module may still exist.
CMediaVideoReaderModule::~CMediaVideoReaderModule() = default;

CMediaVideoReaderModule *CMediaVideoReaderModule::shared()
{
    static CMediaVideoReaderModule *module = new CMediaVideoReaderModule;
    return module;
}

bool CMediaVideoReaderModule::load()
{
    QMutexLocker lock(&m_mutex);
    return loadLocked();
}

bool CMediaVideoReaderModule::loadLocked()
{
    if (m_tried)
        return m_create != nullptr;
    m_tried = true;
    QStringList tried;
    QString path;
    for (const QString &folder : m_searchPaths) {
        const QString candidate = QDir(folder).filePath(fileName());
        tried << QDir::toNativeSeparators(candidate);
        if (QFileInfo(candidate).isFile()) {
            path = candidate;
            break;
        }
    }
    if (path.isEmpty()) {
        m_error = QStringLiteral("%1 not found (looked for %2)").arg(fileName(), tried.join(QStringLiteral(", ")));
        qWarning().noquote() << "CMediaVideoReaderModule:" << m_error;
        return false;
    }
    auto library = std::make_unique<QLibrary>(path);
    if (!library->load()) {
        m_error = library->errorString();
        qWarning().noquote() << "CMediaVideoReaderModule:" << m_error;
        return false;
    }
    const auto version = reinterpret_cast<CMediaVideoReaderModuleVersionFunction>(
        library->resolve("trovaMediaVideoReaderInterfaceVersion"));
    const auto create = reinterpret_cast<CreateFunction>(library->resolve("trovaMediaVideoReaderCreate"));
    if (!version || !create) {
        m_error = QStringLiteral("%1 is not a video reader module").arg(QDir::toNativeSeparators(path));
    } else if (version() != CMediaVideoReader::InterfaceVersion) {
        m_error = QStringLiteral("%1 was built for another version of the program (interface %2, expected %3)")
                      .arg(QDir::toNativeSeparators(path))
                      .arg(version())
                      .arg(CMediaVideoReader::InterfaceVersion);
    }
    if (!m_error.isEmpty()) {
        qWarning().noquote() << "CMediaVideoReaderModule:" << m_error;
        library->unload();
        return false;
    }
    m_library = std::move(library);
    m_create = create;
    return true;
}

bool CMediaVideoReaderModule::isLoaded() const
{
    QMutexLocker lock(&m_mutex);
    return m_create != nullptr;
}

QString CMediaVideoReaderModule::errorString() const
{
    QMutexLocker lock(&m_mutex);
    return m_error;
}

QString CMediaVideoReaderModule::loadedPath() const
{
    QMutexLocker lock(&m_mutex);
    return m_library ? m_library->fileName() : QString();
}

std::unique_ptr<CMediaVideoReader> CMediaVideoReaderModule::createReader()
{
    CreateFunction create = nullptr;
    {
        QMutexLocker lock(&m_mutex);
        if (!loadLocked())
            return nullptr;
        create = m_create;
    }
    std::unique_ptr<CMediaVideoReader> reader(create());
    if (!reader)
        qWarning("CMediaVideoReaderModule: the module could not create a reader");
    return reader;
}

bool CMediaVideoReaderModule::takeFailureReport()
{
    QMutexLocker lock(&m_mutex);
    if (!m_tried || m_create || m_failureReported)
        return false;
    m_failureReported = true;
    return true;
}
