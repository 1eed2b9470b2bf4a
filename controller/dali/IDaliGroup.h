#pragma once

#include <QString>

class CDaliGroupAddr;

// What DALI targets and the DALI control manager read of a DALI group of
// the patch (the group itself belongs to the project): its name and its
// group address on a bus. A target finds the group through the UUID
// registry and casts the object found to this interface.
class IDaliGroup
{
public:
    virtual ~IDaliGroup();

    virtual QString daliGroupName() const = 0;
    virtual const CDaliGroupAddr &daliGroupAddress() const = 0;
};
