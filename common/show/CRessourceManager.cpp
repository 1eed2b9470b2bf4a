#include "CRessourceManager.h"

#include "QtKvlWord.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QPixmap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QUuid>
#include <QVector>

CRessourceManager *CRessourceManager::s_instance = nullptr;

namespace {

constexpr qint64 MaxManifestSize = 64 * 1024 * 1024;
// Classic zip records describe at most 4 GiB.
constexpr qint64 MaxClassicZipSize = 0xFFFFFFFFLL;
constexpr qint64 CopyChunk = 1024 * 1024;
const QString ManifestSuffix = QStringLiteral("_manifest.txt");

QString tr(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text), 0, -1, false);
}

QString lastPiece(const QString &text, const QRegularExpression &separators)
{
    const QStringList pieces = text.split(separators, Qt::SkipEmptyParts);
    return pieces.isEmpty() ? QString() : pieces.last();
}

QString lastPathPiece(const QString &path)
{
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    return lastPiece(path, separators);
}

QString firstDotPiece(const QString &name)
{
    const QStringList pieces = name.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    return pieces.isEmpty() ? QString() : pieces.first();
}

// Creates every missing folder of path with owner-only access.
bool makePrivatePath(const QString &path)
{
    const QString cleaned = QDir::cleanPath(path);
    QStringList missing;
    QString current = cleaned;
    while (!current.isEmpty() && !QFileInfo::exists(current)) {
        missing.prepend(current);
        const QString parent = QFileInfo(current).path();
        if (parent == current)
            break;
        current = parent;
    }
    for (const QString &folder : qAsConst(missing)) {
        if (!QDir().mkdir(folder) && !QFileInfo(folder).isDir())
            return false;
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return QFileInfo(cleaned).isDir();
}

// The user's private base folder: the runtime folder where the platform has
// one that is private (XDG), else the user's cache folder.
QString privateBaseFolder()
{
#ifndef Q_OS_WIN
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return runtime;
#endif
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.isEmpty())
        return cache;
    return QDir::homePath() + QStringLiteral("/.cache");
}

// True when filePath names an entry directly inside the folder whose
// canonical path is folderCanonical (the folder must exist; the file need not).
bool isDirectChild(const QString &folderCanonical, const QString &filePath)
{
    const QFileInfo info(filePath);
    const QString parentCanonical = QFileInfo(info.absolutePath()).canonicalFilePath();
    return !folderCanonical.isEmpty() && parentCanonical == folderCanonical;
}

bool scrambleFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
        qWarning() << "Failed to open file:" << path;
        return false;
    }
    const int len = CRessourceManager::ScrambleBlockLength;
    if (file.size() < CRessourceManager::ScrambleOffsetB + len) {
        qWarning() << "File too short to be an archive:" << path;
        return false;
    }
    QByteArray a, b;
    if (!file.seek(CRessourceManager::ScrambleOffsetA) || (a = file.read(len)).size() != len
        || !file.seek(CRessourceManager::ScrambleOffsetB) || (b = file.read(len)).size() != len) {
        qWarning() << "Failed to read file:" << path;
        return false;
    }
    if (!file.seek(CRessourceManager::ScrambleOffsetA) || file.write(b) != len
        || !file.seek(CRessourceManager::ScrambleOffsetB) || file.write(a) != len || !file.flush()) {
        qWarning() << "Failed to write file:" << path;
        return false;
    }
    return true;
}

// Removes a private file when the operation that made it ends.
struct FileRemover
{
    QString path;
    ~FileRemover()
    {
        if (!path.isEmpty())
            QFile::remove(path);
    }
};

// One entry of an archive, as classified by its name.
struct ArchiveEntry
{
    enum Type { TopFile, Manifest, Folder, FolderFile };
    QString name;
    Type type = TopFile;
    int kind = -1;
    QString fileName; // the name inside its kind folder (FolderFile)
};

// Reads the current entry to its end, passing the bytes to sink (when
// given), and checks the entry's checksum. writeFailed tells a failure of
// the sink apart from a damaged entry.
bool readCurrentEntry(QuaZip &zip, QIODevice *sink, qint64 maxSize, bool &writeFailed)
{
    writeFailed = false;
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "Failed to open file in archive" << zip.getCurrentFileName();
        return false;
    }
    QByteArray buffer(int(64 * 1024), Qt::Uninitialized);
    qint64 total = 0;
    qint64 n = 0;
    while ((n = file.read(buffer.data(), buffer.size())) > 0) {
        total += n;
        if (maxSize >= 0 && total > maxSize) {
            file.close();
            return false;
        }
        if (sink && sink->write(buffer.constData(), n) != n) {
            writeFailed = true;
            file.close();
            return false;
        }
    }
    file.close();
    return n == 0 && file.getZipError() == UNZ_OK;
}

