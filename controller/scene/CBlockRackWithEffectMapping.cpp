/*
 * Colours the beams of a mapping item by letting each one sample the effect's frame at its own
 * place inside the item. The item is the source of the selection: update() rebuilds it from the
 * item's beams, and the project stores only the item's KVLUID. Loading looks that up in the show,
 * so the show's mappings must exist before the rack is read.
 */
#include "CBlockRackWithEffectMapping.h"

#include "CEffectColor.h"
#include "CFixtureBeam.h"
#include "CMappingItem.h"
#include "CShowArchi.h"

#include <QDebug>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <exception>

CBlockRackWithEffectMapping::CBlockRackWithEffectMapping(CTimeLineBlockArchi *block, CEffect *effect)
    : CBlockRackWithEffect(block, effect)
    , m_mappingItem(nullptr)
{
}

// Both racks point to the same mapping item, which neither of them deletes.
CBlockRackWithEffectMapping::CBlockRackWithEffectMapping(const CBlockRackWithEffectMapping &other,
                                                         CTimeLineBlockArchi *block)
    : CBlockRackWithEffect(other, block)
    , m_mappingItem(other.m_mappingItem)
{
}

QString CBlockRackWithEffectMapping::displayName() const
{
    return QStringLiteral("COLOR MAPPING FX");
}

QKvlColor CBlockRackWithEffectMapping::colorAt(int tick, CFixtureBeam *beam, int slot) const
{
    auto *colour = qobject_cast<CEffectColor *>(effect());
    if (!colour || !m_mappingItem || !beam || slot < 0)
        return QKvlColor();
    const QSize size = m_mappingItem->getSize();
    if (size.width() <= 0 || size.height() <= 0)
        return QKvlColor();
    // The frame width scales both axes. With a width of 32 and an item of 128 by 64, a beam 64
    // right and 48 down samples x = 16, y = 24. Being a double, n also keeps the divisions from
    // being whole-number ones.
    const double n = double(colour->frameWidth());
    if (m_mappingItem->getAngle() == 0.0f) {
        const QPoint p = beam->getPosition() - m_mappingItem->getPosition();
        const int x = int(n / size.width() * p.x());
        const int y = int(n / size.height() * p.y());
        return colour->getKvlColorAt(tick, x, y);
    }
    // A turned item's position is the corner of its turned bounds: the beam
    // is turned back into the item's own frame before it samples the effect.
    const QPointF p = m_mappingItem->mapToUnturned(QPointF(beam->getPosition()));
    const int x = int(n / size.width() * p.x());
    const int y = int(n / size.height() * p.y());
    return colour->getKvlColorAt(tick, x, y);
}

// Each beam gets a group of its own, numbered from 1. The selection is set before the base update
// so that the update works on the item's current beams.
void CBlockRackWithEffectMapping::update()
{
    if (m_mappingItem) {
        CFixtureBeamSelections selection;
        quint16 group = 0;
        for (CFixtureBeam *beam : m_mappingItem->getBeams())
            selection.addBeam(beam, ++group);
        setSelection(selection);
    }
    CBlockRackWithEffect::update();
}

bool CBlockRackWithEffectMapping::loadBeams(QXmlStreamReader &reader)
{
    try {
        const QString uuid = reader.attributes().value(QStringLiteral("KVLUID")).toString();
        // Skipping here, after the attribute is read, leaves the reader past the element whichever
        // return follows.
        reader.skipCurrentElement();
        if (uuid.isEmpty()) {
            update();
            return true;
        }
        if (CShowArchi *owner = show()) {
            for (CMappingItem *item : owner->getMappingsOfArea(nullptr)) {
                if (item && item->getUuid() == uuid) {
                    m_mappingItem = item;
                    update();
                    return true;
                }
            }
        }
        return false;
    } catch (const std::exception &) {
        qWarning() << "CTLShow::loadFixtures";
    } catch (...) {
        qWarning() << "CTLShow::loadFixtures";
    }
    return false;
}

bool CBlockRackWithEffectMapping::saveBeams(QXmlStreamWriter &writer)
{
    writer.writeStartElement(QStringLiteral("KVLTLBEAMS"));
    // Without an item an empty KVLUID is written, which loadBeams() accepts as a rack with no
    // mapping.
    writer.writeAttribute(QStringLiteral("KVLUID"), m_mappingItem ? m_mappingItem->getUuid() : QString());
    writer.writeEndElement();
    return !writer.hasError();
}
