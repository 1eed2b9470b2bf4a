#pragma once

#include "sDaliTarget.h"

#include <QList>

class CDaliAction;

// What a DALI action and the DALI control manager need of the DALI rack of
// a block (the rack itself belongs to the scene model): its action and the
// targets the block plays to. Read under the process-wide QTimerLocker.
class IDaliRack
{
public:
    virtual ~IDaliRack();

    virtual CDaliAction *daliAction() const = 0;
    virtual const QList<sDaliTarget> &daliTargets() const = 0;
};
