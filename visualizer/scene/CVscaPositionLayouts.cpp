#include "CVscaPositionLayouts.h"

#include "CEngineObject.h"
#include "ChangeObjectTransformCommand.h"
#include "CVscaFixture.h"
#include "CVscaProject.h"
#include "INodeObserver.h"
#include "KvlUndoStack.h"

#include <QCoreApplication>

#include <limits>

namespace {
SObjectTransform layoutsKeep(const CVscaObject *o)
{
    SObjectTransform t;
    t.position = o->position;
    t.rotation = o->rotation;
    t.scale = o->scale;
    t.size = QVector3D();
    return t;
}
} // namespace

QVector3D CVscaPositionLayouts::layoutCentre(CVscaProject *project, const QList<CVscaObject *> &objects)
{
    if (project->selection.size() == 1 && project->selection.first()->getType() == CVscaObject::Group
        && !project->selection.first()->ownerFixture) {
        CBoundingBox box;
        bool first = true;
        for (CVscaObject *o : objects) {
            if (!o->getEngineObject())
                continue;
            const CBoundingBox b = o->getEngineObject()->boundingBox(true, true);
            if (first)
                box = b;
            else
                box.merge(b);
            first = false;
        }
        return box.centre;
    }
    return project->frameLocalCentre;
}

void CVscaPositionLayouts::applyImportedPositions(CVscaProject *project, const QList<CVscaObject *> &objects,
                                                  float sx, float sy)
{
    if (objects.isEmpty())
        return;
    const float inf = std::numeric_limits<float>::infinity();
    float minX = inf, maxX = -inf, minY = inf, maxY = -inf;
    for (CVscaObject *o : objects) {
        auto *f = dynamic_cast<CVscaFixture *>(o);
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
    if (n < 2)
        return;
    QList<SObjectTransform> transforms;
    if (mode >= 2) {
        const QVector3D step = v / float(n - 1);
        const QVector3D r0 = objects.first()->rotation;
        for (int i = 0; i < n; ++i) {
            SObjectTransform t = layoutsKeep(objects.at(i));
            t.rotation = r0 + step * float(i);
            transforms.append(t);
        }
    } else {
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
