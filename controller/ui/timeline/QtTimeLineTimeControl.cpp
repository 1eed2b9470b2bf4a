/*
 * Paints a timeline's ruler, cue flags and edit marker, and turns mouse events into the drag of
 * one cue. Times become x positions through the manager, and drawing and hit testing share
 * cueRect, so a flag is hit where it is painted. A press stores the cue's time, moves write a new
 * time into the bar's own cue list, and a release or cancelPress ends the hold. That list is a
 * copy filled by the owner: nothing here changes the scene.
 */
#include "QtTimeLineTimeControl.h"

#include "QKvlStyle.h"
#include "QtTimeLineGenericManager.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

// The manager is borrowed and not deleted here; positionOf, cueRect and both draw methods test it
// for null.
QtTimeLineTimeControl::QtTimeLineTimeControl(QtTimeLineGenericManager *manager)
    : m_manager(manager)
    , m_pointerTime(-1)
    , m_editMarkerTime(-1)
{
}

QtTimeLineTimeControl::~QtTimeLineTimeControl() = default;

void QtTimeLineTimeControl::setVisibleRange(const KVLTime &start, const KVLTime &end)
{
    m_visibleStart = start;
    m_visibleEnd = end;
}

void QtTimeLineTimeControl::appendCue(const KVLTime &time, const QString &name, const QString &text,
                                      const QColor &color)
{
    m_cues.append(Cue{time, name, text, color});
}

void QtTimeLineTimeControl::updateCue(int index, const KVLTime &time, const QString &name, const QString &text,
                                      const QColor &color)
{
    if (index < 0 || index >= m_cues.size())
        return;
    m_cues[index] = Cue{time, name, text, color};
}

void QtTimeLineTimeControl::removeCue(int index)
{
    if (index < 0 || index >= m_cues.size())
        return;
    m_cues.removeAt(index);
    // Later cues move down by one, so the current index follows its cue: with cue 3 current,
    // removing cue 1 makes it 2. Removing the current cue itself leaves none current.
    if (m_currentCue == index)
        m_currentCue = -1;
    else if (m_currentCue > index)
        --m_currentCue;
}

void QtTimeLineTimeControl::clearCues()
{
    m_cues.clear();
    // With no current cue, moves of a button still held are consumed but no longer index the
    // emptied list.
    m_currentCue = -1;
    m_cueDragging = false;
}

double QtTimeLineTimeControl::positionOf(const KVLTime &time) const
{
    if (!m_manager)
        return m_rect.left();
    // The manager's position counts from the bar's left edge: a bar at 200 and a position of 50
    // give x = 250.
    return m_rect.left() + m_manager->timeToPosition(time, true);
}

QRectF QtTimeLineTimeControl::cueRect(int index) const
{
    // The empty rectangle contains no point, so cueAt needs no check of its own.
    if (index < 0 || index >= m_cues.size() || !m_manager)
        return QRectF();
    QFont font = m_manager->font();
    // The same pixel size as in draw, so the measured width fits the painted name.
    font.setPixelSize(qMax(1, int(m_manager->metric(15))));
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(m_cues.at(index).name) + m_manager->metric(16) + 2.0;
    const double height = m_rect.height() / 2.0;
    // At least 6 pixels wide, so that a flag stays big enough to grab. It fills the upper half of
    // the bar and starts at the cue's time.
    return QRectF(positionOf(m_cues.at(index).time), m_rect.top(), qMax(width, 6.0), height);
}

int QtTimeLineTimeControl::cueAt(const QPointF &point) const
{
    for (int i = m_cues.size() - 1; i >= 0; --i) {
        if (cueRect(i).contains(point))
            return i;
    }
    return -1;
}

QColor QtTimeLineTimeControl::cueColor(int index) const
{
    // An index outside the list gives a default Cue, whose invalid colour also falls back to the
    // manager's.
    const QColor c = m_cues.value(index).color;
    return c.isValid() ? c : m_manager->color(20);
}

