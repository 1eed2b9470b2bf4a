/*
 * The canvas on which the controls of one touch page are shown and, in edit mode, selected, moved,
 * resized, copied and deleted. OnUpdateView builds a widget per control and keeps m_widgets in the
 * order of the page's control list. Mouse events of those widgets pass through eventFilter first,
 * which turns them into selection, resize or drag. Changes to the page go out as undo commands,
 * mostly after isPlacementValid has agreed. The selection is a list reached through a pointer that
 * may be null; after changing it, call updateSelection to bring the controls' own flags in line.
 */
#include "QTouchPageWidget.h"

#include "AddTouchControlCommand.h"
#include "CTouchControl.h"
#include "CTouchPage.h"
#include "DragWidget.h"
#include "KvlUndoStack.h"
#include "ModifyTouchControlCommand.h"
#include "MoveTouchControlCommand.h"
#include "QBorderlessMessageBox.h"
#include "QKvlStyle.h"
#include "QTouchButtonControlWidget.h"
#include "QTouchColorWheelControlWidget.h"
#include "QTouchControlWidget.h"
#include "QTouchDialControlWidget.h"
#include "QTouchFaderControlWidget.h"
#include "QTouchImageControlWidget.h"
#include "QTouchInfWheelControlWidget.h"
#include "QTouchLabelControlWidget.h"
#include "QTouchPanTiltControlWidget.h"
#include "QTouchStyle.h"
#include "RemoveTouchControlCommand.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QImageReader>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QScrollArea>
#include <QStyleOption>

namespace {
const QString kMoveWidget = QStringLiteral("MoveWidget");
const QString kDragPageUid = QStringLiteral("DragPageUID");
const QString kDragPressX = QStringLiteral("DragPressX");
const QString kDragPressY = QStringLiteral("DragPressY");
const QString kControlType = QStringLiteral("ControlType");
const QString kCustomWidth = QStringLiteral("CustomWidth");
const QString kCustomHeight = QStringLiteral("CustomHeight");

QList<QPointer<CTouchControl>> &touchClipboard()
{
    // One list for all canvases of the process, so controls copied on one page can be pasted on
    // another. The QPointers turn null when a control is deleted.
    static QList<QPointer<CTouchControl>> list;
    return list;
}

// The move drag of this process that is running, and the controls it
// carries (taken when it started, so a move onto another page still knows
// them after the canvas changed pages).
QPointer<QMimeData> &touchMoveData()
{
    // Turns null by itself when the drag's data object is deleted, so a later object is never
    // compared with a dangling pointer.
    static QPointer<QMimeData> data;
    return data;
}

QList<QPointer<CTouchControl>> &touchMovedControls()
{
    static QList<QPointer<CTouchControl>> list;
    return list;
}

// Keeps the order but leaves out deleted controls, so the result can be shorter than the list
// passed in, or empty.
QList<CTouchControl *> touchLiveControls(const QList<QPointer<CTouchControl>> &list)
{
    QList<CTouchControl *> live;
    for (const QPointer<CTouchControl> &c : list) {
        if (c)
            live.append(c.data());
    }
    return live;
}
} // namespace

