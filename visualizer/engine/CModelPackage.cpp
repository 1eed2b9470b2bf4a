/*
 * Converts between a compressed package file and a list of named entries in memory. Reading goes
 * from fromFile to fromData, which inflates the bytes, walks the entries and hands out a package,
 * owned by the caller, only if every entry parsed and no byte is left over. Writing gathers
 * entries through addFile and addEntry, then save lays them out with content, compresses them and
 * replaces the target file. Errors while reading are only logged, as there is no package yet to
 * hold them; later ones go through fail, which also keeps the text for lastError.
 */
#include "CModelPackage.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <QtEndian>

#include <zlib.h>

#include <limits>

namespace {
QString packageTr(const char *text)
{
    return QCoreApplication::translate("CModelPackage", text);
}

// Inflates a zlib stream into `out` in steps of at most 1 MiB; false when
// the stream is damaged, ends early or holds more than `limit` bytes.
bool inflateBounded(const char *data, qint64 size, qint64 limit, QByteArray &out)
{
    constexpr int step = 1024 * 1024;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
    stream.avail_in = uInt(qMin<qint64>(size, std::numeric_limits<uInt>::max()));
    int result = Z_OK;
    while (result == Z_OK) {
        // Leaves room for one byte past the limit so that an overlong stream shows itself. With a
        // limit of 100 and 100 bytes out, the room is 1: a stream that ends there leaves it
        // unused, a longer one fills it and is refused at 101.
        const qint64 room = qMin<qint64>(step, limit - out.size() + 1);
        if (room <= 0)
            break;
        const int before = out.size();
        out.resize(before + int(room));
        stream.next_out = reinterpret_cast<Bytef *>(out.data() + before);
        stream.avail_out = uInt(room);
        result = inflate(&stream, Z_NO_FLUSH);
        // Cuts the array back to the bytes inflate really produced, as the next step appends at
        // its end.
        out.resize(before + int(room) - int(stream.avail_out));
        // No progress although output room is left means the input has run out; going on would
        // loop forever. With the output full, the stream only needs more room.
        if (result == Z_BUF_ERROR && stream.avail_out != 0)
            break;
        if (result == Z_BUF_ERROR)
            result = Z_OK;
        if (out.size() > limit)
            break;
    }
    inflateEnd(&stream);
    // Z_STREAM_END is reported only after the stream's checksum has matched, so damaged data does
    // not pass.
    return result == Z_STREAM_END && out.size() <= limit;
}

// A package's messages are critical lines of Qt's log only: the logger
// would show a line of error level in a box, and the caller that opened the
// package tells the user itself (the model that could not be loaded).
void packageLog(const QString &message)
{
    qCritical().noquote() << message;
}
} // namespace

// An entry's name as a message shows it: a name from the file, so at most 64
// characters, control characters shown as U+FFFD.
QString CModelPackage::shownEntryName(const QString &name)
{
    QString shown = name.left(64);
    for (QChar &c : shown) {
        if (c.category() == QChar::Other_Control)
            c = QChar::ReplacementCharacter;
    }
    // The dots come on top of the 64 characters, so a shortened name is 67 long.
    return name.size() > 64 ? shown + QStringLiteral("...") : shown;
}

CModelPackage::CModelPackage(const QString &path)
{
    packagePath.setPath(path);
}

// The text stays in lastError until the next failure; a later success does not clear it.
void CModelPackage::fail(const QString &message) const
{
    error = message;
    packageLog(message);
}

// An empty path, a path that is not a file and a file without bytes give null without a log line;
// the other failures are logged.
CModelPackage *CModelPackage::fromFile(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return nullptr;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        packageLog(packageTr("Failed to open %1.").arg(path));
        return nullptr;
    }
    // Checked before readAll, so an oversized file is never loaded into memory.
    if (file.size() > maxContentSize) {
        packageLog(packageTr("%1 is not a valid 3D2 file.").arg(path));
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    if (bytes.isEmpty())
        return nullptr;
    return fromData(path, bytes);
}

