#include "CFXLProfileFile.h"

#include "ARACrypt.h"
#include "QKvlXmlDocument.h"
#include "QtFXL.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>

bool CFXLProfileFile::readFile(const QString &path, QByteArray &bytes, QString *error)
{
    auto fail = [&](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    bytes.clear();
    const QFileInfo info(path);
    if (!info.exists())
        return fail(QStringLiteral("Problem to open %1: no such file").arg(path));
    if (!info.isFile())
        return fail(QStringLiteral("Problem to open %1: not a regular file").arg(path));
    if (!info.fileName().endsWith(QLatin1String(Extension), Qt::CaseInsensitive))
        return fail(QStringLiteral("Problem to open %1: not a profile file (%2)").arg(path, QLatin1String(Extension)));
    if (info.size() > MaxFileSize)
        return fail(QStringLiteral("Problem to open %1: file too large (%2 bytes, at most %3)")
                        .arg(path)
                        .arg(info.size())
                        .arg(MaxFileSize));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Problem to open %1: %2").arg(path, file.errorString()));
    // Room for what the file held when it was measured (a read of the bound
    // itself would take the bound in memory for every small profile); a
    // file that has grown since is read on in pieces, never past the bound.
    bytes = file.read(info.size() + 1);
    while (bytes.size() <= MaxFileSize && !file.atEnd()) {
        const QByteArray more = file.read(qMin<qint64>(64 * 1024, MaxFileSize + 1 - bytes.size()));
        if (more.isEmpty())
            break;
        bytes += more;
    }
    if (bytes.size() > MaxFileSize) {
        bytes.clear();
        return fail(QStringLiteral("Problem to open %1: file too large").arg(path));
    }
    if (file.error() != QFileDevice::NoError) {
        bytes.clear();
        return fail(QStringLiteral("Problem to read %1: %2").arg(path, file.errorString()));
    }
    return true;
}

void CFXLProfileFile::transform(QByteArray &bytes, const QString &key)
{
    ARACrypt crypt;
    crypt.transformBytes(key, bytes);
}

bool CFXLProfileFile::openForm(QXmlStreamReader &xml, const QByteArray &bytes, QString *why)
{
    if (bytes.contains("xml version"))
        QKvlXmlDocument::open(xml, bytes);
    else
        QKvlXmlDocument::open(xml, QString::fromLatin1(bytes));
    if (xml.readNextStartElement())
        return true;
    if (why && why->isEmpty() && QKvlXmlDocument::isRefused(xml))
        *why = xml.errorString();
    return false;
}

bool CFXLProfileFile::openDocument(QXmlStreamReader &xml, const QByteArray &raw, QString *why)
{
    QString refused;
    QByteArray bytes = raw;
    transform(bytes, QtFXL::profileKey());
    bool opened = openForm(xml, bytes, &refused);
    if (!opened) {
        bytes = raw;
        transform(bytes, QtFXL::fallbackKey());
        opened = openForm(xml, bytes, &refused) || openForm(xml, raw, &refused);
    }
    if (why)
        *why = opened ? QString() : refused;
    return opened;
}

bool CFXLProfileFile::writeFile(const QString &path, const QByteArray &document, QString *error)
{
    auto fail = [&](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    // A document that failed to be written, or that could not be read again,
    // must not replace the file that is there.
    if (document.isEmpty())
        return fail(QStringLiteral("Cannot write %1: the profile holds characters that a profile file cannot hold")
                        .arg(path));
    QXmlStreamReader check(document);
    while (!check.atEnd())
        check.readNext();
    if (check.hasError())
        return fail(QStringLiteral("Cannot write %1: the profile would not read again (%2)").arg(path, check.errorString()));
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return fail(QStringLiteral("Cannot create the folder %1").arg(info.absolutePath()));
    QByteArray scrambled = document;
    transform(scrambled, QtFXL::profileKey());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    if (file.write(scrambled) != scrambled.size()) {
        const QString message = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        file.cancelWriting();
        return fail(message);
    }
    if (!file.commit())
        return fail(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    return true;
}