QTouchPageWidget::QTouchPageWidget(CTouchPage *page, QWidget *parent)
    : QWidget(parent), m_page(page), m_cellSize(QKvlStyle::scaledValue(60.0f)),
      m_cellSpacing(QKvlStyle::scaledValue(6.0f)), m_rubberBand(new QRubberBand(QRubberBand::Rectangle, this)),
      m_overlay(new DragWidget(this)), m_menu(new QMenu(this))
{
    setObjectName(QStringLiteral("QTouchPageWidget"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    m_overlay->hide();
    m_rubberBand->hide();
    QTouchPageWidget::createActions();
    // Emitting updateView is thus the same as calling OnUpdateView.
    connect(this, &QTouchPageWidget::updateView, this, &QTouchPageWidget::OnUpdateView);
}

QTouchPageWidget::~QTouchPageWidget() = default;

QList<CTouchControl *> QTouchPageWidget::clipboard()
{
    return touchLiveControls(touchClipboard());
}

// Remembers the controls themselves and makes no copies. The duplicates are made in
// onPasteControls, so a control deleted in between is no longer pasted.
void QTouchPageWidget::setClipboard(const QList<CTouchControl *> &controls)
{
    QList<QPointer<CTouchControl>> &list = touchClipboard();
    list.clear();
    for (CTouchControl *c : controls)
        list.append(QPointer<CTouchControl>(c));
}

void QTouchPageWidget::setPage(CTouchPage *page)
{
    // Swaps the pointer only. The widgets still belong to the old page's controls until
    // OnUpdateView runs.
    if (page != m_page)
        m_page = page;
}

void QTouchPageWidget::setEditable(bool editable)
{
    m_editable = editable;
    setAcceptDrops(editable);
    // Runs updateFromControl on the widgets, where for example the fader and the dial read
    // isEditing() again and switch themselves on or off.
    OnUpdateView();
    update();
}

void QTouchPageWidget::warnNoSelection() const
{
    qWarning("m_pTouchControlSelectionObj null!");
}

QList<CTouchControl *> QTouchPageWidget::selectedControls() const
{
    QList<CTouchControl *> controls;
    if (!m_selection)
        return controls;
    for (QTouchControlWidget *w : *m_selection) {
        if (w && w->control())
            controls.append(w->control());
    }
    return controls;
}

void QTouchPageWidget::clearSelection()
{
    if (!m_selection) {
        warnNoSelection();
        return;
    }
    // Empties the list only. The controls keep their selected flags, and no signal goes out, until
    // updateSelection is called.
    m_selection->clear();
}

void QTouchPageWidget::showSelectionProperties()
{
    if (isVisible() && !selectedControls().isEmpty())
        updateSelection();
}

// Carries the selection list over to the controls' flags, forgets the current cell and tells
// listeners. Callers that want a current cell afterwards have to set it after this call, as
// mousePressEvent does.
void QTouchPageWidget::updateSelection()
{
    if (!m_selection) {
        warnNoSelection();
        return;
    }
    QList<CTouchControl *> collected = selectedControls();
    for (QTouchControlWidget *w : qAsConst(m_widgets)) {
        CTouchControl *c = w->control();
        const bool wanted = collected.contains(c);
        // Only widgets whose flag differs are touched.
        if (wanted != c->isSelected())
            w->setSelected(wanted);
    }
    m_currentCell = QRect();
    update();
    emit selectionChanged(collected);
}

// Gives null for a control that has no widget on this canvas, as happens while controls are
// dragged here from another page.
QTouchControlWidget *QTouchPageWidget::widgetOf(const CTouchControl *control) const
{
    for (QTouchControlWidget *w : m_widgets) {
        if (w->control() == control)
            return w;
    }
    return nullptr;
}

// ---- geometry ---------------------------------------------------------

void QTouchPageWidget::updateGridGeometry()
{
    if (!m_page)
        return;
    // The step from one cell to the next. With cells of 60 and gaps of 6 it is 66, and ten columns
    // need 10 * 66 + 6 = 666 at zoom 1: the last term is the gap after the last cell.
    const float p = m_cellSize + m_cellSpacing;
    setFixedSize(int((m_page->gridWidth() * p + m_cellSpacing) * m_zoom),
                 int((m_page->gridHeight() * p + m_cellSpacing) * m_zoom));
    rebuildEmptyCells();
}

QSize QTouchPageWidget::defaultControlSize(int type) const
{
    return CTouchControl::defaultGridSize(type);
}

QRect QTouchPageWidget::cellRect(int column, int row) const
{
    const float p = m_cellSize + m_cellSpacing;
    return QRect(int(column * p + m_cellSpacing), int(row * p + m_cellSpacing), int(m_cellSize), int(m_cellSize));
}

QRect QTouchPageWidget::controlPixelRect(const QPoint &cell, const QSize &size) const
{
    const float p = m_cellSize + m_cellSpacing;
    // A control covers its cells and the gaps between them, but not the gap after the last one.
    // With cells of 60 and gaps of 6, a width of 2 gives 2 * 66 - 6 = 126.
    return QRect(int(cell.x() * p + m_cellSpacing), int(cell.y() * p + m_cellSpacing),
                 int(size.width() * p - m_cellSpacing), int(size.height() * p - m_cellSpacing));
}

QPoint QTouchPageWidget::cellAt(const QPoint &point) const
{
    const float p = m_cellSize + m_cellSpacing;
    // The gap before a cell counts as part of it: with a step of 66, x from 66 to 131 is column 1,
    // though its square starts at 72. The result is not limited to the grid, so callers must check
    // it.
    return QPoint(int(point.x() / p), int(point.y() / p));
}

// Collects the squares of the cells that no widget covers. It goes by the shown rectangles, so a
// resize preview counts as well, and it has to run again whenever widgets, their geometry or the
// grid change.
void QTouchPageWidget::rebuildEmptyCells()
{
    m_emptyCells.clear();
    if (!m_page)
        return;
    for (int i = 0; i < m_page->gridWidth(); ++i) {
        for (int j = 0; j < m_page->gridHeight(); ++j) {
            bool covered = false;
            for (QTouchControlWidget *w : qAsConst(m_widgets)) {
                if (w->shownGridRect().contains(i, j)) {
                    covered = true;
                    break;
                }
            }
            if (!covered)
                m_emptyCells.append(cellRect(i, j));
        }
    }
}

void QTouchPageWidget::setCurrentCell(const QPoint &point)
{
    for (const QRect &cell : qAsConst(m_emptyCells)) {
        if (cell.contains(point)) {
            if (cell == m_currentCell)
                return;
            m_currentCell = cell;
            update();
            return;
        }
    }
    // The point is in a gap, over a control or outside the grid, so there is no current cell.
    m_currentCell = QRect();
    update();
}

// ---- refresh ------------------------------------------------------------

QTouchControlWidget *QTouchPageWidget::createControlWidget(CTouchControl *control)
{
    switch (control->type()) {
    case CTouchControl::Label:
        return new QTouchLabelControlWidget(control, this);
    case CTouchControl::Image:
        return new QTouchImageControlWidget(control, this);
    case CTouchControl::Button:
    case CTouchControl::NavigationButton:
    case CTouchControl::ColorButton:
        return new QTouchButtonControlWidget(control, this);
    case CTouchControl::Fader:
        return new QTouchFaderControlWidget(control, this);
    case CTouchControl::Dial:
        return new QTouchDialControlWidget(control, this);
    case CTouchControl::IncrementalWheel:
        return new QTouchInfWheelControlWidget(control, this);
    case CTouchControl::XYGrid:
        return new QTouchPanTiltControlWidget(control, this);
    case CTouchControl::ColorWheel:
        return new QTouchColorWheelControlWidget(control, this);
    default:
        return new QTouchControlWidget(control, this);
    }
}

QTouchControlWidget *QTouchPageWidget::addWidgetFor(CTouchControl *control)
{
    QTouchControlWidget *w = createControlWidget(control);
    // The filter lets the canvas see the widget's mouse events before the widget does.
    w->installEventFilter(this);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    w->show();
    // New controls come in with their flag already set, for example after a paste or a drop. This
    // is where their widget enters the selection list; it also brings back the selection when a
    // widget is replaced for the same control.
    if (control->isSelected()) {
        if (m_selection) {
            if (!m_selection->contains(w))
                m_selection->append(w);
        } else {
            warnNoSelection();
        }
    }
    return w;
}

void QTouchPageWidget::dropWidgetAt(int index)
{
    QTouchControlWidget *w = m_widgets.takeAt(index);
    w->hide();
    w->removeEventFilter(this);
    if (m_selection)
        m_selection->removeAll(w);
    // Deletion waits for the event loop, because this can run inside a mouse event of the same
    // widget, for example when a resize is committed on release.
    w->deleteLater();
}

void QTouchPageWidget::OnUpdateView()
{
    if (!m_page) {
        // Taking widgets from the end leaves the positions of the others unchanged.
        while (!m_widgets.isEmpty())
            dropWidgetAt(m_widgets.size() - 1);
        rebuildEmptyCells();
        update();
        return;
    }
    // After the three steps below, widget i shows control i. If A is removed from A, B, C, the
    // last widget is dropped first; then the widgets at 0 and 1 still hold A and B while the page
    // lists B and C, so both are replaced.
    const QList<CTouchControl *> &controls = m_page->controls();
    while (m_widgets.size() < controls.size())
        m_widgets.append(addWidgetFor(controls.at(m_widgets.size())));
    while (m_widgets.size() > controls.size())
        dropWidgetAt(m_widgets.size() - 1);
    for (int i = 0; i < controls.size(); ++i) {
        if (m_widgets.at(i)->control() == controls.at(i))
            continue;
        QTouchControlWidget *old = m_widgets.at(i);
        // The new widget takes the place in the list first, so the list never has a gap while the
        // old one is put away.
        m_widgets[i] = addWidgetFor(controls.at(i));
        old->hide();
        old->removeEventFilter(this);
        if (m_selection)
            m_selection->removeAll(old);
        old->deleteLater();
    }
    for (QTouchControlWidget *w : qAsConst(m_widgets))
        w->updateFromControl();
    // Comes after the widgets are updated, because the empty cells depend on their rectangles, and
    // before updateBackground, which scales the picture to the new canvas size.
    updateGridGeometry();
    updateBackground();
    m_backgroundColor = QTouchStyle::instance()->color(0);
    update();
}

void QTouchPageWidget::updateBackground()
{
    const QString path = m_page ? m_page->getParams().imagePath : QString();
    if (path.isEmpty()) {
        m_background = QPixmap();
        return;
    }
    const int fit = m_page->getParams().imageFit;
    if (fit < 0 || fit > 4)
        return;
    QImageReader reader(path);
    // Reads the size from the file's header without decoding the picture. A format that cannot
    // tell its size gives an invalid one, and the page then has no background picture.
    const QSize fileSize = reader.size();
    // Pictures beyond this are refused before they are decoded.
    if (!fileSize.isValid() || qint64(fileSize.width()) * fileSize.height() > 64LL * 1024 * 1024) {
        m_background = QPixmap();
        return;
    }
    const QPixmap source = QPixmap::fromImage(reader.read());
    if (source.isNull()) {
        m_background = QPixmap();
        return;
    }
    const int w = width();
    const int h = height();
    switch (fit) {
    case 0:
        m_background = source.scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        break;
    case 1:
        m_background = source.scaled(w, h, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        break;
    case 2:
        m_background = source.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        break;
    case 3:
        m_background = source.scaledToWidth(w, Qt::SmoothTransformation);
        break;
    // Only fit 4 gets here, since other values outside 0 to 3 were turned away above.
    default:
        m_background = source.scaledToHeight(h, Qt::SmoothTransformation);
        break;
    }
    // Centres the picture. The offset is negative when the picture is larger than the canvas: 800
    // wide on 600 gives -100, so 100 is cut off at both sides.
    m_backgroundOffset = QPoint((w - m_background.width()) / 2, (h - m_background.height()) / 2);
}

// ---- painting -------------------------------------------------------------

void QTouchPageWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QStyleOption option;
    option.initFrom(this);
    // A QWidget subclass with its own paintEvent has to draw this itself, or a style sheet's
    // background and border would not appear.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    if (m_backgroundColor.isValid()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_backgroundColor);
        painter.drawRect(rect());
    }
    if (!m_background.isNull())
        painter.drawPixmap(m_backgroundOffset, m_background);
    // Outside edit mode only the background is painted; the cells below are an aid for placing
    // controls.
    if (!m_editable)
        return;
    QColor fill = QTouchStyle::instance()->color(1);
    fill.setAlphaF(0.5);
    painter.setBrush(fill);
    const qreal radius = QKvlStyle::scaledValue(5.0f) * m_zoom;
    const QPen currentPen(QTouchStyle::instance()->color(12), 1.0, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin);
    for (const QRect &cell : qAsConst(m_emptyCells)) {
        if (cell == m_currentCell)
            painter.setPen(currentPen);
        else
            painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(QRectF(cell), radius, radius, Qt::AbsoluteSize);
    }
}

void QTouchPageWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The overlay covers the whole canvas from its origin, so drop rectangles in canvas
    // coordinates can be passed to it unchanged.
    m_overlay->setGeometry(QRect(QPoint(0, 0), size()));
}

