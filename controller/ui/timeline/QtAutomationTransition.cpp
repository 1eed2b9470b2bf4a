/*
 * Turns a transition code into the shape between two envelope points, either as a height at one x
 * or as a polyline. Both handle the two cut codes on their own and take curved shapes from ease();
 * a code without a curve ends up straight. The height is stepped in whole pixels, the polyline is
 * not.
 */
#include "QtAutomationTransition.h"

#include <QEasingCurve>
#include <QStringList>
#include <QtMath>

#include <array>
#include <cmath>

namespace {

// One curve per eased code, built once (GUI thread).
const QEasingCurve &automationTransitionCurve(int code)
{
    static const std::array<QEasingCurve, QtAutomationTransition::LastEased + 1> curves = [] {
        std::array<QEasingCurve, QtAutomationTransition::LastEased + 1> all;
        // Stops at 44 because Qt's next types are the splines and the custom curve, which need
        // data beyond their number.
        for (int i = 0; i <= QtAutomationTransition::LastEased; ++i)
            all[std::size_t(i)] = QEasingCurve(QEasingCurve::Type(i));
        return all;
    }();
    // The index is not checked here; ease() lets only codes 1 to 44 through.
    return curves[std::size_t(code)];
}

} // namespace

bool QtAutomationTransition::isKnown(int code)
{
    return (code >= Linear && code <= LastEased) || code == CutIn || code == CutOut;
}

bool QtAutomationTransition::isEased(int code)
{
    return code > Linear && code <= LastEased;
}

double QtAutomationTransition::ease(int code, double progress)
{
    if (std::isnan(progress))
        progress = 0.0;
    progress = qBound(0.0, progress, 1.0);
    if (!isEased(code))
        return progress;
    // Elastic and Back curves leave [0, 1] on the way, so callers may get a height beyond both end
    // points.
    return automationTransitionCurve(code).valueForProgress(progress);
}

double QtAutomationTransition::segmentY(int code, double x0, double y0, double x1, double y1, double x)
{
    if (code == CutIn)
        return y0;
    if (code == CutOut)
        return y1;
    const double width = x1 - x0;
    const double progress = width > 0.0 ? (x - x0) / width : (x < x1 ? 0.0 : 1.0);
    // The difference is rounded, not the sum, so y0 keeps its fraction: differences of 2.5 and
    // -2.5 become 3 and -2.
    const double d = std::floor((y1 - y0) * ease(code, progress) + 0.5);
    return y0 + d;
}

QPolygonF QtAutomationTransition::segmentPath(int code, double x0, double y0, double x1, double y1, double top,
                                             double bottom)
{
    QPolygonF path;
    if (code == CutIn) {
        path << QPointF(x0, y0) << QPointF(x1, y0) << QPointF(x1, y1);
    } else if (code == CutOut) {
        path << QPointF(x0, y0) << QPointF(x0, y1) << QPointF(x1, y1);
    } else if (!isEased(code)) {
        path << QPointF(x0, y0) << QPointF(x1, y1);
    } else {
        const double width = x1 - x0;
        const double low = qMin(top, bottom);
        const double high = qMax(top, bottom);
        // One sample per pixel from x0; a width of 3.5 gives k = 0 to 3, and (x1, y1) itself is
        // not added.
        for (int k = 0; k < width; ++k) {
            const double y = y0 + (y1 - y0) * ease(code, k / width);
            path << QPointF(x0 + k, qBound(low, y, high));
        }
    }
    return path;
}

const QList<QtAutomationTransition::Kind> &QtAutomationTransition::kinds()
{
    // The menu adds the mode's place in modeNames() to the first code, so Cubic with InOut is 5 +
    // 2 = 7.
    static const QList<Kind> list = {
        {"Quadratic", 1},  {"Cubic", 5},     {"Quartic", 9},   {"Quintic", 13},
        {"Sinusoidal", 17}, {"Exponential", 21}, {"Circular", 25}, {"Elastic", 29},
        {"Back", 33},      {"Bounce", 37},   {"Curve", 41},
    };
    return list;
}

QStringList QtAutomationTransition::modeNames()
{
    return {QStringLiteral("In"), QStringLiteral("Out"), QStringLiteral("InOut"), QStringLiteral("OutIn")};
}
