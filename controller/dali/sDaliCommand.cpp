/*
 * Compares one DALI command and moves it to and from XML. Loading takes the attributes first and
 * then walks the child elements, leaving target parsing to sDaliTarget. Saving writes the same
 * attributes, then the list form of the targets.
 */
#include "sDaliCommand.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

sDaliCommand::sDaliCommand(const QList<sDaliTarget> &targets, qint32 id, qint32 deviceType, qint32 value)
    : targets(targets)
    , id(id)
    , deviceType(deviceType)
    , value(value)
{
}

bool sDaliCommand::operator==(const sDaliCommand &other) const
{
    // Target lists compare in order, and the value and variable count whichever of them valueType
    // selects.
    return targets == other.targets && id == other.id && deviceType == other.deviceType &&
           valueType == other.valueType && value == other.value && variable == other.variable;
}

bool sDaliCommand::load(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes a = reader.attributes();
    id = a.value(QLatin1String("KVLID")).toInt();
    deviceType = a.value(QLatin1String("TYPE")).toInt();
    if (a.hasAttribute(QLatin1String("KVLVARIABLE"))) {
        valueType = 1;
        variable = a.value(QLatin1String("KVLVARIABLE")).toString();
    } else {
        valueType = 0;
        value = a.value(QLatin1String("VALUE")).toInt();
    }
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == QLatin1String("COMMAND"))
            break;
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QLatin1String("TARGET")) {
            sDaliTarget target;
            target.load(reader);
            // Assigning copies the target, which looks its UUID up again.
            targets = {target};
            // TARGET's load reads attributes only, so its end is skipped here; readDaliTargets
            // already stops on the TARGETS end tag.
            reader.skipCurrentElement();
        } else if (reader.name() == QLatin1String("TARGETS")) {
            readDaliTargets(targets, reader);
        } else {
            reader.skipCurrentElement();
        }
    }
    return true;
}

bool sDaliCommand::save(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(QStringLiteral("COMMAND"));
    writer.writeAttribute(QStringLiteral("KVLID"), QString::number(id));
    writer.writeAttribute(QStringLiteral("TYPE"), QString::number(deviceType));
    // A variable command without a UUID is written with VALUE and so loads back as a fixed one.
    if (valueType == 1 && !variable.isEmpty())
        writer.writeAttribute(QStringLiteral("KVLVARIABLE"), variable);
    else
        writer.writeAttribute(QStringLiteral("VALUE"), QString::number(value));
    writeDaliTargets(targets, writer);
    writer.writeEndElement();
    return true;
}
