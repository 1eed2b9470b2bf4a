/*
 * Computes new transforms for a list of objects and pushes them as undoable commands instead of
 * writing positions into the objects. Each layout starts from an object's present transform,
 * replaces position or rotation, and hands over a list in the same order as the objects, so that
 * entry i belongs to object i. The order of the objects therefore decides who stands where. Most
 * shapes are built around a common centre, which comes from the selected group or from the
 * selection frame.
 */
#include "CVscaPositionLayouts.h"

#include "CEngineObject.h"
#include "ChangeObjectTransformCommand.h"
#include "CVscaFixture.h"
#include "CVscaProject.h"
#include "INodeObserver.h"
#include "KvlUndoStack.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace {
// Starting point for each layout: what a layout does not overwrite stays as the object has it.
SObjectTransform layoutsKeep(const CVscaObject *o)
{
    SObjectTransform t;
    t.position = o->position;
    t.rotation = o->rotation;
    t.scale = o->scale;
    t.size = QVector3D();
    return t;
}

// The angle of each object on a circle of n objects, in degrees: a running
// single-precision sum of 360 / n.
QList<float> layoutsCircleAngles(int n)
{
    // For n = 4 the angles are 0, 90, 180 and 270. 360 is left out, so the last object does not
    // land on the first.
    QList<float> angles;
    float sum = 0.0f;
    for (int i = 0; i < n; ++i) {
        angles.append(sum);
        sum += 360.0f / float(n);
    }
    return angles;
}

void layoutsCircles(CVscaProject *project, const QList<CVscaObject *> &objects, const float radii[3], bool star)
{
    const int n = objects.size();
    if (n < 2)
        return;
    // Centre and angles are fixed before the first command is pushed, so a later circle isn't
    // affected by an earlier one.
    const QVector3D c = CVscaPositionLayouts::layoutCentre(project, objects);
    const QList<float> angles = layoutsCircleAngles(n);
    for (int circle = 0; circle < 3; ++circle) {
        const float r = radii[circle];
        // A negative radius leaves a circle out; 0 is valid and puts all objects on the centre.
        // Each circle sets all three coordinates and is an undo step of its own, so with several
        // radii the last one decides the positions.
        if (r < 0.0f)
            continue;
        QList<SObjectTransform> transforms;
        for (int i = 0; i < n; ++i) {
            SObjectTransform t = layoutsKeep(objects.at(i));
            const float radians = angles.at(i) * float(M_PI / 180.0);
            const float cosine = float(std::cos(double(radians)));
            const float sine = float(std::sin(double(radians)));
            switch (circle) {
            case 0:
                // The three cases lie in the YZ, XZ and XY planes. With radius 2 and four objects,
                // the second one (90 degrees) stands here at the centre's height and 2 further
                // along z.
                t.position = QVector3D(c.x(), c.y() + r * cosine, c.z() + r * sine);
                t.rotation = star ? QVector3D(angles.at(i) + 180.0f, 0.0f, 0.0f) : QVector3D();
                break;
            case 1:
                t.position = QVector3D(c.x() + r * cosine, c.y(), c.z() + r * sine);
                if (star)
                    t.rotation = QVector3D(0.0f, -angles.at(i), 0.0f);
                break;
            default:
                t.position = QVector3D(c.x() + r * cosine, c.y() + r * sine, c.z());
                if (star)
                    t.rotation = QVector3D(0.0f, 0.0f, angles.at(i));
                break;
            }
            transforms.append(t);
        }
        pushUndoCommand(new ChangeObjectTransformCommand(
            QCoreApplication::translate("CVscaProject", "Circle position changed"), objects, transforms));
    }
}
} // namespace

QVector3D CVscaPositionLayouts::layoutCentre(CVscaProject *project, const QList<CVscaObject *> &objects)
{
    // Applies only if the whole selection is one group that isn't part of a fixture; the centre is
    // then that of the objects' common box.
    if (project->selection.size() == 1 && project->selection.first()->getType() == CVscaObject::Group
        && !project->selection.first()->ownerFixture) {
        CBoundingBox box;
        bool first = true;
        for (CVscaObject *o : objects) {
            if (!o->getEngineObject())
                continue;
            const CBoundingBox b = o->getEngineObject()->boundingBox(true, true);
            // The first box is assigned, not merged, so that the default box does not become part
            // of the result.
            if (first)
                box = b;
            else
                box.merge(b);
            first = false;
        }
        return box.centre;
    }
    // The list of objects plays no part here: the frame must be up to date before a layout is
    // called.
    return project->frameLocalCentre;
}

