/*
 * Draws falling drops on a layer of their own above a plain background. Start cells are drawn by
 * spawnDrops, while setUpDrops fills in colour, size, tail and fall for the records that exist, so
 * it has to run after spawnDrops. drawFrame then works out each position directly from the frame
 * number and leaves the records unchanged.
 */
#include "CRainEffect.h"

#include "CEffectKindPalette.h"
#include "QEffectParameter.h"

#include <QRgba64>

#include <algorithm>

CRainEffect::CRainEffect(const CEffectDescriptor &descriptor)
    : CEffectColor(descriptor)
{
    m_number = new QEffectParameter(50, 1, 100, QStringLiteral("Drop Number"), this, 13);
    m_speed = new QEffectParameter(1, 0, 10, QStringLiteral("Drop Speed"), this, 10);
    m_dropWidth = new QEffectParameter(1, 5, 10, QStringLiteral("Drop Width"), this, 11);
    m_dropHeight = new QEffectParameter(1, 10, 30, QStringLiteral("Drop Height"), this, 12);
    m_trail = new QEffectParameter(10, 1, 30, QStringLiteral("Trail Size"), this, 14);
    CEffectKindPalette::apply(this, CEffectKindPalette::blackAndWhite(), 2, 10);
    spawnDrops(m_number->intValue());
}

CRainEffect::~CRainEffect()
{
    abortComputation();
}

int CRainEffect::layerCount() const
{
    // Layer 0 is the background and layer 1 the drops; drawFrame asks for both and gives up if
    // either is absent.
    return 2;
}

void CRainEffect::spawnDrops(int count)
{
    m_drops.clear();
    const int w = int(frameWidth());
    const int h = int(frameHeight());
    for (int i = 0; i < count; ++i) {
        CEffectParticle drop;
        drop.x = int(float(w) * randomA(i, 0.0f, 1.0f));
        drop.y = int(float(h) * randomB(i, 0.0f, 1.0f));
        drop.width = m_dropWidth->intValue();
        drop.height = m_dropHeight->intValue();
        m_drops.append(drop);
    }
}

void CRainEffect::setUpDrops()
{
    const int colours = paletteParameter()->colorsValue().size();
    const int n = frameCount();
    // One speed unit crosses the grid height once per cycle: 20 rows, 100 frames and speed 5 give
    // 1 row per frame, before the drop's own factor. Without frames the fall is 0, which avoids
    // dividing by zero.
    const float fall = n > 0 ? float(frameHeight()) / float(n) * float(m_speed->intValue()) : 0.0f;
    for (int i = 0; i < m_drops.size(); ++i) {
        CEffectParticle &drop = m_drops[i];
        // The added 1 steps past palette colour 0: with three colours, a random 0.6 gives int(2.2)
        // = 2.
        drop.colour = paletteColour(int(float(colours - 1) * randomB(i, 0.0f, 1.0f) + 1.0f));
        drop.level = 1.0f;
        drop.vx = 0.0;
        drop.speed = randomA(i, 0.0f, 1.0f) + 1.0f;
        drop.width = m_dropWidth->intValue();
        drop.height = m_dropHeight->intValue();
        drop.trailLength = m_trail->intValue();
        drop.vy = double(fall);
    }
}

void CRainEffect::parameterChanged(QEffectParameter *parameter)
{
    // A null parameter counts as a change of everything. Other parameters keep the start cells, so
    // the drops don't jump when, say, the speed is edited.
    if (!parameter || parameter == m_number)
        spawnDrops(m_number->intValue());
    setUpDrops();
    CEffectColor::parameterChanged(parameter);
}

void CRainEffect::drawFrame(int frame)
{
    if (!takeGuardedFrame())
        return;
    QImage *background = backImage(frame, 0);
    QImage *layer = backImage(frame, 1);
    if (!background || !layer)
        return;
    background->fill(fullLevelColour());
    layer->fill(zeroLevelColour());
    const int w = layer->width();
    const int h = layer->height();
    for (const CEffectParticle &drop : m_drops) {
        const int x = int(drop.vx / 10.0 + drop.x) % w;
        // The head wraps by modulo: start row 8, 1.5 rows per frame, frame 10 and 20 rows give 23
        // % 20 = 3.
        const int y = int(float(drop.vy) * drop.speed * float(frame) + float(drop.y)) % h;
        const int trail = std::max(drop.trailLength, 1);
        const quint16 red = drop.colour.rgba64().red();
        for (int j = 0; j < drop.height + trail; ++j) {
            float level = 1.0f;
            // Height 3 and trail 4 give three full cells, then 0.75, 0.5, 0.25 and 0.
            if (j >= drop.height - 1)
                level = drop.level - float(j - drop.height + 1) / float(trail) * drop.level;
            level = std::max(0.0f, std::min(level, 1.0f));
            int r = y - j;
            if (r < 0)
                r += h;
            // Tails longer than the grid stop at its top instead of wrapping
            // past the buffer.
            if (r < 0 || r >= h)
                continue;
            auto *line = reinterpret_cast<QRgba64 *>(layer->scanLine(r));
            // The fade scales green only; red stays that of the drop's colour along the whole
            // tail.
            const QRgba64 px = QRgba64::fromRgba64(red, quint16(level * 65535.0f), 0, 65535);
            // Drops are cut off at the right edge, not wrapped.
            for (int c = std::max(x, 0); c < std::min(x + drop.width, w); ++c)
                line[c] = px;
        }
    }
    applyTransform(*layer);
}
