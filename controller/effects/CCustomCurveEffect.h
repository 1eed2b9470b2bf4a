#pragma once

#include "CEffectCurve.h"

#include <QPointF>

// Curve kind drawn as key points: x is the position in the effect's duration
// (0 to 1), y packs the transition into the point (tens) and the level
// (units and fraction): y = 10 x code + level. Codes: 0 linear, 1 ease-in,
// 2 ease-out, 3 ease-in-out, 4 ease-out-in (cubic); others keep the previous
// segment's easing.
class CCustomCurveEffect : public CEffectCurve
{
    Q_OBJECT

public:
    enum ParameterId {
        PointsParameterId = 1,
        CustomPhasingParameterId = 2
    };

    explicit CCustomCurveEffect(const CEffectDescriptor &descriptor);
    ~CCustomCurveEffect() override;

    QEffectParameter *pointsParameter() const { return m_points; }

    // The level stored in a key point's y.
    static float decodedLevel(double y);
    // The transition code stored in a key point's y.
    static int transitionCode(double y);

protected:
    float levelAtStep(int step) override;

private:
    QEffectParameter *m_points = nullptr;
};