// Reads the manifest at the archive's current entry (named name), bounded in
// size.
bool readManifestEntry(QuaZip &zip, const QString &name, CRessourceManager::ArchiveIds &ids, QString &error)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    bool writeFailed = false;
    if (!readCurrentEntry(zip, &buffer, MaxManifestSize, writeFailed)) {
        error = tr("The archive is damaged: %1").arg(name);
        return false;
    }
    buffer.seek(0);
    return CRessourceManager::readManifest(&buffer, ids, &error);
}

// Lists and classifies every entry; refuses names that could reach outside
// the folder they are extracted to, and folders that are no kind folder.
bool listEntries(QuaZip &zip, QVector<ArchiveEntry> &entries, QString &error)
{
    entries.clear();
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        ArchiveEntry entry;
        entry.name = zip.getCurrentFileName();
        const int slash = entry.name.indexOf(QLatin1Char('/'));
        if (slash < 0) {
            if (!CRessourceManager::isPlainFileName(entry.name)) {
                error = tr("The archive holds an unsafe entry name: %1").arg(entry.name);
                return false;
            }
            entry.type = entry.name.contains(ManifestSuffix) ? ArchiveEntry::Manifest : ArchiveEntry::TopFile;
        } else {
            const QString folder = entry.name.left(slash + 1);
            entry.kind = CRessourceManager::kindOfFolder(folder);
            if (entry.kind < 0) {
                error = tr("The archive holds an unknown folder: %1").arg(entry.name);
                return false;
            }
            if (slash == entry.name.size() - 1) {
                entry.type = ArchiveEntry::Folder;
            } else {
                entry.type = ArchiveEntry::FolderFile;
                entry.fileName = entry.name.mid(slash + 1);
                if (!CRessourceManager::isPlainFileName(entry.fileName)) {
                    error = tr("The archive holds an unsafe entry name: %1").arg(entry.name);
                    return false;
                }
            }
        }
        entries.append(entry);
    }
    if (zip.getZipError() != UNZ_OK) {
        error = tr("The archive is damaged.");
        return false;
    }
    return true;
}

bool writeZipEntry(QuaZip &zip, const QString &name, const QByteArray &data)
{
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name))) {
        qWarning() << file.getZipError();
        qWarning() << "Failed to add file to archive:" << name;
        return false;
    }
    const bool written = file.write(data) == data.size();
    file.close();
    if (!written || file.getZipError() != ZIP_OK) {
        qWarning() << file.getZipError();
        qWarning() << "Failed to add file to archive:" << name;
        return false;
    }
    return true;
}

template <typename Table>
void insertOrCount(Table &table, const QString &path)
{
    auto it = table.find(path);
    if (it != table.end()) {
        ++it->useCount;
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return; // not registered, and missing from the next archive
    typename Table::mapped_type entry;
    entry.initialPath = path;
    entry.extractedPath = QString();
    entry.data = file.readAll();
    entry.useCount = 1;
    table.insert(path, entry);
}

} // namespace

template <typename F>
void CRessourceManager::forTable(int kind, F &&f)
{
    switch (kind) {
    case Images: f(m_images); break;
    case Audios: f(m_audios); break;
    case Videos: f(m_videos); break;
    case Other: f(m_others); break;
    default: break;
    }
}

template <typename F>
void CRessourceManager::forTable(int kind, F &&f) const
{
    switch (kind) {
    case Images: f(m_images); break;
    case Audios: f(m_audios); break;
    case Videos: f(m_videos); break;
    case Other: f(m_others); break;
    default: break;
    }
}

CRessourceManager::CRessourceManager()
    : QObject(nullptr)
{
    s_instance = this;
}

CRessourceManager::~CRessourceManager()
{
    removeInstanceFolder();
    if (s_instance == this)
        s_instance = nullptr;
}

CRessourceManager *CRessourceManager::instance()
{
    if (!s_instance)
        new CRessourceManager();
    return s_instance;
}

void CRessourceManager::setTempFolderName(const QString &name)
{
    QString folderName = name;
    if (!folderName.isEmpty() && !folderName.endsWith(QLatin1Char('/')))
        folderName += QLatin1Char('/');
    if (folderName != m_tempFolderName) {
        removeInstanceFolder();
        m_tempFolderName = folderName;
    }
    if (m_tempFolderName.isEmpty())
        return;
    clearTempFolder();
}

