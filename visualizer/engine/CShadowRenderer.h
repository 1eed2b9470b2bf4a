#pragma once

#include "CBoundingBox.h"

#include <QVector>
#include <QtGlobal>

class CEngineLight;
class CEngineObject3D;
class CVscaObject;
class Mesh;

// The state of the shadow-map pass (CEngine::renderShadowMaps): what may
// throw a shadow this frame, the instanced draws of the lights' maps and
// the array target in which several maps are drawn at once. The engine
// creates it with itself and runs the pass; the GL names held here are
// made and deleted by the engine, in its context.
class CShadowRenderer
{
public:
    CShadowRenderer();
    ~CShadowRenderer();
    CShadowRenderer(const CShadowRenderer &) = delete;
    CShadowRenderer &operator=(const CShadowRenderer &) = delete;

    // What may throw a shadow this frame, with its box in the world, found
    // once for all the lights.
    struct Caster
    {
        CVscaObject *object;
        CEngineObject3D *engineObject;
        CBoundingBox box;
        // Index into meshes.
        int mesh;
    };
    // One instanced draw: copies of one mesh at an offset of the frame's
    // matrices (16 floats a copy).
    struct Draw
    {
        int mesh;
        int count;
        qintptr offset;
    };
    // The run of draws that one light's map takes.
    struct MapDraws
    {
        CEngineLight *light;
        int first;
        int count;
    };

    QVector<Caster> casters;
    QVector<Mesh *> meshes;
    QVector<QVector<int>> meshCasters;
    QVector<Draw> draws;
    QVector<MapDraws> mapDraws;
    QVector<float> matrices;
    unsigned int instanceBuffer = 0;
    // Several lights' maps are drawn as the layers of one array target
    // (one pass of the rasteriser for all of them) and then copied into
    // the lights' own maps.
    int layers = 0;
    unsigned int layerColour = 0;
    unsigned int layerDepth = 0;
    unsigned int layerFramebuffer = 0;
    unsigned int layerReadFramebuffer = 0;
};
