/*
 * Keeps one counted entry per media file a project uses, packs those files with the project into a
 * zip archive and opens such archives again. An entry holds the file's bytes, so an export writes
 * from memory. Loading unpacks into a staging folder, swaps that in for the temporary project
 * folder and registers the copies without any use; later addRessource calls count them. Paths into
 * the temporary folder lead back to the initial paths through the id tables, which also tell
 * copyRessourcesTo which file is which. The instance pointer and the size limits are shared by the
 * whole process.
 */
#include "CRessourceManager.h"

#include "CScrambledArchiveDevice.h"
#include "QtKvlWord.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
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
#include <QStorageInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <memory>
#include <QUuid>
#include <QVector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#endif

CRessourceManager *CRessourceManager::s_instance = nullptr;

namespace {

// A manifest is gathered in memory and parsed as a whole, so reading one stops once it passes 64
// MB.
constexpr qint64 MaxManifestSize = 64 * 1024 * 1024;
// Classic zip records describe at most 4 GiB.
constexpr qint64 MaxClassicZipSize = 0xFFFFFFFFLL;
constexpr qint64 CopyChunk = 1024 * 1024;
// Room left on the disk beside what an archive unpacks.
constexpr qint64 ressourceFreeSpaceMargin = 16 * 1024 * 1024;

// This limit and the next are changed through setUnpackLimits and apply to whatever archive is
// listed afterwards.
qint64 g_ressourceMaxUnpackedSize = CRessourceManager::DefaultMaxUnpackedSize;
int g_ressourceMaxEntries = CRessourceManager::DefaultMaxEntries;
// Export names the manifest after the project up to its first dot: "tour.v2.xml" gives
// "tour_manifest.txt". When an archive is read, a top-level entry counts as a manifest if its name
// contains this text anywhere, so a project file must not carry it in its own name.
const QString ManifestSuffix = QStringLiteral("_manifest.txt");

QString tr(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text), 0, -1, false);
}

QString lastPiece(const QString &text, const QRegularExpression &separators)
{
    // Empty pieces are skipped, so a trailing separator does no harm: "a/b/" split at slashes
    // gives "b". A text of separators alone gives an empty result.
    const QStringList pieces = text.split(separators, Qt::SkipEmptyParts);
    return pieces.isEmpty() ? QString() : pieces.last();
}

QString lastPathPiece(const QString &path)
{
    // Both kinds of slash separate, whatever the platform, because an initial path may come from
    // an archive written on another system: "C:\media\a.png" gives "a.png" everywhere.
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
    // Walks up from the wanted folder to the first one that exists and lists the missing ones with
    // the outermost first, the order in which they can be made. With "/c" standing, "/c/a/b" gives
    // "/c/a", then "/c/a/b". Folders that already stand keep their permissions.
    while (!current.isEmpty() && !QFileInfo::exists(current)) {
        missing.prepend(current);
        const QString parent = QFileInfo(current).path();
        // The topmost path is its own parent; without this stop the walk would not end when even
        // that does not exist.
        if (parent == current)
            break;
        current = parent;
    }
    for (const QString &folder : qAsConst(missing)) {
        // A failed mkdir is accepted when the folder stands all the same, as when another instance
        // made it in the meantime.
        if (!QDir().mkdir(folder) && !QFileInfo(folder).isDir())
            return false;
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return QFileInfo(cleaned).isDir();
}

// The user's base folder for archive work: the cache folder, on disk. (The
// runtime folder of Linux desktops lives in memory and is small: shows with a
// few hundred MB of media would not fit.)
QString privateBaseFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.isEmpty())
        return cache;
    return QDir::homePath() + QStringLiteral("/.cache");
}

// True when filePath names an entry directly inside the folder whose
// canonical path is folderCanonical (the folder must exist; the file need not).
bool isDirectChild(const QString &folderCanonical, const QString &filePath)
{
    // The parent is compared in its resolved form, so a target whose folder is a link to somewhere
    // else is refused. A link at the file itself is not resolved here; whoever writes to the path
    // has to check that separately, as ressourceUnpackCurrentEntry does.
    const QFileInfo info(filePath);
    const QString parentCanonical = QFileInfo(info.absolutePath()).canonicalFilePath();
    return !folderCanonical.isEmpty() && parentCanonical == folderCanonical;
}

// Swaps two blocks of equal length within the file. The swap undoes itself, so the same call
// scrambles a plain archive and restores a scrambled one; calling it twice leaves the file as it
// was.
bool scrambleFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
        qWarning() << "Failed to open file:" << path;
        return false;
    }
    const int len = CRessourceManager::ScrambleBlockLength;
    // Only the end of block B is checked, which covers block A as long as A lies before B.
    if (file.size() < CRessourceManager::ScrambleOffsetB + len) {
        qWarning() << "File too short to be an archive:" << path;
        return false;
    }
    // Both blocks are read before either is written, because the first write destroys the bytes
    // that the second one needs.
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

// One entry of an archive, as classified by its name.
struct ArchiveEntry
{
    enum Type { TopFile, Manifest, Folder, FolderFile };
    QString name;
    Type type = TopFile;
    int kind = -1;
    QString fileName; // the name inside its kind folder (FolderFile)
    qint64 size = 0;  // uncompressed size that the archive declares
};

QString ressourceMegabytes(qint64 bytes)
{
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1);
}

// The message for a disk that cannot take what is to be written there.
QString ressourceNoSpaceMessage(const QString &folder, qint64 needed)
{
    const QStorageInfo storage(folder);
    return tr("Not enough free disk space in %1: %2 MB are needed, %3 MB are free.")
        .arg(QDir::toNativeSeparators(folder), ressourceMegabytes(needed), ressourceMegabytes(storage.bytesAvailable()));
}

bool ressourceHasSpaceFor(const QString &folder, qint64 bytes)
{
    // Storage that cannot be asked counts as having room, so an unknown file system does not block
    // the work and a real shortage shows up as a write error. Called with 0 bytes, this asks
    // whether even the margin is still free, which callers use after a failed write to tell a full
    // disk from other causes.
    const QStorageInfo storage(folder);
    return !storage.isValid() || storage.bytesAvailable() < 0
           || storage.bytesAvailable() >= bytes + ressourceFreeSpaceMargin;
}

// Checks the end record of a zip before the zip library reads it: the
// central directory must be of a bounded size and count, inside the file.
bool ressourceCheckZipEnd(QIODevice &device, QString &error)
{
    const qint64 size = device.size();
    // The end record of a zip takes 22 bytes and may be followed by a comment of at most 65535, so
    // it has to begin within this last stretch of the file. A file shorter than 22 bytes cannot be
    // a zip.
    const qint64 tail = qMin<qint64>(size, 22 + 65535);
    if (tail < 22 || !device.seek(size - tail)) {
        error = tr("The file is not a readable archive.");
        return false;
    }
    const QByteArray bytes = device.read(tail);
    device.seek(0);
    if (bytes.size() != tail) {
        error = tr("The file is not a readable archive.");
        return false;
    }
    // Zip numbers are stored with the lowest byte first, so the bytes 0x34 0x12 read as 0x1234, on
    // any processor.
    auto u16 = [&](int at) { return quint32(quint8(bytes.at(at))) | quint32(quint8(bytes.at(at + 1))) << 8; };
    auto u32 = [&](int at) { return u16(at) | u16(at + 2) << 16; };
    // Searches backwards from the last place where a whole record fits, so the signature nearest
    // the end decides. With a comment after the record, the loop passes over its bytes first.
    for (int at = bytes.size() - 22; at >= 0; --at) {
        if (bytes.at(at) != 'P' || bytes.at(at + 1) != 'K' || bytes.at(at + 2) != 5 || bytes.at(at + 3) != 6)
            continue;
        const quint32 entries = u16(at + 10);
        const quint32 directorySize = u32(at + 12);
        const quint32 directoryOffset = u32(at + 16);
        // A field with all bits set says that the real value stands in a Zip64 record, which this
        // check does not read. Taken at face value it would give meaningless sizes below.
        if (entries == 0xFFFF || directorySize == 0xFFFFFFFFu || directoryOffset == 0xFFFFFFFFu) {
            error = tr("The archive uses a zip form this program does not read (Zip64).");
            return false;
        }
        if (int(entries) > g_ressourceMaxEntries) {
            error = tr("The archive holds %1 entries; at most %2 are read.").arg(entries).arg(g_ressourceMaxEntries);
            return false;
        }
        if (qint64(directorySize) > CRessourceManager::MaxCentralDirectorySize) {
            error = tr("The archive's table of contents is %1 MB; at most %2 MB are read.")
                        .arg(ressourceMegabytes(directorySize), ressourceMegabytes(CRessourceManager::MaxCentralDirectorySize));
            return false;
        }
        // The right side is the record's place in the file, and the table of contents has to end
        // there or before. In a file of 1000 bytes without a comment the record starts at 978:
        // offset 900 with size 78 passes, size 79 is refused. The sum is made in 64 bits so that
        // it cannot wrap.
        if (qint64(directoryOffset) + qint64(directorySize) > size - tail + at) {
            error = tr("The archive is damaged.");
            return false;
        }
        return true;
    }
    error = tr("The file is not a readable archive.");
    return false;
}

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
    // The bytes are counted as they come out and checked before they reach the sink, so the sink
    // gets no more than maxSize bytes whatever the archive says about the entry. A negative
    // maxSize sets no bound, and a null sink means that the entry is only read through.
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
    // The zip library reports a wrong checksum when the entry is closed, so the error is asked for
    // after the close. A read that ended with a negative count is a failure as well.
    return n == 0 && file.getZipError() == UNZ_OK;
}

