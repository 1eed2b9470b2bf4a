/*
 * Draws the move, turn and scale handles on screen, and draws them again in code colours for
 * picking. Both passes place their meshes through modelMatrix and axisMatrix, so the pickable
 * shapes lie where the visible ones are; a change to the offsets or turns in one pass needs the
 * same change in the other. The meshes are built once and resized by scaleFor for each camera.
 * Drawing needs a current OpenGL context and does nothing without one. The draw methods bind their
 * own shader, while the pick methods expect the caller to have bound the program passed in.
 */
#include "CGizmo.h"

#include "CCamera.h"
#include "CEngine.h"
#include "CPickingBuffer.h"
#include "CShader.h"
#include "CShaderLibrary.h"
#include "CViewController.h"
#include "Mesh.h"
#include "MeshCube.h"
#include "MeshCylinder.h"
#include "MeshTorus.h"

#include <QColor>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>

namespace {
QVector3D gizmoColour(int axis, int hovered)
{
    // Axes count from 1, so a hovered value of 0 highlights none.
    if (axis == hovered)
        return QVector3D(1.0f, 1.0f, 0.0f);
    return axis == 1 ? QVector3D(1.0f, 0.0f, 0.0f) : axis == 2 ? QVector3D(0.0f, 1.0f, 0.0f) : QVector3D(0.0f, 0.0f, 1.0f);
}

// The axis must be 1 to 3, as it indexes the table less one. Each byte of the code becomes a
// fraction of 255, so an 8-bit colour buffer gives back the same code: 0x0000FF becomes (0, 0, 1).
QVector4D gizmoPickColour(int axis)
{
    const quint32 code = CPickingBuffer::gizmoAxisColour[axis - 1];
    return QVector4D(float((code >> 16) & 0xFF) / 255.0f, float((code >> 8) & 0xFF) / 255.0f, float(code & 0xFF) / 255.0f,
                     1.0f);
}

QOpenGLFunctions *gizmoGl()
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? context->functions() : nullptr;
}
} // namespace

// The shaft's 200 belongs with the shifts of 100 and 200 in drawHandles and pickHandles, which put
// its middle and the head along the axis; change them together.
CGizmo::CGizmo(CViewController *owner)
    : controller(owner)
    , arrowHead(MeshCylinder::create(15, 0, 45, 10, 2))
    , scaleHandle(MeshCube::create(25, 25, 25, GL_TRIANGLES))
    , shaft(MeshCylinder::create(4, 4, 200, 10, 2))
    , ring(MeshTorus::create(4, 100, 25, 35, false))
{
}

// Defined here because the header only declares Mesh, and the unique pointers need the full type
// to delete it.
CGizmo::~CGizmo() = default;

float CGizmo::scaleFor(const CCamera *camera, const QVector3D &position, Kind kind)
{
    if (!camera)
        return 1.0f;
    // A zoom of 500 gives a factor of 1. Distance plays no part, as it does not change the size of
    // things in an orthographic view.
    if (camera->projectionMode == 0)
        return camera->orthoReference.z() * 0.002f;
    // The three tables are indexed by Kind, so their order must follow the enum. A translate
    // handle at distance 2000 gets 2.0; at 100 the product 0.1 is raised to 0.3, and beyond 3000
    // the factor stays at 3.0.
    static const float k[3] = {0.001f, 0.0015f, 0.001f};
    static const float low[3] = {0.3f, 0.4f, 0.3f};
    static const float high[3] = {3.0f, 1.5f, 1.0f};
    const float d = camera->position().distanceToPoint(position);
    return qBound(low[kind], d * k[kind], high[kind]);
}

QMatrix4x4 CGizmo::modelMatrix(const CCamera *camera, const QVector3D &position, const QMatrix4x4 &orientation,
                               Kind kind)
{
    // Each call multiplies on the right, so a vertex is scaled first, then turned, then moved.
    // Another order would scale or turn the position as well.
    QMatrix4x4 m;
    m.translate(position);
    m *= orientation;
    m.scale(scaleFor(camera, position, kind));
    return m;
}

QMatrix4x4 CGizmo::axisMatrix(int axis)
{
    // A turn of -90 degrees about z takes +y to +x, and one of 90 degrees about x takes +y to +z.
    // Axis 2 keeps the identity, as the handle already points along y.
    QMatrix4x4 a;
    if (axis == 1)
        a.rotate(-90.0f, 0.0f, 0.0f, 1.0f);
    else if (axis == 3)
        a.rotate(90.0f, 1.0f, 0.0f, 0.0f);
    return a;
}

void CGizmo::drawMesh(Mesh *mesh, QOpenGLShaderProgram *program, const QMatrix4x4 &world)
{
    // The same meshes serve the drawing and picking passes, so the program is set before each
    // draw.
    mesh->setProgram(program);
    mesh->draw(world, false, 0, controller ? controller->camera() : nullptr);
}

