/*
 * Gives a block a width taken from its capitalised name instead of its duration. updateFromModel()
 * measures that name before calling the base update, because the base places and elides its texts
 * by zoneRect(), which is built on the measured width.
 */
#include "QtTimeLineBlockDALI.h"

#include "CTimeLineBlockArchi.h"
#include "QtTimeLine.h"
#include "QtTimeLineManager.h"

#include <QAction>
#include <QFontMetricsF>
#include <QMenu>

QtTimeLineBlockDALI::QtTimeLineBlockDALI(QtTimeLineManager *manager, QtTimeLine *row)
    : QtTimeLineBlockArchi(manager, row)
{
    // Within the constructor kind() already resolves to this class, so the colours are those of
    // kind 9.
    QtTimeLineBlockDALI::initAppearance();
}

int QtTimeLineBlockDALI::kind() const
{
    return 9;
}

bool QtTimeLineBlockDALI::canEdit(int operation) const
{
    Q_UNUSED(operation)
    return operation != OpResizeEnd && operation != OpResizeStart && operation != OpLoop && operation != OpFade;
}

void QtTimeLineBlockDALI::initAppearance()
{
    QtTimeLineBlockArchi::initAppearance();
    applyKindColours();
}

bool QtTimeLineBlockDALI::updateFromModel()
{
    if (m_block && !m_interacting) {
        QFont font = m_manager->font();
        font.setPixelSize(qMax(1, int(m_nameFontSize)));
        const QFontMetricsF metrics(font);
        // At least 1, which also keeps the fuzzy comparison below away from zero, where it is
        // unreliable.
        const double width = qMax(1.0, metrics.horizontalAdvance(m_block->name().toUpper()));
        if (!qFuzzyCompare(width, m_textWidth)) {
            m_textWidth = width;
            m_dirty = true;
        }
    }
    const bool dirty = QtTimeLineBlockArchi::updateFromModel();
    const QString upper = m_nameText.toUpper();
    if (upper != m_nameText) {
        m_nameText = upper;
        m_dirty = true;
    }
    return dirty || m_dirty;
}

QRectF QtTimeLineBlockDALI::zoneRect(int zone, int loopIndex) const
{
    Q_UNUSED(loopIndex)
    if (!m_row || (zone != ZoneFull && zone != ZoneLane))
        return QRectF();
    const QRectF area = m_row->zoneRect(QtTimeLine::ZoneBlockArea);
    const double left = area.left() + m_manager->timeToPosition(m_start, true);
    // A text 60 wide with an inset of 8 gives a block 76 wide, at every zoom.
    const double width = m_textWidth + 2.0 * m_manager->metric(16);
    const QRectF r(left, m_row->rect().top(), width, zone == ZoneFull ? m_row->height() : m_row->laneHeight());
    // Out of the block area the rectangle is empty, which makes paint() draw nothing and the base
    // update postpone the texts.
    return r.intersects(area) ? r : QRectF();
}

void QtTimeLineBlockDALI::buildMenu(QMenu *menu)
{
    // The base menu is not called, so these blocks offer no Split.
    QAction *make = m_manager->createAction(m_manager->translate(QStringLiteral("Make Dali Sequence")), menu, false);
    make->setData(QStringLiteral("dalisequence"));
    make->setEnabled(true);
    menu->addAction(make);
    menu->addSeparator();
}

bool QtTimeLineBlockDALI::handleMenuAction(QContextMenuEvent *event, QAction *action)
{
    if (action->data().toString() != QLatin1String("dalisequence"))
        return false;
    Q_UNUSED(event)
    return m_manager->makeSequence(m_block);
}
