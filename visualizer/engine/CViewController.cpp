/*
 * Turns mouse and key input of a 3D view into camera moves, selection changes and undoable
 * transforms, and draws the gizmo. A press renders the picking buffer and reads what lies under
 * the pointer, which sets drag to 1 (objects) or 2 (camera). Moves then go to cameraDrag() or to
 * the translate, rotate or scale method, which pushes a command with the new transforms of the
 * selected objects. The release ends the drag, or selects if the pointer hardly moved. The
 * translate state in the unnamed namespace is shared by all controllers.
 */
#include "CViewController.h"

#include "CCamera.h"
#include "CEngine.h"
#include "CEngineObject.h"
#include "CGizmo.h"
#include "CGizmoBox.h"
#include "CGizmoGrid.h"
#include "CPickingBuffer.h"
#include "CShaderLibrary.h"
#include "CVscaObject.h"
#include "CVscaProject.h"
#include "ChangeObjectTransformCommand.h"
#include "INodeObserver.h"
#include "IVscaHost.h"
#include "KvlUndoStack.h"
#include "QKvlUndoCommand.h"
#include "SObjectTransform.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLWidget>
#include <QScreen>
#include <QVector2D>
#include <QWheelEvent>
#include <QtMath>

#include <cmath>

namespace {
// The drag state all views share: from the first translate step of a drag
// to the next release.
bool viewDragStarted = false;
// Positions at the first translate step, in the order of the project's selection. They are looked
// up by index, so that order must not change during a drag.
QList<QVector3D> viewStartPositions;
// The whole unsnapped movement since that step. Snapping works on a copy, so small moves add up
// and can leave a snapped position again.
QVector3D viewAccumulated;

// A modifier counts if either the application state or the event reports it; a null event is
// allowed.
Qt::KeyboardModifiers viewModifiers(const QInputEvent *event)
{
    return QGuiApplication::keyboardModifiers() | (event ? event->modifiers() : Qt::NoModifier);
}

QString viewTr(const char *text)
{
    return QCoreApplication::translate("CViewController", text);
}

bool viewCloseTo(float value, float target, float distance)
{
    return value > target - distance && value < target + distance;
}
} // namespace

// The widget is not owned. If it is null the picking buffer starts at 0 x 0; otherwise it must
// outlive the controller, whose destructor uses it.
CViewController::CViewController(QOpenGLWidget *widget)
    : view(widget)
    , viewCamera(std::make_unique<CCamera>())
    , picking(std::make_unique<CPickingBuffer>(widget, widget ? widget->width() : 0, widget ? widget->height() : 0))
    , grid(std::make_unique<CGizmoGrid>(this))
    , handles(std::make_unique<CGizmo>(this))
    , box(std::make_unique<CGizmoBox>(this))
{
}

CViewController::~CViewController()
{
    // Freeing GL resources needs the view's context, so the members are released here while it is
    // current.
    if (view)
        view->makeCurrent();
    picking.reset();
    grid.reset();
    handles.reset();
    box.reset();
}

void CViewController::resizePickingBuffer(int width, int height)
{
    picking = std::make_unique<CPickingBuffer>(view, width, height);
}

void CViewController::setWindowCursor(int shape)
{
    if (view && view->window())
        view->window()->setCursor(Qt::CursorShape(shape));
}

bool CViewController::showsGizmo() const
{
    CVscaProject *project = CVscaProject::current();
    return mode == 1 && project && !project->selection.isEmpty();
}

QQuaternion CViewController::selectionRotation() const
{
    CVscaProject *project = CVscaProject::current();
    return project ? project->frameOrientation : QQuaternion();
}

void CViewController::renderPicking()
{
    CVscaProject *project = CVscaProject::current();
    if (!project)
        return;
    if (showsGizmo()) {
        const QVector3D centre = project->frameWorldCentre;
        const QMatrix4x4 orientation = project->frameTransform;
        const int kind = transformKind;
        CGizmo *g = handles.get();
        picking->overlay = [g, centre, orientation, kind](QOpenGLShaderProgram *program) {
            if (kind == 1)
                g->pickRotate(program, centre, QMatrix4x4());
            else if (kind == 2)
                g->pickScale(program, centre, QMatrix4x4());
            else
                g->pickTranslate(program, centre, orientation);
        };
    } else {
        picking->overlay = nullptr;
    }
    picking->render(project->bulbList, viewCamera.get());
    // The handles belong to this picture only: a later render of the buffer
    // (another caller, after the selection changed) draws none of them.
    picking->overlay = nullptr;
}

