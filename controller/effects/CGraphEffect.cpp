/*
 * Draws a sine wave out of ready-made column pictures. parameterChanged() renders one picture per
 * palette colour after the first, and drawFrame() only places them along the curve, taking the
 * colours in turn. The background goes to layer 0 and the wave to layer 1, and only the wave is
 * transformed.
 */
#include "CGraphEffect.h"

#include "CEffectKindPalette.h"
#include "QEffectParameter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

CGraphEffect::CGraphEffect(const CEffectDescriptor &descriptor)
    : CEffectColor(descriptor)
{
    m_height = new QEffectParameter(10, 1, 100, QStringLiteral("Height"), this, 10);
    m_width = new QEffectParameter(10, 1, 100, QStringLiteral("Width"), this, 11);
    m_pitch = new QEffectParameter(10, 0, 100, QStringLiteral("Pitch"), this, 12);
    m_frequency = new QEffectParameter(2, 0, 10, QStringLiteral("Frequency"), this, 13);
    m_amplitude = new QEffectParameter(1.0f, 0.0f, 2.0f, QStringLiteral("Amplitude"), this, 14);
    m_offset = new QEffectParameter(0.0f, -1.0f, 1.0f, QStringLiteral("Offset"), this, 15);
    CEffectKindPalette::apply(this, CEffectKindPalette::blackAndRainbow(), 2, 10);
}

CGraphEffect::~CGraphEffect()
{
    abortComputation();
}

int CGraphEffect::layerCount() const
{
    return 2;
}

void CGraphEffect::parameterChanged(QEffectParameter *parameter)
{
    m_columns.clear();
    const int colours = paletteParameter()->colorsValue().size();
    const int height = std::max(m_height->intValue(), 1);
    // Height 10 gives a rise of 0.2 and rows of 0, 0.2, 0.4, 0.6, 0.8, 1, 0.8, 0.6, 0.4, 0.2; past
    // 1 the level is mirrored as 2 - s.
    const double rise = 1.0 / double(height / 2);
    for (int i = 0; i + 1 < colours; ++i) {
        QImage column(m_width->intValue(), height, QImage::Format_RGBA64);
        const QColor c = paletteColour((i + 1) % colours);
        double s = 0.0;
        for (int j = 0; j < height; ++j) {
            const double v = std::max(0.0, std::min(s <= 1.0 ? s : 2.0 - s, 1.0));
            // Red keeps the palette value and green carries the level, so the fade does not alter
            // the colour.
            const QColor level = QColor::fromRgba64(c.rgba64().red(), quint16(std::lround(v * 65535.0)), 0, 65535);
            for (int x = 0; x < column.width(); ++x)
                column.setPixelColor(x, j, level);
            s += rise;
        }
        m_columns.append(column);
    }
    CEffectColor::parameterChanged(parameter);
}

void CGraphEffect::drawFrame(int frame)
{
    if (!takeGuardedFrame())
        return;
    QImage *background = backImage(frame, 0);
    QImage *wave = backImage(frame, 1);
    const int n = computedFrameCount();
    if (!background || !wave || n <= 0)
        return;
    const int w = int(frameWidth());
    const int h = int(frameHeight());
    background->fill(fullLevelColour());
    wave->fill(zeroLevelColour());
    // Fewer than two colours leave the list empty, and the modulo below would then divide by zero.
    // The block also ends the painter before the transform touches the picture.
    if (!m_columns.isEmpty()) {
        QPainter painter(wave);
        // A pitch of 0 is allowed by the parameter but would never advance x.
        const int pitch = std::max(m_pitch->intValue(), 1);
        const float amplitude = m_amplitude->floatValue();
        const float offset = m_offset->floatValue();
        const int frequency = m_frequency->intValue();
        int c = 0;
        for (int x = 0; x < w; x += pitch) {
            // The phase gains a whole number of turns over n frames, so the last frame leads back
            // into the first.
            const float phase = float((frame + x) * frequency) * 6.28318531f / float(n);
            // With amplitude 1, offset 0, grid height 20 and column height 10, a sine of 0 gives
            // 10 - 5 = 5, the top of a column centred on the grid. A positive offset moves the
            // wave up.
            const float y = (amplitude * ((std::sin(phase) + 1.0f) * 0.5f - 0.5f) - offset + 0.5f) * float(h)
                            - float(m_height->intValue() / 2);
            painter.drawImage(QPoint(x, int(y)), m_columns.at(c));
            c = (c + 1) % m_columns.size();
        }
    }
    applyTransform(*wave);
}
