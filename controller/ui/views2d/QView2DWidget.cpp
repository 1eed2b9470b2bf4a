/*
 * Draws a plan of items on a widget that can be zoomed and panned, and turns mouse, wheel, key and
 * drag events into selections, moves, new outlines and signals. Mouse positions arrive in widget
 * pixels, are mapped to plan units through the inverse of viewTransform(), and are then routed by
 * toolMode. allItems holds the items that get deleted here, while the lists by kind, the selection
 * lists and the beam slots share bare pointers to them, so a removal empties those first.
 * renderBackground() keeps picture, grid and idle frames in one pixmap, and paintEvent() composes
 * it with the other items into lastPaint. Live colour changes are noted per fixture and later
 * taken as one repaint region.
 */
#include "QView2DWidget.h"

#include "CDebugTimeProbe.h"
#include "CEffectDescriptor.h"
#include "CFixture.h"
#include "CFixtureAddr.h"
#include "EffectCatalogue.h"
#include "QKvlUndoCommand.h"
#include "QTimerLocker.h"
#include "QView2DItem.h"
#include "QView2DItemFixture.h"
#include "QView2DItemFixtureBeam.h"
#include "QView2DItemFrame.h"
#include "QView2DItemMapping.h"
#include "QView2DItemStrip.h"
#include "WidgetKit.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHelpEvent>
#include <QImageReader>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QStyleOption>
#include <QToolTip>
#include <QWheelEvent>
#include <QtMath>

#include <algorithm>
#include <climits>

namespace {

// Watches the F key for the whole application: a beam pressed while it is
// held lights up. Installed once, on the first plan widget.
class View2DLightKeyFilter : public QObject
{
public:
    // Watches without consuming: the base class returns false, so each key event still reaches the
    // widget it was meant for.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Auto-repeat can arrive as pairs of release and press while the key stays down.
            // Skipping them keeps the flag steady instead of flickering during a long hold.
            if (key->key() == Qt::Key_F && !key->isAutoRepeat())
                down = event->type() == QEvent::KeyPress;
        } else if (event->type() == QEvent::ApplicationDeactivate) {
            // If the key is let go while another application is in front, its release does not
            // arrive here. Without this reset the flag would stay set after coming back.
            down = false;
        }
        return QObject::eventFilter(watched, event);
    }
    bool down = false;
};

// Made on first use and shared by all plan widgets. Returns null as long as there is no
// application object, and a later call tries again because the static pointer is then still null.
View2DLightKeyFilter *view2DLightKeyFilter()
{
    static View2DLightKeyFilter *filter = nullptr;
    if (!filter && qApp) {
        filter = new View2DLightKeyFilter;
        // The application object owns the filter, so no plan widget may delete it: the filter
        // outlives the widget that happened to install it.
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
    }
    return filter;
}

// A copy of a mouse event at another position, not accepted yet.
QMouseEvent view2DEventAt(const QMouseEvent *event, const QPointF &position)
{
    // Only the local position is replaced; window and screen positions stay those of the real
    // event. Callers pass plan coordinates to items, and widget pixels to the selection tool.
    QMouseEvent copy(event->type(), position, event->windowPos(), event->screenPos(), event->button(),
                     event->buttons(), event->modifiers());
    // Qt creates events as accepted. Cleared here, the flag tells the caller after the handler has
    // run whether the handler took the event.
    copy.setAccepted(false);
    return copy;
}

// Number of the 10 unit wide cell that a coordinate lies in. int() cuts toward zero, so 5 and -5
// would both land in cell 0; the extra step down for negative values makes them 0 and -1.
int view2DCell(double v)
{
    int c = int(v / 10);
    if (v < 0)
        c -= 1;
    return c;
}

// Reads a decimal number stored as text. Data longer than 32 bytes is refused with the value
// untouched; otherwise the value is written even on failure, as 0, so callers have to look at the
// result first. A format that is not present gives empty bytes and fails the same way.
bool view2DReadInt(const QMimeData *data, const char *format, int *value)
{
    bool ok = false;
    const QByteArray bytes = data->data(QString::fromLatin1(format));
    if (bytes.size() > 32)
        return false;
    *value = QString::fromUtf8(bytes).trimmed().toInt(&ok);
    return ok;
}

} // namespace

QView2DWidget::QView2DWidget(QWidget *parent)
    : QWidget(parent)
    , selection(this)
{
    // Called for its side effect: the filter has to be installed before the F key goes down, or
    // isLightKeyDown() would miss a key that is already held.
    view2DLightKeyFilter();
    // The rotate cursors are pictures of the widget kit.
    initWidgetKitResources();
    // Registered by name so that these types can be carried as arguments by queued signal
    // connections.
    qRegisterMetaType<QView2DItem *>("QView2DItem*");
    qRegisterMetaType<QView2DItemFrame *>("QView2DItemFrame*");
    qRegisterMetaType<QView2DItemMapping *>("QView2DItemMapping*");
    qRegisterMetaType<QView2DItemFixtureBeam *>("QView2DItemFixtureBeam*");
    qRegisterMetaType<QList<QView2DItem *>>("QList<QView2DItem*>");
    qRegisterMetaType<QView2DWidget::ToolsMode>("QView2DWidget::ToolsMode");
    qRegisterMetaType<QPainterPath>("QPainterPath");
    qRegisterMetaType<C2DFrameItemSettings>("C2DFrameItemSettings");
    // Without tracking, Qt sends move events only while a button is held, and the hover marks and
    // cursor changes in mouseMoveEvent() would not work.
    setMouseTracking(true);
    // Focus by click and by Tab is needed for keyPressEvent() to see Escape.
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    // The pan matrix is built from pan, and the absolute setScale() replaces the zoom matrix, so
    // both matrices are defined before anything maps a point.
    rebuildPanTransform();
    setScale(1.0, QPoint(), false);
    backgroundDirty = true;
    clearItems();
}

QView2DWidget::~QView2DWidget()
{
    // The items are copied out and every list is emptied before the deletion, so code that runs
    // while an item is destroyed finds no half-deleted entries here. Beams are not deleted by this
    // list: allItems holds their fixture items, not the beams.
    const QList<QView2DItem *> old = allItems;
    allItems.clear();
    fixtures.clear();
    beams.clear();
    paintables.clear();
    mappings.clear();
    frames.clear();
    selBeams.clear();
    selMappings.clear();
    selFrames.clear();
    selection.clear();
    qDeleteAll(old);
}

bool QView2DWidget::isLightKeyDown()
{
    // There may be no filter yet when no application object exists; the key then counts as up.
    View2DLightKeyFilter *filter = view2DLightKeyFilter();
    return filter && filter->down;
}

// ---------------------------------------------------------------- view

void QView2DWidget::setScale(double x, const QPoint &anchor, bool relative)
{
    // The scale is held within 0.05 to 2. The anchor is in plan units, and a point of (0, 0)
    // stands for "no anchor", which takes the centre of itemsRect() instead.
    const double s = x > 2 ? 2 : x;
    const double newScale = qMax(s, double(0.05f));
    QPointF a = anchor;
    if (anchor.isNull())
        a = QRectF(itemsRect()).center();
    QTransform m;
    m.translate(a.x(), a.y());
    if (relative) {
        // A relative zoom goes in front of the existing matrix. Its factor is the ratio of new to
        // old scale, so the anchor keeps its place on screen: from 1.0 to 1.195 everything grows
        // by 1.195 about it. At the upper limit old and new scale are both 2, the factor is 1 and
        // the view stands still.
        const double factor = double(float(newScale / scale_));
        m.scale(factor, factor);
        m.translate(-a.x(), -a.y());
        zoomTransform = m * zoomTransform;
    } else {
        // An absolute zoom discards the earlier matrix along with the offsets that relative zooms
        // left in it. The anchor then maps to itself before the pan.
        m.scale(newScale, newScale);
        m.translate(-a.x(), -a.y());
        zoomTransform = m;
    }
    // Stored before the selection tool, the frames and the mappings are told, so that what they
    // read from this widget is already the new scale.
    scale_ = newScale;
    selection.updateHandlesFit();
    for (QView2DItemFrame *frame : qAsConst(selFrames))
        frame->scaleChanged();
    for (QView2DItemMapping *mapping : qAsConst(selMappings))
        mapping->scaleChanged();
    backgroundDirty = true;
    update();
    emit scaledChanged(scale_);
}

void QView2DWidget::zoomIn()
{
    // The step is added, not multiplied: 1.0 becomes 1.195. The null anchor zooms about the centre
    // of the items.
    setScale(scale_ + double(0.195f), QPoint(), true);
}

void QView2DWidget::zoomOut()
{
    // Near the lower end the difference may fall below zero; setScale() raises it to 0.05.
    setScale(scale_ - double(0.195f), QPoint(), true);
}

void QView2DWidget::rebuildPanTransform()
{
    // Has to follow each write to pan, since points are mapped through the matrix and not through
    // pan itself.
    panTransform = QTransform::fromTranslate(pan.x(), pan.y());
}

void QView2DWidget::emitTranslated()
{
    // A copy is sent, so pan itself is not handed to the receivers.
    QPointF value = pan;
    emit translatedChanged(value);
}

void QView2DWidget::translate(const QPointF &offset, bool relative)
{
    // The offset is in widget pixels, not plan units: dragging with the hand adds plain mouse
    // differences to the same pan. Relative adds to it, absolute replaces it.
    pan = relative ? pan + offset : offset;
    rebuildPanTransform();
    backgroundDirty = true;
    update();
    emitTranslated();
}

QPoint QView2DWidget::mapToScene(const QPoint &widgetPoint) const
{
    // The result is rounded to whole plan units. At scale 2 a pixel is half a unit, so two
    // neighbouring pixels can give the same plan point.
    return viewTransform().inverted().map(QPointF(widgetPoint)).toPoint();
}

// With snapping off the point is just rounded to whole units, so callers get integers either way.
// With a grid of 10, 24 goes to 20 and 25 to 30; on the negative side -25 goes to -20, which keeps
// the rounding even across zero.
QPoint QView2DWidget::snapToGrid(const QPointF &p) const
{
    if (!snap)
        return QPoint(qRound(p.x()), qRound(p.y()));
    // Halves go up: floor(c / g + 0.5).
    auto snapOne = [this](double c) { return gridSize_ * int(std::floor(c / gridSize_ + 0.5)); };
    return QPoint(snapOne(p.x()), snapOne(p.y()));
}

void QView2DWidget::fitToView()
{
    // A margin of 10 plan units round everything keeps items off the widget's edge.
    const QRect r = itemsBoundingRect({1, 2, 3, 4}, true).adjusted(-10, -10, 10, 10);
    QRect bounds = r;
    if (itemsBoundingRect({1, 2, 3, 4}, true).isEmpty())
        bounds = QRect(-10, -10, 20, 20);
    // The tighter direction decides, and the plan is not enlarged past 1. A widget of 800 x 600
    // with bounds of 1600 x 600 gives 0.5 and 1, so 0.5; bounds of 400 x 400 give 2 and 1.5, cut
    // to 1.
    const double fit = qMin(double(width()) / bounds.width(), double(height()) / bounds.height());
    setScale(qMin(fit, 1.0), QRectF(bounds).center().toPoint().isNull() ? QPoint(0, 0) : QRectF(bounds).center().toPoint(),
             false);
    // The zoom above is about the bounds' centre, which stays in place: bring
    // it to the middle of the widget.
    const QPointF centreOnScreen = zoomTransform.map(QRectF(bounds).center());
    // The centre was mapped through the zoom alone, since pan is what is being worked out. If it
    // lies at (300, 200) and the widget's centre is (400, 300), pan becomes (100, 100).
    pan = QPointF(QRectF(rect()).center().toPoint()) - QPointF(centreOnScreen.toPoint());
    rebuildPanTransform();
    backgroundDirty = true;
    update();
    emitTranslated();
    updateSelectionCentre();
}

