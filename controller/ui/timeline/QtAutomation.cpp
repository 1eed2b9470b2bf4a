/*
 * Holds, draws and edits a curve of points, each with a position as a fraction of the width of
 * m_rect and a value that grows upwards. Changes to the points mark the cached picture dirty, and
 * draw() copies that picture until it has to be rendered again. pointPos() gives painting, hit
 * tests and drags the same place for a point. A press settles selection and drag anchor, moves go
 * through placeDragged(), and the release reports the edit to the callback. Selection, hover and
 * anchor name points by their index in m_points.
 */
#include "QtAutomation.h"

#include "CFXLPreset.h"
#include "QTooltipLabel.h"
#include "QtAutomationEditingCallBack.h"
#include "QtAutomationTransition.h"
#include "QtTimeLineGenericManager.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

QPen automationPen(const QBrush &brush, double width)
{
    // The square cap lets automationStroke() split a line into separate segments: each reaches
    // half the pen width past its ends and so covers the corners. With another cap the strokes
    // would all take the slower polyline branch.
    QPen pen(brush, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    return pen;
}

QColor automationOpaque(const QColor &color)
{
    // Drops the alpha, since automationStroke() takes its fast branch only for a colour with alpha
    // 255. A half transparent red becomes full red.
    return QColor(color.red(), color.green(), color.blue());
}

int automationRoundHalfUp(double value)
{
    // Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2. A plain cast would cut
    // towards zero and squeeze the pixels left of and above the origin.
    return int(std::floor(value + 0.5));
}

// Distance from p to the segment a-b.
double automationDistanceToSegment(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF d = b - a;
    const double length2 = d.x() * d.x() + d.y() * d.y();
    // Ends that coincide give no direction, so t stays 0 and the distance is the one to a. t is
    // held to 0..1, so a point beyond an end is measured to that end: for p (5, 3) and the segment
    // (0, 0) to (4, 0), t is 20 / 16, cut to 1, and the distance is sqrt(1 + 9).
    double t = 0.0;
    if (length2 > 0.0)
        t = qBound(0.0, ((p.x() - a.x()) * d.x() + (p.y() - a.y()) * d.y()) / length2, 1.0);
    const QPointF q = a + t * d - p;
    return std::sqrt(q.x() * q.x() + q.y() * q.y());
}

// The polyline with the points that lie within tolerance of the line through
// their neighbours left out (Douglas-Peucker, without recursion). An eased
// segment holds a point per pixel: stroking them all costs most of the
// painting of a row, while the points kept draw the same pixels.
QPolygonF automationSimplified(const QPolygonF &path, double tolerance)
{
    const int n = path.size();
    if (n < 3)
        return path;
    std::vector<char> keep(std::size_t(n), 0);
    keep.front() = 1;
    keep.back() = 1;
    // The spans still to be looked at are index pairs on a heap-allocated stack, so a long path
    // cannot use up the call stack. Their order does not matter, as each span only marks points
    // between its own ends.
    std::vector<std::pair<int, int>> spans;
    spans.emplace_back(0, n - 1);
    while (!spans.empty()) {
        const auto span = spans.back();
        spans.pop_back();
        double farthest = -1.0;
        int index = -1;
        for (int i = span.first + 1; i < span.second; ++i) {
            const double d = automationDistanceToSegment(path.at(i), path.at(span.first), path.at(span.second));
            if (d > farthest) {
                farthest = d;
                index = i;
            }
        }
        // A span without inner points leaves index at -1 and is finished. With a tolerance of
        // 0.25, the path (0, 0), (1, 1.6), (2, 3), (3, 0) first keeps (2, 3), which is 3 away from
        // the chord. In the left half (1, 1.6) is only about 0.06 off its new chord and is
        // dropped.
        if (index >= 0 && farthest > tolerance) {
            keep[std::size_t(index)] = 1;
            spans.emplace_back(span.first, index);
            spans.emplace_back(index, span.second);
        }
    }
    QPolygonF kept;
    kept.reserve(n);
    for (int i = 0; i < n; ++i) {
        // Repeated points are left out too. render() appends the lines of neighbouring points one
        // after the other, so the end of one line and the start of the next coincide.
        if (keep[std::size_t(i)] && (kept.isEmpty() || kept.last() != path.at(i)))
            kept << path.at(i);
    }
    return kept;
}

// Strokes the polyline. A wide pen of one opaque colour under a plain
// translation goes as separate square-capped segments: the raster engine
// fills those directly, where a polyline goes through the general stroker
// and path filler (several times slower). Opaque segments overlapping at the
// joins leave the same pixels as the joined line, up to the edge shading.
void automationStroke(QPainter *painter, const QPolygonF &path, const QPen &pen)
{
    // With an alpha below 255 the overlaps at the joins would be blended twice, and without square
    // caps gaps would show at the corners, so such pens go through drawPolyline(). So does a
    // gradient brush, which drawInner() uses between points of different colours.
    const bool direct = pen.widthF() > 1.0 && pen.brush().style() == Qt::SolidPattern && pen.color().alpha() == 255
        && pen.capStyle() == Qt::SquareCap && painter->transform().type() <= QTransform::TxTranslate;
    painter->setPen(pen);
    if (!direct || path.size() < 3) {
        painter->drawPolyline(path);
        return;
    }
    QVector<QLineF> lines;
    lines.reserve(path.size() - 1);
    for (int i = 1; i < path.size(); ++i)
        lines.append(QLineF(path.at(i - 1), path.at(i)));
    painter->drawLines(lines);
}

// Half a device pixel in the painter's units.
double automationTolerance(const QPainter *painter)
{
    // The tolerance shrinks as the device ratio grows: 0.25 units at a ratio of 1 and 0.125 at 2,
    // a quarter of a device pixel in both cases. A ratio below 1 counts as 1, and so does a
    // painter that is null or has no device.
    const double ratio = (painter && painter->device()) ? painter->device()->devicePixelRatioF() : 1.0;
    return 0.25 / qMax(1.0, ratio);
}

} // namespace

// Manager and callback may both be null: their uses below are guarded, and without a manager the
// menu is built from plain Qt objects with untranslated texts. The destructor deletes neither of
// them.
QtAutomation::QtAutomation(QtTimeLineGenericManager *manager, QtAutomationEditingCallBack *callback,
                           bool transitionsEnabled, bool addOnDoubleClick)
    : m_manager(manager)
    , m_callback(callback)
    , m_addOnDoubleClick(addOnDoubleClick)
    , m_transitionsEnabled(transitionsEnabled)
{
}

QtAutomation::~QtAutomation()
{
    // The value tip of a hovered point goes with the envelope.
    if (m_hoveredPoint >= 0 && m_valuesShown)
        QTooltipLabel::scheduleHide();
    m_selection.clear();
    m_points.clear();
    // The menu is a child of the manager's widget, not of the envelope, so it would outlive the
    // object whose m_picked its actions write to.
    if (m_menu)
        m_menu->deleteLater();
}

// ---------------------------------------------------------------- settings

void QtAutomation::setRect(const QRectF &rect)
{
    if (rect == m_rect)
        return;
    // The picture is drawn in local pixels: only a new size changes it.
    if (rect.size() != m_rect.size())
        markDirty();
    // Stored last, because the test above needs the old size. The other way round a resize would
    // go unnoticed and draw() would go on copying a picture of the old size.
    m_rect = rect;
}

void QtAutomation::setStyle(const QtAutomationStyle &style)
{
    // Copied field by field, without the two marker pictures: renderMarkers() makes those from the
    // new colours and sizes, and pictures in the given style are ignored. Points already in the
    // list keep their own style, as insertPoint() stores a copy of m_style in each.
    m_style.fillColor = style.fillColor;
    m_style.selectedFillColor = style.selectedFillColor;
    m_style.outlineColor = style.outlineColor;
    m_style.selectedOutlineColor = style.selectedOutlineColor;
    m_style.markerShape = style.markerShape;
    m_style.extraColor = style.extraColor;
    m_style.transition = style.transition;
    m_style.markerSize = style.markerSize;
    m_style.markerPenWidth = style.markerPenWidth;
    m_style.curveWidth = style.curveWidth;
    m_style.curveBorder = style.curveBorder;
    renderMarkers();
    markDirty();
}

void QtAutomation::setMargins(float top, float bottom)
{
    // An unchanged value returns early in this and the following setters, so they can be called on
    // each refresh without causing a new rendering. The margins are pixels kept free above and
    // below the curve.
    if (top == m_topMargin && bottom == m_bottomMargin)
        return;
    m_topMargin = top;
    m_bottomMargin = bottom;
    markDirty();
}

