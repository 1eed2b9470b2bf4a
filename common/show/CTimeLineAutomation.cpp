/*
 * Stores a curve as key points in ascending position and works out the values between them.
 * Copying and loading both go through insertKeyPoint, which keeps the order that every lookup
 * depends on. Between two neighbours the transition of the later one shapes the segment: it holds,
 * jumps or eases. valueAt gives a plain number, keyPointAt a whole key point of whatever kind, and
 * keyPointsInRange uses keyPointAt to cut a curve at the edges of a range.
 */
#include "CTimeLineAutomation.h"

#include <array>

#include <QDebug>
#include <QEasingCurve>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

CTimeLineAutomation::CTimeLineAutomation(CTimeLineBlock *owner, int subLine)
    : m_folded(false)
    , m_owner(owner)
    , m_kind(subLine)
{
}

CTimeLineAutomation::CTimeLineAutomation(const CTimeLineAutomation &source, CTimeLineBlock *owner)
    : m_folded(source.m_folded)
    , m_owner(owner ? owner : source.m_owner)
    , m_kind(source.m_kind)
{
    // Each key point is duplicated, so both curves can delete their own.
    for (const CTimeLineKeyPoint *keyPoint : source.m_keyPoints)
        insertKeyPoint(*keyPoint);
}

CTimeLineAutomation::~CTimeLineAutomation()
{
    clearKeyPoints();
}

void CTimeLineAutomation::clearKeyPoints()
{
    // The member list is emptied before the deletes, so it never holds a dangling pointer.
    const QList<CTimeLineKeyPoint *> owned = m_keyPoints;
    m_keyPoints.clear();
    qDeleteAll(owned);
}

int CTimeLineAutomation::insertKeyPoint(const CTimeLineKeyPoint &keyPoint)
{
    int position = 0;
    for (int i = 0; i < m_keyPoints.size(); ++i) {
        // Ends up behind the last key point at or before the new one: with positions 0, 50, 50, 80
        // a new 50 goes to index 3. Key points at the same position therefore keep the order of
        // their insertion.
        if (m_keyPoints.at(i)->position() <= keyPoint.position())
            position = i + 1;
    }
    m_keyPoints.insert(position, new CTimeLineKeyPoint(keyPoint));
    return position;
}

void CTimeLineAutomation::removeKeyPoint(int index)
{
    if (index < 0 || index >= m_keyPoints.size())
        return;
    delete m_keyPoints.takeAt(index);
}

namespace {
// One curve per easing type, built once: the engine asks for eased values for
// every beam at every tick and must not build a curve (and allocate) each time.
// Reading a built curve is safe from several threads.
const std::array<QEasingCurve, QEasingCurve::Custom> &timeLineAutomationCurves()
{
    // Initialising a function-local static is thread-safe in C++, so the first callers may arrive
    // together. The array index equals the easing type.
    static const std::array<QEasingCurve, QEasingCurve::Custom> curves = [] {
        std::array<QEasingCurve, QEasingCurve::Custom> built;
        for (int type = 0; type < QEasingCurve::Custom; ++type)
            built[std::size_t(type)] = QEasingCurve(QEasingCurve::Type(type));
        return built;
    }();
    return curves;
}
} // namespace

double CTimeLineAutomation::easedProgress(int transition, double progress)
{
    // Linear, the two step codes (handled by the callers) and any code
    // without an easing shape of its own (the spline types included, which
    // have no control points here) run straight.
    if (transition <= QEasingCurve::Linear || transition > QEasingCurve::CosineCurve)
        return progress;
    // The test above leaves only 1 to CosineCurve, which is inside the array. Some shapes, such as
    // OutBack, go beyond 1 on the way, so the callers must bound the result where a range matters.
    return timeLineAutomationCurves()[std::size_t(transition)].valueForProgress(progress);
}

