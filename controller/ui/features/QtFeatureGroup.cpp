/*
 * Keeps a header and a list of feature lines in step with a model group, paints them through a
 * cached pixmap and routes input to them. updateLines() copies the model's shown features into the
 * line objects, setGeometry() places them and draw() repaints the cache when something is marked
 * dirty. Mouse handlers split the area by zoneRect(): the header folds the group, the rest goes to
 * the line under the pointer. A press sets m_pressedInside, which freezes the line list until a
 * release or a context menu clears it. m_currentLine outlives the release, so later key events
 * still reach that line.
 */
#include "QtFeatureGroup.h"

#include "CBlockRackWithFeature.h"
#include "CFeatureGroup.h"
#include "QtFeatureGroupList.h"
#include "QtFeatureLine.h"
#include "QtFeatureManager.h"
#include "QtKvlWord.h"
#include "QtTimeLineManager.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QWheelEvent>

namespace {

// Triangle for the fold state, built on the width and so meant for a square. For a 16 by 16 square
// at the origin, pointing right gives (4,0), (12,8), (4,16) and pointing down gives (0,4), (16,4),
// (8,12).
QPolygonF featureGroupArrow(const QRectF &r, bool pointingRight)
{
    const double w = r.width();
    if (pointingRight)
        return QPolygonF({QPointF(r.x() + w / 4, r.y()), QPointF(r.x() + 3 * w / 4, r.y() + r.height() / 2),
                          QPointF(r.x() + w / 4, r.bottom())});
    return QPolygonF(
        {QPointF(r.x(), r.y() + w / 4), QPointF(r.right(), r.y() + w / 4), QPointF(r.x() + w / 2, r.y() + 3 * w / 4)});
}

QColor featureGroupTimeLineColor(int index, const QColor &fallback)
{
    const QColor c = timeLineManager()->color(index);
    return c.isValid() ? c : fallback;
}

} // namespace

QtFeatureGroup::QtFeatureGroup(QtFeatureManager *manager, CFeatureGroup *featureGroup, QtFeatureGroupList *list)
    : m_manager(manager)
    , m_list(list)
    , m_featureGroup(featureGroup)
{
    // Read once here and kept for the object's life; a later change of the manager's metrics does
    // not reach an existing group.
    m_headerHeight = float(manager->metric(7));
    m_headerWidth = float(manager->metric(1));
    m_arrowSize = float(manager->metric(5));
    updateLines();
}

QtFeatureGroup::~QtFeatureGroup()
{
    // The group owns the lines in its list. A line removed with takeLine() is no longer covered
    // and belongs to the caller.
    qDeleteAll(m_lines);
}

bool QtFeatureGroup::isFolded() const
{
    return m_featureGroup && m_featureGroup->isFolded();
}

// Returns whether a repaint is pending, not whether the group changed: m_dirty stays set until
// draw() clears it. The lines are refreshed even for the same group, since its shown features may
// differ by now.
bool QtFeatureGroup::setFeatureGroup(CFeatureGroup *featureGroup)
{
    if (featureGroup != m_featureGroup) {
        m_featureGroup = featureGroup;
        m_dirty = true;
    }
    updateLines();
    return m_dirty;
}

void QtFeatureGroup::deleteLine(int index)
{
    // takeLine() drops the line from the list and from m_currentLine before the delete, so no
    // later event is sent to a destroyed line. An index out of range yields null, and deleting
    // null does nothing.
    QtFeatureLine *line = takeLine(index);
    if (line == m_currentLine)
        m_currentLine = nullptr;
    delete line;
}

