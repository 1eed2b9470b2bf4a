#include "VscaLocks.h"

#include <atomic>

namespace {
// The link's polling thread asks for the DMX lock while the GUI takes it.
std::atomic<int> vscaLocksDmxCount{0};
std::atomic<int> vscaLocksRenderCount{0};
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
