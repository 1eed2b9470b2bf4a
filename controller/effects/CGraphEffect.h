#pragma once

#include "CEffectColor.h"
#include <QVector>
// A sine wave of short columns scrolling over the grid; each column is lit
// in the middle and dark at its ends.
class CGraphEffect : public CEffectColor
{
    Q_OBJECT

public:
    explicit CGraphEffect(const CEffectDescriptor &descriptor);
    ~CGraphEffect() override;

    void parameterChanged(QEffectParameter *parameter) override;
    void drawFrame(int frame) override;
    int layerCount() const override;

private:
    QEffectParameter *m_height;
    QEffectParameter *m_width;
    QEffectParameter *m_pitch;
    QEffectParameter *m_frequency;
    QEffectParameter *m_amplitude;
    QEffectParameter *m_offset;
    // One column image per palette colour after the first.
    QVector<QImage> m_columns;
};
