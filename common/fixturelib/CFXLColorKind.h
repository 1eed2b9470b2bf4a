#pragma once

#include "QKvlColor.h"

#include <QString>
#include <QVector>

// One extra colour-channel kind (white, warm white, amber, UV...): the channel
// type it stands for, its display name, a short code for compact labels and
// a display colour. The process-wide table is built before main() runs.
struct CFXLColorKind
{
    int id = 0;
    QString name;
    QString shortName;
    QKvlColor color;

    // The eleven kinds in table order (ids 31 and 43 to 53 except 47).
    static const QVector<CFXLColorKind> &table();
    // The kind of a channel type; id 0, empty texts and a default colour
    // for a type without a row.
    static CFXLColorKind find(int id);
};
