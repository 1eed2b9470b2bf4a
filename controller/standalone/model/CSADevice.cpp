/*
 * Turns a numeric device type into names and a family, and keeps the ports of a stand-alone device
 * as a list of universes it owns. load() reads the attributes of the device element, settles the
 * address and leaves the port list to loadUniverses(), which adds ports through insertUniverse();
 * save() writes the same structure back. The number queries filter that one list by output kind.
 * applySettings() changes address, ports and name together and depends on the old values being
 * copied first.
 */
#include "CSADevice.h"

#include "CLedPixelUniverse.h"
#include "CSADeviceUniverse.h"
#include "CSAModelLimits.h"
#include "CSASubDevice.h"
#include "CSAXml.h"
#include "sStandAloneModelInfo.h"

#include <QDebug>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <exception>

namespace {

// Index = type id; the two tables differ for 7, 8, 9, 10, 17, 18 and 26.
const char *const saDeviceModelNames[] = {
    "Stage Pad",     "Stage Pad Plus", "Wall Keys",   "Wall Keys 8",  "Show Box",   "Show Box Mini",
    "Show Box Rack", "Pocket DMX",     "Pocket DMX 2", "Pocket Relay", "Wall Panel", "Unknown",
    "Touch Core",    "Touch Core 4",   "Touch Core 8", "Touch Core Rack", "Pixel Box", "Node Duo",
    "Node Duo",      "Pixel Box 8",    "Node Quad",   "Art-Net Node", "SACN Node",  "Dali Box",
    "Dali Box 4",    "Touch Core Mini", "Network Node"};
const char *const saDeviceModelNamesAlt[] = {
    "Stage Pad",     "Stage Pad Plus", "Wall Keys",    "Wall Keys 8",   "Show Box",   "Show Box Mini",
    "Show Box Rack", "Pocket DMX USB", "Pocket DMX 2 USB", "Pocket Relay USB", "Wall Panel IP", "Unknown",
    "Touch Core",    "Touch Core 4",   "Touch Core 8", "Touch Core Rack", "Pixel Box", "Node Duo 2",
    "Node Duo 4",    "Pixel Box 8",    "Node Quad",    "Art-Net Node",  "SACN Node",  "Dali Box",
    "Dali Box 4",    "Touch Core Mini", "Network Node 2"};

// HighestType is 26, so the table must hold 27 strings, counting index 0. A forgotten comma would
// join two neighbouring literals, leave 26 entries and stop the build here instead of shifting the
// later names.
static_assert(sizeof(saDeviceModelNames) / sizeof(saDeviceModelNames[0]) == CSADevice::HighestType + 1,
              "one model name per type id");
static_assert(sizeof(saDeviceModelNamesAlt) / sizeof(saDeviceModelNamesAlt[0]) == CSADevice::HighestType + 1,
              "one model name per type id");

// The id is checked before it indexes the table: -1, the type before setDeviceType() has run, and
// 27 both give "Unknown", the same text as id 11.
QString saDeviceTableName(const char *const *table, int type)
{
    if (type < 0 || type > CSADevice::HighestType)
        return QStringLiteral("Unknown");
    return QString::fromLatin1(table[type]);
}

} // namespace

QString deviceModelName(int type)
{
    return saDeviceTableName(saDeviceModelNames, type);
}

QString deviceModelNameAlt(int type)
{
    return saDeviceTableName(saDeviceModelNamesAlt, type);
}

// The first matching test decides. The range tests depend on the numeric order of the enumerators,
// so an id placed inside a range joins that family without a change here. An id that no test
// claims ends in family 0.
int deviceFamilyOfType(int type)
{
    using M = sStandAloneModelInfo;
    if (type >= M::StagePad && type <= M::ShowBoxRack)
        return 2;
    if (type >= M::PocketDmx && type <= M::UnknownModel)
        return 0;
    if ((type >= M::TouchCore && type <= M::TouchCoreRack) || type == M::TouchCoreMini)
        return 3;
    if (type == M::PixelBox || type == M::PixelBox8)
        return 4;
    if (type == M::NodeDuo || type == M::NodeDuo4 || type == M::NodeQuad)
        return 1;
    if (M::isNetworkNode(type))
        return 5;
    if (type == M::DaliBox || type == M::DaliBox4)
        return 6;
    return 0;
}

