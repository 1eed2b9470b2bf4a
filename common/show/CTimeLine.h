#pragma once

#include "QKvlUuidManager.h"

#include <QList>

class CTimeLineBlock;

// A lane of a scene: blocks ordered by start time. Owns its blocks. After
// every change of the list each block knows its index and the block it
// fades into (see updateBlockOrder).
class CTimeLine : public QKvlUuidManager
{
public:
    CTimeLine();
    ~CTimeLine() override;

    // Places a block after every block that starts at or before it.
    void addBlock(CTimeLineBlock *block);
    // Takes a block off without deleting it; the caller owns it from then on.
    void removeBlock(CTimeLineBlock *block);

    int getNumberOfBlocks() const { return m_blocks.size(); }
    CTimeLineBlock *getBlock(int index) const { return m_blocks.value(index, nullptr); }
    int indexOfBlock(CTimeLineBlock *block) const { return m_blocks.indexOf(block); }

    // Renumbers the blocks and links each linked block to the next one when
    // that one starts exactly at its end and its fade-out is longer than one
    // tick; returns the number of blocks.
    int updateBlockOrder();

private:
    QList<CTimeLineBlock *> m_blocks;
};