// ---- mouse on the canvas --------------------------------------------------

void QTouchPageWidget::mousePressEvent(QMouseEvent *event)
{
    if (!m_editable) {
        QWidget::mousePressEvent(event);
        return;
    }
    // True only when the left button is the only one down; other presses clear the selection but
    // start no rubber band.
    if (event->buttons() == Qt::LeftButton) {
        m_rubberOrigin = event->pos();
        m_rubberBand->setGeometry(QRect(m_rubberOrigin, QSize()));
        m_rubberBand->show();
    }
    clearSelection();
    updateSelection();
    // Has to follow updateSelection, which resets the current cell. This cell is where a paste
    // will go.
    setCurrentCell(event->pos());
}

void QTouchPageWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_editable) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    if (event->buttons() != Qt::LeftButton || !m_rubberBand->isVisible())
        return;
    // The pointer may be left of or above the starting point; normalized() turns that into a
    // rectangle with positive width and height.
    m_rubberBand->setGeometry(QRect(m_rubberOrigin, event->pos()).normalized());
    if (m_scrollArea)
        m_scrollArea->ensureWidgetVisible(m_rubberBand, 0, 0);
    if (!m_selection) {
        warnNoSelection();
        return;
    }
    const QRect band = m_rubberBand->geometry();
    for (QTouchControlWidget *w : qAsConst(m_widgets)) {
        const bool inList = m_selection->contains(w);
        const bool hit = w->geometry().intersects(band);
        // The selection follows the band in both directions: a widget joins when the band touches
        // it and leaves when the band draws back. Listeners are told after each single change.
        if (!inList && hit) {
            m_selection->append(w);
            updateSelection();
        } else if (inList && !hit) {
            m_selection->removeAll(w);
            updateSelection();
        }
    }
}

void QTouchPageWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_editable) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    if (m_selection && m_selection->isEmpty())
        setCurrentCell(event->pos());
    m_rubberBand->hide();
    m_rubberOrigin = QPoint(-1, -1);
}

// ---- gestures on control widgets --------------------------------------------

bool QTouchPageWidget::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QTouchControlWidget *>(watched);
    // The check against m_widgets leaves out widgets that were dropped but still wait for their
    // deletion. Outside edit mode the controls get their events untouched.
    if (!m_editable || !widget || !m_widgets.contains(widget))
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        filterPress(widget, static_cast<QMouseEvent *>(event));
        break;
    case QEvent::MouseMove:
        filterMove(widget, static_cast<QMouseEvent *>(event));
        break;
    case QEvent::MouseButtonRelease:
        filterRelease(widget, static_cast<QMouseEvent *>(event));
        break;
    default:
        break;
    }
    // The event is not swallowed: the widget handles it as well, after the canvas.
    return false;
}

// Starts a gesture and resets what the last one left behind. Pressing an unselected widget selects
// it alone at once. Pressing one that is already selected leaves the group as it is, so the group
// can be dragged, and a press with Ctrl leaves the decision to filterRelease.
void QTouchPageWidget::filterPress(QTouchControlWidget *widget, QMouseEvent *event)
{
    m_ctrlAtPress = event->modifiers() & Qt::ControlModifier;
    m_dragged = false;
    m_resizing = false;
    m_dragFinished = false;
    if (!m_selection) {
        warnNoSelection();
    } else if (!m_selection->contains(widget) && !m_ctrlAtPress) {
        clearSelection();
        m_selection->append(widget);
        updateSelection();
    }
    if (event->button() == Qt::LeftButton) {
        // Kept in window coordinates because a resize preview moves the widget under the pointer,
        // which would distort positions measured inside it.
        m_pressWindowPos = event->windowPos();
        m_pressPoint = widget->mapTo(this, event->pos());
        // The edges are fixed at the press and hold for the whole gesture; 0 means the widget is
        // moved, not resized.
        m_resizeEdges = widget->resizeEdgesAt(event->pos());
    }
}

void QTouchPageWidget::filterMove(QTouchControlWidget *widget, QMouseEvent *event)
{
    // m_dragFinished holds back moves that still arrive from the same press after a drag has
    // ended, which would otherwise start a second one.
    if (event->buttons() != Qt::LeftButton || m_dragFinished)
        return;
    const QPointF delta = event->windowPos() - m_pressWindowPos;
    if (delta.manhattanLength() < QApplication::startDragDistance())
        return;
    m_dragged = true;
    // Whole cells, cut towards zero: with a cell of 60, 59 to the right gives 0, 60 gives 1 and 59
    // to the left gives 0 again.
    const int dx = int(delta.x() / m_cellSize);
    const int dy = int(delta.y() / m_cellSize);
    QPoint offset;
    QSize change(0, 0);
    if (m_resizeEdges == 0) {
        offset = QPoint(dx, dy);
    } else {
        if (m_resizeEdges & QTouchControlWidget::RightEdge) {
            change.setWidth(dx);
        } else if (m_resizeEdges & QTouchControlWidget::LeftEdge) {
            // Pulling the left edge changes width and position together, so the right edge stays
            // put: dx = -1 widens by one and moves the control one to the left. The top edge works
            // the same way with dy.
            change.setWidth(-dx);
            offset.setX(dx);
        }
        if (m_resizeEdges & QTouchControlWidget::BottomEdge) {
            change.setHeight(dy);
        } else if (m_resizeEdges & QTouchControlWidget::TopEdge) {
            change.setHeight(-dy);
            offset.setY(dy);
        }
    }
    // A refused change leaves the last accepted preview standing.
    if (!clampGeometryChange(offset, change))
        return;
    if (m_resizeEdges == 0) {
        startDrag(widget, event->pos());
        // startDrag comes back only after the drop, which may have replaced the widgets, so
        // nothing here touches them afterwards.
        return;
    }
    if (event->modifiers() == Qt::ControlModifier || !m_selection)
        return;
    m_resizing = true;
    // The whole selection gets the same change. These are previews only; the controls keep their
    // stored geometry until commitResize.
    for (QTouchControlWidget *w : qAsConst(*m_selection)) {
        w->previewGeometry(offset, change);
        w->raise();
        if (m_scrollArea)
            m_scrollArea->ensureWidgetVisible(w, 0, 0);
    }
}

void QTouchPageWidget::filterRelease(QTouchControlWidget *widget, QMouseEvent *event)
{
    // A right click keeps the selection as it is, for the context menu.
    if (event->button() == Qt::RightButton)
        return;
    if (m_selection)
        commitResize(event->modifiers() == Qt::ControlModifier);
    if (m_selection) {
        if (m_selection->contains(widget)) {
            // A click with Ctrl toggles the widget: a selected one leaves the selection here,
            // another one joins it further down.
            if (m_ctrlAtPress) {
                m_selection->removeAll(widget);
                updateSelection();
            } else if (!m_dragged) {
                clearSelection();
                m_selection->append(widget);
                updateSelection();
            }
        } else if (m_ctrlAtPress) {
            m_selection->append(widget);
            updateSelection();
        }
    } else {
        warnNoSelection();
    }
    m_ctrlAtPress = false;
    m_dragged = false;
    m_resizing = false;
}

