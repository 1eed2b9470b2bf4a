#include "CTimeLine.h"

#include "CTimeLineBlock.h"

CTimeLine::CTimeLine() = default;

CTimeLine::~CTimeLine()
{
    qDeleteAll(m_blocks);
}

void CTimeLine::addBlock(CTimeLineBlock *block)
{
    if (!block)
        return;
    m_blocks.removeAll(block);
    int position = 0;
    while (position < m_blocks.size() && !(m_blocks.at(position)->startTime() > block->startTime()))
        ++position;
    m_blocks.insert(position, block);
    block->setTimeLine(this);
    updateBlockOrder();
}

void CTimeLine::removeBlock(CTimeLineBlock *block)
{
    if (!block)
        return;
    m_blocks.removeAll(block);
    block->setTimeLine(nullptr);
    block->setIndex(-1);
    block->setLinkedNext(nullptr);
    updateBlockOrder();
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
        block->setLinkedNext(linked ? next : nullptr);
    }
    return m_blocks.size();
}