void QView2DWidget::wheelEvent(QWheelEvent *event)
{
    // A wheel turn without Shift or Ctrl is left to the base class, so that a surrounding scroll
    // area can have it.
    if (!(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
        QWidget::wheelEvent(event);
        return;
    }
    // The point under the mouse, in plan units, is the anchor, so it stays under the mouse while
    // the rest grows or shrinks round it.
    const QPoint at = viewTransform().inverted().map(event->position()).toPoint();
    // One step down multiplies by 0.95 and one step up divides by it, so a step each way cancels
    // out, apart from rounding and the limits. A vertical delta of zero takes the downward branch.
    const double next = event->angleDelta().y() <= 0 ? scale_ * 0.95 : double(float(scale_ / 0.95));
    setScale(next, at, true);
    event->accept();
}

void QView2DWidget::resizeEvent(QResizeEvent *event)
{
    backgroundDirty = true;
    // While the widget is hidden, half of the growth goes to pan so that what was in the middle
    // stays there: from 800 to 1000 wide pan moves by 100. Once visible, a resize leaves pan
    // alone. The first resize has no valid old size and is skipped.
    if (event->oldSize().isValid() && !isVisible()) {
        pan += QPointF((event->size().width() - event->oldSize().width()) * 0.5,
                       (event->size().height() - event->oldSize().height()) * 0.5);
        rebuildPanTransform();
        update();
        emitTranslated();
    }
    QWidget::resizeEvent(event);
}

// ---------------------------------------------------------------- modes

void QView2DWidget::setToolCursors(const QCursor &pen, const QCursor &fill, const QCursor &first,
                                   const QCursor &second)
{
    // The cursors are stored, not shown: the pen appears at the next switch to ModeBrush and the
    // fill at the next switch to ModePicker, both in setToolsMode().
    penCursor = pen;
    fillCursor = fill;
    firstToolCursor = first;
    secondToolCursor = second;
}

void QView2DWidget::setToolsMode(int m)
{
    // Leaves previousMode as it is, so asking for the current mode again does not lose the mode to
    // return to.
    if (m == toolMode)
        return;
    // Remembered for the short pan with the middle button or Shift: mouseReleaseEvent() goes back
    // to this mode.
    previousMode = toolMode;
    // While the lock is on, the request is kept in previousMode and the current mode stays in
    // force.
    if (modeLock) {
        previousMode = m;
        return;
    }
    const int old = toolMode;
    toolMode = m;
    // Leaving a frame drawing mode drops the outline that was begun. The test needs the frame
    // modes to stay side by side in the enum, from ModeFrameRect to ModeFramePolygon.
    if (old >= ModeFrameRect && old <= ModeFramePolygon)
        framePath = QPainterPath();
    // Frames react from ModeCanvas upward. The comparison depends on the order of the enum, and
    // addFrameItem() applies the same rule to frames that come later.
    for (QView2DItemFrame *frame : qAsConst(frames))
        frame->setEnabled(m >= ModeCanvas);
    switch (m) {
    case ModeNavigate:
        setCursor(Qt::OpenHandCursor);
        break;
    case ModeBuilder:
    case ModeSelection:
    case ModeCanvas:
        if (selectionStyle == 0 || selectionStyle == 1 || selectionStyle == 2 || selectionStyle == 10)
            setCursor(Qt::ArrowCursor);
        break;
    case ModeBrush:
        setCursor(penCursor);
        break;
    case ModePicker:
        setCursor(fillCursor);
        break;
    case ModeMappingRect:
    case ModeMappingCircle:
    case ModeMappingPolygon:
    case ModeFrameRect:
    case ModeFrameCircle:
    case ModeFramePolygon:
        setCursor(Qt::CrossCursor);
        break;
    default:
        break;
    }
    update();
}

// ---------------------------------------------------------------- items

void QView2DWidget::addFixtureItem(QView2DItemFixture *item)
{
    // From here on the item belongs to allItems and is deleted with it. The other lists refer to
    // the same object.
    fixtures.append(item);
    allItems.append(item);
    paintables.append(item);
    item->setColors(colourItem, colourItemSelected);
    FixtureSlot slot;
    slot.item = item;
    // The beams of one fixture form an unbroken run in beamSlotList. After fixtures with 3 and 4
    // beams the next one starts at 7. sortedFixtureItems() and orderedBeamItems() reorder fixtures
    // and beams but not these slots, so the numbers kept here stay valid.
    slot.firstBeam = int(beamSlotList.size());
    for (QView2DItemFixtureBeam *beam : item->beamItems()) {
        beam->setColors(colourItem, colourItemSelected);
        beams.append(beam);
        beamSlotList.push_back(beam);
        // One mark per beam slot: both lists have to grow together, as noteLiveLooks() uses the
        // same index for both.
        notedMarks.push_back(0);
    }
    slot.beamCount = int(beamSlotList.size()) - slot.firstBeam;
    // The index is taken before the slot is appended and so equals its place in the list. An item
    // without a fixture gets a slot but cannot be looked up; a refresh of all beams still reaches
    // it.
    if (item->fixture())
        fixtureSlots.insert(item->fixture(), int(fixtureSlotList.size()));
    fixtureSlotList.push_back(slot);
}

void QView2DWidget::placeFixtureItems(const QList<QView2DItemFixture *> &list)
{
    const int n = list.size();
    if (n == 0)
        return;
    // Items per row: up to 10 fixtures stand in a single row, shown by the value 1, and more go
    // into rows of the whole part of the square root. 11 fixtures make rows of 3, and 30 make rows
    // of 5.
    const int b = n <= 10 ? 1 : int(std::sqrt(double(n)));
    const QRect existing = itemsBoundingRect({1}, false);
    QPointF start;
    if (existing.isEmpty()) {
        // On a plan without fixtures the block starts half its size left of and above the widget's
        // middle, with the pan taken off. The size is estimated from the first item, b times its
        // width and height.
        const QSizeF first = list.first()->rect().size();
        const QPointF centre = QPointF(rect().center()) - pan;
        start = centre - QPointF(qRound(int(first.width() * b) / 2.0), qRound(int(first.height() * b) / 2.0));
    } else {
        // Otherwise the block begins 10 units to the right of the fixtures already there, level
        // with their top, so it does not cover them.
        start = QPointF(existing.right() + 10, existing.top());
    }
    QList<QPoint> targets;
    // All targets are worked out before any item is added or moved, so the new items cannot
    // influence the start.
    targets.append(snapToGrid(start));
    for (int i = 0; i + 1 < n; ++i) {
        // The size of item i sets the place of item i + 1 as a multiple, not as a running sum.
        // With 3 per row, item 4 goes to column 1 of row 1, because 4 % 3 and 4 / 3 are both 1.
        const QSizeF size = list.at(i)->rect().size();
        QPointF next;
        if (b == 1)
            next = QPointF(start.x() + (size.width() + 10) * (i + 1), start.y());
        else
            next = QPointF(start.x() + (size.width() + 10) * ((i + 1) % b),
                           start.y() + (size.height() + 10) * ((i + 1) / b));
        targets.append(snapToGrid(next));
    }
    {
        QTimerLocker lock(QStringLiteral("QView2DWidget::placeFixtureItems"));
        for (int i = 0; i < n; ++i) {
            QView2DItemFixture *item = list.at(i);
            addFixtureItem(item);
            // The fixture and its item on the plan hold separate positions; both get the same
            // target so that they agree.
            if (item->fixture())
                item->fixture()->setPosition(targets.at(i));
            item->setPosition(targets.at(i));
        }
    }
    QKvlUndoCommand::markProjectModified();
    fitToView();
}

void QView2DWidget::addFrameItem(QView2DItemFrame *frame)
{
    frames.append(frame);
    allItems.append(frame);
    // Frames answer to the mouse from ModeCanvas upward, as setToolsMode() arranges for the frames
    // present at a switch.
    frame->setEnabled(toolMode >= ModeCanvas);
    // Outside frame editing the frames are part of the background pixmap, so a new one shows after
    // that is rendered again.
    backgroundDirty = true;
    update();
}

void QView2DWidget::addMappingItem(QView2DItemMapping *mapping)
{
    // The same colour goes in for the normal and the selected look, unlike fixtures, which get
    // two.
    mapping->setColors(colourMapping, colourMapping);
    mapping->setFillColor(colourMappingFill);
    mappings.append(mapping);
    allItems.append(mapping);
}

void QView2DWidget::addFrame(const C2DFrameItemSettings &params)
{
    // framePath serves as the carrier for the signal and is emptied again afterwards, or
    // paintEvent() would go on drawing it as an unfinished outline. Without a valid size an empty
    // path is sent.
    framePath = QPainterPath();
    if (params.size.isValid())
        framePath.addRect(QRectF(params.position, QSizeF(params.size)));
    emit frameAdded(framePath, params);
    framePath = QPainterPath();
}

void QView2DWidget::clearItems()
{
    clearItemsKeeping({});
}

void QView2DWidget::clearItemsKeeping(const QSet<QView2DItem *> &kept)
{
    // Sorts the items into three fates: frames stay on the plan, items in kept leave it undeleted
    // and are from then on the caller's to delete, and the rest is destroyed.
    QList<QView2DItem *> keep;
    QList<QView2DItem *> drop;
    for (QView2DItem *item : qAsConst(allItems)) {
        if (item->type() == QView2DItem::KindFrame) {
            keep.append(item);
        } else if (kept.contains(item)) {
            // Unselected while the lists still hold it.
            if (item->isSelected())
                item->setSelected(false);
        } else {
            drop.append(item);
        }
    }
    // The lists are brought up to date before anything is deleted. frames is left alone, since the
    // frames live on in allItems.
    allItems = keep;
    fixtures.clear();
    beams.clear();
    // Slots, lookup, marks and notes refer to each other by index, so they are emptied together. A
    // note that survived would point past the end of beamSlotList.
    fixtureSlotList.clear();
    beamSlotList.clear();
    fixtureSlots.clear();
    notedBeams.clear();
    notedMarks.clear();
    notedSome = false;
    notedAll = false;
    paintables.clear();
    mappings.clear();
    selBeams.clear();
    selMappings.clear();
    selFrames.clear();
    selection.clear();
    // mouseReleaseEvent() reads this pointer, and the item may be among those deleted next, for
    // instance when the plan is cleared between press and release.
    pressedItem = nullptr;
    qDeleteAll(drop);
    // Makes the next sortedFixtureItems() sort again, although it may be asked for the same order
    // as before.
    lastSortOrder = 0;
    QView2DItem::setSelectionCounter(1);
}

void QView2DWidget::clearFrames()
{
    for (QView2DItemFrame *frame : qAsConst(frames))
        allItems.removeAll(frame);
    // The pointers are kept aside, taken out of each list that holds them, and deleted last.
    // pressedItem needs no reset, because mousePressEvent() stores neither frames nor mappings in
    // it.
    const QList<QView2DItemFrame *> old = frames;
    frames.clear();
    selFrames.clear();
    for (QView2DItemFrame *frame : old)
        selection.remove(frame);
    qDeleteAll(old);
    // Outside frame editing the old frames are still drawn in the background pixmap, so it is
    // rendered anew at once.
    renderBackground();
    update();
}

void QView2DWidget::clearMappings()
{
    for (QView2DItemMapping *mapping : qAsConst(mappings)) {
        allItems.removeAll(mapping);
        selection.remove(mapping);
    }
    // As with the frames, the deletion comes after the last list has let go of the mappings.
    const QList<QView2DItemMapping *> old = mappings;
    mappings.clear();
    selMappings.clear();
    qDeleteAll(old);
}

void QView2DWidget::removeFrame(QView2DItemFrame *frame)
{
    // The frame is destroyed here, so it is first taken out of all lists that name it. The
    // caller's pointer is no longer usable after the call.
    allItems.removeAll(frame);
    selFrames.removeAll(frame);
    frames.removeAll(frame);
    selection.remove(frame);
    delete frame;
    backgroundDirty = true;
    update();
}

void QView2DWidget::addSelectedFrame(QView2DItemFrame *frame)
{
    // Each frame is held once. removeSelectedFrame() takes out a single entry, so a duplicate
    // would leave a frame listed that is no longer selected.
    if (!selFrames.contains(frame))
        selFrames.append(frame);
}

void QView2DWidget::removeSelectedFrame(QView2DItemFrame *frame)
{
    selFrames.removeOne(frame);
}

void QView2DWidget::addSelectedMapping(QView2DItemMapping *mapping)
{
    // No duplicates here either, for the same reason: a removal takes out one entry.
    if (!selMappings.contains(mapping))
        selMappings.append(mapping);
}

void QView2DWidget::removeSelectedMapping(QView2DItemMapping *mapping)
{
    selMappings.removeOne(mapping);
}

void QView2DWidget::addSelectedBeam(QView2DItemFixtureBeam *beam)
{
    selBeams.append(beam);
}

void QView2DWidget::removeSelectedBeam(QView2DItemFixtureBeam *beam)
{
    selBeams.remove(beam);
}

void QView2DWidget::clearSelection()
{
    // The method itself emits nothing; callers that have to announce the change send
    // selectionChanged() after it.
    for (QView2DItem *item : qAsConst(allItems))
        item->setSelected(false);
    selection.clear();
    selFrames.clear();
    selMappings.clear();
    selBeams.clear();
    // The next item selected starts again from 1.
    QView2DItem::setSelectionCounter(1);
}

QRect QView2DWidget::selectionRect() const
{
    // Starts as a null rectangle, which united() ignores, so the first shape sets the bounds. With
    // nothing selected the result is empty.
    QRectF united;
    for (QView2DItem *item : selection.items())
        united = united.united(item->shape().boundingRect());
    return united.toAlignedRect();
}

// Stores the middle of all that is selected, with frames and mappings that the selection tool does
// not hold added once. The line-up, circle and grid methods arrange about this stored point and do
// not renew it, so applying several in turn does not make the group wander. With nothing selected
// it becomes (0, 0).
void QView2DWidget::updateSelectionCentre()
{
    QRectF united;
    for (QView2DItem *item : selection.items())
        united = united.united(item->shape().boundingRect());
    for (QView2DItemFrame *frame : qAsConst(selFrames))
        if (!selection.contains(frame))
            united = united.united(frame->shape().boundingRect());
    for (QView2DItemMapping *mapping : qAsConst(selMappings))
        if (!selection.contains(mapping))
            united = united.united(mapping->shape().boundingRect());
    selectionCentre = united.center().toPoint();
}

QList<QView2DItem *> QView2DWidget::itemsAt(const QPoint &scenePoint) const
{
    QList<QView2DItem *> result;
    for (QView2DItem *item : allItems) {
        const bool frame = item->type() == QView2DItem::KindFrame;
        // In ModeCanvas just the frames can be hit, and in the other modes everything but frames.
        // A result therefore does not mix the two.
        if (frame != (toolMode == ModeCanvas))
            continue;
        if (item->type() == QView2DItem::KindMapping && !showMappings)
            continue;
        // An item with children is not reported itself: the child under the point stands for it,
        // and a point that lies between the children gives nothing.
        if (item->hasChildren()) {
            if (!item->contains(scenePoint))
                continue;
            if (QView2DItem *child = item->childAt(scenePoint))
                result.append(child);
        } else if (item->contains(scenePoint)) {
            result.append(item);
        }
    }
    return result;
}

// Picks one of several overlapping items. A selected item beats an unselected one, so a selection
// can be grabbed even if something lies over it. Between equals the later one in allItems wins,
// and for frames the higher layer comes first.
QView2DItem *QView2DWidget::itemAt(const QPoint &scenePoint) const
{
    QView2DItem *best = nullptr;
    for (QView2DItem *candidate : itemsAt(scenePoint)) {
        // A child counts as inactive when its parent is, so the beams of an inactive fixture
        // cannot be picked.
        if (!candidate->isActive() || (candidate->parentItem() && !candidate->parentItem()->isActive()))
            continue;
        if (!best) {
            best = candidate;
            continue;
        }
        const bool candidateSelected = candidate->isSelected();
        const bool bestSelected = best->isSelected();
        if (candidateSelected && !bestSelected) {
            best = candidate;
            continue;
        }
        // Reached with the held item selected and the candidate not: the held one stays.
        if (candidateSelected != bestSelected)
            continue;
        const bool bestFrame = best->type() == QView2DItem::KindFrame;
        const bool candidateFrame = candidate->type() == QView2DItem::KindFrame;
        // A frame replaces the held frame when its layer is at least as high. With layers 2, 1, 2
        // in list order the third wins: 1 is too low, and the equal layer that comes later is
        // taken.
        if (!bestFrame && !candidateFrame)
            best = candidate;
        else if (bestFrame && candidateFrame
                 && static_cast<QView2DItemFrame *>(candidate)->layer() >= static_cast<QView2DItemFrame *>(best)->layer())
            best = candidate;
    }
    return best;
}

QList<QView2DItem *> QView2DWidget::itemsInPath(const QPainterPath &path, int order) const
{
    QList<QView2DItem *> result;
    for (QView2DItem *item : allItems) {
        if (!item->isActive())
            continue;
        const bool frame = item->type() == QView2DItem::KindFrame;
        if (frame != (toolMode == ModeCanvas))
            continue;
        if (item->type() == QView2DItem::KindMapping && !showMappings)
            continue;
        // The parent is tested before its children, which spares the test of each beam for
        // fixtures that the path does not touch.
        if (!item->intersectsPath(path))
            continue;
        if (item->hasChildren()) {
            for (QView2DItem *child : item->children())
                if (child->isActive() && child->intersectsPath(path))
                    result.append(child);
        } else {
            result.append(item);
        }
    }
    // Other values of order, such as 0, leave the order of allItems. The range test relies on
    // these sort orders being neighbours in the enum. Being stable, the sort keeps equal items in
    // list order.
    if (order >= OrderLeftToRight && order <= OrderRowsUpRightToLeft)
        std::stable_sort(result.begin(), result.end(),
                         [order](const QView2DItem *a, const QView2DItem *b) { return lessThan(order, a, b); });
    return result;
}

QRect QView2DWidget::itemsBoundingRect(const QList<int> &kinds, bool withPicture) const
{
    QRectF united;
    for (QView2DItem *item : allItems) {
        const int kind = item->type();
        if (!kinds.contains(kind))
            continue;
        // Hidden mappings do not count, so fitting the view does not leave room for something that
        // is not shown.
        if (kind == QView2DItem::KindMapping && !showMappings)
            continue;
        united = united.united(item->shape().boundingRect());
    }
    // The picture starts at the plan's origin and its scale is a percentage: 800 x 600 at 50
    // covers 400 x 300 units.
    if (withPicture && !planPicture.isNull())
        united = united.united(QRectF(0, 0, planPicture.width() * planPictureScale / 100.0,
                                      planPicture.height() * planPictureScale / 100.0));
    return united.toAlignedRect();
}

bool QView2DWidget::isInViewport(const QView2DItem *item) const
{
    // The widget's rectangle is taken back to plan units once, rather than mapping the item's
    // shape to the screen.
    const QRectF visible = viewTransform().inverted().mapRect(QRectF(rect()));
    return visible.intersects(item->shape().boundingRect());
}

// Comparison for the sorts. It must answer false both ways for items that count as equal, as
// std::stable_sort requires; such items then keep their earlier order.
bool QView2DWidget::lessThan(int order, const QView2DItem *a, const QView2DItem *b)
{
    // Gives null for kinds that have no fixture, such as beams, mappings and frames. The cases
    // below test for null before they use it.
    auto fixtureOf = [](const QView2DItem *item) -> CFixture * {
        if (item->type() == QView2DItem::KindFixture || item->type() == QView2DItem::KindStrip)
            return static_cast<const QView2DItemFixture *>(item)->fixture();
        return nullptr;
    };
    const QPoint pa = a->position();
    const QPoint pb = b->position();
    switch (order) {
    case OrderNumber:
        return a->getNumber() < b->getNumber();
    case OrderPatch: {
        CFixture *fa = fixtureOf(a);
        CFixture *fb = fixtureOf(b);
        if (!fa || !fb)
            return false;
        // The kind decides before the address, so fixtures of different kinds are not mixed in the
        // patch order.
        if (fa->getKind() != fb->getKind())
            return fa->getKind() < fb->getKind();
        // Two addresses are equal when neither is less than the other. Then the index decides,
        // which gives fixtures on one address a fixed order.
        if (fa->getAddress() && fb->getAddress() && !(*fa->getAddress() < *fb->getAddress())
            && !(*fb->getAddress() < *fa->getAddress()))
            return fa->getIndex() < fb->getIndex();
        return fa->getAddress() && fb->getAddress() && *fa->getAddress() < *fb->getAddress();
    }
    case OrderIndex: {
        CFixture *fa = fixtureOf(a);
        CFixture *fb = fixtureOf(b);
        return fa && fb && fa->getIndex() < fb->getIndex();
    }
    case OrderLeftToRight:
    case OrderTopToBottom: {
        const int ca = order == OrderLeftToRight ? pa.x() : pa.y();
        const int cb = order == OrderLeftToRight ? pb.x() : pb.y();
        if (ca != cb)
            return ca < cb;
        // Fixtures at the same coordinate are told apart by index; items without a fixture count
        // as equal there.
        CFixture *fa = fixtureOf(a);
        CFixture *fb = fixtureOf(b);
        return fa && fb && fa->getIndex() < fb->getIndex();
    }
    // Row orders compare y first and use x just for equal y, so a row is made of items at exactly
    // the same height: (50, 0) comes before (0, 10). The upward orders turn the y test round,
    // since y grows downward.
    case OrderRowsDownLeftToRight:
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    case OrderRowsUpLeftToRight:
        return pa.y() != pb.y() ? pa.y() > pb.y() : pa.x() < pb.x();
    case OrderRowsDownRightToLeft:
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() > pb.x();
    case OrderRowsUpRightToLeft:
        return pa.y() != pb.y() ? pa.y() > pb.y() : pa.x() > pb.x();
    default:
        return false;
    }
}

QList<QView2DItemFixture *> QView2DWidget::sortedFixtureItems(int order)
{
    // Sorts fixtures itself, which is also the order in which paintEvent() draws them. Order 0
    // means "as they stand". When the same order is asked for twice in a row the second call does
    // not sort; a call with 0 in between makes it sort again.
    if (order != 0 && order != lastSortOrder)
        std::stable_sort(fixtures.begin(), fixtures.end(),
                         [order](const QView2DItemFixture *a, const QView2DItemFixture *b) { return lessThan(order, a, b); });
    lastSortOrder = order;
    return fixtures;
}

QList<QView2DItemFixtureBeam *> QView2DWidget::orderedBeamItems(int order)
{
    if (order == 0)
        return beams;
    // The list is built anew from the sorted fixtures, so beams of one fixture stay together.
    // beamSlotList is not touched, which keeps the noted slot numbers valid.
    beams.clear();
    for (QView2DItemFixture *fixture : sortedFixtureItems(order))
        beams.append(fixture->beamItems());
    return beams;
}

QList<QView2DItemFixtureBeam *> QView2DWidget::selectableBeamItems(int order)
{
    // Called for its effect on beams; the filtered result is then read from there.
    orderedBeamItems(order);
    QList<QView2DItemFixtureBeam *> result;
    for (QView2DItemFixtureBeam *beam : qAsConst(beams))
        if (beam->parentItem()->isActive())
            result.append(beam);
    return result;
}

void QView2DWidget::moveItemsBy(const QList<QView2DItem *> &list, const QPoint &offset)
{
    QList<QView2DItem *> tops;
    for (QView2DItem *item : list) {
        // A beam stands for its fixture item. Collecting the parents first moves a fixture once
        // even if several of its beams are in the list.
        QView2DItem *top = item->parentItem() ? item->parentItem() : item;
        if (!tops.contains(top))
            tops.append(top);
    }
    for (QView2DItem *item : qAsConst(tops))
        if (item->flags() & QView2DItem::Movable)
            item->moveBy(offset.x(), offset.y());
}

void QView2DWidget::emitFramePathModified(QView2DItemFrame *frame)
{
    emit framePathModified(frame);
}

// ---------------------------------------------------------------- arrangement

QList<QView2DItem *> QView2DWidget::arrangedItems() const
{
    return selection.items();
}

void QView2DWidget::placeTarget(QView2DItem *item, const QPointF &target)
{
    // Items that are not movable keep their place but still count in the layouts, where the
    // callers leave a gap for them.
    if (item->flags() & QView2DItem::Movable)
        item->setPosition(snapToGrid(target));
}

void QView2DWidget::align(int flag)
{
    const QList<QView2DItem *> list = selection.items();
    if (list.size() < 2)
        return;
    // The bounds are taken once, before the first move. Measured inside the loop they would shift
    // as the items move.
    const QRect b = selectionRect();
    for (QView2DItem *item : list) {
        if (!(item->flags() & QView2DItem::Movable))
            continue;
        const QSize size = item->size();
        QPointF p = item->position();
        switch (flag) {
        case 1:
            p.setX(b.left());
            break;
        case 2:
            p.setX(b.right() - size.width());
            break;
        case 4:
            // Value 4 sets y and brings the vertical middles onto one line; value 128 below sets x
            // in the same way. An item 40 high in bounds centred at y 100 goes to 80.
            p.setY(b.center().y() - size.height() / 2.0);
            break;
        case 32:
            p.setY(b.top());
            break;
        case 64:
            p.setY(b.bottom() - size.height());
            break;
        case 128:
            p.setX(b.center().x() - size.width() / 2.0);
            break;
        default:
            // Continues the loop over the items, so an unknown flag moves nothing.
            continue;
        }
        item->setPosition(snapToGrid(p));
    }
    // One signal for the whole arrangement instead of one per item.
    emit positionChanged();
}

void QView2DWidget::distribute(int direction)
{
    // A copy is sorted, so the order in which the items were selected stays as it was.
    QList<QView2DItem *> list = selection.items();
    const int n = list.size();
    if (n < 2)
        return;
    if (direction == 4 || direction == 128) {
        const int order = direction == 4 ? OrderLeftToRight : OrderTopToBottom;
        std::stable_sort(list.begin(), list.end(),
                         [order](const QView2DItem *a, const QView2DItem *b) { return lessThan(order, a, b); });
        const QRect b = selectionRect();
        const QSize last = list.last()->size();
        const double extent = direction == 4 ? b.width() : b.height();
        // Spreads the leading edges evenly between the first and the last item. Bounds 300 wide
        // with 4 items and the last one 60 wide give a step of (300 - 60) / 3 = 80: positions 0,
        // 80, 160 and 240. n is at least 2 here, so the divisor is not zero.
        const double step = (extent - (direction == 4 ? last.width() : last.height())) / (n - 1);
        const QPoint first = list.first()->position();
        float at = direction == 4 ? first.x() : first.y();
        for (int k = 1; k < n; ++k) {
            // Added before the test for movable items, so a fixed one uses up its place and the
            // following items keep theirs. The fraction is carried along, and just the assigned
            // position is cut to a whole number.
            at += float(step);
            QView2DItem *item = list.at(k);
            if (!(item->flags() & QView2DItem::Movable))
                continue;
            QPoint p = item->position();
            if (direction == 4)
                p.setX(int(at));
            else
                p.setY(int(at));
            // One coordinate was changed, but snapping rounds both, so with snapping on the other
            // can also shift onto the grid.
            item->setPosition(snapToGrid(p));
        }
    }
    emit positionChanged();
}

void QView2DWidget::lineUpHorizontally()
{
    const QList<QView2DItem *> list = arrangedItems();
    if (list.isEmpty())
        return;
    const QPoint a = selectionCentre;
    double total = 0;
    double tallest = 0;
    for (QView2DItem *item : list) {
        // The widths below are those of rect(), so movable items are first set straight.
        if (item->flags() & QView2DItem::Movable)
            item->resetRotation();
        // Each item counts with a gap of 10, the last one included.
        total += item->rect().width() + 10;
        tallest = qMax(tallest, item->rect().height());
    }
    const double half = tallest * 0.5;
    // Starts half the total to the left of the stored centre. Three items 40 wide total 150, so
    // with the centre at 0 they start at -74, -24 and 26 before snapping.
    double x = a.x() - total / 2 + 1;
    for (QView2DItem *item : list) {
        // All tops share one line, half of the tallest item above the centre.
        placeTarget(item, QPointF(x, a.y() - half));
        x += item->rect().width() + 10;
    }
    emit positionChanged();
}

void QView2DWidget::lineUpVertically()
{
    const QList<QView2DItem *> list = arrangedItems();
    if (list.isEmpty())
        return;
    const QPoint a = selectionCentre;
    double total = 0;
    double widest = 0;
    for (QView2DItem *item : list) {
        // As in the horizontal case, the heights are those of items that have been set straight.
        if (item->flags() & QView2DItem::Movable)
            item->resetRotation();
        total += item->rect().height() + 10;
        widest = qMax(widest, item->rect().width());
    }
    const double half = widest * 0.5;
    // The column's total, with a gap of 10 per item, is laid half above and half below the centre.
    // The left edges line up, half of the widest item left of it.
    double y = a.y() - total / 2 + 1;
    for (QView2DItem *item : list) {
        placeTarget(item, QPointF(a.x() - half, y));
        y += item->rect().height() + 10;
    }
    emit positionChanged();
}

void QView2DWidget::arrangeInCircle()
{
    const QList<QView2DItem *> list = arrangedItems();
    if (list.isEmpty())
        return;
    const QPoint a = selectionCentre;
    const int n = list.size();
    const QRectF first = list.first()->rect();
    const float diagonal = float(std::sqrt(first.width() * first.width() + first.height() * first.height()));
    // The circumference is given one diagonal of the first item per item. Eight items of 30 x 40
    // have a diagonal of 50: 8 * 50 / 6.283 is 63.66, cut to 63. Rotations are left as they are,
    // unlike in the line-ups.
    const float radius = float(int(n * diagonal / (2 * float(M_PI))));
    for (int i = 0; i < n; ++i) {
        QView2DItem *item = list.at(i);
        // A quarter turn is taken off so that the first item stands at the top. As y grows
        // downward, the others follow clockwise.
        const float theta = float(i) * 2 * float(M_PI) / float(n) - float(M_PI) / 2;
        const QSize size = item->size();
        // Position is an item's top-left corner, so half its size is taken off to bring its middle
        // onto the circle.
        placeTarget(item, QPointF(std::cos(theta) * radius - size.width() / 2 + a.x(),
                                  std::sin(theta) * radius - size.height() / 2 + a.y()));
    }
    emit positionChanged();
}

void QView2DWidget::arrangeInGrid(int columns, int rowCount)
{
    const QList<QView2DItem *> list = arrangedItems();
    if (list.isEmpty())
        return;
    const QPoint a = selectionCentre;
    const int n = list.size();
    int c = columns;
    int m = rowCount;
    // With neither number given the grid is made nearly square: 10 items give 3 columns and 10 / 3
    // = 3 full rows.
    if (c <= 0 && m <= 0) {
        c = qMax(1, int(std::sqrt(double(n))));
        m = n / c;
    }
    // Keeps the divisor of the remainders below at 1 or more.
    c = qMax(1, c);
    // An incomplete last row counts as a row: 10 items in 3 columns leave one over, so 3 becomes
    // 4. The number is used for centring; the items themselves wrap by column.
    const int rows = (n % c != 0) ? m + 1 : m;
    int widest = 0;
    int tallest = 0;
    for (QView2DItem *item : list) {
        if (item->flags() & QView2DItem::Movable)
            item->resetRotation();
        // One cell size for all, taken from the largest width and the largest height, so that
        // items of mixed size do not overlap.
        widest = qMax(widest, int(item->rect().width()));
        tallest = qMax(tallest, int(item->rect().height()));
    }
    int x = 0;
    int y = 0;
    for (int i = 0; i < n; ++i) {
        placeTarget(list.at(i), QPointF(x - (widest * c) / 2 + a.x(), y - (rows * tallest) / 2 + a.y()));
        // Steps to the next column, or after the last column back to the left and one row down.
        if ((i + 1) % c != 0) {
            x += widest + 10;
        } else {
            x = 0;
            y += tallest + 10;
        }
    }
    emit positionChanged();
}

void QView2DWidget::applyPositions(const QList<QView2DItem *> &list, const QList<QPair<QPoint, double>> &targets)
{
    // Targets are matched to items by index. With fewer targets than items nothing is moved at
    // all, rather than a part of them; surplus targets are ignored.
    if (list.isEmpty() || targets.size() < list.size())
        return;
    for (int i = 0; i < list.size(); ++i) {
        QView2DItem *item = list.at(i);
        if (!(item->flags() & QView2DItem::Movable))
            continue;
        // Set as given, without snapping to the grid.
        item->setPosition(targets.at(i).first);
        item->setRotation(targets.at(i).second);
    }
    emit positionChanged();
}

// ---------------------------------------------------------------- look

void QView2DWidget::setGridStyle(int style)
{
    // renderBackground() draws lines for style 1, dots for style 2 and nothing for 0. The same
    // style again costs no new background.
    if (style == gridStyle_)
        return;
    gridStyle_ = style;
    backgroundDirty = true;
    update();
}

void QView2DWidget::setPlaying(bool on)
{
    // A disabled widget makes the mouse handlers return early, so the plan cannot be edited while
    // playing. The flag also swaps the grid for a plain fill in renderBackground().
    setEnabled(!on);
    playing = on;
    backgroundDirty = true;
    update();
}

void QView2DWidget::setFrameEditing(bool on)
{
    // While on, paintEvent() draws the frames itself with their selected and hovered looks; while
    // off, they are drawn into the background pixmap. Both readers depend on this flag, so the
    // pixmap has to be made again at each change.
    framesLive = on;
    backgroundDirty = true;
    update();
}

void QView2DWidget::setPlanPicture(const QImage &image, int scalePercent, bool aboveGrid)
{
    // aboveGrid chooses whether the picture is drawn before or after the grid. Its size also
    // counts in fitToView().
    planPicture = image;
    planPictureScale = scalePercent;
    planPictureAbove = aboveGrid;
    backgroundDirty = true;
    update();
}

namespace {
// Up to this many changed beams the region is their rectangles; past it,
// the tiles of the widget they touch.
constexpr int kExactRepaintRects = 64;
constexpr int kRepaintTile = 32;

// The tiles of area that rects touch, as one region: each row of tiles
// becomes runs of touched tiles side by side, in the order QRegion::setRects
// asks for (rows top to bottom, runs left to right, none touching).
QRegion repaintTiles(const QVector<QRect> &rects, const QRect &area)
{
    if (area.isEmpty())
        return QRegion();
    // Rounded up, so a narrower tile covers the rest at the edge: a width of 100 gives 4 columns,
    // the last one 4 pixels wide.
    const int columns = (area.width() + kRepaintTile - 1) / kRepaintTile;
    const int rows = (area.height() + kRepaintTile - 1) / kRepaintTile;
    QVector<bool> touched(columns * rows, false);
    for (const QRect &r : rects) {
        // Clipping to the area keeps the tile numbers below within the table; a rectangle wholly
        // outside is skipped.
        const QRect in = r & area;
        if (in.isEmpty())
            continue;
        // QRect's right() and bottom() are the last pixels inside, so no extra tile is marked.
        // Pixels 30 to 33 touch tiles 0 and 1, pixels 0 to 31 just tile 0.
        const int c0 = (in.left() - area.left()) / kRepaintTile;
        const int c1 = (in.right() - area.left()) / kRepaintTile;
        const int r0 = (in.top() - area.top()) / kRepaintTile;
        const int r1 = (in.bottom() - area.top()) / kRepaintTile;
        for (int y = r0; y <= r1; ++y)
            for (int x = c0; x <= c1; ++x)
                touched[y * columns + x] = true;
    }
    QVector<QRect> runs;
    for (int y = 0; y < rows; ++y) {
        const int top = area.top() + y * kRepaintTile;
        // The last row of tiles is cut to the area. bottom() + 1 is the first line below it.
        const int height = qMin(kRepaintTile, area.bottom() + 1 - top);
        int x = 0;
        while (x < columns) {
            if (!touched[y * columns + x]) {
                ++x;
                continue;
            }
            const int start = x;
            // Neighbouring touched tiles become one rectangle, which is why no two runs in a row
            // touch, as setRects() requires.
            while (x < columns && touched[y * columns + x])
                ++x;
            const int left = area.left() + start * kRepaintTile;
            const int right = qMin(area.right() + 1, area.left() + x * kRepaintTile);
            runs.append(QRect(left, top, right - left, height));
        }
    }
    QRegion region;
    if (!runs.isEmpty())
        region.setRects(runs.constData(), runs.size());
    return region;
}
} // namespace

QRegion QView2DWidget::refreshLiveColours()
{
    // A null list means every slot. Notes gathered so far are not taken by this call and wait for
    // takeNotedLiveLooks().
    return refreshBeams(nullptr, int(beamSlotList.size()));
}

void QView2DWidget::noteLiveLooks(const std::vector<CFixture *> &changed)
{
    // Set even when no fixture is listed or known: "noted, but nothing changed" must differ from
    // "nothing was noted", which makes takeNotedLiveLooks() go through all beams.
    notedSome = true;
    if (notedAll)
        return;
    for (CFixture *fixture : changed) {
        const auto found = fixtureSlots.constFind(fixture);
        // A fixture that has no item on this plan is passed over.
        if (found == fixtureSlots.constEnd())
            continue;
        const FixtureSlot &slot = fixtureSlotList[size_t(found.value())];
        for (int b = slot.firstBeam; b < slot.firstBeam + slot.beamCount; ++b) {
            // The mark keeps a beam from being noted twice when its fixture is reported several
            // times between two refreshes, so notedBeams cannot grow beyond the number of slots.
            if (notedMarks[size_t(b)])
                continue;
            notedMarks[size_t(b)] = 1;
            notedBeams.push_back(b);
        }
    }
}

void QView2DWidget::noteAllLiveLooks()
{
    notedSome = true;
    // From here to the next taking, single notes are skipped, since all beams will be gone through
    // anyway.
    notedAll = true;
}

QRegion QView2DWidget::takeNotedLiveLooks()
{
    // If neither note method was called since the last taking, nothing is known about what
    // changed, and all beams are asked.
    const bool all = notedAll || !notedSome;
    std::vector<int> taken;
    // The swap empties the member list at once; the local one is then worked through.
    taken.swap(notedBeams);
    // Clears the marks of the noted beams alone, so a tick with a few changes does not go through
    // the marks of the whole plan.
    for (int b : taken)
        notedMarks[size_t(b)] = 0;
    notedSome = false;
    notedAll = false;
    if (all)
        return refreshBeams(nullptr, int(beamSlotList.size()));
    // When the notes named no beam of this plan, the count is 0. The loop in refreshBeams() then
    // does not run, and the result is an empty region.
    return refreshBeams(taken.data(), int(taken.size()));
}

QRegion QView2DWidget::refreshBeams(const int *slotsToTake, int count)
{
    // The rectangles are gathered and made one region at the end: a union
    // per beam would cost the square of their number.
    QVector<QRect> rects;
    const QTransform view = viewTransform();
    // The beams of a fixture lie side by side in the slots: its transform
    // is worked out once for them.
    const QView2DItemFixture *lastItem = nullptr;
    QTransform toPlan;
    for (int i = 0; i < count; ++i) {
        // Without a list the loop counter is the slot itself.
        QView2DItemFixtureBeam *beam = beamSlotList[size_t(slotsToTake ? slotsToTake[i] : i)];
        // Beams that report no change add no rectangle, so the region covers just what looks
        // different.
        if (!beam->takeLiveLookChanged())
            continue;
        // The beam's own picture, with room for the smoothing and the
        // antialiasing at its edges (the rest of the fixture, its outline
        // and its other beams look as they did).
        const QView2DItemFixture *item = beam->fixtureItem();
        if (!item) {
            rects.append(view.mapRect(beam->boundingRect()).toAlignedRect().adjusted(-2, -2, 2, 2));
            continue;
        }
        if (item != lastItem) {
            // Helps because the slots of one fixture are neighbours and noteLiveLooks() adds them
            // in a row. In another order the result would be the same, just slower.
            lastItem = item;
            toPlan = item->itemTransform();
        }
        // From the beam to the plan, then to widget pixels, rounded outward, with 2 pixels added
        // on each side.
        rects.append(view.mapRect(toPlan.mapRect(beam->liveArea())).toAlignedRect().adjusted(-2, -2, 2, 2));
    }
    if (rects.size() > kExactRepaintRects)
        return repaintTiles(rects, rect());
    QRegion changed;
    for (const QRect &r : qAsConst(rects))
        changed += r;
    return changed;
}

void QView2DWidget::advance()
{
    // Fixture items and their beams have nothing to advance: their looks
    // are taken by the refresh (takeNotedLiveLooks).
    for (QView2DItem *item : qAsConst(allItems)) {
        if (item->type() != QView2DItem::KindFixture && item->type() != QView2DItem::KindStrip)
            item->advance();
    }
}

QRectF QView2DWidget::paintBounds(const QView2DItemFixture *fixture) const
{
    // The item turns about the centre of its rectangle: the circle round
    // the rectangle holds it at any angle. The beams' outline pens (at most
    // 12 plan units) and a few device pixels of antialiasing lie round it.
    const QRectF box = fixture->rect().translated(fixture->localPosition());
    const QPointF centre = box.center();
    // A box of 60 x 80 has a half diagonal of 50: at scale 1 the radius is 50 + 12 + 3 = 65. At
    // scale 0.5 three pixels are 6 plan units, which makes 68. The lower limit on the scale keeps
    // the division away from zero.
    const double radius = 0.5 * std::hypot(box.width(), box.height()) + 12.0 + 3.0 / qMax(scale_, 0.01);
    return QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
}

void QView2DWidget::paintFrames(QPainter *painter, bool selectedOnes, int layer)
{
    // Draws one layer of either the selected or the unselected frames. The stacking comes from the
    // order in which the callers ask for the layers.
    for (QView2DItemFrame *frame : qAsConst(frames))
        if (frame->isSelected() == selectedOnes && frame->layer() == layer && isInViewport(frame))
            frame->draw(painter);
}

void QView2DWidget::renderBackground()
{
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels and given the ratio, so that drawing below is done in widget
    // coordinates but stays sharp on dense screens.
    background = QPixmap(size() * ratio);
    background.setDevicePixelRatio(ratio);
    background.fill(Qt::transparent);
    QPainter painter(&background);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Filled before the view transform is set, because rect() is in widget pixels.
    if (playing)
        painter.fillRect(rect(), colourPlayingBackground);
    painter.setTransform(viewTransform());
    const QRectF pictureRect(0, 0, planPicture.width() * planPictureScale / 100.0,
                             planPicture.height() * planPictureScale / 100.0);
    if (!planPictureAbove && !planPicture.isNull())
        painter.drawImage(pictureRect, planPicture);
    // Frames of layer 0 lie under the grid, and those of layers 1 and 2 are drawn over it further
    // down. During frame editing they are left to paintEvent().
    if (!framesLive) {
        for (QView2DItemFrame *frame : qAsConst(frames)) {
            if (frame->layer() != 0 || !isInViewport(frame))
                continue;
            // The pixmap is reused for many paints, so a frame goes into it in its plain look,
            // without selection or hover marks.
            frame->setSelected(false);
            frame->setHovered(false);
            frame->draw(&painter);
        }
    }
    if (!playing && gridStyle_ != 0) {
        int step = gridSize_;
        double width = gridPenWidth;
        // Zoomed out, the grid is thinned so that it does not close up. At scale 0.25 the factor
        // is 4: a step of 10 becomes 40 units, again 10 pixels on screen, and the pen grows alike.
        // At 0.7 the factor rounds to 1 and nothing changes.
        const int factor = qRound(1.0 / scale_);
        if (factor >= 2) {
            step *= factor;
            width *= factor;
        }
        QPen pen(colourGrid, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        painter.setPen(pen);
        // Off for the grid alone, so its straight lines are not smeared over two pixels; it is
        // switched on again after it.
        painter.setRenderHint(QPainter::Antialiasing, false);
        const QRectF visible = viewTransform().inverted().mapRect(QRectF(rect()));
        // Multiples of the step, so the grid stays fixed to the plan's origin however the view is
        // panned, with one step to spare beyond the edge. For a visible edge at -25 and a step of
        // 10, floor gives -3, one less is -4, so drawing starts at -40.
        const int left = (int(std::floor(visible.left() / step)) - 1) * step;
        const int top = (int(std::floor(visible.top() / step)) - 1) * step;
        const int right = (int(std::ceil(visible.right() / step)) + 1) * step;
        const int bottom = (int(std::ceil(visible.bottom() / step)) + 1) * step;
        if (gridStyle_ == 2) {
            QVector<QPointF> dots;
            // Counts both ends in each direction, so the list does not have to grow while it is
            // filled.
            dots.reserve(((right - left) / step + 1) * ((bottom - top) / step + 1));
            for (int y = top; y <= bottom; y += step)
                for (int x = left; x <= right; x += step)
                    dots.append(QPointF(x, y));
            painter.drawPoints(dots.constData(), dots.size());
        } else if (gridStyle_ == 1) {
            for (int y = top; y <= bottom; y += step)
                painter.drawLine(QPointF(left, y), QPointF(right, y));
            for (int x = left; x <= right; x += step)
                painter.drawLine(QPointF(x, top), QPointF(x, bottom));
        }
        painter.setRenderHint(QPainter::Antialiasing);
    }
    if (planPictureAbove && !planPicture.isNull())
        painter.drawImage(pictureRect, planPicture);
    if (!framesLive) {
        for (int layer = 1; layer <= 2; ++layer)
            for (QView2DItemFrame *frame : qAsConst(frames)) {
                if (frame->layer() != layer || !isInViewport(frame))
                    continue;
                frame->setSelected(false);
                frame->setHovered(false);
                frame->draw(&painter);
            }
    }
}

void QView2DWidget::paintEvent(QPaintEvent *event)
{
    QPainter widgetPainter(this);
    // With full painting off, the last picture is shown again unchanged and the region is
    // remembered. The first paint has no picture yet and is composed in any case.
    if (!fullPaint && !lastPaint.isNull()) {
        // Composed again with the next paint that composes.
        staleRegion += event->region();
        widgetPainter.drawPixmap(0, 0, lastPaint);
        return;
    }
    CDebugTimeProbe probe(QStringLiteral("QView2DWidget::paintEvent"), 8);
    const qreal ratio = devicePixelRatioF();
    // The picture is composed again where the repaint was asked for (the
    // beams that changed on a tick); all of it when its size changed.
    const QRegion exposed = event->region() + staleRegion;
    // What a skipped paint left on screen is shown again after this one.
    const QRegion shownLater = staleRegion - event->region();
    staleRegion = QRegion();
    // The whole picture is composed when its size no longer fits or when the asked region covers
    // the widget. Otherwise the clip set below protects the pixels outside the region.
    const bool whole = lastPaint.size() != size() * ratio || (QRegion(rect()) - exposed).isEmpty();
    if (lastPaint.size() != size() * ratio) {
        lastPaint = QPixmap(size() * ratio);
        lastPaint.setDevicePixelRatio(ratio);
        // Filled with a transparent colour, the picture has an alpha channel.
        lastPaint.fill(Qt::transparent);
    }
    QPainter painter(&lastPaint);
    if (!whole)
        painter.setClipRegion(exposed);
    QStyleOption option;
    option.initFrom(this);
    // renderBackground() may replace the pixmap at any size, so the size is compared as well as
    // the flag. A clipped paint brings a new background just into the exposed part, which is why a
    // change of background has to go with an update of the whole widget.
    if (backgroundDirty || background.size() != lastPaint.size()) {
        renderBackground();
        backgroundDirty = false;
    }
    const QTransform view = viewTransform();
    // Frames of layer 0 being edited belong between the style's background and the background
    // pixmap. Then the two cannot come from one ready-made copy and are drawn step by step.
    if (framesUnderBackground() || !s_backgroundCopies) {
        // lastPaint still holds the previous picture. In Source mode the transparent fill replaces
        // those pixels; in the normal mode it would change nothing.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
        painter.setTransform(view);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (framesLive)
            paintFrames(&painter, false, 0);
        // The pixmap is already in widget coordinates, so the view transform must not be applied
        // to it a second time.
        painter.resetTransform();
        painter.drawPixmap(0, 0, background);
    } else {
        // Nothing between the style's background and the background picture:
        // both are composed once on a clear picture, and a paint copies
        // that in place of clearing, drawing and blending them again.
        if (composedStale || composedFrom != background.cacheKey() || composedPalette != option.palette.cacheKey()
            || composedState != int(option.state) || composedStyle != style()
            || composedBackground.size() != lastPaint.size()) {
            composedBackground = QPixmap(lastPaint.size());
            composedBackground.setDevicePixelRatio(ratio);
            composedBackground.fill(Qt::transparent);
            QPainter compose(&composedBackground);
            style()->drawPrimitive(QStyle::PE_Widget, &option, &compose, this);
            compose.setRenderHint(QPainter::Antialiasing);
            compose.setRenderHint(QPainter::SmoothPixmapTransform);
            compose.drawPixmap(0, 0, background);
            // The painter has to be finished before the pixmap it draws on is altered.
            compose.end();
            // Copied at whole device pixels (as the beams' copies are).
            composedBackground.setDevicePixelRatio(1.0);
            composedFrom = background.cacheKey();
            composedPalette = option.palette.cacheKey();
            composedState = int(option.state);
            composedStyle = style();
            composedStale = false;
        }
        // Source mode copies the pixels, transparency included, over the previous picture, so no
        // clearing is needed before it.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // Undoes the screen's ratio so that one pixel of the copy falls on one device pixel: at
        // ratio 2 a copy 1600 wide covers 800 widget pixels without resampling.
        painter.setTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
        painter.drawPixmap(0, 0, composedBackground);
        // Back to normal blending, or the translucent parts of the items drawn next would wipe out
        // what lies under them.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    painter.setTransform(view);
    if (framesLive) {
        // Unselected frames come first, layer by layer, and then the selected ones of all layers,
        // so a selected frame is not covered by another that is unselected. Layer 0 was drawn
        // above if there was any.
        paintFrames(&painter, false, 1);
        paintFrames(&painter, false, 2);
        for (int layer = 0; layer <= 2; ++layer)
            paintFrames(&painter, true, layer);
    }
    if (showMappings)
        for (QView2DItemMapping *mapping : qAsConst(mappings))
            if (!mapping->isSelected())
                mapping->draw(&painter);
    // Only the fixtures round the part composed again are drawn: on a tick
    // that changed a few beams, a few fixtures.
    const QRectF composed = view.inverted().mapRect(QRectF(whole ? rect() : exposed.boundingRect()));
    for (QView2DItemFixture *fixture : qAsConst(fixtures)) {
        if (fixture->isSelected() && fixture->isEnabled())
            continue;
        if (!composed.intersects(paintBounds(fixture)))
            continue;
        fixture->draw(&painter);
    }
    // Selected mappings are drawn after the fixtures, where their handles stay visible; the
    // unselected ones lie under them.
    if (showMappings)
        for (QView2DItemMapping *mapping : qAsConst(selMappings))
            mapping->draw(&painter);
    selection.paint(&painter);
    // The outlines below are mapped point by point and drawn without the transform, so that pen
    // widths stay the same at each zoom.
    painter.resetTransform();
    if (!framePath.isEmpty()) {
        painter.setPen(QPen(Qt::white, 2));
        QColor fill(0x2B, 0xE0, 0xE7);
        fill.setAlpha(100);
        painter.setBrush(fill);
        painter.drawPath(view.map(framePath));
    }
    if (toolMode == ModeFramePolygon && framePath.elementCount() >= 1) {
        const QPointF first = view.map(QPointF(framePath.elementAt(0)));
        const QPointF last = view.map(QPointF(framePath.elementAt(framePath.elementCount() - 1)));
        const QPointF mouse = view.map(currentPoint);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawEllipse(first, 6, 6);
        // Near the first corner the preview shows the closing line to it instead of a line to the
        // mouse. The distance is in widget pixels and matches the reach within which a click in
        // mousePressEvent() closes the outline.
        if ((mouse - first).manhattanLength() < 15) {
            painter.setPen(QPen(Qt::black, 2));
            painter.drawLine(first, last);
        } else {
            painter.drawEllipse(mouse, 6, 6);
            painter.setPen(QPen(Qt::black, 2));
            painter.drawLine(mouse, last);
        }
    }
    if (!mappingPath.isEmpty()) {
        painter.setPen(QPen(QColor(184, 84, 230), 2));
        painter.setBrush(QColor(202, 152, 225, 100));
        painter.drawPath(view.map(mappingPath));
    }
    if (!bandPath.isEmpty()) {
        // Style 2 selects what the line passes over, so the line is drawn without a filled area.
        if (selectionStyle == 2) {
            painter.setPen(QPen(colourBand, 1));
            painter.setBrush(Qt::NoBrush);
        } else {
            painter.setPen(QPen(colourBand, 2));
            painter.setBrush(colourBandFill);
        }
        painter.drawPath(view.map(bandPath));
    }
    // The picture has to be released by its painter before it can be drawn onto the widget.
    painter.end();
    widgetPainter.drawPixmap(0, 0, lastPaint);
    // Qt clips this paint to the event's region, so parts kept from skipped paints are composed by
    // now but not yet on screen. staleRegion is already empty, so the repeat does not ask for
    // another one.
    if (!shownLater.isEmpty())
        update(shownLater);
}

// ---------------------------------------------------------------- gestures

C2DFrameItemSettings QView2DWidget::defaultFrameParams(int layer)
{
    C2DFrameItemSettings params;
    params.layer = layer;
    return params;
}

// Keeps the width and height of an outline within what an int can hold. The differences are taken
// in double, because as int they could overflow. With the outline's left edge at -10 and a
// candidate at x 2147483647 the width would be 2147483657, so x is pulled back to 2147483637.
QPoint QView2DWidget::pullBackToIntLimits(const QPoint &candidate, const QPainterPath &path) const
{
    // A vertex that would make the outline wider or taller than the largest
    // int is pulled back by the excess.
    QPoint p = candidate;
    if (path.isEmpty())
        return p;
    const QRectF b = path.boundingRect();
    const double maxExtent = double(INT_MAX);
    if (p.x() > b.left() && double(p.x()) - b.left() > maxExtent)
        p.setX(int(b.left() + maxExtent));
    if (p.x() < b.right() && b.right() - double(p.x()) > maxExtent)
        p.setX(int(b.right() - maxExtent));
    if (p.y() > b.top() && double(p.y()) - b.top() > maxExtent)
        p.setY(int(b.top() + maxExtent));
    if (p.y() < b.bottom() && b.bottom() - double(p.y()) > maxExtent)
        p.setY(int(b.bottom() - maxExtent));
    return p;
}

void QView2DWidget::emitSelectionChanged(bool extending)
{
    // The flag is true just while the signal runs, so directly connected slots can ask whether the
    // selection was extended or replaced. It is cleared straight afterwards for the next change
    // from elsewhere.
    extendingSelection = extending;
    emit selectionChanged();
    extendingSelection = false;
}

bool QView2DWidget::selectItemFromClick(QView2DItem *item, QMouseEvent *event, bool *refocus)
{
    // Returns whether the selection changed. A plain click on an item already selected changes
    // nothing and sets refocus instead, so that a group can be dragged by one of its members.
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    bool changed = false;
    *refocus = false;
    if (!ctrl && !item->isSelected()) {
        clearSelection();
        // Clicking an unselected frame with another button clears the selection without selecting
        // the frame.
        if (item->type() != QView2DItem::KindFrame || event->button() == Qt::LeftButton) {
            item->setSelected(true);
            // Beams are not held by the selection tool, which works on whole items; the test keeps
            // the others from being entered twice.
            if (item->type() != QView2DItem::KindBeam && !selection.contains(item))
                selection.add(item);
        }
        QView2DItem::raiseSelectionCounter();
        changed = true;
    } else if (!ctrl) {
        *refocus = true;
    } else if (item->isSelected()) {
        // Ctrl on a selected item takes it out, and the counter goes back by the step its
        // selection had added.
        QView2DItem::lowerSelectionCounter();
        item->setSelected(false);
        if (item->type() != QView2DItem::KindBeam)
            selection.remove(item);
        changed = true;
    } else {
        // With Alt as well, the counter is one lower while the item is being selected and then
        // returns: 4 goes to 3 and back to 4. Without Alt it goes on to 5.
        if (mods & Qt::AltModifier)
            QView2DItem::lowerSelectionCounter();
        item->setSelected(true);
        if (item->type() != QView2DItem::KindBeam && !selection.contains(item))
            selection.add(item);
        QView2DItem::raiseSelectionCounter();
        changed = true;
    }
    return changed;
}

void QView2DWidget::mousePressEvent(QMouseEvent *event)
{
    if (!isEnabled())
        return;
    const QPoint scene = mapToScene(event->pos());
    // Holds when the left button is the one button down. The move and release handlers treat this
    // flag as "a gesture is running".
    if (event->buttons() == Qt::LeftButton)
        leftPressed = true;
    lastPressPos = event->pos();
    // In widget pixels at this point, as the hand drag needs it. The editing modes replace it
    // below with plan units, so its unit depends on the mode.
    currentPoint = event->pos();
    QView2DItem *item = itemAt(scene);
    const int mode = toolMode;
    if (mode == ModeNavigate) {
        if (event->buttons() == Qt::LeftButton)
            setCursor(Qt::ClosedHandCursor);
        return;
    }
    // A selected mapping's handle dots sit on its corners, mostly outside
    // its shape: a press on one is the mapping's.
    if (mode == ModeSelection || mode == ModeMappings) {
        for (QView2DItemMapping *mapping : qAsConst(selMappings)) {
            if (mapping->handleAt(scene) != 0) {
                item = mapping;
                break;
            }
        }
    }
    // The mapping gets the press before any selection takes place. If it accepts, the handling
    // ends here and the selection stays as it was.
    if ((mode == ModeSelection || mode == ModeMappings) && item && item->type() == QView2DItem::KindMapping) {
        QMouseEvent copy = view2DEventAt(event, scene);
        item->mousePressEvent(&copy);
        if (copy.isAccepted())
            return;
    }
    if (mode == ModeBuilder || mode == ModeSelection || mode == ModeMappings || mode == ModeCanvas) {
        pressPoint = scene;
        {
            // The selection tool comes before the items, so a handle that lies over an item wins.
            // It gets widget pixels, while frames and mappings get plan units.
            QMouseEvent copy = view2DEventAt(event, event->pos());
            selection.mousePress(&copy);
            if (copy.isAccepted())
                return;
        }
        // Runs over a copy of the list, because a frame's handler may change the selection while
        // the loop is running.
        for (QView2DItemFrame *frame : QList<QView2DItemFrame *>(selFrames)) {
            QMouseEvent copy = view2DEventAt(event, scene);
            frame->mousePressEvent(&copy);
            if (copy.isAccepted())
                return;
        }
        const bool shift = event->modifiers() & Qt::ShiftModifier;
        if (mode == ModeCanvas || !item) {
            if (event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && shift)) {
                // Middle button or Shift with the left one pans for as long as it is held.
                // leftPressed is set by hand since the middle button did not set it, and
                // mouseMoveEvent() pans on that flag.
                setToolsMode(ModeNavigate);
                leftPressed = true;
                return;
            }
        }
        if (item && !shift) {
            bool refocus = false;
            const bool changed = selectItemFromClick(item, event, &refocus);
            if (item->type() != QView2DItem::KindMapping && item->type() != QView2DItem::KindFrame) {
                QMouseEvent copy = view2DEventAt(event, event->pos());
                item->mousePressEvent(&copy);
                // Remembered so that the release also reaches this item, even if the mouse has
                // left it by then.
                pressedItem = item;
            }
            if (item->isSelected() && (mode == ModeBuilder || mode == ModeCanvas))
                setCursor(Qt::SizeAllCursor);
            else
                setCursor(Qt::ArrowCursor);
            if (mode == ModeBuilder || mode == ModeCanvas || item->type() == QView2DItem::KindMapping) {
                moveAllowed = true;
                if (item->type() == QView2DItem::KindFrame) {
                    auto *frame = static_cast<QView2DItemFrame *>(item);
                    // A press on a corner of such a frame edits the corner, so the drag must not
                    // move the frame too.
                    if (frame->frameKind() == 2 && frame->vertexAt(scene) >= 0)
                        moveAllowed = false;
                }
            }
            // From here on in plan units: the drag in mouseMoveEvent() measures its offset from
            // this point.
            currentPoint = scene;
            updateSelectionCentre();
            // Sent after the cursor, the drag state and the centre are set, so that slots see the
            // finished state.
            if (changed)
                emitSelectionChanged(event->modifiers() & Qt::ControlModifier);
            if (refocus)
                emit selectionRefocus();
            update();
            return;
        }
        if (event->buttons() == Qt::LeftButton) {
            // A press on empty ground clears the selection unless Ctrl is held, and signals just
            // if there was something to clear.
            if (!(event->modifiers() & Qt::ControlModifier)
                && (!selection.isEmpty() || !selMappings.isEmpty() || !selFrames.isEmpty() || !selBeams.isEmpty())) {
                clearSelection();
                emit selectionChanged();
            }
            // A path with nothing but its starting point has an elementCount() of 1, yet isEmpty()
            // is true for it. The handlers ask for the count to see whether a band was begun,
            // while paintEvent() asks isEmpty() and draws nothing until the mouse has moved.
            bandPath = QPainterPath(QPointF(scene));
        }
        update();
        return;
    }
    if (mode == ModeBrush) {
        // The press itself already paints: mouseMoveEvent() recognises the press by its event type
        // and takes the item under the mouse.
        mouseMoveEvent(event);
        return;
    }
    if (mode == ModePicker) {
        // Just beams that are listed on this plan pass. The second argument of the signal tells
        // the buttons apart, 0 for left and 1 for right.
        if (item && item->type() == QView2DItem::KindBeam && beams.contains(static_cast<QView2DItemFixtureBeam *>(item))) {
            if (event->buttons() & Qt::LeftButton)
                emit presetChangedWithPaintTools({item}, 0);
            else if (event->buttons() & Qt::RightButton)
                emit presetChangedWithPaintTools({item}, 1);
        }
        return;
    }
    if ((mode == ModeFrameRect || mode == ModeFrameCircle) && event->buttons() == Qt::LeftButton) {
        pressPoint = snapToGrid(scene);
        framePath = QPainterPath(QPointF(pressPoint));
        return;
    }
    if (mode == ModeFramePolygon) {
        const QPoint snapped = snapToGrid(viewTransform().inverted().map(QPointF(event->pos())));
        currentPoint = snapped;
        if (event->buttons() != Qt::LeftButton)
            return;
        // Before the first corner is set, the selected frames may take the press. Once an outline
        // is begun, clicks belong to it.
        if (framePath.elementCount() == 0) {
            for (QView2DItemFrame *frame : QList<QView2DItemFrame *>(selFrames)) {
                QMouseEvent copy = view2DEventAt(event, scene);
                frame->mousePressEvent(&copy);
                if (copy.isAccepted())
                    return;
            }
            // Stays the first corner for the whole outline, as later clicks are compared with it.
            pressPoint = snapped;
            framePath = QPainterPath(QPointF(snapped));
        } else {
            const QPoint candidate = pullBackToIntLimits(snapped, framePath);
            currentPoint = candidate;
            // Both points go back to widget pixels, so the reach for closing is the same at each
            // zoom.
            const QPointF a = viewTransform().map(QPointF(candidate));
            const QPointF b = viewTransform().map(QPointF(pressPoint));
            // After the first click the path has one element, so the second click adds a corner
            // even right beside the first. Closing therefore needs at least two.
            if ((a - b).manhattanLength() > 15 || framePath.elementCount() < 2) {
                framePath.lineTo(candidate);
            } else {
                framePath.closeSubpath();
                emit frameAdded(framePath, defaultFrameParams(1));
                framePath = QPainterPath();
            }
        }
        update();
        return;
    }
    if ((mode == ModeMappingRect || mode == ModeMappingCircle || mode == ModeMappingPolygon)
        && event->buttons() == Qt::LeftButton) {
        pressPoint = scene;
        mappingPath = QPainterPath(QPointF(scene));
    }
}

void QView2DWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!isEnabled())
        return;
    const QPoint scene = mapToScene(event->pos());
    const int mode = toolMode;
    // Movement that still rounds to the press point does not count, so a slight tremor during a
    // click neither drags nor starts a band.
    if (scene == pressPoint && mode != ModeBrush && event->type() == QEvent::MouseMove && leftPressed)
        return;
    const bool alt = event->modifiers() & Qt::AltModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (mode) {
    case ModeNavigate:
        if (leftPressed) {
            setCursor(Qt::ClosedHandCursor);
            // Both points are widget pixels, so the plan follows the mouse one to one whatever the
            // zoom.
            pan += QPointF(event->pos()) - currentPoint;
            rebuildPanTransform();
            backgroundDirty = true;
            emitTranslated();
            currentPoint = event->pos();
        } else {
            setCursor(Qt::OpenHandCursor);
        }
        update();
        return;
    case ModeBrush: {
        setCursor(Qt::ArrowCursor);
        // Alt goes before Ctrl when both are held.
        const uchar type = alt ? 2 : (ctrl ? 1 : 0);
        if (leftPressed) {
            QList<QView2DItem *> list;
            // On the press, with Alt, or without movement, just the item under the mouse is taken.
            // Otherwise the line from the previous point is tested, so a quick stroke does not
            // skip the beams between two mouse events.
            if (QPointF(scene) == currentPoint || alt || event->type() == QEvent::MouseButtonPress) {
                if (QView2DItem *item = itemAt(scene))
                    list.append(item);
            } else {
                QPainterPath stroke(currentPoint);
                stroke.lineTo(scene);
                list = itemsInPath(stroke, 0);
            }
            if (event->buttons() & Qt::LeftButton)
                emit presetChangedWithPenTools(list, type);
            currentPoint = scene;
        }
        update();
        return;
    }
    case ModePicker:
        setCursor(Qt::ArrowCursor);
        return;
    case ModeMappingRect:
    case ModeMappingCircle:
    case ModeMappingPolygon:
        if (mappingPath.elementCount() > 0) {
            // Rebuilt from the press point at each move; normalized() allows dragging in any
            // direction.
            const QRectF r = QRectF(QPointF(pressPoint), QPointF(scene)).normalized();
            if (mode == ModeMappingRect) {
                mappingPath = QPainterPath();
                mappingPath.addRect(r);
            } else if (mode == ModeMappingCircle) {
                mappingPath = QPainterPath();
                mappingPath.addEllipse(r);
            } else {
                // A polygon is drawn freehand: each move adds a point.
                mappingPath.lineTo(scene);
            }
        }
        update();
        return;
    case ModeFrameRect:
    case ModeFrameCircle:
        if (framePath.elementCount() > 0) {
            QPoint p = pullBackToIntLimits(snapToGrid(viewTransform().inverted().map(QPointF(event->pos()))),
                                           QPainterPath(QPointF(pressPoint)));
            // Each side is at least 12 units long, toward the side where the mouse is. From 100,
            // the mouse at 105 gives 112, at 95 gives 88, and exactly at 100 gives 112.
            if (std::abs(p.x() - pressPoint.x()) < 12)
                p.setX(p.x() < pressPoint.x() ? pressPoint.x() - 12 : pressPoint.x() + 12);
            if (std::abs(p.y() - pressPoint.y()) < 12)
                p.setY(p.y() < pressPoint.y() ? pressPoint.y() - 12 : pressPoint.y() + 12);
            const QRectF r = QRectF(QPointF(pressPoint), QPointF(p)).normalized();
            framePath = QPainterPath();
            if (mode == ModeFrameRect)
                framePath.addRect(r);
            else
                framePath.addEllipse(r);
        }
        update();
        return;
    case ModeFramePolygon:
        if (framePath.elementCount() == 0) {
            for (QView2DItemFrame *frame : QList<QView2DItemFrame *>(selFrames)) {
                QMouseEvent copy = view2DEventAt(event, scene);
                frame->mouseMoveEvent(&copy);
                if (copy.isAccepted())
                    return;
            }
        }
        // Kept for the preview in paintEvent(), which draws the line from the last corner to this
        // point. It is snapped and limited like the corner a click would set.
        currentPoint = pullBackToIntLimits(snapToGrid(viewTransform().inverted().map(QPointF(event->pos()))), framePath);
        update();
        return;
    case ModeBuilder:
    case ModeSelection:
    case ModeMappings:
    case ModeCanvas:
        break;
    default:
        return;
    }

    bool handled = false;
    if (mode == ModeBuilder) {
        // In the builder the handles of the selection have first call on the move, in widget
        // pixels.
        QMouseEvent copy = view2DEventAt(event, event->pos());
        selection.mouseMove(&copy);
        handled = copy.isAccepted();
    } else if (mode == ModeCanvas) {
        for (QView2DItemFrame *frame : QList<QView2DItemFrame *>(selFrames)) {
            QMouseEvent copy = view2DEventAt(event, scene);
            frame->mouseMoveEvent(&copy);
            if (copy.isAccepted()) {
                update();
                return;
            }
        }
    }
    if (handled) {
        update();
        return;
    }
    QView2DItem *item = itemAt(scene);
    // All marks are cleared before one is set, so not more than one frame looks hovered.
    for (QView2DItemFrame *frame : qAsConst(frames))
        frame->setHovered(false);
    // During a drag with frames selected, the frames passed on the way are not marked.
    if (mode == ModeCanvas && item && item->type() == QView2DItem::KindFrame
        && !(leftPressed && !selFrames.isEmpty()))
        static_cast<QView2DItemFrame *>(item)->setHovered(true);
    if (leftPressed) {
        // Mappings get the snapped point, so a handle that is dragged lands on the grid.
        const QPoint at = snap ? snapToGrid(scene) : scene;
        for (QView2DItemMapping *mapping : QList<QView2DItemMapping *>(selMappings)) {
            QMouseEvent copy = view2DEventAt(event, at);
            mapping->mouseMoveEvent(&copy);
            if (copy.isAccepted())
                return;
        }
        if (!item)
            setCursor(Qt::ArrowCursor);
        else
            setCursor(item->isSelected() && (mode == ModeBuilder || mode == ModeCanvas) ? Qt::SizeAllCursor
                                                                                          : Qt::ArrowCursor);
    } else {
        if (!item) {
            setCursor(Qt::ArrowCursor);
        } else {
            QMouseEvent copy = view2DEventAt(event, scene);
            item->mouseMoveEvent(&copy);
            if (copy.isAccepted())
                return;
            setCursor(item->isSelected() && (mode == ModeBuilder || mode == ModeCanvas) ? Qt::SizeAllCursor
                                                                                          : Qt::ArrowCursor);
        }
    }
    // Without a drag of items, a band that was begun follows the mouse.
    if (!leftPressed || !moveAllowed) {
        if (bandPath.elementCount() > 0) {
            // The band starts at the press point.
            const QPointF start(pressPoint);
            // Style 0 is a rectangle rebuilt from the press point; the others collect the mouse
            // path.
            if (selectionStyle == 0) {
                bandPath = QPainterPath();
                bandPath.addRect(QRectF(start, QPointF(scene)).normalized());
            } else {
                bandPath.lineTo(scene);
                // Style 2 selects each item at once as the line reaches it, so mouseReleaseEvent()
                // has nothing left to collect.
                if (selectionStyle == 2 && item && !item->isSelected()) {
                    // The counter is not lowered below 1, so Alt at the very first item does no
                    // more than select it.
                    if (alt && QView2DItem::selectionCounter() > 1)
                        QView2DItem::lowerSelectionCounter();
                    item->setSelected(true);
                    if (item->type() != QView2DItem::KindBeam && !selection.contains(item))
                        selection.add(item);
                    QView2DItem::raiseSelectionCounter();
                    updateSelectionCentre();
                }
            }
        }
    } else if (!ctrl) {
        if (snap) {
            // The move is counted in cells crossed, not in distance. With a grid of 10, going from
            // 12 to 38 crosses from cell 1 to cell 3 and gives an offset of 20.
            const QPoint offset((view2DCell(scene.x()) - view2DCell(currentPoint.x())) * gridSize_,
                                (view2DCell(scene.y()) - view2DCell(currentPoint.y())) * gridSize_);
            // As long as no cell border is crossed, currentPoint stays where it is, so slow
            // movement adds up instead of being lost.
            if (!offset.isNull()) {
                QList<QPoint> targets;
                for (QView2DItem *top : selection.items())
                    targets.append(top->position() + offset);
                selection.setPositions(targets);
                for (QView2DItemFrame *frame : qAsConst(selFrames)) {
                    // Frames and mappings that the selection tool holds were moved with it a
                    // moment ago; moving them here as well would double the offset.
                    if (selection.contains(frame))
                        continue;
                    const quint16 f = frame->transformFlagsValue();
                    // A frame is moved when the bit of value 1 is set and the one of value 8 is
                    // not.
                    if (!(f & 1) || (f & 8))
                        continue;
                    // Snapped before the offset is added, so something that stood off the grid is
                    // on it after its first step.
                    frame->setPosition(snapToGrid(frame->position()) + offset);
                }
                for (QView2DItemMapping *mapping : qAsConst(selMappings))
                    if (!selection.contains(mapping))
                        mapping->setPosition(snapToGrid(mapping->position()) + offset);
                updateSelectionCentre();
                currentPoint = scene;
            }
        } else {
            const QPoint offset = scene - currentPoint.toPoint();
            if (!offset.isNull()) {
                selection.moveBy(offset);
                // What the selection tool does not hold is gathered, and moveItemsBy() moves it by
                // the same offset.
                QList<QView2DItem *> others;
                for (QView2DItemFrame *frame : qAsConst(selFrames))
                    if (!selection.contains(frame))
                        others.append(frame);
                for (QView2DItemMapping *mapping : qAsConst(selMappings))
                    if (!selection.contains(mapping))
                        others.append(mapping);
                moveItemsBy(others, offset);
                updateSelectionCentre();
                currentPoint = scene;
            }
        }
    }
    update();
}