// Reads the manifest at the archive's current entry (named name), bounded in
// size.
bool readManifestEntry(QuaZip &zip, const QString &name, CRessourceManager::ArchiveIds &ids, QString &error,
                       CRessourceManager::ArchiveOtherPaths &otherPaths)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    bool writeFailed = false;
    if (!readCurrentEntry(zip, &buffer, MaxManifestSize, writeFailed)) {
        error = tr("The archive is damaged: %1").arg(name);
        return false;
    }
    // readManifest reads from the current position, which stands at the end after the buffer was
    // filled.
    buffer.seek(0);
    return CRessourceManager::readManifest(&buffer, ids, &error, &otherPaths);
}

// Writes the archive's current entry (classified as entry) to target, which
// must lie directly inside the folder whose canonical path is given. The
// entry may not hold more than the archive declares for it.
bool ressourceUnpackCurrentEntry(QuaZip &zip, const ArchiveEntry &entry, const QString &target, const QString &folderCanonical,
                        QString &error)
{
    const bool topFile = entry.type != ArchiveEntry::FolderFile;
    if (!isDirectChild(folderCanonical, target)) {
        error = tr("The archive holds an unsafe entry name: %1").arg(entry.name);
        return false;
    }
    // Opening a link for writing would change the file it leads to, outside the folder that was
    // just checked, so a link is refused even when it leads nowhere. An ordinary file is
    // overwritten.
    const QFileInfo existing(target);
    if (existing.isSymLink() || existing.isDir()) {
        error = tr("The file %1 is a link or a folder; nothing was extracted.").arg(target);
        return false;
    }
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qWarning() << (topFile ? "Failed to create output file" : "Failed to create ressource file") << target;
        error = tr("Failed to unpack %1 from the archive: %2").arg(entry.name, out.errorString());
        return false;
    }
    bool writeFailed = false;
    const bool read = readCurrentEntry(zip, &out, entry.size, writeFailed);
    const bool flushed = out.flush();
    out.close();
    if (read && flushed && out.error() == QFileDevice::NoError)
        return true;
    // The two kinds of failure get different messages: a failed write or flush is blamed on the
    // disk, with the free space named if that is the cause, and what remains is blamed on the
    // archive. An entry that unpacks to more bytes than it declared falls into the second group.
    // The target may then hold part of the entry, so callers work in a staging folder or remove
    // it.
    if (writeFailed || !flushed || out.error() != QFileDevice::NoError) {
        const QString folder = QFileInfo(target).absolutePath();
        error = out.error() == QFileDevice::ResourceError || !ressourceHasSpaceFor(folder, 0)
                    ? ressourceNoSpaceMessage(folder, entry.size)
                    : tr("Failed to unpack %1 from the archive: %2").arg(entry.name, out.errorString());
        return false;
    }
    error = tr("The archive is damaged: %1").arg(entry.name);
    return false;
}

// Lists and classifies every entry; refuses names that could reach outside
// the folder they are extracted to, and folders that are no kind folder.
bool listEntries(QuaZip &zip, QVector<ArchiveEntry> &entries, QString &error)
{
    entries.clear();
    qint64 total = 0;
    qint64 packed = 0;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        // Counts the entries really met, independently of the number that the end record gave.
        if (entries.size() >= g_ressourceMaxEntries) {
            error = tr("The archive holds more than %1 entries.").arg(g_ressourceMaxEntries);
            return false;
        }
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info)) {
            error = tr("The archive is damaged.");
            return false;
        }
        ArchiveEntry entry;
        entry.name = info.name;
        entry.size = qint64(info.uncompressedSize);
        if (entry.size > CRessourceManager::MaxMediaSize) {
            error = tr("The archive holds %1, %2 MB: files of 2 GB or more cannot be opened.")
                        .arg(entry.name, ressourceMegabytes(entry.size));
            return false;
        }
        // Media and projects pack at most a few tens of times smaller; an
        // entry packed far beyond that is a bomb, refused before it is read.
        if (entry.size > CRessourceManager::RatioFreeSize
            && entry.size / qMax<qint64>(1, qint64(info.compressedSize)) > CRessourceManager::MaxPackingRatio) {
            error = tr("The archive holds %1, packed %2 times smaller than it unpacks (%3 MB): "
                       "no project or media file packs beyond %4 times. The archive is not opened.")
                        .arg(entry.name)
                        .arg(entry.size / qMax<qint64>(1, qint64(info.compressedSize)))
                        .arg(ressourceMegabytes(entry.size))
                        .arg(CRessourceManager::MaxPackingRatio);
            return false;
        }
        // The sums already include the current entry, so the walk stops at the first one that
        // crosses a limit, before anything has been unpacked. The sizes are still only what the
        // archive declares; ressourceUnpackCurrentEntry later holds each entry to its own. The
        // divisions use at least 1, since an entry may have a packed size of 0.
        total += entry.size;
        packed += qint64(info.compressedSize);
        // Entries each let off the ratio may still make a bomb together.
        if (total > CRessourceManager::WholeRatioFreeSize
            && total / qMax<qint64>(1, packed) > CRessourceManager::MaxPackingRatio) {
            error = tr("The archive unpacks to more than %1 MB, packed more than %2 times smaller: no project "
                       "with its media packs beyond %3 times. The archive is not opened.")
                        .arg(ressourceMegabytes(total))
                        .arg(total / qMax<qint64>(1, packed))
                        .arg(CRessourceManager::MaxPackingRatio);
            return false;
        }
        if (total > g_ressourceMaxUnpackedSize) {
            error = tr("The archive would unpack to more than %1 MB, more than this program opens.")
                        .arg(ressourceMegabytes(g_ressourceMaxUnpackedSize));
            return false;
        }
        // The first slash decides the type. "show.xml" is a top file, "Images/" a folder and
        // "Images/0.png" a file in it. "Images/a/0.png" is refused because the rest still holds a
        // slash, and "/x" because a bare slash names no kind folder.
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
    // The walk ends the same way after the last entry and after an error. The zip library gives no
    // error for the normal end, so this tells the two apart.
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
    // Data still buffered for the entry goes out on closing, so success is known only once the
    // entry is closed and the error read after it.
    if (!written || file.getZipError() != ZIP_OK) {
        qWarning() << file.getZipError();
        qWarning() << "Failed to add file to archive:" << name;
        return false;
    }
    return true;
}

enum class ressourceMediaRead { Missing, TooLarge, Read };

// Opens a media file for reading only when it is a regular file: a device
// (/dev/zero), a FIFO or a folder is never read, and opening never blocks.
bool ressourceOpenRegularFile(const QString &path, QFile &file)
{
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(path);
    // Opening without blocking keeps a FIFO from waiting for a writer. The type is then asked of
    // the open descriptor and not of the path, so what was checked is exactly what will be read,
    // even if the path is changed meanwhile.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    // The non-blocking flag was needed for the opening alone; it is taken off again so that the
    // reads behave as usual.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // On success the file object owns the descriptor and closes it; on failure it is still ours
    // and has to be closed by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
#else
    if (!QFileInfo(path).isFile())
        return false;
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly);
#endif
}

// Reads a media file for the registry, in chunks and never past the size an
// entry may hold (smaller for pictures, which are decoded whole).
ressourceMediaRead ressourceReadMediaFile(int kind, const QString &path, QByteArray &data)
{
    data.clear();
    QFile file;
    if (!ressourceOpenRegularFile(path, file))
        return ressourceMediaRead::Missing;
    const qint64 limit = kind == CRessourceManager::Images ? CRessourceManager::MaxPictureSize
                                                           : CRessourceManager::MaxMediaSize;
    if (file.size() > limit)
        return ressourceMediaRead::TooLarge;
    // Both limits must fit an int for this conversion and for the size of a byte array; the check
    // above has already turned away anything larger.
    data.reserve(int(file.size()));
    QByteArray chunk(int(qMin<qint64>(CopyChunk, limit)), Qt::Uninitialized);
    qint64 n = 0;
    while ((n = file.read(chunk.data(), chunk.size())) > 0) {
        // The file may grow while it is read, so the size asked at the start is not enough and the
        // limit is checked again for every chunk.
        if (data.size() + n > limit) {
            data.clear();
            return ressourceMediaRead::TooLarge;
        }
        data.append(chunk.constData(), int(n));
    }
    // Half a file is worse than none: the bytes are dropped and the result is Missing, so the
    // entry stays unread and is tried again at the next use or export.
    if (n < 0) {
        data.clear();
        return ressourceMediaRead::Missing;
    }
    return ressourceMediaRead::Read;
}

