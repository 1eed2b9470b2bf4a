#pragma once

#include "Mesh.h"

// Two triangles covering clip space (-1..1), with UV positions 0..1.
class FullScreenQuad : public Mesh
{
public:
    FullScreenQuad();
};
