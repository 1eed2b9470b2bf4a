/*
 * Moves one runner per palette colour after the first across the grid, each on its own layer.
 * buildScannerLayout() turns parameters, grid width and step count into a track of fine cells, a
 * table of tail levels and one head per runner. paintHead() then finds the head's cell for a frame
 * and looks up, for each column, the level at that column's distance behind it. The frame count is
 * read from the same layout, so the layout must be current before frames are counted or drawn.
 */
#include "CKnightRiderEffect.h"

#include "CEffectKindPalette.h"
#include "QEffectParameter.h"

#include <QRgba64>

#include <algorithm>

namespace {

// Least common multiple of two positive numbers (0 when either is not).
int CKnightRiderEffectLcm(int a, int b)
{
    if (a <= 0 || b <= 0)
        return 0;
    const int larger = std::max(a, b);
    const int smaller = std::min(a, b);
    qint64 m = larger;
    while (m % smaller != 0)
        m += larger;
    return int(m);
}

// Remainder that stays within 0 to n - 1 for negative values too, as tail indexes need: -3 with n
// = 10 gives 7.
int CKnightRiderEffectMod(int v, int n)
{
    if (n <= 0)
        return 0;
    const int r = v % n;
    return r < 0 ? r + n : r;
}

void CKnightRiderEffectColumn(QImage &image, int column, const QColor &colour, float level)
{
    if (column < 0 || column >= image.width())
        return;
    // Red takes the runner's palette value unchanged and green the level, rounded to 16 bits: 0.5
    // becomes 32768.
    const QRgba64 px = QRgba64::fromRgba64(colour.rgba64().red(), quint16(level * 65535.0f + 0.5f), 0, 65535);
    for (int y = 0; y < image.height(); ++y)
        reinterpret_cast<QRgba64 *>(image.scanLine(y))[column] = px;
}

} // namespace

CKnightRiderEffect::CKnightRiderEffect(const CEffectDescriptor &descriptor)
    : CEffectColor(descriptor)
{
    m_size = new QEffectParameter(1, 1, 100, QStringLiteral("Size"), this, 10);
    m_oneWay = new QEffectParameter(false, QStringLiteral("One Way Only"), this, 11);
    m_fading = new QEffectParameter(true, QStringLiteral("Fading"), this, 12);
    m_goOutside = new QEffectParameter(false, QStringLiteral("Go Outside"), this, 13);
    m_gradientShape = new QEffectParameter(50, 0, 100, QStringLiteral("Gradient"), this, 14);
    const bool values = category() == 7 || category() == 8;
    CEffectKindPalette::apply(
        this, {QKvlColor(QColor(Qt::black)), QKvlColor(values ? QColor(Qt::white) : QColor(255, 0, 0))}, 2, 5);
}

CKnightRiderEffect::~CKnightRiderEffect()
{
    abortComputation();
}

void CKnightRiderEffect::parameterChanged(QEffectParameter *parameter)
{
    // Rebuilt before the base class runs, so that frameCount() already answers for the new
    // parameters.
    buildScannerLayout(m_layout);
    CEffectColor::parameterChanged(parameter);
}

int CKnightRiderEffect::frameCount() const
{
    return scannerFrameCount(m_layout);
}

int CKnightRiderEffect::layerCount() const
{
    return paletteParameter()->colorsValue().size();
}

int CKnightRiderEffect::naturalStepCount() const
{
    // Works on a local layout and so does not depend on, or change, the stored one. The period
    // counts one pass in columns, which makes it independent of the step count: width 10 and size
    // 1, both ways and inside, give 18.
    ScannerLayout fresh;
    buildScannerLayout(fresh);
    return fresh.period;
}