// What the project's media may hold in all (CRessourceManager::setMediaLimit).
qint64 g_ressourceMediaLimit = CRessourceManager::MaxTotalMediaSize;

// Reads the file of an entry that has no content yet, when it fits in the
// room the project's media have left (else its content is not held, as for
// a file too large). A file that cannot be read leaves the entry unread.
template <typename Entry>
void ressourceReadInto(Entry &entry, int kind, const QString &key, const QString &path, qint64 room)
{
    ressourceMediaRead read = ressourceMediaRead::Read;
    // A missing file has size 0 and gets into this branch only when the room is negative, as after
    // the limit was lowered below what is held. Asking whether it exists then keeps it apart from
    // a file that does not fit.
    if (QFileInfo(key).size() > room) {
        read = QFileInfo(key).exists() ? ressourceMediaRead::TooLarge : ressourceMediaRead::Missing;
        if (read == ressourceMediaRead::TooLarge)
            qWarning().noquote() << "The media of the project pass" << g_ressourceMediaLimit
                                 << "bytes: not held, and not packed into an archive:" << path;
    } else {
        read = ressourceReadMediaFile(kind, key, entry.data);
        if (read == ressourceMediaRead::TooLarge)
            qWarning() << "Media file too large to be packed into an archive:" << path;
    }
    // At most one of the flags is set. Unread means try again later; too large means that the
    // content is not held and that an export refuses to go on while the entry is in use. With
    // neither, data holds the file.
    entry.unread = read == ressourceMediaRead::Missing;
    entry.tooLarge = read == ressourceMediaRead::TooLarge;
}

// Spellings (cleaned paths) of the files of one table, to their keys.
using ressourceSpellings = QHash<QString, QString>;

template <typename Entry>
void ressourceNoteSpelling(Entry &entry, ressourceSpellings &spellings, const QString &key, const QString &path)
{
    const QString cleaned = QDir::cleanPath(path);
    auto known = spellings.find(cleaned);
    if (known != spellings.end() && known.value() == key)
        return;
    // A spelling that led to another key until now is taken over by this one. The former entry
    // still has it in its own list, which is why ressourceForgetSpellings compares the key before
    // it erases.
    spellings.insert(cleaned, key);
    entry.spellings.append(cleaned);
}

// One use more of an entry found; one that could not be read so far is read
// now, the file being back.
template <typename Entry>
void ressourceCount(Entry &entry, ressourceSpellings &spellings, int kind, const QString &key, const QString &path,
                    qint64 room)
{
    ++entry.useCount;
    ressourceNoteSpelling(entry, spellings, key, path);
    if (entry.unread)
        ressourceReadInto(entry, kind, key, path, room);
}

// The entry of a file under its key (see CRessourceManager::mediaKey), one
// use more. A file that cannot be read gets an unread entry: it is not
// registered as far as anyone asking can tell, and missing from the next
// archive, but the use is counted, so that letting go of it later leaves
// other uses of the file alone.
template <typename Table>
void insertOrCount(Table &table, ressourceSpellings &spellings, int kind, const QString &key, const QString &path,
                   qint64 room)
{
    auto it = table.find(key);
    if (it != table.end()) {
        ressourceCount(*it, spellings, kind, key, path, room);
        return;
    }
    typename Table::mapped_type entry;
    ressourceReadInto(entry, kind, key, path, room);
    // The path of the first use stays the entry's initial path, the one written to the manifest.
    // Later spellings only join the list and are exported as other paths.
    entry.initialPath = path;
    // Null marks an entry without an unpacked copy; extractedPathOf tests for exactly that.
    entry.extractedPath = QString();
    entry.useCount = 1;
    ressourceNoteSpelling(entry, spellings, key, path);
    table.insert(key, entry);
}

// An entry that an archive carries: in use and read.
template <typename Entry>
bool ressourcePacked(const Entry &entry)
{
    // An entry too large to be held passes this test on purpose: exportArchive has to meet it to
    // refuse the archive with its name. Entries that are merely held, or registered from an
    // archive and not used, do not pass.
    return entry.useCount > 0 && !entry.unread;
}

// The entry a spelling of a file was counted under; else the entry of the
// file under its key.
template <typename Table>
auto ressourceFind(Table &table, const ressourceSpellings &spellings, const QString &key, const QString &path)
    -> decltype(table.find(key))
{
    // A spelling counted before keeps finding its entry, though it may lead
    // elsewhere now (a link put back after the file was read without it).
    if (!path.isEmpty()) {
        const auto known = spellings.constFind(QDir::cleanPath(path));
        if (known != spellings.cend()) {
            auto it = table.find(known.value());
            if (it != table.end())
                return it;
        }
    }
    return table.find(key);
}

// Forgets the spellings of an entry that goes.
template <typename Entry>
void ressourceForgetSpellings(const Entry &entry, ressourceSpellings &spellings, const QString &key)
{
    for (const QString &spelling : entry.spellings) {
        // Only a spelling that still leads to this key is erased, for another entry may have taken
        // it over since.
        auto known = spellings.find(spelling);
        if (known != spellings.end() && known.value() == key)
            spellings.erase(known);
    }
}

} // namespace

// Hands the table of a kind to f, which is a generic lambda because the tables may hold different
// entry types. For an unknown kind f is not called, so a caller's result keeps its starting value,
// and code inside the lambda may use kind as an index without checking it again.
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
    // A later manager may have taken the place of this one; its pointer must then stay.
    if (s_instance == this)
        s_instance = nullptr;
}

CRessourceManager *CRessourceManager::instance()
{
    // The constructor stores the new object in s_instance, so nothing is assigned here.
    if (!s_instance)
        new CRessourceManager();
    return s_instance;
}

void CRessourceManager::setTempFolderName(const QString &name)
{
    QString folderName = name;
    if (!folderName.isEmpty() && !folderName.endsWith(QLatin1Char('/')))
        folderName += QLatin1Char('/');
    // The same name given again keeps the instance folder and only empties the project folder
    // below. A new name drops the old folder first, since its path would be forgotten with the
    // name. An empty name leaves the manager without a temporary folder, and loadArchive then
    // refuses to work.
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
    // The folder is checked on disk as well, because something outside, such as a cleaner of the
    // cache, may have removed it. In that case a new one is made under a new name.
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
    // The QTemporaryDir object ends with this method, while the folder has to last; from here on
    // removeInstanceFolder is what deletes it.
    dir.setAutoRemove(false);
    // The path is cleaned and ends in a slash, and so does m_tempFolder made from it.
    // initialPathOf relies on this form when it compares the start of a cleaned path.
    m_instanceFolder = QDir::cleanPath(dir.path()) + QLatin1Char('/');
    // The private folder goes with the running instance that made it.
    if (!m_quitHooked) {
        // Connected once for the life of the manager, even if the folder is made several times.
        // Without an application object the flag stays off, and the next creation tries again.
        if (QCoreApplication *app = QCoreApplication::instance()) {
            connect(app, &QCoreApplication::aboutToQuit, this, [this]() { removeInstanceFolder(); });
            m_quitHooked = true;
        }
    }
    // The project folder lies one level below the instance folder, so that loadArchive can put its
    // staging folder beside it and exchange the two by renaming.
    m_tempFolder = m_instanceFolder + QStringLiteral("project/");
    if (!makePrivatePath(m_tempFolder)) {
        qWarning() << "Failed to create temporary folder:" << m_tempFolder;
        return false;
    }
    return true;
}

