/*
 * Wipes each palette colour over the one before it, from the left edge, and optionally turns the
 * finished frame so that successive wipes come from different sides. m_direction carries the side
 * from the start of a wipe to its later frames, so these have to be drawn after the first.
 */
#include "CSweepEffect.h"

#include "QEffectParameter.h"

#include <QPainter>
#include <QRgba64>

#include <algorithm>
#include <cmath>

namespace {

// Turns a frame by quarter turns clockwise in place, pixel for pixel (16-bit
// channels kept); quarter turns need a square frame and are skipped otherwise.
void CSweepEffectTurn(QImage &image, int quarters)
{
    const int w = image.width();
    const int h = image.height();
    // Reduces any count to 0 to 3; 4 becomes 0 and -1 becomes 3.
    quarters &= 3;
    if (quarters == 0 || ((quarters & 1) && w != h))
        return;
    // Pixels are read from a copy, as writing in place would overwrite cells still needed.
    const QImage source = image.copy();
    for (int y = 0; y < h; ++y) {
        auto *out = reinterpret_cast<QRgba64 *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            int sx = x;
            int sy = y;
            if (quarters == 1) {
                sx = y;
                sy = h - 1 - x;
            } else if (quarters == 2) {
                sx = w - 1 - x;
                sy = h - 1 - y;
            } else {
                sx = w - 1 - y;
                sy = x;
            }
            out[x] = reinterpret_cast<const QRgba64 *>(source.constScanLine(sy))[sx];
        }
    }
}

} // namespace

CSweepEffect::CSweepEffect(const CEffectDescriptor &descriptor)
    : CEffectColor(descriptor)
{
    m_directionChange = new QEffectParameter(false, QStringLiteral("Direction Change"), this, 10);
    paletteParameter()->setColorMinCount(2);
}

CSweepEffect::~CSweepEffect()
{
    abortComputation();
}

int CSweepEffect::naturalStepCount() const
{
    // One step per column and colour: 3 colours on 20 columns take 60 steps.
    return paletteParameter()->colorsValue().size() * int(frameWidth());
}

void CSweepEffect::parameterChanged(QEffectParameter *parameter)
{
    CEffectColor::parameterChanged(parameter);
}

void CSweepEffect::drawFrame(int frame)
{
    if (!takeGuardedFrame())
        return;
    QImage *image = backImage(frame, 0);
    const int n = computedFrameCount();
    const int colours = paletteParameter()->colorsValue().size();
    if (!image || n <= 0 || colours <= 0)
        return;
    const int w = int(frameWidth());
    const int h = int(frameHeight());
    // Frames per wipe, at least 1 because it divides below: 100 frames and 3 colours give 33.
    const int d = std::max(1, int(std::lround(std::max(double(n) / colours, 1.0))));
    const int e = frame / d;
    const int f = frame % d;
    // Width of the new colour's part: 20 columns, d = 10 and f = 5 give 10.
    const int x = int(qint64(w) * f / d);
    image->fill(paletteColour((e + 1) % colours));
    {
        // The painter has to end before the image's pixels are turned directly.
        QPainter painter(image);
        painter.fillRect(QRect(x, 0, w - x, h), paletteColour(e % colours));
    }
    if (m_directionChange->boolValue()) {
        // Chosen only while the wipe hasn't covered a column yet, then kept.
        if (x == 0)
            m_direction = (e % colours) % (h == 1 ? 2 : 4);
        // A single row can't take quarter turns, so its two directions are 0 and a half turn.
        if (m_direction != 0)
            CSweepEffectTurn(*image, h == 1 ? 2 * m_direction : m_direction);
    }
    applyTransform(*image);
}
