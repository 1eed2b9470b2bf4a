/*
 * Paints two opposite wings that turn about the centre of the image. Each wing is a pie slice
 * filled with a conical gradient, drawn on a canvas of twice the width and height, whose middle
 * part is then copied to the frame. The angle comes from the frame number, and the gradient is
 * turned with the slice.
 */
#include "CButterflyEffect.h"

#include "CEffectKindPalette.h"
#include "QEffectParameter.h"

#include <QConicalGradient>
#include <QPainter>
#include <QRgba64>

#include <algorithm>

CButterflyEffect::CButterflyEffect(const CEffectDescriptor &descriptor)
    : CEffectColor(descriptor)
{
    m_colorWidth = new QEffectParameter(100, 1, 100, QStringLiteral("Color Width"), this, 10);
    m_gradientShape = new QEffectParameter(0.5f, 0.0f, 1.0f, QStringLiteral("Gradient"), this, 11);
    m_clockwise = new QEffectParameter(true, QStringLiteral("Clockwise"), this, 12);
    const QColor top = (category() == 7 || category() == 8) ? QColor(Qt::white) : QColor(255, 0, 0);
    CEffectKindPalette::apply(this, {QKvlColor(QColor(Qt::black)), QKvlColor(QColor(Qt::black)), QKvlColor(top)}, 2, 3);
    setBlend(1.0f);
    setCyclic(false);
}

CButterflyEffect::~CButterflyEffect()
{
    abortComputation();
}

void CButterflyEffect::parameterChanged(QEffectParameter *parameter)
{
    CEffectColor::parameterChanged(parameter);
}

void CButterflyEffect::drawFrame(int frame)
{
    if (!takeGuardedFrame())
        return;
    QImage *image = backImage(frame, 0);
    const int n = computedFrameCount();
    if (!image || n <= 0)
        return;
    const int w = int(frameWidth());
    const int h = int(frameHeight());
    // The cone is built here: its stops are palette positions, which depend
    // on the gradient table prepared for this computation.
    const double width = m_colorWidth->intValue() / 360.0;
    const double shape = double(m_gradientShape->floatValue());
    QConicalGradient cone(QPointF(w, h), 0.0);
    // The wing rises from a third of the palette range (21845 of 65535) to its end and falls back.
    // With width 100 and shape 0.5 the peak lies at about 0.139 and the wing ends at about 0.278
    // of the circle.
    cone.setColorAt(0.0, paletteColour(21845));
    cone.setColorAt(shape * width, paletteColour(65535));
    // At shape 1 the peak already sits at the wing's end, and a second stop there would replace
    // it.
    if (shape != 1.0)
        cone.setColorAt(width, paletteColour(21845));
    cone.setColorAt(width + 0.0001, fullLevelColour());

    const qint64 p = 4 * qint64(w) + 4 * qint64(h);
    // Goes through the canvas perimeter p to whole degrees: w 100 and h 50 give p 600, so frame 10
    // of 40 is 150 along it, or 90 degrees. The 64-bit product avoids overflow.
    int m = p > 0 ? int(((qint64(frame) * p) / n) * 360 / p) : 0;
    if (m_clockwise->boolValue())
        m = -m;
    // The ellipse on the doubled canvas covers the copied middle completely, corners included.
    QImage canvas(2 * w, 2 * h, QImage::Format_RGBA64);
    canvas.fill(fullLevelColour());
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::NoPen);
        const QRectF ellipse(0, 0, 2 * w, 2 * h);
        for (int wing = 0; wing < 2; ++wing) {
            const int angle = m + 180 * wing;
            // Must equal the slice's start angle, or the gradient would not line up with the wing.
            cone.setAngle(angle);
            painter.setBrush(cone);
            // drawPie() takes sixteenths of a degree, setAngle() whole degrees. Slices of at most
            // 100 degrees, 180 apart, never overlap.
            painter.drawPie(ellipse, angle * 16, m_colorWidth->intValue() * 16);
        }
    }
    // The middle of the canvas, copied into the table's own image.
    const int left = w / 2;
    const int top = h / 2;
    for (int y = 0; y < h; ++y) {
        const auto *from = reinterpret_cast<const QRgba64 *>(canvas.constScanLine(y + top)) + left;
        // Copies raw 64-bit pixels, so the frame image must have that pixel layout too and be at
        // least w by h.
        std::copy(from, from + w, reinterpret_cast<QRgba64 *>(image->scanLine(y)));
    }
    applyTransform(*image);
}
