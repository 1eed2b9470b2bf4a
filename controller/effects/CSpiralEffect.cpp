/*
 * Paints one-pixel rings around the centre, all with the same conical gradient but each at its own
 * angle, so the gradient's edges line up as spiral arms. The frame number turns the whole picture.
 */
#include "CSpiralEffect.h"

#include "QEffectParameter.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>

CSpiralEffect::CSpiralEffect(const CEffectDescriptor &descriptor)
    : CEffectColor(descriptor)
{
    m_radius = new QEffectParameter(30, 0, 200, QStringLiteral("Radius"), this, 10);
    m_armCount = new QEffectParameter(1, 1, 10, QStringLiteral("Arm count"), this, 11);
    m_gradientAmount = new QEffectParameter(1.0f, 0.0f, 1.0f, QStringLiteral("Gradient"), this, 12);
    setBlend(m_gradientAmount->floatValue());
}

CSpiralEffect::~CSpiralEffect()
{
    abortComputation();
}

void CSpiralEffect::parameterChanged(QEffectParameter *parameter)
{
    if (!parameter || parameter == m_gradientAmount)
        setBlend(m_gradientAmount->floatValue());
    CEffectColor::parameterChanged(parameter);
}

void CSpiralEffect::drawFrame(int frame)
{
    if (!takeGuardedFrame())
        return;
    QImage *image = backImage(frame, 0);
    const int n = computedFrameCount();
    if (!image || n <= 0)
        return;
    const int w = int(frameWidth());
    const int h = int(frameHeight());
    const QPointF centre(w / 2, h / 2);
    const int arms = std::max(1, m_armCount->intValue());
    QConicalGradient cone(centre, 0.0);
    for (int i = 0; i < arms; ++i) {
        cone.setColorAt(double(i) / arms, fullLevelColour());
        // Ending just before the next arm's start keeps a hard edge, because a second stop at the
        // same position would replace the first. Two arms have stops at 0, 0.4999, 0.5 and 0.9999.
        cone.setColorAt(double(i + 1) / arms - 0.0001, paletteColour(65535));
    }
    cone.setColorAt(1.0, paletteColour(65535));

    image->fill(QColor::fromRgba64(0, 0, 0, 65535));
    // 100 frames turn by 3.6 degrees each, so the frame after the last would match frame 0.
    const double a0 = double(frame) * 360.0 / n;
    // Whole degrees per ring: radius 30 gives 3, and below 10 the arms are straight.
    const int twist = m_radius->intValue() / 10;
    {
        QPainter painter(image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::NoPen);
        for (int i = 0; i < w; ++i) {
            QPainterPath ring;
            ring.addEllipse(centre, i + 1, i + 1);
            // The path's default odd-even rule cuts the inner circle out of the outer one.
            ring.addEllipse(centre, i, i);
            cone.setAngle(a0 + i * twist);
            painter.fillPath(ring, cone);
        }
    }
    applyTransform(*image);
}
