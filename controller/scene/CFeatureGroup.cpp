#include "CFeatureGroup.h"

#include "CTimeLineAutomationArchi.h"

CFeatureGroup::CFeatureGroup(CFXLFixture *profile)
    : m_index(-1)
    , m_profile(profile)
{
}

CFeatureGroup::~CFeatureGroup()
{
    qDeleteAll(m_lines);
}

void CFeatureGroup::appendLine(CTimeLineAutomationArchi *line)
{
    if (line && !m_lines.contains(line))
        m_lines.append(line);
}

CFeatureGroupSource::~CFeatureGroupSource() = default;
