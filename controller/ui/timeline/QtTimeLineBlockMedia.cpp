#include "QtTimeLineBlockMedia.h"

#include "CTimeLineBlockArchi.h"
#include "QtTimeLineManager.h"

QtTimeLineBlockMedia::QtTimeLineBlockMedia(QtTimeLineManager *manager, QtTimeLine *row)
    : QtTimeLineBlockArchi(manager, row)
{
    QtTimeLineBlockMedia::initAppearance();
}

int QtTimeLineBlockMedia::kind() const
{
    return 6;
}

bool QtTimeLineBlockMedia::canEdit(int operation) const
{
    Q_UNUSED(operation)
    return operation != OpLoop;
}

void QtTimeLineBlockMedia::initAppearance()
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