QString QtTimeLineTimeControl::rulerText(const KVLTime &time, int stepMsecs)
{
    // Negative times read as zero. As an example, 83250 ms splits into 1 minute, 23 seconds and 25
    // hundredths: "01m23s25" with a step of 250, "01m23s" with a step of 1000. From an hour on the
    // step no longer matters, and 3725000 ms gives "1h02m05".
    const qint64 total = qMax(0, time.totalMsecs());
    const qint64 hours = total / 3600000;
    const qint64 minutes = (total / 60000) % 60;
    const qint64 seconds = (total / 1000) % 60;
    const qint64 hundredths = (total % 1000) / 10;
    auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    if (hours > 0)
        return QStringLiteral("%1h%2m%3").arg(hours).arg(two(minutes), two(seconds));
    if (stepMsecs % 1000 == 0)
        return QStringLiteral("%1m%2s").arg(two(minutes), two(seconds));
    return QStringLiteral("%1m%2s%3").arg(two(minutes), two(seconds), two(hundredths));
}

void QtTimeLineTimeControl::draw(QPainter *painter)
{
    if (!painter || !m_manager || m_rect.isEmpty())
        return;
    painter->save();
    // Flags and labels may start left of the bar or run past its right end; the clip cuts them
    // there.
    painter->setClipRect(m_rect);
    painter->fillRect(m_rect, m_manager->color(13));
    const double start = m_visibleStart.totalMsecs();
    const double end = m_visibleEnd.totalMsecs();
    const double minor = m_manager->zoomStep();
    const int label = m_manager->labelStep();
    QFont font = m_manager->font();
    font.setPixelSize(qMax(1, int(m_manager->metric(15))));
    painter->setFont(font);
    // A zero step would divide by zero below, and an empty window or scale has nothing to mark.
    if (minor > 0.0 && end > start && m_manager->pixelsPerMsec() > 0.0) {
        // Widens the window to whole steps: 1200 to 2900 ms with a step of 500 gives k from 2 to
        // 6, marks at 1000 to 3000. This way a label that began before the left edge is still
        // partly drawn.
        const qint64 first = qint64(std::floor(start / minor));
        const qint64 last = qint64(std::ceil(end / minor));
        // Never more graduations than pixels.
        if (last - first <= qint64(m_rect.width()) + 2) {
            for (qint64 k = qMax<qint64>(0, first); k <= last; ++k) {
                // Each time is k times the step, rounded once. Adding up a fractional step would
                // let the error grow along the ruler.
                const qint64 t = qint64(std::llround(k * minor));
                // The half pixel puts the thin line in the middle of a pixel column instead of
                // across two.
                const double x = std::floor(positionOf(KVLTime(0, 0, int(t)))) + 0.5;
                // With graduations every 250 ms and labels every 1000, each fourth mark is tall
                // and has text.
                const bool labelled = label > 0 && t % label == 0;
                const double h = labelled ? m_rect.height() * 0.5 : m_rect.height() * 0.2;
                painter->setPen(m_manager->color(14));
                painter->drawLine(QPointF(x, m_rect.bottom() - h), QPointF(x, m_rect.bottom()));
                if (labelled) {
                    // Small text on the bar's colour: it reads (7:1 of the
                    // colour keeps 4.5:1 where the glyphs are drawn).
                    painter->setPen(QKvlStyle::readableTextColor(m_manager->color(13), m_manager->color(15), 7.0));
                    // Labels along the top, graduations along the bottom.
                    painter->drawText(QPointF(x + 3.0, m_rect.top() + m_manager->metric(15) + 2.0),
                                      rulerText(KVLTime(0, 0, int(t)), label));
                }
            }
        }
    }
    // Cue flags.
    for (int i = 0; i < m_cues.size(); ++i) {
        // Painted after the ruler, so a flag covers the labels under it. Ascending order puts
        // later cues on top, which cueAt relies on by searching backwards.
        const QRectF r = cueRect(i);
        const QColor c = cueColor(i);
        painter->fillRect(r, i == m_currentCue ? c.lighter(130) : c);
        painter->setPen(QColor(Qt::white));
        painter->drawText(r.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_cues.at(i).name);
    }
    if (!QtTimeLineGenericManager::isNoTime(m_editMarkerTime)) {
        const double x = positionOf(m_editMarkerTime);
        painter->setPen(QPen(m_manager->color(19), 1));
        painter->drawLine(QPointF(x, m_rect.top()), QPointF(x, m_rect.bottom()));
    }
    painter->setPen(m_manager->color(3));
    painter->drawLine(QPointF(m_rect.left(), m_rect.bottom() + 0.5), QPointF(m_rect.right(), m_rect.bottom() + 0.5));
    painter->restore();
}

