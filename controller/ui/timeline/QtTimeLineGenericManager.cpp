/*
 * Holds the drawing tables and the visible time window of a timeline canvas and converts between
 * milliseconds and pixels. View width, header metric and visible span give one scale, and position
 * conversions, ruler steps and snapping all build on it. Window and size setters pass through
 * updateScale, so the ruler's grid follows them. Zooming and scrolling compute a new window in
 * 64-bit milliseconds and apply it with setVisibleRange. The constructor fills base tables, and
 * initialise fills them again through the virtual functions.
 */
#include "QtTimeLineGenericManager.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRect>
#include <QWidget>

#include <cmath>
#include <iterator>
#include <limits>

namespace {

// A time of that many milliseconds, kept inside the int range.
KVLTime genericManagerMsecs(qint64 msecs)
{
    // Sums made in 64 bits, such as start plus span, stop at the int limits here instead of
    // wrapping in the cast. The limits are symmetric, so a result can be negated without overflow.
    const qint64 bounded = qBound<qint64>(-std::numeric_limits<int>::max(), msecs, std::numeric_limits<int>::max());
    return KVLTime(0, 0, int(bounded));
}

// The ruler's graduation steps, in milliseconds.
const int genericManagerSteps[] = {40,     80,     200,     400,     1000,    2000,     5000,     10000,
                                   15000,  30000,  60000,   120000,  300000,  600000,   900000,   1800000,
                                   3600000, 7200000, 14400000, 28800000, 86400000};

// Metric defaults of the timeline editor before display scaling; entries
// not listed are 0.
const QPair<int, double> genericManagerMetricDefaults[] = {
    {0, 1},   {1, 125}, {3, 12},  {4, 20},  {5, 12},  {6, 6},   {7, 42},  {8, 1},   {9, 1},   {10, 1},
    {11, 10}, {12, 1},  {13, 10}, {14, 22}, {15, 8},  {16, 5},  {17, 14}, {18, 7},  {19, 1},  {20, 1},
    {21, 10}, {22, 8},  {23, 1},  {24, 3},  {25, 1},  {27, 42}, {28, 20}, {31, 1},  {36, 12}, {37, 11},
    {38, 20}, {39, 12}, {40, 2},  {42, 2},  {48, 60}, {49, 10}};

// Level 64 is 500 x 1.25^64, about 797 million ms, which fits an int; from level 69 on the span
// would not.
constexpr int genericManagerMaxLevel = 64;

// A cursor picture: a vertical bar with an arrow pointing left, right or
// both ways.
QPixmap genericManagerCursorPixmap(int kind)
{
    // QCursor uses a pixmap's centre as its default hot spot, so the bar at x 12 of 24 lies under
    // the pointer. Moving the bar would separate the picture from the point that is grabbed.
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The wide black stroke goes first and the thin white one over it, leaving an outline that
    // shows on light and dark rows.
    painter.setPen(QPen(Qt::black, 3));
    painter.drawLine(12, 3, 12, 21);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawLine(12, 3, 12, 21);
    auto arrow = [&painter](bool left) {
        QPolygonF head;
        if (left)
            head << QPointF(2, 12) << QPointF(8, 7) << QPointF(8, 17);
        else
            head << QPointF(22, 12) << QPointF(16, 7) << QPointF(16, 17);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::white);
        painter.drawPolygon(head);
    };
    // Kind 0 draws the left arrow, kind 1 the right one. Each test excludes just the opposite
    // kind, so 2 or another value draws both.
    if (kind != 1)
        arrow(true);
    if (kind != 0)
        arrow(false);
    return pixmap;
}

} // namespace

QtTimeLineGenericManager::QtTimeLineGenericManager()
    : m_visibleStart(0)
    , m_visibleEnd(0, 10, 0)
    , m_scrollLength(0, 20, 0)
    , m_pointerTime(-1)
    , m_editMarkerTime(-1)
{
    // The base tables, so that a manager is usable before a subclass fills
    // its own.
    QtTimeLineGenericManager::initFont();
    QtTimeLineGenericManager::initColors();
    QtTimeLineGenericManager::initMetrics();
    QtTimeLineGenericManager::initPixmaps();
    QtTimeLineGenericManager::resetTransitions();
}

QtTimeLineGenericManager::~QtTimeLineGenericManager() = default;

// Needs the subclass to be under construction or complete, so that the virtual calls reach its
// tables. updateScale comes last because it measures labels with the font and reads metrics 0, 1
// and 15.
void QtTimeLineGenericManager::initialise()
{
    initFont();
    initColors();
    initMetrics();
    initPixmaps();
    resetTransitions();
    updateScale();
}

