/*
 * Moves a pan or tilt axis in separate steps: update() turns DMX values into a target angle,
 * animate() brings the current angle one tick closer, and updateMatrix() puts that angle into the
 * world matrix. The steps share only the stored angles, so animate() keeps heading for the last
 * target when update() finds nothing to read. setAngle() marks the project's matrices dirty rather
 * than rebuilding them itself.
 */
#include "CEngineMotor.h"

#include "CFXLBeam.h"
#include "CFXLChannel.h"
#include "CFXLFixture.h"
#include "CFXLPreset.h"
#include "CVscaFixture.h"
#include "CVscaMotor.h"
#include "CVscaProject.h"
#include "IVscaHost.h"

#include <QQuaternion>

#include <cmath>

CEngineMotor::CEngineMotor(CVscaObject *sceneObject)
    : CEngineObject(sceneObject)
{
}

CVscaMotor *CEngineMotor::motor() const
{
    return dynamic_cast<CVscaMotor *>(object);
}

void CEngineMotor::updateMatrix(const QMatrix4x4 &parentMatrix)
{
    CVscaMotor *m = motor();
    if (!m) {
        CEngineObject::updateMatrix(parentMatrix);
        return;
    }
    float pitch = m->rotation.y();
    float yaw = m->rotation.x();
    float roll = m->rotation.z();
    // Axis 1 turns about Y, 2 about X and 3 about Z; with another value the current angle has no
    // effect on the matrix.
    if (m->axis == 1)
        yaw += currentAngle;
    else if (m->axis == 2)
        pitch += currentAngle;
    else if (m->axis == 3)
        roll += currentAngle;
    QMatrix4x4 local;
    local.translate(m->position);
    local.rotate(CVscaObject::orientationFromEuler(m->rotation));
    local.rotate(QQuaternion::fromEulerAngles(pitch, yaw, roll));
    local.scale(m->scale);
    modelMatrix = parentMatrix * local;
    updateChildren();
}

void CEngineMotor::update()
{
    CVscaMotor *m = motor();
    CVscaFixture *fixture = m ? m->ownerFixture : nullptr;
    if (!fixture || !fixture->patched)
        return;
    CFXLFixture *profile = fixture->getFXLFixture();
    CFXLBeam *beam = profile ? profile->getBeam(0) : nullptr;
    if (!beam)
        return;
    int kind = 0;
    if (m->name == QLatin1String("pan"))
        kind = 63;
    else if (m->name == QLatin1String("tilt"))
        kind = 64;
    if (!kind)
        return;
    const int start = fixture->getDmxAddress().getAbsoluteChannel();
    // The loops do not stop at a match, so the last matching preset sets the target.
    for (CFXLChannel *channel : beam->getChannels()) {
        if (!channel || channel->getNumberOfPresets() == 0)
            continue;
        for (CFXLPreset *preset : channel->getPresets(-1)) {
            if (!preset || preset->type != kind)
                continue;
            const int coarse = vscaDmxValueAt(start + channel->index);
            float f;
            // With a separate partner channel the value has 16 bits: coarse 128 and fine 0 give
            // 32768 / 65535, about 0.5, which in a range of 0 to 540 is a target near 270.
            if (channel->isMsb() && channel->partnerIndex >= 0 && channel->partnerIndex != channel->index) {
                const int fine = vscaDmxValueAt(start + channel->partnerIndex);
                f = float(coarse * 256 + fine) / 65535.0f;
            } else {
                f = float(coarse) / 255.0f;
            }
            if ((kind == 63 && fixture->isPanInverted()) || (kind == 64 && fixture->isTiltInverted()))
                f = 1.0f - f;
            targetAngle = m->minAngle + (m->maxAngle - m->minAngle) * f;
        }
    }
}

void CEngineMotor::animate()
{
    CVscaMotor *m = motor();
    if (!m)
        return;
    const float d = targetAngle - currentAngle;
    if (d == 0.0f)
        return;
    // Proportional slowing alone would only creep up on the target, so the last degree is taken in
    // one step.
    if (std::fabs(d) < 1.0f) {
        currentSpeed = 0.0f;
        setAngle(targetAngle);
        return;
    }
    if (m->ownerFixture && m->ownerFixture->libraryFamily() == 1) {
        setAngle(targetAngle);
        return;
    }
    const float s = d > 0.0f ? 1.0f : -1.0f;
    if (std::fabs(d) < 30.0f) {
        currentSpeed = std::fabs(d) / 30.0f * s;
    } else {
        if (currentSpeed != s) {
            // The speed factor changes by 0.1 a tick, so a start from rest reaches full speed on
            // the ninth tick; the small tolerance absorbs float rounding.
            currentSpeed += currentSpeed > s ? -0.1f : 0.1f;
            if (std::fabs(currentSpeed - s) < 0.1f + 1.0e-5f)
                currentSpeed = s;
        }
    }
    // At 100 degrees per second and full speed one tick turns 100 * 0.032 * 1.2 = 3.84 degrees.
    const float next = currentAngle + m->degreesPerSecond * currentSpeed * 32.0f / 1000.0f * 1.2f;
    if (next != currentAngle)
        setAngle(next);
}

void CEngineMotor::setAngle(float value)
{
    if (value == currentAngle)
        return;
    CVscaMotor *m = motor();
    // Ordering the limits first lets a motor have its minimum angle above its maximum, which
    // qBound alone does not allow.
    currentAngle = m ? qBound(qMin(m->minAngle, m->maxAngle), value, qMax(m->minAngle, m->maxAngle)) : value;
    CVscaProject::current()->matricesDirty = true;
}
