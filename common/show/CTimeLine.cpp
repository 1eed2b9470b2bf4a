/*
 * Keeps a lane's blocks in a list and refreshes what depends on that list after each change.
 * Adding, removing or replacing blocks first alters the list and each block's back pointer, then
 * has the type, the block indices and links, and the rack's content end recomputed. The lookups
 * scan the list from the front and compare in milliseconds, so their answers rely on the blocks
 * being in start order. Loading and saving do nothing here and report false.
 */
#include "CTimeLine.h"

#include "CRackForSceneWithTimeline.h"
#include "CTimeLineBlock.h"

CTimeLine::CTimeLine(CRackForSceneWithTimeline *rack)
    : m_type(0)
    , m_index(-1)
    , m_rack(rack)
    , m_folded(true)
    , m_muted(false)
    , m_locked(false)
    , m_inputMode(false)
{
}

CTimeLine::~CTimeLine()
{
    // The member list is emptied before the blocks are deleted, so code run by a block's
    // destructor cannot find an already deleted neighbour in it.
    const QList<CTimeLineBlock *> owned = m_blocks;
    m_blocks.clear();
    qDeleteAll(owned);
}

QString CTimeLine::automationKindName(int) const
{
    return QString();
}

bool CTimeLine::acceptsRackType(int) const
{
    return true;
}

bool CTimeLine::load(QXmlStreamReader &)
{
    return false;
}

bool CTimeLine::loadBlocks(QXmlStreamReader &)
{
    return false;
}

bool CTimeLine::save(QXmlStreamWriter &) const
{
    return false;
}

void CTimeLine::updateType()
{
}

void CTimeLine::refreshRack()
{
    if (m_rack)
        m_rack->updateContentEnd();
}

void CTimeLine::addBlock(CTimeLineBlock *block)
{
    if (!block)
        return;
    // Taking the block out first turns adding a listed block into a move and keeps it from being
    // listed, and later deleted, twice.
    m_blocks.removeAll(block);
    int position = 0;
    // Equal starts go behind: with starts 0, 10, 10, 20 a new block at 10 lands at position 3.
    while (position < m_blocks.size() && !(m_blocks.at(position)->startTime() > block->startTime()))
        ++position;
    m_blocks.insert(position, block);
    block->setTimeLine(this);
    updateType();
    updateBlockOrder();
    refreshRack();
}

void CTimeLine::removeBlock(CTimeLineBlock *block)
{
    if (!block)
        return;
    m_blocks.removeAll(block);
    refreshRack();
    block->setTimeLine(nullptr);
    block->setIndex(-1);
    block->setLinkedNext(nullptr);
    updateType();
    // Also relinks the block that came before, so it no longer points to the removed one.
    updateBlockOrder();
}

void CTimeLine::setBlocks(const QList<CTimeLineBlock *> &blocks)
{
    // The old blocks are detached before the new ones are attached, so a block in both lists ends
    // up attached. The argument must not be this lane's own blocks() reference, which this loop
    // empties.
    for (int i = m_blocks.size() - 1; i >= 0; --i) {
        CTimeLineBlock *old = m_blocks.at(i);
        old->setTimeLine(nullptr);
        old->setLinkedNext(nullptr);
        m_blocks.removeAt(i);
    }
    for (CTimeLineBlock *block : blocks) {
        if (!block)
            continue;
        block->setTimeLine(this);
        m_blocks.append(block);
    }
    refreshRack();
    updateType();
    updateBlockOrder();
}

CTimeLineBlock *CTimeLine::getBlockAtTime(const KVLTime &time) const
{
    return getBlockAtMsecs(time.totalMsecs());
}

CTimeLineBlock *CTimeLine::getBlockAtMsecs(int msecs) const
{
    for (CTimeLineBlock *block : m_blocks) {
        // The end is exclusive: with blocks 0-1000 and 1000-2000, time 1000 finds the second.
        // Where blocks overlap, the earlier in the list wins.
        if (block->startTime().totalMsecs() <= msecs && msecs < block->endTime().totalMsecs())
            return block;
    }
    return nullptr;
}

CTimeLineBlock *CTimeLine::getBlockStartingFrom(const KVLTime &time) const
{
    for (CTimeLineBlock *block : m_blocks) {
        if (block->startTime().totalMsecs() >= time.totalMsecs())
            return block;
    }
    return nullptr;
}

QList<CTimeLineBlock *> CTimeLine::getBlocksInRange(const KVLTime &from, const KVLTime &to) const
{
    const int f = from.totalMsecs();
    const int t = to.totalMsecs();
    QList<CTimeLineBlock *> result;
    for (CTimeLineBlock *block : m_blocks) {
        const int s = block->startTime().totalMsecs();
        const int e = block->endTime().totalMsecs();
        // The block starts inside the range, ends inside it, or covers it. Touching counts: a
        // block 0-1000 meets the range 1000-2000.
        if ((s >= f && s <= t) || (e >= f && e <= t) || (s < f && e > t))
            result.append(block);
    }
    return result;
}

CTimeLineBlock *CTimeLine::getLinkedBlock(CTimeLineBlock *block, int tick) const
{
    if (!block || !block->link())
        return nullptr;
    // Relies on the index set by the last updateBlockOrder; -1 and the last block have no
    // successor.
    const int i = block->index();
    if (i < 0 || i >= m_blocks.size() - 1)
        return nullptr;
    CTimeLineBlock *next = m_blocks.at(i + 1);
    if (next->startTime().totalMsecs() != block->endTime().totalMsecs())
        return nullptr;
    // With a duration of 100 ticks and a fade-out of 20, tick 80 still gives null and tick 81
    // gives the next block.
    if (block->duration().toTicks() - block->effectiveFadeOut().toTicks() < tick)
        return next;
    return nullptr;
}

int CTimeLine::updateBlockOrder()
{
    for (int i = 0; i < m_blocks.size(); ++i) {
        CTimeLineBlock *block = m_blocks.at(i);
        block->setIndex(i);
        CTimeLineBlock *next = i + 1 < m_blocks.size() ? m_blocks.at(i + 1) : nullptr;
        const bool linked = next && block->link()
                            && next->startTime().totalMsecs() == block->endTime().totalMsecs()
                            && block->effectiveFadeOut().toTicks() > 1;
        // Written for unlinked blocks too, so a stale link is cleared.
        block->setLinkedNext(linked ? next : nullptr);
    }
    return m_blocks.size();
}

void CTimeLine::setInputMode(bool inputMode)
{
    m_inputMode = inputMode;
    updateType();
}

void CTimeLine::readParams(CTimeLineParams &params) const
{
    params.name = m_name;
    params.muted = m_muted;
    params.folded = m_folded;
    params.locked = m_locked;
    params.inputMode = m_inputMode;
    params.device = m_device;
    params.config = m_config;
}

void CTimeLine::applyParams(const CTimeLineParams &params)
{
    m_name = params.name;
    m_muted = params.muted;
    m_folded = params.folded;
    m_locked = params.locked;
    // Unlike setInputMode, the type is recomputed only when the mode really changes.
    if (params.inputMode != m_inputMode) {
        m_inputMode = params.inputMode;
        updateType();
    }
    m_device = params.device;
    m_config = params.config;
}