void QtTimeLineGenericManager::initFont()
{
    m_font = QApplication::font();
    // A size in pixels, unlike one in points, does not follow the screen's DPI.
    m_font.setPixelSize(10);
}

void QtTimeLineGenericManager::initColors()
{
    // Entries not assigned below stay mid grey, so an index under ColorCount gives a valid colour.
    m_colors = QVector<QColor>(ColorCount, QColor(128, 128, 128));
    m_colors[0] = QColor(230, 230, 230);     // text
    m_colors[1] = QColor(150, 150, 150);     // dimmed text
    m_colors[2] = QColor(38, 38, 38);        // header band
    m_colors[3] = QColor(70, 70, 70);        // header separator
    m_colors[6] = QColor(0, 0, 0);           // disabled overlay
    m_colors[9] = QColor(60, 60, 60);        // row separator
    m_colors[12] = QColor(28, 28, 28);       // header column and background
    m_colors[13] = QColor(46, 46, 46);       // time bar
    m_colors[14] = QColor(120, 120, 120);    // ruler graduations
    m_colors[15] = QColor(200, 200, 200);    // ruler labels
    m_colors[16] = QColor(255, 90, 40);      // play cursor
    m_colors[17] = QColor(9, 128, 253);      // end marker
    m_colors[18] = QColor(255, 255, 255, 90); // pointer-time line
    m_colors[19] = QColor(255, 200, 0);      // edit marker
    m_colors[20] = QColor(0, 170, 120);      // cue without a colour
    m_colors[21] = QColor(0, 0, 0, 90);      // past the end
    m_colors[45] = QColor(Qt::transparent);  // navigation track
    m_colors[46] = QColor(90, 90, 90);       // navigation handle
    m_colors[48] = QColor(120, 120, 120);    // hovered handle
    m_colors[49] = QColor(120, 120, 120);    // grips
    m_colors[51] = QColor(9, 128, 253);      // hovered grip
    m_colors[56] = QColor(9, 128, 253, 40);  // rubber band fill
    m_colors[57] = QColor(9, 128, 253);      // rubber band pen
    m_colors[58] = QColor(9, 128, 253);      // drop line
}

void QtTimeLineGenericManager::initMetrics()
{
    // Starting from zeros drops values of an earlier run. The highest key in the defaults, 49,
    // fits the 51 entries; a key of MetricCount or more would write outside the vector.
    m_metrics = QVector<double>(MetricCount, 0.0);
    for (const auto &entry : genericManagerMetricDefaults)
        m_metrics[entry.first] = entry.second;
}

void QtTimeLineGenericManager::initPixmaps()
{
    // Slots 0 to 15 stay null here. The view adds 15 to cursor kinds 2 to 5 to reach slots 17 to
    // 20, so the order of these pictures must match its refreshCursor.
    m_pixmaps = QVector<QPixmap>(PixmapCount);
    m_pixmaps[16] = genericManagerCursorPixmap(2);
    m_pixmaps[17] = genericManagerCursorPixmap(0);
    m_pixmaps[18] = genericManagerCursorPixmap(1);
    m_pixmaps[19] = genericManagerCursorPixmap(0);
    m_pixmaps[20] = genericManagerCursorPixmap(1);
    QPixmap block(12, 12);
    block.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixmap is copied into the table, so the copy
        // holds the finished picture.
        QPainter painter(&block);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(230, 230, 230));
        painter.drawRoundedRect(QRectF(1, 3, 10, 6), 1, 1);
    }
    m_pixmaps[21] = block;
}

QColor QtTimeLineGenericManager::color(int index) const
{
    // An index outside the table gives an invalid QColor instead of reading past the end.
    return m_colors.value(index);
}

double QtTimeLineGenericManager::metric(int index) const
{
    // An unknown index gives 0, the same as a metric that has no default.
    return m_metrics.value(index, 0.0);
}

QPixmap QtTimeLineGenericManager::pixmap(int index) const
{
    return m_pixmaps.value(index);
}

void QtTimeLineGenericManager::setTargetDuration(const KVLTime &duration)
{
    // Stores the value alone; the visible window and the scroll length stay as they are until
    // something such as zoomToFit changes them.
    m_totalDuration = duration;
}

void QtTimeLineGenericManager::setViewSize(const QSize &size)
{
    m_viewSize = size;
    updateScale();
}

