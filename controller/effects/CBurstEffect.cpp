/*
 * Paints expanding rings with a repeating radial gradient. The position in the cycle sets both the
 * place of the colour edge and the palette position at the ends, so each frame follows from its
 * number alone.
 */
#include "CBurstEffect.h"

#include "QEffectParameter.h"

#include <QPainter>
#include <QRadialGradient>

CBurstEffect::CBurstEffect(const CEffectDescriptor &descriptor)
    : CEffectColor(descriptor)
{
    m_colorWidth = new QEffectParameter(50, 10, 900, QStringLiteral("Color Width"), this, 10);
    m_gradientAmount = new QEffectParameter(1.0f, 0.0f, 1.0f, QStringLiteral("Gradient"), this, 11);
    setBlend(m_gradientAmount->floatValue());
}

CBurstEffect::~CBurstEffect()
{
    abortComputation();
}

void CBurstEffect::parameterChanged(QEffectParameter *parameter)
{
    // A null parameter also refreshes the blend.
    if (!parameter || parameter == m_gradientAmount)
        setBlend(m_gradientAmount->floatValue());
    CEffectColor::parameterChanged(parameter);
}

void CBurstEffect::drawFrame(int frame)
{
    QImage *image = backImage(frame, 0);
    const int n = computedFrameCount();
    if (!image || n <= 0)
        return;
    const float e = float(frame) / float(n);
    // With frame 1 of 4, e is 0.25 and f is 49151. Stops 0 and 1 share that colour, so repeated
    // rings join without a seam.
    const int f = int((1.0f - e) * 65535.0f);
    QRadialGradient gradient(QPointF(frameWidth() * 0.5, frameHeight() * 0.5), m_colorWidth->intValue());
    gradient.setSpread(QGradient::RepeatSpread);
    gradient.setColorAt(0.0, paletteColour(f));
    // Frame 0 has no room for a stop before the edge.
    if (e - 0.00001f >= 0.0f)
        gradient.setColorAt(qreal(e - 0.00001f), paletteColour(65535));
    gradient.setColorAt(qreal(e), fullLevelColour());
    gradient.setColorAt(1.0, paletteColour(f));
    {
        QPainter painter(image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.fillRect(image->rect(), gradient);
    }
    applyTransform(*image);
}
