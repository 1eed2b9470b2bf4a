#pragma once

class CVscaObject;

// Receives the node events of the scene model. Constructing an observer
// registers it in the process-wide list, destroying it removes it.
class INodeObserver
{
public:
    enum Event {
        ChildrenChanged = 0,
        ConeAngleChanged = 1,
        Created = 2,
        Deleted = 3,
        GeometryChanged = 4,
        Unnamed5 = 5,
        LensResized = 6,
        LightSwitchOnOff = 7,
        Patched = 8,
        Renamed = 9,
        SelectionChanged = 10,
        VisualAspectChanged = 11,
        FlagsChanged = 12
    };

    INodeObserver();
    virtual ~INodeObserver();
    INodeObserver(const INodeObserver &) = delete;
    INodeObserver &operator=(const INodeObserver &) = delete;

    virtual void onNodeEvent(CVscaObject *node, int event) = 0;

    // Calls every registered observer, in registration order, over a
    // snapshot of the list: an observer removed during the pass is not
    // called any more and skips nobody; one added during the pass is called
    // in the same pass. No lock is held while an observer runs.
    static void notifyAll(CVscaObject *node, int event);
    static int observerCount();
};

// The texts of the node events ("???" for 5, 12 and unknown codes).
const char *nodeEventText(int event);