bool CRessourceManager::ensureInstanceFolder()
{
    if (!m_instanceFolder.isEmpty() && QFileInfo(m_instanceFolder).isDir())
        return true;
    m_instanceFolder.clear();
    m_tempFolder.clear();
    if (m_tempFolderName.isEmpty())
        return false;

    const QString parent = QDir::cleanPath(privateBaseFolder() + QLatin1Char('/') + m_tempFolderName);
    if (!makePrivatePath(parent)) {
        qWarning() << "Failed to create temporary folder:" << parent;
        return false;
    }
    // One folder per running instance; never shared, never a fixed name.
    QTemporaryDir dir(parent + QLatin1Char('/') + QString::number(QCoreApplication::applicationPid())
                      + QStringLiteral("-XXXXXX"));
    if (!dir.isValid()) {
        qWarning() << "Failed to create temporary folder:" << parent;
        return false;
    }
    dir.setAutoRemove(false);
    m_instanceFolder = QDir::cleanPath(dir.path()) + QLatin1Char('/');
    // The private folder goes with the running instance that made it.
    if (!m_quitHooked) {
        if (QCoreApplication *app = QCoreApplication::instance()) {
            connect(app, &QCoreApplication::aboutToQuit, this, [this]() { removeInstanceFolder(); });
            m_quitHooked = true;
        }
    }
    m_tempFolder = m_instanceFolder + QStringLiteral("project/");
    if (!makePrivatePath(m_tempFolder)) {
        qWarning() << "Failed to create temporary folder:" << m_tempFolder;
        return false;
    }
    return true;
}

void CRessourceManager::removeInstanceFolder()
{
    if (!m_instanceFolder.isEmpty())
        QDir(m_instanceFolder).removeRecursively();
    m_instanceFolder.clear();
    m_tempFolder.clear();
}

bool CRessourceManager::clearTempFolder()
{
    if (!ensureInstanceFolder())
        return false;
    QDir(m_tempFolder).removeRecursively();
    if (!makePrivatePath(m_tempFolder)) {
        qWarning() << "Failed to create temporary folder:" << m_tempFolder;
        return false;
    }
    return true;
}

void CRessourceManager::addRessource(int kind, const QString &path)
{
    if (path.isEmpty() || kind < 0 || kind >= KindCount)
        return;

    bool counted = false;
    forTable(kind, [&](auto &table) {
        auto it = table.find(path);
        if (it != table.end()) {
            ++it->useCount;
            counted = true;
        }
    });
    if (counted)
        return;

    // A file that came from the last archive is read back from its copy.
    bool fromArchive = false;
    if (!m_tempFolder.isEmpty()) {
        const ArchiveIdMap ids = m_archiveIds[size_t(kind)];
        for (auto it = ids.cbegin(); it != ids.cend(); ++it) {
            if (it.value() != path)
                continue;
            registerExtracted(kind, kindFolderPath(kind) + it.key(), path);
            forTable(kind, [&](auto &table) { insertOrCount(table, path); });
            fromArchive = true;
        }
    }
    if (fromArchive)
        return;

    forTable(kind, [&](auto &table) { insertOrCount(table, path); });
}

void CRessourceManager::removeRessource(int kind, const QString &path)
{
    if (path.isEmpty())
        return;
    forTable(kind, [&](auto &table) {
        auto it = table.find(path);
        if (it == table.end() || it->useCount == 0)
            return;
        if (it->useCount == 1)
            table.erase(it);
        else
            --it->useCount;
    });
}

const QString *CRessourceManager::extractedPathOf(int kind, const QString &path) const
{
    const QString *result = nullptr;
    if (path.isEmpty())
        return nullptr;
    forTable(kind, [&](const auto &table) {
        auto it = table.find(path);
        if (it != table.end() && !it->extractedPath.isNull())
            result = &it->extractedPath;
    });
    return result;
}

QPixmap *CRessourceManager::ressourcePixmap(int kind, const QString &path)
{
    if (path.isEmpty() || kind != Images)
        return nullptr;
    auto it = m_images.find(path);
    if (it == m_images.end())
        return nullptr;
    if (it->pixmap.isNull() && !it->decodeTried && !it->data.isEmpty()) {
        it->decodeTried = true;
        it->pixmap.loadFromData(it->data);
    }
    return &it->pixmap;
}

QString CRessourceManager::initialPathOf(const QString &path) const
{
    if (m_tempFolder.isEmpty() || path.isEmpty())
        return path;
    const QString cleaned = QDir::cleanPath(path);
    if (!cleaned.startsWith(m_tempFolder))
        return path;
    const QString relative = cleaned.mid(m_tempFolder.size());
    const int slash = relative.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return path;
    const int kind = kindOfFolder(relative.left(slash + 1));
    const QString id = relative.mid(slash + 1);
    if (kind < 0 || id.contains(QLatin1Char('/')))
        return path;
    const QString initial = m_archiveIds[size_t(kind)].value(id);
    return initial.isEmpty() ? path : initial;
}

QString CRessourceManager::newPath(const QString &path) const
{
    if (m_newPaths.isEmpty() || path.isEmpty())
        return QString();
    auto it = m_newPaths.constFind(path);
    if (it != m_newPaths.cend())
        return it.value();
    return m_newPaths.value(initialPathOf(path));
}

