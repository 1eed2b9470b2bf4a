#pragma once

#include <QQuaternion>
#include <QVector3D>

// The transform of one scene object as an edit sets it. An identity
// orientation sets none of its own (the Euler angles give it); a scale of
// (-1, -1, -1) gives none (the size is used instead); a size of (-1, -1, -1)
// gives none either.
struct SObjectTransform
{
    QVector3D position;
    QVector3D rotation;
    QQuaternion orientation;
    QVector3D scale = QVector3D(-1.0f, -1.0f, -1.0f);
    QVector3D size = QVector3D(-1.0f, -1.0f, -1.0f);
};
