#pragma once

#include "Mesh.h"

// The light-volume pyramid of a spot projection: apex at the origin, square
// base at y = 1 from -1 to 1 in x and z.
class MeshPyramid : public Mesh
{
public:
    static MeshPyramid *create();

private:
    MeshPyramid() = default;
};