void QtTimeLineGenericManager::setVisibleStart(const KVLTime &time)
{
    m_visibleStart = time;
    updateScale();
}

void QtTimeLineGenericManager::setVisibleEnd(const KVLTime &time)
{
    m_visibleEnd = time;
    updateScale();
}

void QtTimeLineGenericManager::setVisibleRange(const KVLTime &start, const KVLTime &end)
{
    // Between the two calls the window joins the new start to the old end, so its span can be
    // wrong or negative for a moment. An override of either setter sees that state, and the second
    // call settles the scale.
    setVisibleStart(start);
    setVisibleEnd(end);
}

double QtTimeLineGenericManager::pixelsPerMsec() const
{
    // A view 1125 wide with a header of 125 leaves 1000 pixels; a span of 10000 ms then gives 0.1
    // pixel per ms.
    const double width = double(m_viewSize.width()) - metric(1);
    const double span = double(visibleSpanMsecs());
    // A result of 0 means "no scale". Callers that divide by it must test for it first, as
    // positionToTime and updateScale do.
    if (width <= 0.0 || span <= 0.0)
        return 0.0;
    return width / span;
}

double QtTimeLineGenericManager::timeToPosition(const KVLTime &time, bool relative) const
{
    // With a visible start of 2000 ms and 0.1 pixel per ms, 5000 ms maps to 300 as a position and
    // to 500 as a length. Subtracting in double avoids int overflow.
    const double msecs = relative ? double(time.totalMsecs()) - double(m_visibleStart.totalMsecs())
                                  : double(time.totalMsecs());
    return msecs * pixelsPerMsec();
}

KVLTime QtTimeLineGenericManager::positionToTime(double x, bool relative) const
{
    const double scale = pixelsPerMsec();
    const qint64 base = relative ? m_visibleStart.totalMsecs() : 0;
    // NaN and infinite positions take the same way out as a missing scale, since they have no
    // integer value to convert to.
    if (scale <= 0.0 || !std::isfinite(x))
        return genericManagerMsecs(base);
    // The cut goes toward zero, so at 0.1 pixel per ms both 0.05 and -0.05 pixels give the base
    // time. The bound must come before the cast, because converting an out-of-range double to an
    // integer is undefined.
    double msecs = std::trunc(x / scale);
    msecs = qBound(-double(std::numeric_limits<int>::max()), msecs, double(std::numeric_limits<int>::max()));
    return genericManagerMsecs(qint64(msecs) + base);
}

QPoint QtTimeLineGenericManager::clampToView(const QPoint &global) const
{
    // The pointer becomes null when the widget is destroyed, and the point is then returned
    // unchanged.
    QWidget *view = m_widget.data();
    if (!view)
        return global;
    const QRect rect(view->mapToGlobal(QPoint(0, 0)), view->size());
    // QRect's right and bottom are the last pixels inside it. In an empty view they lie before
    // left and top, and qMax keeps the limits in the order qBound needs.
    return QPoint(qBound(rect.left(), global.x(), qMax(rect.left(), rect.right())),
                  qBound(rect.top(), global.y(), qMax(rect.top(), rect.bottom())));
}

KVLTime QtTimeLineGenericManager::snapToGrid(const KVLTime &time, int lowerMsecs, int upperMsecs) const
{
    // gridStep() is virtual, so a subclass can snap to another grid and still use this
    // calculation.
    return snapToGrid(time, gridStep(), m_gridOrigin, lowerMsecs, upperMsecs);
}

KVLTime QtTimeLineGenericManager::snapToGrid(const KVLTime &time, double step, int origin, int lowerMsecs,
                                             int upperMsecs)
{
    // The negated comparison also refuses a NaN step, which a plain test for step <= 0 would let
    // through.
    if (!(step > 0.0) || !std::isfinite(step))
        return time;
    const double t = time.totalMsecs();
    const bool hasLower = lowerMsecs >= 0;
    const bool hasUpper = upperMsecs >= 0;
    // With step 40 and origin 0, a time of 130 gives 3.25, rounded to k = 3 and so 120. A lower
    // bound of 125 raises kMin to 4 and the result to 160.
    double k = std::round((t - origin) / step);
    double kMin = -std::numeric_limits<double>::infinity();
    double kMax = std::numeric_limits<double>::infinity();
    // Bounds are rounded inward, the lower one up and the upper one down, so a k between them
    // gives a grid time inside the bounds.
    if (hasLower)
        kMin = std::ceil((double(lowerMsecs) - origin) / step);
    if (hasUpper)
        kMax = std::floor((double(upperMsecs) - origin) / step);
    qint64 result;
    if (kMin > kMax) {
        // No grid time within the bounds: the time itself, kept inside them.
        result = time.totalMsecs();
    } else {
        // This branch has kMin at or below kMax, the order qBound requires. With step 1000 and
        // bounds 1100 to 1900, kMin is 2 and kMax 1, and the other branch runs.
        k = qBound(kMin, k, kMax);
        result = std::llround(origin + k * step);
    }
    // Needed above all when no grid time fits. If the lower bound lies above the upper one, the
    // upper wins because it is applied last.
    if (hasLower && result < lowerMsecs)
        result = lowerMsecs;
    if (hasUpper && result > upperMsecs)
        result = upperMsecs;
    return genericManagerMsecs(result);
}