void QView2DWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // Comes before the tests below, so a beam that got the press also gets its release if the
    // widget was disabled in between.
    if (pressedItem && pressedItem->type() == QView2DItem::KindBeam) {
        QMouseEvent copy = view2DEventAt(event, event->pos());
        pressedItem->mouseReleaseEvent(&copy);
    }
    pressedItem = nullptr;
    // No gesture was begun here, for instance when the press was made elsewhere or with another
    // button.
    if (!isEnabled() || !leftPressed)
        return;
    const QPoint scene = mapToScene(event->pos());
    const int mode = toolMode;
    if (mode == ModeNavigate) {
        leftPressed = false;
        setCursor(Qt::OpenHandCursor);
        // Ends a pan begun with the middle button or Shift. Done after the hand cursor is set,
        // because setToolsMode() then puts the cursor of the returning mode in its place.
        if (event->button() == Qt::MiddleButton
            || (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier)))
            setToolsMode(previousMode);
        update();
        return;
    }
    if (mode == ModeBuilder || mode == ModeSelection || mode == ModeMappings || mode == ModeCanvas) {
        leftPressed = false;
        QMouseEvent copy = view2DEventAt(event, scene);
        for (QView2DItemMapping *mapping : QList<QView2DItemMapping *>(selMappings))
            mapping->mouseReleaseEvent(&copy);
        for (QView2DItemFrame *frame : QList<QView2DItemFrame *>(selFrames))
            frame->mouseReleaseEvent(&copy);
        QMouseEvent handlesCopy = view2DEventAt(event, event->pos());
        // The tool's copy starts with the answer of the mappings and frames, so a release that one
        // of them took also ends the gesture through the branch below.
        handlesCopy.setAccepted(copy.isAccepted());
        selection.mouseRelease(&handlesCopy);
        if (handlesCopy.isAccepted()) {
            bandPath = QPainterPath();
            moveAllowed = false;
            emit positionChanged();
            update();
            return;
        }
        if (moveAllowed) {
            moveAllowed = false;
            const bool anything = !selection.isEmpty() || !selMappings.isEmpty() || !selFrames.isEmpty();
            // A drag that ends within 5 units of the press counts as a click and reports no move.
            if (anything && (scene - pressPoint).manhattanLength() > 5)
                emit positionChanged();
        } else if (bandPath.elementCount() > 0) {
            // Measured in widget pixels: a band shorter than 5 is a click on empty ground and
            // selects nothing.
            if ((event->pos() - lastPressPos).manhattanLength() >= 5) {
                QList<QView2DItem *> collected;
                if (selectionStyle == 1) {
                    collected = itemsInPath(bandPath, OrderRowsDownLeftToRight);
                } else if (selectionStyle == 0) {
                    // The direction of the drag sets the order in which items are selected. A band
                    // pulled from bottom right to top left gives left and above, so it runs by
                    // rows upward and from right to left, starting near the press point.
                    const bool left = scene.x() < pressPoint.x();
                    const bool above = scene.y() < pressPoint.y();
                    const int order = left ? (above ? OrderRowsUpRightToLeft : OrderRowsDownRightToLeft)
                                           : (above ? OrderRowsUpLeftToRight : OrderRowsDownLeftToRight);
                    collected = itemsInPath(bandPath, order);
                }
                const bool altHeld = event->modifiers() & Qt::AltModifier;
                // Without Ctrl the numbering begins again at 1; with Ctrl it goes on from the
                // present counter.
                if (!(event->modifiers() & Qt::ControlModifier))
                    QView2DItem::setSelectionCounter(1);
                // With Alt the counter is lowered once, stays the same for all items of the band,
                // and is raised once at the end. From 5, three items are selected at 4 and it ends
                // at 5; without Alt it steps 5, 6, 7 and ends at 8.
                if (altHeld)
                    QView2DItem::lowerSelectionCounter();
                for (QView2DItem *item : qAsConst(collected)) {
                    item->setSelected(true);
                    if (item->type() != QView2DItem::KindBeam && !selection.contains(item))
                        selection.add(item);
                    if (!altHeld)
                        QView2DItem::raiseSelectionCounter();
                }
                if (altHeld)
                    QView2DItem::raiseSelectionCounter();
                updateSelectionCentre();
                // Style 2 selected its items during the move and collects none here, so it signals
                // regardless.
                if (!collected.isEmpty() || selectionStyle == 2)
                    emitSelectionChanged(event->modifiers() & Qt::ControlModifier);
            }
        }
        bandPath = QPainterPath();
        update();
        return;
    }
    if (mode == ModeMappingRect || mode == ModeMappingCircle || mode == ModeMappingPolygon) {
        leftPressed = false;
        // A click instead of a drag gives a shape of standard size: a rectangle of 100 x 100 from
        // the press point, or a circle of radius 100 about it.
        if (mappingPath.elementCount() <= 1 || (QPointF(event->pos()) - viewTransform().map(QPointF(pressPoint))).manhattanLength() <= 5) {
            if (mode == ModeMappingRect) {
                mappingPath = QPainterPath();
                mappingPath.addRect(QRectF(QPointF(pressPoint), QSizeF(100, 100)));
            } else if (mode == ModeMappingCircle) {
                mappingPath = QPainterPath();
                mappingPath.addEllipse(QPointF(pressPoint), 100, 100);
            }
        }
        if (mappingPath.elementCount() > 0) {
            QPoint topLeft = mappingPath.boundingRect().topLeft().toPoint();
            emit mappingAdded(mappingPath, topLeft);
        }
        mappingPath = QPainterPath();
        update();
        return;
    }
    if (mode == ModeFrameRect || mode == ModeFrameCircle) {
        // Letting go of the right button while the left one is still down does not end the
        // drawing.
        if (event->button() == Qt::RightButton && (event->buttons() & Qt::LeftButton))
            return;
        leftPressed = false;
        // A click gives the smallest frame, 12 x 12, the same least size as during a drag. The
        // distance is taken in widget pixels, so the zoom does not change what counts as a click.
        if ((QPointF(event->pos()) - viewTransform().map(QPointF(pressPoint))).manhattanLength() <= 5) {
            framePath = QPainterPath();
            if (mode == ModeFrameRect)
                framePath.addRect(QRectF(QPointF(pressPoint), QSizeF(12, 12)));
            else
                framePath.addEllipse(QRectF(QPointF(pressPoint), QSizeF(12, 12)));
        }
        if (framePath.elementCount() > 0)
            emit frameAdded(framePath, defaultFrameParams(1));
        framePath = QPainterPath();
        update();
        return;
    }
    if (mode == ModeFramePolygon) {
        if (event->button() == Qt::RightButton && (event->buttons() & Qt::LeftButton))
            return;
        leftPressed = false;
        // The outline goes on after the release, as its corners are set by presses; just the
        // selected frames are told.
        for (QView2DItemFrame *frame : QList<QView2DItemFrame *>(selFrames)) {
            QMouseEvent copy = view2DEventAt(event, scene);
            frame->mouseReleaseEvent(&copy);
        }
        update();
        return;
    }
    leftPressed = false;
}

