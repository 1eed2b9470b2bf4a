/*
 * Lays one textured plane across the scene and adds its colours to the picture already drawn.
 * placement is plain arithmetic on its arguments and needs no OpenGL context; it yields the matrix
 * and the repeat counts. draw feeds it the project's scene size and the host's grid cell, then
 * passes the result to the shader.
 */
#include "CGizmoGrid.h"

#include "CEngine.h"
#include "CShader.h"
#include "CShaderLibrary.h"
#include "CVscaProject.h"
#include "CViewController.h"
#include "IVscaHost.h"
#include "MeshPlane.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLTexture>

CGizmoGrid::CGizmoGrid(CViewController *owner)
    : controller(owner)
    , plane(MeshPlane::create(10, 10, 1, 1))
{
}

CGizmoGrid::~CGizmoGrid() = default;

CGizmoGrid::Placement CGizmoGrid::placement(int facing, const QVector3D &size, float w, float h, const QVector3D &c)
{
    Placement p;
    const float X = size.x();
    const float Y = size.y();
    const float Z = size.z();
    // A cell size of zero or less counts as 1, which keeps the ratios below from dividing by zero.
    w = w > 0.0f ? w : 1.0f;
    h = h > 0.0f ? h : 1.0f;
    switch (facing) {
    case 0:
    case 2:
        // The plane stands upright around half the scene height. It is built 10 wide, hence the
        // division by 10: X = 1000 gives a scale of 200 and a width of 2000, and a cell of 100
        // then repeats the texture 20 times.
        p.model.translate(0.5f, Y / 2.0f, facing == 0 ? c.z() - 0.5f : c.z() + 0.5f);
        p.model.rotate(90.0f, 1.0f, 0.0f, 0.0f);
        p.model.scale(2.0f * X / 10.0f, 1.0f, 3.0f * Y / 10.0f);
        p.ratioX = 2.0f * X / w;
        p.ratioY = 3.0f * Y / h;
        break;
    case 3:
    case 4:
        p.model.translate(facing == 3 ? c.x() + 0.5f : c.x() - 0.5f, Y / 2.0f, 0.0f);
        // The turn called last acts on the plane first: its x side goes to y and from there to
        // scene z, while its z side ends up vertical. That is why Z stands first in the scale and
        // Y third.
        p.model.rotate(90.0f, 1.0f, 0.0f, 0.0f);
        p.model.rotate(90.0f, 0.0f, 0.0f, 1.0f);
        p.model.scale(2.0f * Z / 10.0f, 1.0f, 3.0f * Y / 10.0f);
        p.ratioX = 2.0f * Z / w;
        p.ratioY = 3.0f * Y / h;
        break;
    case 1:
    case 5:
        p.model.translate(0.0f, facing == 1 ? c.y() + 0.5f : c.y() - 0.5f, 0.0f);
        p.model.scale(2.0f * X / 10.0f, 1.0f, 2.0f * Z / 10.0f);
        p.ratioX = 2.0f * Z / w;
        p.ratioY = 2.0f * X / h;
        break;
    // Any other facing keeps the identity matrix and ratios of 1.
    default:
        break;
    }
    return p;
}

void CGizmoGrid::draw(float opacity, int facing, const QVector3D &centre)
{
    CEngine *engine = CEngine::instance();
    QOpenGLContext *context = QOpenGLContext::currentContext();
    CVscaProject *project = CVscaProject::current();
    if (!engine->isInitialized() || !context || !project || !engine->shaders()->gizmoGrid)
        return;
    QOpenGLTexture *texture = engine->texture(project->resourceRoot + QStringLiteral("library/gridTexture.png"));
    if (!texture)
        return;
    // Without a host the cell is 100 by 100.
    const QSizeF cell = IVscaHost::instance() ? IVscaHost::instance()->gridCell() : QSizeF(100.0, 100.0);
    const Placement place = placement(facing, project->sceneSize, float(cell.width()), float(cell.height()), centre);
    QOpenGLFunctions *gl = context->functions();
    gl->glEnable(GL_DEPTH_TEST);
    CShader *p = engine->shaders()->gizmoGrid;
    p->bind();
    p->setUniformValue("g_ratioX", place.ratioX);
    p->setUniformValue("g_ratioY", place.ratioY);
    gl->glDisable(GL_CULL_FACE);
    gl->glEnable(GL_BLEND);
    // Source and target are summed, so black parts of the texture leave the picture unchanged.
    gl->glBlendFunc(GL_ONE, GL_ONE);
    p->setUniformValue("g_opacity", opacity);
    texture->bind(0);
    // Ratios above 1 need repeating; a clamped texture would show once and stretch its edge.
    texture->setWrapMode(QOpenGLTexture::Repeat);
    texture->setMinMagFilters(QOpenGLTexture::Linear, QOpenGLTexture::Linear);
    p->setUniformValue("g_texture", 0);
    plane->setProgram(p);
    plane->draw(place.model, false, 0, controller ? controller->camera() : nullptr);
    texture->release(0);
    p->release();
    // Blending goes off again, but the additive blend function stays set, so later blended drawing
    // must choose its own.
    gl->glDisable(GL_BLEND);
    gl->glEnable(GL_CULL_FACE);
}
