/*
 * Draws looping noise by summing octaves of interpolated lattice values and using the sum as a
 * palette position. parameterChanged copies the settings into plain members, which drawFrame only
 * reads; with the frame number passed along as an argument, frames can be drawn side by side.
 * pixelPosition computes one pixel by the same formula but for the frame set by setDrawnFrame, so
 * a change to the formula belongs in both.
 */
#include "CPerlinEffect.h"

#include "CEffectKindPalette.h"
#include "QEffectParameter.h"

#include <QRgba64>

#include <algorithm>
#include <cmath>

CPerlinEffect::CPerlinEffect(const CEffectDescriptor &descriptor)
    : CEffectColor(descriptor)
{
    m_octaves = new QEffectParameter(4, 2, 10, QStringLiteral("Octaves"), this, 10);
    m_zoom = new QEffectParameter(75, 1, 100, QStringLiteral("Zoom"), this, 11);
    m_direction = new QEffectParameter(2, 1, 100, QStringLiteral("Direction"), this, 12);
    m_speed = new QEffectParameter(1, 1, 10, QStringLiteral("Speed"), this, 13);
    m_amplitude = new QEffectParameter(70, 5, 100, QStringLiteral("Amplitude"), this, 14);
    CEffectKindPalette::apply(this, CEffectKindPalette::blackAndWhite(), 2, 10);
    setBlend(1.0f);
    setCyclic(true);
    // One sine per whole degree; perlinLatticeAt brings its angle into 0 to 359 before reading it.
    m_sine.resize(360);
    for (int i = 0; i < 360; ++i)
        m_sine[i] = std::sin(i * M_PI / 180.0);
}

CPerlinEffect::~CPerlinEffect()
{
    abortComputation();
}

void CPerlinEffect::parameterChanged(QEffectParameter *parameter)
{
    m_frames = frameCount();
    m_octaveCount = m_octaves->intValue();
    // Zoom is a divisor in the drawing code, so it is kept at 1 or more.
    m_zoomValue = std::max(1, m_zoom->intValue());
    m_speedValue = m_speed->intValue();
    m_amplitudeValue = m_amplitude->intValue();
    CEffectColor::parameterChanged(parameter);
}

double CPerlinEffect::perlinLatticeAt(double x, double y, int frame) const
{
    // Unsigned arithmetic wraps on overflow, which the hash relies on. Rows are 57 apart, so
    // points such as (57, 0) and (0, 1) share the value 57 and thus the same angle.
    quint32 n = quint32(int(y)) * 57u + quint32(int(x));
    n = n ^ (n << 13);
    const quint32 t = (n * (n * n * 60493u + 19990303u) - 771171059u) & 0x7fffffffu;
    // Speed is a whole number of turns over all frames, so the cycle closes without a jump. At
    // speed 1, frame 25 of 100 adds a quarter turn.
    const double turn = m_frames > 0 ? m_speedValue * 6.28318531 * frame / m_frames : 0.0;
    // t times 2^-30 lies from 0 to just under 2, so the hash gives a start angle between -pi and
    // pi, turned into degrees at the end.
    const double raw = ((1.0 - double(t) * std::ldexp(1.0, -30)) * M_PI + turn) * 57.29577951308232;
    int angle = int(std::fmod(std::trunc(raw), 360.0));
    // fmod keeps the sign, so -90 becomes 270 and the table index stays valid.
    if (angle < 0)
        angle += 360;
    return m_amplitudeValue * m_sine.at(angle) / 100.0;
}

double CPerlinEffect::cosineInterpolate(double a, double b, double t)
{
    // The weight is 0 at t = 0 and 1 at t = 1 with flat ends, so neighbouring cells join without a
    // visible crease.
    const double w = (1.0 - std::cos(t * M_PI)) * 0.5;
    return (1.0 - w) * a + w * b;
}

int CPerlinEffect::pixelPosition(int x, int y) const
{
    double total = 0.0;
    const double zoom = m_zoomValue;
    // Runs one octave fewer than the setting: 4 gives p = 0, 1 and 2, with weights 1, 0.7 and
    // 0.49.
    for (int p = 0; p <= m_octaveCount - 2; ++p) {
        const double scale = std::ldexp(1.0, p);
        const double u = x * scale / zoom;
        const double v = (y / zoom) * scale;
        const double i = std::trunc(u);
        const double j = std::trunc(v);
        const double a = (1.0 - std::cos((u - i) * M_PI)) / 2.0;
        const double b = (1.0 - std::cos((v - j) * M_PI)) / 2.0;
        const double top = perlinLattice(i, j) * (1.0 - a) + perlinLattice(i + 1, j) * a;
        const double bottom = perlinLattice(i, j + 1) * (1.0 - a) + perlinLattice(i + 1, j + 1) * a;
        total += std::pow(0.7, p) * (top * (1.0 - b) + bottom * b);
    }
    // A sum of 0 lands on 128, the middle. Larger sums are clamped: 1.2 gives 281, cut to 255,
    // which is position 65535.
    const int s = std::max(0, std::min(int(total * 128.0 + 128.0), 255));
    return int(double(s) / 255.0 * 65535.0);
}

