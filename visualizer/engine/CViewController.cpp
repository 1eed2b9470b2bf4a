#include "CViewController.h"

#include "CCamera.h"
#include "CEngine.h"
#include "CPickingBuffer.h"
#include "CShaderLibrary.h"
#include "CVscaObject.h"
#include "CVscaProject.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLWidget>
#include <QWheelEvent>
#include <QtMath>

CViewController::CViewController(QOpenGLWidget *widget)
    : view(widget)
    , viewCamera(std::make_unique<CCamera>())
    , picking(std::make_unique<CPickingBuffer>(widget, widget ? widget->width() : 0, widget ? widget->height() : 0))
{
}

CViewController::~CViewController()
{
    if (view)
        view->makeCurrent();
    picking.reset();
}

void CViewController::resizePickingBuffer(int width, int height)
{
    picking = std::make_unique<CPickingBuffer>(view, width, height);
}

void CViewController::mousePressEvent(QMouseEvent *event)
{
    if (!CEngine::instance()->isInitialized())
        return;
    orbitX = 0.0f;
    orbitY = 0.0f;
    viewCamera->lastOrbitInput = QVector2D();
    dragged = false;
    pressPosition = event->pos();
    lastPosition = event->pos();
    if (CVscaProject *project = CVscaProject::current())
        picking->render(project->bulbList, viewCamera.get());
}

void CViewController::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint delta = event->pos() - lastPosition;
    if ((event->pos() - pressPosition).manhattanLength() > 5)
        dragged = true;
    lastPosition = event->pos();
    if (event->buttons() == Qt::LeftButton) {
        orbitX += float(delta.y());
        orbitY += float(delta.x());
        viewCamera->orbit(qDegreesToRadians(orbitX), qDegreesToRadians(orbitY));
    } else if (event->buttons() == Qt::RightButton) {
        viewCamera->move(float(delta.x()), float(-delta.y()), 0.0f);
    }
    if (view)
        view->update();
}

void CViewController::mouseReleaseEvent(QMouseEvent *event)
{
    if (!dragged && mode == 1 && event->button() == Qt::LeftButton)
        selectAt(event->pos());
    dragged = false;
}

CVscaObject *CViewController::selectAt(const QPoint &position)
{
    CVscaProject *project = CVscaProject::current();
    if (!project)
        return nullptr;
    CVscaObject *picked = picking->objectAt(position.x(), position.y());
    project->clearSelection();
    // The project follows the selection through its node events.
    if (picked)
        picked->setSelected(true, true);
    project->updateSelectionFrame();
    CEngine::instance()->gBufferDirty = true;
    if (view)
        view->update();
    return picked;
}

void CViewController::wheelEvent(QWheelEvent *event)
{
    viewCamera->move(0.0f, 0.0f, float(event->angleDelta().y()));
    if (view)
        view->update();
}

void CViewController::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_R && CEngine::instance()->isInitialized()) {
        if (view)
            view->makeCurrent();
        CEngine::instance()->shaders()->reloadAll();
    }
}
