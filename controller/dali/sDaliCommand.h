#pragma once

#include "sDaliTarget.h"

#include <QString>

class QXmlStreamReader;
class QXmlStreamWriter;

// One DALI command of an action: the command's number in the DALI command
// catalogue, its device type (0 standard, 6 or 8 extended), its value (fixed,
// or taken from the stand-alone variable named by UUID) and the targets it
// goes to.
//
// XML: "COMMAND" with "KVLID", "TYPE" and "KVLVARIABLE" (variable commands
// with a UUID) or "VALUE", holding its "TARGETS" list.
struct sDaliCommand
{
    QList<sDaliTarget> targets;
    qint32 id = 0;
    qint32 deviceType = 0;
    // 0 the fixed value, 1 the variable.
    qint32 valueType = 0;
    qint32 value = 0;
    QString variable;

    sDaliCommand() = default;
    sDaliCommand(const QList<sDaliTarget> &targets, qint32 id, qint32 deviceType, qint32 value);
    bool operator==(const sDaliCommand &other) const;

    // Reads the "COMMAND" element the reader stands on; an older single
    // "TARGET" child replaces the targets like a "TARGETS" list. True.
    bool load(QXmlStreamReader &reader);
    bool save(QXmlStreamWriter &writer) const;
};
