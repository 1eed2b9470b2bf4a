/*
 * Keeps a rack's beam selection and the slot map made from it in step, and gives the "nothing"
 * answers that rack kinds override. Most selection changes go through update(), which copies the
 * named source again if there is one and then calls initialise() to rebuild the map from the
 * area's beams. Loading and saving store either the source's identity or the single beams, never
 * both.
 */
#include "CBlockRack.h"

#include "CArea.h"
#include "CFixture.h"
#include "CFixtureBeam.h"
#include "CFixtureBeamSelectionsShowArchi.h"
#include "CFixtures.h"
#include "CShowArchi.h"
#include "CTimeLineBlockArchi.h"

#include <QDebug>
#include <QHash>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <exception>

CBlockRack::CBlockRack(CTimeLineBlockArchi *block)
    : m_block(block)
    , m_source(nullptr)
    , m_targetCount(0)
    , m_playing(false)
{
}

// The base is default-constructed, so the selection is copied by hand. Preview state is not taken
// over: the copy starts stopped.
CBlockRack::CBlockRack(const CBlockRack &other, CTimeLineBlockArchi *block)
    : CRack()
    , m_block(block)
    , m_source(other.m_source)
    , m_targetCount(0)
    , m_playing(false)
{
    m_selection = other.m_selection;
    // Named with its class because a virtual call made here could not reach a derived kind, whose
    // part is not built yet.
    CBlockRack::initialise();
}

CBlockRack::~CBlockRack() = default;

CArea *CBlockRack::area() const
{
    return m_block ? m_block->area() : nullptr;
}

CShowArchi *CBlockRack::show() const
{
    if (CArea *a = area()) {
        if (a->getShow())
            return a->getShow();
    }
    // Null when the current show is not a CShowArchi, so callers must check.
    return dynamic_cast<CShowArchi *>(CShow::currentShow());
}

void CBlockRack::appendSelection(const CFixtureBeamSelections &other)
{
    CRack::appendSelection(other);
    // With a source set, update() copies it over the selection again, so a change made here lasts
    // only for a rack with its own beams. The same goes for the other changes that end in
    // update().
    update();
}

void CBlockRack::clearSelection()
{
    CRack::clearSelection();
    update();
}

void CBlockRack::removeBeams(const QList<CFixtureBeam *> &beams)
{
    CRack::removeBeams(beams);
    update();
}

void CBlockRack::setSelection(const CFixtureBeamSelections &other)
{
    CRack::setSelection(other);
    // This must not be update(): that calls setSelection() while a source is set, and the two
    // would call each other without end.
    initialise();
}

void CBlockRack::addBeamAndUpdate(CFixtureBeam *beam)
{
    addBeam(beam);
    update();
}

void CBlockRack::removeBeamAndUpdate(CFixtureBeam *beam)
{
    removeBeam(beam);
    update();
}

void CBlockRack::initialise()
{
    CArea *a = area();
    if (!a) {
        m_slotMap.clear();
        return;
    }
    const QList<CFixtureBeam *> &beams = a->getBeams();
    // Sets the size as well as the values: one -1 for each beam of the area.
    m_slotMap.fill(-1, beams.size());
    QHash<const CFixtureBeam *, int> positions;
    positions.reserve(beams.size());
    // Runs backwards because a later insert replaces an earlier one: a beam listed twice ends with
    // its first position.
    for (int i = beams.size() - 1; i >= 0; --i)
        positions.insert(beams.at(i), i);
    for (const CFixtureBeamSelections::Entry &entry : m_selection.getEntries()) {
        const int i = positions.value(entry.first, -1);
        // Area beams A, B, C with B in group 2 and C in group 1 give the map -1, 1, 0. Group 0
        // gives -1, the same as a beam that is not driven. Selected beams outside the area are
        // passed over.
        if (i >= 0 && i < m_slotMap.size())
            m_slotMap[i] = qint32(entry.second) - 1;
    }
    if (m_block)
        m_block->invalidateAutomationCache();
    m_targetCount = m_selection.count();
}

QKvlColor CBlockRack::colorAt(int, CFixtureBeam *, int) const
{
    QKvlColor none;
    none.clear();
    return none;
}

bool CBlockRack::colorsAt(int, const qint32 *, int, QKvlColor *, quint8 *) const
{
    return false;
}

std::function<void()> CBlockRack::colorsAtAhead(int) const
{
    return {};
}

bool CBlockRack::sameColorAt(int, QKvlColor &) const
{
    return false;
}

QPointF CBlockRack::positionAt(int, int) const
{
    return QPointF(-1.0, -1.0);
}

bool CBlockRack::positionsAt(int, const qint32 *, int, QPointF *) const
{
    return false;
}

CFXLPreset *CBlockRack::presetAt(int, int, int) const
{
    return nullptr;
}

float CBlockRack::valueAt(int, int, int) const
{
    return -1.0f;
}

void CBlockRack::setSource(CFixtureBeamSelectionsShowArchi *source)
{
    // With null the selection is not emptied: the beams last copied from the old source stay as
    // the rack's own.
    m_source = source;
    update();
}

