#include "CFXLWheelState.h"

#include <cmath>

CFXLWheelState::CFXLWheelState(CFXLChannelPicture *wheel)
    : target(0.0f)
    , shakePhase(0.0f)
    , shakeOffset(0.0f)
    , shakeSpeed(1.0f)
    , shaking(false)
    , rotationSpeed(0.0f)
    , maxScrollSpeed(360.0f)
    , maxRotationSpeed(360.0f)
    , minScrollSpeed(0.0f)
    , minRotationSpeed(0.0f)
    , scrollStep(0.0f)
    , changed(true)
    , picture(wheel)
    , position(0.0f)
    , rotationAngle(0.0f)
{
}

void CFXLWheelState::setPosition(float value)
{
    position = value;
    changed = true;
}

void CFXLWheelState::setRotationAngle(float value)
{
    if (!(value == rotationAngle))
        changed = true;
    float angle = std::fmod(value, 360.0f);
    if (angle < 0.0f)
        angle += 360.0f;
    rotationAngle = angle;
}

void CFXLWheelState::clearMotion()
{
    target = 0.0f;
    rotationSpeed = 0.0f;
    scrollStep = 0.0f;
    shaking = false;
}
