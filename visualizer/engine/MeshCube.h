#pragma once

#include "Mesh.h"

// A box centred on the origin: 36 indices of triangles, or 18 tracing its
// twelve edges for a line primitive.
class MeshCube : public Mesh
{
public:
    static MeshCube *create(float sizeX = 1.0f, float sizeY = 1.0f, float sizeZ = 1.0f, unsigned int primitive = 0x0004);
    void build();

private:
    MeshCube(float x, float y, float z, unsigned int primitive);
    float sx;
    float sy;
    float sz;
};
