#pragma once

#include <QOpenGLWidget>
#include <QPainterPath>
#include <QPoint>

#include <memory>

class CViewController;
class QLabel;
class QOpenGLDebugMessage;

// A 3D view: the main perspective view (kind 0) runs the render engine;
// the side views (1 top, 2 right, 3 front) keep their preset direction.
// Mouse, wheel and key input go to the view's controller.
class OpenGLWidget : public QOpenGLWidget
{
    Q_OBJECT

public:
    // The surface format the views ask for: OpenGL 3.2 core, depth 24,
    // stencil 8, 4 samples.
    static QSurfaceFormat surfaceFormat();

    explicit OpenGLWidget(int kind, QWidget *parent = nullptr);
    ~OpenGLWidget() override;

    int viewKind() const { return kind; }
    CViewController *viewController() const { return controller.get(); }
    const QPainterPath &rubberBand() const { return band; }
    // Whether the view wants a frame at the next tick on its own account:
    // its camera still glides towards where it was sent (a drag, a preset,
    // a camera stop) or its gizmo grid fades. What the views show in common
    // (the scene, the DMX frame) is the engine's to tell (CEngine::tick).
    bool isAnimating() const;
    // The frames this view drew.
    quint64 framesPainted() const { return painted; }

public Q_SLOTS:
    void messageLogged(const QOpenGLDebugMessage &message);

protected:
    // Follows the dynamic properties "viewMode" (0 live, 1 build) and
    // "transformMode" (0 translate, 1 rotate, 2 scale) that the main window
    // sets.
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    // Asks the main window to show this view alone, or the four again.
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;

private:
    int kind;
    std::unique_ptr<CViewController> controller;
    QLabel *label = nullptr;
    QPainterPath band;
    QPoint pressPosition;
    quint64 painted = 0;
};