CModelPackage *CModelPackage::fromData(const QString &path, const QByteArray &bytes)
{
    const QString invalid = packageTr("%1 is not a valid 3D2 file.").arg(path);
    if (path.isEmpty() || bytes.size() < 4) {
        packageLog(invalid);
        return nullptr;
    }
    // The declared size is checked before anything is allocated for it.
    const quint32 declared = qFromBigEndian<quint32>(bytes.constData());
    // The smallest content is the 8-byte header: magic and version with 2 bytes each and the count
    // with 4.
    if (declared < 8 || qint64(declared) > maxContentSize) {
        packageLog(invalid);
        return nullptr;
    }
    // Inflated in steps: the content grows only as far as the stream really
    // inflates, never past its declared size (more data is an error).
    QByteArray content;
    // The first 4 bytes are the size prefix, not part of the zlib stream. A stream that inflates
    // to less than it declared is refused too; clearing the content sends both cases to the check
    // below.
    if (!inflateBounded(bytes.constData() + 4, bytes.size() - 4, declared, content) || content.size() != int(declared))
        content.clear();
    if (content.size() < 8) {
        packageLog(invalid);
        return nullptr;
    }
    const char *p = content.constData();
    const qint64 size = content.size();
    const quint16 magicRead = qFromLittleEndian<quint16>(p);
    const quint16 versionRead = qFromLittleEndian<quint16>(p + 2);
    // For a content of 29 bytes, 21 follow the header, so a count above 3 is refused before any
    // entry is read.
    const quint32 countRead = qFromLittleEndian<quint32>(p + 4);
    // Every entry takes at least 7 bytes: the count cannot exceed that.
    if (magicRead != magic || versionRead > version || countRead == 0 || qint64(countRead) > (size - 8) / 7) {
        packageLog(invalid);
        return nullptr;
    }
    auto *package = new CModelPackage(path);
    qint64 at = 8;
    // A length that does not fit just leaves the loop; the check after it notices the missing
    // entries. An entry with the stored name "a.x" plus NUL and 10 data bytes takes 2 + 4 + 4 + 10
    // = 20 bytes, moving the position from 8 to 28.
    for (quint32 i = 0; i < countRead; ++i) {
        if (at + 2 > size)
            break;
        const quint16 nameLength = qFromLittleEndian<quint16>(p + at);
        at += 2;
        // The 4 covers the data length that follows the name, so that it can be read without
        // another check.
        if (nameLength == 0 || at + nameLength + 4 > size)
            break;
        SPackageEntry entry;
        entry.name = QByteArray(p + at, nameLength);
        at += nameLength;
        const quint32 dataLength = qFromLittleEndian<quint32>(p + at);
        at += 4;
        // Compared with the bytes that remain, in 64 bits, so a huge length cannot wrap around.
        // Zero is accepted: an entry may be empty when read, though addEntry refuses one.
        if (qint64(dataLength) > size - at)
            break;
        entry.data = QByteArray(p + at, int(dataLength));
        at += dataLength;
        package->entries.append(entry);
    }
    // Also refuses bytes left over after the last entry.
    if (package->entries.size() != int(countRead) || at != size) {
        delete package;
        packageLog(invalid);
        return nullptr;
    }
    return package;
}

// Cuts the stored name at its first NUL; a name without one is used whole. The index must be
// within count().
QString CModelPackage::entryName(int index) const
{
    const QByteArray &name = entries.at(index).name;
    const int nul = name.indexOf('\0');
    return QString::fromUtf8(nul >= 0 ? name.left(nul) : name);
}

int CModelPackage::modelEntry() const
{
    static const QStringList kinds = {QStringLiteral("dae"), QStringLiteral("x"), QStringLiteral("3ds"),
                                      QStringLiteral("obj"), QStringLiteral("dxf")};
    for (int i = 0; i < entries.size(); ++i) {
        // Only the part after the last dot counts, in either case: "Car.DAE" matches,
        // "car.dae.txt" does not.
        if (kinds.contains(QFileInfo(entryName(i)).suffix().toLower()))
            return i;
    }
    return -1;
}

