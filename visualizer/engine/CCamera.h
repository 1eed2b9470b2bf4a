#pragma once

#include "CBoundingBox.h"

#include <QMatrix4x4>
#include <QVector2D>
#include <QVector3D>

// The camera's five values that a recording restores.
struct SCameraState
{
    float pitch = 0.0f;
    float yaw = 0.0f;
    QVector3D offset;
};

// The orbit camera of a 3D view: it turns about a pivot, pans and moves
// towards it, and glides to each new view (40 % of the way per frame).
class CCamera
{
public:
    CCamera();

    void reset();
    void setViewTop();
    void setViewFront();
    void setViewYaw90();
    void setViewYaw180();
    void setViewYaw270();
    // Accumulated inputs in radians (0.2 degree per pixel of mouse travel).
    void orbit(float pitchInput, float yawInput);
    void move(float dx, float dy, float dz);
    // Moves the orbit centre without moving the view.
    void setPivot(const QVector3D &point);
    // Recomputes the matrices for an output of that size; a size of 0 (a
    // window of height 0) keeps the matrices as they are.
    void updateMatrices(bool orthographic, float width, float height);
    // Whether the next updateMatrices would leave the view as it is: the
    // camera has reached its inputs (a glide ends where the float steps
    // stop, not always exactly on them).
    bool isSettled() const;
    QVector3D position() const;
    // The side the camera looks from: 0 back, 1 bottom, 2 front, 3 left,
    // 4 right, 5 top.
    int facing() const;
    SCameraState state() const;
    void setState(const SCameraState &state);

    int projectionMode = 1;
    QVector3D offset;
    QVector3D orthoReference;
    QVector2D lastOrbitInput;
    float pitch;
    float yaw = 0.0f;
    CBoundingBox farBox;
    CBoundingBox eyeBox;
    bool changed = false;
    QMatrix4x4 view;
    QMatrix4x4 projection;
    QMatrix4x4 viewProjection;
    QVector3D pivot;
    QMatrix4x4 previousView;

private:
    // The view one glide step further towards the inputs.
    QMatrix4x4 nextView() const;
};

// a reduced into [0, b).
float wrapValue(float a, float b);
