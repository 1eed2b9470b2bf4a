#include "CEffectColor.h"

#include "CEffectFrameArena.h"
#include "QCrashDumpHandler.h"
#include "QEffectParameter.h"

#include <QDebug>
#include <QMutexLocker>
#include <QPainter>
#include <QRandomGenerator>
#include <QReadLocker>
#include <QRgba64>
#include <QThread>
#include <QThreadPool>
#include <QTransform>
#include <QVarLengthArray>
#include <QWriteLocker>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

QList<QKvlColor> CEffectColorDefaultPalette(int category)
{
    QList<QKvlColor> colors;
    if (category == 7 || category == 8) {
        colors << QKvlColor(QColor(255, 255, 255)) << QKvlColor(QColor(127, 127, 127))
               << QKvlColor(QColor(0, 0, 0));
    } else {
        colors << QKvlColor(QColor(255, 0, 0)) << QKvlColor(QColor(255, 127, 0)) << QKvlColor(QColor(255, 255, 0))
               << QKvlColor(QColor(0, 255, 0)) << QKvlColor(QColor(0, 255, 255)) << QKvlColor(QColor(0, 0, 255))
               << QKvlColor(QColor(139, 0, 255)) << QKvlColor(QColor(255, 0, 255));
    }
    return colors;
}

// Fifteen random bits scaled to [0, 1], whatever the platform's RAND_MAX.
float CEffectColorRandom15()
{
    return float(QRandomGenerator::global()->generate() & 0x7fffu) / 32767.0f;
}

int CEffectColorWrap(int i, int n)
{
    const int r = i % n;
    return r < 0 ? r + n : r;
}

// What a lookup reads of one layer image of a frame, taken once for every
// cell it reads (the image's own accessors are not inlined).
struct CEffectColorLayerView
{
    const uchar *bits = nullptr;
    qsizetype bytesPerLine = 0;
    int width = 0;
    int height = 0;
};

// Layers of a frame seen at once; frames with more are read through a
// heap-allocated list.
const int CEffectColorInlineLayers = 4;

using CEffectColorLayerViews = QVarLengthArray<CEffectColorLayerView, CEffectColorInlineLayers>;

void CEffectColorViewFrame(const CEffectFrameTable &table, int frame, CEffectColorLayerViews &views)
{
    const int layers = table.layerCount();
    views.resize(layers);
    for (int l = 0; l < layers; ++l) {
        CEffectColorLayerView &v = views[l];
        const QImage *image = table.image(frame, l);
        if (!image || image->width() <= 0) {
            v = CEffectColorLayerView();
            continue;
        }
        v.width = image->width();
        v.height = image->height();
        v.bytesPerLine = image->bytesPerLine();
        v.bits = image->constBits();
    }
}

// The components of entry j of a gradient segment of n entries going from
// s to s + d: the start colour for the first hold entries, then a ramp to
// the end colour. Building the table and looking an entry up both take
// them from here, so that both give the same bits.
inline void CEffectColorRampValues(const float *s, const float *d, int j, int n, int hold,
                                   float values[QKvlColor::ComponentCount])
{
    const float t = j < hold ? 0.0f : std::min(float(j - hold) / float(n - hold), 1.0f);
    for (int k = 0; k < QKvlColor::ComponentCount; ++k)
        values[k] = s[k] + d[k] * t;
}

// Whether kinds with independent frames draw them on the frame pool.
std::atomic<bool> g_effectColorParallelFrames{true};

} // namespace

CEffectColor::CEffectColor(const CEffectDescriptor &descriptor)
    : CEffect(descriptor)
    , m_back(&m_tables[0])
    , m_front(&m_tables[1])
{
    const int cat = category();
    m_width = 100;
    m_height = isStripCategory(cat) ? 1 : 100;
    fillRandomTables();

    const bool values = cat == 7 || cat == 8;
    m_paletteParameter = new QEffectParameter(CEffectColorDefaultPalette(cat), 2, 10,
                                              values ? QStringLiteral("Values") : QStringLiteral("Color Palette"),
                                              this, PaletteParameterId);
    if (cat == 2 || cat == 3)
        m_grayscaleParameter = new QEffectParameter(false, QStringLiteral("Grayscale"), this, GrayscaleParameterId);
    QStringList transforms;
    transforms << QStringLiteral("None") << QStringLiteral("Vertical symmetry");
    if (isSquareCategory(cat))
        transforms << QStringLiteral("Horizontal symmetry");
    m_transformParameter = new QEffectParameter(transforms, QStringLiteral("Transform"), this, TransformParameterId);
    if (isSquareCategory(cat))
        m_rotationParameter = new QEffectParameter(0, 0, 360, QStringLiteral("Rotation"), this, RotationParameterId);
    m_paletteParameter->setColorMinCount(2);
    m_paletteParameter->setColorMaxCount(10);
}

