#pragma once

#include "CEffectParticleKind.h"

#include <QPointF>
#include <QVector>

// Motionless sparkles lighting up at random points and fading out.
class CSparklesEffect : public CEffectParticleKind
{
    Q_OBJECT

public:
    explicit CSparklesEffect(const CEffectDescriptor &descriptor);
    ~CSparklesEffect() override;

    void parameterChanged(QEffectParameter *parameter) override;

    // Adds the sparkles of frame a; returns how many were added.
    virtual int emitParticles(int frame);

    const QVector<QPointF> &positions() const { return m_positions; }

protected:
    // For kinds without the height parameter.
    CSparklesEffect(const CEffectDescriptor &descriptor, bool withHeight);
    // The candidate point of sparkle i at frame a.
    QPointF candidate(int i, int frame) const;
    int emitForFrame(int frame) override { return emitParticles(frame); }

    QEffectParameter *m_number;
    QEffectParameter *m_lifeSpan;
    QEffectParameter *m_sparkleWidth;
    QEffectParameter *m_sparkleHeight = nullptr;
    QVector<QPointF> m_positions;
};
