#pragma once

#include <QPoint>

#include <memory>

class CCamera;
class CPickingBuffer;
class CVscaObject;
class QKeyEvent;
class QMouseEvent;
class QOpenGLWidget;
class QWheelEvent;

// The input side of a 3D view: it owns the view's camera and picking buffer.
// The mouse orbits the camera (left button), pans it (right button) and
// moves it towards the pivot (wheel); in build view a click selects the
// object under the pointer.
class CViewController
{
public:
    explicit CViewController(QOpenGLWidget *widget);
    ~CViewController();
    CViewController(const CViewController &) = delete;
    CViewController &operator=(const CViewController &) = delete;

    CCamera *camera() const { return viewCamera.get(); }
    CPickingBuffer *pickingBuffer() const { return picking.get(); }
    // Replaces the picking buffer with an empty one of the view's new size.
    void resizePickingBuffer(int width, int height);

    void mousePressEvent(QMouseEvent *event);
    void mouseMoveEvent(QMouseEvent *event);
    void mouseReleaseEvent(QMouseEvent *event);
    void wheelEvent(QWheelEvent *event);
    void keyPressEvent(QKeyEvent *event);
    // Selects the object under a view position (build view click): the
    // picked object alone, nothing on the background.
    CVscaObject *selectAt(const QPoint &position);

    // 0 live view (the mouse moves only the camera), 1 build view.
    int mode = 0;

private:
    QOpenGLWidget *view;
    std::unique_ptr<CCamera> viewCamera;
    std::unique_ptr<CPickingBuffer> picking;
    QPoint pressPosition;
    QPoint lastPosition;
    float orbitX = 0.0f;
    float orbitY = 0.0f;
    bool dragged = false;
};