CEffectColor::~CEffectColor()
{
    abortComputation();
    setComputed(false);
    m_tables[0].clear();
    m_tables[1].clear();
}

void CEffectColor::fillRandomTables()
{
    m_randomA.reserve(RandomTableSize);
    m_randomB.reserve(RandomTableSize);
    for (int i = 0; i < RandomTableSize; ++i) {
        m_randomA.append(CEffectColorRandom15());
        m_randomB.append(CEffectColorRandom15());
    }
}

void CEffectColor::setResolution(int n)
{
    if (!isStripCategory(category()))
        return;
    abortComputation();
    m_resolution = n;
    setFrameSize(n);
}

void CEffectColor::setFrameSize(int n)
{
    abortComputation();
    {
        QWriteLocker locker(&lock());
        clearFrames();
        const int cat = category();
        const uint side = uint(std::max(0, n));
        if (isStripCategory(cat)) {
            m_width = std::min(side, uint(MaxFramePixels));
            m_height = 1;
        } else if (isSquareCategory(cat)) {
            m_width = std::min(side, uint(MaxSquareSide));
            m_height = m_width;
        }
        m_outsideReported.store(false, std::memory_order_relaxed);
    }
    parameterChanged(nullptr);
}

CEffectValue CEffectColor::valueAtStep(int step)
{
    CEffectValue value;
    if (stepCount() > 0)
        value.frame = renderImage(step);
    return value;
}

bool CEffectColor::interpolatesFrames() const
{
    return true;
}

void CEffectColor::parameterChanged(QEffectParameter *)
{
    // The palette is prepared at the start of every computation, so a palette
    // or grayscale change needs nothing more than the restart.
    m_frameCounter = 0;
    m_frontCurrent = false;
    startComputation();
}

QImage CEffectColor::previewImage()
{
    if (stepCount() <= 0)
        return QImage();
    return renderImage(currentStep());
}

int CEffectColor::frameCount() const
{
    return std::min(stepCount(), int(MaxFrames));
}

void CEffectColor::drawFrame(int)
{
}

void CEffectColor::preparePalette()
{
    m_tableBlend = m_blend;
    if (m_blend >= 0.0f) {
        buildGradient(m_blend, m_cyclic);
        return;
    }
    const QList<QKvlColor> &colors = m_paletteParameter->colorsValue();
    m_gradient = QVector<QKvlColor>(colors.begin(), colors.end());
    m_rampStarts.clear();
    m_rampDeltas.clear();
    m_rampEntries = 0;
    m_rampHold = 0;
    ++m_gradientRevision;
}

void CEffectColor::clearFrames()
{
    setComputed(false);
    m_tables[0].clear();
    m_tables[1].clear();
    m_currentImage = nullptr;
}

int CEffectColor::layerCount() const
{
    return 1;
}

void CEffectColor::buildGradient(float blend, bool cyclic)
{
    ++m_gradientRevision;
    const QList<QKvlColor> &colors = m_paletteParameter->colorsValue();
    const int c = colors.size();
    const int segments = cyclic ? c : c - 1;
    m_rampStarts.clear();
    m_rampDeltas.clear();
    m_rampEntries = 0;
    m_rampHold = 0;
    if (c == 0 || segments <= 0) {
        m_gradient.clear();
        return;
    }
    const int n = 65536 / segments;
    // Every entry is given all its fields below.
    m_gradient.resize(segments * n);
    const int hold = std::max(0, std::min(n, int((1.0f - blend) * float(n))));
    m_rampStarts.resize(segments * QKvlColor::ComponentCount);
    m_rampDeltas.resize(segments * QKvlColor::ComponentCount);
    for (int f = 0; f < segments; ++f) {
        const QKvlColor &start = colors.at(f % c);
        const QKvlColor &end = colors.at((f + 1) % c);
        float *s = m_rampStarts.data() + f * QKvlColor::ComponentCount;
        float *d = m_rampDeltas.data() + f * QKvlColor::ComponentCount;
        for (int k = 0; k < QKvlColor::ComponentCount; ++k) {
            s[k] = start.getComponent(k);
            d[k] = end.getComponent(k) - s[k];
        }
        for (int j = 0; j < n; ++j) {
            float values[QKvlColor::ComponentCount];
            CEffectColorRampValues(s, d, j, n, hold, values);
            m_gradient[f * n + j].assignComponents(values);
        }
    }
    m_rampEntries = n;
    m_rampInverse = 1.0f / float(n);
    m_rampHold = hold;
}

