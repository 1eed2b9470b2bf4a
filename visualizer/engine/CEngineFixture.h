#pragma once

#include "CEngineObject.h"

class CEngineMotor;

// The engine object of a fixture body; knows its pan and tilt axes.
class CEngineFixture : public CEngineObject
{
public:
    using CEngineObject::CEngineObject;

    CEngineMotor *panAxis = nullptr;
    CEngineMotor *tiltAxis = nullptr;
};
