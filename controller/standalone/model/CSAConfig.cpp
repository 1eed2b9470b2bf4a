/*
 * Keeps an ordered list of controllers and stores it as XML. Controllers that follow another one
 * stand in the same flat list as their leaders, so lookups and the stored count cover both, while
 * in XML a follower is written by its leader. Loading builds each top-level controller and then
 * adds the controller followers it brought along. Elements that are not understood are kept as
 * records and written again on save.
 */
#include "CSAConfig.h"

#include "CSAControllerDevice.h"
#include "CSADeviceInterface.h"
#include "CSAModelLimits.h"
#include "CSAXml.h"

#include <QDebug>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <exception>

CSAConfig::CSAConfig(const QString &name, const QColor &color, const QString &uid)
    : m_uid(uid), m_name(name), m_color(color)
{
}

CSAConfig::~CSAConfig()
{
    // The list is emptied before the devices are deleted, so a device that reaches back to this
    // configuration while it goes finds no half-deleted neighbours.
    const QList<CSADeviceInterface *> devices = m_devices;
    m_devices.clear();
    qDeleteAll(devices);
}

CSADeviceInterface *CSAConfig::deviceAt(int index) const
{
    return index >= 0 && index < m_devices.size() ? m_devices.at(index) : nullptr;
}

int CSAConfig::indexOfDevice(const CSADeviceInterface *device) const
{
    // The cast is for the comparison alone, as the list holds non-const pointers; the device is
    // not changed. Gives -1 when absent.
    return m_devices.indexOf(const_cast<CSADeviceInterface *>(device));
}

void CSAConfig::insertDevice(CSADeviceInterface *device, int index)
{
    if (!device || device->role() != CSADeviceInterface::ControllerRole || m_devices.contains(device))
        return;
    // With three devices, 3 is still a valid index and appends; -1 and 4 are both turned into 3.
    if (index < 0 || index > m_devices.size())
        index = m_devices.size();
    m_devices.insert(index, device);
}

void CSAConfig::removeDevice(CSADeviceInterface *device)
{
    m_devices.removeOne(device);
}

void CSAConfig::removeDeviceAt(int index)
{
    if (index >= 0 && index < m_devices.size())
        m_devices.removeAt(index);
}

CSADeviceInterface *CSAConfig::deviceByAddress(const QString &address) const
{
    for (CSADeviceInterface *d : m_devices) {
        auto *device = dynamic_cast<CSADevice *>(d);
        if (device && device->address() == address)
            return d;
    }
    return nullptr;
}

CSADeviceInterface *CSAConfig::deviceBySerial(int serial) const
{
    // Serials are compared as text: 7 matches "7" but not "007". The first match wins.
    const QString text = QString::number(serial);
    for (CSADeviceInterface *d : m_devices) {
        auto *device = dynamic_cast<CSADevice *>(d);
        if (device && device->serial() == text)
            return d;
    }
    return nullptr;
}

QList<CSADeviceInterface *> CSAConfig::leaderDevices() const
{
    QList<CSADeviceInterface *> result;
    for (CSADeviceInterface *d : m_devices) {
        if (!d->leaderDevice() && d->role() == CSADeviceInterface::ControllerRole)
            result.append(d);
    }
    return result;
}

bool CSAConfig::load(QXmlStreamReader &reader)
{
    try {
        const QXmlStreamAttributes a = reader.attributes();
        m_name = CSAXml::text(a, "KVLTLNAME");
        m_uid = CSAXml::text(a, "KVLUID");
        m_color = QColor(CSAXml::text(a, "KVLTLCOLOR"));
        bool result = true;
        while (CSAXml::next(reader) && !CSAXml::isEnd(reader, "KVLTLCONFIG")) {
            // loadDevices stands before result in the condition, so it runs even after an earlier
            // list failed; otherwise its elements would be left to this loop.
            if (CSAXml::isStart(reader, "KVLTLDEVICES"))
                result = loadDevices(reader) && result;
            else if (reader.isStartElement())
                CSAXml::keepUnknown(reader, m_keptChildren);
        }
        return result && !reader.hasError();
    } catch (const std::exception &) {
        qWarning() << "CSAConfig::load";
        return false;
    }
}

bool CSAConfig::loadDevices(QXmlStreamReader &reader)
{
    try {
        // Without a count the list is read all the same: what it holds then
        // disagrees with the count.
        CSAXml::CountedList list(reader, "KVLTLDEVICES", "KVLTLDEVICE", "devices");
        while (list.nextElement()) {
            const QXmlStreamAttributes a = reader.attributes();
            // An element without a role counts as a controller.
            const int role = CSAXml::number(a, "KVLTLROLE", CSADeviceInterface::ControllerRole);
            if (role != CSADeviceInterface::ControllerRole) {
                // A sub-device or touch panel outside a controller, or a
                // role this program does not know: this program writes
                // none, so it is kept as read.
                qWarning().noquote() << QStringLiteral("CSAConfig::loadDevices: configuration \"%1\" holds a device "
                                                       "\"%2\" of role %3 outside a controller; it is kept as it is")
                                            .arg(m_name, CSAXml::text(a, "KVLTLNAME"), CSAXml::text(a, "KVLTLROLE"));
                CXmlElementRecord kept;
                kept.read(reader);
                if (m_kept.size() < CSAModelLimits::MaxDevices)
                    m_kept.append(kept);
                continue;
            }
            if (m_devices.size() >= CSAModelLimits::MaxDevices) {
                qWarning() << "CSAConfig::loadDevices: more than" << CSAModelLimits::MaxDevices
                           << "devices, the rest is left out";
                // Skipping moves past the whole element, children included, so the list continues
                // at the next sibling.
                reader.skipCurrentElement();
                continue;
            }
            auto *device = new CSAControllerDevice(this, QString(), QString());
            device->load(reader);
            m_devices.append(device);
            // The leader has just loaded its followers within its own element; those that are
            // controllers join the flat list here, behind it.
            for (int i = 0; i < device->followerCount(); ++i) {
                CSADeviceInterface *f = device->followerAt(i);
                if (f->role() == CSADeviceInterface::ControllerRole && !m_devices.contains(f))
                    m_devices.append(f);
            }
        }
        // Two top-level controllers, one leading a third, give two elements but three devices, and
        // it is three that is compared with the stored count. Records in m_kept are not part of
        // it.
        return list.agrees(m_devices.size());
    } catch (const std::exception &) {
        qWarning() << "CSAConfig::loadDevices";
        return false;
    }
}

bool CSAConfig::save(QXmlStreamWriter &writer)
{
    writer.writeStartElement(QStringLiteral("KVLTLCONFIG"));
    writer.writeAttribute(QStringLiteral("KVLUID"), m_uid);
    writer.writeAttribute(QStringLiteral("KVLTLNAME"), m_name);
    writer.writeAttribute(QStringLiteral("KVLTLCOLOR"), m_color.name());
    // A failure returns before the element is closed, so the output is then incomplete.
    if (!saveDevices(writer) || !CSAXml::writeKept(writer, m_keptChildren))
        return false;
    writer.writeEndElement();
    return true;
}

// A device with a leader is reported as done without being written, or it would appear twice: here
// and within its leader. The kept records are handed over along with the devices.
bool CSAConfig::saveDevices(QXmlStreamWriter &writer)
{
    // The count holds the followers, which their leaders write.
    return CSAXml::writeCountedList(
        writer, "KVLTLDEVICES", m_devices.size(), m_devices,
        [&writer](CSADeviceInterface *d) { return d->leaderDevice() || d->save(writer); }, m_kept);
}
