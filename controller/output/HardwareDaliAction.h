#pragma once

#include <QVector>
#include <QtGlobal>

// One DALI action of the frame, as the per-frame output sends it: the
// targets it addresses, each on a show DALI bus, and its commands in order.
// The output builds one library action per target and DALI port of that bus.
struct HardwareDaliAction
{
    struct Target
    {
        // Show DALI bus (0-based); -1: no bus, never sent.
        int bus = -1;
        // Library destination type (1 short address, 2 group, 4 broadcast)
        // and address byte.
        quint8 destinationType = 0;
        quint8 address = 255;
    };
    struct Command
    {
        int id = 0;
        qint32 value = 0;
        // Device-type extension of the command (0, 6 or 8).
        int targetType = 0;
        // Special commands go out with destination type 5, address kept.
        bool special = false;
    };

    QVector<Target> targets;
    QVector<Command> commands;
};