void CRessourceManager::registerExtracted(int kind, const QString &extractedPath, const QString &initialPath)
{
    if (extractedPath.isEmpty() || initialPath.isEmpty() || kind < 0 || kind >= KindCount)
        return;
    QFile file(extractedPath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray data = file.readAll();
    forTable(kind, [&](auto &table) {
        typename std::decay_t<decltype(table)>::mapped_type entry;
        entry.initialPath = initialPath;
        entry.extractedPath = extractedPath;
        entry.data = data;
        entry.useCount = 0;
        table.insert(initialPath, entry);
    });
}

void CRessourceManager::clearRessources()
{
    m_images.clear();
    m_audios.clear();
    m_videos.clear();
    m_others.clear();
}

void CRessourceManager::clearArchiveIds()
{
    for (ArchiveIdMap &ids : m_archiveIds)
        ids.clear();
}

QString CRessourceManager::kindFolder(int kind)
{
    switch (kind) {
    case Images: return QStringLiteral("Images/");
    case Audios: return QStringLiteral("Audios/");
    case Videos: return QStringLiteral("Videos/");
    case Other: return QStringLiteral("Other/");
    default: return QString();
    }
}

int CRessourceManager::kindOfFolder(const QString &folder)
{
    for (int kind = 0; kind < KindCount; ++kind) {
        if (folder == kindFolder(kind))
            return kind;
    }
    return -1;
}

QString CRessourceManager::kindFolderPath(int kind) const
{
    return m_tempFolder + kindFolder(kind);
}

int CRessourceManager::useCountOf(int kind, const QString &path) const
{
    int count = -1;
    forTable(kind, [&](const auto &table) {
        auto it = table.find(path);
        if (it != table.end())
            count = it->useCount;
    });
    return count;
}

QByteArray CRessourceManager::dataOf(int kind, const QString &path) const
{
    QByteArray data;
    forTable(kind, [&](const auto &table) { data = table.value(path).data; });
    return data;
}

QStringList CRessourceManager::registeredPaths(int kind) const
{
    QStringList paths;
    forTable(kind, [&](const auto &table) { paths = table.keys(); });
    return paths;
}

CRessourceManager::ArchiveIdMap CRessourceManager::archiveIds(int kind) const
{
    if (kind < 0 || kind >= KindCount)
        return ArchiveIdMap();
    return m_archiveIds[size_t(kind)];
}

bool CRessourceManager::fail(const QString &message)
{
    m_lastError = message;
    qWarning().noquote() << message;
    return false;
}

bool CRessourceManager::isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        const ushort u = c.unicode();
        if (u == '/' || u == '\\' || u == ':' || u < 0x20 || u == 0x7f)
            return false;
    }
    // Device names that Windows resolves whatever the folder or extension.
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return !device.match(name.section(QLatin1Char('.'), 0, 0).trimmed()).hasMatch();
}

QString CRessourceManager::archiveIdOf(int n, const QString &initialPath)
{
    // The extension comes from the file name alone, so that dots in folder
    // names never put separators into an entry name.
    const QString fileName = lastPathPiece(initialPath);
    const QStringList pieces = fileName.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    QString ext = pieces.isEmpty() ? fileName : pieces.last();
    for (QChar &c : ext) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('_') && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    }
    return QString::number(n) + QLatin1Char('.') + ext;
}

bool CRessourceManager::scrambleArchiveFile(const QString &path)
{
    if (path.endsWith(QLatin1String(".zip")))
        return true;
    return scrambleFile(path);
}

// ---------------------------------------------------------------- export

QJsonArray CRessourceManager::manifestArray(int kind) const
{
    QJsonArray array;
    forTable(kind, [&](const auto &table) {
        int i = 0;
        for (auto it = table.cbegin(); it != table.cend(); ++it, ++i) {
            if (it->useCount == 0)
                continue; // not written, but its number is used up
            QJsonObject object;
            object.insert(QStringLiteral("initialPath"), it->initialPath);
            object.insert(QStringLiteral("archiveID"), archiveIdOf(i, it->initialPath));
            array.append(object);
        }
    });
    return array;
}

QJsonObject CRessourceManager::buildManifest() const
{
    QJsonObject manifest;
    for (int kind = 0; kind < KindCount; ++kind)
        manifest.insert(kindFolder(kind), manifestArray(kind));
    return manifest;
}

bool CRessourceManager::writeProjectFile(QuaZip &zip, const QString &projectPath)
{
    const QString name = lastPiece(projectPath, QRegularExpression(QStringLiteral("/")));
    QFile file(projectPath);
    if (projectPath.isEmpty() || !isPlainFileName(name) || !file.open(QIODevice::ReadOnly)) {
        qWarning() << "Failed to copy project file to archive:" << name;
        return false;
    }
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        qWarning() << "Failed to copy project file to archive:" << name;
        return false;
    }
    return writeZipEntry(zip, name, content);
}

bool CRessourceManager::writeManifest(QuaZip &zip, const QJsonObject &manifest, const QString &name)
{
    return writeZipEntry(zip, name, QJsonDocument(manifest).toJson(QJsonDocument::Indented));
}