// Stops at the first failure and leaves the files written before it in place. When two entries
// share a name, the later one replaces the earlier.
bool CModelPackage::extractTo(const QString &folder)
{
    if (!QDir().mkpath(folder)) {
        fail(packageTr("Failed to open %1.").arg(folder));
        return false;
    }
    for (int i = 0; i < entries.size(); ++i) {
        const QString name = entryName(i);
        // Only plain names: nothing lands outside the folder.
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
            || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':'))) {
            fail(packageTr("%1 holds an invalid file name: \"%2\".").arg(packagePath.path(), shownEntryName(name)));
            return false;
        }
        // The data goes to a temporary file that takes the final name only at commit; leaving
        // before that discards it.
        QSaveFile file(folder + QLatin1Char('/') + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(entries.at(i).data) != entries.at(i).data.size()
            || !file.commit()) {
            fail(packageTr("Failed to write %1.").arg(file.fileName()));
            return false;
        }
    }
    return true;
}

bool CModelPackage::addEntry(const QString &filePath, const QByteArray &bytes)
{
    if (filePath.isEmpty()) {
        fail(packageTr("Invalid file name."));
        return false;
    }
    if (bytes.isEmpty()) {
        fail(packageTr("%1 is empty.").arg(filePath));
        return false;
    }
    CFilePath file;
    file.setPath(filePath, CDirectoryPath());
    const QByteArray name = file.fileName().toUtf8();
    // 65534 bytes plus the NUL make 65535, the largest length the 16-bit field can hold.
    if (name.isEmpty() || name.size() > 65534) {
        fail(packageTr("Invalid file name."));
        return false;
    }
    // Bounds this entry alone; save checks the sum of all entries.
    if (bytes.size() > maxContentSize) {
        fail(packageTr("%1 is too large.").arg(filePath));
        return false;
    }
    SPackageEntry entry;
    // The NUL is part of the stored name and is counted in its length.
    entry.name = name + '\0';
    entry.data = bytes;
    entries.append(entry);
    return true;
}

bool CModelPackage::addFile(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(packageTr("Failed to open %1.").arg(filePath));
        return false;
    }
    if (file.size() > maxContentSize) {
        fail(packageTr("%1 is too large.").arg(filePath));
        return false;
    }
    return addEntry(filePath, file.readAll());
}

// Writes the layout that fromData parses, so the field order and widths must change in both
// together. The word buffer is reused, and only its first 2 or 4 bytes are appended.
QByteArray CModelPackage::content() const
{
    QByteArray out;
    char word[4];
    qToLittleEndian<quint16>(magic, word);
    out.append(word, 2);
    qToLittleEndian<quint16>(version, word);
    out.append(word, 2);
    qToLittleEndian<quint32>(quint32(entries.size()), word);
    out.append(word, 4);
    for (const SPackageEntry &e : entries) {
        qToLittleEndian<quint16>(quint16(e.name.size()), word);
        out.append(word, 2);
        out.append(e.name);
        qToLittleEndian<quint32>(quint32(e.data.size()), word);
        out.append(word, 4);
        out.append(e.data);
    }
    return out;
}

bool CModelPackage::save()
{
    const QString path = packagePath.path();
    if (entries.isEmpty()) {
        fail(packageTr("%1 should contain at least one file.").arg(path));
        return false;
    }
    const QByteArray plain = content();
    // The headers and names count as well; fromData would refuse a larger content when reading the
    // file back.
    if (plain.size() > maxContentSize) {
        fail(packageTr("Failed to compress %1.").arg(path));
        return false;
    }
    // qCompress puts the uncompressed size in front as 4 big-endian bytes, which fromData reads as
    // the declared size, while all numbers inside the content are little-endian.
    const QByteArray compressed = qCompress(plain, 9);
    if (compressed.isEmpty()) {
        fail(packageTr("Failed to compress %1.").arg(path));
        return false;
    }
    // The result of mkpath is not looked at, because opening the file below fails when the folder
    // is missing.
    const CDirectoryPath &folder = packagePath.directory();
    if (!folder.isEmpty() && !folder.exists())
        folder.mkpath();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        fail(packageTr("Failed to open %1.").arg(path));
        return false;
    }
    if (file.write(compressed) != compressed.size() || !file.commit()) {
        file.cancelWriting();
        fail(packageTr("Failed to write %1.").arg(path));
        return false;
    }
    return true;
}
