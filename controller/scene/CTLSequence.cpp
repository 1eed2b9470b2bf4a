/*
 * Ties the blocks of a scene to a list of slot start ticks. A block stores the indexes of its
 * start and end slot, and refreshSlots() derives its times from them, so changing the list moves
 * and resizes the blocks. Blocks arriving with only their times are given slots first.
 */
#include "CTLSequence.h"

#include "CSceneRackWithTimelineArchi.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"

#include <QCoreApplication>

CTLSequence::CTLSequence(CShowArchi *project, CArea *area, bool addTimeLine)
    : CSceneArchi(project, area, 1, addTimeLine)
{
    setName(QCoreApplication::translate("CTLSequence", "New Sequence"));
    m_slots = {0};
}

// Starts without a timeline, so that the copy holds just those of the source. The slots must be
// copied before the timelines, because insertTimeLine() finds the slots of the blocks from their
// times.
CTLSequence::CTLSequence(const CTLSequence &source)
    : CSceneArchi(source.m_project, source.m_area, 1, false)
{
    setName(source.getName());
    m_slots = source.m_slots;
    refreshSlots();
    for (int i = 0; i < source.timeLineCount(); ++i)
        insertTimeLine(new CTimeLineArchi(*source.timeLine(i)), -1);
    updateKeyTimes();
    updateAutomationKinds();
    computeEndTime();
    // Set last, so that the source's length replaces whatever the steps before left. The cast is
    // there because durationTime() is not const.
    setDuration(const_cast<CTLSequence &>(source).durationTime());
}

CTLSequence::~CTLSequence() = default;

void CTLSequence::setSlotTicks(const QList<qint32> &ticks)
{
    m_slots = ticks;
    refreshSlots();
}

void CTLSequence::addBlock(CTimeLineArchi *timeLine, CTimeLineBlockArchi *block)
{
    if (!timeLine || !block)
        return;
    int start = block->startSlot();
    int end = block->endSlot();
    // An index past the list adds a slot at the block's own time. With slots 0 and 50, a block
    // from slot 1 to 2 ending at tick 90 makes the list 0, 50, 90.
    if (start >= m_slots.size()) {
        start = m_slots.size();
        m_slots.append(block->startTime().toTicks());
    }
    if (end >= m_slots.size()) {
        end = m_slots.size();
        m_slots.append(block->endTime().toTicks());
    }
    block->setSlots(start, end);
    CSceneArchi::addBlock(timeLine, block);
    refreshSlots();
}

void CTLSequence::insertTimeLine(CTimeLineArchi *timeLine, int position)
{
    CSceneArchi::insertTimeLine(timeLine, position);
    if (!timeLine)
        return;
    for (CTimeLineBlock *generic : timeLine->blocks()) {
        if (auto *block = dynamic_cast<CTimeLineBlockArchi *>(generic))
            block->setSlots(slotIndexAt(block->startTime()), slotIndexAt(block->endTime()));
    }
    refreshSlots();
}

bool CTLSequence::acceptsRackType(int rackType) const
{
    switch (rackType) {
    case 0: case 3: case 4: case 5: case 6:
        return false;
    default:
        return true;
    }
}

int CTLSequence::slotIndexAt(const KVLTime &time) const
{
    const int ticks = time.toTicks();
    // Searching from the end finds the highest match first; this relies on ascending slot ticks.
    for (int i = m_slots.size() - 1; i >= 0; --i) {
        if (m_slots.at(i) <= ticks)
            return i;
    }
    return -1;
}

void CTLSequence::refreshSlots()
{
    for (int i = 0; i < timeLineCount(); ++i) {
        for (CTimeLineBlock *generic : timeLine(i)->blocks()) {
            auto *block = dynamic_cast<CTimeLineBlockArchi *>(generic);
            if (!block)
                continue;
            const int s = block->startSlot();
            const int e = block->endSlot();
            // A block with a missing slot, such as the -1 of slotIndexAt(), keeps its own times.
            if (s < 0 || s >= m_slots.size() || e < 0 || e >= m_slots.size())
                continue;
            if (block->startTime().toTicks() != m_slots.at(s))
                block->setStartTime(KVLTime(int(m_slots.at(s))));
            // With slots 0, 50 and 90, a block from slot 1 to 2 starts at 50 and lasts 40 ticks.
            const int length = m_slots.at(e) - m_slots.at(s);
            if (block->duration().toTicks() != length)
                block->setDuration(KVLTime(length));
        }
    }
}
