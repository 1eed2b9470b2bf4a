/*
 * Holds one step's fade and wait times and its fixture data, and carries them to and from XML. The
 * setters and the reader pass each time through normalise, which clamps it and keeps the step at
 * least one tick long. Each path that may change which data entries exist marks the step modified
 * and takes a fresh stamp from a process-wide counter, so a holder of data pointers can compare
 * stamps to know when to look them up again.
 */
#include "CStep.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <atomic>

namespace {
// The last data stamp taken (steps are made on several threads).
std::atomic<quint64> g_stepDataStamps{0};

quint64 stepNewDataStamp()
{
    // Relaxed order is enough: the stamp only has to be unique and guards no other memory. The
    // first one is 1.
    return g_stepDataStamps.fetch_add(1, std::memory_order_relaxed) + 1;
}
} // namespace

CStep::CStep(void *owner)
    : fadeTime(0)
    , waitTime(25)
    , owner(owner)
    , dmxFrames(0)
    , stamp(stepNewDataStamp())
{
}

CStep::CStep(const CStep &other)
    : fadeTime(other.fadeTime)
    , waitTime(other.waitTime)
    , owner(other.owner)
    , datas(CDmxFixtureData::copyMap(other.datas))
    , dmxFrames(0)
    , stamp(stepNewDataStamp())
{
    // A copy is checked by this class's rule, whatever the other's kind.
    applyLimits(true);
}

KVLTime CStep::getDuration() const
{
    return KVLTime(getFadeTime().toTicks() + getWaitTime().toTicks());
}

void CStep::applyLimits(bool ownDuration)
{
    // Negative times (a caller's value, or a file's count beyond 31 bits)
    // become 0: a step never starts before its predecessor ends.
    const KVLTime longest(MaxTicks);
    const KVLTime zero;
    if (fadeTime > longest)
        fadeTime = longest;
    else if (fadeTime < zero)
        fadeTime = zero;
    if (waitTime > longest)
        waitTime = longest;
    else if (waitTime < zero)
        waitTime = zero;
    // Judged after the clamping: a fade of -5 and a wait of 0 are both 0 by now, so the wait
    // becomes 1 tick.
    const KVLTime duration = ownDuration ? CStep::getDuration() : getDuration();
    if (duration.toTicks() <= 0)
        waitTime = KVLTime(1);
}

void CStep::normalise()
{
    applyLimits(false);
}

void CStep::setFadeTime(const KVLTime &time)
{
    fadeTime = time;
    normalise();
}

void CStep::setWaitTime(const KVLTime &time)
{
    waitTime = time;
    normalise();
}

CStep::~CStep()
{
    CDmxFixtureData::deleteMap(datas);
}

CFixtureDataMap &CStep::getFixtureDatas()
{
    modified = true;
    stamp = stepNewDataStamp();
    return datas;
}

bool CStep::read(QXmlStreamReader *reader)
{
    // Tick counts: unsigned decimal, low 32 bits taken as signed; absent is 0.
    const auto ticksOf = [reader](const char *name) {
        // A stored 4294967295 comes out as -1, which the limits then turn into 0.
        const quint64 value = reader->attributes().value(QLatin1String(name)).toULongLong();
        return KVLTime(qint32(quint32(value & 0xffffffffu)));
    };
    fadeTime = ticksOf("FADETIME");
    normalise();
    waitTime = ticksOf("WAITTIME");
    normalise();
    while (!reader->atEnd()) {
        const QXmlStreamReader::TokenType token = reader->readNext();
        if (token == QXmlStreamReader::Invalid || reader->hasError())
            break;
        if (token == QXmlStreamReader::EndElement && reader->name() == QLatin1String("STEP"))
            break;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (reader->name() == QLatin1String("FIXTUREDATAS")) {
            // loadMap fills the map directly, not through getFixtureDatas, so the flag and the
            // stamp are set here.
            modified = true;
            stamp = stepNewDataStamp();
            CDmxFixtureData::loadMap(datas, reader);
        } else {
            // Skipping the whole element keeps an end tag named STEP nested inside it from ending
            // the loop early.
            reader->skipCurrentElement();
        }
    }
    // After an XML error the times and data read so far stay in the step.
    return !reader->hasError();
}

bool CStep::write(QXmlStreamWriter *writer) const
{
    writer->writeStartElement(QStringLiteral("STEP"));
    writer->writeAttribute(QStringLiteral("WAITTIME"), QString::number(getWaitTime().toTicks()));
    writer->writeAttribute(QStringLiteral("FADETIME"), QString::number(getFadeTime().toTicks()));
    CDmxFixtureData::saveMap(datas, writer);
    writer->writeEndElement();
    return true;
}
