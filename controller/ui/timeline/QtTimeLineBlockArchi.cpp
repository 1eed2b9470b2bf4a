/*
 * Shows a timeline block through a cached picture of its visible part and turns edits made on it
 * into undo commands. updateFromModel() takes in the model's state and measures the texts, or
 * marks them stale so that paint() measures them once the block is in sight. Whatever changes the
 * look raises m_dirty, which paint() reads and clears when it draws the picture again. Edits
 * compare or copy the model block's parameters, push a command, and then refresh the widget from
 * the model.
 */
#include "QtTimeLineBlockArchi.h"

#include "AddBlockCommand.h"
#include "AddSubLineCommand.h"
#include "CTimeLine.h"
#include "CTimeLineArchi.h"
#include "CTimeLineAutomationArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CTimeLineKeyPoint.h"
#include "EditBlockCommand.h"
#include "KvlUndoStack.h"
#include "QtAutomation.h"
#include "QtTimeLine.h"
#include "QtTimeLineManager.h"
#include "QtTimeLinePointValueEditor.h"
#include "RemoveBlockCommand.h"
#include "ReplaceKeyPointsCommand.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

#include <cmath>

QtTimeLineBlockArchi::QtTimeLineBlockArchi(QtTimeLineManager *manager, QtTimeLine *row)
    : QtTimeLineBlock(manager, row)
{
}

QtTimeLineBlockArchi::~QtTimeLineBlockArchi() = default;

QColor QtTimeLineBlockArchi::typeColor(int rackType)
{
    // Types 2 to 5 share one blue; a type with no case of its own, such as 10 or 11, gets the
    // grey.
    switch (rackType) {
    case 1:
        return QColor(214, 160, 60);
    case 2:
    case 3:
    case 4:
    case 5:
        return QColor(70, 140, 210);
    case 6:
        return QColor(90, 180, 110);
    case 7:
        return QColor(170, 110, 200);
    case 8:
        return QColor(220, 120, 70);
    case 9:
        return QColor(220, 200, 80);
    default:
        return QColor(140, 140, 150);
    }
}

QColor QtTimeLineBlockArchi::readableOn(const QColor &background)
{
    // HSL lightness is the mean of the largest and smallest channel: (214, 160, 60) gives 137 and
    // so light text, (220, 200, 80) gives 150 and so dark text.
    return background.lightness() > 140 ? QColor(25, 25, 25) : QColor(235, 235, 235);
}

bool QtTimeLineBlockArchi::updateFromModel()
{
    // Runs before the texts are measured, and its result is combined with m_dirty at the end
    // because refreshTexts() can raise that flag afterwards. During an interaction the texts are
    // neither measured nor marked stale.
    const bool dirty = QtTimeLineBlock::updateFromModel();
    if (!m_interacting) {
        // Texts of blocks out of view are measured when they come into it.
        const QRectF full = zoneRect(ZoneFull);
        if (m_row && full.width() > 0 && full.intersects(m_row->zoneRect(QtTimeLine::ZoneLane).adjusted(0, 0, 0, m_row->height())))
            refreshTexts();
        else
            m_textsStale = true;
    }
    return dirty || m_dirty;
}