void CViewController::mousePressEvent(QMouseEvent *event)
{
    if (!CEngine::instance()->isInitialized())
        return;
    const Qt::MouseButtons buttons = event->buttons();
    // The pointer is hidden for drags with one button, since holdCursor() keeps putting it back;
    // with Alt it stays visible for aiming.
    if (!(viewModifiers(event) & Qt::AltModifier) && (buttons == Qt::LeftButton || buttons == Qt::RightButton))
        setWindowCursor(Qt::BlankCursor);
    // The orbit totals and the camera's last orbit input are cleared together, so a new drag does
    // not continue from the old angles.
    orbitX = 0.0f;
    orbitY = 0.0f;
    viewCamera->lastOrbitInput = QVector2D();
    dragged = false;
    transformed = false;
    previousPosition = event->pos();
    lastPosition = event->pos();
    // Must come before gizmoAxisAt() and objectAt(), which read this picture, as does selectAt()
    // on release.
    renderPicking();
    if (mode != 1) {
        drag = 2;
        return;
    }
    CVscaProject *project = CVscaProject::current();
    axis = picking->gizmoAxisAt(event->pos().x(), event->pos().y());
    if (!project || project->selection.isEmpty()) {
        drag = 2;
        return;
    }
    CVscaObject *hit = picking->objectAt(event->pos().x(), event->pos().y());
    // A handle starts an object drag even where no selected object lies under it. With the right
    // button the drag moves the camera from there too.
    if ((hit && project->selection.contains(hit)) || axis != 0)
        drag = buttons == Qt::RightButton ? 2 : 1;
    else
        drag = 2;
}

// Puts the pointer back to lastPosition after a step, so the screen's edge does not stop a drag
// and the next offset is again a single step. For synthesized events, such as those from touch,
// the pointer is not moved and lastPosition follows it instead.
void CViewController::holdCursor(QMouseEvent *event)
{
    if (event->source() == Qt::MouseEventNotSynthesized && view) {
        const QPoint global = view->mapToGlobal(lastPosition);
        if (QScreen *screen = QGuiApplication::screenAt(global))
            QCursor::setPos(screen, global);
        else
            QCursor::setPos(global);
    } else {
        lastPosition = event->pos();
    }
}

void CViewController::mouseMoveEvent(QMouseEvent *event)
{
    // More than 5 pixels turns a click into a drag, and releasing the left button then selects
    // nothing.
    if (QVector2D(event->pos()).distanceToPoint(QVector2D(previousPosition)) > 5.0f)
        dragged = true;
    if (viewModifiers(event) & Qt::AltModifier) {
        aimSelectedFixtures(event->pos());
    } else if (drag == 2) {
        cameraDrag(event);
    } else if (drag == 1 && event->buttons() == Qt::LeftButton) {
        previousPosition = lastPosition;
        // Old minus new position: moving right makes dx negative, moving up makes dy positive.
        // Hence the methods that need view axes negate dx and keep dy.
        const float dx = float(lastPosition.x() - event->pos().x());
        const float dy = float(lastPosition.y() - event->pos().y());
        // A drag that began on an object rather than a handle translates, whichever transform kind
        // is set.
        if (transformKind == 0 || axis == 0)
            translateSelection(dx, dy);
        else if (transformKind == 1)
            rotateSelection(dx, dy);
        else if (transformKind == 2)
            scaleSelection(dx, dy);
        holdCursor(event);
    }
    if (view)
        view->update();
}

