/*
 * Draws a list of 3D objects in a Qt OpenGL view whose light stays put while the model turns. Qt
 * calls initializeGL once a context exists; setUp then builds the shader program and starts a 12
 * ms timer, and its ticks reach spinStep, which changes orientation and asks for a repaint.
 * paintGL derives the view matrix from orientation and the frame fields and hands the program to
 * the engine objects. Mouse press and release only feed spinAxis and spinSpeed, which spinStep
 * uses up. The widget does not delete what drawList points to, so an object must leave the list
 * before it is destroyed.
 */
#include "Preview3DOpenGLWidget.h"

#include "IVscaHost.h"
#include "Preview3DEngineObject3D.h"
#include "Preview3DObject.h"

#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QTimerEvent>

namespace Preview3D {

namespace {
const char *const previewVertexShader = R"(#version 330
uniform mat4 g_modelViewProjectionMat;
uniform mat4 g_worldMat;
uniform mat3 g_normaldMat;
layout(location = 0) in vec3 vertexPosition;
layout(location = 1) in vec3 vertexNormal;
layout(location = 2) in vec2 vertexTexCoord;
out vec3 normal;
out vec3 worldPosition;
void main()
{
    gl_Position = g_modelViewProjectionMat * vec4(vertexPosition, 1.0);
    normal = g_normaldMat * vertexNormal;
    worldPosition = (g_worldMat * vec4(vertexPosition, 1.0)).xyz;
}
)";

// L runs from g_cameraPosition to the surface, so -L points back to the light, which sits at that
// position. Brightness goes from 0.06 on a face turned away to 0.45 on one facing it squarely.
const char *const previewFragmentShader = R"(#version 330
uniform vec3 g_cameraPosition;
uniform vec3 g_ambientLightColor;
uniform vec3 g_diffuseColor;
in vec3 normal;
in vec3 worldPosition;
out vec4 fragColor;
void main()
{
    vec3 N = normalize(normal);
    vec3 L = normalize(worldPosition - g_cameraPosition);
    float diffuse = clamp(dot(N, -L), 0.0, 1.0);
    fragColor = vec4(vec3(0.39) * diffuse + vec3(0.06), 1.0);
}
)";
} // namespace

QSurfaceFormat Preview3DOpenGLWidget::surfaceFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(3, 2);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    format.setOption(QSurfaceFormat::DebugContext);
    return format;
}

Preview3DOpenGLWidget::Preview3DOpenGLWidget(QWidget *parent)
    : QOpenGLWidget(parent)
{
    // Qt uses the format when it creates the context, so it has to be set before the widget is
    // first shown.
    setFormat(surfaceFormat());
}

Preview3DOpenGLWidget::~Preview3DOpenGLWidget()
{
    spinTimer.stop();
    if (program) {
        // Deleting the shader program frees GL objects, which needs this widget's context to be
        // current.
        makeCurrent();
        program.reset();
        doneCurrent();
    }
}

bool Preview3DOpenGLWidget::setUp(QOpenGLContext *context)
{
    if (!context || !context->isValid()) {
        failureText = tr("Could not obtain required OpenGL context version");
        dispatchLog(2, 0, failureText);
        Q_EMIT initFailed(failureText);
        return false;
    }
    program = std::make_unique<QOpenGLShaderProgram>();
    bool ok = program->addShaderFromSourceCode(QOpenGLShader::Vertex, previewVertexShader);
    ok = program->addShaderFromSourceCode(QOpenGLShader::Fragment, previewFragmentShader) && ok;
    program->bindAttributeLocation("vertex", 0);
    program->bindAttributeLocation("normal", 1);
    ok = program->link() && ok;
    ok = program->bind() && ok;
    if (!ok) {
        failureText = tr("The model preview cannot draw: %1").arg(program->log());
        dispatchLog(2, 0, failureText);
        Q_EMIT initFailed(failureText);
        return false;
    }
    // Set only once the program has linked and bound; until then paintGL just clears to black.
    initialised = true;
    spinTimer.start(12, this);
    Q_EMIT initDone();
    return true;
}

void Preview3DOpenGLWidget::initializeGL()
{
    setUp(QOpenGLContext::currentContext());
}

