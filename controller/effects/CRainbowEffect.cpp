/*
 * Fills the grid with a repeating linear gradient whose start point moves with the frame number.
 * The palette size and the colour width set the gradient's length, and the angle sets its
 * direction.
 */
#include "CRainbowEffect.h"

#include "QEffectParameter.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>

CRainbowEffect::CRainbowEffect(const CEffectDescriptor &descriptor)
    : CEffectColor(descriptor)
{
    m_colorWidth = new QEffectParameter(0.0f, 0.0f, 1.0f, QStringLiteral("Color width"), this, 10);
    m_angle = new QEffectParameter(0, 0, 360, QStringLiteral("Angle"), this, 11);
    m_gradientAmount = new QEffectParameter(1.0f, 0.0f, 1.0f, QStringLiteral("Gradient"), this, 12);
    setBlend(m_gradientAmount->floatValue());
    setAntialias(true);
}

CRainbowEffect::~CRainbowEffect()
{
    abortComputation();
}

void CRainbowEffect::parameterChanged(QEffectParameter *parameter)
{
    if (!parameter || parameter == m_gradientAmount)
        setBlend(m_gradientAmount->floatValue());
    CEffectColor::parameterChanged(parameter);
}

void CRainbowEffect::drawFrame(int frame)
{
    if (!takeGuardedFrame())
        return;
    QImage *image = backImage(frame, 0);
    const int n = computedFrameCount();
    if (!image || n <= 0)
        return;
    const float w = float(frameWidth());
    const int colours = paletteParameter()->colorsValue().size();
    // Width 0 fits the gradient to the grid width and 1 stretches it to one grid width per colour:
    // 10 columns, 4 colours and 0.5 give 25.
    const float length = w * float(colours - 1) * m_colorWidth->floatValue() + w;
    // Frame n would be shifted by exactly one length, which with the repeating spread looks like
    // frame 0, so the cycle loops without a jump.
    const float d = float(frame) / float(n) * length;
    const double theta = m_angle->intValue() * M_PI / 180.0;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    QLinearGradient gradient(QPointF(d * c, d * s), QPointF((length + d) * c, (length + d) * s));
    gradient.setSpread(QGradient::RepeatSpread);
    gradient.setColorAt(0.0, fullLevelColour());
    gradient.setColorAt(1.0, QColor::fromRgba64(65535, 65535, 0, 65535));
    {
        // The block ends the painter before applyTransform works on the same image.
        QPainter painter(image);
        painter.setRenderHint(QPainter::Antialiasing, antialias());
        painter.fillRect(image->rect(), gradient);
    }
    applyTransform(*image);
}
