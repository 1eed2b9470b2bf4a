#pragma once

#include "CEffect.h"
#include "CEffectFrameTable.h"
#include "QKvlColor.h"

#include <QColor>
#include <QImage>
#include <QVector>

#include <atomic>

class QThreadPool;

// Base of the pixel and mapping effects. A kind draws, in the background, a
// cycle of frames of W x H pixels; every pixel names a palette entry (red,
// 16 bits) and a level (green, 16 bits). Lookups read the colour of a cell at
// a step from the published frames, blending neighbouring frames.
//
// Categories: 2 pixel strip (W x 1), 3 mapping square (W x W), 7 and 8 the
// same with a white-to-black "Values" palette.
//
// Writing a kind:
// - derive from CEffectColor, pass the descriptor on, create the kind's own
//   parameters after the base ones (fixed ids per kind: they are the file
//   format), keep derived state out of the constructor;
// - call abortComputation() first in the destructor;
// - parameterChanged(p): update the kind's derived state from p (null means
//   duration or size changed), then call CEffectColor::parameterChanged(p);
// - drawFrame(k): draw frame k of frameCount() into backImage(k, layer) with
//   QPainter and paletteColour(), following one protocol: guarded
//   (if (!takeGuardedFrame()) return;), warm-up (advance only while
//   isWarmingUp(), counting with countFrame()), or unguarded; then call
//   applyTransform() on each image drawn;
// - register the kind's ids in the effect catalogue (one line per kind id).
class CEffectColor : public CEffect
{
    Q_OBJECT

public:
    // Frames of one computation are capped here (30 s at 40 ms a step).
    static const int MaxFrames = 750;
    // A frame never holds more pixels than this (100 x 100): strips are at
    // most this wide, squares at most 100 wide.
    static const int MaxFramePixels = 10000;
    static const int MaxSquareSide = 100;
    // Size of each random table.
    static const int RandomTableSize = 5000;

    enum ParameterId {
        PaletteParameterId = 1,
        GrayscaleParameterId = 2,
        TransformParameterId = 3,
        RotationParameterId = 4
    };

    explicit CEffectColor(const CEffectDescriptor &descriptor);
    ~CEffectColor() override;

    static bool isStripCategory(int category) { return category == 2 || category == 7; }
    static bool isSquareCategory(int category) { return category == 3 || category == 8; }

    // CEffect
    void setResolution(int n) override;
    CEffectValue valueAtStep(int step) override;
    bool interpolatesFrames() const override;
    void parameterChanged(QEffectParameter *parameter) override;
    QImage previewImage() override;
    void compute() override;

    // Colour of one cell at a step, read from the published frames.
    virtual QKvlColor getKvlColorAt(int step, int column, int row);
    // The colours of count cells of the first row at one step, as the base
    // getKvlColorAt gives them, with one lock and one look at the frames for
    // them all; a column below 0 is left out (its entry is not written).
    // Strip racks read their beams through it; a strip kind that reads its
    // cells its own way overrides it as well. sameAsBefore, when given,
    // receives count flags: 1 where out[k] is known to be out[k - 1] bit for
    // bit (both written here, from the same cells or from cells the decode
    // found to repeat their left neighbour), else 0.
    virtual void getKvlColorsAt(int step, const qint32 *columns, int count, QKvlColor *out,
                                quint8 *sameAsBefore = nullptr);
    // Decodes the rows getKvlColorsAt reads at step into the kept rows
    // (under the effect's own locks, from any thread), so that the lookup
    // finds them decoded; the colours it gives stay the same.
    void decodeRowsAt(int step);
    // Clears the frames and sets the grid to n x 1 (strips) or n x n
    // (squares), capped at MaxFramePixels; restarts the computation.
    virtual void setFrameSize(int n);
    // Frames of one cycle: min(step count, MaxFrames).
    virtual int frameCount() const;
    // Draws frame k into the back table; nothing in the base.
    virtual void drawFrame(int frame);
    // Rebuilds the gradient table from the palette parameter (under the
    // write lock, at the start of every computation).
    virtual void preparePalette();
    // Forgets every frame (caller holds the write lock or owns the effect
    // exclusively); not computed afterwards.
    virtual void clearFrames();
    // Independent layers drawn per frame: 1.
    virtual int layerCount() const;
    // Whether the frames may be drawn side by side on several threads: a kind
    // of the guarded protocol answers true when frame k depends only on k and
    // the parameters, and drawFrame writes nothing but the frame's images.
    // The table is then the one the serial passes draw, bit for bit. False in
    // the base.
    virtual bool drawsFramesIndependently() const;
    // The pool the independent frames are drawn on: its own threads, so that
    // neither the engine nor the global pool's other work waits behind a
    // table.
    static QThreadPool *framePool();
    // Process-wide: whether such kinds use the pool (on unless turned off;
    // off, they take the two serial passes like every other kind).
    static void setFramesDrawnInParallel(bool on);
    static bool framesDrawnInParallel();

