#pragma once

#include "KVLTime.h"

// Content holder of the show model: whatever plays inside a scene sits in a
// rack. The base has no content of its own: it lasts one engine tick and
// ignores activation; the rack kinds of the controller fill these in.
class CRack
{
public:
    CRack() = default;
    CRack(const CRack &) = delete;
    CRack &operator=(const CRack &) = delete;
    virtual ~CRack();

    // Length of the rack's content: one tick.
    virtual KVLTime durationTime() const;
    // Passed on by the owning scene when it is activated or deactivated.
    virtual void activate();
    virtual void deactivate();
};
