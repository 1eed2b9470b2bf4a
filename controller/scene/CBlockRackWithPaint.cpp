#include "CBlockRackWithPaint.h"

#include "CArea.h"
#include "CBlockRackRegistry.h"
#include "CFixture.h"
#include "CFixtureBeam.h"
#include "CFixtureBeamSelectionsShowArchi.h"
#include "CStep.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// The colour a step holds for a beam; an empty colour when none.
QKvlColor blockRackWithPaintColorOf(const CStep *step, const CFixtureBeam *beam)
{
    if (!step)
        return QKvlColor();
    const CDmxFixtureData *data = step->fixtureDatas().value(beam->getFixture());
    if (!data || beam->getIndex() < 0 || beam->getIndex() >= data->getNumberOfBeams())
        return QKvlColor();
    const QKvlColor color = data->getColor(beam->getIndex());
    return color.isValid() ? color : QKvlColor();
}

float blockRackWithPaintIntensity(const QKvlColor &color)
{
    return color.isComponentSet(QKvlColor::Intensity) ? color.getComponent(QKvlColor::Intensity) : 1.0f;
}

} // namespace

CBlockRackWithPaint::CBlockRackWithPaint(CTimeLineBlockArchi *block)
    : CBlockRackWithSteps(block)
{
    m_steps.append(new CStep(this));
}

CBlockRackWithPaint::CBlockRackWithPaint(const CBlockRackWithPaint &other, CTimeLineBlockArchi *block)
    : CBlockRackWithSteps(other, block)
    , m_pickerColor(other.m_pickerColor)
{
    for (const CStep *step : other.m_steps) {
        CStep *copy = new CStep(*step);
        copy->setOwner(this);
        m_steps.append(copy);
    }
}

CBlockRackWithPaint::~CBlockRackWithPaint() = default;

void CBlockRackWithPaint::addStep(bool copyLast)
{
    CStep *step = nullptr;
    if (copyLast && m_steps.size() > 1) {
        step = new CStep(*m_steps.last());
        CDmxFixtureData::clearMap(step->getFixtureDatas());
    } else {
        step = new CStep();
    }
    step->setOwner(this);
    m_steps.append(step);
    m_dirty = true;
}

QKvlColor CBlockRackWithPaint::colorAt(int tick, CFixtureBeam *beam, int) const
{
    if (!beam)
        return QKvlColor();
    double fraction = 0.0;
    const CStep *shown = stepAndFadeAt(KVLTime(tick), &fraction);
    if (!shown)
        return QKvlColor();
    QKvlColor c = blockRackWithPaintColorOf(shown, beam);
    if (fraction == 0.0)
        return c;
    const QKvlColor n = blockRackWithPaintColorOf(nextStep(shown), beam);
    const bool cSet = c.isValid();
    const bool nSet = n.isValid();
    if (cSet && nSet) {
        c.interpolate(n, fraction);
    } else if (cSet) {
        c.setComponent(QKvlColor::Intensity, float(blockRackWithPaintIntensity(c) * (1.0 - fraction)));
    } else {
        c = n;
        c.setComponent(QKvlColor::Intensity, float(blockRackWithPaintIntensity(n) * fraction));
    }
    return c;
}

void CBlockRackWithPaint::rebuildSelection()
{
    m_selection.clear();
    for (const CStep *step : qAsConst(m_steps)) {
        for (auto it = step->fixtureDatas().cbegin(); it != step->fixtureDatas().cend(); ++it) {
            CFixture *fixture = it.key();
            if (!fixture || !fixture->getArea() || !fixture->getArea()->containsFixture(fixture))
                continue;
            for (CFixtureBeam *beam : fixture->getBeams()) {
                if (!beam || m_selection.contains(beam))
                    continue;
                if (blockRackWithPaintColorOf(step, beam).isValid())
                    m_selection.addBeam(beam, 0);
            }
        }
    }
    m_targetCount = m_selection.getEntries().size();
}

void CBlockRackWithPaint::update()
{
    if (m_source)
        setSelection(*m_source);
    rebuildSelection();
    CBlockRack::initialise();
}

bool CBlockRackWithPaint::saveContent(QXmlStreamWriter &writer)
{
    writer.writeStartElement(QStringLiteral("STEPS"));
    writer.writeAttribute(QStringLiteral("VERSION"), QStringLiteral("2"));
    writer.writeAttribute(QStringLiteral("NB"), QString::number(m_steps.size()));
    writer.writeAttribute(QStringLiteral("CACHEDPICKERCOLOR"), m_pickerColor.toString());
    bool ok = true;
    for (const CStep *step : qAsConst(m_steps))
        ok = step->write(&writer) && ok;
    writer.writeEndElement();
    return ok;
}

bool CBlockRackWithPaint::loadContent(QXmlStreamReader &reader)
{
    deleteSteps();
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (reader.isEndElement()
            && (reader.name() == QLatin1String("STEPS") || reader.name() == QLatin1String("KVLRACK")))
            return false;
        if (!reader.isStartElement() || reader.name() != QLatin1String("STEPS"))
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        const int version = attributes.hasAttribute(QLatin1String("VERSION"))
            ? attributes.value(QLatin1String("VERSION")).toInt()
            : 1;
        if (attributes.hasAttribute(QLatin1String("CACHEDPICKERCOLOR")))
            m_pickerColor = QKvlColor(attributes.value(QLatin1String("CACHEDPICKERCOLOR")).toString());
        while (!reader.atEnd() && !reader.hasError()) {
            reader.readNext();
            if (reader.isEndElement() && reader.name() == QLatin1String("STEPS"))
                break;
            if (!reader.isStartElement())
                continue;
            if (reader.name() == QLatin1String("STEP")) {
                CStep *step = new CStep(this);
                step->read(&reader);
                m_steps.append(step);
            } else {
                reader.skipCurrentElement();
            }
        }
        if (version == 1)
            convertVersion1Fades(m_steps);
        m_dirty = true;
        update();
        recomputeDuration();
        return true;
    }
    return false;
}

void CBlockRackWithPaint::registerRackKind()
{
    CBlockRackRegistry::registerKind(
        7, [](CTimeLineBlockArchi *block) -> CBlockRack * { return new CBlockRackWithPaint(block); },
        [](const CBlockRack &source, CTimeLineBlockArchi *block) -> CBlockRack * {
            return new CBlockRackWithPaint(static_cast<const CBlockRackWithPaint &>(source), block);
        });
}