bool QtFeatureGroup::updateLines()
{
    // During a press the list stays as it is, so the line being dragged cannot be deleted under
    // the mouse. mouseReleaseEvent() calls this again to catch up.
    if (m_pressedInside)
        return false;
    if (!m_featureGroup) {
        while (!m_lines.isEmpty())
            deleteLine(m_lines.size() - 1);
        return m_dirty;
    }
    m_title = QtKvlWord::tr(m_featureGroup->name());
    const QVector<CTimeLineAutomationArchi *> &shown = m_featureGroup->shownLines();
    const bool folded = m_featureGroup->isFolded();
    // Matches lines to features by position. The index does not advance after a deletion, because
    // the next line slides into the same place. With three lines and one shown feature, index 0 is
    // updated, then index 1 is deleted twice and the loop ends.
    for (int i = 0; i < qMax(m_lines.size(), shown.size());) {
        if (i >= shown.size()) {
            deleteLine(i);
            m_dirty = true;
            continue;
        }
        CTimeLineAutomationArchi *feature = shown.at(i);
        // Names are indexed by the place in the full list of lines, which can differ from the
        // place i among the shown ones.
        const QString name = QtKvlWord::tr(m_featureGroup->lineName(m_featureGroup->lines().indexOf(feature)));
        if (i >= m_lines.size()) {
            auto *line = new QtFeatureLine(m_manager, feature, this);
            line->setLabel(name);
            insertLine(line, -1);
            m_dirty = true;
        } else if (m_lines.at(i)->feature() != feature) {
            // The line object at this position is reused for the new feature instead of being
            // rebuilt, so it needs the new label too.
            m_lines.at(i)->setFeature(feature);
            m_lines.at(i)->setLabel(name);
            m_dirty = true;
        }
        QtFeatureLine *line = m_lines.at(i);
        // Folding keeps the line objects and only marks them as not shown.
        line->setShown(!folded);
        if (line->updateFromFeature())
            m_dirty = true;
        ++i;
    }
    return m_dirty;
}

float QtFeatureGroup::height() const
{
    if (!m_featureGroup)
        return 0.0f;
    if (isFolded())
        return m_headerHeight;
    // One unit is added between neighbouring lines for the separator. A header of 20 and two lines
    // of 30 give 20 + 30 + 1 + 30 = 81. layoutLines() must use the same gap, or the lines would
    // not fill the rectangle exactly.
    float h = m_headerHeight;
    for (int i = 0; i < m_lines.size(); ++i)
        h += m_lines.at(i)->height() + (i > 0 ? 1.0f : 0.0f);
    return h;
}

void QtFeatureGroup::setGeometry(const QRectF &rect)
{
    // Only the position and width of the argument count; its height is replaced by the group's
    // own.
    const QRectF r(rect.topLeft(), QSizeF(rect.width(), height()));
    if (r != m_rect) {
        m_rect = r;
        m_dirty = true;
    }
    layoutLines();
}

void QtFeatureGroup::layoutLines()
{
    double y = m_rect.y() + m_headerHeight;
    // Lines get rectangles even in a folded group, which is why lineAtPoint() has to check the
    // fold state first.
    for (QtFeatureLine *line : qAsConst(m_lines)) {
        line->setGeometry(QRectF(m_rect.x(), y, m_rect.width(), line->height()));
        y += line->height() + 1.0;
    }
    m_dirty = true;
}

QRectF QtFeatureGroup::zoneRect(int zone) const
{
    const double x = m_rect.x(), y = m_rect.y(), w = m_rect.width(), h = m_rect.height();
    const double m6 = m_manager->metric(6);
    // The arrow is a square two units smaller than m_arrowSize. With header width 200, header
    // height 20, m6 5 and arrow size 12, it starts at x + 185, y + 5 and is 10 wide. The title
    // then runs from x + 5 to x + 183, ending 2 units before the arrow.
    const double side = m_arrowSize - 2.0;
    switch (zone) {
    case GroupZone:
        return m_rect;
    case TitleCellZone:
        return QRectF(x, y, m_headerWidth, m_headerHeight);
    case ArrowZone:
        return QRectF(x + m_headerWidth - m6 - side, y + (m_headerHeight - side) / 2.0, side, side);
    case TitleZone:
        return QRectF(x + m6, y + (m_headerHeight - m_arrowSize) / 2.0, m_headerWidth - (m6 + m_arrowSize) - m6,
                      m_manager->metric(3));
    case HeaderRightZone:
        return QRectF(x + m_headerWidth, y, w - m_headerWidth, m_headerHeight);
    case LinesZone:
        return QRectF(x, y + m_headerHeight, w, h - m_headerHeight);
    case HeaderRowZone:
        return QRectF(x, y, w, m_headerHeight);
    // An unknown zone gives a null rectangle, which contains no point, so hit tests against it
    // fail.
    default:
        return QRectF();
    }
}

