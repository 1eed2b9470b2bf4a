#include "CDebugTimeProbe.h"

#include "QDialogDebugInfo.h"

#include <chrono>

CDebugTimeProbe::CDebugTimeProbe(const QString &probeName, quint8 displaySlot)
    : slot(displaySlot)
{
    if (!QDialogDebugInfo::current())
        return;
    name = probeName;
    ticksPerSecond = frequency();
    start = counter();
    started = true;
}

CDebugTimeProbe::~CDebugTimeProbe()
{
    if (!started)
        return;
    QDialogDebugInfo *dialog = QDialogDebugInfo::current();
    if (!dialog)
        return;
    end = counter();
    const double ms = double(end - start) * 1000.0 / double(ticksPerSecond);
    dialog->addTiming(slot, formatTiming(name, ms), ms);
}

qint64 CDebugTimeProbe::counter()
{
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

qint64 CDebugTimeProbe::frequency()
{
    using Period = std::chrono::steady_clock::period;
    return qint64(Period::den / Period::num);
}

QString CDebugTimeProbe::formatTiming(const QString &probeName, double milliseconds)
{
    return QStringLiteral("%1: %2").arg(probeName, -40).arg(milliseconds, 8, 'f', 4);
}
