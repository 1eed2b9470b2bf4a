/*
 * Keeps the process-wide list of node observers and passes events to them. Observers enter and
 * leave the list through their constructor and destructor, and one mutex guards it against other
 * threads. A notification works from a copy of the list, so callbacks are free to create or
 * destroy observers.
 */
#include "INodeObserver.h"

#include <QMutex>
#include <QMutexLocker>
#include <QVector>

namespace {
QMutex &nodeObserverMutex()
{
    static QMutex mutex;
    return mutex;
}

QVector<INodeObserver *> &nodeObserverList()
{
    // A local static is built on first use, so observers that are themselves static objects can
    // register during start-up.
    static QVector<INodeObserver *> list;
    return list;
}
} // namespace

INodeObserver::INodeObserver()
{
    QMutexLocker guard(&nodeObserverMutex());
    nodeObserverList().append(this);
}

INodeObserver::~INodeObserver()
{
    QMutexLocker guard(&nodeObserverMutex());
    nodeObserverList().removeOne(this);
}

void INodeObserver::notifyAll(CVscaObject *node, int event)
{
    QVector<INodeObserver *> snapshot;
    {
        QMutexLocker guard(&nodeObserverMutex());
        snapshot = nodeObserverList();
    }
    int i = 0;
    while (i < snapshot.size()) {
        INodeObserver *observer = snapshot.at(i++);
        {
            QMutexLocker guard(&nodeObserverMutex());
            // The pointer is only compared, not followed, as its observer may be destroyed. If A,
            // B, C are registered and A destroys B, B is passed over and C still called. The lock
            // ends before the callback, since QMutex is not recursive by default and an observer
            // registering there would block forever.
            if (!nodeObserverList().contains(observer))
                continue;
        }
        observer->onNodeEvent(node, event);
        if (i == snapshot.size()) {
            // Observers registered during the pass hear the same event.
            QMutexLocker guard(&nodeObserverMutex());
            for (INodeObserver *o : nodeObserverList()) {
                if (!snapshot.contains(o))
                    snapshot.append(o);
            }
        }
    }
}

int INodeObserver::observerCount()
{
    QMutexLocker guard(&nodeObserverMutex());
    return nodeObserverList().size();
}

const char *nodeEventText(int event)
{
    // The position in the table is the event code; the null at 5 keeps LensResized at 6.
    static const char *const texts[] = {"ChildrenChanged", "ConeAngleChanged", "Created", "Deleted",
                                        "GeometryChanged", nullptr, "LensResized", "LightSwitchOnOff",
                                        "Patched", "Renamed", "SelectionChanged", "VisualAspectChanged"};
    if (event < 0 || event >= int(sizeof(texts) / sizeof(texts[0])) || !texts[event])
        return "???";
    return texts[event];
}