void CVscaPositionLayouts::applyImportedPositions(CVscaProject *project, const QList<CVscaObject *> &objects,
                                                  float sx, float sy)
{
    if (objects.isEmpty())
        return;
    // Starting from opposite infinities, the first point sets both the minimum and the maximum.
    const float inf = std::numeric_limits<float>::infinity();
    float minX = inf, maxX = -inf, minY = inf, maxY = -inf;
    for (CVscaObject *o : objects) {
        auto *f = dynamic_cast<CVscaFixture *>(o);
        // One object without a plan position ends the import before any object is touched. Since
        // each object passes this test, the second loop can use static_cast.
        if (!f || !f->hasPlanPosition())
            return;
        const QPointF p = f->getPlanPosition();
        minX = qMin(minX, float(p.x()));
        maxX = qMax(maxX, float(p.x()));
        minY = qMin(minY, float(p.y()));
        maxY = qMax(maxY, float(p.y()));
    }
    QList<SObjectTransform> transforms;
    for (CVscaObject *o : objects) {
        auto *f = static_cast<CVscaFixture *>(o);
        f->layoutBulbs();
        const QPointF p = f->getPlanPosition();
        SObjectTransform t = layoutsKeep(o);
        // The middle of the plan goes to the scene's origin, and plan y becomes z with its sign
        // reversed. A factor of 5 means a scale of 1: plan x values from 10 to 30 then run from
        // -10 to 10. The height is two thirds of the scene's, for example 4 of 6.
        t.position = QVector3D((float(p.x()) - (minX + maxX) / 2.0f) * sx / 5.0f, project->sceneSize.y() * 2.0f / 3.0f,
                               ((minY + maxY) / 2.0f - float(p.y())) * sy / 5.0f);
        transforms.append(t);
    }
    pushUndoCommand(new ChangeObjectTransformCommand(
        QCoreApplication::translate("CVscaProject", "Import position"), objects, transforms));
}

void CVscaPositionLayouts::layoutLine(CVscaProject *project, const QList<CVscaObject *> &objects, const QVector3D &v,
                                      int mode, bool centred)
{
    const int n = objects.size();
    // Also keeps n - 1 below from being zero.
    if (n < 2)
        return;
    QList<SObjectTransform> transforms;
    // From mode 2 on, the rotation is spread and positions stay: v is the total turn, counted from
    // the rotation of the first object.
    if (mode >= 2) {
        const QVector3D step = v / float(n - 1);
        const QVector3D r0 = objects.first()->rotation;
        for (int i = 0; i < n; ++i) {
            SObjectTransform t = layoutsKeep(objects.at(i));
            t.rotation = r0 + step * float(i);
            transforms.append(t);
        }
    } else {
        // In mode 1, v is the distance between neighbours, otherwise the length of the whole line.
        // Four objects with v = 30 along x are 30 apart in mode 1 and 10 apart in mode 0.
        const QVector3D step = mode == 1 ? v : v / float(n - 1);
        const QVector3D p0 = centred ? layoutCentre(project, objects) - step * float(n) / 2.0f : objects.first()->position;
        for (int i = 0; i < n; ++i) {
            SObjectTransform t = layoutsKeep(objects.at(i));
            t.position = p0 + step * float(i);
            transforms.append(t);
        }
    }
    pushUndoCommand(new ChangeObjectTransformCommand(
        QCoreApplication::translate("CVscaProject", "Line position changed"), objects, transforms));
    INodeObserver::notifyAll(nullptr, INodeObserver::GeometryChanged);
}

// The radii a, b and c belong to the circles in the YZ, XZ and XY planes, in this order.
void CVscaPositionLayouts::layoutCircle(CVscaProject *project, const QList<CVscaObject *> &objects, float a, float b,
                                        float c)
{
    const float radii[3] = {a, b, c};
    layoutsCircles(project, objects, radii, false);
}

// Same positions as layoutCircle(), but each object is also turned by its angle on the circle.
void CVscaPositionLayouts::layoutStar(CVscaProject *project, const QList<CVscaObject *> &objects, float a, float b,
                                      float c)
{
    const float radii[3] = {a, b, c};
    layoutsCircles(project, objects, radii, true);
}

