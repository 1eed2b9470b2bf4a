#include "QtTimeLineBlockDALI.h"

#include "CTimeLineBlockArchi.h"
#include "QtTimeLineManager.h"

QtTimeLineBlockDALI::QtTimeLineBlockDALI(QtTimeLineManager *manager, QtTimeLine *row)
    : QtTimeLineBlockArchi(manager, row)
{
    QtTimeLineBlockDALI::initAppearance();
}

int QtTimeLineBlockDALI::kind() const
{
    return 9;
}

bool QtTimeLineBlockDALI::canEdit(int operation) const
{
    Q_UNUSED(operation)
    return operation != OpResizeEnd && operation != OpResizeStart && operation != OpLoop && operation != OpFade;
}

void QtTimeLineBlockDALI::initAppearance()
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
