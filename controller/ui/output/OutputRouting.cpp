/*
 * Supplies the names, choices and mapping texts behind the routing of device universes to the
 * show. One group of functions sorts devices and universes, another words their names, and
 * targetChoices() lists what a universe can be tied to, with targetChoicesStamp() summing up the
 * data that list depends on. The rest handle the mapping text, entries of the form "g=h" joined by
 * "|": normalisedMapping() brings it into a full, regular form, on which initialMapping() and
 * editedMapping() build. No state is kept here; the show, the project and the managers are asked
 * on each call.
 */
#include "OutputRouting.h"

#include "CFixture.h"
#include "CSAConfig.h"
#include "CSADevice.h"
#include "CSADeviceInterface.h"
#include "CSADeviceUniverse.h"
#include "CTrovaPro2Project.h"
#include "Frlk_Device.h"
#include "HardwareOutputManager.h"
#include "OutputConfigPort.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

namespace {

QString routingTr(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text));
}

CTrovaPro2Project *routingProject()
{
    // Null when no show is open or the show is of another class; callers have to allow for both.
    return dynamic_cast<CTrovaPro2Project *>(CShow::currentShow());
}

// The hardware node serving a network universe, when it is one of the
// library's sACN nodes (device type 77): its name and type name.
bool servingSacnNode(const CSADeviceUniverse *universe, QString *name, QString *typeName)
{
    HardwareOutputManager *outputs = HardwareOutputManager::instance();
    if (!outputs || !universe)
        return false;
    // The hardware port is looked up by the universe's kind, index and address together.
    OutputConfigPort port;
    port.kind = universe->output();
    port.index = universe->index();
    port.address = universe->address();
    Frlk_Device *device = outputs->deviceForPort(port);
    if (!device || int(device->getDeviceTypeId()) != 77)
        return false;
    // Either pointer may be null when the caller does not want that name. On a false return both
    // strings stay as they were.
    if (name)
        *name = QString::fromStdString(device->getName().toUtf8());
    if (typeName)
        *typeName = QString::fromStdString(device->getDeviceTypeName());
    return true;
}

QString ipPart(const QString &address)
{
    // Keeps what stands before the first slash; a text without a slash comes back whole, trimmed.
    return address.section(QLatin1Char('/'), 0, 0).trimmed();
}

} // namespace

bool OutputRouting::isInputCapable(const CSADeviceUniverse *universe)
{
    // Tests a range, so it rests on the order of the enumerators: a kind placed between Dmx and
    // Sacn would count as input capable.
    return universe && universe->output() >= CSADeviceUniverse::Dmx && universe->output() <= CSADeviceUniverse::Sacn;
}

bool OutputRouting::isSubDevice(const CSADevice *device)
{
    return device && device->role() == CSADeviceInterface::SubDeviceRole;
}

bool OutputRouting::isInConfiguration(const CSADevice *device)
{
    QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
    if (!device || !manager)
        return false;
    // Compares pointers with the devices of each configuration and with their direct followers.
    // Followers of followers are not searched.
    for (int c = 0; c < manager->configCount(); ++c) {
        const CSAConfig *config = manager->configAt(c);
        for (int d = 0; config && d < config->deviceCount(); ++d) {
            const CSADeviceInterface *top = config->deviceAt(d);
            if (top == device)
                return true;
            for (int f = 0; top && f < top->followerCount(); ++f) {
                if (top->followerAt(f) == device)
                    return true;
            }
        }
    }
    return false;
}

QList<CSADeviceUniverse *> OutputRouting::allUniverses(const CSADevice *device)
{
    QList<CSADeviceUniverse *> list;
    if (!device)
        return list;
    // Asks with false where inputUniverses() asks with true. Null universes are left out, so a
    // place in the result need not equal the index for universeAt().
    const int count = device->universeCount(false);
    for (int i = 0; i < count; ++i) {
        if (CSADeviceUniverse *u = device->universeAt(i))
            list.append(u);
    }
    return list;
}

QList<CSADeviceUniverse *> OutputRouting::inputUniverses(const CSADevice *device)
{
    QList<CSADeviceUniverse *> list;
    if (!device)
        return list;
    const int own = device->universeCount(true);
    for (int i = 0; i < own; ++i) {
        CSADeviceUniverse *u = device->universeAt(i);
        if (isInputCapable(u))
            list.append(u);
    }
    return list;
}

