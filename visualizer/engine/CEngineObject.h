#pragma once

#include "CBoundingBox.h"

#include <QMatrix4x4>
#include <QVector3D>

class CVscaObject;

// The render-side half of a scene object: its world matrix and bounding box.
// Created for a scene object when it joins the project, owned and deleted by
// the scene object.
class CEngineObject
{
public:
    explicit CEngineObject(CVscaObject *sceneObject);
    virtual ~CEngineObject();
    CEngineObject(const CEngineObject &) = delete;
    CEngineObject &operator=(const CEngineObject &) = delete;

    // Twice the half extents of the recursive local box.
    virtual QVector3D size();
    // The box (with the children's when recursive, in world or local space);
    // also kept as the cached box.
    virtual CBoundingBox boundingBox(bool recursive, bool world);
    // Recomputes the world matrix from the parent's, then the children's.
    virtual void updateMatrix(const QMatrix4x4 &parentMatrix);
    // The per-tick step (lights and motors).
    virtual void update();

    QVector3D position() const { return modelMatrix.column(3).toVector3D(); }
    // Turns the scene object so that it points at a world position.
    void aimAt(const QVector3D &target);
    CVscaObject *sceneObject() const { return object; }
    const QMatrix4x4 &matrix() const { return modelMatrix; }
    const CBoundingBox &cachedBox() const { return box; }

protected:
    // translate(position) * rotate(orientation) * rotate(rotation offset) * scale.
    QMatrix4x4 localMatrix() const;
    void updateChildren();
    void mergeChildren(CBoundingBox &result, bool world);

    QMatrix4x4 modelMatrix;
    CVscaObject *object;
    CBoundingBox box;
    QMatrix4x4 boxMatrix;
};

// Angles in degrees reduced into [0, 360).
float wrap360(float degrees);
