/*
 * Simulates heat in a flat byte buffer and maps it to palette colours. drawFrame() seeds row 1,
 * spreads the heat to the higher rows and paints the buffer upside down. The buffer carries over
 * from one drawFrame() call to the next, so a picture depends on the frames drawn before it. A
 * parameter change rebuilds and warms up the buffer before any of this.
 */
#include "CFireEffect.h"

#include "QEffectParameter.h"

#include <QRgba64>

#include <algorithm>

CFireEffect::CFireEffect(const CEffectDescriptor &descriptor)
    : CEffectColor(descriptor)
{
    m_flames = new QEffectParameter(20, 1, 100, QStringLiteral("Number of flames"), this, 10);
    m_flameWidth = new QEffectParameter(20, 10, 200, QStringLiteral("Flame Width"), this, 11);
    m_flameHeight = new QEffectParameter(50, 1, 100, QStringLiteral("Flame Height"), this, 12);
    m_hotspot = new QEffectParameter(250, 10, 255, QStringLiteral("Hotspot"), this, 13);
    QEffectParameter *palette = paletteParameter();
    palette->setColorMinCount(2);
    palette->setColorMaxCount(4);
    palette->setColorsValue({QKvlColor(QColor(Qt::black)), QKvlColor(QColor(255, 0, 0)),
                             QKvlColor(QColor(255, 255, 0)), QKvlColor(QColor(Qt::white))},
                            false);
    setBlend(1.0f);
    setCyclic(true);
}

CFireEffect::~CFireEffect()
{
    abortComputation();
}

// The two rows beyond the grid height let fireSmooth() read row j - 1 and write row j + 1 for j
// from 1 to h without leaving the buffer.
void CFireEffect::resetHeat()
{
    const int w = int(frameWidth());
    const int h = int(frameHeight());
    m_rowStart.resize(h + 2);
    for (int r = 0; r < h + 2; ++r)
        m_rowStart[r] = r * w;
    m_heat = QVector<quint8>((h + 2) * w, 0);
}

int CFireEffect::cell(qint64 index) const
{
    // Neighbours past either end of the buffer (1-wide grids) count as cold.
    return index >= 0 && index < m_heat.size() ? m_heat.at(int(index)) : 0;
}

int CFireEffect::heatAt(int row, int column) const
{
    if (row < 0 || row >= m_rowStart.size() || column < 0 || column >= int(frameWidth()))
        return 0;
    return cell(m_rowStart.at(row) + column);
}

void CFireEffect::fireSeed(int frame)
{
    const int w = int(frameWidth());
    if (m_firstRow >= m_rowStart.size() || m_heat.size() < (m_firstRow + 1) * w)
        return;
    quint8 *row = m_heat.data() + m_rowStart.at(m_firstRow);
    std::fill_n(row, w, quint8(0));
    const int flames = m_flames->intValue();
    const int width = m_flameWidth->intValue();
    const quint8 hotspot = quint8(m_hotspot->intValue());
    int i = 0;
    while (i < w) {
        // The same draw decides both whether a run starts and how long it is. With 20 flames and a
        // width of 20, 0.1 starts a run of int(19 * 0.1 + 1) = 2 cells, while 0.3 leaves one cell
        // cold. The 64-bit product avoids overflow at high frame numbers.
        const float x = randomA(int((qint64(i) + qint64(frame) * w) % RandomTableSize), 0.0f, 1.0f);
        if (x * 100.0f >= float(flames)) {
            ++i;
            continue;
        }
        const int run = std::max(1, int(float(width - 1) * x + 1.0f));
        for (int j = 0; j < run && i < w; ++j, ++i)
            row[i] = hotspot;
    }
}

void CFireEffect::fireSmooth()
{
    const int w = int(frameWidth());
    const int h = int(frameHeight());
    if (m_rowStart.size() != h + 2 || m_heat.size() != (h + 2) * w)
        return;
    for (int i = 0; i < w; ++i) {
        for (int j = m_firstRow; j <= h; ++j) {
            const qint64 below = m_rowStart.at(j) + i;
            // Under a wide run of 250 with cold rows around it, row 2 gets 5 * 250 / 7 = 178. The
            // update is in place and j ascends, so heat just written to row j + 1 is read again in
            // the next pass and climbs further within one call. Seven bytes divided by 7 still fit
            // a byte.
            const int sum = cell(m_rowStart.at(j - 1) + i) + cell(below - 2) + cell(below - 1) + cell(below)
                            + cell(below + 1) + cell(below + 2) + cell(m_rowStart.at(j + 1) + i);
            m_heat[m_rowStart.at(j + 1) + i] = quint8(sum / 7);
        }
    }
}

void CFireEffect::fireWarmUp()
{
    // Starting cold makes the result independent of earlier drawing; the loop then leaves the heat
    // of the last frame, which frame 0 continues.
    resetHeat();
    const int n = frameCount();
    for (int k = 0; k < n; ++k) {
        fireSeed(k);
        fireSmooth();
    }
}

void CFireEffect::parameterChanged(QEffectParameter *parameter)
{
    fireWarmUp();
    CEffectColor::parameterChanged(parameter);
}

void CFireEffect::drawFrame(int frame)
{
    if (!takeGuardedFrame())
        return;
    QImage *image = backImage(frame, 0);
    if (!image)
        return;
    fireSeed(frame);
    fireSmooth();
    const int w = image->width();
    const int h = image->height();
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgba64 *>(image->scanLine(y));
        // The top line shows row h + 1 and the bottom line row 2, so the seed row itself is not
        // shown. Heat 255 becomes palette value 65280.
        for (int x = 0; x < w; ++x)
            line[x] = paletteColour(256 * heatAt(h + 1 - y, x)).rgba64();
    }
    applyTransform(*image);
}