QString OutputRouting::outputName(const CSADevice *shown, const CSADeviceUniverse *u)
{
    if (!u)
        return QString();
    const CSADevice *owner = u->owner();
    const QString port = QString::number(u->index() + 1);
    // Reads the owner without a test, so it may be called only where the owner is known to be set.
    auto nodeName = [owner]() {
        return QStringLiteral("%1 (%2)").arg(owner->name(), deviceModelName(owner->deviceType()));
    };
    switch (u->output()) {
    case CSADeviceUniverse::Dmx:
        return routingTr("DMX") + QLatin1Char(' ') + port;
    case CSADeviceUniverse::ArtNet:
        // A universe that belongs to a sub-device other than the device shown is named after that
        // sub-device, since the protocol alone would not tell which one carries it.
        if (owner && owner != shown && isSubDevice(owner))
            return nodeName();
        return routingTr("Art-Net");
    case CSADeviceUniverse::Sacn:
        if (owner) {
            if (owner != shown && isSubDevice(owner))
                return nodeName();
            return routingTr("sACN");
        } else {
            // Without an owning device, the hardware library is asked which node serves the
            // universe; a general name stands in when it knows none.
            QString name, type;
            if (servingSacnNode(u, &name, &type))
                return QStringLiteral("%1 (%2)").arg(name, type);
            return routingTr("sACN node");
        }
    case CSADeviceUniverse::Relay:
        return routingTr("Relay port") + QLatin1Char(' ') + port;
    case CSADeviceUniverse::Dali:
        return routingTr("Dali") + QLatin1Char(' ') + port;
    case CSADeviceUniverse::LedPixel:
        return routingTr("Led Pixel") + QLatin1Char(' ') + port;
    default:
        return QString();
    }
}

QString OutputRouting::inputName(const CSADeviceUniverse *u)
{
    if (!u)
        return QString();
    const QString ip = ipPart(u->address());
    // Indexes count from 0 and people from 1: an Art-Net input with index 2 reads "Art-Net node
    // (Port 3)", with the IP before the bracket if there is one.
    const QString portText = QStringLiteral(" (Port %1)").arg(u->index() + 1);
    switch (u->output()) {
    case CSADeviceUniverse::Dmx:
        return routingTr("DMX") + QLatin1Char(' ') + QString::number(u->index() + 1);
    case CSADeviceUniverse::ArtNet:
        return routingTr("Art-Net node") + (ip.isEmpty() ? QString() : QStringLiteral(" - ") + ip) + portText;
    case CSADeviceUniverse::Sacn: {
        QString type;
        const QString node = servingSacnNode(u, nullptr, &type) ? type : routingTr("sACN node");
        return node + (ip.isEmpty() ? QString() : QStringLiteral(" - ") + ip) + portText;
    }
    default:
        return QString();
    }
}

QList<sOutputChoice> OutputRouting::targetChoices(const CSADeviceUniverse *u, bool outputTable)
{
    QList<sOutputChoice> choices;
    if (!u)
        return choices;
    // The data strings are what the table cells store: "-2" for input, "-1" for none, otherwise a
    // number from 0 or a relay fixture's UUID. Input is offered only for DMX ports in the outputs
    // table.
    if (outputTable && u->output() == CSADeviceUniverse::Dmx)
        choices.append({routingTr("Input"), QStringLiteral("-2")});
    choices.append({routingTr("-"), QStringLiteral("-1")});
    CTrovaPro2Project *project = routingProject();
    // Labels count from 1 and data from 0: a count of 3 gives "Universe 1" to "Universe 3" with
    // data "0" to "2".
    auto numbered = [&choices](const QString &word, int count) {
        for (int i = 0; i < count; ++i)
            choices.append({QStringLiteral("%1 %2").arg(word).arg(i + 1), QString::number(i)});
    };
    // An input feeds a universe of the show whatever its own kind, so the inputs table takes the
    // default branch below.
    const int kind = outputTable ? u->output() : CSADeviceUniverse::Dmx;
    switch (kind) {
    case CSADeviceUniverse::Relay:
        if (project) {
            // Relays are tied to a fixture by UUID, so renaming the fixture changes the label but
            // not the stored target.
            for (CFixture *fixture : project->getRelayFixtures()) {
                if (fixture)
                    choices.append({QStringLiteral("%1").arg(fixture->buildDisplayName()), fixture->getUuid()});
            }
        }
        break;
    case CSADeviceUniverse::Dali:
        numbered(routingTr("Bus"), project ? project->getDaliBusCount() : 0);
        break;
    case CSADeviceUniverse::LedPixel:
        numbered(routingTr("Universe"), project ? project->ledPixelBusCount() : 0);
        break;
    default:
        numbered(routingTr("Universe"), CShow::currentShow() ? CShow::getNumberOfUniverses() : 0);
        break;
    }
    return choices;
}