void CViewController::cameraDrag(QMouseEvent *event)
{
    previousPosition = lastPosition;
    const float dx = float(lastPosition.x() - event->pos().x());
    const float dy = float(lastPosition.y() - event->pos().y());
    if (event->buttons() == Qt::LeftButton) {
        orbitX += dx;
        orbitY += dy;
        // Passes the totals since the press, not this step, at one degree per pixel: 90 pixels
        // make 1.5708 radians.
        viewCamera->orbit(orbitY * 0.017453292f, orbitX * 0.017453292f);
    } else if (event->buttons() == Qt::RightButton) {
        CVscaProject *project = CVscaProject::current();
        const QVector3D centre = project ? project->selectionCenter(true) : QVector3D();
        // Panning grows with the distance to the selection's centre: 10 pixels move the camera 10
        // units at distance 500 and 20 units at 1000.
        const float d = viewCamera->position().distanceToPoint(centre);
        const float px = dx * 2.0f * (d / 1000.0f);
        const float py = dy * 2.0f * (d / 1000.0f);
        viewCamera->move(-px, py, 0.0f);
        viewCamera->orthoReference += QVector3D(-px, py, 0.0f);
    }
    holdCursor(event);
}

// Maps view axes (X right, Y up) to world axes. rotate() multiplies from the right, so a vector is
// pitched first and then turned by the yaw; 57.29578 converts radians to degrees.
QMatrix4x4 CViewController::cameraRotation() const
{
    QMatrix4x4 m;
    m.rotate(viewCamera->yaw * 57.29578f, 0.0f, -1.0f, 0.0f);
    m.rotate(viewCamera->pitch * 57.29578f, -1.0f, 0.0f, 0.0f);
    return m;
}

// Snaps the two axes of the plane that facing selects, independently of each other, and leaves the
// third as it is. A cell size of 0 or less switches its axis off.
QVector3D CViewController::snapToGrid(int facing, const QVector3D &delta, const QVector3D &start, float cw, float ch,
                                      float t)
{
    QVector3D result = delta;
    auto snapAxis = [&](int i, float g) {
        if (g <= 0.0f)
            return;
        const float p = start[i] + delta[i];
        const float line = float(int((p + 0.5f) / g)) * g;
        if (viewCloseTo(p, line, t))
            result[i] = line - start[i];
    };
    if (facing == 0 || facing == 2) {
        snapAxis(0, cw);
        snapAxis(1, ch);
    } else if (facing == 1 || facing == 5) {
        snapAxis(0, cw);
        snapAxis(2, ch);
    } else if (facing == 3 || facing == 4) {
        snapAxis(1, cw);
        snapAxis(2, ch);
    }
    return result;
}

// Tests six pairs of facing sides in turn. Besides the distance, the centre of a, shifted by the
// delta, must lie inside b on the other two axes. The new component puts start + delta half of a's
// size outside b's side: b at 100 with half extent 10, a with half extent 5 and start 0 give 100 -
// 10 - 5 = 85. Later tests see the delta as changed by earlier ones.
QVector3D CViewController::snapToBox(const QVector3D &delta, const CBoundingBox &A, const CBoundingBox &B,
                                     const QVector3D &s, float t)
{
    QVector3D d = delta;
    const QVector3D a = A.centre, ha = A.halfExtents, b = B.centre, hb = B.halfExtents;
    auto inside = [&](int i) { return b[i] - hb[i] < a[i] + d[i] && a[i] + d[i] < b[i] + hb[i]; };
    if (viewCloseTo(a.x() + ha.x() + d.x(), b.x() - hb.x(), t) && inside(1) && inside(2))
        d.setX(b.x() - hb.x() - ha.x() - s.x());
    if (viewCloseTo(a.x() - ha.x() + d.x(), b.x() + hb.x(), t) && inside(1) && inside(2))
        d.setX(b.x() + hb.x() + ha.x() - s.x());
    if (inside(0) && viewCloseTo(a.y() - ha.y() + d.y(), b.y() + hb.y(), t) && inside(2))
        d.setY(b.y() + hb.y() + ha.y() - s.y());
    if (inside(0) && viewCloseTo(a.y() + ha.y() + d.y(), b.y() - hb.y(), t) && inside(2))
        d.setY(b.y() - hb.y() - ha.y() - s.y());
    if (inside(0) && inside(1) && viewCloseTo(a.z() + ha.z() + d.z(), b.z() - hb.z(), t))
        d.setZ(b.z() - hb.z() - ha.z() - s.z());
    if (inside(0) && inside(1) && viewCloseTo(a.z() - ha.z() + d.z(), b.z() + hb.z(), t))
        d.setZ(b.z() + hb.z() + ha.z() - s.z());
    return d;
}