void QtFeatureGroup::draw(QPainter *painter)
{
    if (!m_featureGroup || m_rect.isEmpty())
        return;
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // A cache made for another pixel ratio would be scaled when drawn, for instance after the
    // window moves to a different screen.
    if (!qFuzzyCompare(ratio, m_cache.devicePixelRatioF()))
        m_dirty = true;
    bool linesDirty = false;
    for (QtFeatureLine *line : qAsConst(m_lines))
        linesDirty = linesDirty || line->isDirty();
    if (m_dirty || linesDirty || m_manager->isForceRepaint()) {
        // The pixmap is sized in device pixels while painting stays in logical units: 200 by 50 at
        // ratio 1.5 makes 300 by 75 pixels.
        m_cache = QPixmap((m_rect.size() * ratio).toSize());
        m_cache.setDevicePixelRatio(ratio);
        m_cache.fill(Qt::transparent);
        QPainter p(&m_cache);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        const QColor separator = featureGroupTimeLineColor(9, QColor(60, 60, 60));
        const QPen pen(separator, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        if (!isFolded()) {
            for (int i = 0; i < m_lines.size(); ++i) {
                QtFeatureLine *line = m_lines.at(i);
                // Lines are painted before the translate below, with the pixmap's corner as
                // origin, and are therefore handed the group's position.
                line->draw(&p, float(m_rect.x()), float(m_rect.y()));
                if (i + 1 < m_lines.size()) {
                    p.setPen(pen);
                    // Centres the one-unit pen in the gap below the line. For a group at y 100 and
                    // a line ending at 150, it draws at 50.5 and covers 50 to 51.
                    const double bottom = line->geometry().bottom() - m_rect.y() + 0.5;
                    p.drawLine(QPointF(0, bottom), QPointF(m_rect.width(), bottom));
                }
            }
        }
        // From here on the zone rectangles, which are in the same coordinates as m_rect, can be
        // used unchanged.
        p.translate(-m_rect.topLeft());
        p.fillRect(zoneRect(HeaderRowZone), m_manager->color(1));
        p.setPen(Qt::NoPen);
        p.setBrush(m_manager->color(m_hoverZone == ArrowZone ? 22 : 21));
        p.drawPolygon(featureGroupArrow(zoneRect(ArrowZone), isFolded()));
        p.setPen(m_manager->color(19));
        p.setFont(m_manager->font());
        p.drawText(zoneRect(TitleZone), Qt::AlignLeft | Qt::AlignVCenter, m_title);
        if (!isFolded()) {
            p.setPen(pen);
            // Half a unit above the header's lower edge, so the separator covers the header's last
            // row and not the first line.
            const double bottom = m_rect.y() + m_headerHeight - 0.5;
            p.drawLine(QPointF(m_rect.x(), bottom), QPointF(m_rect.right(), bottom));
        }
        m_dirty = false;
    }
    painter->drawPixmap(m_rect.topLeft(), m_cache);
}

void QtFeatureGroup::insertLine(QtFeatureLine *line, int index)
{
    // A negative index or one past the end appends; updateLines() passes -1 for this.
    if (index < 0 || index > m_lines.size())
        m_lines.append(line);
    else
        m_lines.insert(index, line);
    line->setGroup(this);
    m_dirty = true;
}

QtFeatureLine *QtFeatureGroup::takeLine(int index)
{
    // Out of range returns null and leaves the dirty flag alone.
    if (index < 0 || index >= m_lines.size())
        return nullptr;
    m_dirty = true;
    QtFeatureLine *line = m_lines.takeAt(index);
    if (line == m_currentLine)
        m_currentLine = nullptr;
    return line;
}

QtFeatureLine *QtFeatureGroup::lineForFeature(CTimeLineAutomationArchi *feature) const
{
    for (QtFeatureLine *line : m_lines) {
        if (line->feature() == feature)
            return line;
    }
    return nullptr;
}

QtFeatureLine *QtFeatureGroup::lineAtPoint(const QPointF &point) const
{
    if (isFolded())
        return nullptr;
    for (QtFeatureLine *line : m_lines) {
        if (line->geometry().contains(point))
            return line;
    }
    return nullptr;
}

bool QtFeatureGroup::mousePressEvent(QMouseEvent *event)
{
    const QPointF p = event->localPos();
    if (!m_rect.contains(p))
        return false;
    m_dirty = true;
    // Set before any line sees the event, so a line's handler cannot cause updateLines() to remove
    // lines in the middle of the press.
    m_pressedInside = true;
    if (zoneRect(LinesZone).contains(p) && m_manager->isEditable()) {
        m_pressedZone = LinesZone;
        QtFeatureLine *line = lineAtPoint(p);
        if (!line)
            return false;
        m_currentLine = line;
        return line->mousePressEvent(event);
    }
    // The whole header row outside the arrow counts as the title cell here, including the part to
    // its right.
    if (zoneRect(HeaderRowZone).contains(p))
        m_pressedZone = zoneRect(ArrowZone).contains(p) ? ArrowZone : TitleCellZone;
    return true;
}

bool QtFeatureGroup::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF p = event->localPos();
    const bool inside = m_rect.contains(p);
    // The pointer is outside with no press held: the hover state is cleared, and the lines still
    // get the event so they can notice that it left.
    if (!inside && !m_pressedInside) {
        if (m_hoverZone != NoZone || m_pressedZone != NoZone)
            m_dirty = true;
        m_hoverZone = NoZone;
        m_pressedZone = NoZone;
        for (QtFeatureLine *line : qAsConst(m_lines))
            line->mouseMoveEvent(event);
        return false;
    }
    m_dirty = true;
    // A press that began inside keeps receiving moves even when the pointer leaves the rectangle.
    if (m_pressedInside) {
        if (m_currentLine) {
            m_hoverZone = LinesZone;
            return m_currentLine->mouseMoveEvent(event);
        }
        return true;
    }
    if (zoneRect(HeaderRowZone).contains(p)) {
        m_hoverZone = zoneRect(ArrowZone).contains(p) ? ArrowZone : TitleCellZone;
        // The override cursor is shared by the whole application. It is taken off only with no
        // button down, so a drag keeps its cursor.
        if (event->buttons() == Qt::NoButton && QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        return true;
    }
    if (zoneRect(LinesZone).contains(p)) {
        m_hoverZone = LinesZone;
        // The call stands before the "or", so every line gets the move even after one has used it;
        // the other order would skip the rest.
        bool used = false;
        for (QtFeatureLine *line : qAsConst(m_lines))
            used = line->mouseMoveEvent(event) || used;
        if (!used && event->buttons() == Qt::NoButton && QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        return used;
    }
    m_hoverZone = NoZone;
    return true;
}

bool QtFeatureGroup::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF p = event->localPos();
    const bool began = m_pressedInside;
    // Must be cleared before updateLines() below, which returns at once while it is set.
    m_pressedInside = false;
    bool toggled = false;
    // Folding needs both press and release on the arrow; sliding off before letting go cancels it.
    if (m_pressedZone == ArrowZone && zoneRect(ArrowZone).contains(p) && m_featureGroup) {
        m_featureGroup->setFolded(!m_featureGroup->isFolded());
        toggled = true;
    } else if (m_pressedZone != TitleCellZone && m_currentLine && m_manager->isEditable()) {
        m_currentLine->mouseReleaseEvent(event);
    }
    m_hoverZone = NoZone;
    m_pressedZone = NoZone;
    m_dirty = true;
    updateLines();
    return began || toggled;
}

bool QtFeatureGroup::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPointF p = event->localPos();
    if (!m_rect.contains(p))
        return false;
    m_dirty = true;
    if (zoneRect(HeaderRowZone).contains(p)) {
        if (zoneRect(ArrowZone).contains(p)) {
            // No toggle here: the release that follows a double click finds ArrowZone pressed and
            // toggles then. The title cell is toggled directly, since its release does nothing to
            // the fold state.
            m_pressedZone = ArrowZone;
        } else {
            m_pressedZone = TitleCellZone;
            if (m_featureGroup) {
                m_featureGroup->setFolded(!m_featureGroup->isFolded());
                // Has to run before m_pressedInside is set below, or the lines would not follow
                // the new fold state until the release.
                updateLines();
            }
        }
        m_pressedInside = true;
        return true;
    }
    if (zoneRect(LinesZone).contains(p) && m_manager->isEditable()) {
        if (QtFeatureLine *line = lineAtPoint(p)) {
            m_currentLine = line;
            return line->mouseDoubleClickEvent(event);
        }
        m_pressedZone = LinesZone;
    }
    return false;
}