bool CVscaPositionLayouts::layoutMatrix(CVscaProject *project, const QList<CVscaObject *> &objects, int columns,
                                        int rows, float width, float height, float depth)
{
    // The product is formed in 64 bits, so large counts can't overflow and match by accident. The
    // grid must be filled exactly; otherwise, as with an empty list, false is returned and nothing
    // changes.
    if (columns < 1 || rows < 1 || qint64(columns) * qint64(rows) != qint64(objects.size()))
        return false;
    const QVector3D c = layoutCentre(project, objects);
    float x0 = c.x(), sx = 0.0f;
    // A single column stays at the centre and avoids dividing by zero. Four columns over a width
    // of 6 start 3 left of the centre and are 2 apart: -3, -1, 1, 3.
    if (columns != 1) {
        x0 = c.x() - width / 2.0f;
        sx = width / float(columns - 1);
    }
    float y0 = c.y(), z0 = c.z(), sy = 0.0f, sz = 0.0f;
    // Height and depth both grow with the row, so with both set the grid leans back instead of
    // standing upright.
    if (rows != 1) {
        y0 = c.y() - height / 2.0f;
        z0 = c.z() - depth / 2.0f;
        sy = height / float(rows - 1);
        sz = depth / float(rows - 1);
    }
    QList<SObjectTransform> transforms;
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < columns; ++k) {
            // The list fills the grid row by row, starting at the lowest x and y for positive
            // sizes.
            SObjectTransform t = layoutsKeep(objects.at(columns * r + k));
            t.position = QVector3D(x0 + float(k) * sx, y0 + float(r) * sy, z0 + float(r) * sz);
            t.rotation = QVector3D();
            transforms.append(t);
        }
    }
    pushUndoCommand(new ChangeObjectTransformCommand(
        QCoreApplication::translate("CVscaProject", "Matrix position changed"), objects, transforms));
    return true;
}

void CVscaPositionLayouts::layoutRectangle(CVscaProject *project, const QList<CVscaObject *> &objects, float width,
                                           float depth)
{
    const int n = objects.size();
    if (n == 0)
        return;
    const QVector3D c = layoutCentre(project, objects);
    // The fourth side gets g objects in each case; the remainder goes to the first three. Ten
    // objects give g = 2 and sides of 3, 2, 3 and 2.
    const int g = n / 4;
    int sides[3] = {g, g, g};
    switch (n % 4) {
    case 1:
        sides[0] = g + 1;
        break;
    case 2:
        sides[0] = g + 1;
        sides[2] = g + 1;
        break;
    case 3:
        sides[0] = sides[1] = sides[2] = g + 1;
        break;
    default:
        break;
    }
    // A side without objects never steps: its step stays 0.
    const auto stepOver = [](float length, int count) { return count > 0 ? length / float(count) : 0.0f; };
    float px = c.x() - width / 2.0f;
    float pz = c.z() - depth / 2.0f;
    float step = stepOver(width, sides[0]);
    int left[3] = {sides[0], sides[1], sides[2]};
    QList<SObjectTransform> transforms;
    // Each turn places an object at the present point and then moves the point on: along +x, +z,
    // -x and finally -z. Eight objects on a 4 x 4 rectangle around the origin stand, as (x, z), at
    // (-2,-2), (0,-2), (2,-2), (2,0), (2,2), (0,2), (-2,2) and (-2,0).
    for (CVscaObject *o : objects) {
        SObjectTransform t = layoutsKeep(o);
        t.position = QVector3D(px, c.y(), pz);
        t.rotation = QVector3D();
        transforms.append(t);
        if (left[0] > 0) {
            // After the last object of a side the point is set to the corner itself instead of
            // being stepped there, so rounding errors do not carry over to the next side. The
            // corner belongs to the side that starts there.
            if (--left[0] == 0) {
                px = c.x() + width / 2.0f;
                step = stepOver(depth, sides[1]);
            } else {
                px += step;
            }
        } else if (left[1] > 0) {
            if (--left[1] == 0) {
                pz = c.z() + depth / 2.0f;
                step = stepOver(width, sides[2]);
            } else {
                pz += step;
            }
        } else if (left[2] > 0) {
            if (--left[2] == 0) {
                px = c.x() - width / 2.0f;
                step = stepOver(depth, g);
            } else {
                px -= step;
            }
        } else {
            pz -= step;
        }
    }
    pushUndoCommand(new ChangeObjectTransformCommand(
        QCoreApplication::translate("CVscaProject", "Rectangle position changed"), objects, transforms));
}
