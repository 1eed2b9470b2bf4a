/*
 * Runs one frame of a particle kind: emit, draw, step, count. While warming up, only the particle
 * state moves on and no image is touched.
 */
#include "CEffectParticleKind.h"

#include <QPainter>

CEffectParticleKind::CEffectParticleKind(const CEffectDescriptor &descriptor)
    : CEffectColor(descriptor)
{
    m_particles.setEffect(this);
}

CEffectParticleKind::~CEffectParticleKind()
{
    // m_particles is destroyed before the base destructor runs, so the computation that uses it
    // has to end here.
    abortComputation();
}

int CEffectParticleKind::layerCount() const
{
    return 2;
}

void CEffectParticleKind::parameterChanged(QEffectParameter *parameter)
{
    m_particles.clear();
    CEffectColor::parameterChanged(parameter);
}

void CEffectParticleKind::drawFrame(int frame)
{
    if (isWarmingUp()) {
        emitForFrame(frame);
        m_particles.step();
        countFrame();
        return;
    }
    QImage *layer = backImage(frame, 1);
    if (!layer)
        return;
    layer->fill(zeroLevelColour());
    emitForFrame(frame);
    {
        // The inner block ends the painter before applyTransform works on the same image.
        QPainter painter(layer);
        // Shapes are filled only: an outline in the default pen would darken
        // their edges.
        painter.setPen(Qt::NoPen);
        m_particles.draw(painter);
    }
    m_particles.step();
    countFrame();
    applyTransform(*layer);
}
