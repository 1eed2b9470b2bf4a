#pragma once

#include <QOpenGLFramebufferObject>
#include <QSize>

#include <memory>

class CShader;
class Mesh;

// The state of the beam-volume pass (CEngine::renderBeamVolumes): the beam
// length, the round cone and box meshes of the volumes, the targets that
// accumulate the beams seen from outside and from inside their volume
// (remade with the output size), the outlines of a frame's volumes, the
// copy of the target's depth for their depth test and the programs of the
// frame being drawn. GL names are made and deleted by the engine.
class CBeamRenderer
{
public:
    CBeamRenderer();
    ~CBeamRenderer();
    CBeamRenderer(const CBeamRenderer &) = delete;
    CBeamRenderer &operator=(const CBeamRenderer &) = delete;

    float length = 100000.0f;
    std::unique_ptr<Mesh> cone;
    std::unique_ptr<Mesh> box;
    std::unique_ptr<QOpenGLFramebufferObject> front;
    std::unique_ptr<QOpenGLFramebufferObject> inside;
    // Whether this frame drew into inside (it is composed only then).
    bool insideDrawn = false;
    unsigned int hullArray = 0;
    unsigned int hullBuffer = 0;
    unsigned int depthTexture = 0;
    QSize depthSize;
    CShader *frontProgram = nullptr;
    CShader *insideProgram = nullptr;
};