inline void CEffectColor::readGradientEntry(int e, QKvlColor &out) const
{
    if (m_rampEntries <= 0) {
        out = m_gradient.at(e);
        return;
    }
    // The table's entry computed again from its segment: a lookup reads a
    // few floats instead of a colour anywhere in the whole table.
    // The segment e / n, estimated with a multiplication and made exact.
    int f = int(float(e) * m_rampInverse);
    while (f > 0 && f * m_rampEntries > e)
        --f;
    while ((f + 1) * m_rampEntries <= e)
        ++f;
    float values[QKvlColor::ComponentCount];
    CEffectColorRampValues(m_rampStarts.constData() + f * QKvlColor::ComponentCount,
                           m_rampDeltas.constData() + f * QKvlColor::ComponentCount, e - f * m_rampEntries,
                           m_rampEntries, m_rampHold, values);
    out.assignComponents(values);
}

inline void CEffectColor::decodeCell(QRgba64 px, int entries, QKvlColor &out) const
{
    const int p = px.red();
    const float v = float(px.green()) / 65535.0f;
    int e = entries;
    if (entries > 0 && m_tableBlend < 0.0f) {
        e = p;
    } else if (entries > 0) {
        // The position rounded up, from its truncation: it lies at 0 or
        // above, so truncating takes it down to an integer it exceeds
        // unless it is one.
        const float position = float(p) / 65535.0f * float(entries - 1);
        e = int(position);
        e += float(e) < position ? 1 : 0;
    }
    if (e >= 0 && e < entries) {
        readGradientEntry(e, out);
        out.setComponent(QKvlColor::Intensity, v * out.getComponent(QKvlColor::Intensity));
    } else {
        out = QKvlColor(Qt::black);
    }
}

void CEffectColor::applyTransform(QImage &image) const
{
    const int w = image.width();
    const int h = image.height();
    if (w <= 0 || h <= 0)
        return;
    const int W = int(m_width);
    const int H = int(m_height);
    const int r = m_rotationParameter ? m_rotationParameter->intValue() : 0;
    if (r != 0) {
        QTransform matrix;
        matrix.translate(w / 2.0, h / 2.0);
        matrix.rotate(r);
        const QImage rotated = image.transformed(matrix, Qt::FastTransformation);
        const int rw = rotated.width();
        const int rh = rotated.height();
        image.fill(0);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRect(0, 0, w, h), rotated, QRect(rw - w, rh - h, W + w - rw, H + h - rh));
    }
    // Only the offered symmetries act; any other stored index leaves the frame.
    const int symmetry = m_transformParameter ? m_transformParameter->index() : 0;
    if (symmetry == 1 || (symmetry == 2 && isSquareCategory(category()))) {
        const QImage copy = image.copy();
        image.fill(0);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        if (symmetry == 1) {
            painter.drawImage(QRect(0, 0, W / 2, H), copy);
            painter.drawImage(QRect(W / 2, 0, W / 2, H), copy.mirrored(true, false));
        } else {
            painter.drawImage(QRect(0, 0, W, H / 2), copy);
            painter.drawImage(QRect(0, H / 2, W, H / 2), copy.mirrored(false, true));
        }
    }
}

QKvlColor CEffectColor::colorAtPixel(int frame, int pixel) const
{
    CEffectColorLayerViews views;
    CEffectColorViewFrame(*m_front, frame, views);
    return colorAtPixel(views.constData(), views.size(), pixel);
}

QKvlColor CEffectColor::colorAtPixel(const void *frameViews, int layers, int pixel) const
{
    QKvlColor result;
    colorAtPixel(frameViews, layers, pixel, result);
    return result;
}

