/*
 * Picks the widget class by the model block's rack type, binds the block and hands the new widget
 * to the caller.
 */
#include "QtTimeLineBlockFactory.h"

#include "CTimeLineBlockArchi.h"
#include "QtTimeLineBlockArchi.h"
#include "QtTimeLineBlockDALI.h"
#include "QtTimeLineBlockEffect.h"
#include "QtTimeLineBlockMedia.h"
#include "QtTimeLineBlockPaint.h"
#include "QtTimeLineBlockRelay.h"

QtTimeLineBlock *QtTimeLineBlockFactory::create(QtTimeLineManager *manager, CTimeLineBlock *block, QtTimeLine *row)
{
    auto *archi = dynamic_cast<CTimeLineBlockArchi *>(block);
    QtTimeLineBlockArchi *widget;
    // -1 covers both a null block and one that is not a controller block; a type without a case,
    // such as 10, gets the effect widget.
    switch (archi ? archi->rackType() : -1) {
    case -1:
        widget = new QtTimeLineBlockArchi(manager, row);
        break;
    case 6:
        widget = new QtTimeLineBlockMedia(manager, row);
        break;
    case 7:
        widget = new QtTimeLineBlockPaint(manager, row);
        break;
    case 8:
        widget = new QtTimeLineBlockRelay(manager, row);
        break;
    case 9:
        widget = new QtTimeLineBlockDALI(manager, row);
        break;
    default:
        widget = new QtTimeLineBlockEffect(manager, row);
        break;
    }
    if (archi) {
        widget->setBlock(archi);
        // Must follow setBlock(): an effect widget's kind, and so its colour, is read from the
        // bound block.
        widget->initAppearance();
    }
    return widget;
}

int QtTimeLineBlockFactory::kindOf(CTimeLineBlock *block)
{
    auto *archi = dynamic_cast<CTimeLineBlockArchi *>(block);
    // Without a controller block the answer is 0, not the -1 used in create().
    if (!archi)
        return 0;
    const int type = archi->rackType();
    return type;
}