// Turns the previews left by filterMove into an undo command, or takes them back if the page
// refuses the new placement. A copy is made instead when Ctrl is held at the release and exactly
// one control has changed.
void QTouchPageWidget::commitResize(bool ctrlRelease)
{
    if (!m_page)
        return;
    QList<CTouchControl *> controls;
    QList<CTouchControl::params> records;
    QList<QTouchControlWidget *> changed;
    for (QTouchControlWidget *w : qAsConst(*m_selection)) {
        CTouchControl *c = w->control();
        // Widgets whose shown geometry matches the stored one were not resized. After a plain
        // click this holds for the whole selection and the function ends without a command.
        if (w->shownGridPos() == c->gridPos() && w->shownGridSize() == c->gridSize())
            continue;
        // The change is made in a copy of the parameters, so the control stays as it is until the
        // command runs. Controls and records are paired by position.
        CTouchControl::params record = c->getParams();
        record.gridPos = w->shownGridPos();
        record.gridSize = w->shownGridSize();
        controls.append(c);
        records.append(record);
        changed.append(w);
    }
    if (controls.isEmpty())
        return;
    if (ctrlRelease && controls.size() == 1) {
        // Ctrl released after resizing one control: a copy takes the new
        // geometry and the control itself stays as it was, so the page never
        // lists one control twice.
        CTouchControl *copy = m_page->duplicateControl(controls.first(), true);
        CTouchControl::params record = records.first();
        record.gridAlign = 0;
        // Puts the original back to its stored geometry before the copy's placement is checked.
        changed.first()->updateFromControl();
        if (copy && m_page->isPlacementValid({copy}, {record}, true)) {
            copy->setGridPos(record.gridPos);
            copy->setGridSize(record.gridSize);
            CTouchControl::params settled = copy->getParams();
            settled.gridAlign = 0;
            copy->setParams(settled);
            // The copy has no widget yet, so it is selected through its flag; addWidgetFor puts
            // its widget into the list once one is built.
            clearSelection();
            copy->setSelected(true);
            pushUndoCommand(new AddTouchControlCommand(copy, true, this));
            updateSelection();
            return;
        }
        // The copy was not handed to a command, so it is deleted here. Deleting null is harmless
        // if no copy could be made.
        delete copy;
        QBorderlessMessageBox::information(tr("Warning!"), tr("Widget size or position invalid."));
        rebuildEmptyCells();
        update();
        return;
    }
    if (m_page->isPlacementValid(controls, records, false)) {
        pushUndoCommand(new ModifyTouchControlCommand(controls, records, this));
        return;
    }
    QBorderlessMessageBox::information(tr("Warning!"), tr("Widget size or position invalid."));
    for (QTouchControlWidget *w : qAsConst(*m_selection))
        w->updateFromControl();
    rebuildEmptyCells();
    update();
}

// Cuts a planned move or resize so that the selected controls stay inside the grid. Both arguments
// are read and written, and a cut made for one control carries over to the next. It returns false,
// and the whole change is dropped, when a size becomes empty or is not allowed for the type.
bool QTouchPageWidget::clampGeometryChange(QPoint &cellOffset, QSize &sizeChange)
{
    if (!m_page || !m_selection)
        return false;
    const int gridW = m_page->gridWidth();
    const int gridH = m_page->gridHeight();
    for (QTouchControlWidget *w : qAsConst(*m_selection)) {
        CTouchControl *c = w->control();
        // Starts from the stored geometry, not the preview, because the offset is measured from
        // the press and would otherwise be added twice.
        const QPoint pos = c->gridPos();
        const QSize size = c->gridSize();
        QRect r(pos + cellOffset, size + sizeChange);
        // For a control at column 1 with width 2, pulling the left edge by -3 gives a rectangle
        // from -2 to 2. Setting the left side to 0 leaves a width of 3, so the offset becomes -1
        // and the width change +1, and the right side stays at 2.
        if (r.left() < 0) {
            r.setLeft(0);
            cellOffset.setX(r.left() - pos.x());
            sizeChange.setWidth(r.width() - size.width());
        }
        if (r.top() < 0) {
            r.setTop(0);
            cellOffset.setY(r.top() - pos.y());
            sizeChange.setHeight(r.height() - size.height());
        }
        // QRect's right side is the last column covered, hence gridW - 1. In a grid of 10, a
        // control at column 8 with width 2 pulled by +3 would end at 12; cut back to 9, its width
        // change becomes 0.
        if (r.right() >= gridW) {
            r.setRight(gridW - 1);
            sizeChange.setWidth(r.width() - size.width());
        }
        if (r.bottom() >= gridH) {
            r.setBottom(gridH - 1);
            sizeChange.setHeight(r.height() - size.height());
        }
        if (!isSizeAllowed(c->type(), r.size()))
            return false;
        if (r.width() < 1 || r.height() < 1)
            return false;
    }
    return true;
}

bool QTouchPageWidget::isSizeAllowed(int type, const QSize &size) const
{
    // Width comes first: 2 by 1 is allowed, 1 by 2 is not.
    if (type == CTouchControl::Button)
        return size == QSize(1, 1) || size == QSize(2, 2) || size == QSize(2, 1);
    if (type == CTouchControl::Dial || type == CTouchControl::IncrementalWheel)
        return size.width() == size.height() && size.width() <= 4;
    return true;
}

// ---- drag of the selected controls ----------------------------------------

