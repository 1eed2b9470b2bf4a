#pragma once

#include "Mesh.h"

// A horizontal plane at a height, centred in X and Z, with texture
// coordinates from 0 to 1 over each side.
class MeshPlane : public Mesh
{
public:
    static MeshPlane *create(float sizeX = 1.0f, float sizeZ = 1.0f, int segmentsX = 1, int segmentsZ = 1,
                             float heightY = 0.0f);
    void build();

private:
    MeshPlane(float sx, float sz, int nx, int nz, float y);
    float sizeX;
    float sizeZ;
    int segmentsX;
    int segmentsZ;
    float heightY;
};
