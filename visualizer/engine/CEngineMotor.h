#pragma once

#include "CEngineObject.h"

class CVscaMotor;

// The engine object of a pan or tilt axis: follows the fixture's pan or tilt
// channels and turns towards the target with the motor's speed.
class CEngineMotor : public CEngineObject
{
public:
    explicit CEngineMotor(CVscaObject *sceneObject);

    void updateMatrix(const QMatrix4x4 &parentMatrix) override;
    // Reads the target angle from the fixture's DMX values.
    void update() override;
    // Moves the current angle one tick towards the target.
    void animate();
    // Sets the current angle, held within the motor's range; a change marks
    // the project's matrices dirty.
    void setAngle(float angle);
    float angle() const { return currentAngle; }
    float target() const { return targetAngle; }
    float speed() const { return currentSpeed; }
    CVscaMotor *motor() const;

private:
    float targetAngle = 0.0f;
    float currentAngle = 0.1f;
    float currentSpeed = 0.0f;
};
