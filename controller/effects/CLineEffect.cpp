/*
 * Sends two bars per palette colour across a band of the grid in opposite directions. drawFrame()
 * derives the positions from the frame number alone and keeps no state between frames.
 */
#include "CLineEffect.h"

#include "CEffectKindPalette.h"
#include "QEffectParameter.h"

#include <QPainter>

CLineEffect::CLineEffect(const CEffectDescriptor &descriptor)
    : CEffectColor(descriptor)
{
    m_size = new QEffectParameter(2, 2, 20, QStringLiteral("Size"), this, 10);
    CEffectKindPalette::apply(this, CEffectKindPalette::blackAndRainbow(), 2, 10);
}

CLineEffect::~CLineEffect()
{
    abortComputation();
}

void CLineEffect::parameterChanged(QEffectParameter *parameter)
{
    CEffectColor::parameterChanged(parameter);
}

void CLineEffect::drawFrame(int frame)
{
    if (!takeGuardedFrame())
        return;
    QImage *image = backImage(frame, 0);
    const int n = computedFrameCount();
    const int colours = paletteParameter()->colorsValue().size();
    if (!image || n <= 0 || colours < 2)
        return;
    const int w = int(frameWidth());
    const int h = int(frameHeight());
    const int size = m_size->intValue();
    image->fill(fullLevelColour());
    // Subtracting the bar size keeps the rightmost bar inside the grid: width 20, size 2 and 4
    // colours give bands of 6, and the last bar covers 18 to 19.
    const int s = (w - size) / (colours - 1);
    if (s > 0) {
        int half = n / 2;
        if (half < 2)
            half = 1;
        // With 100 frames and bands of 6, d is 3 at frame 25, where both bars of a band meet. The
        // pass repeats after half the frames.
        const int d = int((qint64(s) * frame / half) % s);
        QPainter painter(image);
        for (int i = 0; i <= colours - 2; ++i) {
            const QColor c = paletteColour(i + 1);
            painter.fillRect(QRect(i * s + d, 0, size, h), c);
            painter.fillRect(QRect((i + 1) * s - d, 0, size, h), c);
        }
    }
    applyTransform(*image);
}
