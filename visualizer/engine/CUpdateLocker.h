#pragma once

// Scope guard over the render lock, and optionally the DMX-update lock
// (VscaLocks.h). It takes the DMX-update lock first, then the render lock, and
// releases what it took in the same order when the scope ends, also when an
// exception leaves it.
class CUpdateLocker
{
public:
    explicit CUpdateLocker(bool withDmxUpdate = true);
    ~CUpdateLocker();
    CUpdateLocker(const CUpdateLocker &) = delete;
    CUpdateLocker &operator=(const CUpdateLocker &) = delete;

private:
    bool dmxTaken = false;
    bool renderTaken = false;
};