// The six port settings start at 0 and the vector never changes size afterwards, so 0 to 5 are the
// valid indexes.
CSADevice::CSADevice(CSAConfig *owner, const QString &name, const QString &uidText)
    : CSADeviceInterface(name, uidText), m_owner(owner), m_portSettings(6, 0)
{
}

CSADevice::~CSADevice()
{
    qDeleteAll(m_universes);
    m_universes.clear();
    // Sub-devices and touch panels belong to their leader; controllers that
    // follow belong to the configuration.
    const QList<CSADeviceInterface *> followers = followerList();
    // The member list is emptied before any follower is deleted, so it never holds a pointer to a
    // destroyed device; the loop works on the copy. Each follower must still be alive here, since
    // role() is called on it.
    followerList().clear();
    for (CSADeviceInterface *f : followers) {
        if (f->role() != ControllerRole)
            delete f;
    }
}

QString CSADevice::displayName() const
{
    return QStringLiteral("%1 (%2)").arg(name(), m_currentIdType == 0 ? QStringLiteral("USB") : QStringLiteral("NET"));
}

int CSADevice::universeCount(bool) const
{
    return m_universes.size();
}

int CSADevice::indexOfUniverse(const CSADeviceUniverse *universe) const
{
    return m_universes.indexOf(const_cast<CSADeviceUniverse *>(universe));
}

CSADeviceUniverse *CSADevice::universeAt(int index) const
{
    return index >= 0 && index < m_universes.size() ? m_universes.at(index) : nullptr;
}

// Collects distinct targets in port order, through the virtual universeCount() and universeAt() so
// that an override can change the set. Targets 3, 3, -1, 5, 7 with maxCount 2 give 3 and 5: the
// second 3 is a duplicate, -1 is skipped, and the loop ends before 7.
QList<int> CSADevice::dmxUniverseNumbers(int maxCount) const
{
    QList<int> result;
    const int count = universeCount(false);
    for (int i = 0; i < count && result.size() < maxCount; ++i) {
        const CSADeviceUniverse *u = universeAt(i);
        // The accepted outputs run from 0 to Sacn, which relies on the order of the output
        // enumerators.
        if (!u || u->output() > CSADeviceUniverse::Sacn || u->output() < 0)
            continue;
        const int t = u->target();
        if (t >= 0 && !result.contains(t))
            result.append(t);
    }
    return result;
}

// Name and family are derived here, so a family set earlier with setDeviceFamily() is replaced.
// Type 40 is stored as 40 while the model name becomes "Unknown".
void CSADevice::setDeviceType(int type)
{
    m_deviceType = type;
    m_modelName = deviceModelNameAlt(type);
    m_deviceFamily = deviceFamilyOfType(type);
}

QHostAddress CSADevice::hostAddress() const
{
    // A text without "/" is taken whole. A host name is not looked up and gives the null address.
    const QString host = m_address.section(QLatin1Char('/'), 0, 0).trimmed();
    QHostAddress result;
    if (host.isEmpty() || !result.setAddress(host))
        return QHostAddress();
    return result;
}

int CSADevice::portSetting(int index) const
{
    return index >= 0 && index < m_portSettings.size() ? m_portSettings.at(index) : 0;
}

void CSADevice::setPortSetting(int index, int value)
{
    if (index >= 0 && index < m_portSettings.size())
        m_portSettings[index] = value;
}

void CSADevice::insertUniverse(CSADeviceUniverse *universe, int index)
{
    if (!universe)
        return;
    if (index < 0 || index > m_universes.size())
        index = m_universes.size();
    m_universes.insert(index, universe);
    universe->setOwner(this);
}

void CSADevice::removeUniverse(CSADeviceUniverse *universe)
{
    // Null or a universe of another device matches nothing, as insertUniverse() lets no null into
    // the list, and the test stops before owner() is read. After a removal the destructor no
    // longer deletes the universe, so that falls to the caller.
    if (m_universes.removeAll(universe) > 0 && universe->owner() == this)
        universe->setOwner(nullptr);
}