void CEffectColor::colorAtPixel(const void *frameViews, int layers, int pixel, QKvlColor &out) const
{
    const auto *views = static_cast<const CEffectColorLayerView *>(frameViews);
    const int c = m_gradient.size();
    // Whether out holds the mix so far: the first layer read replaces it
    // when it is layer 0, else the mix starts at intensity 0.
    bool started = false;
    for (int l = 0; l < layers; ++l) {
        const CEffectColorLayerView &image = views[l];
        if (!image.bits)
            continue;
        const int x = pixel % image.width;
        const int y = pixel / image.width;
        if (pixel < 0 || y >= image.height)
            continue;
        const QRgba64 px = reinterpret_cast<const QRgba64 *>(image.bits + qsizetype(y) * image.bytesPerLine)[x];
        QKvlColor layerColour;
        QKvlColor &target = l == 0 ? out : layerColour;
        decodeCell(px, c, target);
        if (l > 0) {
            if (!started) {
                out = QKvlColor();
                out.setComponent(QKvlColor::Intensity, 0.0f);
            }
            out.mixWith(layerColour);
        }
        started = true;
    }
    if (!started) {
        out = QKvlColor();
        out.setComponent(QKvlColor::Intensity, 0.0f);
    }
}

QKvlColor CEffectColor::getKvlColorAt(int step, int column, int row)
{
    QReadLocker locker(&lock());
    return lookupLocked(step, column, row);
}

void CEffectColor::decodeRowsAt(int step)
{
    QReadLocker locker(&lock());
    const int n = stepCount();
    const int frames = m_front->frameCount();
    if (n <= 0 || frames < 1)
        return;
    // The rows getKvlColorsAt reads, in its order.
    const FramesAt at = framesAt(step, n, frames);
    QMutexLocker rows(&m_rowsMutex);
    decodedRow(at.frame);
    if (at.withNext)
        decodedRow(at.frame + 1);
}

CEffectColor::FramesAt CEffectColor::framesAt(int step, int steps, int frames) const
{
    FramesAt at;
    const float g = float(frames - 1) * (float(CEffectColorWrap(step, steps)) / float(steps));
    at.frame = std::min(int(std::floor(g)), frames - 1);
    at.fraction = g - float(at.frame);
    at.withNext = interpolatesFrames() && at.fraction > 0.0f && at.frame + 1 < frames;
    return at;
}

void CEffectColor::getKvlColorsAt(int step, const qint32 *columns, int count, QKvlColor *out,
                                  quint8 *sameAsBefore)
{
    if (sameAsBefore)
        getKvlColorsMarking<true>(step, columns, count, out, sameAsBefore);
    else
        getKvlColorsMarking<false>(step, columns, count, out, nullptr);
}

template <bool Mark>
void CEffectColor::getKvlColorsMarking(int step, const qint32 *columns, int count, QKvlColor *out,
                                       quint8 *sameAsBefore)
{
    QReadLocker locker(&lock());
    if (Mark)
        std::fill(sameAsBefore, sameAsBefore + qMax(0, count), quint8(0));
    const int n = stepCount();
    const int frames = m_front->frameCount();
    if (n <= 0 || frames < 1) {
        // As a lookup of each cell: the index check first when there are
        // frames to look at.
        for (int k = 0; k < count; ++k) {
            if (columns[k] >= 0)
                out[k] = n > 0 ? lookupLocked(step, columns[k], 0) : QKvlColor();
        }
        return;
    }
    const FramesAt frameAt = framesAt(step, n, frames);
    const int i = frameAt.frame;
    const float fraction = frameAt.fraction;
    const bool withNext = frameAt.withNext;
    const bool grey = m_grayscaleParameter && m_grayscaleParameter->boolValue();
    QMutexLocker rows(&m_rowsMutex);
    const DecodedRow &atRow = decodedRow(i);
    const QKvlColor *at = atRow.colours.constData();
    const quint8 *atRepeats = atRow.repeats.constData();
    const DecodedRow *nextRow = withNext ? &decodedRow(i + 1) : nullptr;
    const QKvlColor *next = nextRow ? nextRow->colours.constData() : nullptr;
    const quint8 *nextRepeats = nextRow ? nextRow->repeats.constData() : nullptr;
    const QKvlColor outside;
    // The grid's width bounds every cell looked up (a grid without rows
    // holds none), read once as the grey setting is.
    const uint width = m_height < 1 ? 0u : m_width;
    const double blend = double(fraction);
    for (int k = 0; k < count; ++k) {
        const int column = columns[k];
        if (column < 0)
            continue;
        if (uint(column) >= width) {
            // As lookupLocked answers a cell outside the grid.
            reportOutside();
            out[k] = outside;
            continue;
        }
        if (grey) {
            QKvlColor a = at[column];
            if (withNext)
                a.interpolate(next[column], blend);
            out[k] = a.toGrey();
            continue;
        }
        // The lookup before this one read the same cell, or its left
        // neighbour, which this cell repeats in the frames read (repeats
        // is 0 for the first cell): the same colours, the same answer. The
        // cell before is then inside the grid as well.
        const int before = k > 0 ? columns[k - 1] : -1;
        if (!withNext) {
            out[k] = at[column];
            if (Mark)
                sameAsBefore[k] = before == column || (before == column - 1 && atRepeats[column]);
        } else if (before == column - 1 && atRepeats[column] && nextRepeats[column]) {
            out[k] = out[k - 1];
            if (Mark)
                sameAsBefore[k] = 1;
        } else {
            out[k].setInterpolated(at[column], next[column], blend);
            if (Mark)
                sameAsBefore[k] = before == column;
        }
    }
}