bool CRessourceManager::ensureTempFolder()
{
    // The instance folder can stand while the project folder in it is missing, so both are
    // checked.
    return ensureInstanceFolder() && QFileInfo(m_tempFolder).isDir();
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

QString CRessourceManager::mediaKey(const QString &path)
{
    if (path.isEmpty())
        return path;
    const QString cleaned = QDir::cleanPath(path);
    const QString canonical = QFileInfo(cleaned).canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    // A file gone keeps its key: the deepest folder of its path that still
    // stands is resolved, so that a spelling through a linked folder and
    // the real one stay one file while it is away. A folder stands only
    // where the one above it does, so the deepest is found by halving
    // (a crafted path of thousands of folders costs a dozen lookups).
    QVector<int> slashes;
    // The search starts at 1 so that the leading slash of an absolute path does not count as a
    // folder of its own.
    for (int at = cleaned.indexOf(QLatin1Char('/'), 1); at > 0; at = cleaned.indexOf(QLatin1Char('/'), at + 1))
        slashes.append(at);
    int low = 0;
    int high = slashes.size() - 1;
    int deepest = -1;
    QString standing;
    // For "/a/b/c/x.png" with "/a/b" standing and "c" gone, the slashes are at 2, 4 and 6. The
    // middle one gives "/a/b", which resolves, so the search goes on to the right; "/a/b/c" does
    // not resolve and ends it. The key is the resolved "/a/b" followed by "/c/x.png".
    while (low <= high) {
        const int middle = (low + high) / 2;
        const QString resolved = QFileInfo(cleaned.left(slashes.at(middle))).canonicalFilePath();
        if (resolved.isEmpty()) {
            high = middle - 1;
        } else {
            deepest = middle;
            standing = resolved;
            low = middle + 1;
        }
    }
    // When no folder stands, or the path has none, the cleaned path itself is the key.
    return deepest < 0 ? cleaned : QDir::cleanPath(standing + cleaned.mid(slashes.at(deepest)));
}

void CRessourceManager::setMediaLimit(qint64 bytes)
{
    // A lower limit drops nothing that is already held; it takes effect at the next reading. A
    // negative value becomes 0.
    g_ressourceMediaLimit = qMax<qint64>(0, bytes);
}

qint64 CRessourceManager::mediaLimit()
{
    return g_ressourceMediaLimit;
}

qint64 CRessourceManager::heldMediaBytes() const
{
    // Summed anew over the tables at each call, so no running total has to be kept in step. Unread
    // entries and those too large hold no bytes and add nothing.
    qint64 total = 0;
    for (int kind = 0; kind < KindCount; ++kind) {
        forTable(kind, [&](const auto &table) {
            for (auto it = table.cbegin(); it != table.cend(); ++it)
                total += it->data.size();
        });
    }
    return total;
}

void CRessourceManager::addRessource(int kind, const QString &given)
{
    if (given.isEmpty() || kind < 0 || kind >= KindCount)
        return;
    // One file under any spelling ("a//x", a link to it, the copy an
    // opened archive unpacked) is one entry.
    const QString path = initialPathOf(given);
    const QString key = mediaKey(path);

    // The sources are tried in a fixed order: an entry already registered, then a copy from the
    // last archive, then the file itself. The first that applies takes the one use this call
    // stands for.
    bool counted = false;
    forTable(kind, [&](auto &table) {
        ressourceSpellings &spellings = m_spellingKeys[size_t(kind)];
        auto it = ressourceFind(table, spellings, key, path);
        if (it != table.end()) {
            // The room matters only to an unread entry, which is read again here. For the others
            // the sum over everything held is spared, and the 0 is not looked at.
            ressourceCount(*it, spellings, kind, it.key(), path,
                           it->unread ? g_ressourceMediaLimit - heldMediaBytes() : 0);
            counted = true;
        }
    });
    if (counted)
        return;

    const qint64 room = g_ressourceMediaLimit - heldMediaBytes();
    // A file that came from the last archive is read back from its copy.
    bool fromArchive = false;
    if (!m_tempFolder.isEmpty()) {
        const ArchiveIdMap ids = m_archiveIds[size_t(kind)];
        const QMap<QString, QStringList> &others = m_archiveOtherPaths[size_t(kind)];
        for (auto it = ids.cbegin(); it != ids.cend(); ++it) {
            const QString initialKey = mediaKey(it.value());
            if (initialKey != key) {
                // Another spelling of the file, where none of them exists:
                // a use of the copy, counted on its entry.
                bool other = false;
                for (const QString &spelling : others.value(it.key()))
                    other = other || mediaKey(spelling) == key;
                if (!other)
                    continue;
                bool known = false;
                // The entry of the copy may have gone with its last use while the file is still in
                // the temporary folder; it is then registered afresh before the use is counted.
                forTable(kind, [&](auto &table) { known = table.contains(initialKey); });
                if (!known)
                    registerExtracted(kind, kindFolderPath(kind) + it.key(), it.value());
                // Asked again, because registerExtracted adds nothing when the copy cannot be
                // read. No use may be counted on an entry that does not exist.
                forTable(kind, [&](auto &table) {
                    if (table.contains(initialKey))
                        insertOrCount(table, m_spellingKeys[size_t(kind)], kind, initialKey, path, room);
                });
                fromArchive = true;
                continue;
            }
            // Registering puts in the copy's bytes with a use count of 0, and insertOrCount raises
            // it to 1. Nothing is lost by the replacement, since the search above found no entry
            // under this key. If the copy cannot be read, insertOrCount reads the file at its own
            // path instead.
            registerExtracted(kind, kindFolderPath(kind) + it.key(), it.value());
            forTable(kind, [&](auto &table) { insertOrCount(table, m_spellingKeys[size_t(kind)], kind, key, path, room); });
            fromArchive = true;
        }
    }
    if (fromArchive)
        return;

    forTable(kind, [&](auto &table) { insertOrCount(table, m_spellingKeys[size_t(kind)], kind, key, path, room); });
}

template <typename F>
void CRessourceManager::forEntry(int kind, const QString &path, F &&f)
{
    if (path.isEmpty())
        return;
    const QString initial = initialPathOf(path);
    const QString key = mediaKey(initial);
    forTable(kind, [&](auto &table) {
        ressourceSpellings &spellings = m_spellingKeys[size_t(kind)];
        auto it = ressourceFind(table, spellings, key, initial);
        // The callback changes the counts and returns true when the entry is to go. Its spellings
        // are forgotten first, as long as the entry and its key can still be read.
        if (it != table.end() && f(*it)) {
            ressourceForgetSpellings(*it, spellings, it.key());
            table.erase(it);
        }
    });
}

void CRessourceManager::removeRessource(int kind, const QString &path)
{
    forEntry(kind, path, [](auto &entry) {
        // An entry without any use came from an archive or is merely held; a removal too many must
        // neither erase it nor push the count below zero.
        if (entry.useCount == 0)
            return false;
        // The last use takes the entry with it unless some use is held. With one use and one held,
        // the count drops to 0 and the entry stays, so that resumeRessource still finds its bytes.
        if (entry.useCount == 1 && entry.heldCount == 0)
            return true;
        --entry.useCount;
        return false;
    });
}

void CRessourceManager::holdRessource(int kind, const QString &path)
{
    forEntry(kind, path, [](auto &entry) {
        // Turns a use into a held one. The entry keeps its content, even if the file vanishes from
        // the disk, but once no plain use is left the next archive goes without it.
        // resumeRessource takes the step back, releaseHeld makes it final.
        if (entry.useCount > 0) {
            --entry.useCount;
            ++entry.heldCount;
        }
        return false;
    });
}

void CRessourceManager::resumeRessource(int kind, const QString &path)
{
    if (kind < 0 || kind >= KindCount)
        return;
    bool resumed = false;
    forEntry(kind, path, [&resumed](auto &entry) {
        if (entry.heldCount > 0) {
            --entry.heldCount;
            ++entry.useCount;
            resumed = true;
        }
        return false;
    });
    // Nothing held (the register was emptied in between): a use like any.
    if (!resumed)
        addRessource(kind, path);
}

void CRessourceManager::releaseHeld(int kind, const QString &path)
{
    forEntry(kind, path, [](auto &entry) {
        if (entry.heldCount == 0)
            return false;
        --entry.heldCount;
        // The entry goes with its last held use if no plain use remains. Entries registered from
        // an archive, with both counts at 0, do not get this far.
        return entry.useCount == 0 && entry.heldCount == 0;
    });
}

const QString *CRessourceManager::extractedPathOf(int kind, const QString &path) const
{
    const QString *result = nullptr;
    if (path.isEmpty())
        return nullptr;
    // Expects the initial path or another spelling of it; unlike addRessource, this does not
    // translate the path of an unpacked copy. The pointer returned leads into the table itself, so
    // it must not be kept across a change to the register. Null means that the file is unknown or
    // has no unpacked copy.
    const QString key = mediaKey(path);
    forTable(kind, [&](const auto &table) {
        auto it = ressourceFind(table, m_spellingKeys[size_t(kind)], key, path);
        if (it != table.end() && !it->extractedPath.isNull())
            result = &it->extractedPath;
    });
    return result;
}

QPixmap *CRessourceManager::ressourcePixmap(int kind, const QString &path)
{
    if (path.isEmpty() || kind != Images)
        return nullptr;
    auto it = ressourceFind(m_images, m_spellingKeys[Images], mediaKey(path), path);
    if (it == m_images.end() || it->unread)
        return nullptr;
    // The picture is decoded at its first use and tried once only, so a damaged file does not cost
    // a decoding at every call. It then yields a pointer to a null pixmap, whereas a null pointer
    // means that there is no readable entry.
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
    // Turns the path of an unpacked copy back into the path the project knew: the temporary folder
    // followed by "Images/3.png" looks up id "3.png" among the images. A path outside the folder,
    // one that lies deeper, or an id without an initial path comes back unchanged.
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
    // The path is looked up as given first; only then is it taken for a copy in the temporary
    // folder and tried under its initial path. An empty result means that the last
    // copyRessourcesTo call noted no new place for it.
    auto it = m_newPaths.constFind(path);
    if (it != m_newPaths.cend())
        return it.value();
    return m_newPaths.value(initialPathOf(path));
}

void CRessourceManager::registerExtracted(int kind, const QString &extractedPath, const QString &initialPath)
{
    if (extractedPath.isEmpty() || initialPath.isEmpty() || kind < 0 || kind >= KindCount)
        return;
    QByteArray data;
    const ressourceMediaRead read = ressourceReadMediaFile(kind, extractedPath, data);
    if (read == ressourceMediaRead::Missing)
        return;
    forTable(kind, [&](auto &table) {
        typename std::decay_t<decltype(table)>::mapped_type entry;
        entry.initialPath = initialPath;
        entry.extractedPath = extractedPath;
        entry.data = data;
        entry.tooLarge = read == ressourceMediaRead::TooLarge;
        entry.useCount = 0;
        const QString key = mediaKey(initialPath);
        ressourceNoteSpelling(entry, m_spellingKeys[size_t(kind)], key, initialPath);
        // Replaces an entry already under this key together with its counts, so registering has to
        // come before the uses are counted. The count of 0 keeps the copy out of archives until
        // something uses it.
        table.insert(key, entry);
    });
}

void CRessourceManager::clearRessources()
{
    // Held uses are forgotten too; resumeRessource then falls back to adding a plain use. The
    // archive ids stay, so files from the last archive can still be registered again from their
    // copies.
    m_images.clear();
    m_audios.clear();
    m_videos.clear();
    m_others.clear();
    for (auto &spellings : m_spellingKeys)
        spellings.clear();
}

void CRessourceManager::clearArchiveIds()
{
    for (ArchiveIdMap &ids : m_archiveIds)
        ids.clear();
    for (auto &others : m_archiveOtherPaths)
        others.clear();
}

QString CRessourceManager::kindFolder(int kind)
{
    // The trailing slash belongs to the name. The same text serves as the folder's entry in the
    // zip, as the key in the manifest and as a part of paths on disk, so changing it would make
    // existing archives unreadable. An unknown kind gives an empty text, which callers test for.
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
        // Compared exactly, with case and slash: "Images/" is found, "Images" and "images/" are
        // not.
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
    // Stays at -1 for a file that is not registered or could not be read. A result of 0 is
    // different: the entry exists, from an archive or with held uses, but nothing uses it at the
    // moment.
    int count = -1;
    const QString key = mediaKey(path);
    forTable(kind, [&](const auto &table) {
        auto it = ressourceFind(table, m_spellingKeys[size_t(kind)], key, path);
        if (it != table.end() && !it->unread)
            count = it->useCount;
    });
    return count;
}

QByteArray CRessourceManager::dataOf(int kind, const QString &path) const
{
    QByteArray data;
    forTable(kind, [&](const auto &table) {
        auto it = ressourceFind(table, m_spellingKeys[size_t(kind)], mediaKey(path), path);
        if (it != table.end())
            data = it->data;
    });
    return data;
}

QStringList CRessourceManager::registeredPaths(int kind) const
{
    QStringList paths;
    forTable(kind, [&](const auto &table) {
        for (auto it = table.cbegin(); it != table.cend(); ++it) {
            if (!it->unread)
                paths << it.key();
        }
    });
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
    // Returns false in every case, so callers can keep the message, log it and leave with one
    // statement.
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
        // Both slashes and the colon are refused on every platform, so that a name accepted here
        // cannot turn into a path or a drive on another system. Control characters go too.
        if (u == '/' || u == '\\' || u == ':' || u < 0x20 || u == 0x7f)
            return false;
    }
    // Device names that Windows resolves whatever the folder or extension.
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])$"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Only the part before the first dot is compared, without spaces around it: "con.txt" is
    // refused, "console.txt" passes.
    return !device.match(name.section(QLatin1Char('.'), 0, 0).trimmed()).hasMatch();
}

