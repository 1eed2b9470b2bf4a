/*
 * Records each lock in a flag once taken, so the destructor releases just those this object holds.
 */
#include "CUpdateLocker.h"

#include "VscaLocks.h"

CUpdateLocker::CUpdateLocker(bool withDmxUpdate)
{
    if (withDmxUpdate) {
        lockDmxUpdate();
        dmxTaken = true;
    }
    lockRender();
    renderTaken = true;
}

CUpdateLocker::~CUpdateLocker()
{
    if (dmxTaken)
        unlockDmxUpdate();
    if (renderTaken)
        unlockRender();
}