void QtTimeLineBlockArchi::refreshTexts()
{
    if (!m_block || !m_block->timeLine())
        return;
    // Cleared only past the check above: without a model block or timeline the texts stay stale
    // and paint() tries again.
    m_textsStale = false;
    m_name = m_block->name();
    const bool loops = m_block->wrapRackPosition();
    // The picture depends on the loop flag and the grid origin, so each is compared with its old
    // value before it is overwritten.
    if (loops != m_contentLoops)
        m_dirty = true;
    m_contentLoops = loops;
    if (m_gridOrigin != m_manager->gridOrigin())
        m_dirty = true;
    m_gridOrigin = m_manager->gridOrigin();
    QFont font = m_manager->font();
    // A pixel size must be above zero, hence the lower bound of 1.
    font.setPixelSize(qMax(1, int(m_nameFontSize)));
    const QFontMetricsF metrics(font);
    const double w = zoneRect(ZoneFull).width();
    // A start left of position 0 means that the block's beginning is scrolled out of view.
    const bool cut = m_manager->timeToPosition(m_start, true) < 0;
    const QString prefix = cut ? QStringLiteral("... ") : QString();
    const QString name = metrics.elidedText(prefix + m_name, Qt::ElideRight, qMax(0.0, w));
    const QString time = metrics.elidedText(prefix + m_duration.toString(), Qt::ElideRight, qMax(0.0, w));
    // The elided texts are compared, not the full name: a zoom that shortens the text differently
    // redraws the block, a rename hidden behind the ellipsis does not.
    if (name != m_nameText || time != m_timeText)
        m_dirty = true;
    m_nameText = name;
    m_timeText = time;
    // The name is centred in the title band and the time in the rest of the lane below it; 42
    // stands in for the lane height while there is no row.
    const double band = m_titleBand + m_inset + m_borderWidth;
    m_nameRect = metrics.boundingRect(QRectF(m_textInset, 0, w, band), Qt::AlignLeft | Qt::AlignVCenter, m_nameText);
    const double laneHeight = m_row ? m_row->laneHeight() : 42;
    m_timeRect = metrics.boundingRect(QRectF(m_textInset, m_titleBand, w, laneHeight - m_titleBand),
                                      Qt::AlignLeft | Qt::AlignVCenter, m_timeText);
    m_loopEditing = false;
}

void QtTimeLineBlockArchi::paint(QPainter *painter)
{
    if (!m_row || !m_visible || !m_block)
        return;
    const QRectF full = zoneRect(ZoneFull);
    const QRectF lane = m_row->zoneRect(QtTimeLine::ZoneLane);
    // Cut to the lane sideways only: the full height is kept so that the sub-lines under the lane
    // are in the picture too.
    const QRectF visible = full.intersected(QRectF(lane.left(), full.top(), lane.width(), full.height()));
    if (visible.width() <= 0 || visible.height() <= 0)
        return;
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // Has to come before m_dirty is tested, since new texts may raise it.
    if (m_textsStale && !m_interacting)
        refreshTexts();
    // An envelope that changed (points, selection, hover) needs the block
    // drawn again around it.
    for (QtAutomation *a : qAsConst(m_automations))
        m_dirty = m_dirty || a->isDirty();
    // The picture holds the visible part of the block in its own pixels: a
    // move that keeps its size and its cut-off leaves it as it is.
    const QRectF shape(full.left() - visible.left(), 0, visible.width(), visible.height());
    // With the lane at 0, a block 200 wide at x = -50 has the shape (-50, 150 wide). Scrolled 10
    // further left it becomes (-60, 140 wide) and is redrawn, while a block wholly in view keeps a
    // left of 0 wherever it moves.
    if (shape != m_lastShape) {
        m_lastShape = shape;
        m_dirty = true;
    }
    if (m_dirty || m_cache.isNull() || m_cache.devicePixelRatioF() != ratio || m_manager->isForceRepaint()) {
        // The picture of the last drawing is reused when its size holds.
        const QSize pixels(qMax(1, int(std::ceil(visible.width() * ratio))), qMax(1, int(std::ceil(visible.height() * ratio))));
        if (m_cache.size() != pixels || m_cache.devicePixelRatioF() != ratio) {
            m_cache = QPixmap(pixels);
            m_cache.setDevicePixelRatio(ratio);
        }
        // A reused picture still holds the last drawing and a new one has undefined content, so
        // both are cleared first.
        m_cache.fill(Qt::transparent);
        QPainter p(&m_cache);
        p.setRenderHint(QPainter::Antialiasing);
        drawBlock(&p, QRectF(0, 0, visible.width(), visible.height()));
        drawSelectRect(&p, visible.topLeft());
        m_dirty = false;
    }
    painter->drawPixmap(visible.topLeft(), m_cache);
}

