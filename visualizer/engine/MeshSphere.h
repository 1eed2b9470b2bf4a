#pragma once

#include "Mesh.h"

// A sphere centred on the origin, its pole on +Y.
class MeshSphere : public Mesh
{
public:
    static MeshSphere *create(float radius, float stacks, int slices);
    void build();

private:
    MeshSphere(float radius, int stacks, int slices);
    float radius;
    int stacks;
    int slices;
};
