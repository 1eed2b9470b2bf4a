/*
 * Reports kind 7 whatever the model holds and allows every edit operation; its constructor applies
 * that kind's colours, so they are set before a block is bound.
 */
#include "QtTimeLineBlockPaint.h"

#include "CTimeLineBlockArchi.h"
#include "QtTimeLineManager.h"

QtTimeLineBlockPaint::QtTimeLineBlockPaint(QtTimeLineManager *manager, QtTimeLine *row)
    : QtTimeLineBlockArchi(manager, row)
{
    QtTimeLineBlockPaint::initAppearance();
}

int QtTimeLineBlockPaint::kind() const
{
    return 7;
}

bool QtTimeLineBlockPaint::canEdit(int operation) const
{
    Q_UNUSED(operation)
    return true;
}

void QtTimeLineBlockPaint::initAppearance()
{
    QtTimeLineBlockArchi::initAppearance();
    applyKindColours();
}
