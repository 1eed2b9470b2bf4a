#pragma once

#include <QOpenGLFramebufferObject>
#include <QPair>
#include <QPoint>
#include <QVector>

#include <memory>

// The state of the beam-picture pass (CEngine::renderBeamTextures): the
// force flag (set at creation: every light's picture is drawn in the next
// pass, which clears it), the scratch target of the prism step, and the
// atlas in which a frame's pictures are drawn before they are copied into
// the lights' own targets.
class CBeamTextureRenderer
{
public:
    CBeamTextureRenderer();
    ~CBeamTextureRenderer();
    CBeamTextureRenderer(const CBeamTextureRenderer &) = delete;
    CBeamTextureRenderer &operator=(const CBeamTextureRenderer &) = delete;

    bool force = true;
    std::unique_ptr<QOpenGLFramebufferObject> prismScratch;
    std::unique_ptr<QOpenGLFramebufferObject> atlas;
    QVector<QPair<QOpenGLFramebufferObject *, QPoint>> copies;
    // Within the pass: the pictures wait in the atlas for one copy of them
    // all; a shape or gobo step called alone copies its own.
    bool batched = false;
};