// A negative maxCount means no limit here, unlike in ledPixelUniverseNumbers() and
// dmxUniverseNumbers(), where it gives an empty list.
QList<int> CSADevice::daliUniverseNumbers(int maxCount) const
{
    QList<int> result;
    for (const CSADeviceUniverse *u : m_universes) {
        if (maxCount >= 0 && result.size() >= maxCount)
            break;
        if (u->output() == CSADeviceUniverse::Dali && u->target() >= 0 && !result.contains(u->target()))
            result.append(u->target());
    }
    return result;
}

QList<int> CSADevice::ledPixelUniverseNumbers(int maxCount) const
{
    QList<int> result;
    for (const CSADeviceUniverse *u : m_universes) {
        if (result.size() >= maxCount)
            break;
        if (u->output() == CSADeviceUniverse::LedPixel && u->target() >= 0 && !result.contains(u->target()))
            result.append(u->target());
    }
    return result;
}

// Returns the index() of each port, which need not be its position in the list. The target text is
// compared exactly, including case.
QList<int> CSADevice::relayPortsOfTarget(const QString &target) const
{
    QList<int> result;
    for (const CSADeviceUniverse *u : m_universes) {
        if (u->output() == CSADeviceUniverse::Relay && u->targetText() == target)
            result.append(u->index());
    }
    return result;
}

// The first relay port with this index decides. An empty result means either no such port or a
// port with an empty target text.
QString CSADevice::relayTargetOfPort(int index) const
{
    for (const CSADeviceUniverse *u : m_universes) {
        if (u->output() == CSADeviceUniverse::Relay && u->index() == index)
            return u->targetText();
    }
    return QString();
}

void CSADevice::getSettings(CSADeviceSettings &settings) const
{
    CSADeviceInterface::getSettings(settings);
    settings.owner = m_owner;
    settings.active = m_active;
    settings.currentIdType = m_currentIdType;
    settings.serial = m_serial;
    settings.address = m_address;
}

void CSADevice::applySettings(const CSADeviceSettings &settings, bool withFollowers)
{
    // Both values are copied before the base call and the assignments overwrite them; the ports
    // and the generated name are compared with them below.
    const QString previousAddress = m_address;
    const QString previousName = name();
    CSADeviceInterface::applySettings(settings, withFollowers);
    m_owner = settings.owner;
    m_active = settings.active;
    m_serial = settings.serial;
    m_address = settings.address;
    m_currentIdType = settings.currentIdType;
    if (role() != SubDeviceRole || previousAddress == m_address)
        return;
    // A node's ports are sent where the node is: those at its former
    // address follow it, and so does the name made from that address
    // (unless this edit names it).
    for (CSADeviceUniverse *u : qAsConst(m_universes)) {
        // The whole text must match, mask included, so a port that has a different address of its
        // own keeps it.
        if (u->address() == previousAddress)
            u->setAddress(m_address);
    }
    const auto ipOf = [](const QString &address) { return address.section(QLatin1Char('/'), 0, 0).trimmed(); };
    // The position of the old name among the names made from the old address picks the same form
    // for the new one: if it was entry 1, entry 1 of the new list is taken. A name that is not on
    // the list gives -1 and is kept.
    const int form = CSASubDevice::addressNames(m_deviceType, ipOf(previousAddress)).indexOf(previousName);
    const QStringList made = CSASubDevice::addressNames(m_deviceType, ipOf(m_address));
    if (form >= 0 && form < made.size() && settings.name == previousName)
        setName(made.at(form));
}

void CSADevice::convertOldAddress(bool hadAddress)
{
    if (!hadAddress && m_currentIdType == 1) {
        m_address = m_serial;
        m_serial.clear();
    }
}