Qt::DropAction QTouchPageWidget::execDrag(QDrag *drag)
{
    // Does not return until the drag has ended; the drag and drop events of this process are
    // handled meanwhile.
    return drag->exec(Qt::CopyAction | Qt::MoveAction);
}

bool QTouchPageWidget::isOwnMoveDrag(const QMimeData *data)
{
    // Compares the data object itself, not just its format. A drag from another process can carry
    // the same format, but touchMovedControls would know nothing of its controls.
    return data && data == touchMoveData().data() && data->hasFormat(kMoveWidget);
}

// Runs the drag of the selected controls from its start to its end. The data object carries the
// page identity and the pressed cell, while the controls themselves travel in touchMovedControls,
// which works because the drop is in the same process.
void QTouchPageWidget::startDrag(QTouchControlWidget *widget, const QPoint &pointerInWidget)
{
    if (!m_selection || m_selection->isEmpty() || !m_page)
        return;
    auto *data = new QMimeData;
    data->setData(kMoveWidget, QByteArray());
    data->setData(kDragPageUid, m_page->identity().toUtf8());
    // Uses the point of the press, not the present pointer, so the distance covered before the
    // drag began counts in the move.
    const QPoint pressCell = cellAt(m_pressPoint);
    data->setData(kDragPressX, QByteArray::number(pressCell.x()));
    data->setData(kDragPressY, QByteArray::number(pressCell.y()));

    QPixmap picture;
    QPoint hotSpot;
    if (m_selection->size() == 1) {
        QTouchControlWidget *only = m_selection->first();
        picture = QPixmap(only->size());
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setOpacity(0.7);
        painter.drawPixmap(0, 0, only->grab());
        // The dragged widget need not be the selected one: a press with Ctrl on an unselected
        // widget leaves the selection alone. The pointer is then converted into the selected
        // widget's coordinates.
        hotSpot = only == widget ? pointerInWidget : only->mapFromGlobal(widget->mapToGlobal(pointerInWidget));
    } else {
        // For a group the picture is as large as the canvas, with the widgets at their own places,
        // so the pointer's canvas position serves as hot spot.
        picture = QPixmap(size());
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setOpacity(0.7);
        for (QTouchControlWidget *w : qAsConst(*m_selection))
            painter.drawPixmap(w->pos(), w->grab());
        hotSpot = widget->mapTo(this, pointerInWidget);
    }

    QList<QPointer<CTouchControl>> &moved = touchMovedControls();
    moved.clear();
    for (CTouchControl *c : selectedControls())
        moved.append(QPointer<CTouchControl>(c));
    // Has to be set before execDrag, because the enter, move and drop events that ask for it
    // arrive while that call is running.
    touchMoveData() = data;

    // A drop can rebuild the canvas and delete this widget while the drag runs, so it is checked
    // again before use.
    QPointer<QTouchControlWidget> source(widget);
    auto *drag = new QDrag(widget);
    // QDrag takes ownership of the data object.
    drag->setMimeData(data);
    drag->setPixmap(picture);
    drag->setHotSpot(hotSpot);
    execDrag(drag);
    // Stays set until the next press, so the rest of this gesture starts nothing more.
    m_dragFinished = true;
    touchMoveData() = nullptr;
    touchMovedControls().clear();
    m_dragged = false;
    if (source)
        source->setPressed(false);
}

// ---- drops ------------------------------------------------------------------

bool QTouchPageWidget::readNumber(const QMimeData *data, const QString &format, int minimum, int maximum, int *value)
{
    if (!data || !data->hasFormat(format))
        return false;
    const QByteArray bytes = data->data(format);
    if (bytes.isEmpty() || bytes.size() > 16)
        return false;
    bool ok = false;
    const int number = bytes.toInt(&ok, 10);
    if (!ok || number < minimum || number > maximum)
        return false;
    *value = number;
    return true;
}

bool QTouchPageWidget::paletteDropSize(const QMimeData *data, QSize *size) const
{
    if (!m_page || !data || data->data(kControlType).isEmpty())
        return false;
    int type = 0;
    if (!readNumber(data, kControlType, 0, CTouchControl::ColorButton, &type))
        return false;
    // A custom size counts only when both parts are present; with just one of them the type's
    // default size is used. Both present but one unreadable or larger than the grid refuses the
    // drop.
    if (data->hasFormat(kCustomWidth) && data->hasFormat(kCustomHeight)) {
        int w = 0;
        int h = 0;
        if (!readNumber(data, kCustomWidth, 1, m_page->gridWidth(), &w)
            || !readNumber(data, kCustomHeight, 1, m_page->gridHeight(), &h))
            return false;
        *size = QSize(w, h);
    } else {
        *size = defaultControlSize(type);
    }
    return true;
}

void QTouchPageWidget::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (isOwnMoveDrag(data)) {
        event->setDropAction(event->keyboardModifiers() == Qt::ControlModifier ? Qt::CopyAction : Qt::MoveAction);
        event->accept();
        update();
        return;
    }
    // Data that carries the move format but is not this process's running drag is not taken for a
    // new control either.
    if (data && !data->hasFormat(kMoveWidget) && !data->data(kControlType).isEmpty()) {
        event->acceptProposedAction();
        update();
        return;
    }
    event->ignore();
}

