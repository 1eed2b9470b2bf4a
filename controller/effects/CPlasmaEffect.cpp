/*
 * Draws a plasma by adding four waves from a cosine table into a byte buffer and using each byte
 * as a palette position. drawFrame calls plasmaFill and then colours the image from m_buffer. All
 * frames share that buffer, so they must be drawn one after another.
 */
#include "CPlasmaEffect.h"

#include "QEffectParameter.h"

#include <QRgba64>

#include <cmath>

CPlasmaEffect::CPlasmaEffect(const CEffectDescriptor &descriptor)
    : CEffectColor(descriptor)
{
    m_sizeX = new QEffectParameter(1, 0, 20, QStringLiteral("Size X"), this, 10);
    m_paramX = new QEffectParameter(2, 0, 20, QStringLiteral("Param"), this, 11);
    m_sizeY = new QEffectParameter(1, 0, 20, QStringLiteral("Size Y"), this, 12);
    m_paramY = new QEffectParameter(2, 0, 20, QStringLiteral("Param"), this, 13);
    m_speedX = new QEffectParameter(-1, -5, 5, QStringLiteral("Speed X"), this, 14);
    m_paramSpeedY = new QEffectParameter(2, -5, 5, QStringLiteral("Param"), this, 15);
    m_speedY = new QEffectParameter(1, -5, 5, QStringLiteral("Speed Y"), this, 16);
    m_paramSpeedX = new QEffectParameter(-1, -5, 5, QStringLiteral("Param"), this, 17);
    setBlend(1.0f);
    setCyclic(true);
    for (int i = 0; i < 256; ++i)
        m_cosine[i] = cosineEntry(i);
}

CPlasmaEffect::~CPlasmaEffect()
{
    abortComputation();
}

int CPlasmaEffect::cosineEntry(int i)
{
    // The factor is about 2 * pi / 128, so the 256 entries hold two full periods, with values from
    // -30 to 30.
    return int(std::cos(i * 0.04908734375) * 30.0);
}

void CPlasmaEffect::parameterChanged(QEffectParameter *parameter)
{
    // Every size change ends here (with the computation stopped), so the
    // buffer always matches the grid.
    m_buffer = QVector<quint8>(int(frameWidth() * frameHeight()), 0);
    CEffectColor::parameterChanged(parameter);
}

void CPlasmaEffect::plasmaFill(int frame)
{
    const int w = int(frameWidth());
    const int h = int(frameHeight());
    if (m_buffer.size() != w * h)
        m_buffer = QVector<quint8>(w * h, 0);
    const int n = std::max(1, frameCount());
    // Runs from 0 to 127 over the cycle, one period of the table, so whole-number speeds loop
    // without a jump; frame 25 of 100 gives 32. The byte casts below wrap at 256, two periods, so
    // negative speeds work too: 32 * -1 becomes 224.
    const quint8 d = quint8(int(float(frame) / float(n) * 128.0f));
    const quint8 rowA = quint8(d * m_speedX->intValue());
    const quint8 rowB = quint8(d * m_paramSpeedX->intValue());
    const quint8 colA = quint8(d * m_speedY->intValue());
    const quint8 colB = quint8(d * m_paramSpeedY->intValue());
    const int sizeX = m_sizeX->intValue();
    const int paramX = m_paramX->intValue();
    const int sizeY = m_sizeY->intValue();
    const int paramY = m_paramY->intValue();
    for (int y = 0; y < h; ++y) {
        const quint8 a = quint8(rowA + y * sizeY);
        const quint8 b = quint8(rowB + y * paramY);
        const int rows = m_cosine[a] + m_cosine[b];
        quint8 *line = m_buffer.data() + y * w;
        for (int x = 0; x < w; ++x) {
            const quint8 c = quint8(colA + x * sizeX);
            const quint8 e = quint8(colB + x * paramX);
            // The sum lies between -120 and 120 and wraps into a byte: -10 becomes 246, near the
            // end of the cyclic palette.
            line[x] = quint8(rows + m_cosine[c] + m_cosine[e]);
        }
    }
}

void CPlasmaEffect::drawFrame(int frame)
{
    if (!takeGuardedFrame())
        return;
    QImage *image = backImage(frame, 0);
    if (!image)
        return;
    plasmaFill(frame);
    const int w = image->width();
    const int h = image->height();
    // The buffer follows the grid; an image of another size would be indexed wrongly, so it is
    // left undrawn.
    if (m_buffer.size() != w * h)
        return;
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgba64 *>(image->scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = paletteColour(256 * m_buffer.at(y * w + x)).rgba64();
    }
    applyTransform(*image);
}