bool QtTimeLineBlockArchi::drawBlock(QPainter *painter, const QRectF &rect)
{
    const QRectF full = zoneRect(ZoneFull);
    const QRectF lane = m_row->zoneRect(QtTimeLine::ZoneLane);
    // Zero or negative: the width cut off at the left. A block at 20 in a lane from 100 gives -80,
    // one at 150 gives 0.
    const double clip = qMin(0.0, full.left() - lane.left());
    drawContent(painter, rect, clip);
    return true;
}

void QtTimeLineBlockArchi::drawContent(QPainter *painter, const QRectF &rect, double clip)
{
    const QRectF body(rect.left() + clip, rect.top(), zoneRect(ZoneFull).width(), rect.height());
    painter->save();
    // Moves the origin to the block's real left edge, so drawBackground() works in whole-block
    // coordinates even when the beginning is cut off.
    painter->translate(clip, 0);
    QRectF local(0, 0, body.width(), m_row->laneHeight());
    drawBackground(painter, local);
    painter->restore();
    // The name and the time stay at the visible left edge of a block cut
    // off there ("... " in front of them).
    drawName(painter, local);
    drawTime(painter);
    drawAutomations(painter, QRectF(rect.left(), rect.top(), rect.width(), rect.height()), clip);
    drawFade(painter, rect, clip);
    drawIcon(painter, rect, clip);
    const QRectF inner = rect.adjusted(m_borderWidth / 2, m_inset, -m_borderWidth / 2, -m_inset);
    drawSeparators(painter, inner);
    // The border frames the lane part only; the sub-lines below stay outside it.
    drawBorder(painter, QRectF(inner.left(), inner.top(), inner.width(), m_row->laneHeight() - 2 * m_inset), clip);
}

void QtTimeLineBlockArchi::drawIcon(QPainter *painter, const QRectF &rect, double clip)
{
    if (!m_linkedToNext)
        return;
    const QPixmap icon = m_manager->pixmap(21);
    if (icon.isNull())
        return;
    const double side = m_manager->metric(5);
    const double w = zoneRect(ZoneFull).width();
    // Placed at the end of the whole block, not of its visible part: with clip -80, width 300,
    // side 16 and inset 2 it starts at 202 from the left of the picture. If the block's end is out
    // of view, the icon falls outside the picture.
    painter->drawPixmap(QRectF(rect.left() + clip + w - side - m_inset, rect.top() + m_inset, side, side), icon,
                        QRectF(icon.rect()));
}

void QtTimeLineBlockArchi::applyKeyPoints(int subLine, const QList<CTimeLineKeyPoint> &keyPoints)
{
    // subLine is an index into m_automationKinds, not a kind itself; an index out of range changes
    // nothing.
    if (!m_block || subLine < 0 || subLine >= m_automationKinds.size())
        return;
    QObject *view = m_manager->targetWidget();
    const int kind = m_automationKinds.at(subLine);
    if (CTimeLineAutomationArchi *model = m_block->automationOfKind(kind)) {
        pushUndoCommand(new ReplaceKeyPointsCommand(model, keyPoints, nullptr, view));
    } else {
        // No envelope of this kind exists yet, so one is filled with the points first and added
        // whole, which keeps the edit to a single command.
        auto *automation = new CTimeLineAutomationArchi(m_block, kind);
        for (const CTimeLineKeyPoint &k : keyPoints)
            automation->insertKeyPoint(k);
        pushUndoCommand(new AddSubLineCommand(m_block, automation, nullptr, view));
    }
    // Must be cleared before the update, which leaves the texts alone while an interaction is on.
    m_interacting = false;
    updateFromModel();
}