QString CRessourceManager::archiveIdOf(int n, const QString &initialPath)
{
    // The extension comes from the file name alone, so that dots in folder
    // names never put separators into an entry name.
    const QString fileName = lastPathPiece(initialPath);
    // The number keeps the ids of one kind apart, so only the extension is taken from the file: 3
    // and "/a.b/photo.JPG" give "3.JPG". A name without a dot serves as its own extension,
    // "readme" giving "3.readme", and odd characters are replaced, so "x.a b" gives "3.a_b".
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
    // The same test on the name decides in exportArchive and openArchive whether an archive is
    // scrambled. A renamed archive is therefore read in the wrong form. The comparison heeds case.
    if (path.endsWith(QLatin1String(".zip")))
        return true;
    return scrambleFile(path);
}

// ---------------------------------------------------------------- export

QJsonArray CRessourceManager::manifestArray(int kind) const
{
    QJsonArray array;
    forTable(kind, [&](const auto &table) {
        // The number i counts the skipped entries too, and writeKindFolder counts in the same way.
        // Both have to walk the same table in the same order, with no change between them, or the
        // manifest would name files under the wrong ids.
        int i = 0;
        for (auto it = table.cbegin(); it != table.cend(); ++it, ++i) {
            if (!ressourcePacked(*it))
                continue; // not written, but its number is used up
            QJsonObject object;
            object.insert(QStringLiteral("initialPath"), it->initialPath);
            object.insert(QStringLiteral("archiveID"), archiveIdOf(i, it->initialPath));
            // The file's other spellings, so that each finds the copy where
            // none of them exists.
            QJsonArray others;
            // Spellings are stored cleaned while the initial path is kept as given, so it is
            // cleaned before the two are compared.
            const QString initial = QDir::cleanPath(it->initialPath);
            for (const QString &spelling : it->spellings) {
                if (spelling != initial && others.size() < MaxOtherPaths)
                    others.append(spelling);
            }
            if (!others.isEmpty())
                object.insert(QStringLiteral("otherPaths"), others);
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
    // The name is held to the same rule that listEntries applies when reading, so no archive is
    // written that could not be opened again for its project name.
    if (projectPath.isEmpty() || !isPlainFileName(name) || !file.open(QIODevice::ReadOnly)) {
        qWarning() << "Failed to copy project file to archive:" << name;
        return false;
    }
    const QByteArray content = file.readAll();
    // readAll returns what it got even when reading broke off, so the error has to be asked for,
    // or half a project would be packed.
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
        // The folder's own entry is written even when the kind has no files, and before them:
        // loadArchive and extractArchive pass over files whose folder has no entry.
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
            if (!ressourcePacked(*it))
                continue;
            const QString id = archiveIdOf(i, it->initialPath);
            QuaZipFile file(&zip);
            if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(folder + id))) {
                qWarning() << "Failed to add file to archive: " << id;
                ok = false;
                // The other files are still tried, so that each failure is logged; the false
                // result makes exportArchive throw the whole archive away.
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

    // A file that could not be read when it was first used may be back:
    // what the show uses is packed when it can be read now.
    qint64 held = heldMediaBytes();
    for (int kind = 0; kind < KindCount; ++kind) {
        forTable(kind, [&](auto &table) {
            for (auto it = table.begin(); it != table.end(); ++it) {
                if (!it->unread || it->useCount == 0)
                    continue;
                // The room shrinks with each file read back, so that together they stay within the
                // media limit.
                ressourceReadInto(*it, kind, it.key(), it->initialPath, g_ressourceMediaLimit - held);
                held += it->data.size();
            }
        });
    }

    // Media the registry could not hold make no archive, rather than an
    // archive with empty entries.
    qint64 mediaSize = 0;
    QString tooLarge;
    for (int kind = 0; kind < KindCount; ++kind) {
        forTable(kind, [&](const auto &table) {
            for (auto it = table.cbegin(); it != table.cend(); ++it) {
                if (!ressourcePacked(*it))
                    continue;
                // Only the first such file is named in the message, though any one of them stops
                // the export.
                if (it->tooLarge && tooLarge.isEmpty())
                    tooLarge = it->initialPath;
                mediaSize += it->data.size();
            }
        });
    }
    if (!tooLarge.isEmpty())
        return fail(tr("The media file %1 is too large to be packed into an archive (2 GB or more, or a picture "
                       "over 256 MB).")
                        .arg(QDir::toNativeSeparators(tooLarge)));
    // An early check on the unpacked sizes, made before the old archive is touched or anything is
    // written.
    if (mediaSize + QFileInfo(projectPath).size() > MaxClassicZipSize)
        return fail(tr("The archive would exceed 4 GB, which the archive format cannot hold."));

    // The archive is written to a private temporary file (unnamed where the
    // system allows) that replaces the old archive in one step once complete;
    // any failure or interruption leaves the old archive as it was and no
    // file behind.
    QSaveFile out(archivePath);
    if (!out.open(QIODevice::WriteOnly)) {
        qWarning() << "Failed to create archive!" << archivePath;
        return fail(tr("Failed to create the archive %1: %2").arg(archivePath, out.errorString()));
    }
    const QString folder = QFileInfo(archivePath).absolutePath();
    // The new archive is built while the old one still stands, so its space cannot be counted as
    // free. The media's unpacked size is used as the estimate, since the packed size is not known
    // yet.
    if (!ressourceHasSpaceFor(folder, mediaSize)) {
        out.cancelWriting();
        return fail(ressourceNoSpaceMessage(folder, mediaSize + ressourceFreeSpaceMargin));
    }

    bool ok = true;
    {
        CScrambledArchiveDevice device(&out, !archivePath.endsWith(QLatin1String(".zip")));
        device.open(QIODevice::WriteOnly);
        QuaZip zip(&device);
        zip.setUtf8Enabled(true);
        zip.setZip64Enabled(false);
        if (!zip.open(QuaZip::mdCreate)) {
            qWarning() << "Failed to create archive!" << archivePath;
            out.cancelWriting();
            return fail(tr("Failed to create the archive %1.").arg(archivePath));
        }
        const QString projectName = lastPiece(projectPath, QRegularExpression(QStringLiteral("/")));
        if (!writeProjectFile(zip, projectPath)) {
            ok = fail(tr("Failed to copy the project file %1 into the archive.").arg(projectName));
        } else if (!writeManifest(zip, buildManifest(), firstDotPiece(projectName) + ManifestSuffix)) {
            ok = fail(tr("Failed to write the manifest into the archive."));
        } else {
            // Stops at the first kind that fails, since the archive is discarded anyway.
            for (int kind = 0; kind < KindCount && ok; ++kind) {
                if (!writeKindFolder(zip, kind))
                    ok = fail(tr("Failed to write the media of %1 into the archive.").arg(kindFolder(kind)));
            }
        }
        // Closing the zip writes its table of contents through the device, so the device has to be
        // open until then, and errors from that last part show only afterwards. If something
        // failed before, ok is already false and the first message stays.
        zip.close();
        if (ok && (zip.getZipError() != ZIP_OK || out.error() != QFileDevice::NoError)) {
            ok = fail(out.error() == QFileDevice::ResourceError ? ressourceNoSpaceMessage(folder, mediaSize + ressourceFreeSpaceMargin)
                                                                : tr("Failed to write the archive %1.").arg(archivePath));
        }
        device.close();
    }
    // The estimate above covered the contents alone. Headers and the table of contents come on
    // top, and data that does not shrink can push the file past the limit, so the finished size is
    // checked before the old archive is replaced.
    if (ok && out.size() > MaxClassicZipSize)
        ok = fail(tr("The archive would exceed 4 GB, which the archive format cannot hold."));
    if (!ok) {
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) {
        qWarning() << "Failed to create archive!" << archivePath << out.errorString();
        return fail(out.error() == QFileDevice::ResourceError
                        ? ressourceNoSpaceMessage(folder, mediaSize + ressourceFreeSpaceMargin)
                        : tr("Failed to replace the archive %1: %2").arg(archivePath, out.errorString()));
    }
    return true;
}

// ---------------------------------------------------------------- import

bool CRessourceManager::readManifestFolder(const QJsonObject &manifest, const QString &folder,
                                           ArchiveIdMap &ids, QString *error, QMap<QString, QStringList> *otherPaths)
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
        // The id is later joined to a folder to make a path on disk, so a name with separators
        // must not get into the table.
        if (!isPlainFileName(id)) {
            if (error)
                *error = tr("The archive's manifest holds an unsafe name: %1").arg(id);
            return false;
        }
        // If an id is listed twice, the later element replaces the earlier one. An empty initial
        // path is kept too; registerExtracted skips such a file.
        ids.insert(id, initialPath);
        if (!otherPaths)
            continue;
        QStringList others;
        for (const QJsonValue &other : object.value(QStringLiteral("otherPaths")).toArray()) {
            if (others.size() < MaxOtherPaths && other.isString() && !other.toString().isEmpty())
                others << other.toString();
        }
        // An earlier element with the same id may have left a list here, which has to go when the
        // later one brings none.
        if (others.isEmpty())
            otherPaths->remove(id);
        else
            otherPaths->insert(id, others);
    }
    return true;
}