bool CRessourceManager::writeKindFolder(QuaZip &zip, int kind)
{
    const QString folder = kindFolder(kind);
    if (folder.isEmpty())
        return false;
    bool ok = true;
    {
        QuaZipFile dir(&zip);
        if (!dir.open(QIODevice::WriteOnly, QuaZipNewInfo(folder))) {
            qWarning() << "Failed to add dir to archive:" << folder;
            ok = false;
        } else {
            dir.close();
            if (dir.getZipError() != ZIP_OK) {
                qWarning() << "Failed to add dir to archive:" << folder;
                ok = false;
            }
        }
    }
    forTable(kind, [&](const auto &table) {
        const auto snapshot = table; // shared, not copied
        int i = 0;
        for (auto it = snapshot.cbegin(); it != snapshot.cend(); ++it, ++i) {
            if (it->useCount == 0)
                continue;
            const QString id = archiveIdOf(i, it->initialPath);
            QuaZipFile file(&zip);
            if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(folder + id))) {
                qWarning() << "Failed to add file to archive: " << id;
                ok = false;
                continue;
            }
            const bool written = file.write(it->data) == it->data.size();
            file.close();
            if (!written || file.getZipError() != ZIP_OK) {
                qWarning() << "Failed to add file to archive: " << id;
                ok = false;
            }
        }
    });
    return ok;
}

bool CRessourceManager::exportArchive(const QString &projectPath, const QString &archivePath)
{
    m_lastError.clear();
    if (archivePath.isEmpty())
        return fail(tr("No archive file given."));

    // An existing archive is replaced only by a complete new one.
    const bool replacing = QFileInfo::exists(archivePath);
    const QString workPath = replacing ? archivePath + QStringLiteral("temp") : archivePath;

    bool ok = true;
    {
        QuaZip zip(workPath);
        zip.setUtf8Enabled(true);
        zip.setZip64Enabled(false);
        if (!zip.open(QuaZip::mdCreate)) {
            qWarning() << "Failed to create archive!" << workPath;
            return fail(tr("Failed to create the archive %1.").arg(archivePath));
        }
        const QString projectName = lastPiece(projectPath, QRegularExpression(QStringLiteral("/")));
        if (!writeProjectFile(zip, projectPath)) {
            ok = fail(tr("Failed to copy the project file %1 into the archive.").arg(projectName));
        } else if (!writeManifest(zip, buildManifest(), firstDotPiece(projectName) + ManifestSuffix)) {
            ok = fail(tr("Failed to write the manifest into the archive."));
        } else {
            for (int kind = 0; kind < KindCount && ok; ++kind) {
                if (!writeKindFolder(zip, kind))
                    ok = fail(tr("Failed to write the media of %1 into the archive.").arg(kindFolder(kind)));
            }
        }
        zip.close();
        if (ok && zip.getZipError() != ZIP_OK)
            ok = fail(tr("Failed to write the archive %1.").arg(archivePath));
    }
    if (ok && QFileInfo(workPath).size() > MaxClassicZipSize)
        ok = fail(tr("The archive would exceed 4 GB, which the archive format cannot hold."));
    if (ok && !archivePath.endsWith(QLatin1String(".zip")) && !scrambleFile(workPath))
        ok = fail(tr("Failed to write the archive %1.").arg(archivePath));
    if (!ok) {
        QFile::remove(workPath);
        return false;
    }

    if (replacing) {
        const QString backup = archivePath + QStringLiteral(".old-")
                               + QUuid::createUuid().toString(QUuid::Id128).left(8);
        if (!QFile::rename(archivePath, backup)) {
            QFile::remove(workPath);
            return fail(tr("Failed to replace the archive %1.").arg(archivePath));
        }
        if (!QFile::rename(workPath, archivePath)) {
            QFile::rename(backup, archivePath);
            QFile::remove(workPath);
            return fail(tr("Failed to replace the archive %1.").arg(archivePath));
        }
        QFile::remove(backup);
    }
    return true;
}

// ---------------------------------------------------------------- import

bool CRessourceManager::readManifestFolder(const QJsonObject &manifest, const QString &folder,
                                           ArchiveIdMap &ids, QString *error)
{
    const QJsonValue value = manifest.value(folder);
    if (value.isUndefined() || value.isNull())
        return true; // a missing member is an empty array
    if (!value.isArray()) {
        if (error)
            *error = tr("The archive's manifest is damaged.");
        return false;
    }
    const QJsonArray array = value.toArray();
    for (const QJsonValue &element : array) {
        if (!element.isObject()) {
            if (error)
                *error = tr("The archive's manifest is damaged.");
            return false;
        }
        const QJsonObject object = element.toObject();
        const QString id = object.value(QStringLiteral("archiveID")).toString();
        const QString initialPath = object.value(QStringLiteral("initialPath")).toString();
        if (id.isEmpty())
            continue; // names no file
        if (!isPlainFileName(id)) {
            if (error)
                *error = tr("The archive's manifest holds an unsafe name: %1").arg(id);
            return false;
        }
        ids.insert(id, initialPath);
    }
    return true;
}