void CGizmo::drawHandles(const QMatrix4x4 &model, int hovered, Mesh *head)
{
    CEngine *engine = CEngine::instance();
    QOpenGLFunctions *gl = gizmoGl();
    if (!engine->isInitialized() || !gl || !controller)
        return;
    CShader *p = engine->shaders()->gizmo;
    if (!p)
        return;
    // Without the depth test the handles show through the objects in front of them. It stays off
    // afterwards, so later drawing must set its own depth state.
    gl->glDisable(GL_DEPTH_TEST);
    if (head == arrowHead.get())
        gl->glDisable(GL_CULL_FACE);
    else
        gl->glEnable(GL_CULL_FACE);
    // Uniform values go to the bound program, so binding comes before them.
    p->bind();
    p->setUniformValue("g_showHalf", 0);
    p->setUniformValue("g_cameraPosition", controller->camera()->position());
    for (int axis = 1; axis <= 3; ++axis) {
        p->setUniformValue("g_color", gizmoColour(axis, hovered));
        // The shifts follow the axis turn, so they run along the handle's own y, whichever axis it
        // now points to.
        QMatrix4x4 shaftMatrix = model * axisMatrix(axis);
        QMatrix4x4 headMatrix = shaftMatrix;
        shaftMatrix.translate(0.0f, 100.0f, 0.0f);
        headMatrix.translate(0.0f, 200.0f, 0.0f);
        drawMesh(shaft.get(), p, shaftMatrix);
        drawMesh(head, p, headMatrix);
    }
    p->release();
}

void CGizmo::drawTranslate(int, const QVector3D &position, int hovered, const QMatrix4x4 &orientation)
{
    if (controller)
        drawHandles(modelMatrix(controller->camera(), position, orientation, Translate), hovered, arrowHead.get());
}

void CGizmo::drawScale(int, const QVector3D &position, int hovered, const QMatrix4x4 &orientation)
{
    if (controller)
        drawHandles(modelMatrix(controller->camera(), position, orientation, Scale), hovered, scaleHandle.get());
}

void CGizmo::drawRotate(int, const QVector3D &position, int hovered, const QMatrix4x4 &orientation)
{
    CEngine *engine = CEngine::instance();
    QOpenGLFunctions *gl = gizmoGl();
    if (!engine->isInitialized() || !gl || !controller || !engine->shaders()->gizmo)
        return;
    const QMatrix4x4 model = modelMatrix(controller->camera(), position, orientation, Rotate);
    CShader *p = engine->shaders()->gizmo;
    gl->glEnable(GL_BLEND);
    gl->glDisable(GL_DEPTH_TEST);
    gl->glEnable(GL_CULL_FACE);
    gl->glFrontFace(GL_CW);
    p->bind();
    p->setUniformValue("g_showHalf", 1);
    p->setUniformValue("g_cameraPosition", controller->camera()->position());
    // The selection's own rotation comes on top of the orientation, so the rings turn with the
    // selected object. pickRotate repeats this product.
    QMatrix4x4 q;
    q.rotate(controller->selectionRotation());
    const QMatrix4x4 base = model * q;
    for (int axis = 1; axis <= 3; ++axis) {
        // The unturned ring serves z. A quarter turn about y takes its z direction to x, and one
        // about x takes it to the y line.
        QMatrix4x4 m = base;
        if (axis == 1)
            m.rotate(90.0f, 0.0f, 1.0f, 0.0f);
        else if (axis == 2)
            m.rotate(90.0f, 1.0f, 0.0f, 0.0f);
        p->setUniformValue("g_color", gizmoColour(axis, hovered));
        drawMesh(ring.get(), p, m);
    }
    p->release();
}

void CGizmo::pickHandles(QOpenGLShaderProgram *program, const QMatrix4x4 &model, Mesh *head)
{
    QOpenGLFunctions *gl = gizmoGl();
    if (!gl || !program || !controller)
        return;
    // Culling is off so that a handle can be hit from whichever side its triangles face. The depth
    // state stays as the caller set it.
    gl->glDisable(GL_CULL_FACE);
    for (int axis = 1; axis <= 3; ++axis) {
        program->setUniformValue("g_color", gizmoPickColour(axis));
        QMatrix4x4 shaftMatrix = model * axisMatrix(axis);
        QMatrix4x4 headMatrix = shaftMatrix;
        shaftMatrix.translate(0.0f, 100.0f, 0.0f);
        headMatrix.translate(0.0f, 200.0f, 0.0f);
        drawMesh(shaft.get(), program, shaftMatrix);
        drawMesh(head, program, headMatrix);
    }
}

void CGizmo::pickTranslate(QOpenGLShaderProgram *program, const QVector3D &position, const QMatrix4x4 &orientation)
{
    if (controller)
        pickHandles(program, modelMatrix(controller->camera(), position, orientation, Translate), arrowHead.get());
}

void CGizmo::pickScale(QOpenGLShaderProgram *program, const QVector3D &position, const QMatrix4x4 &orientation)
{
    if (controller)
        pickHandles(program, modelMatrix(controller->camera(), position, orientation, Scale), scaleHandle.get());
}

void CGizmo::pickRotate(QOpenGLShaderProgram *program, const QVector3D &position, const QMatrix4x4 &orientation)
{
    if (!controller)
        return;
    // The rings lie in the planes the drawing gives them: x about y, y about x.
    QMatrix4x4 q;
    q.rotate(controller->selectionRotation());
    const QMatrix4x4 base = modelMatrix(controller->camera(), position, orientation, Rotate) * q;
    QOpenGLFunctions *gl = gizmoGl();
    if (!gl || !program)
        return;
    gl->glDisable(GL_CULL_FACE);
    for (int axis = 1; axis <= 3; ++axis) {
        QMatrix4x4 m = base;
        if (axis == 1)
            m.rotate(90.0f, 0.0f, 1.0f, 0.0f);
        else if (axis == 2)
            m.rotate(90.0f, 1.0f, 0.0f, 0.0f);
        // The colour goes in before the ring is drawn, since it alone tells the three rings apart
        // in the picking buffer.
        program->setUniformValue("g_color", gizmoPickColour(axis));
        drawMesh(ring.get(), program, m);
    }
}
