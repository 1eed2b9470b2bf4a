#pragma once

#include "CBoundingBox.h"

#include <QList>
#include <QMatrix4x4>
#include <QPoint>
#include <QQuaternion>
#include <QVector3D>

#include <memory>

class CCamera;
class CGizmo;
class CGizmoBox;
class CGizmoGrid;
class CPickingBuffer;
class CVscaObject;
class QKeyEvent;
class QMouseEvent;
class QOpenGLWidget;
class QWheelEvent;

// The input side of a 3D view: it owns the view's camera, picking buffer and
// gizmo. In live view the mouse moves only the camera (left button orbits,
// right button pans, the wheel moves towards the pivot). In build view a
// click selects (Ctrl or Shift add), the middle button selects by rectangle,
// and a drag that starts on the selection or on a gizmo handle moves, turns
// or scales the selected objects: one undo command per mouse movement,
// merged into one undo step per drag. Alt aims the selected fixtures at the
// point under the pointer. F1 to F6 choose the camera presets, R reloads the
// shaders.
class CViewController
{
public:
    explicit CViewController(QOpenGLWidget *widget);
    ~CViewController();
    CViewController(const CViewController &) = delete;
    CViewController &operator=(const CViewController &) = delete;

    CCamera *camera() const { return viewCamera.get(); }
    CPickingBuffer *pickingBuffer() const { return picking.get(); }
    CGizmo *gizmo() const { return handles.get(); }
    // Replaces the picking buffer with an empty one of the view's new size.
    void resizePickingBuffer(int width, int height);

    void mousePressEvent(QMouseEvent *event);
    void mouseMoveEvent(QMouseEvent *event);
    void mouseReleaseEvent(QMouseEvent *event);
    void wheelEvent(QWheelEvent *event);
    void keyPressEvent(QKeyEvent *event);
    // Selects the object under a view position: the picked object alone, or
    // with add set added to the selection; the background clears the
    // selection unless add is set.
    CVscaObject *selectAt(const QPoint &position, bool add = false);

    // The gizmo of the perspective view (with the grid) and of the side
    // views (lines only); nothing in live view or without a selection.
    void drawGizmo();
    void drawGizmoWire();
    // Draws the picking buffer from the project's bulb list, with the
    // gizmo's handles when a gizmo is shown (every mouse press does).
    void renderPicking();
    // A gizmo is shown: build view with a selection.
    bool showsGizmo() const;
    // The rings' rotation: the single selected object's orientation.
    QQuaternion selectionRotation() const;

    // Grid snapping of a translation (facing 0 to 5, the first selected
    // object's start position, grid cell and snapping distance).
    static QVector3D snapToGrid(int facing, const QVector3D &delta, const QVector3D &start, float cellWidth,
                                float cellHeight, float distance);
    // Object snapping of a translation: moved box a against box b.
    static QVector3D snapToBox(const QVector3D &delta, const CBoundingBox &a, const CBoundingBox &b,
                               const QVector3D &start, float distance);
    // Euler angles in degrees (about X, Y, Z) of an orientation; a
    // non-finite angle becomes 0.
    static QVector3D eulerFromQuaternion(const QQuaternion &q);
    // True from the first move of a drag of objects in a 3D view to the
    // mouse release.
    static bool isDraggingObjects();

    // 0 live view (the mouse moves only the camera), 1 build view.
    int mode = 0;
    // 0 translate, 1 rotate, 2 scale.
    int transformKind = 0;
    int dragState() const { return drag; }
    int handle() const { return axis; }
    float gridOpacity() const { return gridNow; }
    // The perspective view's gizmo grid (drawGizmo) still fades in or out
    // in build view: the view wants more frames.
    bool isFading() const { return mode == 1 && gridNow != gridTarget; }

private:
    void holdCursor(QMouseEvent *event);
    void cameraDrag(QMouseEvent *event);
    void translateSelection(float dx, float dy);
    void rotateSelection(float dx, float dy);
    void scaleSelection(float dx, float dy);
    void aimSelectedFixtures(const QPoint &position);
    QMatrix4x4 cameraRotation() const;
    void setWindowCursor(int shape);

    QOpenGLWidget *view;
    std::unique_ptr<CCamera> viewCamera;
    std::unique_ptr<CPickingBuffer> picking;
    std::unique_ptr<CGizmoGrid> grid;
    std::unique_ptr<CGizmo> handles;
    std::unique_ptr<CGizmoBox> box;
    QPoint previousPosition;
    QPoint lastPosition;
    float orbitX = 0.0f;
    float orbitY = 0.0f;
    bool dragged = false;
    // The drag of objects since the press moved, turned or scaled them.
    bool transformed = false;
    int drag = 0;
    int axis = 0;
    float gridTarget = 0.0f;
    float gridNow = 0.0f;
    bool dragStarted = false;
    QList<QVector3D> startPositions;
    QVector3D accumulated;
};