const CEffectColor::DecodedRow &CEffectColor::decodedRow(int frame)
{
    const int layers = m_front->layerCount();
    QVarLengthArray<qint64, CEffectColorInlineLayers> keys(layers);
    for (int l = 0; l < layers; ++l) {
        const QImage *image = m_front->image(frame, l);
        keys[l] = image ? image->cacheKey() : 0;
    }
    ++m_rowUses;
    for (DecodedRow &row : m_rows) {
        if (row.frame == frame && row.gradientRevision == m_gradientRevision && row.tableBlend == m_tableBlend &&
            row.width == m_width && row.imageKeys.size() == layers &&
            std::equal(keys.cbegin(), keys.cend(), row.imageKeys.cbegin())) {
            row.lastUse = m_rowUses;
            return row;
        }
    }
    DecodedRow &row = m_rows[0].lastUse <= m_rows[1].lastUse ? m_rows[0] : m_rows[1];
    row.frame = frame;
    row.imageKeys.resize(layers);
    std::copy(keys.cbegin(), keys.cend(), row.imageKeys.begin());
    row.gradientRevision = m_gradientRevision;
    row.tableBlend = m_tableBlend;
    row.width = m_width;
    row.lastUse = m_rowUses;
    CEffectColorLayerViews views;
    CEffectColorViewFrame(*m_front, frame, views);
    const int width = int(m_width);
    row.colours.resize(width);
    row.repeats.resize(width);
    QKvlColor *colours = row.colours.data();
    quint8 *repeats = row.repeats.data();
    if (views.size() == 1 && views[0].bits && views[0].width >= width && views[0].height >= 1) {
        // One layer whose first line holds every cell: each cell decoded
        // as colorAtPixel decodes it, from its table entry (red) and level
        // (green) alone; a cell holding its left neighbour's two takes
        // that decoded colour (decodeCell leaves a colour as a copy holds
        // it: it is taken as it is).
        const auto *cells = reinterpret_cast<const QRgba64 *>(views[0].bits);
        const int entries = m_gradient.size();
        for (int pixel = 0; pixel < width; ++pixel) {
            const bool repeat = pixel > 0 && cells[pixel].red() == cells[pixel - 1].red()
                                && cells[pixel].green() == cells[pixel - 1].green();
            repeats[pixel] = repeat ? 1 : 0;
            if (repeat)
                colours[pixel].assignFromCopy(colours[pixel - 1]);
            else
                decodeCell(cells[pixel], entries, colours[pixel]);
        }
    } else {
        for (int pixel = 0; pixel < width; ++pixel) {
            repeats[pixel] = 0;
            colorAtPixel(views.constData(), views.size(), pixel, colours[pixel]);
        }
    }
    return row;
}

void CEffectColor::reportOutside()
{
    // Read first: the cells outside are looked up at every tick.
    if (!m_outsideReported.load(std::memory_order_relaxed)
        && !m_outsideReported.exchange(true, std::memory_order_relaxed))
        qDebug() << "CEffectColor::getKvlColorAt() Incorrect Index beam";
}