    // Gradient table: each of n segments spans 65536 / n entries, holding the
    // segment's colour for (1 - blend) of it and then ramping to the next.
    void buildGradient(float blend, bool cyclic);
    // Rotation ("Rotation") and symmetry ("Transform") of a finished frame.
    void applyTransform(QImage &image) const;
    // Colour of a pixel (column + row x W) of a front frame, layers mixed;
    // caller holds the read lock.
    QKvlColor colorAtPixel(int frame, int pixel) const;
    // The grid rendered at a step in display colours; null without steps.
    QImage renderImage(int step);
    float randomA(int i, float low, float high) const;
    float randomB(int i, float low, float high) const;
    QKvlColor currentColorAt(int column, int row);
    QKvlColor colorAtPosition(float position, int column, int row);
    float levelAt(int step, int column, int row);
    float levelAtPosition(float position, int column, int row);

    // The 16-bit drawing colour of palette value k: red k (index mode) or
    // k x (P - 1) / 65535 (position mode, k in 0..65535), full level.
    QColor paletteColour(int k) const;
    // Palette colour 0 at full level: every new frame starts with it.
    static QColor fullLevelColour();
    // Level 0: adds nothing when layers are mixed.
    static QColor zeroLevelColour();

    uint frameWidth() const { return m_width; }
    uint frameHeight() const { return m_height; }
    float blend() const { return m_blend; }
    void setBlend(float blend) { m_blend = blend; }
    bool isCyclic() const { return m_cyclic; }
    void setCyclic(bool cyclic) { m_cyclic = cyclic; }
    bool antialias() const { return m_antialias; }
    void setAntialias(bool on) { m_antialias = on; }
    const QVector<QKvlColor> &gradient() const { return m_gradient; }

    QEffectParameter *paletteParameter() const { return m_paletteParameter; }
    QEffectParameter *grayscaleParameter() const { return m_grayscaleParameter; }
    QEffectParameter *transformParameter() const { return m_transformParameter; }
    QEffectParameter *rotationParameter() const { return m_rotationParameter; }

    // Read-only views of the two tables (the front one under the read lock).
    const CEffectFrameTable &frontTable() const { return *m_front; }
    const CEffectFrameTable &backTable() const { return *m_back; }
    // Bytes held by the images of both tables.
    qint64 frameBytes() const;

protected:
    // A grid-size 16-bit image filled with palette colour 0 at full level.
    QImage *newFrameImage() const;
    // The back table's image of a frame and layer, created when missing;
    // null outside the table.
    QImage *backImage(int frame, int layer);
    // Frames of the running computation (set before the passes start).
    int computedFrameCount() const { return m_computedFrameCount; }
    // Guarded protocol: false once the counter has passed the frame count
    // (the second pass redraws frame 0 only); otherwise counts the frame.
    bool takeGuardedFrame();
    // Warm-up protocol: true while the first cycle is simulated unseen.
    bool isWarmingUp() const { return m_frameCounter < m_computedFrameCount; }
    void countFrame() { ++m_frameCounter; }
    int frameCounter() const { return m_frameCounter; }