void QtAutomation::setValueRange(double minValue, double maxValue)
{
    if (minValue == m_minValue && maxValue == m_maxValue)
        return;
    // Stored point values are left alone when the range changes; pointPos() clamps them to it when
    // it places them.
    m_minValue = minValue;
    m_maxValue = maxValue;
    markDirty();
}

void QtAutomation::setDefaultValue(double value)
{
    if (value == m_defaultValue)
        return;
    m_defaultValue = value;
    markDirty();
}

void QtAutomation::setPresetBandVisible(bool visible)
{
    if (visible == m_presetBandVisible)
        return;
    m_presetBandVisible = visible;
    markDirty();
}

void QtAutomation::setCollapsed(bool collapsed)
{
    if (collapsed == m_collapsed)
        return;
    // Collapsed, the points lie on one line at half height: pointPos() and markerRect() ignore the
    // values, and placeDragged() changes positions only.
    m_collapsed = collapsed;
    markDirty();
}

void QtAutomation::setValuesShown(bool shown)
{
    if (shown == m_valuesShown)
        return;
    m_valuesShown = shown;
    markDirty();
}

void QtAutomation::setEditable(bool editable)
{
    if (editable == m_editable)
        return;
    m_editable = editable;
    markDirty();
}

void QtAutomation::setLinkEntryExit(bool available, bool on)
{
    // The first flag does more than offer the menu entry: it also holds drags within 0 to 1 and
    // limits snapping to the horizontal direction. The joined drawing of entry and exit needs the
    // second flag as well and at least two points.
    m_linkAvailable = available;
    m_linkOn = on;
}

// ---------------------------------------------------------------- points

void QtAutomation::renumber()
{
    // The stored index has to equal the place in the list, so this follows each insertion and
    // removal, which shift the points behind.
    for (int i = 0; i < m_points.size(); ++i)
        m_points[i].index = i;
}

int QtAutomation::insertPoint(double position, double value)
{
    QtAutomationPoint p;
    // qBound() needs its lower bound not to exceed the upper one. A range given the wrong way
    // round, such as 1 to 0, therefore collapses to m_minValue.
    p.value = qBound(m_minValue, value, qMax(m_minValue, m_maxValue));
    p.position = position;
    p.style = m_style;
    int at = 0;
    // Points at the same position are passed as well, so a new point lands behind its equals: 0.5
    // put into 0.2, 0.5, 0.9 gets index 2. Two points at one position make a vertical step, and
    // the new one becomes its far side. The walk relies on ascending positions.
    while (at < m_points.size() && m_points.at(at).position <= position)
        ++at;
    m_points.insert(at, p);
    renumber();
    markDirty();
    return at;
}

void QtAutomation::removePoint(int index)
{
    if (index >= 0 && index < m_points.size()) {
        m_points.removeAt(index);
        markDirty();
        renumber();
        // Hover and anchor are reset when they would lie past the new end. If four of five points
        // remain, the last segment is 2, so a hovered segment 3 is dropped.
        if (m_hoveredPoint >= m_points.size())
            m_hoveredPoint = -1;
        if (m_hoveredSegment >= m_points.size() - 1)
            m_hoveredSegment = -1;
        if (m_dragAnchor >= m_points.size())
            m_dragAnchor = -1;
    }
    // The removed index leaves the selection before the others are shifted, or it would stay and
    // name the point that took its place. A selection of 1, 3, 4 becomes 2, 3 once point 1 is
    // gone.
    m_selection.removeAll(index);
    if (index >= 0) {
        for (int &listed : m_selection) {
            if (listed > index)
                --listed;
        }
    }
}

void QtAutomation::clearPoints()
{
    // With no points left an index kept anywhere would lie out of range, so selection, hover and
    // anchor are reset together with the list.
    m_selection.clear();
    m_points.clear();
    m_hoveredPoint = -1;
    m_hoveredSegment = -1;
    m_dragAnchor = -1;
    markDirty();
}

void QtAutomation::setPointPosition(int index, double position)
{
    if (index < 0 || index >= m_points.size())
        return;
    double &stored = m_points[index].position;
    if (stored == position)
        return;
    // Neither the range nor the order is checked here. insertPoint(), segmentAt() and curveYAt()
    // expect ascending positions, so a caller has to keep the point between its neighbours, as
    // placeDragged() does.
    stored = position;
    markDirty();
}

void QtAutomation::setPointValue(int index, double value)
{
    if (index < 0 || index >= m_points.size())
        return;
    double &stored = m_points[index].value;
    if (stored == value)
        return;
    // Taken as given; placeDragged() and keyPressEvent() limit the value before they call.
    stored = value;
    markDirty();
}

void QtAutomation::setPointTransition(int index, qint32 code)
{
    if (index < 0 || index >= m_points.size() || m_points.at(index).style.transition == code)
        return;
    // The code stored in a point shapes the segment that ends at it: the line from point 2 to
    // point 3 is changed through index 3. The code of point 0 shapes no segment.
    m_points[index].style.transition = code;
    markDirty();
}

void QtAutomation::setPointKind(int index, qint32 kind)
{
    if (index < 0 || index >= m_points.size() || m_points.at(index).style.markerShape == kind)
        return;
    // MarkerPreset is looked up in each point when it is painted or hit, while the choice between
    // square and circle is made from the envelope's own m_style.
    m_points[index].style.markerShape = kind;
    markDirty();
}

void QtAutomation::setPointPreset(int index, CFXLPreset *preset)
{
    if (index < 0 || index >= m_points.size())
        return;
    QtAutomationPoint &p = m_points[index];
    if (p.preset == preset)
        return;
    p.preset = preset;
    // Range and picture are copied when the preset is set, and valueText() and drawMarker() work
    // from these copies. Without a preset both raw limits are 0, which makes valueText() show
    // percent.
    if (preset) {
        p.rawMin = preset->dmxStart;
        p.rawMax = preset->dmxEnd;
        p.presetPicture = QPixmap::fromImage(preset->getIcon(128));
    } else {
        p.rawMin = 0;
        p.rawMax = 0;
        p.presetPicture = QPixmap();
    }
    markDirty();
}

void QtAutomation::setPointPixmap(int index, const QPixmap &pixmap)
{
    // cacheKey() tells pictures apart without comparing pixels: copies of one pixmap share the
    // key, while an equal picture rendered anew has another one and counts as a change.
    if (index < 0 || index >= m_points.size() || m_points.at(index).presetPicture.cacheKey() == pixmap.cacheKey())
        return;
    m_points[index].presetPicture = pixmap;
    markDirty();
}

void QtAutomation::setPointRawRange(int index, qint32 rawMin, qint32 rawMax)
{
    if (index < 0 || index >= m_points.size())
        return;
    QtAutomationPoint &p = m_points[index];
    if (p.rawMin == rawMin && p.rawMax == rawMax)
        return;
    p.rawMin = rawMin;
    p.rawMax = rawMax;
    markDirty();
}

void QtAutomation::setPointColors(int index, const QColor &normal, const QColor &selected, const QColor &extra)
{
    if (index < 0 || index >= m_points.size())
        return;
    QtAutomationStyle &s = m_points[index].style;
    const QColor fill = automationOpaque(normal);
    const bool changed = fill != s.fillColor;
    s.fillColor = fill;
    // An invalid selected colour stands for the normal fill, and an invalid extra colour leaves
    // the stored one as it is. automationOpaque() would turn an invalid colour into black, hence
    // the tests.
    s.selectedFillColor = selected.isValid() ? automationOpaque(selected) : normal;
    if (extra.isValid())
        s.extraColor = automationOpaque(extra);
    if (changed)
        markDirty();
}

void QtAutomation::setPointSelected(int index, bool selected)
{
    if (index < 0 || index >= m_points.size())
        return;
    // Selection is kept twice, as a flag in the point and as an index in m_selection, and both
    // change together here. The list holds an index once and in the order of selecting, not
    // sorted; its first entry is where a Shift click starts its range.
    m_points[index].selected = selected;
    if (selected) {
        if (!m_selection.contains(index)) {
            m_selection.append(index);
            markDirty();
        }
    } else if (m_selection.removeOne(index)) {
        markDirty();
    }
}

void QtAutomation::clearSelection()
{
    // The flags are cleared while the list still tells which points carry them. Entries outside
    // the list of points are skipped.
    for (int listed : qAsConst(m_selection)) {
        if (listed >= 0 && listed < m_points.size())
            m_points[listed].selected = false;
    }
    m_selection.clear();
    markDirty();
}

// ---------------------------------------------------------------- geometry

