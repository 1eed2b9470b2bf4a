/*
 * Moves a position round a closed loop by splitting the cycle evenly between the points and
 * following one circular arc per pair of neighbours. The arc radius comes from the circles through
 * three successive points around each end of the pair, which is why four points are read for one
 * arc. Where the two circles turn opposite ways the arc becomes an S made of two halves. Points on
 * arcs are clamped to the unit square.
 */
#include "CCirclePosEffect.h"

#include <algorithm>
#include <cmath>

namespace {

const double CCirclePosTwoPi = 6.283185307179586;

QPointF CCirclePosClamp(const QPointF &p)
{
    return QPointF(std::min(std::max(p.x(), 0.0), 1.0), std::min(std::max(p.y(), 0.0), 1.0));
}

double CCirclePosAngle(const QPointF &p, const QPointF &centre)
{
    double a = std::atan2(p.y() - centre.y(), p.x() - centre.x());
    if (a < 0.0)
        a += CCirclePosTwoPi;
    return a;
}

// The centre of the arc of radius r from b to t: on the left of the chord
// for a positive radius, on its right for a negative one; none when the
// radius is 0 or shorter than half the chord.
bool CCirclePosArcCentre(const QPointF &b, const QPointF &t, double r, QPointF *centre)
{
    const double dx = t.x() - b.x();
    const double dy = t.y() - b.y();
    const double chord = std::sqrt(dx * dx + dy * dy);
    if (r == 0.0 || std::fabs(r) < chord / 2.0 || chord == 0.0)
        return false;
    const double h = std::sqrt(std::max(0.0, r * r - chord * chord / 4.0));
    const QPointF mid((b.x() + t.x()) / 2.0, (b.y() + t.y()) / 2.0);
    // Unit normal on the left of the chord.
    const double nx = -dy / chord;
    const double ny = dx / chord;
    // From (0, 0) to (0.6, 0) with r = 0.5, h is 0.4 and the centre is (0.3, 0.4); r = -0.5 gives
    // (0.3, -0.4).
    const double side = r > 0.0 ? 1.0 : -1.0;
    *centre = QPointF(mid.x() + side * h * nx, mid.y() + side * h * ny);
    return true;
}

} // namespace

CCirclePosEffect::CCirclePosEffect(const CEffectDescriptor &descriptor)
    : CEffectPosition(descriptor, QList<QPointF>{QPointF(0.25, 0.5), QPointF(0.5, 0.75), QPointF(0.75, 0.5),
                                                 QPointF(0.5, 0.25)})
{
}

CCirclePosEffect::~CCirclePosEffect()
{
    abortComputation();
}

bool CCirclePosEffect::interpolatesFrames() const
{
    return true;
}

qreal CCirclePosEffect::signedCircumradius(const QPointF &a, const QPointF &b, const QPointF &c)
{
    if (a == b)
        return 0.0;
    const double cross = (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x());
    if (std::fabs(cross) < 1e-12)
        return 0.0;
    const double ab = std::hypot(b.x() - a.x(), b.y() - a.y());
    const double bc = std::hypot(c.x() - b.x(), c.y() - b.y());
    const double ca = std::hypot(a.x() - c.x(), a.y() - c.y());
    // The circumradius is the product of the sides over four times the area, and cross is twice
    // the area: sides 3, 4 and 5 give 60 / 24 = 2.5.
    const double r = ab * bc * ca / (2.0 * std::fabs(cross));
    return cross > 0.0 ? r : -r;
}

QPointF CCirclePosEffect::pointAt(int step, int steps, const QList<QPointF> &points) const
{
    const int n = points.size();
    // With 4 points and 100 steps, step 30 gives u = 1.2: a fifth of the way from point 1 to point
    // 2.
    const double u = double(n) * double(step) / double(steps);
    const int d = int(u);
    const double f = u - double(d);
    if (n == 1)
        return points.first();
    if (n == 2) {
        const QPointF &p0 = points.at(0);
        const QPointF m = (p0 + points.at(1)) / 2.0;
        const double r = std::hypot(points.at(1).x() - p0.x(), points.at(1).y() - p0.y()) / 2.0;
        double a0 = 0.0;
        if (r != 0.0) {
            // acos covers only the upper half circle, so a start point below the centre takes the
            // mirrored angle.
            a0 = std::acos(std::min(1.0, std::max(-1.0, (p0.x() - m.x()) / r)));
            if (p0.y() < m.y())
                a0 = CCirclePosTwoPi - a0;
        }
        const double a = (double(d) + f) * M_PI + a0;
        return CCirclePosClamp(QPointF(m.x() + r * std::cos(a), m.y() + r * std::sin(a)));
    }
    auto at = [&](int i) {
        const int k = i % n;
        return points.at(k < 0 ? k + n : k);
    };
    const QPointF A = at(d - 1);
    const QPointF B = at(d);
    const QPointF C = at(d + 1);
    const QPointF D = at(d + 2);
    double r1 = signedCircumradius(A, B, C);
    double r2 = signedCircumradius(B, C, D);
    // A straight triple has no radius and borrows that of the other end; with both at 0 no arc
    // centre is found and the segment becomes a straight line.
    if (r1 == 0.0)
        r1 = r2;
    if (r2 == 0.0)
        r2 = r1;
    double R = (std::fabs(r1) + std::fabs(r2)) / 2.0;
    if (r1 < 0.0)
        R = -R;
    const bool inflection = (r1 > 0.0 && r2 < 0.0) || (r1 < 0.0 && r2 > 0.0);
    QPointF T = C;
    if (inflection) {
        R /= 2.0;
        T = (B + C) / 2.0;
    }
    QPointF O;
    if (!CCirclePosArcCentre(B, T, R, &O))
        return B + (C - B) * f;
    const double a0 = CCirclePosAngle(B, O);
    const double a1 = CCirclePosAngle(T, O);
    double sweep = a1 - a0;
    // The sweep has to turn the way the sign of R says, otherwise the point would go round the far
    // side of the circle.
    if (R > 0.0 && sweep < 0.0)
        sweep += CCirclePosTwoPi;
    if (R < 0.0 && sweep > 0.0)
        sweep -= CCirclePosTwoPi;
    const double radius = std::fabs(R);
    auto onArc = [&](double a) {
        return CCirclePosClamp(QPointF(O.x() + radius * std::cos(a), O.y() + radius * std::sin(a)));
    };
    if (!inflection)
        return onArc(a0 + f * sweep);
    if (f <= 0.5)
        return onArc(a0 + 2.0 * f * sweep);
    // The second half is the first one turned about T: f = 0.75 takes the arc point at half the
    // sweep and reflects it, and f = 1 reflects B onto C.
    const QPointF q = onArc(a0 + 2.0 * (1.0 - f) * sweep);
    return CCirclePosClamp(2.0 * T - q);
}
