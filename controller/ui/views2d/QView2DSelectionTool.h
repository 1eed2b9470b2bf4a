#pragma once

#include "KvlIndexedList.h"

#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QRect>

class QMouseEvent;
class QPainter;
class QView2DItem;
class QView2DWidget;

// The plan's current selection of top-level items (fixtures, strips, frames,
// mappings), held by the plan widget. Draws the selection frame and its
// handles, tells which handle lies under the mouse, scales the selection by a
// corner and turns it by a zone outside a corner (in 45 degree steps with
// Shift), moves it, and hands mouse events to a lone selected LED strip so
// that its bend points can be edited.
class QView2DSelectionTool
{
public:
    explicit QView2DSelectionTool(QView2DWidget *widget);

    void add(QView2DItem *item);
    void remove(QView2DItem *item);
    void clear();
    bool contains(QView2DItem *item) const { return list.contains(item); }
    const QList<QView2DItem *> &items() const { return list.items(); }
    bool isEmpty() const { return list.isEmpty(); }
    int count() const { return list.size(); }
    QView2DItem *firstEnabled() const;
    QRect rect() const;
    void updateHandlesFit();
    bool handlesFitOnScreen() const { return handlesFit; }
    int handleAt(const QPoint &widgetPos) const;
    int activeHandle() const { return handle; }
    int shownRotation() const { return rotation; }
    // Clockwise angle (degrees) from straight up to p about the press-time
    // rectangle's centre, as 90 minus the screen angle; only differences count.
    double angleAt(const QPointF &p) const;
    // Index 0..3 into top-left, top-right, bottom-right, bottom-left of the
    // rotate cursor picture for a zone (5..8) at a rotation.
    static int rotateCursorIndex(int handle, int rotation);
    static const char *rotateCursorPath(int index);
    // The rotate cursor picture of an index, 16 x 16 at the screen's pixel
    // ratio, turned by an angle (degrees); SVG and bitmap pictures alike.
    static QPixmap rotateCursorPixmap(int index, double turn, qreal ratio);
    // The angle a lone item gets from a turn drag: its angle at the press plus
    // the drag, in 45 degree steps with Shift, wrapped once into 0..360.
    static int singleItemRotation(int dragRotation, int savedAngle, bool shift);
    void setRotateCursor(int handle);
    bool applyHandle(const QPoint &widgetPos, int handle, bool shift);

    void mousePress(QMouseEvent *event);
    void mouseMove(QMouseEvent *event);
    void mouseRelease(QMouseEvent *event);
    void mouseDoubleClick(QMouseEvent *event);
    void paint(QPainter *painter);
    void moveBy(const QPoint &delta);
    void setPositions(const QList<QPoint> &positions);

private:
    bool stripEditing() const;
    QList<QView2DItem *> topLevelItems() const;

    // Indexed: selecting and deselecting every fixture takes linear time.
    KvlIndexedList<QView2DItem *> list;
    QList<QPointF> savedCentres;
    QList<int> savedAngles;
    QView2DWidget *widget;
    bool active = false;
    int handle = 0;
    QPoint pressPoint;
    int rotation = 0;
    QRect rect_;
    bool handlesFit = true;
};

// The name the plan editor's side uses for the same member.
using QView2DSelectionHandles = QView2DSelectionTool;
