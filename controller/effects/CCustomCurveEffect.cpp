/*
 * Finds the level of a step by locating it between two key points and blending their levels. The
 * easing of the blend comes from the later point of the pair. Level and easing are both unpacked
 * from y at each call, so nothing is cached here between steps.
 */
#include "CCustomCurveEffect.h"

#include "QEffectParameter.h"

#include <QEasingCurve>
#include <QWriteLocker>

#include <cmath>

CCustomCurveEffect::CCustomCurveEffect(const CEffectDescriptor &descriptor)
    : CEffectCurve(descriptor, NoFormulaParameters())
{
    m_points = new QEffectParameter(QList<QPointF>{QPointF(0.0, 0.5), QPointF(1.0, 0.5)}, 2, 255,
                                    QStringLiteral("Number of points"), this, PointsParameterId);
    setPhasingParameter(
        new QEffectParameter(0.0f, 0.0f, 1.0f, QStringLiteral("Phasing"), this, CustomPhasingParameterId));
}

CCustomCurveEffect::~CCustomCurveEffect()
{
    abortComputation();
}

float CCustomCurveEffect::decodedLevel(double y)
{
    const float yf = float(y);
    const float d = yf - std::floor(yf);
    // A whole y stands for level 1 unless it is a multiple of ten: 21 gives 1, 20 gives 0 and
    // 20.25 gives 0.25.
    if (d == 0.0f && (int(yf) % 10) != 0)
        return 1.0f;
    return d;
}

int CCustomCurveEffect::transitionCode(double y)
{
    return int(float(y)) / 10;
}

float CCustomCurveEffect::levelAtStep(int step)
{
    QWriteLocker locker(&lock());
    const int n = stepCount();
    if (n <= 0)
        return 0.0f;
    const double l = double(float(wrapStep(step)) / float(n));
    QList<QPointF> points = m_points->pointsValue();
    if (points.isEmpty())
        return 0.0f;
    points.prepend(QPointF(0.0, double(decodedLevel(points.first().y()))));
    points.append(QPointF(0.0, double(decodedLevel(points.last().y()))));

    QEasingCurve easing(QEasingCurve::Linear);
    for (int i = 0; i + 1 < points.size(); ++i) {
        const QPointF &p = points.at(i);
        const QPointF &next = points.at(i + 1);
        // Read for skipped segments too, because an unknown code keeps the easing of the one
        // before.
        switch (transitionCode(next.y())) {
        case 0:
            easing.setType(QEasingCurve::Linear);
            break;
        case 1:
            easing.setType(QEasingCurve::InCubic);
            break;
        case 2:
            easing.setType(QEasingCurve::OutCubic);
            break;
        case 3:
            easing.setType(QEasingCurve::InOutCubic);
            break;
        case 4:
            easing.setType(QEasingCurve::OutInCubic);
            break;
        default:
            break;
        }
        // The half-open test never matches two points with the same x, which makes a jump there
        // and keeps the division below from hitting zero.
        if (p.x() <= l && l < next.x()) {
            const float from = decodedLevel(p.y());
            const float to = decodedLevel(next.y());
            const double progress = (l - p.x()) / (next.x() - p.x());
            // From level 0 at x = 0 to y = 21 at x = 0.5, position 0.25 has progress 0.5 and
            // OutCubic gives 0.875.
            return from + (to - from) * float(easing.valueForProgress(progress));
        }
    }
    return decodedLevel(points.last().y());
}
