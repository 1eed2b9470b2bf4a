/*
 * Builds media blocks from audio files and serves them to the audio track dialog. createMediaBlock
 * does the checking and building; createAudioBlock puts its result on a timeline, and
 * watchDuration reports the length the rack already holds.
 */
#include "QtTimeLineAudioTrackSource.h"

#include "AudioFileObject.h"
#include "CBlockRackWithMedia.h"
#include "CTimeLineBlockArchi.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QObject>

CTimeLineBlock *QtTimeLineAudioTrackSource::createAudioBlock(CTimeLine *timeLine, const QString &path)
{
    CTimeLineBlockArchi *block = createMediaBlock(path);
    if (block)
        block->setTimeLine(timeLine);
    return block;
}

bool QtTimeLineAudioTrackSource::watchDuration(CTimeLineBlock *block, QObject *context,
                                               std::function<void(int)> onKnown)
{
    auto *archi = dynamic_cast<CTimeLineBlockArchi *>(block);
    auto *rack = archi ? dynamic_cast<CBlockRackWithMedia *>(archi->rack()) : nullptr;
    // False means that onKnown will not be called.
    if (!rack || !rack->audioObject() || !context || !onKnown)
        return false;
    // The audio layer reads the length when it opens the file: it is known
    // already, and told queued as the dialog expects.
    const int length = rack->duration();
    // Qt drops the queued call if context is destroyed before it is delivered.
    QMetaObject::invokeMethod(context, [onKnown, length] { onKnown(length); }, Qt::QueuedConnection);
    return true;
}

bool QtTimeLineAudioTrackSource::isAudioFile(const QString &path)
{
    // The suffix is upper-cased before the lookup, so "song.Mp3" is looked up as "MP3".
    return AudioFileObject::supportedFormats().contains(QFileInfo(path).suffix().toUpper());
}

QString QtTimeLineAudioTrackSource::fileDialogFilter()
{
    QStringList patterns;
    // Both spellings are listed because file name patterns can be case-sensitive.
    for (const QString &format : AudioFileObject::supportedFormats())
        patterns << QStringLiteral("*.") + format.toLower() << QStringLiteral("*.") + format;
    return QStringLiteral("Audio files (%1)").arg(patterns.join(QLatin1Char(' ')));
}

CTimeLineBlockArchi *QtTimeLineAudioTrackSource::createMediaBlock(const QString &path, QString *error)
{
    auto fail = [error](const QString &why) -> CTimeLineBlockArchi * {
        if (error)
            *error = why;
        return nullptr;
    };
    // The checks run from cheap to costly, and nothing is allocated until the name, suffix and
    // size have passed.
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile() || !file.isReadable())
        return fail(QStringLiteral("The file \"%1\" cannot be read.").arg(file.fileName()));
    if (!isAudioFile(path))
        return fail(QStringLiteral("\"%1\" is not an audio file (%2).")
                        .arg(file.fileName(), AudioFileObject::supportedFormats().join(QStringLiteral(", "))));
    if (file.size() > MaxFileBytes)
        return fail(QStringLiteral("\"%1\" is larger than 4 GB.").arg(file.fileName()));
    auto *block = new CTimeLineBlockArchi(nullptr, static_cast<CEffect *>(nullptr));
    block->setRack(nullptr);
    auto *rack = new CBlockRackWithMedia(block);
    block->setRack(rack);
    // The automations of a media block: its volume alone.
    block->rebuildAutomations();
    rack->setMediaPath(file.absoluteFilePath());
    AudioFileObject *audio = rack->audioObject();
    if (!audio || !audio->isLoaded() || audio->duration() <= 0) {
        // The reason is copied into a string of its own before the block is deleted, as audio must
        // not be used after that.
        const QString why = audio && !audio->errorString().isEmpty() ? audio->errorString()
                                                                     : QStringLiteral("no length could be read");
        delete block;
        return fail(QStringLiteral("The audio file \"%1\" cannot be played: %2.").arg(file.fileName(), why));
    }
    block->setName(file.completeBaseName().left(256));
    block->setDuration(rack->durationTime());
    block->setContentDuration(rack->durationTime());
    return block;
}

void QtTimeLineAudioTrackSource::install()
{
    // A function-local static lives until the program exits, so the pointer handed over stays
    // valid.
    static QtTimeLineAudioTrackSource source;
    if (!QAudioTrackSource::instance())
        QAudioTrackSource::setInstance(&source);
}