bool CRessourceManager::readManifest(QIODevice *device, ArchiveIds &ids, QString *error, ArchiveOtherPaths *otherPaths)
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
    // The results are added to what ids already holds, so several manifests in one archive are
    // merged and the later one wins for an id they share. After a failure the tables may be partly
    // filled, so callers use them only on success.
    for (int kind = 0; kind < KindCount; ++kind) {
        if (!readManifestFolder(manifest, kindFolder(kind), ids[size_t(kind)], error,
                                otherPaths ? &(*otherPaths)[size_t(kind)] : nullptr))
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
    // Without a commit the save file leaves nothing at the target, so a failed read ends without a
    // half-written file there.
    if (n < 0 || !out.commit()) {
        qWarning() << "Failed to create output file" << path;
        return false;
    }
    return true;
}

// The archive file open for reading through its unscrambling view, with its
// entries listed. Members go in reverse order: the zip closes before the view
// and the file.
struct CRessourceManager::OpenedArchive
{
    QFile file;
    std::unique_ptr<CScrambledArchiveDevice> device;
    std::unique_ptr<QuaZip> zip;
    QVector<ArchiveEntry> entries;
    qint64 total = 0; // bytes the entries unpack to
};

bool CRessourceManager::openArchive(const QString &archivePath, OpenedArchive &archive)
{
    // The steps depend on each other: the view reads the file, the end record is checked through
    // the view, and only then may the zip library read the table of contents. A caller that gets
    // false simply lets the struct go, which closes whatever was opened; the message is already in
    // m_lastError.
    archive.file.setFileName(archivePath);
    if (!QFileInfo(archivePath).isFile() || !archive.file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        qWarning() << "Failed to open archive!" << archivePath;
        return fail(tr("Failed to open the archive %1: %2").arg(archivePath, archive.file.errorString()));
    }
    archive.device.reset(new CScrambledArchiveDevice(&archive.file, !archivePath.endsWith(QLatin1String(".zip"))));
    archive.device->open(QIODevice::ReadOnly);
    QString error;
    if (!ressourceCheckZipEnd(*archive.device, error)) {
        qWarning() << "Failed to open archive!" << archivePath;
        return fail(tr("%1 (%2)").arg(error, archivePath));
    }
    archive.zip.reset(new QuaZip(archive.device.get()));
    if (!archive.zip->open(QuaZip::mdUnzip)) {
        qWarning() << "Failed to open archive!" << archivePath;
        return fail(tr("The file %1 is not a readable archive.").arg(archivePath));
    }
    if (!listEntries(*archive.zip, archive.entries, error))
        return fail(error);
    // The sum of the declared sizes, used to check the free space before unpacking.
    for (const ArchiveEntry &entry : qAsConst(archive.entries))
        archive.total += entry.size;
    return true;
}