KVLTime QtTimeLineGenericManager::roundToTick(const KVLTime &time)
{
    const qint64 msecs = time.totalMsecs();
    const qint64 tick = KVLTime::TickMsecs;
    // Floor division, so that the remainder is 0 to 39 for negative times
    // too.
    qint64 quotient = msecs / tick;
    if (msecs % tick != 0 && msecs < 0)
        --quotient;
    // For -50 ms the quotient drops from -1 to -2 and the remainder is 30, so the result is -40.
    // 60 ms has remainder 20 and goes to 40, while 61 ms goes to 80.
    const qint64 remainder = msecs - quotient * tick;
    return genericManagerMsecs((remainder < 21 ? quotient : quotient + 1) * tick);
}

KVLTime QtTimeLineGenericManager::snappedTime(double x, bool relative) const
{
    // Ticks are applied after the grid, so the result is a whole tick even when the grid step is
    // not a multiple of one. No bounds are passed, so the time can be negative and callers must
    // limit it.
    KVLTime t = positionToTime(x, relative);
    if (m_snapping)
        t = snapToGrid(t, -1, -1);
    if (m_roundsToTicks)
        t = roundToTick(t);
    return t;
}

void QtTimeLineGenericManager::zoomToFit(bool reset)
{
    const qint64 target = targetLength().totalMsecs();
    // A target of 3000 ms gives 3300, raised to 5500. A target of 60000 ms gives 66000 and a
    // scroll length of 132000.
    const qint64 length = qMax<qint64>(5500, std::llround(1.1 * double(qMax<qint64>(0, target))));
    m_scrollLength = genericManagerMsecs(2 * length);
    if (reset) {
        setVisibleRange(KVLTime(0), genericManagerMsecs(length));
        return;
    }
    // A window already wider than the length keeps its span. With a length of 66000, a window from
    // 20000 to 30000 becomes 20000 to 86000.
    qint64 start = qMax(0, m_visibleStart.totalMsecs());
    qint64 span = qMax(0, visibleSpanMsecs());
    if (span < length)
        span = length;
    if (start + span > m_scrollLength.totalMsecs())
        start = qMax<qint64>(0, m_scrollLength.totalMsecs() - span);
    setVisibleRange(genericManagerMsecs(start), genericManagerMsecs(start + span));
}

void QtTimeLineGenericManager::resetZoom()
{
    zoomToFit(true);
    m_zoomLevel = levelForSpan(visibleSpanMsecs());
}

int QtTimeLineGenericManager::levelForSpan(int spanMsecs)
{
    // Also catches zero and negative spans, which have no logarithm.
    if (spanMsecs <= MinimumSpanMsecs)
        return 0;
    // Rounds to the nearest level: 5500 ms gives 10.75 and so level 11, whose own span is 5821 ms.
    const double level = std::log(double(spanMsecs) / MinimumSpanMsecs) / std::log(ZoomFactor);
    return qBound(0, int(std::lround(level)), genericManagerMaxLevel);
}

int QtTimeLineGenericManager::spanOfLevel(int level)
{
    level = qBound(0, level, genericManagerMaxLevel);
    return int(std::llround(MinimumSpanMsecs * std::pow(ZoomFactor, level)));
}

