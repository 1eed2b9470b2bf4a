#include "CPerformanceTimeProbe.h"

#include "QDialogDebugInfo.h"
#include "QDialogPerformanceInfo.h"

CPerformanceTimeProbe::CPerformanceTimeProbe(const QString &name, quint8 line, int group)
    : CDebugTimeProbe(name, line), lineIndex(line), groupIndex(group)
{
    const bool debugDialog = QDialogDebugInfo::current() != nullptr;
    const bool performanceDialog = QDialogPerformanceInfo::exists();
    if (!debugDialog && !performanceDialog)
        return;
    probeName = name;
    countsPerSecond = frequency();
    startCount = counter();
    active = true;
}

CPerformanceTimeProbe::~CPerformanceTimeProbe()
{
    if (active) {
        const qint64 endCount = counter();
        const double ms = double(endCount - startCount) * 1000.0 / double(countsPerSecond);
        QDialogPerformanceInfo::report(groupIndex, lineIndex, formatTiming(probeName, ms), ms);
    }
}
