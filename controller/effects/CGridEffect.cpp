/*
 * Paints nested frames of four bars that move inwards from the border and start again. Everything
 * is computed from the frame number and the current parameters, so parameterChanged() has nothing
 * to prepare. The inward distance comes from the grid width alone and serves the horizontal bars
 * too.
 */
#include "CGridEffect.h"

#include "CEffectKindPalette.h"
#include "QEffectParameter.h"

#include <QPainter>

CGridEffect::CGridEffect(const CEffectDescriptor &descriptor)
    : CEffectColor(descriptor)
{
    m_size = new QEffectParameter(1, 1, 5, QStringLiteral("Size"), this, 10);
    m_width = new QEffectParameter(2, 2, 20, QStringLiteral("Width"), this, 11);
    CEffectKindPalette::apply(this, CEffectKindPalette::blackAndRainbow(5), 2, 5);
}

CGridEffect::~CGridEffect()
{
    abortComputation();
}

void CGridEffect::parameterChanged(QEffectParameter *parameter)
{
    CEffectColor::parameterChanged(parameter);
}

void CGridEffect::drawFrame(int frame)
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
    image->fill(fullLevelColour());
    // Distance between neighbouring squares; it is 0 when the grid is narrower than twice the
    // size, and only the background is drawn.
    const int f = (w / 2) / m_size->intValue();
    if (f > 0) {
        const int width = m_width->intValue();
        const int squares = (w / f) / 2;
        const int g = (w - width + 1) / 2;
        const int t = width / 2;
        int half = n / 2;
        // Keeps the divisor at 1 or more when there is just one frame.
        if (half < 2)
            half = 1;
        if (g > 0) {
            QPainter painter(image);
            for (int i = 0; i < squares; ++i) {
                // Width 20, size 2 and bar width 2 give f = 5 and g = 9. With 100 frames, square 1
                // stands at 5 in frame 0 and at (5 + 4) % 9 = 0 in frame 25, back at the border.
                const int m = int((qint64(i) * f + qint64(frame) * g / half) % g);
                const QColor c = paletteColour((i % (colours - 1)) + 1);
                painter.fillRect(QRect(m - t, 0, width, h), c);
                painter.fillRect(QRect(w - t - m, 0, width, h), c);
                painter.fillRect(QRect(0, m - t, w, width), c);
                painter.fillRect(QRect(0, h - t - m, w, width), c);
            }
        }
    }
    applyTransform(*image);
}