void QView2DWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!isEnabled())
        return;
    // In the builder a double click is the selection tool's business. A change is reported just
    // when the tool accepts the event.
    if (toolMode == ModeBuilder) {
        QMouseEvent copy = view2DEventAt(event, event->pos());
        selection.mouseDoubleClick(&copy);
        if (copy.isAccepted()) {
            emit positionChanged();
            update();
        }
        return;
    }
    if (toolMode == ModeFramePolygon && event->buttons() == Qt::LeftButton) {
        // With at least two elements the double click closes and sends the outline; with fewer
        // there is nothing to close and the drawing is cancelled.
        if (framePath.elementCount() > 1) {
            framePath.closeSubpath();
            emit frameAdded(framePath, defaultFrameParams(1));
            framePath = QPainterPath();
        } else {
            framePath = QPainterPath();
            emit frameCancelled(ModeFramePolygon, ModeCanvas);
        }
        update();
    }
}

void QView2DWidget::keyPressEvent(QKeyEvent *event)
{
    QWidget::keyPressEvent(event);
    // Depends on the drawing modes coming after ModeCanvas in the enum.
    if (event->key() == Qt::Key_Escape && toolMode > ModeCanvas) {
        // Noted before the path is emptied. Escape with an outline begun names the same mode as
        // the one to go on in; Escape without one names ModeCanvas.
        const bool started = framePath.elementCount() > 0;
        framePath = QPainterPath();
        emit frameCancelled(ToolsMode(toolMode), started ? ToolsMode(toolMode) : ModeCanvas);
        update();
    }
}

