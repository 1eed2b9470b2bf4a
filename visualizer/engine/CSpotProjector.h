#pragma once

#include <memory>

class CShader;
class Mesh;

// The state of the spot-projection pass (CEngine::renderSpotProjections):
// the light-volume pyramid each light's picture is thrown through, the
// program of the pass being drawn and the outlines of a frame's
// projections (vertex array and buffer, made and deleted by the engine in
// its context).
class CSpotProjector
{
public:
    CSpotProjector();
    ~CSpotProjector();
    CSpotProjector(const CSpotProjector &) = delete;
    CSpotProjector &operator=(const CSpotProjector &) = delete;

    std::unique_ptr<Mesh> pyramid;
    CShader *program = nullptr;
    unsigned int outlineArray = 0;
    unsigned int outlineBuffer = 0;
};