bool CSADevice::load(QXmlStreamReader &reader)
{
    try {
        const QXmlStreamAttributes a = reader.attributes();
        setUuid(CSAXml::text(a, "KVLUID"));
        setName(CSAXml::text(a, "KVLTLNAME"));
        m_active = CSAXml::isTrue(a, "KVLTLACTIVE");
        m_currentIdType = CSAXml::number(a, "KVLTLCURRENTIDTYPE");
        m_serial = CSAXml::text(a, "KVLSERIAL");
        m_address = CSAXml::text(a, "ADDRESS");
        // Must come after the id type, serial and address are read, since it may move the serial
        // text into the address.
        convertOldAddress(CSAXml::has(a, "ADDRESS"));
        bool result = true;
        while (CSAXml::next(reader) && !CSAXml::isEnd(reader, "KVLTLDEVICE")) {
            // loadUniverses() stands left of && so that it runs, and moves the reader on, even
            // when an earlier list has failed.
            if (CSAXml::isStart(reader, "KVLTLUNIVERSES"))
                result = loadUniverses(reader) && result;
            else if (reader.isStartElement())
                CSAXml::keepUnknown(reader, m_keptChildren);
        }
        return result;
    } catch (const std::exception &) {
        qWarning() << "CSAConfigDevice::load";
        return false;
    }
}

bool CSADevice::save(QXmlStreamWriter &writer)
{
    writer.writeStartElement(QStringLiteral("KVLTLDEVICE"));
    writer.writeAttribute(QStringLiteral("KVLUID"), getUuid());
    writer.writeAttribute(QStringLiteral("KVLTLACTIVE"), CSAXml::flag(m_active));
    writer.writeAttribute(QStringLiteral("KVLTLNAME"), name());
    writer.writeAttribute(QStringLiteral("KVLTLROLE"), QString::number(role()));
    writer.writeAttribute(QStringLiteral("ISCSACONFIGDEVICE"), QString::number(role() == ControllerRole ? 1 : 0));
    writer.writeAttribute(QStringLiteral("KVLTLCURRENTIDTYPE"), QString::number(m_currentIdType));
    writer.writeAttribute(QStringLiteral("KVLSERIAL"), m_serial);
    writer.writeAttribute(QStringLiteral("ADDRESS"), m_address);
    // All attributes have to be written before this point, because the writer closes the start tag
    // at the first child. On failure the method returns with the element still open.
    if (!saveUniverses(writer) || !CSAXml::writeKept(writer, m_keptChildren))
        return false;
    writer.writeEndElement();
    return true;
}

bool CSADevice::loadUniverses(QXmlStreamReader &reader)
{
    try {
        CSAXml::CountedList list(reader, "KVLTLUNIVERSES", "KVLTLUNIVERSE", "universes");
        if (list.skipIfNoneAnnounced())
            return true;
        int read = 0;
        bool cut = false;
        while (list.nextElement()) {
            // Entries past the limit are counted too, so that the warning can give the full
            // number. For those, skipCurrentElement() moves to the end of the entry and the loop
            // goes on with the next one.
            ++read;
            if (m_universes.size() >= CSAModelLimits::MaxUniverses) {
                cut = true;
                reader.skipCurrentElement();
                continue;
            }
            const QXmlStreamAttributes a = reader.attributes();
            const int output = CSAXml::number(a, "KVLOUTPUT");
            const int index = CSAXml::number(a, "KVLTLINDEX");
            // The output is read before the object exists because it decides the class to create.
            CSADeviceUniverse *u = output == CSADeviceUniverse::LedPixel
                                       ? new CLedPixelUniverse(index, -1)
                                       : new CSADeviceUniverse(index, CSAXml::number(a, "KVLTLTYPE"), output, -1);
            u->read(reader);
            insertUniverse(u, -1);
        }
        if (cut)
            qWarning().noquote() << QStringLiteral("CSAConfigDevice::loadUniverses: device \"%1\" lists %2 universes, "
                                                   "only the first %3 are read")
                                        .arg(name())
                                        .arg(read)
                                        .arg(CSAModelLimits::MaxUniverses);
        return list.agrees(read, !cut);
    } catch (const std::exception &) {
        qWarning() << "CSAConfigDevice::loadUniverses";
        return false;
    }
}

bool CSADevice::saveUniverses(QXmlStreamWriter &writer)
{
    // Every universe is written, so the list size can serve as the count; CSADevicePage::save()
    // has to work its count out first.
    return CSAXml::writeCountedList(writer, "KVLTLUNIVERSES", m_universes.size(), m_universes,
                                    [&writer](CSADeviceUniverse *u) { return u->write(writer); });
}