// Shared by all plan widgets. When false, paintEvent() draws the style's background and the
// background pixmap one after the other at each paint instead of copying their ready-made union.
bool QView2DWidget::s_backgroundCopies = true;

void QView2DWidget::setBackgroundCopiesUsed(bool used)
{
    s_backgroundCopies = used;
}

bool QView2DWidget::framesUnderBackground() const
{
    if (!framesLive)
        return false;
    // The same conditions as in paintFrames() for unselected frames of layer 0, so the slower way
    // of painting is taken just when that call would draw something.
    for (QView2DItemFrame *frame : qAsConst(frames))
        if (!frame->isSelected() && frame->layer() == 0 && isInViewport(frame))
            return true;
    return false;
}

bool QView2DWidget::event(QEvent *e)
{
    // The style's background may change with these (a style sheet's rules).
    if (e->type() == QEvent::StyleChange || e->type() == QEvent::PaletteChange || e->type() == QEvent::FontChange
        || e->type() == QEvent::LayoutDirectionChange || e->type() == QEvent::DynamicPropertyChange)
        composedStale = true;
    if (e->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(e);
        // The text is that of the item a click would choose. Over empty ground the event is
        // ignored, but true is still returned, as it has been dealt with here.
        if (QView2DItem *item = itemAt(mapToScene(help->pos()))) {
            QToolTip::showText(help->globalPos(), item->toolTip(), this);
        } else {
            QToolTip::hideText();
            e->ignore();
        }
        return true;
    }
    return QWidget::event(e);
}

