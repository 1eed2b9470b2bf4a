#include "CVscaDocumentLimits.h"

namespace {
int vscaLimitsDepth = 0;
int vscaLimitsObjects = 0;
} // namespace

void CVscaDocumentLimits::reset()
{
    vscaLimitsDepth = 0;
    vscaLimitsObjects = 0;
}

bool CVscaDocumentLimits::countObject()
{
    return ++vscaLimitsObjects <= maxObjects;
}

bool CVscaDocumentLimits::enter()
{
    return ++vscaLimitsDepth <= maxDepth;
}

void CVscaDocumentLimits::leave()
{
    if (vscaLimitsDepth > 0)
        --vscaLimitsDepth;
}

int CVscaDocumentLimits::depth()
{
    return vscaLimitsDepth;
}