double QtAutomation::offsetTop() const
{
    // Collapsed gives 0 even with the band switched on, as the single line is then laid out over
    // the whole rectangle.
    return (m_presetBandVisible && !m_collapsed) ? m_presetBandHeight : 0.0;
}

double QtAutomation::offsetTop2() const
{
    // Differs from offsetTop() only when collapsed. With a band of 20 pixels both give 20 while
    // the open row shows it and both give 0 in an open row without it; in a collapsed row
    // offsetTop() gives 0 and this gives 20.
    return (m_presetBandVisible || m_collapsed) ? m_presetBandHeight : 0.0;
}

double QtAutomation::plotHeight() const
{
    // The height that is left for the curve including its margins: a row of 100 with an open band
    // of 20 leaves 80.
    return (m_presetBandVisible && !m_collapsed) ? m_rect.height() - m_presetBandHeight : m_rect.height();
}

QRectF QtAutomation::areaRect(int area) const
{
    // These rectangles lie in the coordinates of m_rect itself, unlike pointPos(), markerRect()
    // and presetRect(), which count from its top left corner. The band is an empty rectangle when
    // it is neither shown nor stands for a collapsed row.
    switch (area) {
    case AreaMargins:
        return m_rect.adjusted(0, m_topMargin, 0, -m_bottomMargin);
    case AreaPresetBand:
        if (m_presetBandVisible || m_collapsed)
            return QRectF(m_rect.left(), m_rect.top(), m_rect.width(), m_presetBandHeight);
        return QRectF();
    case AreaPlot:
        if (m_presetBandVisible && !m_collapsed)
            return m_rect.adjusted(0, m_presetBandHeight, 0, 0);
        return m_rect;
    default:
        return m_rect;
    }
}

// Gives pixels relative to the top left corner of m_rect. With a plot 100 high, margins of 10 and
// no band, value 0.25 lies at y = 0.75 * 80 + 10 = 70; the 1 - v turns values upwards while y
// grows downwards. An index out of range gives the origin, which cannot be told from a real point
// there.
QPointF QtAutomation::pointPos(int index) const
{
    if (index < 0 || index >= m_points.size())
        return QPointF();
    const QtAutomationPoint &p = m_points.at(index);
    const double x = m_rect.width() * p.position;
    if (m_collapsed)
        return QPointF(x, (m_rect.height() - m_topMargin - m_bottomMargin) / 2.0 + m_topMargin);
    const double v = qBound(m_minValue, p.value, qMax(m_minValue, m_maxValue));
    return QPointF(x, (1.0 - v) * (plotHeight() - m_topMargin - m_bottomMargin) + offsetTop() + m_topMargin);
}

QRectF QtAutomation::markerRect(int index) const
{
    if (index < 0 || index >= m_points.size())
        return QRectF();
    const QtAutomationPoint &p = m_points.at(index);
    const double s = m_style.markerSize;
    const double x = m_rect.width() * p.position;
    double y;
    if (m_collapsed)
        y = (m_rect.height() - m_topMargin - m_bottomMargin) / 2.0 + m_topMargin;
    else
        y = (1.0 - p.value) * (plotHeight() - m_topMargin - m_bottomMargin) + offsetTop() + m_topMargin;
    return QRectF(x - s / 2.0, y - s / 2.0, s, s);
}

QRectF QtAutomation::presetRect(int index) const
{
    if (index < 0 || index >= m_points.size())
        return QRectF();
    // The picture is a square as high as the band without its margins and starts at the point's x
    // instead of being centred on it. A band of 40 with margins of 4 gives 32 by 32 pixels.
    const double side = m_presetBandHeight - m_topMargin - m_bottomMargin;
    return QRectF(m_rect.width() * m_points.at(index).position, m_topMargin, side, side);
}

QPointF QtAutomation::pixelToPoint(const QPointF &pixel) const
{
    const double w = m_rect.width();
    const double h = plotHeight();
    const double span = h - m_topMargin - m_bottomMargin;
    // Reverses pointPos() for an open row: with a plot 100 high, margins of 10 and no band, y = 70
    // gives 1 - 60 / 80 = 0.25. The position is not limited, so a pixel left of the row gives a
    // negative one. An empty width gives 0 and a plot no higher than its margins gives m_minValue,
    // which avoids dividing by zero.
    const double position = w > 0.0 ? pixel.x() / w : 0.0;
    const double cut = qMax(0.0, qMin(pixel.y() - offsetTop2() - m_topMargin, h - m_bottomMargin));
    const double value = span > 0.0 ? 1.0 - cut / span : m_minValue;
    return QPointF(position, value);
}

int QtAutomation::pointAt(const QPointF &pixel, bool column) const
{
    // Pointer and marker centre are rounded the same way and compared as whole pixels. A marker
    // reaches half its size, cut to an integer, to both sides: size 9 gives 4 pixels.
    const int px = automationRoundHalfUp(pixel.x());
    const int py = automationRoundHalfUp(pixel.y());
    const int h = int(m_style.markerSize) / 2;
    const int top = int(offsetTop2());
    const int bottom = int(plotHeight());
    // The first hit wins, so of overlapping points the one with the lowest index is taken. With
    // column set, the marker's height is ignored and a pixel above or below it in the plot counts
    // as well.
    for (int i = 0; i < m_points.size(); ++i) {
        if (m_points.at(i).style.markerShape == QtAutomationStyle::MarkerPreset && presetRect(i).contains(px, py))
            return i;
        const QPointF c = pointPos(i);
        const int x = automationRoundHalfUp(c.x());
        const int y = automationRoundHalfUp(c.y());
        if (column) {
            if (px >= x - h && px <= x + h && py >= top && py <= bottom)
                return i;
        } else if (px >= x - h && px <= x + h && py >= y - h && py <= y + h) {
            return i;
        }
    }
    return -1;
}

int QtAutomation::segmentAt(const QPointF &pixel) const
{
    if (m_style.markerShape == QtAutomationStyle::MarkerPreset)
        return -1;
    const int px = automationRoundHalfUp(pixel.x());
    const int py = automationRoundHalfUp(pixel.y());
    const int s = int(m_style.markerSize);
    for (int i = 0; i + 1 < m_points.size(); ++i) {
        const QPointF p0 = pointPos(i);
        const QPointF p1 = pointPos(i + 1);
        // Two pixels of slack at both ends make a vertical segment, whose points share one x, wide
        // enough to be hit.
        const double left = p0.x() - 2.0;
        const double right = p0.x() + std::abs(p1.x() - p0.x()) + 2.0;
        if (px < left || px > right || py < 0 || py > m_rect.height())
            continue;
        // The curve's height at the pointer's column is the middle of the hit band: y 50 with a
        // marker size of 8 takes pixels 46 to 54. The first segment whose columns hold the pointer
        // decides, and a miss there ends the search.
        const int y = int(QtAutomationTransition::segmentY(m_points.at(i + 1).style.transition, p0.x(), p0.y(),
                                                            p1.x(), p1.y(), px));
        const int top = y - s / 2;
        if (py >= top && py <= top + s)
            return i;
        return -1;
    }
    return -1;
}

double QtAutomation::curveYAt(double x) const
{
    // Without points the curve is the flat line at the default value that render() draws.
    if (m_points.isEmpty())
        return (1.0 - m_defaultValue) * (plotHeight() - m_topMargin - m_bottomMargin) + offsetTop2() + m_topMargin;
    // Left of the first point and right of the last one the curve counts as level, also when entry
    // and exit are linked.
    const QPointF first = pointPos(0);
    if (x < first.x())
        return first.y();
    const QPointF last = pointPos(m_points.size() - 1);
    if (x >= last.x())
        return last.y();
    for (int i = 0; i + 1 < m_points.size(); ++i) {
        const QPointF p0 = pointPos(i);
        const QPointF p1 = pointPos(i + 1);
        // The interval is half open, so a column shared by two segments belongs to the right one.
        // A vertical segment contains no x at all and is passed over.
        if (x >= p0.x() && x < p1.x())
            return QtAutomationTransition::segmentY(m_points.at(i + 1).style.transition, p0.x(), p0.y(), p1.x(),
                                                    p1.y(), x);
    }
    return last.y();
}

QString QtAutomation::valueText(int index) const
{
    if (index < 0 || index >= m_points.size())
        return QString();
    const QtAutomationPoint &p = m_points.at(index);
    // Percent has two decimals, so 0.5 reads 50.00%. Otherwise the value is spread over the raw
    // range and its fraction cut off: 0.57 in a range of 10 to 20 gives 15.7 and reads 15.
    if ((m_manager && m_manager->valuesInPercent()) || p.rawMax < 1)
        return QString::number(p.value * 100.0, 'f', 2) + QLatin1Char('%');
    return QString::number(int((p.rawMax - p.rawMin) * p.value + p.rawMin));
}

