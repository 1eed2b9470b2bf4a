#pragma once

#include <QImage>
#include <QList>
#include <QPoint>

#include <functional>
#include <memory>

class CCamera;
class CVscaObject;
class QOpenGLFramebufferObject;
class QOpenGLShaderProgram;
class QOpenGLWidget;

// What lies under the mouse in a 3D view: the scene drawn once more with one
// colour per object (index + 1; the gizmo's three handles have the reserved
// colours 0xFFFFFE, 0xFFFFFD, 0xFFFFFC) and the depth of every pixel, read
// back into two images that the queries look up. Positions are view pixels
// from the top left; a position outside the view answers nothing.
class CPickingBuffer
{
public:
    CPickingBuffer(QOpenGLWidget *widget, int width, int height);
    ~CPickingBuffer();
    CPickingBuffer(const CPickingBuffer &) = delete;
    CPickingBuffer &operator=(const CPickingBuffer &) = delete;

    // Draws the selectable objects with the view's camera and reads back;
    // the list becomes the object list.
    void render(const QList<CVscaObject *> &objects, CCamera *camera);
    // Takes read-back images as they are (the colour image RGB codes, the
    // depth image floats in ARGB32 pixels), without drawing.
    void setReadBack(const QImage &colours, const QImage &depths, const QList<CVscaObject *> &objects);

    CVscaObject *objectAt(int x, int y) const;
    QList<CVscaObject *> objectsInRect(const QPoint &corner1, const QPoint &corner2) const;
    int gizmoAxisAt(int x, int y) const;
    float pixel(int x, int y) const;
    int width() const { return w; }
    int height() const { return h; }
    const QImage &colourImage() const { return colours; }

    // Drawn over the objects (depth test off) with the picking program bound:
    // the gizmo's handles in their reserved colours.
    std::function<void(QOpenGLShaderProgram *)> overlay;

    static constexpr quint32 gizmoAxisColour[3] = {0xFFFFFEu, 0xFFFFFDu, 0xFFFFFCu};

private:
    bool inside(int x, int y) const;
    quint32 codeAt(int x, int y) const;

    QOpenGLWidget *view;
    std::unique_ptr<QOpenGLFramebufferObject> framebuffer;
    QImage colours;
    QImage depths;
    QList<CVscaObject *> list;
    int w;
    int h;
};
