#include "CRack.h"

CRack::~CRack() = default;

KVLTime CRack::durationTime() const
{
    return KVLTime(1);
}

void CRack::activate()
{
}

void CRack::deactivate()
{
}
