#include "VscaLocks.h"

namespace {
int vscaLocksDmxCount = 0;
int vscaLocksRenderCount = 0;
} // namespace

void lockDmxUpdate()
{
    ++vscaLocksDmxCount;
}

void unlockDmxUpdate()
{
    --vscaLocksDmxCount;
}

bool isDmxUpdateUnlocked()
{
    return vscaLocksDmxCount == 0;
}

void lockRender()
{
    ++vscaLocksRenderCount;
}

void unlockRender()
{
    --vscaLocksRenderCount;
}

bool isRenderUnlocked()
{
    return vscaLocksRenderCount == 0;
}