void QtTimeLineTimeControl::drawCueLines(QPainter *painter)
{
    if (!painter || !m_manager || m_listHeight <= 0.0)
        return;
    painter->save();
    const QRectF area(m_rect.left(), m_rect.bottom(), m_rect.width(), m_listHeight);
    // Keeps the line of a cue scrolled out of the window from running through what lies beside the
    // bar's width.
    painter->setClipRect(area);
    for (int i = 0; i < m_cues.size(); ++i) {
        QColor c = cueColor(i);
        c.setAlpha(160);
        const double x = std::floor(positionOf(m_cues.at(i).time)) + 0.5;
        painter->setPen(QPen(c, 1, Qt::DashLine));
        painter->drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }
    painter->restore();
}

bool QtTimeLineTimeControl::keyPress(QKeyEvent *)
{
    return false;
}

bool QtTimeLineTimeControl::doubleClick(QMouseEvent *event)
{
    // A double click in the bar is claimed, but nothing is done with it.
    return event && m_rect.contains(event->localPos());
}

bool QtTimeLineTimeControl::mousePress(QMouseEvent *event)
{
    if (!event || !m_rect.contains(event->localPos()))
        return false;
    m_cueDragging = false;
    // A press beside the flags gives -1 and so clears the current cue; the press is still taken.
    m_currentCue = cueAt(event->localPos());
    // Only the left button takes hold of a cue; another button's press
    // only makes it current (the right one opens its menu, which takes the
    // release).
    m_pressed = event->button() == Qt::LeftButton;
    if (!m_pressed)
        return true;
    m_pressPos = event->localPos();
    if (m_currentCue >= 0)
        m_pressCueTime = m_cues.at(m_currentCue).time;
    return true;
}

void QtTimeLineTimeControl::cancelPress()
{
    // Without a drag there is nothing to restore. The index is tested because cues may have been
    // removed since the press.
    if (m_cueDragging && m_currentCue >= 0 && m_currentCue < m_cues.size())
        m_cues[m_currentCue].time = m_pressCueTime;
    m_pressed = false;
    m_cueDragging = false;
}

bool QtTimeLineTimeControl::mouseMove(QMouseEvent *event)
{
    if (!event || !m_pressed)
        return false;
    // The left button let go where this bar did not see it (a menu or
    // another window took the release): the cue goes back.
    if (!(event->buttons() & Qt::LeftButton)) {
        cancelPress();
        return true;
    }
    if (m_currentCue < 0 || !m_manager || !m_manager->isEditable())
        return true;
    // Below the platform's drag distance a press stays a click and the time is untouched. Once the
    // drag has begun the test is skipped, so the cue can also return close to its start.
    if (!m_cueDragging && (event->localPos() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return true;
    m_cueDragging = true;
    // Starts from the cue's pressed time plus the pointer's travel, so the flag keeps its offset
    // to the pointer: a cue at 100 pressed at 108 and pulled to 128 goes to 120, before snapping.
    const double x = m_manager->timeToPosition(m_pressCueTime, true) + event->localPos().x() - m_pressPos.x();
    KVLTime t = m_manager->snappedTime(x, true);
    if (t.totalMsecs() < 0)
        t = KVLTime(0);
    m_cues[m_currentCue].time = t;
    return true;
}

bool QtTimeLineTimeControl::mouseRelease(QMouseEvent *)
{
    if (!m_pressed)
        return false;
    // The moved time stays in the list and the cue stays current, so both can still be read after
    // the flags are cleared.
    m_pressed = false;
    m_cueDragging = false;
    return true;
}
