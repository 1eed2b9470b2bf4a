#pragma once

#include "CEffectCurve.h"

#include <QByteArray>

// Curve kind: levels from a table of random numbers drawn when the effect is
// made, each held for one radian of the curve's angle.
class CRandomEffect : public CEffectCurve
{
    Q_OBJECT

public:
    static const int TableSize = 400;

    explicit CRandomEffect(const CEffectDescriptor &descriptor);
    ~CRandomEffect() override;

    // Entry i of the table (0 to 99).
    int tableEntry(int i) const;

protected:
    float rawLevel(const Input &in) const override;

private:
    QByteArray m_table;
};
