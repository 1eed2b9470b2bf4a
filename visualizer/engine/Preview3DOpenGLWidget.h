#pragma once

#include <QBasicTimer>
#include <QList>
#include <QMatrix4x4>
#include <QOpenGLWidget>
#include <QQuaternion>
#include <QVector2D>
#include <QVector3D>

#include <memory>

class QOpenGLContext;
class QOpenGLShaderProgram;

namespace Preview3D {

class CVscaObject;

// The preview's OpenGL view: its own surface format (3.2 core, depth 24,
// stencil 8), one built-in grey-shading program and a fixed camera; the
// model turns steadily about the vertical axis and a mouse fling adds a
// spin that friction slows down. Without a usable context it shows nothing
// and says why (initFailed); it never ends the program.
class Preview3DOpenGLWidget : public QOpenGLWidget
{
    Q_OBJECT

public:
    static QSurfaceFormat surfaceFormat();

    explicit Preview3DOpenGLWidget(QWidget *parent = nullptr);
    ~Preview3DOpenGLWidget() override;

    bool isInitialized() const { return initialised; }
    // The GL set-up for a context: false (and initFailed) without a valid
    // one or when the program cannot be built.
    bool setUp(QOpenGLContext *context);
    const QString &failure() const { return failureText; }

    QList<CVscaObject *> drawList;
    float fitFactor = 1.0f;
    // The model's box (world units of the model) that the picture frames:
    // the view turns about its centre and draws its bounding sphere inside
    // the view whatever the turn. A radius of 0 draws by the fit factor
    // alone, about the model's origin.
    QVector3D frameCentre;
    float frameRadius = 0.0f;
    QVector3D spinAxis;
    double spinSpeed = 0.0;
    QQuaternion orientation;
    // The view matrix of the current orientation and frame.
    QMatrix4x4 viewMatrix() const;
    // One 12 ms step of the turn (the timer calls it).
    void spinStep();

Q_SIGNALS:
    void initDone();
    void initFailed(const QString &text);

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;
    void timerEvent(QTimerEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    std::unique_ptr<QOpenGLShaderProgram> program;
    bool initialised = false;
    QString failureText;
    QBasicTimer spinTimer;
    QMatrix4x4 projection;
    QVector2D pressPosition;
};

} // namespace Preview3D
