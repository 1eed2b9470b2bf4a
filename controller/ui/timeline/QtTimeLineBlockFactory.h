#pragma once

class CTimeLineBlock;
class QtTimeLine;
class QtTimeLineBlock;
class QtTimeLineManager;

// The block widget of a model block's kind: media 6, paint 7, relay 8, DALI
// 9, an effect widget for every other rack type, and a plain controller
// widget without a model block. The widget is bound to the block.
class QtTimeLineBlockFactory
{
public:
    static QtTimeLineBlock *create(QtTimeLineManager *manager, CTimeLineBlock *block, QtTimeLine *row);
    // The kind a widget for the block reports.
    static int kindOf(CTimeLineBlock *block);
};