void Preview3DOpenGLWidget::resizeGL(int width, int height)
{
    projection.setToIdentity();
    projection.perspective(45.0f, float(width) / float(qMax(1, height)), 0.01f, 100.0f);
}

void Preview3DOpenGLWidget::paintGL()
{
    QOpenGLFunctions *gl = context()->functions();
    gl->glEnable(GL_DEPTH_TEST);
    gl->glEnable(GL_CULL_FACE);
    // The model import turns the files into left-handed coordinates: their
    // outer faces wind clockwise on screen, as in the 3D view.
    gl->glFrontFace(GL_CW);
    gl->glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!initialised || !program)
        return;
    const QMatrix4x4 view = viewMatrix();
    program->bind();
    // Turning the point back by the inverse orientation cancels the view's own rotation, so the
    // light keeps its place relative to the viewer.
    program->setUniformValue("g_cameraPosition", orientation.inverted().rotatedVector(QVector3D(0.0f, -30.0f, 50.0f)));
    const QMatrix4x4 viewProjection = projection * view;
    for (CVscaObject *o : drawList) {
        if (auto *e = dynamic_cast<CEngineObject3D *>(o->engineObject()))
            e->draw(program.get(), false, viewProjection);
    }
    program->release();
}

QMatrix4x4 Preview3DOpenGLWidget::viewMatrix() const
{
    // The calls apply to a point in reverse order: centre on the origin, scale, rotate, then push
    // 5 units away. Centring has to come first or the model would swing around its own origin.
    // With frameRadius 3.5 in a wide view the scale is 0.5, giving a sphere of radius 1.75.
    QMatrix4x4 view;
    view.translate(0.0f, 0.0f, -5.0f);
    view.rotate(orientation);
    if (frameRadius > 0.0f) {
        // A sphere of radius r seen from 5 units away spans asin(r / 5) each
        // side: 1.75 stays inside the 22.5 degrees of half the view's
        // height, and of its width scaled by the aspect when narrower.
        const float aspect = float(width()) / float(qMax(1, height()));
        view.scale(1.75f * qMin(1.0f, aspect) / frameRadius);
        view.translate(-frameCentre);
    } else {
        view.scale(fitFactor / 10.0f);
    }
    return view;
}

void Preview3DOpenGLWidget::spinStep()
{
    // Speed is in degrees per step. A speed of 1 falls below 0.01 at the 459th step, after about
    // 5.5 seconds, and is then cut to 0. Multiplying on the left turns about the view's axes, not
    // the model's.
    spinSpeed *= 0.99;
    if (spinSpeed < 0.01)
        spinSpeed = 0.0;
    else
        orientation = QQuaternion::fromAxisAndAngle(spinAxis, float(spinSpeed)) * orientation;
    orientation = QQuaternion::fromAxisAndAngle(QVector3D(0.0f, 1.0f, 0.0f), 0.5f) * orientation;
    update();
}

void Preview3DOpenGLWidget::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == spinTimer.timerId())
        spinStep();
    else
        QOpenGLWidget::timerEvent(event);
}

void Preview3DOpenGLWidget::mousePressEvent(QMouseEvent *event)
{
    pressPosition = QVector2D(event->localPos());
}

void Preview3DOpenGLWidget::mouseReleaseEvent(QMouseEvent *event)
{
    const QVector2D d = QVector2D(event->localPos()) - pressPosition;
    // The axis lies at right angles to the drag: 100 pixels to the right give the axis (0, 1, 0)
    // and add 1 degree per step. A click without movement has no direction and leaves the spin
    // alone.
    const QVector3D n = QVector3D(d.y(), d.x(), 0.0f).normalized();
    const double acc = double(d.length()) / 100.0;
    if (acc <= 0.0)
        return;
    spinAxis = (spinAxis * float(spinSpeed) + n * float(acc)).normalized();
    spinSpeed += acc;
}

// The second press of a double click arrives here and not in mousePressEvent, so pressPosition
// keeps the point of the first press.
void Preview3DOpenGLWidget::mouseDoubleClickEvent(QMouseEvent *)
{
}

void Preview3DOpenGLWidget::mouseMoveEvent(QMouseEvent *)
{
}

void Preview3DOpenGLWidget::wheelEvent(QWheelEvent *)
{
}

} // namespace Preview3D
