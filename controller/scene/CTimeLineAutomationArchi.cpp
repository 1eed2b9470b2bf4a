/*
 * Evaluates one automation line of a timeline block at a position, and loads and saves that line
 * as XML. The value, colour, colour list, point and preset getters share one path: findSegment
 * picks the two key points around the position, then the transition of the later one decides
 * between holding, jumping and blending, with progress giving the blend factor. The key points and
 * the owner pointer come from the base class, and the owner leads to the timeline whose lock and
 * mute also count here. An empty line yields a "nothing" result that callers must test for.
 */
#include "CTimeLineAutomationArchi.h"

#include "CTimeLine.h"
#include "CTimeLineBlock.h"

#include <QDebug>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>
#include <exception>

namespace {

// A missing attribute, or any text other than exactly "TRUE", reads as false.
bool subLineFlag(const QXmlStreamAttributes &a, const char *name)
{
    return a.value(QLatin1String(name)) == QLatin1String("TRUE");
}

QString subLineFlagText(bool on)
{
    return on ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

} // namespace

CTimeLineAutomationArchi::CTimeLineAutomationArchi(CTimeLineBlock *owner, int subLine)
    : CTimeLineAutomation(owner, subLine)
    , m_locked(false)
    , m_muted(false)
    , m_lineNumber(-1)
    , m_linkPoints(false)
    , m_interpolate(true)
{
}

// Takes the effective lock and mute of the source, so a copy made from a locked timeline stays
// locked by its own flag even under an unlocked one. Interpolation is not copied: it starts on.
CTimeLineAutomationArchi::CTimeLineAutomationArchi(const CTimeLineAutomationArchi &source, CTimeLineBlock *owner)
    : CTimeLineAutomation(source, owner)
    , m_locked(source.isLocked())
    , m_muted(source.isMuted())
    , m_lineNumber(source.m_lineNumber)
    , m_linkPoints(source.m_linkPoints)
    , m_interpolate(true)
{
}

CTimeLineAutomationArchi::CTimeLineAutomationArchi(const CTimeLineAutomation &source, CTimeLineBlock *owner)
    : CTimeLineAutomation(source, owner)
    , m_locked(false)
    , m_muted(false)
    , m_lineNumber(-1)
    , m_linkPoints(false)
    , m_interpolate(true)
{
    // The source is known only by its base type; when it is not of this class, the defaults set
    // above stay.
    if (auto *archi = dynamic_cast<const CTimeLineAutomationArchi *>(&source)) {
        m_locked = archi->isLocked();
        m_muted = archi->isMuted();
        m_lineNumber = archi->m_lineNumber;
        m_linkPoints = archi->m_linkPoints;
    }
}

CTimeLineAutomationArchi::~CTimeLineAutomationArchi() = default;

// The line's own flag or the timeline's is enough. A line without an owner, or whose block has no
// timeline, depends on its own flag alone.
bool CTimeLineAutomationArchi::isLocked() const
{
    if (m_locked)
        return true;
    CTimeLine *timeLine = m_owner ? m_owner->timeLine() : nullptr;
    return timeLine && timeLine->isLocked();
}

bool CTimeLineAutomationArchi::isMuted() const
{
    if (m_muted)
        return true;
    CTimeLine *timeLine = m_owner ? m_owner->timeLine() : nullptr;
    return timeLine && timeLine->isMuted();
}

// Stores the line's own flags rather than isLocked() and isMuted(), so that applying the state
// later does not turn a timeline's lock or mute into one of the line.
void CTimeLineAutomationArchi::readState(CTimeLineAutomationState &state) const
{
    state.locked = m_locked;
    state.muted = m_muted;
    state.folded = m_folded;
    state.linkPoints = m_linkPoints;
}

void CTimeLineAutomationArchi::applyState(const CTimeLineAutomationState &state)
{
    m_locked = state.locked;
    m_muted = state.muted;
    m_folded = state.folded;
    m_linkPoints = state.linkPoints;
}

// Finds the key points that x lies between. On a point it starts the segment there, except on the
// last, which ends its segment and sets atLast. Outside the points both indices name the nearest
// end, or, with linked points, last and first, so that to < from marks the wrap. With points at
// 10, 20 and 30, x = 20 gives 1 and 2, and x = 35 gives 2 and 2, or 2 and 0 when linked. Callers
// exclude an empty line first.
bool CTimeLineAutomationArchi::findSegment(double x, int &from, int &to, bool &atLast) const
{
    from = -1;
    to = -1;
    atLast = false;
    const int n = m_keyPoints.size();
    if (n == 1) {
        from = to = 0;
        return true;
    }
    const int last = n - 1;
    for (int i = 0; i < n; ++i) {
        const double p = m_keyPoints.at(i)->position();
        if (p == x) {
            if (i != last) {
                from = i;
                to = i + 1;
            } else {
                from = i - 1;
                to = i;
                atLast = true;
            }
            break;
        }
        // For the last point this is its own position, so the test for x beyond the end can use it
        // without reading past the list.
        const double next = m_keyPoints.at(qMin(i + 1, last))->position();
        if (x > p && x < next) {
            from = i;
            to = i + 1;
            break;
        }
        if (x < p && i == 0) {
            from = m_linkPoints ? last : 0;
            to = 0;
            break;
        }
        if (x > next && i == last) {
            from = i;
            to = m_linkPoints ? 0 : i;
            break;
        }
    }
    return from >= 0 && to >= 0;
}

// Eased share of the way from one point to the other, kept within 0 to 1. The curve is that of the
// point being approached.
double CTimeLineAutomationArchi::progress(double x, int from, int to) const
{
    const double pf = m_keyPoints.at(from)->position();
    const double pt = m_keyPoints.at(to)->position();
    double span;
    double a;
    // The wrapped segment runs from the last point over the end of the content to the first. With
    // a length of 100 and points at 80 and 20 the span is 40: x = 90 has covered 10 of it (0.25),
    // x = 10 has covered 30 (0.75).
    if (to < from) {
        const double length = m_owner ? double(m_owner->contentDuration() / 40) : 0.0;
        span = length - pf + pt;
        a = x < pt ? length - pf + x : x - pf;
    } else {
        span = pt - pf;
        a = x - pf;
    }
    // Both indices are equal outside unlinked points and with a single point, giving a zero span;
    // the share is then 0 instead of a division by zero.
    const float p = span == 0.0 ? 0.0f : float(a / span);
    const double e = easedProgress(m_keyPoints.at(to)->transition(), std::isfinite(p) ? p : 0.0f);
    return qBound(0.0, e, 1.0);
}

// Returns -1 when there is no value, which cannot be mistaken for a blended one, as those are
// bounded to 0 to 100. From 20 to 60 at progress 0.25 gives 30.
float CTimeLineAutomationArchi::valueAt(double x) const
{
    int from, to;
    bool atLast;
    if (m_keyPoints.isEmpty() || !findSegment(x, from, to, atLast))
        return -1.0f;
    const CTimeLineKeyPoint *f = m_keyPoints.at(from);
    const CTimeLineKeyPoint *t = m_keyPoints.at(to);
    // Hold keeps the earlier value until x is exactly on the last point, where the segment's end
    // is the current point.
    if (t->transition() == CTimeLineKeyPoint::Hold)
        return atLast ? t->firstValue() : f->firstValue();
    if (t->transition() == CTimeLineKeyPoint::Jump)
        return t->firstValue();
    const double vf = f->firstValue();
    // Without interpolation both ends are equal, so the earlier value stays for the whole segment.
    const double vt = m_interpolate ? t->firstValue() : vf;
    return float(qBound(0.0, vf + (vt - vf) * progress(x, from, to), 100.0));
}

QKvlColor CTimeLineAutomationArchi::colorAt(double x, double q) const
{
    int from, to;
    bool atLast;
    if (m_keyPoints.isEmpty() || !findSegment(x, from, to, atLast))
        return QKvlColor(QColor());
    const CTimeLineKeyPoint *f = m_keyPoints.at(from);
    const CTimeLineKeyPoint *t = m_keyPoints.at(to);
    if (t->transition() == CTimeLineKeyPoint::Hold)
        return atLast ? t->colorAt(q) : f->colorAt(q);
    if (t->transition() == CTimeLineKeyPoint::Jump)
        return t->colorAt(q);
    const QKvlColor cf = f->colorAt(q);
    const QKvlColor ct = m_interpolate ? t->colorAt(q) : cf;
    const double e = progress(x, from, to);
    QKvlColor result;
    result.clear();
    for (int k = 0; k < 9; ++k) {
        const bool hasF = cf.isComponentSet(k);
        const bool hasT = ct.isComponentSet(k);
        // A component set at both ends is always blended. One set at a single end is left out
        // exactly at the other end, so at progress 0 or 1 the result has the same components set
        // as that key point.
        if ((hasF || (e != 0.0 && hasT)) && (hasT || (e != 1.0 && hasF)))
            result.setComponent(k, float(cf.getComponent(k) + (ct.getComponent(k) - cf.getComponent(k)) * e));
    }
    return result;
}

QList<QKvlColor> CTimeLineAutomationArchi::colorsAt(double x) const
{
    int from, to;
    bool atLast;
    if (m_keyPoints.isEmpty() || !findSegment(x, from, to, atLast))
        return {};
    const CTimeLineKeyPoint *f = m_keyPoints.at(from);
    const CTimeLineKeyPoint *t = m_keyPoints.at(to);
    if (t->transition() == CTimeLineKeyPoint::Hold)
        return atLast ? t->colors() : f->colors();
    if (t->transition() == CTimeLineKeyPoint::Jump)
        return t->colors();
    // Colour lists are not mixed: the earlier list stays until progress reaches exactly 1.
    return progress(x, from, to) != 1.0 ? f->colors() : t->colors();
}

// Returns (-1, -1) when there is no point to give; otherwise x and y are blended with the same
// progress.
QPointF CTimeLineAutomationArchi::pointAt(double x) const
{
    int from, to;
    bool atLast;
    if (m_keyPoints.isEmpty() || !findSegment(x, from, to, atLast))
        return QPointF(-1.0, -1.0);
    const CTimeLineKeyPoint *f = m_keyPoints.at(from);
    const CTimeLineKeyPoint *t = m_keyPoints.at(to);
    if (t->transition() == CTimeLineKeyPoint::Hold)
        return atLast ? t->point() : f->point();
    if (t->transition() == CTimeLineKeyPoint::Jump)
        return t->point();
    const QPointF pf = f->point();
    const QPointF pt = m_interpolate ? t->point() : pf;
    return pf + (pt - pf) * progress(x, from, to);
}

CFXLPreset *CTimeLineAutomationArchi::presetAt(double x) const
{
    int from, to;
    bool atLast;
    if (m_keyPoints.isEmpty() || !findSegment(x, from, to, atLast))
        return nullptr;
    // A preset cannot be blended, so the segment's start decides, whatever the transition.
    return m_keyPoints.at(from)->preset();
}

// Expects the reader on the sub-line's start element, since the attributes are read before
// advancing. Existing key points are dropped first. A sub-line without a key point list is
// accepted as empty.
bool CTimeLineAutomationArchi::readXml(QXmlStreamReader &reader)
{
    try {
        const QXmlStreamAttributes a = reader.attributes();
        m_muted = subLineFlag(a, "KVLTLMUTED");
        m_locked = subLineFlag(a, "KVLTLLOCKED");
        m_kind = a.value(QLatin1String("KVLTLTYPE")).toInt();
        m_linkPoints = subLineFlag(a, "KVLTLLINKPOINTS");
        clearKeyPoints();
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.hasError())
                return false;
            if (reader.isEndElement() && reader.name() == QLatin1String("KVLTLSUBLINE"))
                return true;
            if (!reader.isStartElement())
                continue;
            if (reader.name() == QLatin1String("KVLTLKEYPOINTS")) {
                const int expected = readKeyPoints(reader);
                // Leave the reader on the sub-line's end element.
                while (!reader.atEnd() && !reader.hasError()
                       && !(reader.isEndElement() && reader.name() == QLatin1String("KVLTLSUBLINE")))
                    reader.readNext();
                // The load fails when the number of points held differs from the count
                // readKeyPoints returned.
                return expected == m_keyPoints.size();
            }
            // Skipping the whole unknown element keeps its children from being taken for the
            // sub-line's own.
            reader.skipCurrentElement();
        }
        return true;
    } catch (const std::exception &) {
        qWarning() << "CTimeLineBlock::load";
    } catch (...) {
        qWarning() << "CTimeLineBlock::load";
    }
    return false;
}

