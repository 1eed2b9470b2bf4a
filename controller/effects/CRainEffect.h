#pragma once

#include "CEffectColor.h"
#include "CEffectParticle.h"

#include <QVector>

// Drops falling down the grid with a fading tail above their head, wrapping
// from the bottom back to the top.
class CRainEffect : public CEffectColor
{
    Q_OBJECT

public:
    explicit CRainEffect(const CEffectDescriptor &descriptor);
    ~CRainEffect() override;

    void parameterChanged(QEffectParameter *parameter) override;
    void drawFrame(int frame) override;
    int layerCount() const override;

    // Places count drops at their random start cells.
    void spawnDrops(int count);
    // Drop records: start (x, y), width and height, trail length, speed
    // factor (speed), fall per frame (vy), drift (vx), level factor (level).
    const QVector<CEffectParticle> &drops() const { return m_drops; }

private:
    void setUpDrops();

    QEffectParameter *m_number;
    QEffectParameter *m_speed;
    QEffectParameter *m_dropWidth;
    QEffectParameter *m_dropHeight;
    QEffectParameter *m_trail;
    QVector<CEffectParticle> m_drops;
};
