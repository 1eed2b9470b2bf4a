/*
 * Turns orbit, pan and pivot inputs into matrices that glide towards their goal. The input methods
 * change pitch, yaw, offset or pivot and leave the view alone; updateMatrices then takes one step
 * through nextView and derives the change flag, the boxes around the eye and the combined matrix
 * from it. isSettled tries the same step without storing it.
 */
#include "CCamera.h"

#include <QtMath>

#include <cmath>

// The floor brings far values in at once and the loops settle the ends: with b = 360, 725 becomes
// 5, -30 becomes 330 and 360 becomes 0. A b of 0 or less returns a unchanged.
float wrapValue(float a, float b)
{
    if (b <= 0.0f)
        return a;
    if (a > b || a < 0.0f)
        a -= std::floor(a / b) * b;
    while (a < 0.0f)
        a += b;
    while (a >= b)
        a -= b;
    return a;
}

CCamera::CCamera()
{
    reset();
}

// Pivot and current view stay as they are, so a camera in use glides back instead of jumping.
void CCamera::reset()
{
    offset = QVector3D(0.0f, -200.0f, 1000.0f);
    orthoReference = offset;
    lastOrbitInput = QVector2D();
    pitch = qDegreesToRadians(350.0f);
    yaw = 0.0f;
}

void CCamera::setViewTop()
{
    pitch = qDegreesToRadians(-90.0f);
    yaw = 0.0f;
}

void CCamera::setViewFront()
{
    pitch = 0.0f;
    yaw = 0.0f;
}

void CCamera::setViewYaw90()
{
    pitch = 0.0f;
    yaw = qDegreesToRadians(90.0f);
}

void CCamera::setViewYaw180()
{
    pitch = 0.0f;
    yaw = qDegreesToRadians(180.0f);
}

void CCamera::setViewYaw270()
{
    pitch = 0.0f;
    yaw = qDegreesToRadians(270.0f);
}

void CCamera::orbit(float a, float b)
{
    yaw = qDegreesToRadians(wrapValue(qRadiansToDegrees((b - lastOrbitInput.y()) * 0.2f + yaw), 360.0f));
    pitch = qDegreesToRadians(wrapValue(qRadiansToDegrees((a - lastOrbitInput.x()) * 0.2f + pitch), 360.0f));
    // Mirrors the pitch so that tipping over the top shows at the two ends of the range: a pitch
    // of 100 degrees gives e = 80 and is held at 90, one of 260 gives 280 and is held at 270.
    const float e = wrapValue(180.0f - qRadiansToDegrees(pitch), 360.0f);
    if (e > 270.0f)
        pitch = 4.712389f;
    else if (e < 90.0f)
        pitch = 1.5707964f;
    lastOrbitInput = QVector2D(a, b);
}

void CCamera::move(float dx, float dy, float dz)
{
    offset += QVector3D(dx, dy, -dz);
}

// nextView puts the pivot at offset in view space, so the new offset is the place where the
// current view already shows the point.
void CCamera::setPivot(const QVector3D &point)
{
    if (point == pivot)
        return;
    pivot = point;
    QMatrix4x4 m = view;
    m.translate(point);
    offset = m.column(3).toVector3D();
}

void CCamera::updateMatrices(bool orthographic, float width, float height)
{
    if (!(width > 0.0f) || !(height > 0.0f))
        return;
    projection.setToIdentity();
    if (orthographic) {
        projectionMode = 0;
        const float a = orthoReference.z() * 0.005f;
        projection.ortho(-width * a / 2.0f, width * a / 2.0f, -height * a / 2.0f, height * a / 2.0f, -10000.0f, 10000.0f);
    } else {
        projectionMode = 1;
        projection.perspective(45.0f, width / height, 50.0f, 80000.0f);
    }
    // Offsets in front of the eye have positive z, while perspective and ortho look along negative
    // z. The flip also reverses the winding of triangles on screen.
    projection.scale(1.0f, 1.0f, -1.0f);
    view = nextView();
    changed = view != previousView;
    if (changed) {
        const QVector3D eye = position();
        farBox = CBoundingBox::fromMinMax(eye - QVector3D(50, 50, 50), eye + QVector3D(50, 50, 50));
        eyeBox = CBoundingBox::fromMinMax(eye - QVector3D(5, 5, 5), eye + QVector3D(5, 5, 5));
    }
    viewProjection = projection * view;
    previousView = view;
}

QMatrix4x4 CCamera::nextView() const
{
    QMatrix4x4 target;
    target.translate(offset);
    target.rotate(qRadiansToDegrees(pitch), 1.0f, 0.0f, 0.0f);
    target.rotate(qRadiansToDegrees(yaw), 0.0f, 1.0f, 0.0f);
    target.translate(-pivot);
    QMatrix4x4 next = view;
    float *v = next.data();
    const float *g = target.constData();
    // Keeps 60 % of the remaining difference per step: 100 away becomes 60, then 36. Below a
    // millionth the element takes the goal's value.
    for (int i = 0; i < 16; ++i) {
        v[i] = g[i] + 0.6f * (v[i] - g[i]);
        if (std::fabs(v[i] - g[i]) < 1.0e-6f)
            v[i] = g[i];
    }
    next.optimize();
    return next;
}

bool CCamera::isSettled() const
{
    return nextView() == view;
}

QVector3D CCamera::position() const
{
    const QVector3D t = -view.column(3).toVector3D();
    return view.transposed().mapVector(t);
}

int CCamera::facing() const
{
    const float p = qRadiansToDegrees(pitch);
    const float y = qRadiansToDegrees(yaw);
    auto in = [](float v, float lo, float hi) { return v > lo && v < hi; };
    if (in(p, 45, 135) || in(p, -135, -45))
        return 5;
    if (in(p, 225, 315) || in(p, -315, -225))
        return 1;
    if ((y > 45 && y <= 135) || (y >= -135 && y < -45))
        return 3;
    if ((y > 135 && y <= 225) || (y >= -225 && y < -135))
        return 2;
    if ((y > 225 && y <= 315) || (y >= -315 && y < -225))
        return 4;
    return 0;
}

SCameraState CCamera::state() const
{
    SCameraState s;
    s.pitch = pitch;
    s.yaw = yaw;
    s.offset = offset;
    return s;
}

void CCamera::setState(const SCameraState &s)
{
    pitch = s.pitch;
    yaw = s.yaw;
    offset = s.offset;
}