QString OutputRouting::targetChoicesStamp()
{
    QStringList parts;
    CTrovaPro2Project *project = routingProject();
    // Holds the counts and relay fixtures that targetChoices() reads, so a change in them changes
    // the text. Four universes, one DALI bus, no pixel bus and no relay fixture give "4", "1" and
    // "0" on three lines. A new source of choices there needs its place here too.
    parts << QString::number(CShow::currentShow() ? CShow::getNumberOfUniverses() : 0)
          << QString::number(project ? project->getDaliBusCount() : 0)
          << QString::number(project ? project->ledPixelBusCount() : 0);
    if (project) {
        for (CFixture *fixture : project->getRelayFixtures()) {
            if (fixture)
                parts << fixture->getUuid() << fixture->buildDisplayName();
        }
    }
    return parts.join(QLatin1Char('\n'));
}

QStringList OutputRouting::normalisedMapping(const CSADevice *controller, const QString &text)
{
    QStringList normalised;
    if (!controller)
        return normalised;
    // Splitting an empty text would give one empty entry, and port 0 would then become "0=0"
    // instead of getting its default target.
    const QStringList entries = text.isEmpty() ? QStringList() : text.split(QLatin1Char('|')).mid(0, MaxMappingEntries);
    const int own = qMin(controller->universeCount(true), int(MaxMappingEntries));
    // Ports the user made inputs are the ones recorded (each into the show
    // universe of its number), the others go on sending; without such a
    // port, every port records into the universe it sends.
    bool inputs = false;
    for (int i = 0; i < own && !inputs; ++i) {
        const CSADeviceUniverse *u = controller->universeAt(i);
        inputs = u && u->type() == 0 && u->output() == CSADeviceUniverse::Dmx;
    }
    // With three DMX ports of which only the second is an input, the defaults are -1, 1 and -1.
    // With no input among them, each port gets its own target, or its position if the universe is
    // null.
    const auto defaultTarget = [inputs](const CSADeviceUniverse *u, int i) {
        if (!inputs)
            return u ? u->target() : i;
        return u && u->type() == 0 && u->output() == CSADeviceUniverse::Dmx ? i : -1;
    };
    for (int i = 0; i < own; ++i) {
        const CSADeviceUniverse *u = controller->universeAt(i);
        // The result has one entry per own universe, up to MaxMappingEntries: missing ones get the
        // default, surplus ones are dropped.
        QString entry = i < entries.size() ? entries.at(i) : QStringLiteral("%1=%2").arg(i).arg(defaultTarget(u, i));
        const int eq = entry.indexOf(QLatin1Char('='));
        QString g = eq < 0 ? entry : entry.left(eq);
        QString h = eq < 0 ? QString() : entry.mid(eq + 1);
        // A missing half becomes the position. For four ports and no inputs, "0=3||2" gives "0=3",
        // "1=1", "2=2" and, for the last, 3 with that port's own target.
        if (g.trimmed().isEmpty())
            g = QString::number(i);
        if (h.trimmed().isEmpty())
            h = QString::number(i);
        normalised.append(QStringLiteral("%1=%2").arg(g.trimmed(), h.trimmed()));
    }
    return normalised;
}

QString OutputRouting::initialMapping(const CSADevice *controller)
{
    // Only a device in the controller role has a mapping; for others the text is empty.
    if (!controller || controller->role() != CSADeviceInterface::ControllerRole)
        return QString();
    return normalisedMapping(controller, QString()).join(QLatin1Char('|'));
}

QString OutputRouting::editedMapping(const CSADevice *controller, const QString &text, int position, int target)
{
    QStringList entries = normalisedMapping(controller, text);
    // A position out of range changes no entry, yet the text still comes back normalised. With two
    // ports, setting position 1 to 5 turns "0=0|1=1" into "0=0|1=5"; the left half is kept.
    if (position >= 0 && position < entries.size()) {
        const QString g = entries.at(position).section(QLatin1Char('='), 0, 0);
        entries[position] = QStringLiteral("%1=%2").arg(g).arg(target);
    }
    return entries.join(QLatin1Char('|'));
}

int OutputRouting::mappedTarget(const QString &entry)
{
    bool ok = false;
    // Takes all that follows the first equals sign: "2=5" gives 5. An entry with no sign, or with
    // something other than a number after it, gives -1, the value for no target.
    const int h = entry.section(QLatin1Char('='), 1).toInt(&ok);
    return ok ? h : -1;
}