void CViewController::translateSelection(float dx, float dy)
{
    CVscaProject *project = CVscaProject::current();
    if (!project || project->selection.isEmpty())
        return;
    const QList<CVscaObject *> selected = project->selection;
    const float d = viewCamera->position().distanceToPoint(project->selectionCenter(true));
    // Makes the movement follow the pointer at any distance: 10 pixels at distance 2000 become 20
    // units.
    dx *= d / 1000.0f;
    dy *= d / 1000.0f;
    // The first step records where the objects stood. Later steps add the whole movement to these
    // positions, so snapping and rounding do not build up.
    if (!viewDragStarted) {
        viewDragStarted = true;
        viewStartPositions.clear();
        for (CVscaObject *o : selected)
            viewStartPositions.append(o->position);
        viewAccumulated = QVector3D();
    }
    viewAccumulated += cameraRotation().map(QVector3D(-dx, dy, 0.0f));
    QVector3D delta = viewAccumulated;
    const int facing = viewCamera->facing();
    const QVector3D start = viewStartPositions.value(0);
    IVscaHost *host = IVscaHost::instance();
    if (project->snapToGrid) {
        const QSizeF cell = host ? host->gridCell() : QSizeF(100.0, 100.0);
        delta = snapToGrid(facing, delta, start, float(cell.width()), float(cell.height()),
                           host ? host->gridSnapping() : 25.0f);
    }
    // Works on the delta that grid snapping has already changed, and can override it.
    if (project->snapToObjects) {
        const float t = host ? host->meshSnapping() : 25.0f;
        // Partners for snapping are unselected objects at the top level or directly in a group.
        // Those below a selected ancestor are left out, because they move along with it.
        QList<CVscaObject *> candidates;
        for (CVscaObject *c : project->objects) {
            if (c->isSelected())
                continue;
            if (c->getParent() && c->getParent()->getType() != CVscaObject::Group)
                continue;
            bool ancestorSelected = false;
            for (CVscaObject *p = c->getParent(); p; p = p->getParent())
                ancestorSelected = ancestorSelected || p->isSelected();
            if (!ancestorSelected)
                candidates.append(c);
        }
        for (CVscaObject *q : selected) {
            if (!q->getEngineObject())
                continue;
            const CBoundingBox a = q->getEngineObject()->boundingBox(true, true);
            for (CVscaObject *c : candidates) {
                if (c == q || !c->getEngineObject())
                    continue;
                delta = snapToBox(delta, a, c->getEngineObject()->boundingBox(true, true), start, t);
            }
        }
    }
    // Comes after snapping, so that a snap cannot push the objects off the handle's axis. Without
    // a handle the movement stays in a plane: facing 0 and 2 keep X and Y, 1 and 5 keep X and Z, 3
    // and 4 keep Y and Z.
    if (axis == 1)
        delta = QVector3D(delta.x(), 0.0f, 0.0f);
    else if (axis == 2)
        delta = QVector3D(0.0f, delta.y(), 0.0f);
    else if (axis == 3)
        delta = QVector3D(0.0f, 0.0f, delta.z());
    else if (facing == 0 || facing == 2)
        delta.setZ(0.0f);
    else if (facing == 1 || facing == 5)
        delta.setY(0.0f);
    else if (facing == 3 || facing == 4)
        delta.setX(0.0f);

    const bool common = project->frameTransform.isIdentity();
    QList<SObjectTransform> transforms;
    for (int i = 0; i < selected.size(); ++i) {
        CVscaObject *o = selected.at(i);
        QVector3D local = delta;
        CVscaObject *parent = o->getParent();
        // Positions under a parent are relative to it, so the delta goes through the transpose of
        // the parent's matrix, which for a pure rotation is the inverse. In the other cases the
        // delta is used as it stands.
        if (common && parent && parent->getEngineObject()) {
            QMatrix4x4 m = parent->getEngineObject()->matrix().transposed();
            m.setColumn(3, QVector4D(0.0f, 0.0f, 0.0f, m(3, 3)));
            const QVector4D v = m * QVector4D(delta, 1.0f);
            local = v.toVector3D();
            if (v.w() != 1.0f && v.w() != 0.0f)
                local /= v.w();
        }
        SObjectTransform t;
        t.position = viewStartPositions.value(i, o->position) + local;
        t.rotation = o->rotation;
        t.orientation = QQuaternion();
        t.scale = o->scale;
        t.size = QVector3D();
        transforms.append(t);
    }
    pushUndoCommand(new ChangeObjectTransformCommand(viewTr("Object position changed"), selected, transforms));
    transformed = true;
    project->updateMatrices();
}

