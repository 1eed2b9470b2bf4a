/*
 * Connects the generic view's events to a timeline list and mirrors the scene's cues into the time
 * bar. Key, press, move and double click handlers run the list's handler inside a QTimerLocker
 * scope, then ask for a repaint once the lock is gone. The context menu and the list's own release
 * handling run outside such a scope. Until createContent has made the list, the content handlers
 * for keys and the mouse buttons report the event as unused.
 */
#include "QtTimeLineView.h"

#include "CPerformanceTimeProbe.h"
#include "CRackForSceneWithTimeline.h"
#include "CTimeLineCue.h"
#include "QTimerLocker.h"
#include "QtTimeLineTimeControl.h"
#include "QtTimeLineList.h"
#include "QtTimeLineManager.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

QtTimeLineView::QtTimeLineView(QtTimeLineManager *manager, QWidget *parent)
    : QtTimeLineGenericView(manager, parent)
    , m_timeLineManager(manager)
{
    // Moves without a button must arrive too: the list gets them as well, and leaveEvent ends the
    // hover they set.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

QtTimeLineView::~QtTimeLineView()
{
    // The list is made without a parent, so the view has to delete it.
    delete m_list;
}

QtTimeLineList *QtTimeLineView::createList()
{
    return new QtTimeLineList(m_timeLineManager);
}

void QtTimeLineView::createContent()
{
    m_list = createList();
    m_list->setRect(contentRect());
}

void QtTimeLineView::updateContent(bool rebuild)
{
    // The list is read from the model again in either case.
    Q_UNUSED(rebuild)
    if (!m_list)
        return;
    m_list->setRect(contentRect());
    m_list->updateFromModel();
    // The time bar shows the scene's cues, in the scene's order.
    if (m_timeControl && !m_timeControl->isCueDragging()) {
        // Skipped during a cue drag, because the new time is then held by the bar alone and the
        // scene's old one would overwrite it.
        const CRackForSceneWithTimeline *rack = m_timeLineManager->targetRack();
        // Without a rack the list is empty, and the loop at the end removes every flag.
        const QList<CTimeLineCue *> cues = rack ? rack->cues() : QList<CTimeLineCue *>();
        // Flags are changed in place instead of cleared and refilled, which keeps the bar's
        // current cue. With one flag and three cues, one is updated and two are appended.
        for (int i = 0; i < cues.size(); ++i) {
            const CTimeLineCue *cue = cues.at(i);
            if (i < m_timeControl->cueCount())
                m_timeControl->updateCue(i, cue->getTime(), cue->getName(), QString(), cue->getColor());
            else
                m_timeControl->appendCue(cue->getTime(), cue->getName(), QString(), cue->getColor());
        }
        // Surplus flags go from the end, so the indexes of the others do not shift.
        while (m_timeControl->cueCount() > cues.size())
            m_timeControl->removeCue(m_timeControl->cueCount() - 1);
    }
}

void QtTimeLineView::OnUpdateView()
{
    updateControl(true);
}

void QtTimeLineView::resizeEvent(QResizeEvent *event)
{
    QtTimeLineGenericView::resizeEvent(event);
    if (m_list)
        m_list->setRect(contentRect());
}

void QtTimeLineView::paintEvent(QPaintEvent *event)
{
    // A local object, so it lives through the whole paint of the base class.
    CPerformanceTimeProbe probe(QStringLiteral("Timelines drawing"), 1, 3);
    QtTimeLineGenericView::paintEvent(event);
}

void QtTimeLineView::drawTimeLines(QPainter *painter)
{
    if (m_list)
        m_list->draw(painter);
}

void QtTimeLineView::leaveEvent(QEvent *event)
{
    if (m_list)
        m_list->clearEnvelopeHover();
    QtTimeLineGenericView::leaveEvent(event);
}

bool QtTimeLineView::contentKeyPressEvent(QKeyEvent *event)
{
    if (!m_list)
        return false;
    bool used;
    {
        QTimerLocker lock(QStringLiteral("QtTimeLineView::keyPressEvent"));
        used = m_list->keyPress(event);
    }
    update();
    return used;
}

bool QtTimeLineView::contentContextMenuEvent(QContextMenuEvent *event)
{
    if (!m_list)
        return false;
    // No lock is taken here around the menu, and the event counts as used whatever the list did
    // with it.
    m_list->contextMenu(event);
    update();
    return true;
}

bool QtTimeLineView::contentDoubleClickEvent(QMouseEvent *event)
{
    if (!m_list)
        return false;
    bool used;
    {
        QTimerLocker lock(QStringLiteral("QtTimeLineView::mouseDoubleClickEvent"));
        used = m_list->mouseDoubleClick(event);
    }
    // The release that follows belongs to the double click's row (a fold
    // button folds again on it).
    m_pressInContent = true;
    update();
    return used;
}

bool QtTimeLineView::contentMouseMoveEvent(QMouseEvent *event)
{
    if (!m_list)
        return false;
    bool used;
    {
        QTimerLocker lock(QStringLiteral("QtTimeLineView::mouseMoveEvent"));
        used = m_list->mouseMove(event);
    }
    // Scrolls just while a button is held, so hovering near an edge does not move the view.
    if (event->buttons() != Qt::NoButton)
        autoScroll(event);
    update();
    return used;
}

bool QtTimeLineView::contentMousePressEvent(QMouseEvent *event)
{
    if (!m_list)
        return false;
    bool used;
    {
        QTimerLocker lock(QStringLiteral("QtTimeLineView::mousePressEvent"));
        used = m_list->mousePress(event);
    }
    // Sent after the lock's scope, so directly connected slots do not run inside it.
    emit viewPressed();
    update();
    return used;
}

bool QtTimeLineView::contentMouseReleaseEvent(QMouseEvent *event)
{
    if (!m_list)
        return false;
    // A click beside the blocks moves the play cursor there (not past the
    // scene's end); a band dragged or a press on a block does not.
    if (event->button() == Qt::LeftButton && m_timeLineManager->hasTarget() && !m_list->isBandDragged()
        && !m_list->pressedOnBlock() && m_list->timeArea().contains(event->localPos())
        && !(m_list->isScrollBarShown() && m_list->scrollBarColumn().contains(event->localPos()))
        && m_timeLineManager->isEditable()) {
        // Runs before the list handles the release, while it still describes the press.
        QTimerLocker lock(QStringLiteral("QtTimeLineView::mousePressEvent"));
        const double header = m_manager->metric(1);
        // Positions count from the right edge of the header column. With a header of 200, x = 350
        // gives 150, and an x left of the header gives 0.
        const KVLTime t = m_timeLineManager->snappedTime(qMax(event->localPos().x(), header) - header, true);
        // Strictly before the end: a click at or past the duration leaves the cursor where it was.
        if (t < m_timeLineManager->targetDuration())
            m_timeLineManager->setTargetCurrentTime(t);
    }
    // The commands take the lock themselves.
    const bool used = m_list->mouseRelease(event);
    update();
    return used;
}

bool QtTimeLineView::contentToolTip(const QPoint &point, QString *text)
{
    return m_list && text ? m_list->toolTip(point, *text) : false;
}

bool QtTimeLineView::contentWheelEvent(QWheelEvent *event)
{
    // A wheel step the list has no use for goes on to the generic view.
    if (m_list && m_list->wheel(event)) {
        update();
        return true;
    }
    return QtTimeLineGenericView::contentWheelEvent(event);
}