bool QtFeatureGroup::keyPressEvent(QKeyEvent *event)
{
    // Goes to the line last pressed, double-clicked or given a context menu, if it still exists.
    return m_currentLine ? m_currentLine->keyPressEvent(event) : false;
}

bool QtFeatureGroup::wheelEvent(QWheelEvent *event)
{
    if (!m_rect.contains(event->position()))
        return false;
    bool used = false;
    if (QtFeatureLine *line = lineAtPoint(event->position()))
        used = line->wheelEvent(event);
    // Places the lines again by their current heights, in case the wheel changed one.
    layoutLines();
    return used;
}

bool QtFeatureGroup::contextMenuEvent(QContextMenuEvent *event)
{
    // Ends the press here, because the menu may take the release that would have cleared the flag
    // and updateLines() would then stay blocked.
    m_pressedInside = false;
    const QPointF p = event->pos();
    if (zoneRect(LinesZone).contains(p)) {
        if (QtFeatureLine *line = lineAtPoint(p)) {
            m_currentLine = line;
            return line->contextMenuEvent(event);
        }
        return linesContextMenuEvent(event);
    }
    if (zoneRect(TitleCellZone).contains(p))
        return headerContextMenuEvent(event);
    return false;
}

bool QtFeatureGroup::linesContextMenuEvent(QContextMenuEvent *)
{
    // Nothing to offer for the empty part of the lines area; a subclass can override this.
    return false;
}