void CKnightRiderEffect::buildScannerLayout(ScannerLayout &layout) const
{
    layout = ScannerLayout();
    const int w = int(frameWidth());
    if (w == 0 || frameHeight() == 0)
        return;
    int size = m_size->intValue();
    // With a transform selected, runners are at least 3 columns wide.
    if (transformParameter() && transformParameter()->index() > 0 && size < 3)
        size = 3;
    const int steps = std::min(stepCount(), int(MaxFrames));
    const int even = size % 2 == 0 ? 1 : 0;
    const float half = float(size - even) * 0.5f;
    const bool oneWay = m_oneWay->boolValue();
    const bool outside = m_goOutside->boolValue();

    ScannerHead templ;
    templ.frameWidth = w;
    templ.frameHeight = int(frameHeight());
    templ.size = size;
    templ.outerWidth = outside ? w + 2 * size : w;
    templ.colour = QColor::fromRgba64(0, 0, 0, 65535);
    templ.oneWay = oneWay;
    templ.fading = m_fading->boolValue();
    templ.goOutside = outside;
    templ.gradient = m_gradientShape->intValue();

    int g = 0;
    int cycle = 0;
    const int b = size + w;
    if (oneWay) {
        if (outside) {
            layout.track = b - 1;
            layout.span = b;
            layout.offset = 0.0f;
            // Half the steps, rounded down to whole passes. Since the cycle is a multiple of b,
            // the common multiple is the cycle itself and the speed comes out as 1; the other
            // three cases work the same way with their own span.
            cycle = b * std::max(steps / (2 * b), 1);
            g = CKnightRiderEffectLcm(cycle, b);
        } else {
            layout.track = w;
            layout.span = w;
            layout.offset = half;
            cycle = w * std::max(steps / (2 * w), 1);
            g = CKnightRiderEffectLcm(cycle, w);
        }
        layout.speed = cycle > 0 ? g / cycle : 0;
    } else {
        if (outside) {
            layout.track = b - 1;
            layout.span = b;
            layout.offset = 1.0f;
            int q = steps / (2 * b);
            if (q % 2 != 0)
                q -= 1;
            cycle = 2 * b * std::max(q, 1);
            g = CKnightRiderEffectLcm(cycle / 2, b);
        } else {
            layout.track = b - 1;
            layout.span = std::max(w - 1 + even, 1);
            layout.offset = half;
            // Width 10, size 1 and 100 steps give span 9 and q = 5, made even as 4. The cycle is
            // then 72 frames, g is 36 and the spacing 4, so a runner spends 4 frames on each
            // column.
            int q = steps / (2 * layout.span);
            if (q % 2 != 0)
                q -= 1;
            cycle = 2 * layout.span * std::max(q, 1);
            g = CKnightRiderEffectLcm(cycle / 2, layout.span);
        }
        layout.speed = cycle > 1 ? g / (cycle / 2) : 0;
    }
    templ.cycle = cycle;

    // The spacing needs the span still in columns; only afterwards are offset, span and track
    // converted to cells.
    layout.spacing = std::max(1, g / layout.span);
    layout.offset *= float(layout.spacing);
    layout.span *= layout.spacing;
    layout.track *= layout.spacing;

    const int perColumn = layout.track / layout.spacing;
    if (outside)
        layout.period = oneWay ? perColumn + 1 : 2 * perColumn + 2;
    else
        layout.period = oneWay ? perColumn : 2 * (layout.span / layout.spacing);

    const int s = size * layout.spacing;
    // The level rises up to cell t and falls after it. Size 5, spacing 1 and gradient 50 give t =
    // 2 and levels 0, 0.5, 1, 1, 0.5. In the falling part t < i < s holds, so the divisor is at
    // least 1.
    const int t = (s - 1) * (100 - templ.gradient) / 100;
    layout.tail.resize(std::max(layout.track, 0));
    for (int i = 0; i < layout.tail.size(); ++i) {
        float level;
        if (i >= s)
            level = 0.0f;
        else if (!templ.fading)
            level = 1.0f;
        else if (i > t)
            level = 1.0f - float(i - t - 1) / float(s - t - 1);
        else if (t != 0)
            level = float(i) / float(t);
        else
            level = 1.0f;
        layout.tail[i] = level;
    }

    const int n = paletteParameter()->colorsValue().size() - 1;
    // Reads the span in cells, so it has to follow the conversion above. The result equals the
    // cycle.
    const int frames = scannerFrameCount(layout);
    for (int i = 1; i <= n; ++i) {
        ScannerHead head = templ;
        // Runner i takes palette entry i + 1 and the last one wraps to entry 1; entry 0 is left to
        // the background.
        const int position = (i % n) + 1;
        head.colour = QColor::fromRgba64(quint16(position), 65535, 0, 65535);
        // Spreads the runners over the cycle. Four runners on 72 frames, both ways, get phases 12,
        // 48, 36 and 24; phases from 36 on start on the way back.
        if (n > 1) {
            if (oneWay)
                head.phase = float((qint64(frames) - 1) * i / n);
            else if (i < n / 2)
                head.phase = float(i * 0.5 * frames / (n - 1));
            else
                head.phase = float((n - 1 - i) * 0.5 * frames / (n - 1) + 0.5 * frames);
        }
        layout.heads.append(head);
    }
}

