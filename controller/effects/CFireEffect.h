#pragma once

#include "CEffectColor.h"

#include <QVector>

// Flames burning upwards through a heat buffer: each frame seeds random runs
// of hot cells in the first heat row and spreads the heat one row further,
// cooling it as it rises.
class CFireEffect : public CEffectColor
{
    Q_OBJECT

public:
    explicit CFireEffect(const CEffectDescriptor &descriptor);
    ~CFireEffect() override;

    void parameterChanged(QEffectParameter *parameter) override;
    void drawFrame(int frame) override;

    // Heat rows 0 to H + 1 of W cells each; row 1 is the first heat row.
    void fireSeed(int frame);
    void fireSmooth();
    // Fresh buffer for the present grid, then one whole cycle of seeding and
    // spreading, so that the first frame shows burning flames.
    void fireWarmUp();
    const QVector<quint8> &heat() const { return m_heat; }
    int heatAt(int row, int column) const;

private:
    void resetHeat();
    int cell(qint64 index) const;

    QEffectParameter *m_flames;
    QEffectParameter *m_flameWidth;
    QEffectParameter *m_flameHeight;
    QEffectParameter *m_hotspot;
    QVector<int> m_rowStart;
    QVector<quint8> m_heat;
    int m_firstRow = 1;
};