QAction *QtFeatureGroup::execMenu(QMenu *menu, const QPoint &globalPos)
{
    return menu->exec(globalPos);
}

bool QtFeatureGroup::headerContextMenuEvent(QContextMenuEvent *event)
{
    // Read once before the menu opens, so the action does what its label said even if the fold
    // state changes meanwhile.
    const bool folded = isFolded();
    QMenu menu;
    QAction *one = menu.addAction(QtKvlWord::tr(folded ? QStringLiteral("Unfold") : QStringLiteral("Fold")));
    QAction *all = menu.addAction(QtKvlWord::tr(folded ? QStringLiteral("Unfold all") : QStringLiteral("Fold all")));
    menu.addSeparator();
    QAction *chosen = execMenu(&menu, event->globalPos());
    if (chosen == one)
        setFolded(!folded, false);
    else if (chosen == all)
        setFolded(!folded, true);
    // The event counts as used even when the menu is dismissed and chosen is null.
    return true;
}

void QtFeatureGroup::setFolded(bool folded, bool all)
{
    if (!m_featureGroup)
        return;
    // Without a rack, "all" falls back to this group alone. Null groups in the rack are skipped.
    if (all && m_featureGroup->rack()) {
        CBlockRackWithFeature *rack = m_featureGroup->rack();
        for (int i = 0; i < rack->featureGroupCount(); ++i) {
            if (CFeatureGroup *group = rack->featureGroup(i))
                group->setFolded(folded);
        }
    } else {
        m_featureGroup->setFolded(folded);
    }
    m_dirty = true;
    // Folding others changes only their models, so the list is asked to update its groups. Without
    // a list, this group's lines follow at the next updateLines().
    if (m_list)
        m_list->updateAllGroups();
}
