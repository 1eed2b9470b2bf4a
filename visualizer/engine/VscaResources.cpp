#include "VscaResources.h"

#include <QDir>

// Outside any namespace, as the resource initialiser requires.
static void vscaResourcesLoad()
{
    Q_INIT_RESOURCE(vscaengine);
    Q_INIT_RESOURCE(vscashaders);
}

void vscaInitResources()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    vscaResourcesLoad();
}
