/*
 * Answers time and fade questions for a block, moves its settings in and out of a params record,
 * and reads and writes its list of automations as XML. Start, duration and loop count are read
 * through virtual getters, so a subclass that overrides one also changes the end time, the fade
 * clipping and the copies made here. An edit goes through getParams, then applyParams, which hands
 * the values to the setters in a fixed order. The list of automations holds plain pointers:
 * adding, removing and clearing never delete an object.
 */
#include "CTimeLineBlock.h"

#include "CTimeLineAutomation.h"
#include "QtKvlWord.h"

#include <QDebug>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace {

// The narrowing to int loses nothing for the values passed here: a content length is an int
// already, and a wrapped position is no larger than the content length.
KVLTime fromMsecs(qint64 ms)
{
    return KVLTime().addMsecs(int(ms));
}

// Only the label is looked up for translation; the value is appended as it is.
QString propertyLine(const char *label, const QString &value)
{
    return QtKvlWord::tr(QString::fromUtf8(label), 0, -1, false) + QStringLiteral(" : ") + value;
}

} // namespace

CTimeLineBlock::CTimeLineBlock(CTimeLine *timeLine)
    : m_name(QStringLiteral("New Block"))
    , m_timeLine(timeLine)
    , m_duration(1) // one tick
    , m_loopCount(1.0f)
    , m_customLoop(false)
    , m_wrapRackPosition(true)
    , m_link(false)
    , m_index(-1)
    , m_linkedNext(nullptr)
{
}

// The source's answers are copied rather than its raw fields: with the custom loop off, a stored
// count of 3 arrives here as 1. Index and next link start unset because they describe the source's
// place, and the sub-line kinds start empty. Each automation is duplicated and bound to this
// block, so the two blocks share none.
CTimeLineBlock::CTimeLineBlock(const CTimeLineBlock &source)
    : QKvlUuidManager()
    , m_name(source.name())
    , m_timeLine(source.m_timeLine)
    , m_rackPosition(source.m_rackPosition)
    , m_startTime(source.startTime())
    , m_duration(source.duration())
    , m_fadeIn(source.effectiveFadeIn())
    , m_fadeOut(source.effectiveFadeOut())
    , m_loopCount(source.loopCount())
    , m_customLoop(source.m_customLoop)
    , m_wrapRackPosition(source.m_wrapRackPosition)
    , m_link(source.m_link)
    , m_index(-1)
    , m_linkedNext(nullptr)
{
    for (const CTimeLineAutomation *automation : source.m_automations)
        m_automations.append(new CTimeLineAutomation(*automation, this));
}

CTimeLineBlock::~CTimeLineBlock()
{
    // The subclass owns and deletes the automations.
    m_automations.clear();
    m_subLineKinds.clear();
}

KVLTime CTimeLineBlock::endTime() const
{
    return startTime() + duration();
}

KVLTime CTimeLineBlock::effectiveFadeIn() const
{
    // The stored fade stays as set, so a block that is shortened and then lengthened again gets
    // its full fade back.
    return m_fadeIn > duration() ? duration() : m_fadeIn;
}

KVLTime CTimeLineBlock::effectiveFadeOut() const
{
    return m_fadeOut > duration() ? duration() : m_fadeOut;
}

bool CTimeLineBlock::containsTime(const KVLTime &t) const
{
    return t.totalMsecs() >= 0 && t.totalMsecs() <= duration().totalMsecs();
}

// With a duration of 1000 ms, a fade-in of 200 and a fade-out of 400, t = 100 gives 100 / 200 =
// 0.5 and t = 800 gives 1 - (800 + 400 - 1000) / 400 = 0.5. Where the two fades overlap, the lower
// level wins.
float CTimeLineBlock::getFadeLevel(const KVLTime &time) const
{
    const float t = float(time.totalMsecs());
    float level = 1.0f;
    const float fadeIn = float(effectiveFadeIn().totalMsecs());
    if (t < fadeIn)
        level = t / fadeIn;
    const float fadeOut = float(effectiveFadeOut().totalMsecs());
    const float d = float(duration().totalMsecs());
    // The comparison is strict, so without a fade-out the level at exactly t = duration is still
    // the one from the fade-in step; with a fade-out it has reached 0 there.
    if (d - fadeOut < t) {
        // Past the end without a fade-out there is nothing left to show.
        level = fadeOut > 0.0f ? std::min(1.0f - (t + fadeOut - d) / fadeOut, level) : 0.0f;
    }
    // Outside the block the formulas leave 0..1; a level never does.
    return std::clamp(level, 0.0f, 1.0f);
}

