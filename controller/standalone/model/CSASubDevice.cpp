/*
 * Copies, names, reads and writes a network node below a controller. Most of the state lives in
 * the base class, and the code here decides the order in which it is filled and which attributes
 * stand for it. Child elements that load does not recognise are collected in keptChildren, and
 * save writes them back after the universes.
 */
#include "CSASubDevice.h"

#include "CSAControllerDevice.h"
#include "CSADeviceUniverse.h"
#include "CSAXml.h"
#include "QtKvlWord.h"
#include "sStandAloneModelInfo.h"

#include <QDebug>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <exception>

// Without a controller the node starts with no owner.
CSASubDevice::CSASubDevice(CSAControllerDevice *controller, const QString &name, const QString &uidText)
    : CSADevice(controller ? controller->owner() : nullptr, name, uidText)
{
}

CSASubDevice::CSASubDevice(const CSASubDevice &other) : CSADevice(other.owner(), other.name(), QString())
{
    setDeviceType(other.deviceType());
    setDeviceFamily(other.deviceFamily());
    for (int i = 0; i < 6; ++i)
        setPortSetting(i, other.portSetting(i));
    for (int i = 0; i < other.universeCount(true); ++i) {
        const CSADeviceUniverse *u = other.universeAt(i);
        // The loop position becomes the index, so the copy's ports are numbered from 0 without
        // gaps.
        insertUniverse(new CSADeviceUniverse(i, u->type(), u->output(), u->target()), -1);
    }
    CSADeviceSettings s;
    other.getSettings(s);
    // Taken as it is: the copy's universes carry no address of their own.
    setAddress(s.address);
    applySettings(s, false);
}

QString CSASubDevice::addressName(int type, const QString &ip)
{
    // Both tests yield an empty name, which addressNames uses as its sign that the type or address
    // does not fit.
    if (ip.isEmpty())
        return QString();
    const char *kind = type == sStandAloneModelInfo::ArtNetNode ? "Art-Net Node"
                       : type == sStandAloneModelInfo::SacnNode ? "sACN Node"
                                                                : nullptr;
    if (!kind)
        return QString();
    return QtKvlWord::tr(QString::fromUtf8(kind), 0, -1, false) + QStringLiteral(" - ") + ip;
}

QStringList CSASubDevice::addressNames(int type, const QString &ip)
{
    const QString made = addressName(type, ip);
    if (made.isEmpty())
        return {};
    // Past the check above the type can only be one of the two node types, so not being Art-Net
    // means sACN. The second name is not translated and is the same in each language, unlike the
    // first.
    return {made, (type == sStandAloneModelInfo::ArtNetNode ? QStringLiteral("ArtNet-") : QStringLiteral("sACN-")) + ip};
}

bool CSASubDevice::load(QXmlStreamReader &reader)
{
    try {
        // The attributes are taken before the loop below moves the reader off the start tag.
        const QXmlStreamAttributes a = reader.attributes();
        setUuid(CSAXml::text(a, "KVLUID"));
        setName(CSAXml::text(a, "KVLTLNAME"));
        setDeviceType(CSAXml::number(a, "KVLTLTYPE", -1));
        // A type of -1 stands for none and gives no warning. An unknown type is logged but stays
        // set, so save writes the same number back.
        if (CSAXml::has(a, "KVLTLTYPE") && deviceType() != -1 && (deviceType() < 0 || deviceType() > HighestType))
            qWarning().noquote() << QStringLiteral("CSASubDevice::load: device \"%1\" has the unknown type %2; "
                                                   "it is kept as it is")
                                        .arg(name(), CSAXml::text(a, "KVLTLTYPE"));
        setCurrentIdType(CSAXml::number(a, "KVLTLCURRENTIDTYPE"));
        setSerial(CSAXml::text(a, "KVLSERIAL"));
        setAddress(CSAXml::text(a, "ADDRESS"));
        // Runs after setAddress and is told whether the attribute was there, because the text
        // alone cannot tell a missing address from an empty one.
        convertOldAddress(CSAXml::has(a, "ADDRESS"));
        while (CSAXml::next(reader) && !CSAXml::isEnd(reader, "KVLTLDEVICE")) {
            if (CSAXml::isStart(reader, "KVLTLUNIVERSES"))
                loadUniverses(reader);
            else if (reader.isStartElement())
                CSAXml::keepUnknown(reader, keptChildren());
        }
        return true;
    } catch (const std::exception &) {
        qWarning() << "CSAConfigDevice::load";
        // Values set before the exception stay in the device; nothing is rolled back.
        return false;
    }
}

bool CSASubDevice::save(QXmlStreamWriter &writer)
{
    writer.writeStartElement(QStringLiteral("KVLTLDEVICE"));
    writer.writeAttribute(QStringLiteral("KVLUID"), getUuid());
    writer.writeAttribute(QStringLiteral("KVLTLNAME"), name());
    writer.writeAttribute(QStringLiteral("KVLTLROLE"), QString::number(role()));
    writer.writeAttribute(QStringLiteral("ISCSACONFIGDEVICE"), QStringLiteral("1"));
    writer.writeAttribute(QStringLiteral("KVLTLTYPE"), QString::number(deviceType()));
    writer.writeAttribute(QStringLiteral("KVLTLACTIVE"), CSAXml::flag(isActive()));
    writer.writeAttribute(QStringLiteral("KVLTLCURRENTIDTYPE"), QString::number(currentIdType()));
    writer.writeAttribute(QStringLiteral("KVLSERIAL"), serial());
    writer.writeAttribute(QStringLiteral("ADDRESS"), address());
    // A failure returns with the device element still open, so the output is then incomplete.
    if (!saveUniverses(writer) || !CSAXml::writeKept(writer, keptChildren()))
        return false;
    writer.writeEndElement();
    return true;
}
