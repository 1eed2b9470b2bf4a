#pragma once

#include "CEffectColor.h"

#include <QColor>
#include <QVector>

// Runners sweeping across the grid and back (or one way), each in its own
// palette colour with a fading tail, drawn one per layer over the background.
class CKnightRiderEffect : public CEffectColor
{
    Q_OBJECT

public:
    struct ScannerHead
    {
        float phase = 0.0f;
        int frameWidth = 0;
        int frameHeight = 0;
        int size = 0;
        int outerWidth = 0;
        // Palette value in red, full level in green.
        QColor colour;
        int cycle = 0;
        bool oneWay = false;
        bool fading = false;
        bool goOutside = false;
        int gradient = 0;
    };

    // Positions are counted in track cells: each grid column spans
    // "spacing" cells, so that every runner moves a whole number of cells
    // per frame.
    struct ScannerLayout
    {
        QVector<ScannerHead> heads;
        // Level of each cell behind a head, 0 to 1.
        QVector<float> tail;
        int track = 0;
        int span = 0;
        int spacing = 0;
        int speed = 0;
        float offset = 0.0f;
        int period = 0;
    };

    explicit CKnightRiderEffect(const CEffectDescriptor &descriptor);
    ~CKnightRiderEffect() override;

    void parameterChanged(QEffectParameter *parameter) override;
    void drawFrame(int frame) override;
    int frameCount() const override;
    int layerCount() const override;
    int naturalStepCount() const override;

    // Builds the layout for the present parameters, grid and step count;
    // leaves it empty while the grid has no pixels.
    void buildScannerLayout(ScannerLayout &layout) const;
    int scannerFrameCount(const ScannerLayout &layout) const;
    // Paints one head at frame a as one full-height column per grid column,
    // the column's level taken from the tail.
    static void paintHead(const ScannerHead &head, int frame, QImage &image, const ScannerLayout &layout);

    const ScannerLayout &layout() const { return m_layout; }

private:
    QEffectParameter *m_size;
    QEffectParameter *m_oneWay;
    QEffectParameter *m_fading;
    QEffectParameter *m_goOutside;
    QEffectParameter *m_gradientShape;
    ScannerLayout m_layout;
};