QKvlColor CEffectColor::lookupLocked(int step, int column, int row)
{
    const int n = stepCount();
    if (n <= 0)
        return QKvlColor();
    if (column < 0 || row < 0 || uint(column) >= m_width || uint(row) >= m_height) {
        reportOutside();
        return QKvlColor();
    }
    const int frames = m_front->frameCount();
    if (frames < 1)
        return QKvlColor();
    const float g = float(frames - 1) * (float(CEffectColorWrap(step, n)) / float(n));
    const int i = std::min(int(std::floor(g)), frames - 1);
    const float fraction = g - float(i);
    const int pixel = column + row * int(m_width);
    QKvlColor a = colorAtPixel(i, pixel);
    if (interpolatesFrames() && fraction > 0.0f && i + 1 < frames)
        a.interpolate(colorAtPixel(i + 1, pixel), double(fraction));
    if (m_grayscaleParameter && m_grayscaleParameter->boolValue())
        return a.toGrey();
    return a;
}

QImage CEffectColor::renderImage(int step)
{
    if (stepCount() <= 0)
        return QImage();
    const int w = int(m_width);
    const int h = int(m_height);
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = getKvlColorAt(step, x, y).rgba(true);
    }
    return image;
}

float CEffectColor::randomA(int i, float low, float high) const
{
    return low + (high - low) * m_randomA.at(CEffectColorWrap(i, RandomTableSize));
}

float CEffectColor::randomB(int i, float low, float high) const
{
    return low + (high - low) * m_randomB.at(CEffectColorWrap(i, RandomTableSize));
}

QKvlColor CEffectColor::currentColorAt(int column, int row)
{
    return getKvlColorAt(currentStep(), column, row);
}

QKvlColor CEffectColor::colorAtPosition(float position, int column, int row)
{
    const float s = std::floor(position);
    const float f = position - s;
    QKvlColor a = getKvlColorAt(int(s), column, row);
    if (interpolatesFrames() && f > 0.0f)
        a.interpolate(getKvlColorAt(int(s) + 1, column, row), double(f));
    return a;
}

float CEffectColor::levelAt(int step, int column, int row)
{
    return getKvlColorAt(step, column, row).getComponent(QKvlColor::Red);
}

float CEffectColor::levelAtPosition(float position, int column, int row)
{
    return colorAtPosition(position, column, row).getComponent(QKvlColor::Red);
}

QColor CEffectColor::paletteColour(int k) const
{
    qint64 red = k;
    if (m_blend >= 0.0f) {
        const qint64 p = m_gradient.size();
        red = p > 0 ? qint64(k) * (p - 1) / 65535 : 0;
    }
    red = std::max<qint64>(0, std::min<qint64>(red, 65535));
    return QColor::fromRgba64(quint16(red), 65535, 0, 65535);
}

QColor CEffectColor::fullLevelColour()
{
    return QColor::fromRgba64(0, 65535, 0, 65535);
}

QColor CEffectColor::zeroLevelColour()
{
    return QColor::fromRgba64(0, 0, 0, 0);
}

qint64 CEffectColor::frameBytes() const
{
    return m_tables[0].imageBytes() + m_tables[1].imageBytes();
}

QImage *CEffectColor::newFrameImage() const
{
    auto *image = new QImage(int(m_width), int(m_height), QImage::Format_RGBA64);
    if (image->isNull())
        return image;
    const QRgba64 fill = QRgba64::fromRgba64(0, 65535, 0, 65535);
    for (int y = 0; y < image->height(); ++y)
        std::fill_n(reinterpret_cast<QRgba64 *>(image->scanLine(y)), image->width(), fill);
    return image;
}

QImage *CEffectColor::backImage(int frame, int layer)
{
    if (frame < 0 || frame >= m_back->frameCount() || layer < 0 || layer >= m_back->layerCount())
        return nullptr;
    QImage *image = m_back->image(frame, layer);
    if (!image) {
        image = newFrameImage();
        m_back->setImage(frame, layer, image);
    }
    return image;
}

bool CEffectColor::takeGuardedFrame()
{
    if (m_drawingInParallel)
        return true;
    if (m_frameCounter > m_computedFrameCount)
        return false;
    ++m_frameCounter;
    return true;
}

bool CEffectColor::drawsFramesIndependently() const
{
    return false;
}

void CEffectColor::setFramesDrawnInParallel(bool on)
{
    g_effectColorParallelFrames.store(on, std::memory_order_relaxed);
}

