#include "QtFeatureGroupList.h"

#include "QtCustomScrollBar.h"
#include "QtFeatureGroup.h"
#include "QtFeatureManager.h"
#include "QtKvlWord.h"
#include "QtTimeLineManager.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

QColor featureListTimeLineColor(int index, const QColor &fallback)
{
    const QColor c = timeLineManager()->color(index);
    return c.isValid() ? c : fallback;
}

} // namespace

QtFeatureGroupList::QtFeatureGroupList(QtFeatureManager *manager)
    : m_manager(manager)
    , m_scrollBar(new QtCustomScrollBar(manager))
{
    m_scrollBar->setOrientation(QtCustomScrollBar::Vertical);
    m_scrollBar->setStyle(QtCustomScrollBar::RoundedStyle);
    m_scrollBar->setHandleInset(float(manager->metric(40)));
}

QtFeatureGroupList::~QtFeatureGroupList()
{
    qDeleteAll(m_groups);
    delete m_scrollBar;
}

void QtFeatureGroupList::setRect(const QRectF &rect)
{
    if (rect != m_rect) {
        m_rect = rect;
        m_dirty = true;
    }
}

QRectF QtFeatureGroupList::zoneRect(int zone) const
{
    const double x = m_rect.x(), y = m_rect.y(), w = m_rect.width(), h = m_rect.height();
    const double header = m_manager->metric(1);
    switch (zone) {
    case ListZone:
        return m_rect;
    case CurveZone:
        return QRectF(x + header, y, w - header, h);
    case HeaderColumnZone:
        return QRectF(x, y, header, h);
    case ScrollBarZone:
        return QRectF(x + w - m_manager->metric(37), y, m_manager->metric(37), h);
    default:
        return QRectF();
    }
}

float QtFeatureGroupList::contentHeight() const
{
    float total = 0.0f;
    for (QtFeatureGroup *group : m_groups)
        total += group->height() + 1.0f;
    return total;
}

void QtFeatureGroupList::setScrollOffset(float value)
{
    const float most = qMax(0.0f, contentHeight() - float(m_rect.height()));
    m_scrollOffset = qBound(0.0f, value, most);
    m_dirty = true;
}

void QtFeatureGroupList::syncScrollBar()
{
    const double total = contentHeight();
    if (total <= 0.0)
        return;
    m_scrollBar->setRange(total);
    m_scrollBar->setWindow(m_scrollOffset / total, (m_scrollOffset + m_rect.height()) / total);
}

void QtFeatureGroupList::layoutGroups()
{
    const float total = contentHeight();
    if (total > float(m_rect.height())) {
        m_scrollBar->setRect(zoneRect(ScrollBarZone));
        m_scrollBarShown = true;
        setScrollOffset(qMin(m_scrollOffset, total - float(m_rect.height())));
        syncScrollBar();
    } else {
        m_scrollOffset = 0.0f;
        m_scrollBarShown = false;
    }
    double y = m_rect.y() - m_scrollOffset;
    for (QtFeatureGroup *group : qAsConst(m_groups)) {
        group->setGeometry(QRectF(m_rect.x(), y, m_rect.width(), -1));
        y += group->height() + 1.0;
    }
    m_dirty = true;
}

void QtFeatureGroupList::updateAllGroups()
{
    for (QtFeatureGroup *group : qAsConst(m_groups))
        group->updateLines();
    layoutGroups();
}

