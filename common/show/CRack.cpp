/*
 * Holds a selection of beams and passes on changes to it, having the groups renumbered after beams
 * are added or removed; the rest are neutral defaults that derived racks override.
 */
#include "CRack.h"

CRack::CRack()
    : m_parent(nullptr)
{
}

CRack::~CRack() = default;

CFixtureBeamSelections &CRack::selection()
{
    return m_selection;
}

void CRack::appendSelection(const CFixtureBeamSelections &other)
{
    m_selection.append(other);
    m_selection.renumberGroups();
}

void CRack::addBeam(CFixtureBeam *beam)
{
    m_selection.addBeam(beam, 0);
    m_selection.renumberGroups();
}

void CRack::clearSelection()
{
    m_selection.clear();
}

KVLTime CRack::durationTime() const
{
    return KVLTime(1);
}

int CRack::duration() const
{
    return 40;
}

void CRack::onTick()
{
}

void CRack::removeBeam(CFixtureBeam *beam)
{
    // Repeated until nothing more is removed, so a beam listed several times goes completely
    // before the groups are renumbered.
    while (m_selection.removeBeam(beam)) {
    }
    m_selection.renumberGroups();
}

void CRack::removeBeams(const QList<CFixtureBeam *> &beams)
{
    for (CFixtureBeam *beam : beams) {
        while (m_selection.removeBeam(beam)) {
        }
    }
    m_selection.renumberGroups();
}

void CRack::setDuration(const KVLTime &)
{
}

void CRack::setSelection(const CFixtureBeamSelections &other)
{
    // The rack's own selection has to stop here, since the clear below would empty the source
    // before it is appended.
    if (&other == &m_selection)
        return;
    m_selection.clear();
    m_selection.append(other);
    m_selection.renumberGroups();
}

void CRack::setParent(void *parent)
{
    m_parent = parent;
}

bool CRack::loadContent(QXmlStreamReader &)
{
    return false;
}

bool CRack::saveContent(QXmlStreamWriter &)
{
    return false;
}
