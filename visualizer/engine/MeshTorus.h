#pragma once

#include "Mesh.h"

// A ring around the Z axis in the XY plane, or half of one.
class MeshTorus : public Mesh
{
public:
    static MeshTorus *create(float tubeRadius, float ringRadius, int ringSegments, int tubeSegments, bool half);
    void build();
    int ringSteps() const { return half ? ringSegments / 2 : ringSegments; }

private:
    MeshTorus(float tube, float ring, int ringSegments, int tubeSegments, bool half);
    float tubeRadius;
    float ringRadius;
    int ringSegments;
    int tubeSegments;
    bool half;
};