void QTouchPageWidget::dragMoveEvent(QDragMoveEvent *event)
{
    const QMimeData *data = event->mimeData();
    // Starts as invalid on each move, so a path below that stops early cannot leave an earlier
    // approval in place for dropEvent.
    m_dropValid = false;
    m_dropPreview.clear();
    m_dropCell = cellAt(event->pos());
    if (isOwnMoveDrag(data)) {
        if (m_scrollArea)
            m_scrollArea->ensureVisible(event->pos().x(), event->pos().y(), 50, 50);
        const bool copy = event->keyboardModifiers() & Qt::ControlModifier;
        event->setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
        int pressX = 0;
        int pressY = 0;
        // Taken from the shared list, not from this canvas's selection, since the drag may have
        // started on another page.
        const QList<CTouchControl *> moved = touchLiveControls(touchMovedControls());
        if (m_page && !moved.isEmpty() && readNumber(data, kDragPressX, 0, MaxGridSide, &pressX)
            && readNumber(data, kDragPressY, 0, MaxGridSide, &pressY)) {
            // The distance in cells from the pressed cell to the one under the pointer. Pressed at
            // (3, 2) and now over (5, 2), the shift is (2, 0), and a control at (1, 1) is shown at
            // (3, 1).
            const QPoint shift = m_dropCell - QPoint(pressX, pressY);
            QList<CTouchControl::params> records;
            for (CTouchControl *c : moved) {
                const QTouchControlWidget *w = widgetOf(c);
                // A control from another page has no widget here, so its stored geometry is used.
                const QPoint from = w ? w->shownGridPos() : c->gridPos();
                const QSize size = w ? w->shownGridSize() : c->gridSize();
                m_dropPreview.append(controlPixelRect(from + shift, size));
                CTouchControl::params record = c->getParams();
                record.gridPos = from + shift;
                record.gridAlign = 0;
                records.append(record);
            }
            // The group is checked as a whole: if one control does not fit, the drop is refused
            // for all of them.
            m_dropValid = m_page->isPlacementValid(moved, records, copy);
        }
    } else if (data && !data->hasFormat(kMoveWidget) && !data->data(kControlType).isEmpty()) {
        QSize size;
        if (paletteDropSize(data, &size)) {
            m_dropPreview.append(controlPixelRect(m_dropCell, size));
            m_dropValid = m_page->isAreaFree(m_dropCell, size);
        }
    } else {
        event->ignore();
        return;
    }
    m_overlay->setValid(m_dropValid);
    m_overlay->setRects(m_dropPreview);
    m_overlay->show();
    m_overlay->raise();
    m_overlay->update();
    event->accept();
    update();
}

// Removes the preview but leaves m_dropValid alone, because dropEvent calls this first and still
// needs the answer of the last move.
void QTouchPageWidget::endDragPreview()
{
    m_dropPreview.clear();
    m_overlay->setRects(m_dropPreview);
    m_overlay->hide();
    update();
}

void QTouchPageWidget::dragLeaveEvent(QDragLeaveEvent *)
{
    m_dropValid = false;
    endDragPreview();
}

void QTouchPageWidget::dropEvent(QDropEvent *event)
{
    endDragPreview();
    const QMimeData *data = event->mimeData();
    const bool move = isOwnMoveDrag(data);
    const bool palette = !move && data && !data->hasFormat(kMoveWidget) && !data->data(kControlType).isEmpty();
    if (!move && !palette) {
        event->ignore();
        return;
    }
    // The placement is not checked again here: m_dropValid and m_dropCell come from the last
    // dragMoveEvent.
    if (m_dropValid) {
        if (move) {
            // The same rule as while the drag moved: Ctrl copies.
            event->setDropAction(event->keyboardModifiers() & Qt::ControlModifier ? Qt::CopyAction : Qt::MoveAction);
            dropMovedControls(event);
        }
        else
            dropNewControls(event);
        m_dropValid = false;
    } else {
        QBorderlessMessageBox::information(tr("Warning!"), tr("This position or size is invalid."));
    }
    event->accept();
}

void QTouchPageWidget::dropMovedControls(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    int pressX = 0;
    int pressY = 0;
    if (!m_page || !readNumber(data, kDragPressX, 0, MaxGridSide, &pressX)
        || !readNumber(data, kDragPressY, 0, MaxGridSide, &pressY))
        return;
    const QPoint pressCell(pressX, pressY);
    const QString pageUid = QString::fromUtf8(data->data(kDragPageUid));
    // Dropped on the cell it was picked up from, so nothing changes, not even with Ctrl. The page
    // is compared too, because the same cell on another page is a real move.
    if (pressCell == m_dropCell && pageUid == m_page->identity())
        return;
    const QList<CTouchControl *> moved = touchLiveControls(touchMovedControls());
    if (moved.isEmpty())
        return;
    QList<CTouchControl::params> records;
    for (CTouchControl *c : moved) {
        CTouchControl::params record = c->getParams();
        // Adds the distance between pressed and drop cell to the control's own position, so the
        // group keeps its arrangement.
        record.gridPos = m_dropCell + c->gridPos() - pressCell;
        record.gridAlign = 0;
        records.append(record);
    }
    if (event->dropAction() == Qt::MoveAction) {
        pushUndoCommand(new MoveTouchControlCommand(moved, m_page, records, this));
        updateSelection();
        return;
    }
    // Only the copies are to be selected afterwards, so the originals are taken out first.
    clearSelection();
    QList<CTouchControl *> copies;
    for (int i = 0; i < moved.size(); ++i) {
        CTouchControl *copy = m_page->duplicateControl(moved.at(i), true);
        // A control that cannot be duplicated is skipped. The records are still read by the index
        // of the original, so the pairing stays right.
        if (!copy)
            continue;
        copy->setGridPos(records.at(i).gridPos);
        CTouchControl::params settled = copy->getParams();
        settled.gridAlign = 0;
        copy->setParams(settled);
        copy->setSelected(true);
        copies.append(copy);
    }
    if (!copies.isEmpty())
        pushUndoCommand(new AddTouchControlCommand(copies, true, this));
    updateSelection();
}

void QTouchPageWidget::dropNewControls(QDropEvent *event)
{
    int type = 0;
    if (!m_page || !readNumber(event->mimeData(), kControlType, 0, CTouchControl::ColorButton, &type))
        return;
    clearSelection();
    CTouchControl *control = m_page->createControl(type);
    // The control is placed and flagged as selected before the command is pushed, so its widget is
    // selected as soon as addWidgetFor builds it.
    control->setGridPos(m_dropCell);
    control->setSelected(true);
    pushUndoCommand(new AddTouchControlCommand(control, false, this));
    updateSelection();
}

