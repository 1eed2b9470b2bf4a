#pragma once

#include "CDebugTimeProbe.h"

// Scoped timing of an engine or view stage for the performance dialog (and,
// through its base, the debug-information dialog). The group picks the
// dialog's section (0 main process, 2 fixture view, 3 timeline view), the
// line its row. With neither dialog open it reads no counter.
class CPerformanceTimeProbe : public CDebugTimeProbe
{
public:
    CPerformanceTimeProbe(const QString &name, quint8 line, int group);
    ~CPerformanceTimeProbe();

    bool isActive() const { return active; }

private:
    QString probeName;
    quint8 lineIndex;
    int groupIndex;
    qint64 startCount = 0;
    qint64 countsPerSecond = 1;
    bool active = false;
};
