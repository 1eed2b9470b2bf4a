/*
 * Keeps one process-wide pointer to the current designer and answers the static queries through
 * it. The pointer does not own the designer.
 */
#include "ITouchDesigner.h"

#include "CSATouchDevice.h"
#include "CTouchControl.h"

namespace {
ITouchDesigner *g_currentTouchDesigner = nullptr;
}

ITouchDesigner::~ITouchDesigner()
{
    // Another designer may have registered since; only the current one may clear the pointer.
    if (g_currentTouchDesigner == this)
        g_currentTouchDesigner = nullptr;
}

ITouchDesigner *ITouchDesigner::current()
{
    return g_currentTouchDesigner;
}

void ITouchDesigner::setCurrent(ITouchDesigner *designer)
{
    g_currentTouchDesigner = designer;
}

CSATouchDevice *ITouchDesigner::currentDevice()
{
    return g_currentTouchDesigner ? g_currentTouchDesigner->touchDevice() : nullptr;
}

int ITouchDesigner::currentTheme()
{
    const CSATouchDevice *device = currentDevice();
    return device ? device->theme() : -1;
}

QString ITouchDesigner::deviceCaption(const CTouchControl *control)
{
    if (!control)
        return QString();
    // The control's own name wins, and the device is asked only when it is empty.
    if (!control->name().isEmpty())
        return control->name();
    const CSATouchDevice *device = currentDevice();
    return device ? device->controlText(control) : QString();
}