int CKnightRiderEffect::scannerFrameCount(const ScannerLayout &layout) const
{
    if (layout.span <= 0)
        return std::min(stepCount(), int(MaxFrames));
    const int s = std::min(stepCount(), int(MaxFrames));
    // The span already contains the spacing. For a span of 36 cells and 100 steps q is 1, which
    // gives 72 frames both ways.
    int q = s / (2 * layout.span);
    if (m_oneWay->boolValue())
        return layout.span * std::max(q, 1);
    if (q > 1 && q % 2 != 0)
        q -= 1;
    return 2 * layout.span * std::max(q, 1);
}

void CKnightRiderEffect::paintHead(const ScannerHead &head, int frame, QImage &image, const ScannerLayout &layout)
{
    const int cycle = head.cycle;
    const int track = layout.track;
    // Guarantees that every index below the track length exists in the tail and that no modulo
    // divides by zero.
    if (cycle <= 0 || track <= 0 || layout.tail.size() < track)
        return;
    const int spacing = layout.spacing;
    const int speed = layout.speed;
    const int w = head.frameWidth;
    int d = CKnightRiderEffectMod(int(float(frame) + head.phase), cycle);
    const QVector<float> &tail = layout.tail;

    if (head.oneWay && head.goOutside) {
        // Starts one column left of the grid. A negative e means the head has not reached that
        // column yet, and each column further right lies one spacing less behind the head.
        int e = d * speed - spacing;
        for (int i = 0; i < w; ++i) {
            if (e >= 0) {
                const int k = e % track;
                if (tail.at(k) > 0.0f)
                    CKnightRiderEffectColumn(image, i, head.colour, tail.at(k));
            }
            e -= spacing;
        }
    } else if (head.oneWay) {
        // At d = 0 the runner covers the first columns: size 3 and spacing 1 give cells 2, 1, 0
        // for columns 0, 1, 2. The modulo lets whatever leaves on the right come back in on the
        // left.
        int f = (head.size - 1) * spacing + d * speed;
        for (int i = 0; i < w; ++i) {
            const int k = CKnightRiderEffectMod(f, track);
            if (tail.at(k) > 0.0f)
                CKnightRiderEffectColumn(image, i, head.colour, tail.at(k));
            f -= spacing;
        }
    } else if (head.goOutside) {
        if (d < cycle / 2) {
            int f = d * speed - spacing;
            for (int i = 0; i < w; ++i) {
                if (f >= 0) {
                    const int k = f % track;
                    if (tail.at(k) > 0.0f)
                        CKnightRiderEffectColumn(image, i, head.colour, tail.at(k));
                }
                f -= spacing;
            }
        } else {
            // The way back starts at cycle / 2 - 1, at or past the end of the track, so cells out
            // of range are skipped instead of wrapped.
            int f = (cycle - d - 1) * speed;
            for (int i = 0; i < w; ++i) {
                const int k = f;
                if (k >= 0 && k < track && tail.at(k) > 0.0f)
                    CKnightRiderEffectColumn(image, i, head.colour, tail.at(k));
                f -= spacing;
            }
        }
    } else {
        // Moves the sweep on by half a column, 2 frames at spacing 4.
        if (speed != 0)
            d += spacing / (2 * speed);
        d = CKnightRiderEffectMod(d, cycle);
        // Folds the cycle into there and back: with 72 frames, d = 35 and d = 36 both give 35, so
        // the turn has no jump.
        float g = float(speed * (d < cycle / 2 ? d : cycle - d - 1)) + layout.offset;
        for (int i = 0; i < w; ++i) {
            const int k = CKnightRiderEffectMod(int(g), track);
            if (tail.at(k) > 0.0f)
                CKnightRiderEffectColumn(image, i, head.colour, tail.at(k));
            g -= float(spacing);
            // Wrapping before the conversion matters because int() rounds towards zero and would
            // turn -0.5 into cell 0.
            while (g < 0.0f)
                g += float(track);
        }
    }
}

void CKnightRiderEffect::drawFrame(int frame)
{
    if (!takeGuardedFrame())
        return;
    QImage *background = backImage(frame, 0);
    if (!background)
        return;
    background->fill(fullLevelColour());
    for (int i = 1; i < layerCount(); ++i) {
        QImage *layer = backImage(frame, i);
        if (!layer)
            continue;
        layer->fill(zeroLevelColour());
        // The layer count follows the present palette, the heads the last layout built; a layer
        // without a head stays at zero level.
        if (i - 1 < m_layout.heads.size())
            paintHead(m_layout.heads.at(i - 1), frame, *layer, m_layout);
        applyTransform(*layer);
    }
}