// Decides whether dragged data is a block that the plan knows. The two outputs may be null and are
// written just on success.
bool QView2DWidget::readEffectDrop(const QMimeData *data, int *id, int *category)
{
    if (!data || !data->hasFormat(QStringLiteral("EffectID")))
        return false;
    int disabled = 0;
    // A missing or empty mark does not block the drop; one that is non-zero or not a number does.
    if (data->hasFormat(QStringLiteral("EffectBeamDropDisabled"))
        && !data->data(QStringLiteral("EffectBeamDropDisabled")).isEmpty()
        && (!view2DReadInt(data, "EffectBeamDropDisabled", &disabled) || disabled != 0))
        return false;
    int kindId = 0;
    int kindCategory = 0;
    if (!view2DReadInt(data, "EffectID", &kindId) || !view2DReadInt(data, "EffectType", &kindCategory))
        return false;
    if (kindId < 0) {
        // Special blocks: rack type d - 1 (relay 8 and DALI 9 included).
        const qint64 rackType = -qint64(kindId) - 1;
        if (rackType < 1 || rackType > 11)
            return false;
    } else {
        bool known = false;
        // A non-negative id has to be in the effect catalogue.
        for (const CEffectDescriptor &descriptor : effectCatalogue())
            if (descriptor.kindId == kindId) {
                known = true;
                break;
            }
        if (!known)
            return false;
    }
    if (id)
        *id = kindId;
    if (category)
        *category = kindCategory;
    return true;
}

