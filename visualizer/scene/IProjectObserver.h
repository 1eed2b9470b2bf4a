#pragma once

class CVscaProject;

// Receives the project events of the scene model; registered while it lives.
class IProjectObserver
{
public:
    enum Event { AmbientLightChanged = 0, BeamsRangeChanged = 1, Created = 2, Current = 3, Deleted = 4, Renamed = 5, Resized = 6 };

    IProjectObserver();
    virtual ~IProjectObserver();
    IProjectObserver(const IProjectObserver &) = delete;
    IProjectObserver &operator=(const IProjectObserver &) = delete;

    virtual void onProjectEvent(CVscaProject *project, int event) = 0;

    // As INodeObserver::notifyAll: over a snapshot, without holding the
    // registry's lock, so that an observer may create or destroy observers.
    static void notifyAll(CVscaProject *project, int event);
};

const char *projectEventText(int event);
const char *beamShapeText(int code);
const char *nodeTypeText(int code);
const char *prismKindText(int code);
const char *outlineText(int code);
const char *beamGeometryText(int code);
const char *categoryText(int code);
