#pragma once

#include "CEffectColor.h"
#include <QPoint>
#include <QVector>
// Cell by cell, in random order, the grid turns from one palette colour to
// the next; each colour takes an equal share of the cycle.
class CRandomFillEffect : public CEffectColor
{
    Q_OBJECT

public:
    explicit CRandomFillEffect(const CEffectDescriptor &descriptor);
    ~CRandomFillEffect() override;

    void parameterChanged(QEffectParameter *parameter) override;
    void drawFrame(int frame) override;

private:
    void rebuildCells();

    QEffectParameter *m_pointWidth;
    QEffectParameter *m_pointHeight = nullptr;
    QVector<QPoint> m_cells;
    int m_period = 0;
    // The period's frame before rotation and symmetry, grown cell by cell.
    QImage m_work;
};
