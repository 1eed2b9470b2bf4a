/*
 * Fills a table once in the constructor and reads levels from it by the angle's whole radians.
 */
#include "CRandomEffect.h"

#include <QRandomGenerator>

#include <cmath>

CRandomEffect::CRandomEffect(const CEffectDescriptor &descriptor)
    : CEffectCurve(descriptor)
{
    m_table.resize(TableSize);
    for (int i = 0; i < TableSize; ++i)
        m_table[i] = char(QRandomGenerator::global()->bounded(100));
}

CRandomEffect::~CRandomEffect()
{
    abortComputation();
}

int CRandomEffect::tableEntry(int i) const
{
    if (i < 0 || i >= m_table.size())
        return 0;
    return int(quint8(m_table.at(i)));
}

float CRandomEffect::rawLevel(const Input &in) const
{
    const double index = std::fabs(double(in.angle));
    // Compared as double before the cast, so a huge angle can't overflow int; from 400 radians on
    // the last entry is held.
    const int i = index < double(TableSize) ? int(index) : TableSize - 1;
    return float(tableEntry(i)) * in.size / 100.0f + in.offset * in.size;
}