    // The image drawFrame is painting (kinds that post-process it set it).
    QImage *m_currentImage = nullptr;

private:
    void fillRandomTables();
    // The frames the serial passes would draw, drawn on framePool(); false
    // when an abort came meanwhile.
    bool drawFramesInParallel(int count);
    QKvlColor lookupLocked(int step, int column, int row);
    // Reports, once until the grid's size changes, a lookup outside the grid.
    void reportOutside();
    // Entry e (inside the table) of the gradient table, as the table holds it.
    void readGradientEntry(int e, QKvlColor &out) const;
    // The colour of one cell of a layer (its palette entry, red, at its
    // level, green) over out; entries is the gradient table's size.
    void decodeCell(QRgba64 px, int entries, QKvlColor &out) const;
    // colorAtPixel over the layers of a frame already looked at (an array
    // of the source file's layer views).
    QKvlColor colorAtPixel(const void *frameViews, int layers, int pixel) const;
    // The same written over out.
    void colorAtPixel(const void *frameViews, int layers, int pixel, QKvlColor &out) const;

    // The first row of a front frame decoded (colorAtPixel of each cell) for
    // the row lookup, with what it was decoded from: the frame's layer
    // images (their cache keys change with every change of their pixels),
    // the gradient and the width. A tick reads a frame and the next one and
    // the next tick reads that one again, so two rows are kept.
    struct DecodedRow
    {
        int frame = -1;
        QVector<qint64> imageKeys;
        quint64 gradientRevision = 0;
        float tableBlend = 0.0f;
        uint width = 0;
        quint64 lastUse = 0;
        QVector<QKvlColor> colours;
        // Per cell: 1 when the cell was decoded from the same table entry
        // and level as the cell before it (its colour is that cell's).
        // Neighbouring cells of a smooth frame often are: such a cell is
        // copied, not decoded, and the lookup of a cell whose neighbour
        // was just looked up may copy that answer.
        QVector<quint8> repeats;
    };
    // The decoded row of a front frame; caller holds the read lock and
    // m_rowsMutex.
    const DecodedRow &decodedRow(int frame);
    // getKvlColorsAt, writing the flags when Mark.
    template <bool Mark>
    void getKvlColorsMarking(int step, const qint32 *columns, int count, QKvlColor *out, quint8 *sameAsBefore);
    // The front frame a row lookup at step reads (of steps and frames, both
    // above 0), how far it is toward the next, and whether it blends that
    // one in; caller holds the read lock.
    struct FramesAt
    {
        int frame = 0;
        float fraction = 0.0f;
        bool withNext = false;
    };
    FramesAt framesAt(int step, int steps, int frames) const;

    bool m_antialias = false;
    uint m_width = 0;
    uint m_height = 0;
    CEffectFrameTable m_tables[2];
    CEffectFrameTable *m_back;
    CEffectFrameTable *m_front;
    int m_backIndex = 0;
    QEffectParameter *m_paletteParameter = nullptr;
    QEffectParameter *m_grayscaleParameter = nullptr;
    QEffectParameter *m_transformParameter = nullptr;
    QEffectParameter *m_rotationParameter = nullptr;
    int m_frameCounter = 0;
    // The front table was drawn from the parameters as they stand (a run
    // finished since the last change).
    bool m_frontCurrent = false;
    // Set while drawFramesInParallel runs: takeGuardedFrame lets every frame
    // through (the schedule was worked out beforehand).
    bool m_drawingInParallel = false;
    int m_computedFrameCount = 0;
    QVector<QKvlColor> m_gradient;
    // The segments the gradient table was built from (starts and steps to
    // the next colour, ComponentCount floats a segment), entries a segment
    // and held entries; no entries when the table is the palette itself.
    QVector<float> m_rampStarts;
    QVector<float> m_rampDeltas;
    int m_rampEntries = 0;
    float m_rampInverse = 0.0f;
    int m_rampHold = 0;
    float m_blend = -1.0f;
    // The blend the gradient table was built with: lookups of published
    // frames use it, whatever a kind sets meanwhile for its next table.
    float m_tableBlend = -1.0f;
    bool m_cyclic = true;
    QVector<float> m_randomA;
    QVector<float> m_randomB;
    // Counts the gradient table's rebuilds.
    quint64 m_gradientRevision = 0;
    QMutex m_rowsMutex;
    DecodedRow m_rows[2];
    quint64 m_rowUses = 0;
    // Set once a lookup outside the grid has been reported: the report is
    // written once until the grid's size changes, not for every cell on
    // every tick (readers share the read lock, hence atomic).
    std::atomic<bool> m_outsideReported{false};
};