void QtFeatureGroupList::draw(QPainter *painter)
{
    if (m_rect.isEmpty())
        return;
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    if (!qFuzzyCompare(ratio, m_cache.devicePixelRatioF()))
        m_dirty = true;
    // The groups keep their own caches: the list is painted every time.
    const QSizeF size(m_rect.right(), m_rect.bottom());
    m_cache = QPixmap((size * ratio).toSize());
    m_cache.setDevicePixelRatio(ratio);
    m_cache.fill(Qt::transparent);
    {
        QPainter p(&m_cache);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        p.setClipRect(m_rect);
        p.fillRect(zoneRect(HeaderColumnZone), featureListTimeLineColor(12, m_manager->color(12)));
        const QPen pen(featureListTimeLineColor(9, QColor(60, 60, 60)), 1, Qt::SolidLine, Qt::SquareCap,
                       Qt::BevelJoin);
        for (QtFeatureGroup *group : qAsConst(m_groups)) {
            const QRectF g = group->geometry();
            if (g.bottom() < m_rect.top() || g.top() > m_rect.bottom())
                continue;
            group->draw(&p);
            p.setPen(pen);
            p.drawLine(QPointF(g.left(), g.bottom() + 0.5), QPointF(g.right(), g.bottom() + 0.5));
        }
        const QRectF header = zoneRect(HeaderColumnZone);
        p.setPen(QPen(m_manager->color(3), 1));
        p.drawLine(QPointF(header.right() - 0.5, header.top()), QPointF(header.right() - 0.5, header.bottom()));
        if (!m_manager->isEditable()) {
            QColor grey = featureListTimeLineColor(6, QColor(0, 0, 0));
            grey.setAlpha(100);
            p.fillRect(zoneRect(CurveZone), grey);
        }
        if (m_rubberBand) {
            p.setPen(QPen(m_manager->color(57), m_manager->metric(42), Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
            p.setBrush(m_manager->color(56));
            const QPointF start(m_manager->timeToPosition(m_rubberStartTime, true) + zoneRect(CurveZone).left(),
                                m_rubberStart.y());
            p.drawRect(QRectF(start, m_rubberEnd).normalized().toRect());
        }
        if (m_scrollBarShown)
            m_scrollBar->draw(&p);
    }
    m_dirty = false;
    painter->drawPixmap(m_rect, m_cache, QRectF(m_rect.topLeft() * ratio, m_rect.size() * ratio));
}

void QtFeatureGroupList::insertGroup(QtFeatureGroup *group, int index)
{
    if (index < 0 || index > m_groups.size())
        m_groups.append(group);
    else
        m_groups.insert(index, group);
    layoutGroups();
}

void QtFeatureGroupList::removeGroup(QtFeatureGroup *group)
{
    if (m_currentGroup == group)
        m_currentGroup = nullptr;
    m_groups.removeAll(group);
    layoutGroups();
}

QtFeatureGroup *QtFeatureGroupList::takeGroup(int index)
{
    if (index < 0 || index >= m_groups.size())
        return nullptr;
    m_currentGroup = nullptr;
    QtFeatureGroup *group = m_groups.takeAt(index);
    m_dirty = true;
    return group;
}

QtFeatureGroup *QtFeatureGroupList::groupAtPoint(const QPointF &point) const
{
    for (QtFeatureGroup *group : m_groups) {
        if (group->geometry().contains(point))
            return group;
    }
    return nullptr;
}

QtFeatureGroup *QtFeatureGroupList::groupForFeatureGroup(CFeatureGroup *featureGroup) const
{
    for (QtFeatureGroup *group : m_groups) {
        if (group->featureGroup() == featureGroup)
            return group;
    }
    return nullptr;
}

void QtFeatureGroupList::resetInteraction()
{
    m_rubberBand = false;
    m_pressedInList = false;
    m_rubberStart = m_rubberEnd = QPointF(-1, -1);
    m_rubberStartTime = KVLTime();
    m_dragMode = NoDrag;
}

void QtFeatureGroupList::startRubberBand(const QPointF &point)
{
    m_rubberStart = m_rubberEnd = point;
    m_rubberStartTime = m_manager->positionToTime(point.x() - zoneRect(CurveZone).left(), true);
}

bool QtFeatureGroupList::mousePressEvent(QMouseEvent *event)
{
    const QPointF p = event->localPos();
    if (!m_rect.contains(p))
        return false;
    m_pressedInList = true;
    m_dragMode = NoDrag;
    if (m_scrollBarShown && m_scrollBar->mousePress(event)) {
        m_dragMode = ScrollBarDrag;
        layoutGroups();
        return true;
    }
    const bool inCurve = zoneRect(CurveZone).contains(p);
    bool result = false;
    if (QtFeatureGroup *group = groupAtPoint(p)) {
        m_currentGroup = group;
        result = group->mousePressEvent(event);
        m_dragMode = inCurve ? CurveDrag : HeaderDrag;
        if (!result && inCurve && event->buttons() == Qt::LeftButton)
            m_rubberBand = true;
        startRubberBand(p);
    } else {
        m_currentGroup = nullptr;
        if (m_manager->isEditable() && event->buttons() == Qt::LeftButton) {
            m_dragMode = CurveDrag;
            m_rubberBand = true;
            startRubberBand(p);
            result = true;
        }
    }
    layoutGroups();
    return result;
}

bool QtFeatureGroupList::mouseMoveEvent(QMouseEvent *event)
{
    bool result = false;
    if (event->buttons() != Qt::NoButton) {
        if (m_dragMode == ScrollBarDrag) {
            if (m_scrollBar->mouseMove(event)) {
                setScrollOffset(float(m_scrollBar->value()));
                result = true;
            }
        } else if (!m_rubberBand) {
            result = m_currentGroup ? m_currentGroup->mouseMoveEvent(event) : false;
        } else {
            m_rubberEnd = event->localPos();
            result = true;
        }
    } else {
        if (m_scrollBarShown && m_scrollBar->mouseMove(event)) {
            layoutGroups();
            return true;
        }
        for (QtFeatureGroup *group : qAsConst(m_groups))
            result = group->mouseMoveEvent(event) || result;
    }
    layoutGroups();
    return result;
}

bool QtFeatureGroupList::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressedInList = false;
    bool result = false;
    if (m_dragMode == ScrollBarDrag) {
        result = m_scrollBar->mouseRelease(event);
    } else if (m_currentGroup) {
        result = m_currentGroup->mouseReleaseEvent(event);
        if (m_rubberBand)
            result = true;
    } else if (m_rubberBand) {
        result = false;
    }
    resetInteraction();
    layoutGroups();
    return result;
}

bool QtFeatureGroupList::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPointF p = event->localPos();
    bool result = false;
    if (m_scrollBarShown && zoneRect(ScrollBarZone).contains(p)) {
        result = m_scrollBar->doubleClick(event);
    } else if (QtFeatureGroup *group = groupAtPoint(p)) {
        m_currentGroup = group;
        result = group->mouseDoubleClickEvent(event);
        m_rubberBand = false;
    } else {
        m_currentGroup = nullptr;
    }
    layoutGroups();
    return result;
}