bool CRessourceManager::readManifest(QIODevice *device, ArchiveIds &ids, QString *error)
{
    if (!device)
        return false;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(device->readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        if (error)
            *error = tr("The archive's manifest is damaged.");
        return false;
    }
    const QJsonObject manifest = document.object();
    for (int kind = 0; kind < KindCount; ++kind) {
        if (!readManifestFolder(manifest, kindFolder(kind), ids[size_t(kind)], error))
            return false;
    }
    return true;
}

bool CRessourceManager::writeEntryToFile(QIODevice *device, const QString &path)
{
    QSaveFile out(path);
    if (!device || !out.open(QIODevice::WriteOnly)) {
        qWarning() << "Failed to create output file" << path;
        return false;
    }
    QByteArray buffer(int(64 * 1024), Qt::Uninitialized);
    qint64 n = 0;
    while ((n = device->read(buffer.data(), buffer.size())) > 0) {
        if (out.write(buffer.constData(), n) != n) {
            qWarning() << "Failed to create output file" << path;
            out.cancelWriting();
            return false;
        }
    }
    if (n < 0 || !out.commit()) {
        qWarning() << "Failed to create output file" << path;
        return false;
    }
    return true;
}

bool CRessourceManager::openUnscrambledCopy(const QString &archivePath, QString &copyPath)
{
    copyPath.clear();
    QFile source(archivePath);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    // The user's file is never changed: the copy is unscrambled instead.
    QTemporaryFile copy(m_instanceFolder + QStringLiteral("archive-XXXXXX.zip"));
    copy.setAutoRemove(false);
    if (!copy.open())
        return false;
    const QString path = copy.fileName();
    bool ok = true;
    while (ok && !source.atEnd()) {
        const QByteArray chunk = source.read(CopyChunk);
        ok = !chunk.isEmpty() && copy.write(chunk) == chunk.size();
    }
    copy.close();
    if (ok && !archivePath.endsWith(QLatin1String(".zip")))
        ok = scrambleFile(path);
    if (!ok) {
        QFile::remove(path);
        return false;
    }
    copyPath = path;
    return true;
}

// A private unscrambled copy of an archive, open for reading, with its
// entries listed; the copy is removed when this ends (after the archive is
// closed, as members go in reverse order).
struct CRessourceManager::OpenedArchive
{
    FileRemover copyRemover;
    QuaZip zip;
    QVector<ArchiveEntry> entries;
};

bool CRessourceManager::openArchive(const QString &archivePath, OpenedArchive &archive)
{
    if (!ensureInstanceFolder())
        return fail(tr("No temporary folder to open the archive in."));

    QString copyPath;
    if (!openUnscrambledCopy(archivePath, copyPath)) {
        qWarning() << "Failed to open archive!" << archivePath;
        return fail(tr("Failed to open the archive %1.").arg(archivePath));
    }
    archive.copyRemover.path = copyPath;

    archive.zip.setZipName(copyPath);
    if (!archive.zip.open(QuaZip::mdUnzip)) {
        qWarning() << "Failed to open archive!" << archivePath;
        return fail(tr("The file %1 is not a readable archive.").arg(archivePath));
    }

    QString error;
    if (!listEntries(archive.zip, archive.entries, error))
        return fail(error);
    return true;
}