// Expects a unit quaternion and yields angles to be applied about X first, then Y, then Z. A
// quarter turn about Z has w = z = 0.7071, so az is atan2(1, 0), 90 degrees, and the others are 0.
QVector3D CViewController::eulerFromQuaternion(const QQuaternion &q)
{
    const double w = q.scalar(), x = q.x(), y = q.y(), z = q.z();
    double ax = std::atan2(2.0 * (w * x + y * z), 1.0 - 2.0 * (x * x + y * y));
    // Rounding can push the value slightly beyond 1, where asin gives NaN.
    double ay = std::asin(qBound(-1.0, 2.0 * (w * y - z * x), 1.0));
    double az = std::atan2(2.0 * (w * z + x * y), 1.0 - 2.0 * (y * y + z * z));
    auto finite = [](double a) { return std::isfinite(a) ? float(qRadiansToDegrees(a)) : 0.0f; };
    return QVector3D(finite(ax), finite(ay), finite(az));
}

void CViewController::rotateSelection(float dx, float dy)
{
    CVscaProject *project = CVscaProject::current();
    if (!project || project->selection.isEmpty() || axis < 1 || axis > 3)
        return;
    const QList<CVscaObject *> selected = project->selection;
    QVector3D turnAxis = axis == 1 ? QVector3D(1, 0, 0) : axis == 2 ? QVector3D(0, 1, 0) : QVector3D(0, 0, 1);
    // A single object turns about its own axes, several turn about the unrotated X, Y or Z.
    if (selected.size() == 1)
        turnAxis = selected.first()->orientation.rotatedVector(turnAxis);
    turnAxis.normalize();
    // Half a degree per pixel: dx 10 and dy 20 give 15 degrees.
    const float theta = (dx + dy) / 2.0f;
    const QQuaternion q = QQuaternion::fromAxisAndAngle(turnAxis, theta);
    const QVector3D pivot = project->frameLocalCentre;
    QList<SObjectTransform> transforms;
    for (CVscaObject *o : selected) {
        // Unlike a translation, a step builds on the current orientation and position. With q on
        // the left the turn comes after the existing one; normalizing keeps rounding from changing
        // the length over many steps.
        const QQuaternion orientation = (q * o->orientation).normalized();
        SObjectTransform t;
        t.position = pivot + q.rotatedVector(o->position - pivot);
        t.rotation = eulerFromQuaternion(orientation);
        t.orientation = orientation;
        t.scale = o->scale;
        t.size = QVector3D();
        transforms.append(t);
    }
    pushUndoCommand(new ChangeObjectTransformCommand(viewTr("Object rotation changed"), selected, transforms));
    transformed = true;
    project->updateMatrices();
}

