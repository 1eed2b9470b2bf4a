/*
 * Saves a motorised axis as a MOTOR element with its children nested inside, and restores its
 * limits, speed and direction from the same attributes.
 */
#include "CVscaMotor.h"

#include "CVscaDocumentLimits.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

CVscaMotor::CVscaMotor()
{
    type = Motor;
}

void CVscaMotor::writeXml(QXmlStreamWriter &w)
{
    w.writeStartElement(QStringLiteral("MOTOR"));
    writeAttributes(w);
    w.writeAttribute(QStringLiteral("AXIS"), QString::number(axis));
    w.writeAttribute(QStringLiteral("MAXANGLE"), QString::number(double(maxAngle), 'g', 6));
    w.writeAttribute(QStringLiteral("MINANGLE"), QString::number(double(minAngle), 'g', 6));
    w.writeAttribute(QStringLiteral("DEGREEPERSECOND"), QString::number(double(degreesPerSecond), 'g', 6));
    w.writeAttribute(QStringLiteral("INVERTED"), inverted ? QStringLiteral("1") : QStringLiteral("0"));
    for (CVscaObject *child : children)
        child->writeXml(w);
    w.writeEndElement();
}

void CVscaMotor::readXml(QXmlStreamReader &r, int version)
{
    const QXmlStreamAttributes a = r.attributes();
    axis = a.value(QStringLiteral("AXIS")).toInt();
    // An absent attribute becomes 0 here instead of keeping the header's default, so a MOTOR
    // without MAXANGLE ends up with 0, not 360.
    auto value = [&a](const char *name) {
        return float(CVscaDocumentLimits::number(a.value(QLatin1String(name)).toString(),
                                                 -CVscaDocumentLimits::maxCoordinate,
                                                 CVscaDocumentLimits::maxCoordinate, 0.0));
    };
    maxAngle = value("MAXANGLE");
    minAngle = value("MINANGLE");
    degreesPerSecond = value("DEGREEPERSECOND");
    inverted = a.value(QStringLiteral("INVERTED")).toInt() != 0;
    // Comes after the motor's own attributes are taken, because reading the children moves the
    // reader on to the end element. MOTOR elements nested in this one are skipped there, not
    // rebuilt.
    CVscaObject::readXml(r, version);
    type = Motor;
}