void QtTimeLineBlockArchi::applyFades(const KVLTime &fadeIn, const KVLTime &fadeOut)
{
    if (!m_block)
        return;
    CTimeLineBlockParams before;
    m_block->readParams(before);
    // Starts as a copy, so the command changes nothing but the fades and the link.
    CTimeLineBlockParams after = before;
    after.fadeIn = fadeIn;
    after.fadeOut = fadeOut;
    // A fade-out into a block that starts where this one ends is a
    // crossfade.
    bool touching = false;
    if (CTimeLine *line = m_block->timeLine()) {
        // The match is exact to the millisecond: a block from 1000 lasting 500 touches one that
        // starts at 1500, but not one at 1501.
        const int end = m_block->startTime().totalMsecs() + m_block->duration().totalMsecs();
        for (CTimeLineBlock *other : line->blocks())
            touching = touching || (other != m_block && other->startTime().totalMsecs() == end);
    }
    // A fade-out of one tick or less does not link the blocks, even when they touch.
    after.link = touching && fadeOut.totalMsecs() > KVLTime::TickMsecs;
    // Unchanged values push nothing, so no empty step lands on the undo stack.
    if (after.fadeIn == before.fadeIn && after.fadeOut == before.fadeOut && after.link == before.link)
        return;
    pushUndoCommand(new EditBlockCommand(m_block, before, after, nullptr, m_manager->targetWidget()));
    updateFromModel();
}

double QtTimeLineBlockArchi::editPointValue(double value, double minimum, double maximum, const QPoint &pos)
{
    QWidget *view = m_manager->widget();
    const QPoint global = view ? view->mapToGlobal(pos) : pos;
    return QtTimeLinePointValueEditor::ask(value, minimum, maximum, global, view);
}

void QtTimeLineBlockArchi::contextMenu(QContextMenuEvent *event)
{
    // Reset ahead of every return below, so a right click ends a press even on a locked timeline.
    m_pressed = false;
    // A locked timeline offers no edit of its blocks, nor of their points.
    if (onLockedTimeLine())
        return;
    if (automationAt(event->pos())) {
        QtTimeLineBlock::contextMenu(event);
        return;
    }
    if (!m_block || !m_manager->isEditable())
        return;
    QMenu *menu = m_manager->createMenu(QString(), m_manager->widget());
    buildMenu(menu);
    QAction *chosen = execMenu(menu, event->globalPos());
    if (chosen)
        handleMenuAction(event, chosen);
    // Released only after the chosen action has been handled, as the handler still reads its data.
    menu->deleteLater();
}

QAction *QtTimeLineBlockArchi::execMenu(QMenu *menu, const QPoint &globalPos)
{
    return menu->exec(globalPos);
}

bool QtTimeLineBlockArchi::handleMenuAction(QContextMenuEvent *event, QAction *action)
{
    // Entries are told apart by their data string, because the visible text is translated. False
    // tells the caller that the action was not handled here.
    if (action->data().toString() != QLatin1String("split"))
        return false;
    return splitAt(m_manager->snappedTime(event->pos().x() - m_manager->metric(1), true));
}

void QtTimeLineBlockArchi::buildMenu(QMenu *menu)
{
    QAction *split = m_manager->createAction(m_manager->translate(QStringLiteral("Split")), menu, false);
    split->setData(QStringLiteral("split"));
    menu->addAction(split);
    menu->addSeparator();
}

