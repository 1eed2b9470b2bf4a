/*
 * Reads a recording in two stages, the clear header and then the enciphered frames behind it. The
 * header supplies the name, timing, universe count, compression flag and key block; a header-only
 * read stops there and uses no key. Otherwise the key block yields the data key, the rest of the
 * file is inflated if flagged, and each 512-byte slice is deciphered on its own into its
 * universe's place in a frame. Everything gathers in a local result that reaches the caller at the
 * two successful exits.
 */
#include "CDmxRecFile.h"

#include "CDmxRecCipher.h"
#include "CDmxRecHeader.h"
#include "DmxRecInflate.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>

namespace {

// Gives false in every case, so that a caller reports and leaves in one return statement; a null
// error drops the text.
bool dmxRecFileFail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

QString dmxRecFileTr(const char *text)
{
    return QCoreApplication::translate("CDmxRecFile", text);
}

} // namespace

bool CDmxRecFile::read(const QString &path, bool headerOnly, const QByteArray &masterKey,
                       CDmxRecRecording &recording, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "Failed to open file:" << path;
        if (!QFileInfo::exists(path))
            return dmxRecFileFail(error, dmxRecFileTr("The recording %1 is missing").arg(path));
        return dmxRecFileFail(error, dmxRecFileTr("Unable to open the recording %1").arg(path));
    }
    if (file.size() > MaxFileSize)
        return dmxRecFileFail(error, dmxRecFileTr("The recording %1 is too large").arg(path));
    CDmxRecHeader header;
    const QByteArray head = file.read(header.headerSize());
    if (head.size() != header.headerSize())
        return dmxRecFileFail(error, dmxRecFileTr("The recording %1 is damaged").arg(path));
    header.setData(head);
    const QMap<int, QVariant> values = header.read();
    CDmxRecRecording result;
    result.name = values.value(2).toString();
    // The period byte is read unsigned: 0xC8 is 200 ms, never a negative wait.
    result.framePeriodMs = values.value(4).toInt() & 0xFF;
    result.date = values.value(5).toDateTime();
    result.lengthMs = values.value(6).toUInt();
    const quint32 universes = values.value(3).toUInt();
    const bool compressed = values.value(1).toInt() != 0;
    if (result.name.isEmpty() || universes == 0 || result.framePeriodMs == 0 || !result.date.isValid()
        || result.lengthMs == 0)
        return dmxRecFileFail(error, dmxRecFileTr("The recording %1 is damaged").arg(path));
    // Compared while still unsigned: a count such as 0xFFFFFFFF would turn into -1 in an int and
    // pass a signed upper limit.
    if (universes > quint32(MaxUniverses))
        return dmxRecFileFail(error, dmxRecFileTr("The recording %1 has too many universes").arg(path));
    result.universes = int(universes);
    if (headerOnly) {
        recording = result;
        return true;
    }

    CDmxRecCipher cipher(masterKey);
    cipher.decryptKeyBlock(values.value(7).toByteArray());
    if (!cipher.hasDataKey())
        return dmxRecFileFail(error, dmxRecFileTr("The recording %1 cannot be deciphered").arg(path));
    QByteArray body = file.readAll();
    if (compressed) {
        bool complete = false;
        body = inflateDmxRec(body, &complete, MaxBodySize);
        if (!complete)
            return dmxRecFileFail(error, dmxRecFileTr("The recording %1 is damaged").arg(path));
    }
    const qint64 frameBytes = qint64(result.universes) * SliceSize;
    // Rounded up, so a last frame cut short still counts: with 2 universes a frame takes 1024
    // bytes, and a body of 1536 gives (1536 + 1023) / 1024 = 2 frames.
    const qint64 frameCount = (qint64(body.size()) + frameBytes - 1) / frameBytes;
    if (frameCount > MaxFrames)
        return dmxRecFileFail(error, dmxRecFileTr("The recording %1 has too many frames").arg(path));
    result.frames.reserve(int(frameCount));
    for (qint64 offset = 0; offset < body.size();) {
        QByteArray frame(int(frameBytes), '\0');
        // The offset moves on even for universes past the end of the body, which stay at zero.
        for (int u = 0; u < result.universes; ++u, offset += SliceSize) {
            if (offset >= body.size())
                continue;
            bool complete = false;
            const QByteArray channels = cipher.decryptFrame(body.mid(int(offset), SliceSize), &complete);
            if (!complete)
                return dmxRecFileFail(error, dmxRecFileTr("The recording %1 is damaged or was made with another "
                                                          "key (frame %2, universe %3)")
                                                 .arg(path)
                                                 .arg(result.frames.size() + 1)
                                                 .arg(u + 1));
            // Padding takes at least one byte of the 512, so a slice yields 511 channel values at
            // most and the rest of its place keeps the zero fill.
            std::copy_n(channels.constData(), qMin(SliceSize, channels.size()), frame.data() + u * SliceSize);
        }
        result.frames.append(frame);
    }
    recording = result;
    return true;
}