void CViewController::scaleSelection(float dx, float dy)
{
    CVscaProject *project = CVscaProject::current();
    if (!project || project->selection.isEmpty() || axis < 1 || axis > 3)
        return;
    // 100 pixels along the handle's axis change the scale by 1. The movement is turned into world
    // axes first, and the part along the chosen axis counts.
    const QVector3D s = cameraRotation().map(QVector3D(-dx / 100.0f, dy / 100.0f, 0.0f));
    const float amount = s[axis - 1];
    if (amount == 0.0f)
        return;
    QVector3D change;
    // Shift adds the same amount on all axes. It is a sum, not a factor: scales 1, 2 and 4 with
    // 0.5 become 1.5, 2.5 and 4.5.
    if (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier)
        change = QVector3D(amount, amount, amount);
    else
        change[axis - 1] = amount;
    const QList<CVscaObject *> selected = project->selection;
    QList<SObjectTransform> transforms;
    for (CVscaObject *o : selected) {
        QVector3D scale = o->scale + change;
        if (CEngineObject *e = o->getEngineObject()) {
            const QVector3D extent = e->boundingBox(true, false).halfExtents * 2.0f * scale;
            // An object that would become thinner than 1 unit on some axis keeps its scale, which
            // also bars zero and negative scales. Half extent 10 at scale 0.04 gives 0.8 and is
            // refused. The object still gets an entry, so transforms and selected match by index.
            if (extent.x() < 1.0f || extent.y() < 1.0f || extent.z() < 1.0f)
                scale = o->scale;
        }
        SObjectTransform t;
        t.position = o->position;
        t.rotation = o->rotation;
        t.orientation = QQuaternion();
        t.scale = scale;
        t.size = QVector3D();
        transforms.append(t);
    }
    pushUndoCommand(new ChangeObjectTransformCommand(viewTr("Object scale changed"), selected, transforms));
    transformed = true;
    project->updateMatrices();
}

void CViewController::aimSelectedFixtures(const QPoint &position)
{
    CVscaProject *project = CVscaProject::current();
    if (!project || !view)
        return;
    // Reads the buffer as last rendered; moving with Alt does not render it again. The value
    // serves as depth, and at 0 the target stays the world origin.
    const float z = picking->pixel(position.x(), position.y());
    QVector3D target;
    if (z != 0.0f && view->width() > 0 && view->height() > 0) {
        // Converts pixels to normalized device coordinates. Rows count downwards, so Y is flipped
        // and row 0 becomes +1.
        const QVector3D ndc(2.0f * float(position.x()) / float(view->width()) - 1.0f,
                            -(2.0f * float(position.y()) / float(view->height()) - 1.0f), z);
        target = viewCamera->viewProjection.inverted().map(ndc);
    }
    for (CVscaObject *f : project->fixtureObjects) {
        if (f->isSelected() && f->getEngineObject())
            f->getEngineObject()->aimAt(target);
    }
    project->matricesDirty = true;
}

void CViewController::mouseReleaseEvent(QMouseEvent *event)
{
    setWindowCursor(Qt::ArrowCursor);
    viewDragStarted = false;
    // A press and release on the selection that moved nothing changes
    // nothing to save.
    if (drag == 1 && transformed) {
        // Observers are told here, at the end of the drag, not at its single steps. Merge id -1
        // closes the undo step, so the next drag starts its own.
        INodeObserver::notifyAll(nullptr, INodeObserver::GeometryChanged);
        if (QKvlUndoCommand *last = lastUndoCommand())
            last->setMergeId(-1);
    }
    drag = 0;
    // Releasing a handle must not select whatever lies behind it.
    if (axis != 0) {
        axis = 0;
        return;
    }
    const bool add = viewModifiers(event) & (Qt::ControlModifier | Qt::ShiftModifier);
    CVscaProject *project = CVscaProject::current();
    if (mode != 1 || !project)
        return;
    if (event->button() == Qt::LeftButton) {
        if (!dragged)
            selectAt(event->pos(), add);
    } else if (event->button() == Qt::MiddleButton) {
        if (!add)
            project->clearSelection();
        for (CVscaObject *o : picking->objectsInRect(previousPosition, event->pos()))
            o->setSelected(true, true);
        project->updateSelectionFrame();
        CEngine::instance()->gBufferDirty = true;
    }
}

