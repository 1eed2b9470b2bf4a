// The gizmo pass of the main view and the side views' line drawing.

#include "CEngine.h"

#include "CCamera.h"
#include "CEngineObject3D.h"
#include "CEngineSettings.h"
#include "CShader.h"
#include "CShaderLibrary.h"
#include "CViewController.h"
#include "CVscaFixture.h"
#include "CVscaObject.h"
#include "CVscaProject.h"
#include "OpenGLWidget.h"
#include "VscaLocks.h"

#include <QColor>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_3_3_Core>

// Returns true when gizmoTarget holds a newly drawn gizmo, and false when nothing was drawn: the
// view is no OpenGLWidget with a controller, a target is missing, or the controller's mode is not
// 1.
bool CEngine::renderGizmo()
{
    auto *widget = qobject_cast<OpenGLWidget *>(view);
    CViewController *controller = widget ? widget->viewController() : nullptr;
    if (!controller || !gizmoTarget || !lighting || controller->mode != 1)
        return false;
    gizmoTarget->bind();
    gl->glViewport(0, 0, renderWidth, renderHeight);
    gl->glClearColor(0, 0, 0, 0);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Copies the scene's depth from the lighting target so the gizmo can be depth tested against
    // the scene. It must follow the clear, which would wipe it, and a depth blit requires
    // GL_NEAREST.
    QOpenGLFramebufferObject::blitFramebuffer(gizmoTarget.get(), QRect(0, 0, renderWidth, renderHeight), lighting.get(),
                                              QRect(0, 0, renderWidth, renderHeight), GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    // The static blit leaves another framebuffer bound, so the target is bound again before
    // drawing.
    gizmoTarget->bind();
    gl->glEnable(GL_BLEND);
    gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    controller->drawGizmo();
    gl->glDisable(GL_BLEND);
    gizmoTarget->release();
    // Puts back opaque black, since the clear colour is context state that later passes would
    // inherit.
    gl->glClearColor(0, 0, 0, 1);
    return true;
}

void CEngine::renderWireframe(QOpenGLWidget *target)
{
    auto *widget = qobject_cast<OpenGLWidget *>(target);
    CViewController *controller = widget ? widget->viewController() : nullptr;
    if (!initialised || !controller || !isRenderUnlocked() || !library || !library->wireView)
        return;
    // Function objects belong to a context, so the side view takes them from its own widget
    // instead of using gl. The result is null if the context offers no 3.3 core functions.
    QOpenGLFunctions_3_3_Core *f =
        widget->context() ? widget->context()->versionFunctions<QOpenGLFunctions_3_3_Core>() : nullptr;
    if (!f)
        return;
    // Set after the last early return, so no exit path leaves the flag standing.
    frameInProgress = true;
    CCamera *cam = controller->camera();
    if (widget->viewKind() == 1)
        cam->setViewTop();
    else if (widget->viewKind() == 2)
        cam->setViewYaw90();
    else
        cam->setViewFront();
    cam->updateMatrices(true, float(widget->width()), float(widget->height()));
    CShader *p = library->wireView;
    p->bind();
    f->glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    f->glEnable(GL_DEPTH_TEST);
    f->glDepthFunc(GL_LESS);
    f->glEnable(GL_CULL_FACE);
    f->glFrontFace(GL_CW);
    const float ratio = float(widget->devicePixelRatioF());
    // The viewport needs device pixels while the widget reports logical ones: a width of 400 at
    // ratio 1.5 gives 600. The camera above can take logical sizes because both sides scale alike.
    f->glViewport(0, 0, int(float(widget->width()) * ratio), int(float(widget->height()) * ratio));
    f->glClearColor(0, 0, 0, 0);
    f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const QColor selected = QColor::fromRgb(CEngineSettings::instance().selectionColor);
    if (CVscaProject *project = CVscaProject::current()) {
        for (CVscaObject *o : project->drawList) {
            if (o->getType() != CVscaObject::Object3D)
                continue;
            auto *e = dynamic_cast<CEngineObject3D *>(o->getEngineObject());
            if (!e)
                continue;
            // An object is also highlighted when the fixture that owns it is selected, so
            // selecting a fixture colours its parts.
            const bool on = o->isSelected() || (o->ownerFixture && o->ownerFixture->isSelected());
            p->setUniformValue("g_color", on ? QVector3D(float(selected.redF()), float(selected.greenF()),
                                                         float(selected.blueF()))
                                             : QVector3D(1.0f, 1.0f, 1.0f));
            e->draw(p, false, cam);
        }
    }
    p->release();
    // Polygon mode is context state and would otherwise turn the gizmo and later filled drawing
    // into lines.
    f->glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    controller->drawGizmoWire();
    cam->changed = false;
    frameInProgress = false;
}