bool CRessourceManager::loadArchive(const QString &archivePath)
{
    m_lastError.clear();
    if (archivePath.isEmpty())
        return fail(tr("No archive file given."));

    if (!ensureInstanceFolder())
        return fail(tr("No temporary folder to open the archive in."));
    OpenedArchive archive;
    if (!openArchive(archivePath, archive))
        return false;
    QuaZip &zip = *archive.zip;
    const QVector<ArchiveEntry> &entries = archive.entries;

    // Everything is unpacked into a private staging folder first; the open
    // project's folder and tables change only once the archive proved sound.
    QTemporaryDir staging(m_instanceFolder + QStringLiteral("staging-XXXXXX"));
    if (!staging.isValid())
        return fail(tr("Failed to create a temporary folder for the archive."));
    const QString stage = QDir::cleanPath(staging.path()) + QLatin1Char('/');
    const QString stageCanonical = QFileInfo(stage).canonicalFilePath();
    if (!ressourceHasSpaceFor(stage, archive.total))
        return fail(ressourceNoSpaceMessage(stage, archive.total + ressourceFreeSpaceMargin));

    // Made in a pass of their own, because the zip format does not require a folder's entry to
    // come before its files. The set also records which kinds have one, for the checks below.
    QSet<int> folders;
    for (const ArchiveEntry &entry : qAsConst(entries)) {
        if (entry.type == ArchiveEntry::Folder && !folders.contains(entry.kind)) {
            if (!QDir().mkpath(stage + entry.name))
                return fail(tr("Failed to create a temporary folder for the archive."));
            folders.insert(entry.kind);
        }
    }

    ArchiveIds ids;
    ArchiveOtherPaths otherPaths;
    int index = 0;
    // Walks the zip in the same order as listEntries did, so index pairs each entry with its
    // classification; both have to advance together, also for entries that are passed over.
    for (bool more = zip.goToFirstFile(); more && index < entries.size(); more = zip.goToNextFile(), ++index) {
        const ArchiveEntry &entry = entries.at(index);
        switch (entry.type) {
        case ArchiveEntry::Folder:
            break;
        case ArchiveEntry::Manifest: {
            QString error;
            // The manifest is only read into the local tables here and is not written to the
            // staging folder.
            if (!readManifestEntry(zip, entry.name, ids, error, otherPaths))
                return fail(error);
            break;
        }
        case ArchiveEntry::TopFile:
        case ArchiveEntry::FolderFile: {
            if (entry.type == ArchiveEntry::FolderFile && !folders.contains(entry.kind))
                break; // a file without its folder entry is not taken
            const QString folderCanonical = entry.type == ArchiveEntry::TopFile
                                                ? stageCanonical
                                                : QFileInfo(stage + kindFolder(entry.kind)).canonicalFilePath();
            QString error;
            if (!ressourceUnpackCurrentEntry(zip, entry, stage + entry.name, folderCanonical, error))
                return fail(error);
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
    // The staging folder now lives on as the project folder, so the temporary object must no
    // longer claim it.
    staging.setAutoRemove(false);
    if (!old.isEmpty())
        QDir(old).removeRecursively();

    // Nothing below returns a failure, so the old register can be given up here. It has to be
    // emptied before the loop at the end fills it with the new copies.
    clearRessources();
    clearArchiveIds();
    m_archiveIds = ids;
    // An other path names its own file only: one that leads to another
    // file's own path (through links too, and in any kind), or that another
    // file lists too, is passed over (a crafted manifest). It may lead to
    // its file's own path: where the linked folder stands, both spellings
    // are one key.
    // A file is known by the key of its own path, so that one file held in
    // two kinds (a sound also chosen as a picture) is one file here.
    QHash<QString, QSet<QString>> owners; // key -> the files whose own path it is
    QHash<QString, QSet<QString>> listers; // key -> the files that list it
    for (int kind = 0; kind < KindCount; ++kind) {
        const ArchiveIdMap &kindIds = ids[size_t(kind)];
        for (auto it = kindIds.cbegin(); it != kindIds.cend(); ++it)
            owners[mediaKey(it.value())].insert(mediaKey(it.value()));
        const auto &kindOthers = otherPaths[size_t(kind)];
        for (auto it = kindOthers.cbegin(); it != kindOthers.cend(); ++it)
            for (const QString &other : it.value())
                listers[mediaKey(other)].insert(mediaKey(kindIds.value(it.key())));
    }
    for (int kind = 0; kind < KindCount; ++kind) {
        auto &kindOthers = otherPaths[size_t(kind)];
        const ArchiveIdMap &kindIds = ids[size_t(kind)];
        for (auto it = kindOthers.begin(); it != kindOthers.end();) {
            const QSet<QString> self{mediaKey(kindIds.value(it.key()))};
            QStringList kept;
            for (const QString &other : qAsConst(it.value())) {
                const QString key = mediaKey(other);
                const QSet<QString> owning = owners.value(key);
                // Say 0.png has the own path "/a/x.png" and 1.png has "/b/y.png". If 0.png also
                // lists "/b/y.png", that key belongs to the other file and is dropped. "/c/z.png"
                // listed by both has two listers and is dropped for both; listed by 0.png alone,
                // it is kept.
                if ((owning.isEmpty() || owning == self) && listers.value(key) == self)
                    kept << other;
            }
            if (kept.isEmpty()) {
                it = kindOthers.erase(it);
            } else {
                it.value() = kept;
                ++it;
            }
        }
    }
    m_archiveOtherPaths = otherPaths;
    for (const ArchiveEntry &entry : qAsConst(entries)) {
        if (entry.type != ArchiveEntry::FolderFile || !folders.contains(entry.kind))
            continue;
        ArchiveIdMap &kindIds = m_archiveIds[size_t(entry.kind)];
        if (!kindIds.contains(entry.fileName))
            kindIds.insert(entry.fileName, QString()); // no manifest entry: nothing to register
        // Registered with a use count of 0. The uses are counted when addRessource is called for
        // these paths, and until then the files are left out of a new archive.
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

    // Unlike loadArchive, this works on the destination alone: the register, the id tables and the
    // temporary folder of the open project stay as they are.
    OpenedArchive archive;
    if (!openArchive(archivePath, archive))
        return false;
    QuaZip &zip = *archive.zip;
    const QVector<ArchiveEntry> &entries = archive.entries;

    QSet<int> folders;
    for (const ArchiveEntry &entry : qAsConst(entries)) {
        if (entry.type == ArchiveEntry::Folder)
            folders.insert(entry.kind);
    }
    // The same rule as in loadArchive: a file in a kind folder counts only if the archive has an
    // entry for the folder itself.
    auto taken = [&](const ArchiveEntry &entry) {
        return entry.type != ArchiveEntry::FolderFile || folders.contains(entry.kind);
    };

    const QString destination = QDir::cleanPath(destinationFolder) + QLatin1Char('/');
    QString existing = destination;
    // Free space can only be asked of a folder that exists, so the path is followed upwards to the
    // nearest one that does.
    while (!existing.isEmpty() && !QFileInfo(existing).exists())
        existing = QFileInfo(QDir::cleanPath(existing)).path();
    if (!ressourceHasSpaceFor(existing, archive.total))
        return fail(ressourceNoSpaceMessage(existing, archive.total + ressourceFreeSpaceMargin));
    // The first folder this extraction creates: removed again on failure.
    QString created;
    // With only "/d" standing, a destination "/d/new/show" makes created end as "/d/new", so a
    // failure removes everything this call made and leaves "/d" alone. If the destination existed
    // before, created stays empty and the folder is not removed.
    if (!QFileInfo::exists(destination)) {
        created = QDir::cleanPath(destination);
        while (!QFileInfo::exists(QFileInfo(created).path()))
            created = QFileInfo(created).path();
    }
    if (!QDir().mkpath(destination))
        return fail(tr("Failed to create the folder %1.").arg(destination));
    const QString destinationCanonical = QFileInfo(destination).canonicalFilePath();
    auto failExtract = [&](const QString &message) {
        if (!created.isEmpty())
            QDir(created).removeRecursively();
        return fail(message);
    };

    // No target may lead outside the destination through an existing link.
    for (int kind : qAsConst(folders)) {
        const QFileInfo folderInfo(destination + kindFolder(kind));
        if (folderInfo.exists() || folderInfo.isSymLink()) {
            // A canonical path has no trailing slash, so the one in the kind folder's name is cut
            // off before the comparison.
            if (folderInfo.isSymLink() || !folderInfo.isDir()
                || folderInfo.canonicalFilePath() != destinationCanonical + QLatin1Char('/') + kindFolder(kind).chopped(1))
                return failExtract(
                    tr("The folder %1 is a link or no folder; nothing was extracted.").arg(folderInfo.filePath()));
        }
    }
    for (const ArchiveEntry &entry : qAsConst(entries)) {
        if (entry.type == ArchiveEntry::Folder || !taken(entry))
            continue;
        const QFileInfo info(destination + entry.name);
        if (info.isSymLink() || info.isDir())
            return failExtract(tr("The file %1 is a link or a folder; nothing was extracted.").arg(info.filePath()));
    }

    // Each entry is unpacked once, checked as it goes (size, checksum), into
    // a private folder beside its target; only when every entry proved sound
    // are the files moved into place.
    QTemporaryDir staging(destination + QStringLiteral(".extracting-XXXXXX"));
    if (!staging.isValid())
        return failExtract(tr("Failed to create the folder %1.").arg(destination));
    const QString stage = QDir::cleanPath(staging.path()) + QLatin1Char('/');
    const QString stageCanonical = QFileInfo(stage).canonicalFilePath();
    for (int kind : qAsConst(folders)) {
        if (!QDir().mkpath(stage + kindFolder(kind)))
            return failExtract(tr("Failed to create the folder %1.").arg(destination));
    }
    int index = 0;
    for (bool more = zip.goToFirstFile(); more && index < entries.size(); more = zip.goToNextFile(), ++index) {
        const ArchiveEntry &entry = entries.at(index);
        if (entry.type == ArchiveEntry::Folder || !taken(entry))
            continue;
        if (entry.type == ArchiveEntry::Manifest) {
            // Copied as it is, but a damaged or hostile manifest marks the
            // whole archive as such.
            QBuffer manifest;
            manifest.open(QIODevice::ReadWrite);
            bool writeFailed = false;
            ArchiveIds ids;
            QString error;
            if (!readCurrentEntry(zip, &manifest, MaxManifestSize, writeFailed))
                return failExtract(tr("The archive is damaged: %1").arg(entry.name));
            manifest.seek(0);
            if (!CRessourceManager::readManifest(&manifest, ids, &error))
                return failExtract(error);
            // Parsing has moved the buffer to its end; without going back, an empty file would be
            // written.
            manifest.seek(0);
            if (!writeEntryToFile(&manifest, stage + entry.name))
                return failExtract(ressourceHasSpaceFor(destination, 0) ? tr("Failed to write %1.").arg(destination + entry.name)
                                                                        : ressourceNoSpaceMessage(destination, entry.size));
            continue;
        }
        const QString folderCanonical = entry.type == ArchiveEntry::FolderFile
                                            ? stageCanonical + QLatin1Char('/') + kindFolder(entry.kind).chopped(1)
                                            : stageCanonical;
        QString error;
        if (!ressourceUnpackCurrentEntry(zip, entry, stage + entry.name, folderCanonical, error))
            return failExtract(error);
    }
    if (zip.getZipError() != UNZ_OK)
        return failExtract(tr("The archive is damaged."));
    zip.close();

    // By now every entry taken has been unpacked and checked, so what can still fail from here is
    // the disk or the destination, not the content of the archive.
    for (const ArchiveEntry &entry : qAsConst(entries)) {
        if (entry.type == ArchiveEntry::Folder) {
            if (!QDir().mkpath(destination + entry.name))
                return failExtract(tr("Failed to create the folder %1.").arg(destination + entry.name));
            continue;
        }
        if (!taken(entry))
            continue;
        const QString target = destination + entry.name;
        const QString folderCanonical = entry.type == ArchiveEntry::FolderFile
                                            ? destinationCanonical + QLatin1Char('/') + kindFolder(entry.kind).chopped(1)
                                            : destinationCanonical;
        // The destination was checked before the unpacking, which may have taken a while, so the
        // parent folder is resolved once more right before the move.
        if (!isDirectChild(folderCanonical, target))
            return failExtract(tr("The archive holds an unsafe entry name: %1").arg(entry.name));
        if (!QFileInfo::exists(stage + entry.name))
            continue; // a later entry of the same name already went
        // A file already there is replaced whole (a rename, never half).
        if (::rename(QFile::encodeName(stage + entry.name).constData(), QFile::encodeName(target).constData()) != 0) {
            if (entry.type == ArchiveEntry::FolderFile)
                qWarning() << "Failed to create ressource file" << target;
            return failExtract(tr("Failed to write %1.").arg(target));
        }
    }
    return true;
}

bool CRessourceManager::extractKindFolder(QuaZip &zip, const QString &baseFolder, const QString &folder)
{
    const int kind = kindOfFolder(folder);
    if (kind < 0 || baseFolder.isEmpty())
        return fail(tr("The archive holds an unknown folder: %1").arg(folder));
    const QString base = QDir::cleanPath(baseFolder) + QLatin1Char('/');

    // The entries directly inside the folder, in stored order, each checked
    // as the whole archive's are, before anything is written.
    QVector<ArchiveEntry> all;
    QString error;
    // The whole archive is listed and checked, not just this folder, so a bad entry elsewhere also
    // stops the extraction before the folder is made.
    if (!listEntries(zip, all, error))
        return fail(error);
    if (!QDir().mkpath(base + folder))
        return fail(tr("Failed to create the folder %1.").arg(base + folder));
    const QString folderCanonical = QFileInfo(base + folder).canonicalFilePath();
    qint64 total = 0;
    // Only the files of this kind will be written, so only they count towards the space needed.
    for (const ArchiveEntry &entry : qAsConst(all)) {
        if (entry.type == ArchiveEntry::FolderFile && entry.kind == kind)
            total += entry.size;
    }
    if (!ressourceHasSpaceFor(base + folder, total))
        return fail(ressourceNoSpaceMessage(base + folder, total + ressourceFreeSpaceMargin));

    // One walk over the entries, in stored order.
    ArchiveIdMap &ids = m_archiveIds[size_t(kind)];
    int index = 0;
    for (bool more = zip.goToFirstFile(); more && index < all.size(); more = zip.goToNextFile(), ++index) {
        const ArchiveEntry &entry = all.at(index);
        if (entry.type != ArchiveEntry::FolderFile || entry.kind != kind)
            continue;
        const QString target = base + entry.name;
        // There is no staging here: files go straight to their place. After a failure the
        // half-written one is removed, while those before it stay, along with their registration.
        if (!ressourceUnpackCurrentEntry(zip, entry, target, folderCanonical, error)) {
            QFile::remove(target);
            return fail(error);
        }
        // Ids already in the table, as from a manifest, keep their initial path; only such files
        // are registered below. Others are noted with an empty path, which registerExtracted
        // ignores.
        if (!ids.contains(entry.fileName))
            ids.insert(entry.fileName, QString()); // no manifest entry: nothing to register
        registerExtracted(kind, target, ids.value(entry.fileName));
    }
    if (zip.getZipError() != UNZ_OK)
        return fail(tr("The archive is damaged."));
    return true;
}

void CRessourceManager::setUnpackLimits(qint64 maxUnpackedSize, int maxEntries)
{
    // Negative values become 0, and a limit of 0 entries refuses every archive that holds one.
    g_ressourceMaxUnpackedSize = qMax<qint64>(0, maxUnpackedSize);
    g_ressourceMaxEntries = qMax(0, maxEntries);
}

qint64 CRessourceManager::maxUnpackedSize()
{
    return g_ressourceMaxUnpackedSize;
}

int CRessourceManager::maxEntries()
{
    return g_ressourceMaxEntries;
}

// ---------------------------------------------------------------- copy-out

bool CRessourceManager::copyKindTo(int kind, const QString &destinationFolder)
{
    const QString folder = QDir::cleanPath(destinationFolder + QLatin1Char('/') + kindFolder(kind)) + QLatin1Char('/');
    if (kindFolder(kind).isEmpty() || !QDir().mkpath(folder))
        return false;
    // Without a temporary folder there are no unpacked media to copy. The empty kind folder has
    // been made all the same, and the call counts as a success.
    if (m_tempFolder.isEmpty())
        return true;

    bool ok = true;
    // Goes by the files on disk and not by the register, so unpacked media are copied even when
    // nothing uses them at the moment.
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
        // A dot in first place starts a hidden name and no extension. For "photo.png" the base is
        // "photo" and the extension ".png", so the names tried are "photo.png", "photo(1).png",
        // "photo(2).png"; ".cover" gives ".cover(1)".
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        const QString base = dot > 0 ? name.left(dot) : name;
        const QString ext = dot > 0 ? name.mid(dot) : QString();

        QString target = folder + name;
        // A link that leads nowhere does not count as existing, so it is asked for separately;
        // otherwise the name would be chosen and the opening below would fail on it.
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
            // An empty chunk before the end of the source means a read error. It counts as a
            // failure and also keeps the loop from running on without progress.
            written = !chunk.isEmpty() && out.write(chunk) == chunk.size();
        }
        out.close();
        if (!written || out.error() != QFileDevice::NoError) {
            qWarning() << "Failed to write file:" << target;
            // The half-written copy is removed, and the file gets no new path, so newPath does not
            // send anyone to it.
            out.remove();
            ok = false;
            continue;
        }
        // The initial path and the other spellings from the manifest all lead to the same copy, so
        // newPath finds it by whichever one an object of the show has stored.
        m_newPaths.insert(initialPath, target);
        for (const QString &other : m_archiveOtherPaths[size_t(kind)].value(info.fileName()))
            m_newPaths.insert(other, target);
    }
    return ok;
}

void CRessourceManager::copyRessourcesTo(const QString &destinationFolder)
{
    if (destinationFolder.isEmpty())
        return;
    m_lastError.clear();
    QDir().mkpath(destinationFolder);
    // The table describes the last copy alone; paths into an earlier destination must not survive.
    m_newPaths.clear();
    bool ok = true;
    // The call stands before the && so that a failure in one kind does not keep the following
    // kinds from being copied.
    for (int kind = 0; kind < KindCount; ++kind)
        ok = copyKindTo(kind, destinationFolder) && ok;
    if (!ok)
        m_lastError = tr("Some resources could not be copied to %1.").arg(destinationFolder);
}