// Converts the older form, where a point's position is a fraction of one loop, by repeating each
// point for every loop. The kind and point linking are left as they were.
bool CTimeLineAutomationArchi::readOldXml(QXmlStreamReader &reader, int length, float loopCount)
{
    try {
        const QXmlStreamAttributes a = reader.attributes();
        m_muted = subLineFlag(a, "KVLTLMUTED");
        m_locked = subLineFlag(a, "KVLTLLOCKED");
        clearKeyPoints();
        int loops = 0;
        // A zero, negative or non-finite loop count leaves no loops, so no points are inserted; a
        // partial loop counts as one more, up to MaxOldLoops.
        if (std::isfinite(loopCount) && loopCount > 0.0f)
            loops = int(std::ceil(qMin(loopCount, float(MaxOldLoops))));
        // Length of one loop. A length of 100 with 2.5 loops gives a period of 40 and 3 loops, so
        // a point at fraction 0.5 lands on 20, 60 and 100.
        const int period = loopCount > 0.0f && std::isfinite(loopCount) ? int(double(length) / double(loopCount)) : 0;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.hasError())
                break;
            if (reader.isEndElement() && reader.name() == QLatin1String("KVLTLSUBLINE"))
                break;
            if (!reader.isStartElement() || reader.name() != QLatin1String("KVLTLKEYPOINT"))
                continue;
            CTimeLineKeyPoint keyPoint(-1.0f, -1.0f, CTimeLineKeyPoint::Automatic);
            keyPoint.readOldXml(reader);
            // Must be read before the loop, which overwrites the position of the same key point
            // object.
            const float fraction = keyPoint.position();
            for (int i = 0; i < loops && float(i) < loopCount && m_keyPoints.size() < MaxKeyPoints; ++i) {
                keyPoint.setPosition(float(period) * fraction + float(period) * float(i));
                insertKeyPoint(keyPoint);
            }
            reader.skipCurrentElement();
        }
        return true;
    } catch (const std::exception &) {
        qWarning() << "CTimeLineBlock::load";
    } catch (...) {
        qWarning() << "CTimeLineBlock::load";
    }
    return false;
}

// Writes the line's own mute and lock, not those of its timeline. The line number and the
// interpolation flag are not saved.
bool CTimeLineAutomationArchi::writeXml(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(QStringLiteral("KVLTLSUBLINE"));
    writer.writeAttribute(QStringLiteral("KVLTLMUTED"), subLineFlagText(m_muted));
    writer.writeAttribute(QStringLiteral("KVLTLLOCKED"), subLineFlagText(m_locked));
    writer.writeAttribute(QStringLiteral("KVLTLTYPE"), QString::number(m_kind));
    writer.writeAttribute(QStringLiteral("KVLTLLINKPOINTS"), subLineFlagText(m_linkPoints));
    writer.writeStartElement(QStringLiteral("KVLTLKEYPOINTS"));
    writer.writeAttribute(QStringLiteral("KVLTLNB"), QString::number(m_keyPoints.size()));
    for (const CTimeLineKeyPoint *keyPoint : m_keyPoints)
        keyPoint->writeXml(writer);
    writer.writeEndElement();
    writer.writeEndElement();
    return true;
}
