#include "ITouchDesigner.h"

namespace {
ITouchDesigner *g_currentTouchDesigner = nullptr;
}

ITouchDesigner::~ITouchDesigner()
{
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
