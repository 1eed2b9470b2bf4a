/*
 * Carries the driver settings of an LED-pixel port between memory and XML, as attributes beside
 * the common ones of the base class. Reading and writing use the same attribute names, so a name
 * changed on one side must change on the other, or the value comes back as 0.
 */
#include "CLedPixelUniverse.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

CLedPixelUniverse::CLedPixelUniverse(int index, int target) : CSADeviceUniverse(index, 1, LedPixel, target)
{
}

bool CLedPixelUniverse::read(QXmlStreamReader &reader)
{
    // The base takes the common attributes first and must leave the reader on the start element,
    // as attributes() has nothing to give elsewhere.
    CSADeviceUniverse::read(reader);
    const QXmlStreamAttributes a = reader.attributes();
    // Qt's conversions return 0 for a missing or malformed number, so such an attribute gives 0
    // and not an error.
    auto signedOf = [&a](const char *name) { return qint32(a.value(QLatin1String(name)).toInt()); };
    auto unsignedOf = [&a](const char *name) { return quint32(a.value(QLatin1String(name)).toUInt()); };
    m_driver.type = signedOf("TYPE");
    m_driver.driver = signedOf("KVLDRIVER");
    m_driver.colorOrder = signedOf("COLOR");
    m_driver.timing0 = unsignedOf("KVLTIMING0");
    m_driver.timing1 = unsignedOf("KVLTIMING1");
    m_driver.timingOverall = unsignedOf("KVLTIMINGOVERALL");
    m_driver.timingReset = unsignedOf("KVLTIMINGRESET");
    m_driver.baudRate = unsignedOf("KVLBAUDRATE");
    return true;
}

bool CLedPixelUniverse::write(QXmlStreamWriter &writer)
{
    writer.writeStartElement(QStringLiteral("KVLTLUNIVERSE"));
    // Directly after the start element: the stream writer accepts attributes there, before content
    // or the end of the element.
    writeCommonAttributes(writer);
    writer.writeAttribute(QStringLiteral("TYPE"), QString::number(m_driver.type));
    writer.writeAttribute(QStringLiteral("KVLDRIVER"), QString::number(m_driver.driver));
    writer.writeAttribute(QStringLiteral("COLOR"), QString::number(m_driver.colorOrder));
    writer.writeAttribute(QStringLiteral("KVLTIMING0"), QString::number(m_driver.timing0));
    writer.writeAttribute(QStringLiteral("KVLTIMING1"), QString::number(m_driver.timing1));
    writer.writeAttribute(QStringLiteral("KVLTIMINGOVERALL"), QString::number(m_driver.timingOverall));
    writer.writeAttribute(QStringLiteral("KVLTIMINGRESET"), QString::number(m_driver.timingReset));
    writer.writeAttribute(QStringLiteral("KVLBAUDRATE"), QString::number(m_driver.baudRate));
    writer.writeEndElement();
    return true;
}
