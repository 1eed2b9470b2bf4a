#include "QtTimeLineBlockEffect.h"

#include "CTimeLineBlockArchi.h"
#include "QtTimeLineManager.h"

QtTimeLineBlockEffect::QtTimeLineBlockEffect(QtTimeLineManager *manager, QtTimeLine *row)
    : QtTimeLineBlockArchi(manager, row)
{
    QtTimeLineBlockEffect::initAppearance();
}

int QtTimeLineBlockEffect::kind() const
{
    return m_block ? m_block->rackType() : 1;
}

bool QtTimeLineBlockEffect::canEdit(int operation) const
{
    Q_UNUSED(operation)
    return true;
}

void QtTimeLineBlockEffect::initAppearance()
{
    QtTimeLineBlockArchi::initAppearance();
    applyKindColours();
}