void QtTimeLineGenericManager::zoomBy(int steps, const KVLTime &anchor)
{
    const int span = visibleSpanMsecs();
    if (steps == 0)
        return;
    // The level comes from the span on show, not from m_zoomLevel, since the window can also be
    // set by other means. From 5500 ms, one step in goes from level 11 to 10, or 4657 ms.
    const int level = qBound(0, levelForSpan(span) - steps, genericManagerMaxLevel);
    qint64 newSpan = spanOfLevel(level);
    const qint64 widest = qMax<qint64>(m_scrollLength.totalMsecs(), span);
    newSpan = qBound<qint64>(MinimumSpanMsecs, newSpan, qMax<qint64>(MinimumSpanMsecs, widest));
    // Keep the anchor under the same pixel.
    double fraction = 0.0;
    // For a window of 10000 to 20000 and an anchor at 12500 the fraction is 0.25. A new span of
    // 8000 then starts at 12500 - 2000 = 10500.
    if (span > 0)
        fraction = qBound(0.0, double(anchor.totalMsecs() - m_visibleStart.totalMsecs()) / span, 1.0);
    const qint64 anchorMsecs = qBound<qint64>(m_visibleStart.totalMsecs(), anchor.totalMsecs(),
                                              m_visibleStart.totalMsecs() + qMax(span, 0));
    // The start stops at 0, so near the beginning the anchor may leave its pixel rather than the
    // window show negative times.
    const qint64 start = qMax<qint64>(0, anchorMsecs - std::llround(fraction * double(newSpan)));
    m_zoomLevel = level;
    setVisibleRange(genericManagerMsecs(start), genericManagerMsecs(start + newSpan));
}

void QtTimeLineGenericManager::scrollBy(int amount)
{
    if (amount == 0)
        return;
    // At a zoom step of 1000 an amount of 1 moves 50 ms; at 400 it would be 20 ms and is raised to
    // one tick.
    const qint64 step = qMax<qint64>(KVLTime::TickMsecs, std::llround(0.05 * std::fabs(double(amount) * zoomStep())));
    const qint64 span = qMax(0, visibleSpanMsecs());
    qint64 start = qint64(visibleStart().totalMsecs()) + (amount > 0 ? step : -step);
    const qint64 last = qint64(targetDuration().totalMsecs()) - span;
    // This limit must come before the one at 0: for a window wider than the target, last is
    // negative and the start has to end at 0.
    if (start > last)
        start = last;
    if (start < 0)
        start = 0;
    setVisibleRange(genericManagerMsecs(start), genericManagerMsecs(start + span));
}

void QtTimeLineGenericManager::updateScale()
{
    const double scale = pixelsPerMsec();
    // Keeps the earlier steps when there is no scale, so the grid step stays positive.
    if (scale <= 0.0)
        return;
    const double minorSpacing = 8.0 * metric(0);
    QFont rulerFont = m_font;
    rulerFont.setPixelSize(qMax(1, int(metric(15))));
    const double labelWidth = QFontMetrics(rulerFont).horizontalAdvance(QStringLiteral("00m00s00")) + 12.0;
    // Falls back to the largest step when none is wide enough. At 0.05 pixel per ms and a spacing
    // of 8 pixels, 80 ms covers 4 pixels and is too narrow, so 200 ms is taken.
    int minor = genericManagerSteps[std::size(genericManagerSteps) - 1];
    for (int step : genericManagerSteps) {
        if (step * scale >= minorSpacing) {
            minor = step;
            break;
        }
    }
    int label = 0;
    for (int step : genericManagerSteps) {
        // A label must fall on a graduation. With a minor step of 400, 1000 is passed over because
        // it leaves 200, and 2000 can be taken if it is wide enough.
        if (step >= minor && step % minor == 0 && step * scale >= labelWidth) {
            label = step;
            break;
        }
    }
    if (label == 0) {
        // Wider than every step: a multiple of the largest, within int.
        const double multiple = std::ceil(labelWidth / (minor * scale));
        label = int(qMin(double(std::numeric_limits<int>::max() / minor) * minor, multiple * minor));
    }
    m_zoomStep = minor;
    m_labelStep = label;
}

void QtTimeLineGenericManager::resetTransitions()
{
    m_transitions.clear();
    for (qint32 code = 0; code <= 51; ++code)
        m_transitions.append(qMakePair(code, QIcon()));
}

QAction *QtTimeLineGenericManager::createIconAction(const QIcon &icon, const QString &text, QObject *parent, bool)
{
    // A null icon is sent through the virtual createAction, so an override of that shapes these
    // actions too.
    if (icon.isNull())
        return createAction(text, parent, false);
    return new QAction(icon, text, parent);
}

QAction *QtTimeLineGenericManager::createAction(const QString &text, QObject *parent, bool)
{
    // The parent deletes the action; with a null parent that is left to the caller.
    return new QAction(text, parent);
}

QMenu *QtTimeLineGenericManager::createMenu(const QString &title, QWidget *parent)
{
    return new QMenu(title, parent);
}