float CTimeLineAutomation::valueAt(double x) const
{
    // -1 lies outside the 0..100 of interpolated values, so a caller can tell an empty curve from
    // a value of 0.
    if (m_keyPoints.isEmpty())
        return -1.0f;
    const CTimeLineKeyPoint *first = m_keyPoints.first();
    const CTimeLineKeyPoint *last = m_keyPoints.last();
    // Outside the key points the curve runs flat at its first or last value.
    if (x < first->position())
        return first->firstValue();
    if (x > last->position())
        return last->firstValue();
    for (int i = 0; i < m_keyPoints.size(); ++i) {
        const CTimeLineKeyPoint *k = m_keyPoints.at(i);
        // Of several key points at one position the first answers here, while the last starts the
        // next segment. With values 0 and 100 both at position 10, x = 10 gives 0 and the segment
        // after it starts from 100.
        if (double(k->position()) == x)
            return k->firstValue();
        if (i + 1 >= m_keyPoints.size())
            break;
        const CTimeLineKeyPoint *n = m_keyPoints.at(i + 1);
        if (x > k->position() && x < n->position()) {
            // Hold keeps the earlier value until the next key point is reached; Jump takes the
            // later value as soon as x is past the earlier one.
            if (n->transition() == CTimeLineKeyPoint::Hold)
                return k->firstValue();
            if (n->transition() == CTimeLineKeyPoint::Jump)
                return n->firstValue();
            const double span = double(n->position()) - double(k->position());
            const float p = span == 0.0 ? 0.0f : float((x - k->position()) / span);
            const double e = easedProgress(n->transition(), p);
            // From value 20 at position 0 to 60 at position 10, running straight, x = 2.5 gives p
            // = 0.25 and a value of 30.
            const double v = k->firstValue() + (n->firstValue() - k->firstValue()) * e;
            // Cuts off the overshoot of an easing; values returned directly from a key point are
            // not bounded.
            return float(qBound(0.0, v, 100.0));
        }
    }
    // With ascending positions, only an x that compares with nothing (NaN) gets here.
    return first->firstValue();
}

CTimeLineKeyPoint CTimeLineAutomation::keyPointAt(double x, const QList<CTimeLineKeyPoint *> &list)
{
    // Position and value -1 mark the answer for an empty list. The list must be in ascending
    // position, as m_keyPoints is.
    CTimeLineKeyPoint result(-1.0f, -1.0f, CTimeLineKeyPoint::Automatic);
    if (list.isEmpty())
        return result;
    // Beyond either end the nearest key point is copied whole and only its position changes, so
    // its kind and transition survive.
    if (x < list.first()->position()) {
        result = *list.first();
        result.setPosition(float(x));
        return result;
    }
    if (x > list.last()->position()) {
        result = *list.last();
        result.setPosition(float(x));
        return result;
    }
    for (int i = 0; i < list.size(); ++i) {
        const CTimeLineKeyPoint *k = list.at(i);
        if (double(k->position()) == x)
            return *k;
        if (i + 1 >= list.size())
            break;
        const CTimeLineKeyPoint *n = list.at(i + 1);
        if (!(x > k->position() && x < n->position()))
            continue;
        // Starting from a copy of the earlier key point keeps its kind and transition; the switch
        // below replaces just the value.
        result = *k;
        result.setPosition(float(x));
        const int t = n->transition();
        if (t == CTimeLineKeyPoint::Hold)
            return result;
        if (t == CTimeLineKeyPoint::Jump)
            return *n;
        const double span = double(n->position()) - double(k->position());
        const double e = easedProgress(t, span == 0.0 ? 0.0 : (x - k->position()) / span);
        // The earlier key point's kind decides how to blend, so both neighbours are expected to be
        // of the same kind.
        switch (k->kind()) {
        case CTimeLineKeyValue::Color: {
            const QKvlColor ci = k->color();
            const QKvlColor cn = n->color();
            QKvlColor c = ci;
            for (int comp = 0; comp < 9; ++comp) {
                const bool hasI = ci.isComponentSet(comp);
                const bool hasN = cn.isComponentSet(comp);
                // A component set in both colours is blended; one set in neither is passed over.
                // One set only in the later colour is blended in unless e is 0, where the result
                // must still equal the earlier colour.
                if ((hasI || (e != 0.0 && hasN)) && (hasN || (e != 1.0 && hasI)))
                    c.setComponent(comp, float(ci.getComponent(comp)
                                               + (cn.getComponent(comp) - ci.getComponent(comp)) * e));
            }
            result.setColor(c);
            break;
        }
        case CTimeLineKeyValue::Number:
        case CTimeLineKeyValue::PresetValue: {
            const double v = k->firstValue() + (n->firstValue() - k->firstValue()) * e;
            result.setValue(float(qBound(0.0, v, 100.0)));
            break;
        }
        case CTimeLineKeyValue::Point: {
            const QPointF pi = k->point();
            const QPointF pn = n->point();
            // Both coordinates move by the same eased share and, unlike numbers, are not bounded,
            // so an overshooting easing carries the point past its target.
            result.setPoint(pi + (pn - pi) * e);
            break;
        }
        default:
            break;
        }
        return result;
    }
    return result;
}