void CBlockRack::update()
{
    if (m_source)
        setSelection(*m_source);
    initialise();
}

bool CBlockRack::loadLegacyEffect(QXmlStreamReader &)
{
    return false;
}

void CBlockRack::advancePreview()
{
    // A duration of 1000 gives 25 ticks, so tick 24 is followed by 0. Below 40 the division gives
    // 0, and the lower bound of 1 keeps the remainder from dividing by zero.
    const int period = qMax(1, duration() / 40);
    m_currentTime = KVLTime((m_currentTime.toTicks() + 1) % period);
}

bool CBlockRack::loadBeams(QXmlStreamReader &reader)
{
    // An exception is logged and becomes a false result; beams added before it stay in the
    // selection.
    try {
        const QXmlStreamAttributes a = reader.attributes();
        const QString uuid = a.value(QLatin1String("KVLUID")).toString();
        CShowArchi *owner = show();
        if (!uuid.isEmpty()) {
            // Skipped before the search, so that the reader stands at the element's end whether or
            // not the selection is found.
            reader.skipCurrentElement();
            if (owner) {
                for (CFixtureBeamSelectionsShowArchi *selection : owner->getBeamSelectionsOfArea(nullptr)) {
                    if (selection->getUuid() == uuid) {
                        setSource(selection);
                        return true;
                    }
                }
            }
            return false;
        }
        // A missing or unreadable count reads as 0, and then any children are skipped.
        const int expected = a.value(QLatin1String("KVLTLNB")).toInt();
        if (expected != 0) {
            QHash<QString, CFixture *> fixtures;
            if (owner) {
                for (CFixture *fixture : *owner->getFixtures()) {
                    // The first fixture with an identity wins over later ones that share it.
                    if (!fixtures.contains(fixture->getUuid()))
                        fixtures.insert(fixture->getUuid(), fixture);
                }
            }
            while (!reader.atEnd()) {
                reader.readNext();
                if (reader.hasError())
                    break;
                if (reader.isEndElement() && reader.name() == QLatin1String("KVLTLBEAMS"))
                    break;
                if (!reader.isStartElement())
                    continue;
                if (reader.name() == QLatin1String("KVLTLBEAM") && m_selection.count() < MaxBeams) {
                    const QXmlStreamAttributes b = reader.attributes();
                    CFixture *fixture = fixtures.value(b.value(QLatin1String("KVLUID")).toString(), nullptr);
                    if (fixture) {
                        const int index = b.value(QLatin1String("KVLTLINDEX")).toInt();
                        const int slot = b.value(QLatin1String("KVLTLSLOT")).toInt();
                        CFixtureBeam *beam = fixture->getBeam(index);
                        // A beam index the fixture does not have falls back to its first beam.
                        if (!beam)
                            beam = fixture->getBeam(0);
                        // The group is held in 16 bits: 70000 is stored as 65535 and -3 as 0,
                        // instead of wrapping round.
                        m_selection.addBeam(beam, quint16(qBound(0, slot, 0xFFFF)));
                    }
                }
                // Moves to the end of this child, known or not, so that nested elements are never
                // taken for beams of the list.
                reader.skipCurrentElement();
            }
        } else {
            reader.skipCurrentElement();
        }
        update();
        // If 10 beams were stored and the fixture of one is gone, 9 are loaded and kept but the
        // result is false. The count covers the whole selection, so it fits only when the rack had
        // no beams before.
        return m_selection.count() == expected;
    } catch (const std::exception &) {
        qWarning() << "CTLShow::loadFixtures";
    } catch (...) {
        qWarning() << "CTLShow::loadFixtures";
    }
    return false;
}

bool CBlockRack::saveBeams(QXmlStreamWriter &writer)
{
    writer.writeStartElement(QStringLiteral("KVLTLBEAMS"));
    writer.writeAttribute(QStringLiteral("KVLUID"), m_source ? m_source->getUuid() : QString());
    // With a source the count is 0 and no beams follow; loadBeams() looks at the identity first
    // and never reads the count then.
    writer.writeAttribute(QStringLiteral("KVLTLNB"), QString::number(m_source ? 0 : m_selection.count()));
    if (!m_source) {
        for (const CFixtureBeamSelections::Entry &entry : m_selection.getEntries()) {
            CFixtureBeam *beam = entry.first;
            CFixture *fixture = beam ? beam->getFixture() : nullptr;
            writer.writeStartElement(QStringLiteral("KVLTLBEAM"));
            writer.writeAttribute(QStringLiteral("KVLUID"), fixture ? fixture->getUuid() : QString());
            writer.writeAttribute(QStringLiteral("KVLTLINDEX"), QString::number(beam ? beam->getIndex() : 0));
            writer.writeAttribute(QStringLiteral("KVLTLSLOT"), QString::number(entry.second));
            writer.writeEndElement();
        }
    }
    writer.writeEndElement();
    return !writer.hasError();
}
