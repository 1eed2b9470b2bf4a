#pragma once

class CFXLChannelPicture;

// The moving state of one wheel (channel picture) in one patched fixture,
// driven by the beam simulation.
class CFXLWheelState
{
public:
    explicit CFXLWheelState(CFXLChannelPicture *wheel);

    float getShownPosition() const { return position + shakeOffset; }
    void setPosition(float value);
    // Keeps the angle in [0, 360); marks the state changed when it differs.
    void setRotationAngle(float value);
    float getRotationAngle() const { return rotationAngle; }
    // Stops every movement; the shake phase and offset stay.
    void clearMotion();

    float target;
    float shakePhase;
    float shakeOffset;
    float shakeSpeed;
    bool shaking;
    float rotationSpeed;
    float maxScrollSpeed;
    float maxRotationSpeed;
    float minScrollSpeed;
    float minRotationSpeed;
    float scrollStep;
    bool changed;
    CFXLChannelPicture *picture;
    float position;
    float rotationAngle;
};