bool CRessourceManager::loadArchive(const QString &archivePath)
{
    m_lastError.clear();
    if (archivePath.isEmpty())
        return fail(tr("No archive file given."));

    OpenedArchive archive;
    if (!openArchive(archivePath, archive))
        return false;
    QuaZip &zip = archive.zip;
    const QVector<ArchiveEntry> &entries = archive.entries;

    // Everything is unpacked into a private staging folder first; the open
    // project's folder and tables change only once the archive proved sound.
    QTemporaryDir staging(m_instanceFolder + QStringLiteral("staging-XXXXXX"));
    if (!staging.isValid())
        return fail(tr("Failed to create a temporary folder for the archive."));
    const QString stage = QDir::cleanPath(staging.path()) + QLatin1Char('/');
    const QString stageCanonical = QFileInfo(stage).canonicalFilePath();

    QSet<int> folders;
    for (const ArchiveEntry &entry : qAsConst(entries)) {
        if (entry.type == ArchiveEntry::Folder && !folders.contains(entry.kind)) {
            if (!QDir().mkpath(stage + entry.name))
                return fail(tr("Failed to create a temporary folder for the archive."));
            folders.insert(entry.kind);
        }
    }

    ArchiveIds ids;
    int index = 0;
    for (bool more = zip.goToFirstFile(); more && index < entries.size(); more = zip.goToNextFile(), ++index) {
        const ArchiveEntry &entry = entries.at(index);
        bool writeFailed = false;
        switch (entry.type) {
        case ArchiveEntry::Folder:
            break;
        case ArchiveEntry::Manifest: {
            QString error;
            if (!readManifestEntry(zip, entry.name, ids, error))
                return fail(error);
            break;
        }
        case ArchiveEntry::TopFile:
        case ArchiveEntry::FolderFile: {
            if (entry.type == ArchiveEntry::FolderFile && !folders.contains(entry.kind))
                break; // a file without its folder entry is not taken
            const QString target = stage + entry.name;
            const QString folderCanonical = entry.type == ArchiveEntry::TopFile
                                                ? stageCanonical
                                                : QFileInfo(stage + kindFolder(entry.kind)).canonicalFilePath();
            if (!isDirectChild(folderCanonical, target))
                return fail(tr("The archive holds an unsafe entry name: %1").arg(entry.name));
            QFile out(target);
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                qWarning() << (entry.type == ArchiveEntry::TopFile ? "Failed to create output file"
                                                                     : "Failed to create ressource file")
                           << target;
                return fail(tr("Failed to unpack %1 from the archive.").arg(entry.name));
            }
            const bool read = readCurrentEntry(zip, &out, -1, writeFailed);
            out.close();
            if (!read) {
                if (writeFailed)
                    return fail(tr("Failed to unpack %1 from the archive.").arg(entry.name));
                return fail(tr("The archive is damaged: %1").arg(entry.name));
            }
            break;
        }
        }
    }
    if (zip.getZipError() != UNZ_OK)
        return fail(tr("The archive is damaged."));
    zip.close();

    // Swap the staging folder in place of the temporary folder.
    const QString target = QDir::cleanPath(m_tempFolder);
    QString old;
    if (QFileInfo::exists(target)) {
        old = m_instanceFolder + QStringLiteral("old-") + QUuid::createUuid().toString(QUuid::Id128);
        if (!QDir().rename(target, old))
            return fail(tr("Failed to replace the temporary folder."));
    }
    if (!QDir().rename(QDir::cleanPath(stage), target)) {
        if (!old.isEmpty())
            QDir().rename(old, target);
        return fail(tr("Failed to replace the temporary folder."));
    }
    staging.setAutoRemove(false);
    if (!old.isEmpty())
        QDir(old).removeRecursively();

    clearRessources();
    clearArchiveIds();
    m_archiveIds = ids;
    for (const ArchiveEntry &entry : qAsConst(entries)) {
        if (entry.type != ArchiveEntry::FolderFile || !folders.contains(entry.kind))
            continue;
        ArchiveIdMap &kindIds = m_archiveIds[size_t(entry.kind)];
        if (!kindIds.contains(entry.fileName))
            kindIds.insert(entry.fileName, QString()); // no manifest entry: nothing to register
        registerExtracted(entry.kind, m_tempFolder + entry.name, kindIds.value(entry.fileName));
    }
    return true;
}