// ---- actions ------------------------------------------------------------------

void QTouchPageWidget::createActions()
{
    m_deleteAction = new QAction(tr("Delete"), this);
    m_deleteAction->setShortcuts({QKeySequence(QKeySequence::Delete), QKeySequence(Qt::Key_Backspace)});
    m_copyAction = new QAction(tr("Copy"), this);
    m_copyAction->setShortcut(QKeySequence::Copy);
    m_pasteAction = new QAction(tr("Paste"), this);
    m_pasteAction->setShortcut(QKeySequence::Paste);
    for (QAction *a : {m_deleteAction, m_copyAction, m_pasteAction}) {
        // The shortcuts work while the canvas or one of its child widgets has the focus, so Delete
        // or Copy in another part of the window is not caught here.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // A shortcut with this context only works for an action that has been added to a widget.
        addAction(a);
    }
    connect(m_deleteAction, &QAction::triggered, this, &QTouchPageWidget::onDeleteControls);
    connect(m_copyAction, &QAction::triggered, this, &QTouchPageWidget::onCopyControls);
    connect(m_pasteAction, &QAction::triggered, this, &QTouchPageWidget::onPasteControls);
}

void QTouchPageWidget::onCopyControls()
{
    setClipboard(selectedControls());
}

// Duplicates the clipboard's controls, shifts them as a group to the current cell and adds them
// with one command if the page has room. The copies are made first, because the placement check
// works on controls.
void QTouchPageWidget::onPasteControls()
{
    const QList<CTouchControl *> sources = clipboard();
    if (sources.isEmpty() || !m_page)
        return;
    QList<CTouchControl *> copies;
    for (CTouchControl *c : sources) {
        if (CTouchControl *copy = m_page->duplicateControl(c, true))
            copies.append(copy);
    }
    if (copies.isEmpty()) {
        m_currentCell = QRect();
        return;
    }
    QRect bounds;
    // The rectangle around the whole group; its top left corner is what gets moved to the anchor.
    for (CTouchControl *c : qAsConst(copies))
        bounds |= QRect(c->storedGridPos(), c->gridSize());
    // Without a current cell the anchor stays at (0, 0), the top left of the grid.
    QPoint anchor;
    if (!m_currentCell.isNull()) {
        const int spacing = int(m_cellSpacing);
        const int pitch = qMax(1, int(m_cellSize + m_cellSpacing));
        // Turns the cell's pixel position back into grid numbers, the reverse of cellRect: with
        // cells of 60 and gaps of 6, x = 138 gives (138 - 6) / 66 = 2.
        anchor = QPoint((m_currentCell.x() - spacing) / pitch, (m_currentCell.y() - spacing) / pitch);
    }
    QList<CTouchControl::params> records;
    for (CTouchControl *c : qAsConst(copies)) {
        c->setGridPos(c->gridPos() + anchor - bounds.topLeft());
        records.append(c->getParams());
    }
    if (m_page->isPlacementValid(copies, records, false)) {
        clearSelection();
        for (CTouchControl *c : qAsConst(copies))
            c->setSelected(true);
        pushUndoCommand(new AddTouchControlCommand(copies, true, this));
        updateSelection();
    } else {
        // No command has taken the copies over, so they are deleted here.
        qDeleteAll(copies);
        QBorderlessMessageBox::information(tr("Warning!"), tr("This position or size is invalid."));
    }
    m_currentCell = QRect();
}

void QTouchPageWidget::onDeleteControls()
{
    deleteSelectedControls(this);
}

// Asks first and then removes the selected controls with one undo command. The view is passed on
// to the command; the Delete action passes the canvas itself.
void QTouchPageWidget::deleteSelectedControls(QObject *view)
{
    if (!m_editable || !m_selection || m_selection->isEmpty())
        return;
    if (m_menu->isVisible())
        m_menu->hide();
    // Collected before the question and the command, while the selection still holds the widgets.
    const QList<CTouchControl *> controls = selectedControls();
    const bool one = controls.size() == 1;
    const bool yes = QBorderlessMessageBox::question(
        this, one ? tr("Delete Control") : tr("Delete Controls"),
        one ? tr("Are you sure you want to delete this control?") : tr("Are you sure you want to delete these controls?"),
        QDialogButtonBox::Yes);
    if (!yes)
        return;
    pushUndoCommand(new RemoveTouchControlCommand(controls, view));
    clearSelection();
    updateSelection();
}

bool QTouchPageWidget::prepareContextMenu(const QPoint &pos)
{
    if (!m_editable)
        return false;
    // With nothing selected and no current cell, the cell under the pointer is tried. If there is
    // none, neither a control nor a place to paste is at hand, and no menu appears.
    if ((!m_selection || m_selection->isEmpty()) && m_currentCell.isNull()) {
        setCurrentCell(pos);
        if (m_currentCell.isNull())
            return false;
    }
    // Empties the menu for refilling. The delete, copy and paste actions belong to the canvas, so
    // clear() does not delete them.
    m_menu->clear();
    return true;
}

void QTouchPageWidget::contextMenuEvent(QContextMenuEvent *event)
{
    if (!prepareContextMenu(event->pos()))
        return;
    if (m_selection && !m_selection->isEmpty()) {
        m_menu->addAction(m_deleteAction);
        m_menu->addAction(m_copyAction);
    }
    // Off when nothing was copied or when the copied controls have since been deleted.
    m_pasteAction->setEnabled(!clipboard().isEmpty());
    m_menu->addAction(m_pasteAction);
    // popup() returns at once, so the actions run later from their triggered signals.
    m_menu->popup(event->globalPos());
}
