/*
 * Reads a recording in stages that each can end the work: file size, header values, data key,
 * body, frames. The header values come as a numbered map, whose entry 1 tells whether the body is
 * compressed and entry 7 holds the key block. The result is built in a local object and copied to
 * the caller's only on success, so a failure leaves the caller's recording as it was.
 */
#include "CDmxRecFile.h"

#include "CDmxRecCipher.h"
#include "CDmxRecHeader.h"
#include "DmxRecInflate.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>

namespace {

bool dmxRecFileFail(QString *error, const QString &text)
{
    // The caller may pass no error string; the fixed result lets a failing step report and return
    // in one statement.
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
    result.framePeriodMs = values.value(4).toInt();
    result.date = values.value(5).toDateTime();
    result.lengthMs = values.value(6).toUInt();
    const quint32 universes = values.value(3).toUInt();
    const bool compressed = values.value(1).toInt() != 0;
    if (result.name.isEmpty() || universes == 0 || result.framePeriodMs == 0 || !result.date.isValid()
        || result.lengthMs == 0)
        return dmxRecFileFail(error, dmxRecFileTr("The recording %1 is damaged").arg(path));
    // Compared while still unsigned, so that a huge count cannot turn negative in the int
    // conversion below.
    if (universes > quint32(MaxUniverses))
        return dmxRecFileFail(error, dmxRecFileTr("The recording %1 has too many universes").arg(path));
    result.universes = int(universes);
    // Leaves before the key block is used, so listing recordings works without the right master
    // key.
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
    // With 3 universes a frame is 1536 bytes. A body of 2048 bytes then gives two frames: the
    // first takes three chunks, the second one chunk, and its other two universes stay at zero.
    const int frameBytes = result.universes * 512;
    for (qint64 offset = 0; offset < body.size();) {
        QByteArray frame(frameBytes, '\0');
        for (int u = 0; u < result.universes; ++u, offset += 512) {
            if (offset >= body.size())
                continue;
            const QByteArray channels = cipher.decryptFrame(body.mid(int(offset), 512));
            // Deciphering may return fewer than 512 bytes, or none; the channels it does not reach
            // keep their zero.
            std::copy_n(channels.constData(), qMin(512, channels.size()), frame.data() + u * 512);
        }
        result.frames.append(frame);
    }
    recording = result;
    return true;
}