bool CRessourceManager::extractArchive(const QString &archivePath, const QString &destinationFolder)
{
    m_lastError.clear();
    if (archivePath.isEmpty())
        return fail(tr("No archive file given."));
    if (destinationFolder.isEmpty())
        return fail(tr("No destination folder given."));

    OpenedArchive archive;
    if (!openArchive(archivePath, archive))
        return false;
    QuaZip &zip = archive.zip;
    const QVector<ArchiveEntry> &entries = archive.entries;

    QSet<int> folders;
    for (const ArchiveEntry &entry : qAsConst(entries)) {
        if (entry.type == ArchiveEntry::Folder)
            folders.insert(entry.kind);
    }
    auto taken = [&](const ArchiveEntry &entry) {
        return entry.type != ArchiveEntry::FolderFile || folders.contains(entry.kind);
    };

    // Check every entry's content before a single file is written.
    int index = 0;
    for (bool more = zip.goToFirstFile(); more && index < entries.size(); more = zip.goToNextFile(), ++index) {
        const ArchiveEntry &entry = entries.at(index);
        if (entry.type == ArchiveEntry::Folder || !taken(entry))
            continue;
        bool writeFailed = false;
        if (entry.type == ArchiveEntry::Manifest) {
            // Copied as it is, but a damaged or hostile manifest marks the
            // whole archive as such.
            ArchiveIds ids;
            QString error;
            if (!readManifestEntry(zip, entry.name, ids, error))
                return fail(error);
            continue;
        }
        if (!readCurrentEntry(zip, nullptr, -1, writeFailed))
            return fail(tr("The archive is damaged: %1").arg(entry.name));
    }
    if (zip.getZipError() != UNZ_OK)
        return fail(tr("The archive is damaged."));

    const QString destination = QDir::cleanPath(destinationFolder) + QLatin1Char('/');
    if (!QDir().mkpath(destination))
        return fail(tr("Failed to create the folder %1.").arg(destination));
    const QString destinationCanonical = QFileInfo(destination).canonicalFilePath();

    // No target may lead outside the destination through an existing link.
    for (int kind : qAsConst(folders)) {
        const QFileInfo folderInfo(destination + kindFolder(kind));
        if (folderInfo.exists() || folderInfo.isSymLink()) {
            if (folderInfo.isSymLink() || !folderInfo.isDir()
                || folderInfo.canonicalFilePath() != destinationCanonical + QLatin1Char('/') + kindFolder(kind).chopped(1))
                return fail(tr("The folder %1 is a link or no folder; nothing was extracted.").arg(folderInfo.filePath()));
        }
    }
    for (const ArchiveEntry &entry : qAsConst(entries)) {
        if (entry.type == ArchiveEntry::Folder || !taken(entry))
            continue;
        const QFileInfo info(destination + entry.name);
        if (info.isSymLink() || info.isDir())
            return fail(tr("The file %1 is a link or a folder; nothing was extracted.").arg(info.filePath()));
    }

    index = 0;
    for (bool more = zip.goToFirstFile(); more && index < entries.size(); more = zip.goToNextFile(), ++index) {
        const ArchiveEntry &entry = entries.at(index);
        if (entry.type == ArchiveEntry::Folder) {
            if (!QDir().mkpath(destination + entry.name))
                return fail(tr("Failed to create the folder %1.").arg(destination + entry.name));
            continue;
        }
        if (!taken(entry))
            continue;
        const QString target = destination + entry.name;
        const QString folderCanonical = entry.type == ArchiveEntry::FolderFile
                                            ? destinationCanonical + QLatin1Char('/') + kindFolder(entry.kind).chopped(1)
                                            : destinationCanonical;
        if (!isDirectChild(folderCanonical, target))
            return fail(tr("The archive holds an unsafe entry name: %1").arg(entry.name));
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning() << "Failed to open file in archive" << entry.name;
            return fail(tr("The archive is damaged: %1").arg(entry.name));
        }
        const bool written = writeEntryToFile(&file, target);
        file.close();
        if (!written) {
            if (entry.type == ArchiveEntry::FolderFile)
                qWarning() << "Failed to create ressource file" << target;
            return fail(tr("Failed to write %1.").arg(target));
        }
    }
    zip.close();
    return true;
}

// ---------------------------------------------------------------- copy-out

bool CRessourceManager::copyKindTo(int kind, const QString &destinationFolder)
{
    const QString folder = QDir::cleanPath(destinationFolder + QLatin1Char('/') + kindFolder(kind)) + QLatin1Char('/');
    if (kindFolder(kind).isEmpty() || !QDir().mkpath(folder))
        return false;
    if (m_tempFolder.isEmpty())
        return true;

    bool ok = true;
    const QFileInfoList files = QDir(kindFolderPath(kind)).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Unsorted);
    const ArchiveIdMap &ids = m_archiveIds[size_t(kind)];
    for (const QFileInfo &info : files) {
        const QString initialPath = ids.value(info.fileName());
        if (initialPath.isEmpty())
            continue; // no manifest entry: no show object refers to it
        // Keep the original name; a name that could leave the folder falls
        // back to the file's name in the archive.
        QString name = lastPathPiece(initialPath);
        if (!isPlainFileName(name))
            name = info.fileName();
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        const QString base = dot > 0 ? name.left(dot) : name;
        const QString ext = dot > 0 ? name.mid(dot) : QString();

        QString target = folder + name;
        for (int n = 1; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
            target = folder + base + QLatin1Char('(') + QString::number(n) + QLatin1Char(')') + ext;

        QFile source(info.absoluteFilePath());
        if (!source.open(QIODevice::ReadOnly)) {
            qWarning() << "Failed to write file:" << info.absoluteFilePath();
            ok = false;
            continue;
        }
        QFile out(target);
        // NewOnly: never overwrite, never follow a link planted at the target.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            qWarning() << "Failed to write file:" << target;
            ok = false;
            continue;
        }
        bool written = true;
        while (written && !source.atEnd()) {
            const QByteArray chunk = source.read(CopyChunk);
            written = !chunk.isEmpty() && out.write(chunk) == chunk.size();
        }
        out.close();
        if (!written || out.error() != QFileDevice::NoError) {
            qWarning() << "Failed to write file:" << target;
            out.remove();
            ok = false;
            continue;
        }
        m_newPaths.insert(initialPath, target);
    }
    return ok;
}

void CRessourceManager::copyRessourcesTo(const QString &destinationFolder)
{
    if (destinationFolder.isEmpty())
        return;
    m_lastError.clear();
    QDir().mkpath(destinationFolder);
    m_newPaths.clear();
    bool ok = true;
    for (int kind = 0; kind < KindCount; ++kind)
        ok = copyKindTo(kind, destinationFolder) && ok;
    if (!ok)
        m_lastError = tr("Some resources could not be copied to %1.").arg(destinationFolder);
}