bool QtFeatureGroupList::keyPressEvent(QKeyEvent *event)
{
    if (m_rubberBand)
        return false;
    bool result = false;
    if (m_scrollBar->isDragging()) {
        if (m_scrollBar->keyPress(event)) {
            setScrollOffset(float(m_scrollBar->value()));
            result = true;
        }
    } else if (m_currentGroup) {
        result = m_currentGroup->keyPressEvent(event);
    }
    layoutGroups();
    return result;
}

bool QtFeatureGroupList::wheelEvent(QWheelEvent *event)
{
    const QPointF p = event->position();
    if (!zoneRect(HeaderColumnZone).contains(p))
        return false;
    bool result = false;
    if (QtFeatureGroup *group = groupAtPoint(p))
        result = group->wheelEvent(event);
    m_dragMode = HeaderDrag;
    layoutGroups();
    return result;
}

bool QtFeatureGroupList::contextMenuEvent(QContextMenuEvent *event)
{
    resetInteraction();
    if (QtFeatureGroup *group = groupAtPoint(event->pos())) {
        m_currentGroup = group;
        return group->contextMenuEvent(event);
    }
    return listContextMenuEvent(event);
}

QAction *QtFeatureGroupList::execMenu(QMenu *menu, const QPoint &globalPos)
{
    return menu->exec(globalPos);
}

bool QtFeatureGroupList::listContextMenuEvent(QContextMenuEvent *event)
{
    auto *menu = new QMenu;
    QAction *snap = menu->addAction(QtKvlWord::tr(QStringLiteral("Snap")));
    snap->setCheckable(true);
    snap->setChecked(m_manager->isSnapping());
    QAction *invert = menu->addAction(QtKvlWord::tr(QStringLiteral("Invert zoom control")));
    invert->setCheckable(true);
    invert->setChecked(m_manager->isZoomInverted());
    menu->addSeparator();
    QAction *reset = menu->addAction(QtKvlWord::tr(QStringLiteral("Reset zoom")));
    QAction *chosen = execMenu(menu, event->globalPos());
    if (chosen == snap)
        m_manager->setSnapping(!m_manager->isSnapping());
    else if (chosen == invert)
        m_manager->setZoomInverted(!m_manager->isZoomInverted());
    else if (chosen == reset)
        m_manager->resetZoom();
    menu->deleteLater();
    return true;
}
