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
    m_typeColor = typeColor(kind());
    m_titleColor = m_typeColor;
    m_bodyColor = m_typeColor.darker(150);
    m_selectedBodyColor = m_bodyColor;
    m_borderColor = m_bodyColor;
    m_loopMarkerColor = m_borderColor;
    m_fadeLineColor = m_titleColor;
    // Texts readable on the kind's colours.
    m_nameColor = readableOn(m_titleColor);
    m_timeColor = readableOn(m_bodyColor);
    m_dirty = true;
}