int QtAutomation::currentTransitionAt(const QPointF &pixel) const
{
    // The marker is asked first, as it covers the ends of its segments. A point answers with the
    // code of the segment that ends at it, a segment with the code of its right-hand point.
    const int a = pointAt(pixel);
    if (a >= 0)
        return m_points.at(a).style.transition;
    const int g = segmentAt(pixel);
    if (g >= 0)
        return m_points.at(g + 1).style.transition;
    return QtAutomationTransition::NoTransition;
}

bool QtAutomation::isSegmentSelected(int segment) const
{
    // No list of segments is kept: a segment is selected when both its end points are, which is
    // also how a click on a segment selects it.
    return m_selection.contains(segment) && m_selection.contains(segment + 1);
}

// ---------------------------------------------------------------- drawing

void QtAutomation::renderMarkers()
{
    const double s = m_style.markerSize;
    const double a = qApp ? qApp->devicePixelRatio() : 1.0;
    // The pictures are made in device pixels and tagged with the ratio: size 8 at a ratio of 2
    // gives 16 by 16 pixels that are painted as 8 by 8. At least one pixel keeps QPainter from
    // getting a null pixmap. A shape that is neither square nor circle leaves them transparent.
    const int side = qMax(1, int(s * a));
    auto make = [&](const QColor &pen, const QColor &brush) {
        QPixmap picture(side, side);
        picture.setDevicePixelRatio(a);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(automationPen(pen, m_style.markerPenWidth));
        painter.setBrush(brush);
        if (m_style.markerShape == QtAutomationStyle::MarkerSquare)
            painter.drawRect(QRectF(0, 0, s, s));
        else if (m_style.markerShape == QtAutomationStyle::MarkerCircle)
            painter.drawEllipse(QRectF(0, 0, s, s));
        return picture;
    };
    m_style.markerPixmap = make(m_style.outlineColor, m_style.fillColor);
    m_style.selectedMarkerPixmap = make(m_style.selectedOutlineColor, m_style.selectedFillColor);
}

bool QtAutomation::draw(QPainter *painter, const QRectF &target, float *offset)
{
    const float ratio = (painter && painter->device()) ? float(painter->device()->devicePixelRatioF()) : 1.0f;
    // A picture made for another device ratio would be scaled and look blurred, so a change of
    // ratio counts as a change of content.
    if (!m_cache.isNull() && float(m_cache.devicePixelRatioF()) != ratio)
        m_dirty = true;
    const bool force = m_manager && m_manager->isForceRepaint();
    // The result tells whether the curve was rendered: a copy of the unchanged picture returns
    // false. A manager that forces a repaint gets a new rendering even of an unchanged curve.
    if (!m_dirty && !force && !m_cache.isNull()) {
        painter->drawPixmap(target.topLeft(), m_cache);
        return false;
    }
    // The size is rounded in logical pixels first and scaled afterwards: a width of 100.4 at a
    // ratio of 1.5 gives 100 and then 150 pixels. The lower limit of 1 keeps the pixmap valid for
    // an empty target.
    const int w = qMax(1, automationRoundHalfUp(target.width()));
    const int h = qMax(1, automationRoundHalfUp(target.height()));
    const QSize pixels(qMax(1, automationRoundHalfUp(w * ratio)), qMax(1, automationRoundHalfUp(h * ratio)));
    // The picture of the last rendering is reused when its size holds.
    if (m_cache.size() != pixels || float(m_cache.devicePixelRatioF()) != ratio) {
        m_cache = QPixmap(pixels);
        m_cache.setDevicePixelRatio(ratio);
    }
    // A reused pixmap still holds the last curve, so it is wiped first. The block below ends its
    // painter before the pixmap itself is drawn to the target.
    m_cache.fill(Qt::transparent);
    {
        QPainter p(&m_cache);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        render(&p, offset ? *offset : 0.0f);
    }
    // A drag step marks the picture dirty and so comes through here, which keeps the tip's text in
    // step with the dragged value.
    if (m_valuesShown)
        showValueTip();
    painter->drawPixmap(target.topLeft(), m_cache);
    m_dirty = false;
    return true;
}

namespace {

// The lines one point draws: entry (point 0), the segment to the next point,
// exit (last point). Each entry is a polyline with its start and end colours'
// point indexes.
struct AutomationLine
{
    QPolygonF path;
    int from;
    int to;
    int kind; // 0 entry, 1 segment, 2 exit
};

} // namespace

// Over all indexes each line comes exactly once: with three points, index 0 gives the entry and
// the first segment, index 1 the second segment and index 2 the exit. A single point gives both
// entry and exit. offset shifts the lines horizontally.
static QList<AutomationLine> automationLinesOf(const QtAutomation &a, int i, float offset, bool linked, double top,
                                               double bottom)
{
    QList<AutomationLine> lines;
    const int n = a.pointCount();
    const double w = a.rect().width();
    const QPointF pi = a.pointPos(i);
    const QPointF shift(offset, 0.0);
    if (i == 0) {
        // Linked, the entry starts at the last point moved one width to the left, so the curve
        // runs in through the left edge as if it repeated. Otherwise it is a level line from the
        // edge to the first point.
        AutomationLine entry{{}, n - 1, 0, 0};
        if (linked)
            entry.path << a.pointPos(n - 1) + shift - QPointF(w, 0.0) << pi + shift;
        else
            entry.path << QPointF(offset, pi.y()) << pi + shift;
        lines << entry;
    }
    if (i + 1 < n) {
        const QPointF p1 = a.pointPos(i + 1);
        AutomationLine seg{QtAutomationTransition::segmentPath(a.point(i + 1).style.transition, pi.x(), pi.y(),
                                                               p1.x(), p1.y(), top, bottom),
                           i, i + 1, 1};
        seg.path.translate(shift);
        lines << seg;
    }
    if (i == n - 1) {
        AutomationLine exit{{}, n - 1, 0, 2};
        // Linked, the exit ends where the line towards the first point of the next round crosses
        // the right edge. With a width of 100, the last point at (80, 20) and the first at (20,
        // 60), the span is 40 and ye = 20 + 40 * 20 / 40 = 40. The linked entry crosses the left
        // edge at the same height.
        double ye = pi.y();
        if (linked) {
            const QPointF p0 = a.pointPos(0);
            const double span = w - pi.x() + p0.x();
            if (span > 0.0)
                ye = pi.y() - (pi.y() - p0.y()) * (w - pi.x()) / span;
        }
        exit.path << pi + shift << QPointF(offset + w, ye);
        lines << exit;
    }
    return lines;
}

void QtAutomation::render(QPainter *painter, float offset)
{
    const double w = m_rect.width();
    if (m_points.isEmpty()) {
        const double y = (1.0 - m_defaultValue) * (plotHeight() - m_topMargin - m_bottomMargin) + offsetTop2()
            + m_topMargin;
        painter->setPen(automationPen(m_style.fillColor, m_style.curveBorder));
        painter->drawLine(QPointF(0, y), QPointF(w, y));
        return;
    }
    // One colour along the whole curve (nothing highlighted, every point in
    // the same fill): the curve is stroked as one polyline per layer, which
    // draws the same lines with proper joins at a fraction of the cost.
    bool plain = m_hoveredSegment < 0;
    // Besides the fill colours the selection is tested, because a selected segment is drawn in
    // other colours than the rest and needs the separate strokes below.
    for (int i = 0; plain && i < m_points.size(); ++i) {
        plain = m_points.at(i).style.fillColor == m_points.first().style.fillColor
            && (i == 0 || !isSegmentSelected(i - 1));
    }
    if (plain) {
        const bool linked = m_linkAvailable && m_linkOn && m_points.size() >= 2;
        const double top = m_topMargin + offsetTop();
        const double bottom = plotHeight() - m_bottomMargin;
        QPolygonF curve;
        for (int i = 0; i < m_points.size(); ++i) {
            for (const AutomationLine &line : automationLinesOf(*this, i, offset, linked, top, bottom))
                curve << line.path;
        }
        // Simplified once for both layers, so outline and inner line follow the very same points.
        curve = automationSimplified(curve, automationTolerance(painter));
        // The border comes from two strokes, the full width in the outline colour and a narrower
        // one on top. A width of 6 with a border of 1 leaves an inner line of 4 and one pixel of
        // outline on each side. If the border takes up the whole width, the inner line is left
        // out.
        if (m_style.curveBorder > 0.0f) {
            automationStroke(painter, curve, automationPen(m_style.outlineColor, m_style.curveWidth));
        }
        if (m_style.curveWidth - 2.0f * m_style.curveBorder > 0.0f) {
            automationStroke(painter, curve,
                             automationPen(m_points.first().style.fillColor, m_style.curveWidth - 2.0 * m_style.curveBorder));
        }
        // The markers follow the whole curve, so no line runs over them.
        for (int i = 0; i < m_points.size(); ++i)
            drawMarker(painter, i, offset);
        return;
    }
    // Here the points are painted one after the other. The segment that starts at point i ends
    // below the marker of point i + 1, which is painted one round later, so this has to run in
    // ascending order.
    for (int i = 0; i < m_points.size(); ++i) {
        if (m_style.curveBorder > 0.0f)
            drawOutline(painter, i, offset);
        if (m_style.curveWidth - 2.0f * m_style.curveBorder > 0.0f)
            drawInner(painter, i, offset);
        drawMarker(painter, i, offset);
    }
}

