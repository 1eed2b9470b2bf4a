#pragma once

#include <QString>
#include <QtGlobal>

// Scoped timing of a block for the debug-information dialog: created at the
// top of the block, it reports "name: milliseconds" on the given slot when it
// goes out of scope. While the dialog does not exist it reads no counter and
// formats no text, so probes may stay in the engine tick for good.
class CDebugTimeProbe
{
public:
    CDebugTimeProbe(const QString &name, quint8 slot);
    ~CDebugTimeProbe();

    CDebugTimeProbe(const CDebugTimeProbe &) = delete;
    CDebugTimeProbe &operator=(const CDebugTimeProbe &) = delete;

    // The high-resolution counter and its ticks per second.
    static qint64 counter();
    static qint64 frequency();
    // "name: ms", the name left-aligned in 40 characters, the time in 8 with
    // four decimals.
    static QString formatTiming(const QString &name, double milliseconds);

    bool isTiming() const { return started; }

protected:
    QString name;
    quint8 slot;
    qint64 start = 0;
    qint64 ticksPerSecond = 1;
    qint64 end = 0;

private:
    bool started = false;
};
