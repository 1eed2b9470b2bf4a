/*
 * Ties a media path to an audio object and to a use of that path in CRessourceManager.
 * registerPath and unregisterPath bracket the path's life, setMediaCounted moves its use between
 * counted and held, and makeAudioObject opens the file for the current path. The rack's duration
 * is read from the audio object.
 */
#include "CBlockRackWithMedia.h"

#include "AudioFileObject.h"
#include "CBlockRackRegistry.h"
#include "CRessourceManager.h"
#include "CTimeLineBlockArchi.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {
// The resource manager's kind of audio files.
constexpr int BlockRackWithMediaAudioKind = 1;
const QLatin1String BlockRackWithMediaPathAttribute("KVLTLMEDIAPATH");
} // namespace

CBlockRackWithMedia::CBlockRackWithMedia(CTimeLineBlockArchi *block, const QString &mediaPath)
    : CBlockRack(block)
    , m_audio(nullptr)
{
    if (!mediaPath.isEmpty())
        setMediaPath(mediaPath);
}

CBlockRackWithMedia::CBlockRackWithMedia(const CBlockRackWithMedia &other, CTimeLineBlockArchi *block)
    : CBlockRack(other, block)
    , m_audio(nullptr)
{
    // The copy registers a use of its own, because its destructor gives one back separately. It
    // also gets its own audio object, as each rack deletes the one it has.
    registerPath(other.m_mediaPath);
    if (!m_mediaPath.isEmpty())
        m_audio = makeAudioObject(true);
}

CBlockRackWithMedia::~CBlockRackWithMedia()
{
    unregisterPath();
    delete m_audio;
}

// Overwrites the stored path without giving back its use, so unregisterPath has to come first when
// a path is already set.
void CBlockRackWithMedia::registerPath(const QString &path)
{
    m_mediaPath = path;
    if (path.isEmpty() || !m_mediaCounted)
        return;
    if (CRessourceManager *manager = CRessourceManager::instance())
        manager->addRessource(BlockRackWithMediaAudioKind, path);
}

void CBlockRackWithMedia::unregisterPath()
{
    if (m_mediaPath.isEmpty())
        return;
    CRessourceManager *manager = CRessourceManager::instance();
    if (manager && m_mediaCounted)
        manager->removeRessource(BlockRackWithMediaAudioKind, m_mediaPath);
    else if (manager)
        manager->releaseHeld(BlockRackWithMediaAudioKind, m_mediaPath); // the undo step that kept it goes
    // With the path cleared, a second call returns at once and cannot give the same use back
    // twice.
    m_mediaPath.clear();
}

void CBlockRackWithMedia::setMediaCounted(bool counted)
{
    // Repeating the current state must do nothing, or the path would be held or resumed twice for
    // a single use.
    if (counted == m_mediaCounted)
        return;
    CRessourceManager *manager = CRessourceManager::instance();
    if (manager && !m_mediaPath.isEmpty()) {
        // Held, not dropped: the undo gives the use back from what is held.
        if (counted)
            manager->resumeRessource(BlockRackWithMediaAudioKind, m_mediaPath);
        else
            manager->holdRessource(BlockRackWithMediaAudioKind, m_mediaPath);
    }
    m_mediaCounted = counted;
}

AudioFileObject *CBlockRackWithMedia::makeAudioObject(bool waveform) const
{
    QString path = m_mediaPath;
    if (CRessourceManager *manager = CRessourceManager::instance()) {
        // Only the opened file changes to the extracted copy. m_mediaPath stays the key for the
        // manager and the path that is saved.
        if (const QString *local = manager->extractedPathOf(BlockRackWithMediaAudioKind, m_mediaPath))
            path = *local;
    }
    return new AudioFileObject(path, waveform, false);
}

void CBlockRackWithMedia::setMediaPath(const QString &path)
{
    delete m_audio;
    m_audio = nullptr;
    unregisterPath();
    registerPath(path);
    if (m_mediaPath.isEmpty())
        return;
    // Has to follow registerPath, since makeAudioObject reads m_mediaPath, and precede the block's
    // update, which takes its duration from this object.
    m_audio = makeAudioObject(false);
    if (m_block)
        m_block->setContentDuration(durationTime());
}

KVLTime CBlockRackWithMedia::durationTime() const
{
    return KVLTime(0, 0, duration());
}

int CBlockRackWithMedia::duration() const
{
    if (!m_audio)
        return 40;
    // An audio duration of 12 is raised to 40, the value also used without audio. The bounds are
    // applied in 64 bits, before the conversion to int.
    return int(qBound<qint64>(40, m_audio->duration(), AudioFileObject::MaxPeaks));
}

bool CBlockRackWithMedia::loadContent(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    // Returning here leaves the present path and audio object as they were.
    if (!attributes.hasAttribute(BlockRackWithMediaPathAttribute))
        return false;
    unregisterPath();
    registerPath(attributes.value(BlockRackWithMediaPathAttribute).toString());
    if (m_audio) {
        // The scene's player may still hold it until the next tick.
        m_audio->stop();
        m_audio->deleteLater();
        m_audio = nullptr;
    }
    // A block read from a file reads its waveform in the background, as a
    // dropped block (the manager's copy) does: the timeline draws it once
    // it is there.
    if (!m_mediaPath.isEmpty())
        m_audio = makeAudioObject(true);
    return true;
}

bool CBlockRackWithMedia::saveContent(QXmlStreamWriter &writer)
{
    // An attribute can only be written while the start tag is still open, so this must come before
    // any child element or text.
    writer.writeAttribute(BlockRackWithMediaPathAttribute, m_mediaPath);
    return true;
}

void CBlockRackWithMedia::registerRackKind()
{
    // The static_cast in the copy function requires the source to be a rack of kind 6.
    CBlockRackRegistry::registerKind(
        6, [](CTimeLineBlockArchi *block) -> CBlockRack * { return new CBlockRackWithMedia(block); },
        [](const CBlockRack &source, CTimeLineBlockArchi *block) -> CBlockRack * {
            return new CBlockRackWithMedia(static_cast<const CBlockRackWithMedia &>(source), block);
        });
}