void QtAutomation::drawOutline(QPainter *painter, int index, float offset)
{
    const bool linked = m_linkAvailable && m_linkOn && m_points.size() >= 2;
    const double top = m_topMargin + offsetTop();
    const double bottom = plotHeight() - m_bottomMargin;
    for (const AutomationLine &line : automationLinesOf(*this, index, offset, linked, top, bottom)) {
        QColor color = m_style.outlineColor;
        // Only segments light up. Entry and exit have no segment index that could be selected or
        // hovered.
        if (line.kind == 1 && (isSegmentSelected(index) || m_hoveredSegment == index))
            color = m_style.selectedOutlineColor;
        automationStroke(painter, automationSimplified(line.path, automationTolerance(painter)),
                         automationPen(color, m_style.curveWidth));
    }
}

void QtAutomation::drawInner(QPainter *painter, int index, float offset)
{
    const bool linked = m_linkAvailable && m_linkOn && m_points.size() >= 2;
    const double top = m_topMargin + offsetTop();
    const double bottom = plotHeight() - m_bottomMargin;
    const double width = m_style.curveWidth - 2.0 * m_style.curveBorder;
    for (const AutomationLine &line : automationLinesOf(*this, index, offset, linked, top, bottom)) {
        if (line.path.size() < 2)
            continue;
        const QtAutomationStyle &s0 = m_points.at(line.from).style;
        const QtAutomationStyle &s1 = m_points.at(line.to).style;
        QBrush brush;
        if (line.kind != 1) {
            // For entry and exit, from names the last point and to the first, so a linked line
            // blends from the last point's colour to the first one's. Without a blend the line
            // takes the colour of the point it touches.
            if (linked && s0.fillColor != s1.fillColor) {
                QLinearGradient g(line.path.first(), line.path.last());
                g.setColorAt(0.0, s0.fillColor);
                g.setColorAt(1.0, s1.fillColor);
                brush = QBrush(g);
            } else {
                brush = QBrush(line.kind == 0 ? m_points.first().style.fillColor : m_points.last().style.fillColor);
            }
        } else {
            const bool highlighted = isSegmentSelected(index) || m_hoveredSegment == index;
            const QColor c0 = highlighted ? s0.selectedFillColor : s0.fillColor;
            const QColor c1 = highlighted ? s1.selectedFillColor : s1.fillColor;
            const int code = s1.transition;
            const bool differ = s0.fillColor != s1.fillColor;
            const QPointF a = pointPos(index) + QPointF(offset, 0);
            const QPointF b = pointPos(index + 1) + QPointF(offset, 0);
            // Cut segments are not blended: the whole line takes the colour of its left point.
            if (differ && (code == QtAutomationTransition::CutIn || code == QtAutomationTransition::CutOut)) {
                brush = QBrush(c0);
            } else if (differ && QtAutomationTransition::isEased(code)) {
                QLinearGradient g(a, b);
                const double span = b.x() - a.x();
                g.setColorAt(0.0, c0);
                // One stop per pixel column makes the colour follow the same easing as the height.
                // With a span of 100, stop 25 sits at 0.25 and mixes in the share ease(code, 0.25)
                // of the right colour. That share is held to 0..1, since an easing that overshoots
                // would push the colour parts outside their two ends.
                for (int k = 0; k < span; ++k) {
                    const double e = qBound(0.0, QtAutomationTransition::ease(code, k / span), 1.0);
                    g.setColorAt(k / span, QColor(int(c0.red() + (c1.red() - c0.red()) * e),
                                                  int(c0.green() + (c1.green() - c0.green()) * e),
                                                  int(c0.blue() + (c1.blue() - c0.blue()) * e)));
                }
                g.setColorAt(1.0, c1);
                brush = QBrush(g);
            } else if (differ) {
                QLinearGradient g(a, b);
                g.setColorAt(0.0, c0);
                g.setColorAt(1.0, c1);
                brush = QBrush(g);
            } else {
                brush = QBrush(c0);
            }
        }
        automationStroke(painter, automationSimplified(line.path, automationTolerance(painter)),
                         automationPen(brush, width));
    }
}

void QtAutomation::drawMarker(QPainter *painter, int index, float offset)
{
    const QtAutomationPoint &p = m_points.at(index);
    const bool highlighted = p.selected || m_selection.contains(index) || m_hoveredPoint == index
        || m_hoveredSegment == index || m_hoveredSegment + 1 == index;
    if (p.style.markerShape == QtAutomationStyle::MarkerPreset && m_presetBandVisible) {
        QRectF square = presetRect(index).translated(offset, 0);
        // Draws the frame, a line over the full height of the row at the left side of the square,
        // which marks the exact position, and the picture if there is one.
        auto paint = [&](const QRectF &r) {
            painter->setPen(automationPen(p.style.fillColor, m_style.curveBorder));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(r);
            painter->drawLine(QPointF(r.left(), 0), QPointF(r.left(), m_rect.height()));
            if (!p.presetPicture.isNull())
                painter->drawPixmap(r, p.presetPicture, QRectF(p.presetPicture.rect()));
        };
        paint(square);
        // A first point that does not sit at the left edge shows its preset a second time at that
        // edge.
        if (index == 0 && square.left() > 0)
            paint(QRectF(0, square.top(), square.width(), square.height()));
        // A collapsed row shows the preset alone; its marker is left out.
        if (m_collapsed)
            return;
    }
    const QRectF marker = markerRect(index).translated(offset, 0);
    // Points in the envelope's own colour share the two ready pictures of renderMarkers(). A point
    // with a fill of its own gets a picture made during each rendering.
    if (p.style.fillColor == m_style.fillColor) {
        painter->drawPixmap(marker.topLeft(), highlighted ? m_style.selectedMarkerPixmap : m_style.markerPixmap);
        return;
    }
    const double s = m_style.markerSize;
    const double pen = m_style.markerPenWidth;
    const double a = qApp ? qApp->devicePixelRatio() : 1.0;
    const int side = qMax(1, int(s * a));
    QPixmap picture(side, side);
    picture.setDevicePixelRatio(a);
    picture.fill(Qt::transparent);
    {
        QPainter mp(&picture);
        mp.setRenderHint(QPainter::Antialiasing);
        mp.setBrush(p.style.fillColor);
        mp.setPen(automationPen(highlighted ? m_style.selectedOutlineColor : m_style.outlineColor, pen));
        // Inset by half the pen, as a stroke lies to both sides of its path: size 10 with a pen of
        // 2 gives a shape from 1 to 9, and the stroke just fills the picture.
        const QRectF inner(pen / 2.0, pen / 2.0, s - pen, s - pen);
        if (m_style.markerShape == QtAutomationStyle::MarkerSquare)
            mp.drawRect(inner);
        else if (m_style.markerShape == QtAutomationStyle::MarkerCircle)
            mp.drawEllipse(inner);
    }
    painter->drawPixmap(marker.topLeft(), picture);
}

void QtAutomation::showValueTip()
{
    // A hover index that names no point puts the tip away instead of leaving the old text
    // standing.
    if (m_hoveredPoint < 0 || m_hoveredPoint >= m_points.size()) {
        QTooltipLabel::scheduleHide();
        return;
    }
    const QPoint global = m_manager ? m_manager->clampToView(QCursor::pos()) : QCursor::pos();
    QTooltipLabel::showText(valueText(m_hoveredPoint), global, true);
}

// ---------------------------------------------------------------- editing

