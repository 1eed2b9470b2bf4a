#pragma once

#include "CEffectColor.h"

#include <QVector>

// A plasma of four summed cosine waves, two across the rows and two across
// the columns, their phases moving with the frame.
class CPlasmaEffect : public CEffectColor
{
    Q_OBJECT

public:
    explicit CPlasmaEffect(const CEffectDescriptor &descriptor);
    ~CPlasmaEffect() override;

    void parameterChanged(QEffectParameter *parameter) override;
    void drawFrame(int frame) override;

    // Fills the byte buffer (one value per pixel) for frame a.
    void plasmaFill(int frame);
    const QVector<quint8> &buffer() const { return m_buffer; }
    static int cosineEntry(int i);

private:
    QEffectParameter *m_sizeX;
    QEffectParameter *m_paramX;
    QEffectParameter *m_sizeY;
    QEffectParameter *m_paramY;
    QEffectParameter *m_speedX;
    QEffectParameter *m_paramSpeedY;
    QEffectParameter *m_speedY;
    QEffectParameter *m_paramSpeedX;
    QVector<quint8> m_buffer;
    int m_cosine[256];
};