bool CEffectColor::framesDrawnInParallel()
{
    return g_effectColorParallelFrames.load(std::memory_order_relaxed);
}

QThreadPool *CEffectColor::framePool()
{
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool;
        p->setObjectName(QStringLiteral("EffectFrames"));
        p->setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
        p->setExpiryTimeout(5000);
        return p;
    }();
    return pool;
}

bool CEffectColor::drawFramesInParallel(int count)
{
    // The frames the two serial passes of the guarded protocol draw, with
    // the counter they leave: a frame drawn twice comes out the same both
    // times, so each is drawn once.
    QVector<int> frames;
    frames.reserve(count);
    QVector<bool> taken(count, false);
    int counter = m_frameCounter;
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 0; k < count; ++k) {
            if (counter > count)
                break;
            ++counter;
            if (!taken.at(k)) {
                taken[k] = true;
                frames.append(k);
            }
        }
    }
    m_drawingInParallel = true;
    // Workers take the next frame to draw until none is left; this thread is
    // one of them.
    std::atomic<int> next{0};
    auto worker = [this, &frames, &next] {
        // Pool threads draw show data: a crash there still leaves a dump.
        QCrashDumpHandler::prepareThread();
        for (;;) {
            const int i = next.fetch_add(1, std::memory_order_relaxed);
            if (i >= frames.size() || isAbortRequested())
                return;
            drawFrame(frames.at(i));
        }
    };
    QThreadPool *pool = framePool();
    const int helpers = std::min(pool->maxThreadCount(), int(frames.size())) - 1;
    QVector<QFuture<void>> running;
    running.reserve(std::max(0, helpers));
    for (int h = 0; h < helpers; ++h)
        running.append(QtConcurrent::run(pool, worker));
    worker();
    for (QFuture<void> &helper : running)
        helper.waitForFinished();
    m_drawingInParallel = false;
    if (isAbortRequested())
        return false;
    // Only a finished run moves the counter on: after an abort, a
    // computation started again without a parameter change draws the whole
    // table again.
    m_frameCounter = counter;
    return true;
}

void CEffectColor::compute()
{
    // Started again with nothing changed since the last finished run: the
    // published table holds. (Drawing would find every frame counted and
    // publish the older table it left behind.)
    if (m_width == 0 || m_height == 0 || m_frontCurrent) {
        setComputed(true);
        emit ondataReady();
        return;
    }
    if (!lockForWriteUnlessAborted())
        return;
    preparePalette();
    lock().unlock();

    const int count = std::max(0, std::min(frameCount(), int(MaxFrames)));
    const int layers = std::max(1, std::min(layerCount(), 255));
    m_computedFrameCount = count;
    if (m_back->layerCount() != layers || !m_back->hasShape(count)) {
        // A new shape is allocated whole, in one block (see CEffectFrameArena),
        // so that the table never holds more than its own frames.
        m_back->clear();
        m_back->setLayerCount(layers);
        m_back->resize(count);
        const QVector<QImage *> images = CEffectFrameArena::createImages(
            count * layers, int(m_width), int(m_height), QRgba64::fromRgba64(0, 65535, 0, 65535));
        if (images.size() == count * layers) {
            for (int k = 0; k < count; ++k) {
                for (int l = 0; l < layers; ++l)
                    m_back->setImage(k, l, images.at(k * layers + l));
            }
        }
    }
    for (int k = 0; k < count; ++k) {
        for (int l = 0; l < layers; ++l) {
            if (isAbortRequested())
                return;
            backImage(k, l);
        }
    }

    if (drawsFramesIndependently() && framesDrawnInParallel()) {
        if (!drawFramesInParallel(count))
            return;
    } else {
        // As in the parallel drawing, only a finished run moves the counter
        // on: a run started again after an abort draws the whole table, not
        // only the frames the aborted one had not reached.
        const int counter = m_frameCounter;
        for (int pass = 0; pass < 2; ++pass) {
            for (int k = 0; k < count; ++k) {
                if (isAbortRequested()) {
                    m_frameCounter = counter;
                    return;
                }
                drawFrame(k);
            }
        }
    }

    if (!lockForWriteUnlessAborted())
        return;
    std::swap(m_back, m_front);
    m_backIndex = 1 - m_backIndex;
    m_frontCurrent = true;
    setComputed(true);
    lock().unlock();
    emit ondataReady();
}
