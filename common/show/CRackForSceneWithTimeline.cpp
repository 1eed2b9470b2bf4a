/*
 * Owns the timelines of a scene and derives the scene's length from them. Inserting and removing
 * keep the list, the back pointer in the timeline and the values worked out from the list (indexes
 * and content end) in step. Blocks changed inside a timeline need a call to updateContentEnd
 * before the length is right again.
 */
#include "CRackForSceneWithTimeline.h"

#include "CTimeLine.h"
#include "CTimeLineBlock.h"
#include "CTimeLineCue.h"

CRackForSceneWithTimeline::CRackForSceneWithTimeline(CSceneWithRack *scene)
    : CRackForScene(scene)
    , m_timeLimit(0, 5, 0)
    , m_resync(false)
    , m_reserved1(0)
    , m_tempo(120.0)
    , m_reserved2(0)
{
}

CRackForSceneWithTimeline::~CRackForSceneWithTimeline()
{
    // The member list is emptied first, so a timeline that asks its rack while it is let go finds
    // none left.
    const QList<CTimeLine *> owned = m_timeLines;
    m_timeLines.clear();
    for (CTimeLine *timeLine : owned) {
        timeLine->setRack(nullptr);
        delete timeLine;
    }
    m_cues.clear();
}

int CRackForSceneWithTimeline::duration() const
{
    if (m_timeLimit.toTicks() > m_contentEnd.toTicks())
        return m_timeLimit.totalMsecs();
    return m_contentEnd.totalMsecs();
}

KVLTime CRackForSceneWithTimeline::durationTime() const
{
    return KVLTime(0, 0, duration());
}

QString CRackForSceneWithTimeline::displayName() const
{
    return QStringLiteral("SUPER SCENE");
}

void CRackForSceneWithTimeline::setDuration(const KVLTime &time)
{
    m_timeLimit = time;
}

bool CRackForSceneWithTimeline::loadContent(QXmlStreamReader &)
{
    return false;
}

bool CRackForSceneWithTimeline::saveContent(QXmlStreamWriter &)
{
    return false;
}

void CRackForSceneWithTimeline::updateContentEnd()
{
    qint64 end = 0;
    for (CTimeLine *timeLine : qAsConst(m_timeLines)) {
        const int n = timeLine->getNumberOfBlocks();
        if (n <= 0)
            continue;
        // Only the last block counts, so the blocks have to be kept in order of time.
        CTimeLineBlock *last = timeLine->getBlock(n - 1);
        if (last)
            end = qMax<qint64>(end, last->endTime().totalMsecs());
    }
    // An end of 0 to 40 ms gives one tick; 41 ms gives 41 / 40 = 1, remainder 1, so two ticks or
    // 80 ms.
    if (end < 41)
        end = 40;
    qint64 ticks = end / 40;
    if (end % 40 != 0)
        ++ticks;
    // The cap keeps the milliseconds within an int.
    m_contentEnd = KVLTime(0, 0, int(qMin<qint64>(ticks * 40, INT_MAX - 40)));
}

void CRackForSceneWithTimeline::renumberTimeLines()
{
    for (int i = 0; i < m_timeLines.size(); ++i)
        m_timeLines.at(i)->setIndex(i);
}

void CRackForSceneWithTimeline::insertTimeLine(CTimeLine *timeLine, int &position, bool noRefresh)
{
    if (!timeLine)
        return;
    if (position < 0 || position > m_timeLines.size())
        position = m_timeLines.size();
    m_timeLines.insert(position, timeLine);
    timeLine->setRack(this);
    // With noRefresh the indexes and the content end stay stale until a later refresh, which
    // spares the work while many timelines are inserted.
    if (!noRefresh) {
        updateContentEnd();
        renumberTimeLines();
    }
}

void CRackForSceneWithTimeline::removeTimeLine(CTimeLine *timeLine)
{
    if (!timeLine)
        return;
    m_timeLines.removeAll(timeLine);
    timeLine->setRack(nullptr);
    // An index of -1 marks a timeline that is in no rack.
    timeLine->setIndex(-1);
    updateContentEnd();
    renumberTimeLines();
}

void CRackForSceneWithTimeline::removeTimeLineAt(int index)
{
    if (index < 0 || index >= m_timeLines.size())
        return;
    removeTimeLine(m_timeLines.at(index));
}

bool CRackForSceneWithTimeline::allTimeLinesEmpty() const
{
    for (CTimeLine *timeLine : m_timeLines) {
        if (timeLine->getNumberOfBlocks() > 0)
            return false;
    }
    return true;
}

void CRackForSceneWithTimeline::insertCue(CTimeLineCue *cue, int index)
{
    if (!cue)
        return;
    if (index < 0 || index > m_cues.size())
        m_cues.append(cue);
    else
        m_cues.insert(index, cue);
}

void CRackForSceneWithTimeline::removeCue(CTimeLineCue *cue)
{
    m_cues.removeAll(cue);
}
