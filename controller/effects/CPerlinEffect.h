#pragma once

#include "CEffectColor.h"

#include <QVector>

// Smooth noise over the palette: every lattice point of the grid has a
// pseudo-random angle turning by "Speed" full turns per cycle; pixels
// interpolate the sines of the surrounding points over several octaves.
class CPerlinEffect : public CEffectColor
{
    Q_OBJECT

public:
    explicit CPerlinEffect(const CEffectDescriptor &descriptor);
    ~CPerlinEffect() override;

    void parameterChanged(QEffectParameter *parameter) override;
    void drawFrame(int frame) override;
    // Frame k depends on k and the parameters only.
    bool drawsFramesIndependently() const override { return true; }

    // Noise value at a whole lattice point for the frame being drawn.
    double perlinLattice(double x, double y) const { return perlinLatticeAt(x, y, m_frame); }
    // The same for a given frame (frames are drawn side by side).
    double perlinLatticeAt(double x, double y, int frame) const;
    static double cosineInterpolate(double a, double b, double t);
    // Palette position (0 to 65535) of a pixel for the frame being drawn.
    int pixelPosition(int x, int y) const;
    void setDrawnFrame(int frame) { m_frame = frame; }

private:
    QEffectParameter *m_octaves;
    QEffectParameter *m_zoom;
    QEffectParameter *m_direction;
    QEffectParameter *m_speed;
    QEffectParameter *m_amplitude;
    QVector<double> m_sine;
    int m_frames = 0;
    int m_octaveCount = 0;
    int m_zoomValue = 1;
    int m_speedValue = 0;
    int m_amplitudeValue = 0;
    int m_frame = 0;
};
