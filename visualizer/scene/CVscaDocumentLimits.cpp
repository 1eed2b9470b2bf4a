/*
 * Keeps two process-wide counters for the document being read and turns its number texts into
 * bounded values; reset() zeroes both counters, and enter() and leave() go in pairs.
 */
#include "CVscaDocumentLimits.h"

#include <QtGlobal>

#include <cmath>
#include <cstdlib>

namespace {
int vscaLimitsDepth = 0;
int vscaLimitsObjects = 0;
} // namespace

void CVscaDocumentLimits::reset()
{
    vscaLimitsDepth = 0;
    vscaLimitsObjects = 0;
}

bool CVscaDocumentLimits::countObject()
{
    // The counter rises before the test, so object 100000 still passes and object 100001 fails.
    return ++vscaLimitsObjects <= maxObjects;
}

bool CVscaDocumentLimits::enter()
{
    return ++vscaLimitsDepth <= maxDepth;
}

void CVscaDocumentLimits::leave()
{
    if (vscaLimitsDepth > 0)
        --vscaLimitsDepth;
}

int CVscaDocumentLimits::depth()
{
    return vscaLimitsDepth;
}

double CVscaDocumentLimits::number(const QString &text, double minimum, double maximum, double fallback)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    double v = trimmed.toDouble(&ok);
    if (!ok) {
        // Past the range of a double (toDouble refuses it): the sign tells
        // which end; no number at all gives the fallback.
        const QByteArray latin = trimmed.toLatin1();
        char *end = nullptr;
        // "1e999" is consumed whole as infinity and ends at the maximum; "12abc" leaves a rest and
        // gives the fallback.
        v = std::strtod(latin.constData(), &end);
        if (latin.isEmpty() || end != latin.constData() + latin.size())
            return fallback;
    }
    if (std::isnan(v))
        return fallback;
    return qBound(minimum, v, maximum);
}