void CPerlinEffect::drawFrame(int frame)
{
    if (!takeGuardedFrame())
        return;
    QImage *image = backImage(frame, 0);
    if (!image)
        return;
    const int w = image->width();
    const int h = image->height();
    if (w <= 0 || h <= 0)
        return;
    // Same sums as pixelPosition, with the lattice values and the
    // interpolation weights of each octave computed once per frame.
    QVector<double> total(w * h, 0.0);
    QVector<int> columnCell(w);
    QVector<double> columnWeight(w);
    QVector<int> rowCell(h);
    QVector<double> rowWeight(h);
    QVector<double> lattice;
    const double zoom = m_zoomValue;
    for (int p = 0; p <= m_octaveCount - 2; ++p) {
        const double scale = std::ldexp(1.0, p);
        for (int x = 0; x < w; ++x) {
            const double u = x * scale / zoom;
            const double i = std::trunc(u);
            columnCell[x] = int(i);
            columnWeight[x] = (1.0 - std::cos((u - i) * M_PI)) / 2.0;
        }
        for (int y = 0; y < h; ++y) {
            const double v = (y / zoom) * scale;
            const double j = std::trunc(v);
            rowCell[y] = int(j);
            rowWeight[y] = (1.0 - std::cos((v - j) * M_PI)) / 2.0;
        }
        const double octave = std::pow(0.7, p);
        // Cells grow with x, so the last is the largest; 2 more cover cell 0 and the right
        // neighbour. With w = 100, zoom 75 and p = 1 the last cell is int(2.64) = 2, which needs
        // points 0 to 3.
        const qint64 columns = qint64(columnCell.at(w - 1)) + 2;
        const qint64 rows = qint64(rowCell.at(h - 1)) + 2;
        // Direct evaluation takes four lattice values per pixel, so a table larger than that would
        // cost more. With zoom 1, p = 2 and 100x100 pixels it would need 398 * 398 = 158404 points
        // against 40000.
        if (columns * rows > 4 * qint64(w) * h) {
            // Fine octaves (small zoom) touch more lattice points than there
            // are pixels: evaluate them where they are used.
            for (int y = 0; y < h; ++y) {
                const double b = rowWeight.at(y);
                const int j = rowCell.at(y);
                double *out = total.data() + y * w;
                for (int x = 0; x < w; ++x) {
                    const int i = columnCell.at(x);
                    const double a = columnWeight.at(x);
                    const double upper =
                        perlinLatticeAt(i, j, frame) * (1.0 - a) + perlinLatticeAt(i + 1, j, frame) * a;
                    const double lower =
                        perlinLatticeAt(i, j + 1, frame) * (1.0 - a) + perlinLatticeAt(i + 1, j + 1, frame) * a;
                    out[x] += octave * (upper * (1.0 - b) + lower * b);
                }
            }
            continue;
        }
        lattice.resize(int(columns * rows));
        for (int j = 0; j < rows; ++j) {
            for (int i = 0; i < columns; ++i)
                lattice[int(j * columns + i)] = perlinLatticeAt(i, j, frame);
        }
        for (int y = 0; y < h; ++y) {
            const double b = rowWeight.at(y);
            const double *top = lattice.constData() + qint64(rowCell.at(y)) * columns;
            // The next lattice row always exists, because rows counts one beyond the last cell.
            const double *bottom = top + columns;
            double *out = total.data() + y * w;
            for (int x = 0; x < w; ++x) {
                const int i = columnCell.at(x);
                const double a = columnWeight.at(x);
                const double upper = top[i] * (1.0 - a) + top[i + 1] * a;
                const double lower = bottom[i] * (1.0 - a) + bottom[i + 1] * a;
                out[x] += octave * (upper * (1.0 - b) + lower * b);
            }
        }
    }
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgba64 *>(image->scanLine(y));
        const double *sums = total.constData() + y * w;
        for (int x = 0; x < w; ++x) {
            // The same rounding to 256 levels as in pixelPosition.
            const int s = std::max(0, std::min(int(sums[x] * 128.0 + 128.0), 255));
            line[x] = paletteColour(int(double(s) / 255.0 * 65535.0)).rgba64();
        }
    }
    applyTransform(*image);
}