void CTimeLineBlock::getParams(params &p) const
{
    // The fades are handed over as set, not clipped, so that applying the record again does not
    // shorten them for good.
    p.name = m_name;
    p.timeLine = m_timeLine;
    p.duration = duration();
    p.startTime = startTime();
    p.rackPosition = m_rackPosition;
    p.fadeIn = m_fadeIn;
    p.fadeOut = m_fadeOut;
    p.loopCount = loopCount();
    p.customLoop = m_customLoop;
    p.wrapRackPosition = m_wrapRackPosition;
    p.link = m_link;
}

void CTimeLineBlock::applyParams(const params &p)
{
    m_name = p.name;
    setTimeLine(p.timeLine);
    setDuration(p.duration);
    setStartTime(p.startTime);
    // This must come before the rack position is handled, because the branch below reads the new
    // flag and not the old one.
    setWrapRackPosition(p.wrapRackPosition);

    // An unchanged position is left alone, so a stored position outside the content is not wrapped
    // merely because another setting was edited.
    if (p.rackPosition.totalMsecs() != m_rackPosition.totalMsecs()) {
        const qint64 content = contentDuration();
        if (keepsRackPosition() || !m_wrapRackPosition || content <= 0) {
            // Without a content length there is nothing to wrap into.
            setRackPosition(p.rackPosition);
        } else {
            // With a content of 1000 ms, 2300 wraps to 300 and -300 wraps to 1000 - 300 = 700.
            // Negative positions need their own formula because % keeps the sign of the dividend
            // in C++.
            const qint64 position = p.rackPosition.totalMsecs();
            const qint64 wrapped = position >= 0 ? position % content
                                                 : content - ((-position % content) % content);
            setRackPosition(fromMsecs(wrapped));
        }
    }

    setFadeIn(p.fadeIn);
    setFadeOut(p.fadeOut);
    m_customLoop = p.customLoop;
    setLoopCount(p.loopCount);
}

QString CTimeLineBlock::propertyList() const
{
    const QStringList lines{
        propertyLine("Name", name()),
        propertyLine("Start time", startTime().toString(false)),
        propertyLine("Duration", duration().toString(false)),
        propertyLine("Content Duration", fromMsecs(contentDuration()).toString(false)),
        propertyLine("Fade in", m_fadeIn.toString(false)),
        propertyLine("Fade out", m_fadeOut.toString(false)),
    };
    return lines.join(QLatin1Char('\n'));
}

CTimeLineAutomation *CTimeLineBlock::getAutomation(int subLine) const
{
    // The first automation of the kind wins, so the order in the list matters if two share a kind.
    for (CTimeLineAutomation *automation : m_automations) {
        if (automation->kind() == subLine)
            return automation;
    }
    return nullptr;
}

void CTimeLineBlock::addAutomation(CTimeLineAutomation *automation, int index)
{
    if (!automation || m_automations.contains(automation))
        return;
    // An index beyond the end is treated like a negative one and appends, since QList::insert
    // needs an index within the list.
    if (index < 0 || index > m_automations.size())
        m_automations.append(automation);
    else
        m_automations.insert(index, automation);
}

void CTimeLineBlock::removeAutomation(CTimeLineAutomation *automation)
{
    // The object is only taken off the list and stays alive; whoever removes it still has to see
    // to its deletion.
    m_automations.removeOne(automation);
}

bool CTimeLineBlock::saveSubLines(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(QStringLiteral("KVLTLSUBLINES"));
    // loadSubLines compares this count with what it has read, so it has to match the number of
    // elements written below.
    writer.writeAttribute(QStringLiteral("KVLTLNB"), QString::number(m_automations.size()));
    for (const CTimeLineAutomation *automation : m_automations)
        automation->save(writer);
    writer.writeEndElement();
    return true;
}

// New automations are added to those already held and the total is compared with the stored count,
// so the list should be empty before the call. A missing count reads as 0. When the result is
// false, the automations read so far stay in the block.
bool CTimeLineBlock::loadSubLines(QXmlStreamReader &reader)
{
    const int expected = reader.attributes().value(QLatin1String("KVLTLNB")).toInt();
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == QLatin1String("KVLTLSUBLINES"))
            break;
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("KVLTLSUBLINE")) {
            auto *automation = new CTimeLineAutomation(this, 0);
            automation->load(reader);
            m_automations.append(automation);
        } else {
            // Skipping the whole unknown element keeps the loop from taking a sub-line nested
            // inside it for one of its own.
            reader.skipCurrentElement();
        }
    }
    if (expected != m_automations.size()) {
        qDebug() << "Wrong number of sublines";
        return false;
    }
    return !reader.hasError();
}
