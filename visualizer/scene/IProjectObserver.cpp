#include "IProjectObserver.h"

#include <QMutex>
#include <QMutexLocker>
#include <QVector>

namespace {
QMutex &projectObserverMutex()
{
    static QMutex mutex;
    return mutex;
}

QVector<IProjectObserver *> &projectObserverList()
{
    static QVector<IProjectObserver *> list;
    return list;
}

const char *projectObserverPick(int code, const char *const *texts, int count)
{
    // The range is tested before the table is read; a null entry counts as unknown too.
    if (code < 0 || code >= count || !texts[code])
        return "???";
    return texts[code];
}
} // namespace

IProjectObserver::IProjectObserver()
{
    QMutexLocker guard(&projectObserverMutex());
    projectObserverList().append(this);
}

IProjectObserver::~IProjectObserver()
{
    QMutexLocker guard(&projectObserverMutex());
    projectObserverList().removeOne(this);
}

void IProjectObserver::notifyAll(CVscaProject *project, int event)
{
    QVector<IProjectObserver *> snapshot;
    {
        QMutexLocker guard(&projectObserverMutex());
        snapshot = projectObserverList();
    }
    int i = 0;
    while (i < snapshot.size()) {
        IProjectObserver *observer = snapshot.at(i++);
        {
            QMutexLocker guard(&projectObserverMutex());
            // An observer destroyed by an earlier callback is still in the copy; this test keeps
            // it from being called.
            if (!projectObserverList().contains(observer))
                continue;
        }
        observer->onProjectEvent(project, event);
        // Newcomers are looked for when the copy is used up. If A and B are registered and B
        // creates C, i and the size are both 2, C is appended and the loop goes on to call it.
        if (i == snapshot.size()) {
            QMutexLocker guard(&projectObserverMutex());
            for (IProjectObserver *o : projectObserverList()) {
                if (!snapshot.contains(o))
                    snapshot.append(o);
            }
        }
    }
}

const char *projectEventText(int event)
{
    static const char *const t[] = {"AmbientLightChanged", "BeamsRangeChanged", "Created", "Current",
                                    "Deleted", "Renamed", "Resized"};
    // The count must equal the number of table entries: a larger one would let the lookup read
    // past the end, a smaller one would hide the last texts.
    return projectObserverPick(event, t, 7);
}

const char *beamShapeText(int code)
{
    static const char *const t[] = {"None", "Conical", "Pyramidal"};
    return projectObserverPick(code, t, 3);
}

const char *nodeTypeText(int code)
{
    static const char *const t[] = {"Fog machine", "Group", "Laser", "Lens", "3D geometry", "3D model",
                                    "Moving head", "Panel", "Par", "Ray of light", "Roller", "Stage",
                                    "Scanner", "Lens (rotating part)"};
    return projectObserverPick(code, t, 14);
}

const char *prismKindText(int code)
{
    // The entries follow the codes, not the alphabet: 5 is "5FC" and 11 is "5FL". Sorting them
    // would give existing codes other texts.
    static const char *const t[] = {"None", "2F", "3F", "4F", "5F", "5FC", "3FC", "3FL", "4FC", "4FL", "5FCL", "5FL"};
    return projectObserverPick(code, t, 12);
}

const char *outlineText(int code)
{
    static const char *const t[] = {"None", "Circular", "Rectangular"};
    return projectObserverPick(code, t, 3);
}

const char *beamGeometryText(int code)
{
    // These codes are separate from those of beamShapeText: 2 is "ConicalFrustum" here and
    // "Pyramidal" there.
    static const char *const t[] = {"None", "Cone", "ConicalFrustum", "Cylinder", "MultiBeamPyramidalFrustum",
                                    "Parallelepiped", "Pyramid", "PyramidalFrustum"};
    return projectObserverPick(code, t, 8);
}

const char *categoryText(int code)
{
    // Category codes are not node type codes: 0 is "Group" here, while nodeTypeText gives "Fog
    // machine" for 0 and "Group" for 1.
    static const char *const t[] = {"Group", "Fixtures", "Fog machines", "Lasers", "3D objects", "Moving heads",
                                    "Panels", "Pars", "Rollers", "Scanners"};
    return projectObserverPick(code, t, 10);
}