void QtAutomation::selectionRules(bool pressing, Qt::KeyboardModifiers modifiers)
{
    // Works from m_pressPos, so callers set that first. A marker wins over the segment below it,
    // and of a and g at most one is set from here on. A press on empty ground changes nothing
    // here; mousePressEvent() clears the selection itself.
    const int a = pointAt(m_pressPos);
    const int g = a < 0 ? segmentAt(m_pressPos) : -1;
    if (a < 0 && g < 0)
        return;
    markDirty();
    // The modifiers are compared for equality, so Shift and Ctrl held together follow the rule for
    // a plain click. Shift adds the range from the first selected point: with 2 selected first, a
    // press on 5 adds 3, 4 and 5 and leaves other selected points as they are.
    if (modifiers == Qt::ShiftModifier) {
        if (!pressing || a < 0 || m_selection.isEmpty())
            return;
        const int first = m_selection.first();
        for (int i = qMin(first, a); i <= qMax(first, a); ++i) {
            if (!m_selection.contains(i))
                setPointSelected(i, true);
        }
        return;
    }
    if (modifiers == Qt::ControlModifier) {
        // Toggling belongs to the press; done again on the release it would undo itself.
        if (!pressing)
            return;
        if (a >= 0) {
            setPointSelected(a, !m_selection.contains(a));
        } else {
            // A segment is toggled as a pair: if only one of its ends is selected, both become
            // selected, and only a fully selected segment is deselected.
            const bool both = isSegmentSelected(g);
            setPointSelected(g, !both);
            setPointSelected(g + 1, !both);
        }
        return;
    }
    // A plain press on something selected may begin a drag of the whole selection, so the
    // selection is not narrowed yet and m_pendingClick is set. A release without a move calls
    // again with pressing false, passes this test and leaves only the item under the pointer
    // selected. A move clears the flag.
    const bool selected = a >= 0 ? m_selection.contains(a) : isSegmentSelected(g);
    if (selected && (pressing || !m_pendingClick)) {
        m_pendingClick = true;
        return;
    }
    clearSelection();
    if (a >= 0) {
        setPointSelected(a, true);
    } else {
        setPointSelected(g, true);
        setPointSelected(g + 1, true);
    }
}

bool QtAutomation::mousePressEvent(QMouseEvent *event)
{
    markDirty();
    m_moved = false;
    const QPointF local = event->localPos() - m_rect.topLeft();
    // Cut to whole pixels and kept after the release, because the menu and addPointAtPress() work
    // from this place later.
    m_pressPos = QPointF(std::trunc(local.x()), std::trunc(local.y()));
    m_pressGlobal = event->globalPos();
    const int a = pointAt(m_pressPos);
    int anchor = -1;
    if (a >= 0) {
        m_fineDrag = event->modifiers() == Qt::ShiftModifier;
        selectionRules(true, event->modifiers());
        anchor = a;
    } else {
        const int g = segmentAt(m_pressPos);
        // Without Ctrl a press on a selected segment leaves the selection as it is, so that all
        // selected points can be dragged by the line.
        if (g >= 0) {
            // Ctrl on a selected segment deselects it.
            if (!isSegmentSelected(g) || event->modifiers() == Qt::ControlModifier) {
                m_pendingClick = false;
                selectionRules(true, event->modifiers());
            }
            m_fineDrag = event->modifiers() == Qt::ShiftModifier;
            anchor = g;
        } else {
            clearSelection();
        }
    }
    // The selected point with the lowest index leads the drag, whichever one was grabbed. The grab
    // offset bridges the way to it, so the first move makes nothing jump: with the anchor at x 40
    // and a press at 103 the offset is 63, and a pointer at 110 asks for 47.
    if (anchor >= 0) {
        for (int listed : qAsConst(m_selection))
            anchor = qMin(anchor, listed);
        const QPointF pos = pointPos(anchor);
        m_grabOffset = m_pressPos - QPointF(automationRoundHalfUp(pos.x()), automationRoundHalfUp(pos.y()));
        m_dragAnchor = anchor;
        event->accept();
    }
    return true;
}

bool QtAutomation::placeDragged(double tp, double tv)
{
    if (m_dragAnchor < 0 || m_dragAnchor >= m_points.size())
        return false;
    // All places are worked out from the anchor's old position and value: with the anchor at 0.2
    // and a wished position of 0.3, a point at 0.5 goes to 0.6. Nothing is stored until the whole
    // selection is placed, since the sums read the old places.
    const double anchorPos = m_points.at(m_dragAnchor).position;
    const double anchorValue = m_points.at(m_dragAnchor).value;
    QList<int> listed;
    for (int s : qAsConst(m_selection)) {
        if (s >= 0 && s < m_points.size())
            listed.append(s);
    }
    if (listed.isEmpty())
        return false;
    QList<QPointF> placed;
    bool settled = false;
    // A point that breaks a limit corrects the common target, not its own place, which keeps the
    // shape of the selection. Points placed earlier in the pass used the old target, so the pass
    // starts again.
    for (int pass = 0; pass < MaxPlacementPasses && !settled; ++pass) {
        placed.clear();
        settled = true;
        for (int s : qAsConst(listed)) {
            const double np = m_points.at(s).position - anchorPos + tp;
            const double nv = m_points.at(s).value - anchorValue + tv;
            const double before = std::trunc(tp * 1e8);
            bool positionCorrected = false;
            // Only unselected neighbours are limits, as selected ones move along. If a point would
            // come to 0.65 and its unselected right neighbour sits at 0.6, the target is moved
            // back by 0.05. Points may meet but not pass each other, which keeps the list in
            // order.
            if (s > 0 && !listed.contains(s - 1) && np < m_points.at(s - 1).position) {
                tp += m_points.at(s - 1).position - np;
                positionCorrected = true;
            }
            if (s + 1 < m_points.size() && !listed.contains(s + 1) && np > m_points.at(s + 1).position) {
                tp -= np - m_points.at(s + 1).position;
                positionCorrected = true;
            }
            bool valueCorrected = false;
            if (nv < m_minValue) {
                tv += m_minValue - nv;
                valueCorrected = true;
            }
            if (nv > m_maxValue) {
                tv -= nv - m_maxValue;
                valueCorrected = true;
            }
            // A position correction that leaves the target the same to eight decimals would only
            // repeat itself. The step is given up and the points stay where they were.
            if (positionCorrected && std::trunc(tp * 1e8) == before)
                return false;
            if (positionCorrected || valueCorrected) {
                settled = false;
                break;
            }
            placed.append(QPointF(np, nv));
        }
    }
    if (!settled) {
        // The corrections did not settle (bounds that cannot all hold, e.g.
        // after the value range was narrowed): every point is clamped on its
        // own to its neighbours and to the range.
        placed.clear();
        for (int s : qAsConst(listed)) {
            double np = m_points.at(s).position - anchorPos + tp;
            double nv = m_points.at(s).value - anchorValue + tv;
            if (s > 0 && !listed.contains(s - 1))
                np = qMax(np, m_points.at(s - 1).position);
            if (s + 1 < m_points.size() && !listed.contains(s + 1))
                np = qMin(np, m_points.at(s + 1).position);
            nv = qBound(m_minValue, nv, qMax(m_minValue, m_maxValue));
            placed.append(QPointF(np, nv));
        }
    }
    for (int i = 0; i < listed.size(); ++i) {
        double np = placed.at(i).x();
        double nv = placed.at(i).y();
        if (m_linkAvailable) {
            np = qBound(0.0, np, 1.0);
            nv = qBound(0.0, nv, 1.0);
        }
        setPointPosition(listed.at(i), np);
        if (!m_collapsed)
            setPointValue(listed.at(i), nv);
    }
    // Lets the release report an edit, even if the points ended where they began.
    m_moved = true;
    return true;
}

bool QtAutomation::mouseMoveEvent(QMouseEvent *event)
{
    m_pendingClick = false;
    markDirty();
    if (!m_editable)
        return false;
    QPointF p = event->localPos() - m_rect.topLeft();
    const int hp = pointAt(p);
    const int hs = hp < 0 ? segmentAt(p) : -1;
    // Alt suspends the drag but keeps the anchor, so it goes on when the key is let go. The hover
    // changes only outside a drag, so the highlight does not jump to points passed on the way.
    const bool dragging = !m_selection.isEmpty() && !m_points.isEmpty() && m_dragAnchor >= 0
        && event->modifiers() != Qt::AltModifier;
    if (!dragging) {
        m_hoveredPoint = hp;
        m_hoveredSegment = hs;
        return false;
    }
    // A drag begun with Shift puts the pointer back to the press place after each step. The travel
    // is therefore summed in m_fineOffset and applied at a hundredth, so about 200 pixels of
    // travel move the points by 2. The pointer cannot run into the edge of the screen this way.
    if (m_fineDrag) {
        const double y = qBound(0.0, p.y(), m_rect.height());
        m_fineOffset += QPointF(p.x() - m_pressPos.x(), y - m_pressPos.y());
        p = QPointF(m_pressPos.x() + 0.01 * (p.x() + m_fineOffset.x() - m_pressPos.x()),
                    m_pressPos.y() + 0.01 * (y + m_fineOffset.y() - m_pressPos.y()));
        QScreen *screen = QGuiApplication::screenAt(m_pressGlobal);
        if (screen)
            QCursor::setPos(screen, m_pressGlobal);
        else
            QCursor::setPos(m_pressGlobal);
    }
    QPointF target = p - m_grabOffset;
    const QPointF snapped = m_callback ? m_callback->snapPoint(target) : target;
    // Where entry and exit can be linked, only x is taken from the snapping, held within the row
    // and cut to whole pixels, and y stays with the pointer. Elsewhere the callback decides both.
    if (m_linkAvailable)
        target = QPointF(std::trunc(qBound(0.0, snapped.x(), m_rect.width())), std::trunc(target.y()));
    else
        target = snapped;
    const QPointF wished = pixelToPoint(target);
    return placeDragged(wished.x(), wished.y());
}