QList<CTimeLineKeyPoint> CTimeLineAutomation::keyPointsInRange(double from, double to, bool &clipped,
                                                               const QList<CTimeLineKeyPoint *> &list)
{
    clipped = false;
    QList<CTimeLineKeyPoint> result;
    for (const CTimeLineKeyPoint *k : list) {
        // Each key point before the range sets the same edge again, so however many there are, one
        // entry stands for them. With straight segments through 0, 100, 0 at positions 0, 10, 20,
        // the range 5 to 15 gives 50 at 5, 100 at 10 and 50 at 15, and clipped is true.
        if (from > k->position()) {
            const CTimeLineKeyPoint edge = keyPointAt(from, list);
            if (result.isEmpty())
                result.append(edge);
            else
                result[0] = edge;
            clipped = true;
        } else if (to < k->position()) {
            // The first key point past the range yields the closing edge; the rest lie further
            // out, so the loop ends. Without a key point outside the range no edge is added and
            // clipped stays false.
            result.append(keyPointAt(to, list));
            clipped = true;
            break;
        } else {
            result.append(*k);
        }
    }
    return result;
}

int CTimeLineAutomation::readKeyPoints(QXmlStreamReader &reader)
{
    // The count must be taken before the reader moves on, as attributes belong to the current
    // start element.
    const int expected = reader.attributes().value(QLatin1String("KVLTLNB")).toInt();
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError())
            break;
        if (reader.isEndElement() && reader.name() == QLatin1String("KVLTLKEYPOINTS"))
            break;
        if (!reader.isStartElement())
            continue;
        // Key points past the limit are skipped, not stored, so a file announcing 100001 of them
        // fails the count check in load.
        if (reader.name() == QLatin1String("KVLTLKEYPOINT") && m_keyPoints.size() < MaxKeyPoints) {
            CTimeLineKeyPoint keyPoint(-1.0f, -1.0f, CTimeLineKeyPoint::Automatic);
            keyPoint.readXml(reader);
            // Sorting on insertion means the key points may come in any order in the file.
            insertKeyPoint(keyPoint);
        }
        // Runs for every child, so readXml has to leave the reader on the key point's own start
        // element.
        reader.skipCurrentElement();
    }
    return expected;
}

bool CTimeLineAutomation::load(QXmlStreamReader &reader)
{
    m_kind = reader.attributes().value(QLatin1String("KVLTLTYPE")).toInt();
    clearKeyPoints();
    // -1 means no KVLTLKEYPOINTS element was met; such a curve loads as empty and counts as a
    // success.
    int expected = -1;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError())
            break;
        if (reader.isEndElement() && reader.name() == QLatin1String("KVLTLSUBLINE"))
            break;
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("KVLTLKEYPOINTS"))
            expected = readKeyPoints(reader);
        else
            reader.skipCurrentElement();
    }
    if (reader.hasError())
        return false;
    // On a mismatch the key points already read stay in the curve; the caller learns of it by the
    // false result.
    if (expected >= 0 && expected != m_keyPoints.size()) {
        qDebug() << "Wrong number of key points";
        return false;
    }
    return true;
}

bool CTimeLineAutomation::save(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(QStringLiteral("KVLTLSUBLINE"));
    writer.writeAttribute(QStringLiteral("KVLTLTYPE"), QString::number(uint(m_kind)));
    writer.writeStartElement(QStringLiteral("KVLTLKEYPOINTS"));
    // load compares this number with what it reads, so it must match the elements written below.
    writer.writeAttribute(QStringLiteral("KVLTLNB"), QString::number(m_keyPoints.size()));
    for (const CTimeLineKeyPoint *keyPoint : m_keyPoints)
        keyPoint->writeXml(writer);
    writer.writeEndElement();
    writer.writeEndElement();
    return true;
}
