/*
 * Copies a scene's timeline rack for another scene and drives the sound of its media blocks. On a
 * tick, onTick() first drops audio whose timeline has left the rack, then finds the block under
 * the scene position on the remaining timelines and starts, seeks or stops its file. The hash from
 * timeline to audio file is the state kept between ticks: it tells which file must be stopped when
 * the block changes or ends. The hash does not own the files; it holds them through guarded
 * pointers.
 */
#include "CSceneRackWithTimelineArchi.h"

#include "AudioFileObject.h"
#include "CBlockRackWithMedia.h"
#include "CSceneArchi.h"
#include "CTimeLineArchi.h"
#include "CTimeLineAutomation.h"
#include "CTimeLineBlockArchi.h"

namespace {
// The media rack type and the Volume automation kind of media blocks.
constexpr int SceneRackMediaRackType = 6;
constexpr int SceneRackVolumeKind = 3;
} // namespace

CSceneRackWithTimelineArchi::CSceneRackWithTimelineArchi(CSceneWithRack *scene)
    : CRackForSceneWithTimeline(scene)
{
}

CSceneRackWithTimelineArchi::~CSceneRackWithTimelineArchi()
{
    for (const QPointer<AudioFileObject> &media : qAsConst(m_currentMedia)) {
        // A QPointer turns null when its object is destroyed, so a file deleted elsewhere is
        // skipped.
        if (media)
            media->stop();
    }
}

CRackForScene *CSceneRackWithTimelineArchi::cloneForScene(CSceneWithRack *scene) const
{
    auto *copy = new CSceneRackWithTimelineArchi(scene);
    copy->setExpanded(isExpanded());
    copy->setDuration(timeLimit());
    for (CTimeLine *timeLine : m_timeLines) {
        auto *archi = dynamic_cast<CTimeLineArchi *>(timeLine);
        if (!archi)
            continue;
        auto *clone = new CTimeLineArchi(*archi);
        int position = -1;
        copy->insertTimeLine(clone, position);
        for (CTimeLineBlock *block : clone->blocks())
            block->setTimeLine(clone);
    }
    copy->updateContentEnd();
    return copy;
}

AudioFileObject *CSceneRackWithTimelineArchi::currentMedia(const CTimeLine *timeLine) const
{
    return m_currentMedia.value(timeLine).data();
}

// Null removes the entry instead of storing it, so a null found in the hash later means that the
// file object was destroyed meanwhile.
void CSceneRackWithTimelineArchi::setCurrentMedia(const CTimeLine *timeLine, AudioFileObject *media)
{
    if (media)
        m_currentMedia.insert(timeLine, media);
    else
        m_currentMedia.remove(timeLine);
}

void CSceneRackWithTimelineArchi::releaseTimeLine(const CTimeLine *timeLine)
{
    auto it = m_currentMedia.find(timeLine);
    if (it == m_currentMedia.end())
        return;
    if (it.value())
        it.value()->stop();
    m_currentMedia.erase(it);
}

void CSceneRackWithTimelineArchi::releaseDetachedTimeLines()
{
    for (auto it = m_currentMedia.begin(); it != m_currentMedia.end();) {
        // The key is only compared as an address and not followed, since the timeline may already
        // be deleted. The cast is needed because the list holds non-const pointers.
        if (m_timeLines.contains(const_cast<CTimeLine *>(it.key()))) {
            ++it;
            continue;
        }
        if (it.value())
            it.value()->stop();
        it = m_currentMedia.erase(it);
    }
}

void CSceneRackWithTimelineArchi::onTick()
{
    auto *scene = dynamic_cast<CSceneArchi *>(m_scene);
    if (!scene)
        return;
    // Must come first: the loop below visits only timelines still in the rack and would leave the
    // sound of a removed one running.
    releaseDetachedTimeLines();
    const qint64 len = scene->duration();
    const qint64 now = scene->getCurrentTime().totalMsecs();
    // The second modulo brings a negative time into range: with a length of 1000, -40 gives 960. A
    // length of zero gives position 0 instead of a division by zero.
    const int pos = len > 0 ? int(((now % len) + len) % len) : 0;
    // The sound stops on the ticks where the absolute scene time is a
    // multiple of the scene length less one tick (never for one-tick scenes).
    const qint64 loopPoint = len - 40;
    // With a length of 1000 the loop point is 960, so 960 and 1920 match. Time 0 is excluded
    // because it is a multiple of anything.
    const bool atLoopPoint = now != 0 && loopPoint > 0 && now % loopPoint == 0;

    for (int i = 0; i < m_timeLines.size(); ++i) {
        CTimeLine *line = m_timeLines.at(i);
        auto *block = dynamic_cast<CTimeLineBlockArchi *>(line->getBlockAtMsecs(pos));
        if (!block || block->rackType() != SceneRackMediaRackType || line->isMuted()) {
            releaseTimeLine(line);
            continue;
        }
        auto *rack = dynamic_cast<CBlockRackWithMedia *>(block->rack());
        AudioFileObject *audio = rack ? rack->audioObject() : nullptr;
        if (!audio || !scene->isPlaying() || atLoopPoint) {
            releaseTimeLine(line);
            continue;
        }
        AudioFileObject *current = currentMedia(line);
        // Two neighbouring blocks can use different files; the old one is stopped before the new
        // one replaces it in the hash.
        if (current && current != audio)
            current->stop();
        // A held scene keeps its light but not its sound: stop and leave the
        // pass at once (the resync flag waits for the next pass).
        if (scene->isSilent()) {
            if (current)
                current->stop();
            return;
        }

        // With the scene at 1500 and the block starting at 1000, local is 500; a rack position of
        // 200 makes the automation read at 700.
        const int local = pos - block->startTime().totalMsecs();
        double volume = 1.0;
        if (CTimeLineAutomation *automation = block->getAutomation(SceneRackVolumeKind)) {
            const double v = automation->valueAt(double(local + block->rackPosition().totalMsecs()));
            // Automation values run from 0 to 1 (the volume itself);
            // negative: no key points.
            if (v >= 0.0)
                volume = v;
        }
        const float fade = block->getFadeLevel(KVLTime(0, 0, local));
        audio->setVolume(volume * double(fade));

        const int content = block->contentPosition(local);
        // Set before the playing check below, so that a file already running is sent back to the
        // start in this same pass.
        if (content == 0)
            m_resync = true;
        // A stopped file starts at the block's content position, so entering a block in its middle
        // is still in step with the scene. It is recorded first, which lets a later release find
        // and stop it.
        if (!audio->isPlaying()) {
            setCurrentMedia(line, audio);
            audio->play();
            audio->setMute(false);
            audio->seek(content);
        } else if (m_resync) {
            audio->setMute(false);
            audio->seek(content);
        }
    }
    m_resync = false;
}