bool QtAutomation::mouseReleaseEvent(QMouseEvent *event)
{
    // The drag ends with the release of any button. m_moved is kept until the left branch has used
    // it to tell an edit from a click.
    m_grabOffset = QPointF();
    m_fineOffset = QPointF();
    m_dragAnchor = -1;
    m_fineDrag = false;
    markDirty();
    if (event->button() == Qt::LeftButton) {
        if (m_pendingClick && event->modifiers() != Qt::AltModifier) {
            selectionRules(false, event->modifiers());
            m_pendingClick = false;
        } else if (m_moved && m_callback) {
            // The points already have their new places; the callback hears of the drag once, here,
            // and not at each step.
            m_callback->pointsEdited(this, PointsMoved, m_selection, false);
        }
        const bool moved = m_moved;
        m_moved = false;
        event->accept();
        return moved;
    }
    if (event->button() == Qt::RightButton) {
        event->accept();
        return false;
    }
    return false;
}

bool QtAutomation::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_pendingClick = false;
    markDirty();
    const QPointF local = event->localPos() - m_rect.topLeft();
    // Set again because addPointAtPress() takes its place from here.
    m_pressPos = QPointF(std::trunc(local.x()), std::trunc(local.y()));
    m_pressGlobal = event->globalPos();
    if (m_addOnDoubleClick) {
        addPointAtPress();
    } else {
        const int a = pointAt(m_pressPos);
        if (a >= 0) {
            clearSelection();
            setPointSelected(a, true);
            event->accept();
        }
    }
    return true;
}

void QtAutomation::addPointAtPress()
{
    QPointF p = m_callback ? m_callback->snapPoint(m_pressPos) : m_pressPos;
    int kind;
    int index;
    const int a = pointAt(p);
    // There are three cases. On a marker nothing changes here and the callback is asked to delete
    // or edit the point. Above or below a marker that point is taken out and put in again at the
    // pressed height, reported as a move. Elsewhere a point is added, and a press on a segment
    // puts it on the curve, whatever the pointer's distance within the hit band.
    if (a >= 0) {
        kind = m_doubleClickDeletes ? PointsDeleted : EditRequested;
        index = a;
    } else {
        const int c = pointAt(p, true);
        if (c >= 0) {
            removePoint(c);
            const QPointF pv = pixelToPoint(p);
            index = insertPoint(pv.x(), pv.y());
            kind = PointsMoved;
        } else {
            if (segmentAt(p) >= 0)
                p.setY(curveYAt(p.x()));
            const QPointF pv = pixelToPoint(p);
            index = insertPoint(pv.x(), pv.y());
            kind = PointAdded;
        }
    }
    if (m_callback)
        m_callback->pointsEdited(this, kind, {index}, true);
}

void QtAutomation::spreadSelectedPoints()
{
    if (m_selection.size() <= 2)
        return;
    QList<int> sorted = m_selection;
    // The selection is in the order of clicking, so it is sorted before runs of neighbouring
    // indexes are looked for. The runs are spread separately: 1, 2, 3, 6, 7 gives 1 to 3 and 6 to
    // 7, and the second has no inner point to move.
    std::sort(sorted.begin(), sorted.end());
    int start = 0;
    while (start < sorted.size()) {
        int end = start;
        while (end + 1 < sorted.size() && sorted.at(end + 1) == sorted.at(end) + 1)
            ++end;
        const int m = end - start + 1;
        if (m > 2) {
            const double first = m_points.value(sorted.at(start)).position;
            const double last = m_points.value(sorted.at(end)).position;
            // The ends of a run stay and the inner points go to equal steps between them: 0.2,
            // 0.3, 0.8 becomes 0.2, 0.5, 0.8.
            for (int k = 1; k < m - 1; ++k)
                setPointPosition(sorted.at(start + k), first + (last - first) * k / (m - 1));
        }
        start = end + 1;
    }
    if (m_callback)
        m_callback->pointsEdited(this, PointsMoved, m_selection, false);
}