bool QtTimeLineBlockArchi::splitAt(const KVLTime &time)
{
    if (!m_block || !m_block->timeLine())
        return false;
    const int start = m_block->startTime().totalMsecs();
    const int end = start + m_block->duration().totalMsecs();
    const int at = time.totalMsecs();
    // Each part keeps at least one tick.
    if (at < start + KVLTime::TickMsecs || at > end - KVLTime::TickMsecs)
        return false;
    // The model block itself becomes the first part and a duplicate the second. The duplicate is
    // deleted again if there is no controller timeline to put it on.
    auto *second = dynamic_cast<CTimeLineBlockArchi *>(m_manager->duplicateBlock(m_block));
    auto *line = dynamic_cast<CTimeLineArchi *>(m_block->timeLine());
    if (!second || !line) {
        delete second;
        return false;
    }
    CTimeLineBlockParams before;
    m_block->readParams(before);
    CTimeLineBlockParams first = before;
    // A block from 1000 to 4000 cut at 1800 leaves 800 here and 2200 for the second part; a rack
    // position of 500 becomes 1300 there.
    first.duration = KVLTime(0, 0, at - start);
    // Fade-out and link belong to the block's end, so they go with the second part, while the
    // first keeps the fade-in.
    first.fadeOut = KVLTime();
    first.link = false;
    CTimeLineBlockParams rest = before;
    // The second part must be on no timeline until AddBlockCommand puts it there.
    rest.timeLine = nullptr;
    rest.startTime = KVLTime(0, 0, at);
    rest.duration = KVLTime(0, 0, end - at);
    // The second part goes on where the content was at the cut.
    rest.rackPosition = KVLTime(0, 0, before.rackPosition.totalMsecs() + at - start);
    rest.fadeIn = KVLTime();
    second->applyParams(rest);
    second->setTimeLine(nullptr);
    QObject *view = m_manager->targetWidget();
    // The macro joins shortening and adding, so one undo takes back the whole split.
    beginUndoMacro(m_manager->translate(QStringLiteral("Split")));
    pushUndoCommand(new EditBlockCommand(m_block, before, first, nullptr, view));
    pushUndoCommand(new AddBlockCommand(line, second, nullptr, view));
    endUndoMacro();
    m_manager->updateWidget(true);
    return true;
}

bool QtTimeLineBlockArchi::onLockedTimeLine() const
{
    return m_block && m_block->timeLine() && m_block->timeLine()->isLocked();
}

bool QtTimeLineBlockArchi::keyPress(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && m_manager->isEditable()) {
        bool pointsSelected = false;
        // Selected points in this block's envelopes take precedence over the selected blocks.
        for (QtAutomation *a : qAsConst(m_automations))
            pointsSelected = pointsSelected || !a->selection().isEmpty();
        if (!pointsSelected) {
            // A locked timeline keeps its blocks: select-all takes them in,
            // Delete leaves them.
            QList<CTimeLineBlockArchi *> blocks;
            for (CTimeLineBlock *b : m_manager->selectedBlocks()) {
                auto *archi = dynamic_cast<CTimeLineBlockArchi *>(b);
                if (archi && !(archi->timeLine() && archi->timeLine()->isLocked()))
                    blocks.append(archi);
            }
            // With nothing left to remove, the selection stays and the key counts as unhandled.
            if (blocks.isEmpty())
                return false;
            // Done before the removal so that the selection does not keep blocks that leave the
            // timeline.
            m_manager->clearBlockSelection();
            pushUndoCommand(new RemoveBlockCommand(blocks, nullptr, m_manager->targetWidget()));
            m_manager->updateWidget(true);
            return true;
        }
        // Delete on selected points removes them.
        if (onLockedTimeLine())
            return false;
        // One key press deletes the points of the first envelope that has a selection; others keep
        // theirs until the next press.
        for (QtAutomation *a : qAsConst(m_automations)) {
            if (!a->selection().isEmpty()) {
                pointsEdited(a, QtAutomation::PointsDeleted, a->selection(), false);
                return true;
            }
        }
    }
    return QtTimeLineBlock::keyPress(event);
}

void QtTimeLineBlockArchi::applyKindColours()
{
    // kind() is virtual, so a derived constructor has to call this itself to get its own colour.
    // The colours below derive from this one and must follow it.
    m_typeColor = typeColor(kind());
    m_titleColor = m_typeColor;
    // darker(150) divides the brightness by 1.5: a blue channel of 210 becomes 140. The selected
    // body uses the same colour, so selection does not show in the fill.
    m_bodyColor = m_typeColor.darker(150);
    m_selectedBodyColor = m_bodyColor;
    m_borderColor = m_bodyColor;
    m_loopMarkerColor = m_borderColor;
    m_fadeLineColor = m_titleColor;
    // Texts readable on the kind's colours.
    m_nameColor = readableOn(m_titleColor);
    m_timeColor = readableOn(m_bodyColor);
    m_dirty = true;
}
