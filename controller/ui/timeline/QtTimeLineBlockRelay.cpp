/*
 * Implements a timeline block of kind 8 that refuses loop and fade operations.
 */
#include "QtTimeLineBlockRelay.h"

#include "CTimeLineBlockArchi.h"
#include "QtTimeLineManager.h"

QtTimeLineBlockRelay::QtTimeLineBlockRelay(QtTimeLineManager *manager, QtTimeLine *row)
    : QtTimeLineBlockArchi(manager, row)
{
    // Qualified, since a call made during construction does not reach an override in a further
    // subclass.
    QtTimeLineBlockRelay::initAppearance();
}

int QtTimeLineBlockRelay::kind() const
{
    return 8;
}

bool QtTimeLineBlockRelay::canEdit(int operation) const
{
    Q_UNUSED(operation)
    return operation != OpLoop && operation != OpFade;
}

void QtTimeLineBlockRelay::initAppearance()
{
    QtTimeLineBlockArchi::initAppearance();
    applyKindColours();
}