bool QView2DWidget::dragAccepts(const QPoint &widgetPoint, const QMimeData *data, QString *why)
{
    // Returns false so that a refusal can be written as one return statement. why may be null when
    // the caller wants just the answer; an empty reason means that no tip is shown.
    auto refuse = [why](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    int id = 0;
    int category = 0;
    if (!readEffectDrop(data, &id, &category)) {
        // A tile of a block that plays on timelines only.
        if (data && data->hasFormat(QStringLiteral("EffectID"))
            && data->data(QStringLiteral("EffectBeamDropDisabled")) == "1")
            return refuse(tr("This block goes on a timeline, not on the plan."));
        return refuse(QString());
    }
    if (toolMode == ModeBuilder)
        return refuse(tr("Blocks are not added in the Builder tab: drop it in another tab of the plan."));
    const QPoint scenePoint = mapToScene(widgetPoint);
    QView2DItem *item = itemAt(scenePoint);
    // Negative ids are special blocks and do not count as mapping effects, whatever their
    // category.
    const bool mappingEffect = id >= 0 && category == 3;
    const QString onMapping = tr("A mapping effect goes on a mapping: drop it on one in the Mappings tab.");
    const QString onBeams = tr("Select beams first, then drop the block on them.");
    // The Canvas tab's clicks go to frames: its fixtures take no block,
    // whatever beams were chosen in another tab.
    if (toolMode == ModeCanvas && !(item && item->isSelected() && category != 3))
        return refuse(mappingEffect ? onMapping
                                    : tr("The Canvas tab takes no block on fixtures: select their beams in the "
                                         "Selections tab and drop it on them there."));
    if (!item) {
        if (mappingEffect)
            return refuse(onMapping);
        // Fixtures this tab does not choose (DMX beams on the Mappings and
        // Dali tabs, DALI gear on the Selections tab).
        if (!itemsAt(scenePoint).isEmpty())
            return refuse(tr("These fixtures are not chosen in this tab: select their beams in the Selections "
                             "tab (DALI gear in the Dali tab) and drop it on them there."));
        return refuse(onBeams);
    }
    if (item->type() == QView2DItem::KindMapping)
        return category == 3 || refuse(tr("Only mapping effects go on a mapping; drop this one on selected beams."));
    if (item->type() == QView2DItem::KindBeam) {
        auto *fixtureItem = static_cast<QView2DItemFixture *>(item->parentItem());
        // For fixtures of this kind, asking already selects the beam under the mouse, so it lights
        // up as the target while the drag passes over it. No signal is sent for that selection.
        if (fixtureItem && fixtureItem->fixture() && fixtureItem->fixture()->getKind() == 1) {
            if (!item->isSelected()) {
                clearSelection();
                item->setSelected(true);
                update();
            }
            return true;
        }
    }
    if (category == 3)
        return refuse(onMapping);
    return item->isSelected() || refuse(onBeams);
}

void QView2DWidget::showDropRefusal(const QPoint &widgetPoint, const QString &why)
{
    if (why.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(mapToGlobal(widgetPoint), why, this);
}

void QView2DWidget::dragEnterEvent(QDragEnterEvent *event)
{
    QString why;
    // Data that cannot be dropped anywhere on the plan is refused at once, with the reason if
    // there is one.
    if (!readEffectDrop(event->mimeData(), nullptr, nullptr)) {
        dragAccepts(event->pos(), event->mimeData(), &why);
        showDropRefusal(event->pos(), why);
        event->ignore();
        return;
    }
    // The answer is not used, just the selecting of a beam under the mouse. The drag is accepted
    // on entry even over a spot that refuses it, because Qt sends move events just to a widget
    // that accepted the entry, and dragMoveEvent() decides spot by spot.
    dragAccepts(event->pos(), event->mimeData());
    event->acceptProposedAction();
    event->accept();
}

void QView2DWidget::dragMoveEvent(QDragMoveEvent *event)
{
    // Where it cannot go, the cursor says so and the tip says why.
    QString why;
    if (dragAccepts(event->pos(), event->mimeData(), &why)) {
        showDropRefusal(event->pos(), QString());
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        showDropRefusal(event->pos(), why);
        event->ignore();
    }
}

void QView2DWidget::dragLeaveEvent(QDragLeaveEvent *event)
{
    QToolTip::hideText();
    QWidget::dragLeaveEvent(event);
}

void QView2DWidget::dropEvent(QDropEvent *event)
{
    QToolTip::hideText();
    int id = 0;
    int category = 0;
    // Read again from the data, since nothing is kept from the drag events.
    if (!readEffectDrop(event->mimeData(), &id, &category)) {
        event->ignore();
        return;
    }
    if (QView2DItem *item = itemAt(mapToScene(event->pos()))) {
        QView2DItemMapping *mapping
            = item->type() == QView2DItem::KindMapping ? static_cast<QView2DItemMapping *>(item) : nullptr;
        // The mapping is null when the block falls on something else, such as a beam. Both forms
        // of the signal go out, with and without the category, so a receiver should connect to one
        // of them.
        emit dropEffect(mapping, id);
        emit dropEffect(mapping, id, category);
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void QView2DWidget::placeFrame(int mode)
{
    // The middle of the visible part, in plan units, is where a label or picture is put.
    const QPoint anchor = mapToScene(rect().center());
    setToolsMode(mode);
    // A label needs no drawing: it is sent at once as a 12 x 12 outline on layer 2. Modes other
    // than label and image just switch here and wait for the mouse.
    if (mode == ModeLabel) {
        framePath = QPainterPath();
        framePath.addRect(QRectF(QPointF(anchor), QSizeF(12, 12)));
        emit frameAdded(framePath, defaultFrameParams(2));
        framePath = QPainterPath();
        return;
    }
    if (mode != ModeImage)
        return;
    QString filter = tr("Images (");
    // Builds a pattern such as "*.png *.jpg " from the formats that this Qt installation can read.
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        filter += QStringLiteral("*.") + QString::fromLatin1(format) + QLatin1Char(' ');
    filter += tr(")");
    const QString file = QFileDialog::getOpenFileName(this, tr("Open image"), QDir::homePath(), filter);
    C2DFrameItemSettings params = defaultFrameParams(1);
    params.mediaPath = file;
    framePath = QPainterPath();
    // The name is empty when the dialog was cancelled; then, as for a file that is not there,
    // frameCancelled() goes out instead.
    if (!file.isEmpty() && QFileInfo::exists(file)) {
        QImageReader reader(file);
        // The reader can often tell the size without decoding the picture. If it cannot, the size
        // is invalid and an empty path is sent with the file's name.
        const QSize size = reader.size();
        // Centres the picture on the anchor: 200 x 100 at (500, 300) starts at (400, 250).
        params.position = QPointF(qRound(anchor.x() - size.width() / 2.0), qRound(anchor.y() - size.height() / 2.0));
        if (size.isValid())
            framePath.addRect(QRectF(params.position, QSizeF(size)));
        emit frameAdded(framePath, params);
    } else {
        emit frameCancelled(ModeImage, ModeCanvas);
    }
    framePath = QPainterPath();
}
