#pragma once

#include "CVscaObject.h"

// A motorised axis of a fixture (pan or tilt). Axis codes: 1 turns about Y,
// 2 about X, 3 about Z.
class CVscaMotor : public CVscaObject
{
public:
    CVscaMotor();

    void readXml(QXmlStreamReader &reader, int version) override;
    void writeXml(QXmlStreamWriter &writer) override;

    int axis = 2;
    float maxAngle = 360.0f;
    float minAngle = 0.0f;
    float degreesPerSecond = 120.0f;
    bool inverted = false;
};
