/*
 * Stretches one line cube of size 1 over the box it is given, so no mesh is rebuilt when the
 * selection changes. It draws nothing without an initialised engine, a current context, the shader
 * and a controller.
 */
#include "CGizmoBox.h"

#include "CBoundingBox.h"
#include "CEngine.h"
#include "CEngineSettings.h"
#include "CShader.h"
#include "CShaderLibrary.h"
#include "CViewController.h"
#include "MeshCube.h"

#include <QColor>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

CGizmoBox::CGizmoBox(CViewController *owner)
    : controller(owner)
    , cube(MeshCube::create(1, 1, 1, GL_LINE_LOOP))
{
}

CGizmoBox::~CGizmoBox() = default;

void CGizmoBox::draw(const CBoundingBox &box)
{
    CEngine *engine = CEngine::instance();
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!engine->isInitialized() || !context || !engine->shaders()->gizmoBox || !controller)
        return;
    QOpenGLFunctions *gl = context->functions();
    // Unlike the gizmo handles, the box is depth tested, so nearer objects can hide its lines.
    gl->glEnable(GL_DEPTH_TEST);
    gl->glDisable(GL_CULL_FACE);
    CShader *p = engine->shaders()->gizmoBox;
    p->bind();
    QMatrix4x4 model;
    model.translate(box.centre);
    // Half extents (50, 25, 10) scale the unit cube to 100 by 50 by 20, centred on the box.
    model.scale(box.halfExtents * 2.0f);
    const QColor colour = QColor::fromRgb(CEngineSettings::instance().selectionBoxColor);
    p->setUniformValue("g_opacity", 1.0f);
    p->setUniformValue("g_color", QVector3D(float(colour.redF()), float(colour.greenF()), float(colour.blueF())));
    cube->setProgram(p);
    cube->draw(model, false, 0, controller->camera());
    p->release();
    gl->glEnable(GL_CULL_FACE);
}