// Picks from the buffer as last rendered, so renderPicking() must have run for the current view.
// Returns null for the background or without a project.
CVscaObject *CViewController::selectAt(const QPoint &position, bool add)
{
    CVscaProject *project = CVscaProject::current();
    if (!project)
        return nullptr;
    CVscaObject *picked = picking->objectAt(position.x(), position.y());
    if (!add)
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
    const float w = float(event->angleDelta().y());
    // A usual wheel notch reports 120 and so moves the camera by 60; the reference's Z changes by
    // the same amount the other way.
    viewCamera->move(0.0f, 0.0f, w * 0.5f);
    viewCamera->orthoReference.setZ(viewCamera->orthoReference.z() - w * 0.5f);
    if (view)
        view->update();
}

void CViewController::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_R:
        if (CEngine::instance()->isInitialized()) {
            // Shaders are rebuilt in the view's context, which need not be current during a key
            // event.
            if (view)
                view->makeCurrent();
            CEngine::instance()->shaders()->reloadAll();
        }
        break;
    case Qt::Key_F1:
        viewCamera->reset();
        break;
    case Qt::Key_F2:
        viewCamera->setViewTop();
        break;
    case Qt::Key_F3:
        viewCamera->setViewFront();
        break;
    case Qt::Key_F4:
        viewCamera->setViewYaw90();
        break;
    case Qt::Key_F5:
        viewCamera->setViewYaw180();
        break;
    case Qt::Key_F6:
        viewCamera->setViewYaw270();
        break;
    default:
        return;
    }
    if (view)
        view->update();
}

void CViewController::drawGizmo()
{
    if (mode != 1)
        return;
    CVscaProject *project = CVscaProject::current();
    if (!project)
        return;
    const int facing = viewCamera->facing();
    if (project->selection.isEmpty()) {
        gridTarget = 0.0f;
    } else {
        gridTarget = 0.6f;
        if (transformKind == 1)
            handles->drawRotate(facing, project->frameWorldCentre, axis, project->frameTransform);
        else if (transformKind == 2)
            handles->drawScale(facing, project->frameWorldCentre, axis, project->frameTransform);
        else
            handles->drawTranslate(facing, project->frameWorldCentre, axis, project->frameTransform);
        box->draw(CBoundingBox(project->selectionBoxCentre, project->selectionBoxHalfExtents));
    }
    // A drawn frame leaves 80 percent of the gap: from 0 towards 0.6 the grid goes 0.12, 0.216,
    // 0.2928. The last 0.01 is skipped, here in the 19th frame, so that isFading() can become
    // false.
    gridNow = gridTarget + 0.8f * (gridNow - gridTarget);
    if (std::fabs(gridTarget - gridNow) < 0.01f)
        gridNow = gridTarget;
    // Also reached with an empty selection, so the grid fades out after deselecting instead of
    // vanishing.
    if (gridNow > 0.0f)
        grid->draw(gridNow, facing, project->frameWorldCentre);
    if (QOpenGLContext *context = QOpenGLContext::currentContext())
        context->functions()->glEnable(GL_CULL_FACE);
}

void CViewController::drawGizmoWire()
{
    if (mode != 1)
        return;
    CVscaProject *project = CVscaProject::current();
    if (!project)
        return;
    const int facing = viewCamera->facing();
    if (project->selection.isEmpty()) {
        gridTarget = 0.0f;
    } else {
        gridTarget = 0.8f;
        // Rotate and scale handles keep to the world axes here, while translate handles follow the
        // frame.
        if (transformKind == 1)
            handles->drawRotate(facing, project->frameWorldCentre, axis, QMatrix4x4());
        else if (transformKind == 2)
            handles->drawScale(facing, project->frameWorldCentre, axis, QMatrix4x4());
        else
            handles->drawTranslate(facing, project->frameWorldCentre, axis, project->frameTransform);
        box->draw(CBoundingBox(project->selectionBoxCentre, project->selectionBoxHalfExtents));
    }
    if (QOpenGLContext *context = QOpenGLContext::currentContext())
        context->functions()->glEnable(GL_CULL_FACE);
}

bool CViewController::isDraggingObjects()
{
    // Set by translate steps; rotating and scaling leave the shared flag alone.
    return viewDragStarted;
}
