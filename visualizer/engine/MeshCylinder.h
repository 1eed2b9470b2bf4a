#pragma once

#include "Mesh.h"

// A cylinder (or cone, with a top radius of 0) along Y, centred on the
// origin, with its two caps. Every ring but the last has the bottom radius.
class MeshCylinder : public Mesh
{
public:
    static MeshCylinder *create(float bottomRadius = 0.5f, float topRadius = 0.5f, float height = 1.0f,
                                int segments = 20, int rings = 2);
    void build();

private:
    MeshCylinder(float bottom, float top, float height, int segments, int rings);
    float bottomRadius;
    float topRadius;
    float height;
    int segments;
    int rings;
};