bool QtAutomation::keyPressEvent(QKeyEvent *event)
{
    if (m_selection.isEmpty())
        return false;
    const int key = event->key();
    // Other keys return false, which tells the caller that the key was not used.
    if (key != Qt::Key_Home && key != Qt::Key_End && key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    QList<int> sorted = m_selection;
    std::sort(sorted.begin(), sorted.end());
    const bool percent = m_manager && m_manager->valuesInPercent();
    for (int s : qAsConst(sorted)) {
        if (s < 0 || s >= m_points.size())
            continue;
        const QtAutomationPoint &p = m_points.at(s);
        double v = p.value;
        if (key == Qt::Key_Home) {
            v = 1.0;
        } else if (key == Qt::Key_End) {
            v = 0.0;
        } else {
            const double step = key == Qt::Key_Up ? 1.0 : -1.0;
            // Percent steps land on whole percents: 0.504 is rounded to 50 and Up gives 0.51.
            // Otherwise a step is one raw value, which is 1 / 200 = 0.005 in a range of 0 to 200.
            // An empty raw range uses percent too, which avoids dividing by zero.
            if (percent || p.rawMax <= p.rawMin)
                v = (std::floor(v * 100.0 + 0.5) + step) / 100.0;
            else
                v = v + step / double(p.rawMax - p.rawMin);
            // Only the end towards which the step goes can be passed, so only that one is limited.
            v = key == Qt::Key_Up ? qMin(v, 1.0) : qMax(v, 0.0);
        }
        setPointValue(s, v);
    }
    if (m_callback)
        m_callback->pointsEdited(this, ValuesNudged, m_selection, false);
    return true;
}

void QtAutomation::setSelectionTransition(int code)
{
    QList<int> targets;
    // A transition belongs to the segment that ends at a point, so only points whose left
    // neighbour is selected too are taken. With 1, 2 and 4 selected, just the line from 1 to 2
    // changes, through point 2. The callback gets these points and not the whole selection.
    for (int s : qAsConst(m_selection)) {
        if (s > 0 && s < m_points.size() && m_selection.contains(s - 1))
            targets.append(s);
    }
    for (int s : qAsConst(targets))
        setPointTransition(s, code);
    if (m_callback)
        m_callback->pointsEdited(this, TransitionChanged, targets, false);
}

void QtAutomation::selectInRect(const QRectF &rect)
{
    markDirty();
    // A rectangle without area or with a negative size leaves the selection as it was, so a rubber
    // band pulled up or to the left has to be normalized by the caller. It is compared with
    // markerRect() and so counts from the top left corner of m_rect.
    if (rect.isNull() || !rect.isValid())
        return;
    clearSelection();
    for (int i = 0; i < m_points.size(); ++i) {
        if (markerRect(i).intersects(rect))
            setPointSelected(i, true);
    }
}

void QtAutomation::clearHover()
{
    if (m_hoveredPoint < 0 && m_hoveredSegment < 0)
        return;
    // The value tip belongs to the hovered point: it goes with the hover,
    // whether or not the envelope is drawn again (a folded row is not).
    if (m_hoveredPoint >= 0 && m_valuesShown)
        QTooltipLabel::scheduleHide();
    m_hoveredPoint = -1;
    m_hoveredSegment = -1;
    markDirty();
}

// ---------------------------------------------------------------- menu

namespace {
// Numbered from 1, because a property that was never set reads as 0 through toInt(). An action
// without a role so ends in the default branch of contextMenuEvent().
enum AutomationMenuRole { AutomationLink = 1, AutomationAdd, AutomationEdit, AutomationSpread, AutomationDelete,
                          AutomationDeleteAll, AutomationTransition };
const char *const AUTOMATION_ROLE = "automationRole";
} // namespace

// Builds the entries from the selection as it is when the menu opens. Nothing is carried out here:
// an entry only carries its role, and contextMenuEvent() acts on it. The caller has to dispose of
// the menu.
QMenu *QtAutomation::buildContextMenu()
{
    QWidget *parent = m_manager ? m_manager->widget() : nullptr;
    auto tr = [this](const char *text) {
        return m_manager ? m_manager->translate(QString::fromLatin1(text)) : QString::fromLatin1(text);
    };
    auto action = [&](QObject *owner, const QString &text, int role) {
        QAction *a = m_manager ? m_manager->createAction(text, owner, false) : new QAction(text, owner);
        a->setProperty(AUTOMATION_ROLE, role);
        // An entry triggered without the menu's own loop (keyboard
        // shortcuts, accessibility, tests) counts as chosen too.
        QObject::connect(a, &QAction::triggered, a, [this, a] { m_picked = a; });
        return a;
    };
    QMenu *menu = m_manager ? m_manager->createMenu(QString(), parent) : new QMenu(parent);
    const int n = m_selection.size();
    if (m_linkAvailable) {
        QAction *link = action(menu, tr("Link entry and exit"), AutomationLink);
        link->setCheckable(true);
        link->setChecked(m_linkOn);
        menu->addAction(link);
        menu->addSeparator();
    }
    if (n == 0)
        menu->addAction(action(menu, tr("Add point"), AutomationAdd));
    else
        menu->addAction(action(menu, tr(n == 1 ? "Edit point" : "Edit points"), AutomationEdit));
    QAction *spread = action(menu, tr("Spread points"), AutomationSpread);
    spread->setEnabled(n > 2);
    menu->addAction(spread);
    if (n > 0)
        menu->addAction(action(menu, tr(n == 1 ? "Delete point" : "Delete points"), AutomationDelete));
    menu->addSeparator();
    QAction *all = action(menu, tr("Delete all points"), AutomationDeleteAll);
    all->setEnabled(!m_points.isEmpty());
    menu->addAction(all);

    bool segmentSelected = false;
    // Transitions belong to segments, so the submenu needs two selected points that are
    // neighbours.
    for (int s : qAsConst(m_selection))
        segmentSelected = segmentSelected || (s > 0 && m_selection.contains(s - 1));
    if (!m_transitionsEnabled || !segmentSelected)
        return menu;

    menu->addSeparator();
    QMenu *sub = m_manager ? m_manager->createMenu(tr("Transition"), menu) : new QMenu(tr("Transition"), menu);
    menu->addMenu(sub);
    QActionGroup *group = new QActionGroup(sub);
    group->setExclusive(true);
    QList<QPair<qint32, QIcon>> available;
    if (m_manager)
        available = m_manager->availableTransitions();
    auto iconOf = [&](int code, bool *found) {
        for (const auto &entry : qAsConst(available)) {
            if (entry.first == code) {
                *found = true;
                return entry.second;
            }
        }
        *found = false;
        return QIcon();
    };
    // An entry with plain set is shown without an icon whatever the manager offers. The others are
    // hidden unless the manager lists their code, so without a manager all of them are.
    auto codeAction = [&](QMenu *owner, const QString &text, int code, bool plain) {
        bool found = false;
        const QIcon icon = plain ? QIcon() : iconOf(code, &found);
        QAction *a;
        if (!plain && found && !icon.isNull() && m_manager)
            a = m_manager->createIconAction(icon, text, owner, false);
        else
            a = action(owner, text, AutomationTransition);
        a->setProperty(AUTOMATION_ROLE, int(AutomationTransition));
        a->setData(code);
        if (!plain)
            a->setVisible(found);
        QObject::connect(a, &QAction::triggered, a, [this, a] { m_picked = a; });
        group->addAction(a);
        owner->addAction(a);
        return a;
    };
    codeAction(sub, tr("Linear"), QtAutomationTransition::Linear, false);
    QStringList widest{tr("Linear"), tr("CutIn"), tr("CutOut")};
    const QStringList modes = QtAutomationTransition::modeNames();
    for (const QtAutomationTransition::Kind &kind : QtAutomationTransition::kinds()) {
        const QString name = tr(kind.name);
        widest << name;
        QMenu *kindMenu = m_manager ? m_manager->createMenu(name, sub) : new QMenu(name, sub);
        bool any = false;
        // codeAction() stands to the left of the ||, or no further entry would be made once one
        // was visible. The code of a mode is firstCode plus its place in the list, so the names
        // have to keep the order of the codes. A kind without a visible mode hides its submenu.
        for (int m = 0; m < modes.size(); ++m)
            any = codeAction(kindMenu, modes.at(m), kind.firstCode + m, false)->isVisible() || any;
        sub->addMenu(kindMenu)->setVisible(any);
    }
    codeAction(sub, tr("CutIn"), QtAutomationTransition::CutIn, true);
    codeAction(sub, tr("CutOut"), QtAutomationTransition::CutOut, true);
    int textWidth = 0;
    const QFontMetrics metrics(sub->font());
    // The widest name sets the minimum width, hidden kinds included, so the width does not depend
    // on which ones the manager offers.
    for (const QString &text : qAsConst(widest))
        textWidth = qMax(textWidth, metrics.horizontalAdvance(text));
    const double m6 = m_manager ? m_manager->metric(6) : 0.0;
    const double m5 = m_manager ? m_manager->metric(5) : 0.0;
    sub->setMinimumWidth(int(4 * m6 + 2 * m5 + textWidth));
    const int current = currentTransitionAt(m_pressPos);
    for (QAction *a : group->actions()) {
        a->setCheckable(true);
        // With the signals blocked, ticking the current transition does not reach listeners as if
        // the user had toggled it.
        const bool blocked = a->blockSignals(true);
        a->setChecked(a->data().toInt() == current);
        a->blockSignals(blocked);
    }
    return menu;
}

QAction *QtAutomation::execMenu(QMenu *menu, const QPoint &globalPos)
{
    // Runs the menu's own event loop and comes back when the menu is closed, with null if nothing
    // was chosen.
    return menu->exec(globalPos);
}

void QtAutomation::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu can take the mouse release away from mouseReleaseEvent(), so a drag is ended here
    // as well; otherwise the next move would go on dragging.
    m_grabOffset = QPointF();
    m_fineOffset = QPointF();
    m_dragAnchor = -1;
    m_fineDrag = false;
    QMenu *menu = buildContextMenu();
    m_menu = menu;
    // Emptied before the menu opens, since an action left from an earlier one would count as the
    // choice when this menu is closed without any.
    m_picked = nullptr;
    QAction *chosen = execMenu(menu, event->globalPos());
    if (!chosen)
        chosen = m_picked;
    m_picked = nullptr;
    if (chosen) {
        switch (chosen->property(AUTOMATION_ROLE).toInt()) {
        case AutomationLink:
            if (m_callback)
                m_callback->linkToggled();
            break;
        case AutomationAdd:
            addPointAtPress();
            break;
        case AutomationEdit: {
            // A segment is edited through its left point, whose index it shares. The clicked item
            // moves to the front of the selection, so the callback finds it first in the list.
            int item = pointAt(m_pressPos);
            if (item < 0)
                item = segmentAt(m_pressPos);
            if (item >= 0) {
                m_selection.removeAll(item);
                m_selection.prepend(item);
                m_points[item].selected = true;
                if (m_callback)
                    m_callback->pointsEdited(this, EditRequested, m_selection, false);
            }
            break;
        }
        case AutomationSpread:
            spreadSelectedPoints();
            break;
        case AutomationDelete:
            // Nothing is removed here; the callback is told which points are to go. It gets a list
            // of its own, because removePoint() changes m_selection, and walking through that list
            // while deleting would skip points.
            if (m_callback)
                m_callback->pointsEdited(this, PointsDeleted, QList<int>(m_selection), false);
            break;
        case AutomationDeleteAll: {
            // All indexes are listed whatever is selected, and the request takes the same way
            // through the callback as the deletion of single points.
            QList<int> all;
            for (int i = 0; i < m_points.size(); ++i)
                all.append(i);
            if (m_callback)
                m_callback->pointsEdited(this, PointsDeleted, all, false);
            break;
        }
        case AutomationTransition:
            setSelectionTransition(chosen->data().toInt());
            break;
        default:
            break;
        }
    }
    // A menu serves one opening, as its entries depend on the selection, and is released here
    // through the event loop together with its groups.
    if (menu) {
        for (QActionGroup *group : menu->findChildren<QActionGroup *>()) {
            for (QAction *a : group->actions())
                group->removeAction(a);
            group->deleteLater();
        }
        menu->deleteLater();
    }
    markDirty();
}
