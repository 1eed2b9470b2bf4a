#include "TrovaPro2OutputHost.h"

#include <QApplication>
#include <QDebug>
#include <QRegularExpression>

#include "AddConfigDeviceCommand.h"
#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "CSADeviceUniverse.h"
#include "CSASubDevice.h"
#include "HardwareOutputManager.h"
#include "KvlUndoStack.h"
#include "QDialogMessage.h"
#include "QKvlApplication.h"
#include "QTrovaPro2MainWindow.h"
#include "OutputConfigPort.h"
#include "QKvlUuidManager.h"
#include "QTimerLocker.h"
#include "QtKvlRecorderManager.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"
#include "StandAloneModelTable.h"
#include "TrovaPro2StandAloneShows.h"
#include "sStandAloneModelInfo.h"

#include "Frlk_ArtNetBusConfiguration.h"
#include "Frlk_SacnBusConfiguration.h"

namespace {

// The target is a show universe or DALI bus counted from 0 and kept as text; the index is the
// port's own number on its protocol and may start elsewhere.
OutputConfigPort outputHostPort(int kind, int index, int target, const QString &address = QString(),
                                quint16 port = 0)
{
    OutputConfigPort p;
    p.kind = kind;
    p.index = index;
    p.target = QString::number(target);
    p.address = address;
    p.output = true;
    p.port = port;
    return p;
}

QString outputHostTr(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text), 0, -1, false);
}

// A host name as the resolver takes it: dot-separated labels of letters,
// digits and hyphens, at most 253 characters.
bool outputHostIsHostName(const QString &host)
{
    // The look-ahead bounds the whole name, and each label has 1 to 63 characters with a letter or
    // digit at both ends. One trailing dot is allowed: "node-1.local." passes, "-node" and "a..b"
    // do not.
    static const QRegularExpression name(
        QStringLiteral("^(?=.{1,253}\\.?$)[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?"
                       "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*\\.?$"));
    return name.match(host).hasMatch();
}

// A configured universe as the routing reads it. The nodes of the
// configuration are reached on their protocol's standard port, whatever
// port the settings' own nodes use. An sACN universe is the one its Index
// names in the outputs list (index + 1), as the show written into the
// controller has it; the maker's network node counts its own universes
// from 0.
OutputConfigPort outputHostPortOf(const CSADeviceUniverse *u, OutputConfigDevice *node)
{
    OutputConfigPort p;
    p.kind = u->output();
    p.index = u->index();
    if (p.kind == OutputConfigPort::ArtNet) {
        p.port = Frlk_ArtNetBusConfiguration::DefaultPort;
    } else if (p.kind == OutputConfigPort::Sacn) {
        p.port = Frlk_SacnBusConfiguration::DefaultPort;
        const CSADevice *owner = u->owner();
        // Index 0 of a controller becomes sACN universe 1, while index 0 of a network node stays
        // 0. A negative index is left as it is.
        if (p.index >= 0 && (!owner || owner->deviceType() != sStandAloneModelInfo::NetworkNode))
            p.index += 1;
    }
    p.output = u->type() != 0;
    p.target = u->targetText();
    p.address = u->address();
    // Null for a port on the device itself; for a node's port listed under its controller, the
    // view of that node.
    p.targetDevice = node;
    return p;
}

OutputConfigDevice *outputHostViewOf(const CSADevice *d, int kind)
{
    return OutputConfigDevice::viewOf(d, kind);
}

// A node's ports are its controller's: the routing of the controller's
// hardware sends them.
const CSADevice *outputHostRoutedDevice(const CSADevice *device)
{
    // A node whose leader is missing or is no CSADevice stands for itself, as does every device of
    // another role.
    if (device && device->role() == CSADeviceInterface::SubDeviceRole) {
        if (auto *leader = dynamic_cast<const CSADevice *>(device->leaderDevice()))
            return leader;
    }
    return device;
}

} // namespace

TrovaPro2OutputHost::TrovaPro2OutputHost() = default;

TrovaPro2OutputHost::~TrovaPro2OutputHost()
{
    qDeleteAll(devices);
    qDeleteAll(configViews);
}

void TrovaPro2OutputHost::setConfiguration(const CSAConfig *config)
{
    qDeleteAll(configViews);
    configViews.clear();
    for (int i = 0; config && i < config->deviceCount(); ++i) {
        auto *controller = dynamic_cast<CSAControllerDevice *>(config->deviceAt(i));
        // Devices that are not controllers get no top-level view.
        if (!controller)
            continue;
        OutputConfigDevice *view = outputHostViewOf(controller, OutputConfigDevice::Controller);
        for (int u = 0; u < controller->universeCount(true); ++u)
            view->addUniverse(outputHostPortOf(controller->universeAt(u), nullptr));
        // The nodes' ports follow the controller's own, an empty address
        // standing for the node's.
        for (int f = 0; f < controller->followerCount(); ++f) {
            CSADeviceInterface *follower = controller->followerAt(f);
            if (auto *node = dynamic_cast<CSASubDevice *>(follower)) {
                OutputConfigDevice *nodeView = outputHostViewOf(node, OutputConfigDevice::SubDevice);
                for (int u = 0; u < node->universeCount(true); ++u) {
                    nodeView->addUniverse(outputHostPortOf(node->universeAt(u), nullptr));
                    // Each node port is entered twice: plain in the node's own view, and in the
                    // controller's view with the node as its target device. With 2 ports on the
                    // controller and 4 on one node, the controller's view holds 6 and the node's
                    // view 4.
                    view->addUniverse(outputHostPortOf(node->universeAt(u), nodeView));
                }
                view->addFollower(nodeView);
            } else if (follower->role() == CSADeviceInterface::TouchRole) {
                // The panel's view gets a name and a uuid but no ports; the uuid lets viewOf find
                // it among the followers. Followers that are neither nodes nor touch panels are
                // left out.
                auto *touch = new OutputConfigDevice(-1, OutputConfigDevice::TouchDevice);
                OutputConfigDevice::Settings s;
                s.name = follower->name();
                touch->applySettings(s);
                touch->setSource(follower->getUuid());
                view->addFollower(touch);
            }
        }
        configViews << view;
    }
}

void TrovaPro2OutputHost::editDevice(OutputConfigDevice *device, const OutputConfigDevice::Settings &settings)
{
    if (!device)
        return;
    device->applySettings(settings);
    // The view holds only the uuid of the device it shows, so the device is looked up afresh. When
    // nothing is found, the edit stays in the view alone and is lost with the next rebuild.
    auto *configured = dynamic_cast<CSADevice *>(QKvlUuidManager::findObject(device->source()));
    if (!configured)
        return;
    configured->setName(settings.name);
    configured->setActive(settings.active);
    configured->setCurrentIdType(settings.idType);
    configured->setSerial(settings.serial);
    configured->setAddress(settings.address);
}

void TrovaPro2OutputHost::setInterface(const QString &serialNumber, int universes, int deviceType)
{
    serial = serialNumber;
    // A negative type falls back to 0, the plain DMX interface. The universe count is held to 0 to
    // 1024, so 2000 becomes 1024 and -1 becomes 0.
    interfaceType = qMax(0, deviceType);
    interfaceUniverses = qBound(0, universes, MaxNodeUniverses);
    rebuild();
}

void TrovaPro2OutputHost::setDaliInterface(const QString &serialNumber, int buses)
{
    daliSerial = serialNumber;
    daliBuses = qBound(0, buses, 64);
    rebuild();
}

void TrovaPro2OutputHost::setArtNetNode(const Node &node, int universes)
{
    // The node is stored as a copy. One that still needs its name looked up gives no ports, and
    // has to be passed in again after takeLookup has filled in its address.
    artNet = node;
    artNetUniverses = qBound(0, universes, MaxNodeUniverses);
    rebuild();
}

void TrovaPro2OutputHost::setSacnNode(const Node &node, int universes)
{
    sacn = node;
    sacnUniverses = qBound(0, universes, MaxNodeUniverses);
    rebuild();
}

void TrovaPro2OutputHost::setNodeUniverses(int universes)
{
    // Both protocols take the same count, replacing whatever setArtNetNode and setSacnNode were
    // given. The count is kept even while a node has no address yet.
    artNetUniverses = qBound(0, universes, MaxNodeUniverses);
    sacnUniverses = artNetUniverses;
    rebuild();
}

// "node:7000" gives host "node" and port 7000 with neither address nor error, so needsLookup is
// true; plain "node" takes the default port. When an error is set the address stays null, so the
// node is neither valid nor looked up.
TrovaPro2OutputHost::Node TrovaPro2OutputHost::parseNode(const QString &text, quint16 defaultPort)
{
    Node node;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return node;
    QString host = trimmed;
    quint16 port = defaultPort;
    const int colon = trimmed.lastIndexOf(QLatin1Char(':'));
    // Tested before the port is split off, since the last group of an IPv6 address would otherwise
    // be read as a port.
    if (trimmed.count(QLatin1Char(':')) > 1 || trimmed.startsWith(QLatin1Char('['))) {
        node.host = trimmed;
        node.error = outputHostTr("only IPv4 addresses and host names can be used");
        return node;
    }
    if (colon >= 0) {
        host = trimmed.left(colon).trimmed();
        bool ok = false;
        const uint value = trimmed.mid(colon + 1).trimmed().toUInt(&ok);
        // Checked while the value is still wide: narrowed to quint16 first, 65536 would turn into
        // 0. A bare "node:" fails as well, because an empty text is no number.
        if (!ok || value < 1 || value > 65535) {
            node.host = host;
            node.error = outputHostTr("the port must be a number from 1 to 65535");
            return node;
        }
        port = quint16(value);
    }
    node.host = host;
    node.port = port;
    QHostAddress address;
    // A literal address is complete here and needs no look-up.
    if (address.setAddress(host)) {
        if (address.protocol() != QAbstractSocket::IPv4Protocol)
            node.error = outputHostTr("only IPv4 addresses and host names can be used");
        else if (address == QHostAddress(QHostAddress::AnyIPv4))
            node.error = outputHostTr("0.0.0.0 is not the address of a node");
        else
            node.address = address;
        return node;
    }
    // Digits and dots that are no address are a mistyped address, not a name.
    static const QRegularExpression numeric(QStringLiteral("^[0-9.]+$"));
    // Labels may consist of digits alone, so the host name test by itself would accept a mistyped
    // address. An empty host, as in ":7000", fails the host name test.
    if (numeric.match(host).hasMatch() || !outputHostIsHostName(host))
        node.error = outputHostTr("this is neither an IPv4 address nor a host name");
    return node;
}

void TrovaPro2OutputHost::takeLookup(Node &node, const QHostInfo &info)
{
    // IPv6 answers are passed over, and the first IPv4 address also clears an error left by an
    // earlier look-up. Host and port stay as parsed.
    for (const QHostAddress &address : info.addresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol) {
            node.address = address;
            node.error.clear();
            return;
        }
    }
    // A look-up that succeeds with IPv6 addresses only ends here too, then without a reason in
    // brackets.
    node.error = outputHostTr("the host name cannot be found")
                 + (info.error() != QHostInfo::NoError ? QStringLiteral(" (%1)").arg(info.errorString()) : QString());
}

void TrovaPro2OutputHost::rebuild()
{
    qDeleteAll(devices);
    devices.clear();
    nodePorts.clear();
    // A mask of all ones matches a single host, so the port names the node itself and not its
    // subnet.
    const QString mask = QStringLiteral("/255.255.255.255");
    if (artNet.isValid()) {
        for (int u = 0; u < artNetUniverses; ++u)
            nodePorts << outputHostPort(OutputConfigPort::ArtNet, u, u, artNet.address.toString() + mask, artNet.port);
    }
    if (sacn.isValid()) {
        // sACN has no universe 0, so the index runs one ahead of the target: show universe 0
        // leaves as sACN universe 1.
        for (int u = 0; u < sacnUniverses; ++u)
            nodePorts << outputHostPort(OutputConfigPort::Sacn, u + 1, u, sacn.address.toString() + mask, sacn.port);
    }
    if (!daliSerial.isEmpty()) {
        auto *d = new OutputConfigDevice(0);
        OutputConfigDevice::Settings s;
        s.name = QStringLiteral("DALI interface ") + daliSerial;
        s.serial = daliSerial;
        s.idType = OutputConfigDevice::ByUsb;
        d->applySettings(s);
        for (int b = 0; b < daliBuses; ++b)
            d->addUniverse(outputHostPort(OutputConfigPort::Dali, b, b));
        devices << d;
    }
    // Comes after the node ports and the DALI device, which have to exist without a DMX interface
    // too.
    if (serial.isEmpty())
        return;
    auto *d = new OutputConfigDevice(interfaceType);
    OutputConfigDevice::Settings s;
    s.name = QStringLiteral("Interface ") + serial;
    s.serial = serial;
    s.idType = OutputConfigDevice::ByUsb;
    d->applySettings(s);
    for (int u = 0; u < interfaceUniverses; ++u)
        d->addUniverse(outputHostPort(OutputConfigPort::DmxPort, u, u));
    devices << d;
}

QList<OutputConfigDevice *> TrovaPro2OutputHost::configDevices() const
{
    if (configViews.isEmpty())
        return devices;
    // The program's own DALI interface (the demo's) has no counterpart in a
    // stand-alone configuration: it stays beside the configuration's
    // devices unless one of them names it.
    QList<OutputConfigDevice *> result = configViews;
    if (!daliSerial.isEmpty()) {
        bool named = false;
        for (OutputConfigDevice *view : configViews)
            named = named || view->serial() == daliSerial;
        for (OutputConfigDevice *device : devices) {
            if (!named && device->serial() == daliSerial)
                result << device;
        }
    }
    return result;
}

QList<OutputConfigPort> TrovaPro2OutputHost::networkOutputs() const
{
    return nodePorts;
}

OutputConfigDevice *TrovaPro2OutputHost::addControllerDevice(int deviceType, int universeCount, int capacity,
                                                            const OutputConfigDevice::Settings &settings)
{
    QtKvlStandAloneManager *standAlone = QtKvlStandAloneManager::instance();
    // The configuration the user works on takes the device.
    CSAConfig *config = standAlone ? standAlone->currentConfig() : nullptr;
    if (!config && standAlone)
        config = standAlone->configAt(0);
    if (!config)
        return nullptr;
    // The manager cannot be null here, as the configuration came from it.
    CSAControllerDevice *device = standAlone->newControllerDevice(deviceType, universeCount, capacity);
    if (!device)
        return nullptr;
    // The identity is set before the command is pushed, so the device is complete when it enters
    // the configuration.
    device->setCurrentIdType(settings.idType);
    device->setSerial(settings.serial);
    device->setAddress(settings.address);
    device->setName(settings.name);
    device->setActive(settings.active);
    auto *command = new AddConfigDeviceCommand(device, config, -1);
    // Connected before the push so that the window's views can follow the command from its first
    // run. Without a main window the device is still added.
    if (auto *window = qobject_cast<QTrovaPro2MainWindow *>(QKvlApplication::mainWindow()))
        window->connectDeviceViews(command);
    pushUndoCommand(command);
    // The views of the configuration now hold the new controller's.
    setConfiguration(standAlone->currentConfig());
    return viewOf(device);
}

bool TrovaPro2OutputHost::question(const QString &title, const QString &text)
{
    // Logged before the check below, so a question answered No for want of a widget application
    // still leaves a trace.
    qInfo().noquote() << QStringLiteral("TrovaPro2: asked: %1: %2").arg(title, text);
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    return QDialogMessage::question(title, text);
}

void TrovaPro2OutputHost::setDeviceCapabilities(const QVector<CDeviceTypeCapabilities> &table)
{
    if (QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance()) {
        // The locker lives to the end of the block, so the new table is built and handed over
        // while it is held.
        QTimerLocker lock(QStringLiteral("TrovaPro2OutputHost::setDeviceCapabilities"));
        manager->setModelTable(StandAloneModelTable::fromCapabilities(table));
    }
}

// The host is registered for output refreshes only while it has a manager. The manager is not
// owned, so null has to be passed before it is destroyed; hardware look-ups then find nothing.
void TrovaPro2OutputHost::setOutputManager(HardwareOutputManager *manager)
{
    outputManager = manager;
    if (manager)
        ISAOutputRefresh::setCurrent(this);
    else
        ISAOutputRefresh::clearCurrent(this);
}

// Compares uuids because the views hold no pointer to the device they show. The search covers the
// controllers and their direct followers, and gives null for a device outside the configuration
// last passed to setConfiguration.
OutputConfigDevice *TrovaPro2OutputHost::viewOf(const CSADevice *device) const
{
    if (!device)
        return nullptr;
    for (OutputConfigDevice *v : configViews) {
        if (v->source() == device->getUuid())
            return v;
        for (int f = 0; f < v->followerCount(); ++f) {
            if (v->followerAt(f)->source() == device->getUuid())
                return v->followerAt(f);
        }
    }
    return nullptr;
}

// The pointer is the output manager's Frlk_Device, passed on untyped. The two methods below cast
// it back unchecked, so they must be given no other kind of pointer. A node is looked up as itself
// here, not through its controller as in hasHardware.
void *TrovaPro2OutputHost::hardwareDevice(const CSADevice *device)
{
    OutputConfigDevice *view = viewOf(device);
    return outputManager && view ? outputManager->findDevice(view) : nullptr;
}

int TrovaPro2OutputHost::dmxUniverseCount(void *hardware)
{
    auto *device = static_cast<Frlk_Device *>(hardware);
    // -1 tells hardware without a DMX interface, or no hardware at all, from an interface that has
    // 0 universes.
    if (!outputManager || !device || !outputManager->dmxIoInterface(device))
        return -1;
    return outputManager->dmxUniverseCount(device);
}

const void *TrovaPro2OutputHost::dmxUniverse(void *hardware, int index)
{
    auto *device = static_cast<Frlk_Device *>(hardware);
    return outputManager && device ? outputManager->dmxUniverse(device, index) : nullptr;
}

void TrovaPro2OutputHost::recordInputFrame(Frlk_DmxUniverse *universe, const Frlk_SecuredBuffer &frame)
{
    // Without a recorder the frame is dropped.
    if (QtKvlRecorderManager *recorder = QtKvlRecorderManager::instance())
        recorder->onDmxInput(universe, frame.getData(), int(frame.getSize()));
}

bool TrovaPro2OutputHost::hasHardware(const CSADevice *device) const
{
    // A node counts as having hardware when its controller's hardware is found, since that is what
    // sends the node's ports.
    OutputConfigDevice *view = viewOf(outputHostRoutedDevice(device));
    return outputManager && view && outputManager->findDevice(view);
}

void TrovaPro2OutputHost::updateOutputs(const CSADevice *device)
{
    // Without a manager even the views stay as they were; configurationChanged is the call that
    // rebuilds them regardless.
    if (!outputManager)
        return;
    QtKvlStandAloneManager *standAlone = QtKvlStandAloneManager::instance();
    setConfiguration(standAlone ? standAlone->currentConfig() : nullptr);
    // A node's ports are routed with its controller's, and a node's own
    // hardware is no controller to route: an edit of a node routes all.
    if (!device || device->role() == CSADeviceInterface::SubDeviceRole) {
        outputManager->updateOutputs(nullptr);
        return;
    }
    // Looked up only after the rebuild above, which deleted the earlier views. A controller whose
    // hardware is not found gets fresh views but no routing.
    OutputConfigDevice *view = viewOf(device);
    if (Frlk_Device *hardware = view ? outputManager->findDevice(view) : nullptr)
        outputManager->updateOutputs(hardware);
}

void TrovaPro2OutputHost::configurationChanged()
{
    // Rebuilds the views without routing anything, unlike updateOutputs.
    QtKvlStandAloneManager *standAlone = QtKvlStandAloneManager::instance();
    setConfiguration(standAlone ? standAlone->currentConfig() : nullptr);
}

void TrovaPro2OutputHost::restartInput(const CSADevice *device)
{
    // Works on the views as they stand and takes the device itself, so a node restarts its own
    // hardware's input and not its controller's.
    OutputConfigDevice *view = device && outputManager ? viewOf(device) : nullptr;
    if (Frlk_Device *hardware = view ? outputManager->findDevice(view) : nullptr)
        outputManager->forgetInputFrames(hardware);
}

bool TrovaPro2OutputHost::writeStandAloneShow(const QMap<CSAControllerDevice *, QString> &devices, int mode,
                                              const QString &path)
{
    // Without a show writer the operation reports failure; the memory test and the project read
    // below do the same.
    return standAloneShows && standAloneShows->writeShow(devices, mode, path);
}

bool TrovaPro2OutputHost::testDeviceMemory(CSADevice *device, Frlk_Device *hardware)
{
    return standAloneShows && standAloneShows->testMemory(device, hardware);
}

bool TrovaPro2OutputHost::readDeviceProject(CSADevice *device, Frlk_Device *hardware)
{
    return standAloneShows && standAloneShows->readProject(device, hardware);
}

void TrovaPro2OutputHost::showOperationResult(const QString &text)
{
    if (standAloneShows)
        standAloneShows->showResult(text);
}

bool TrovaPro2OutputHost::isDeviceWizardOpen() const
{
    // Without a show writer no wizard can be open, so the answer is false.
    return standAloneShows && standAloneShows->wizard();
}

void TrovaPro2OutputHost::refreshDeviceWizard()
{
    if (standAloneShows)
        standAloneShows->refreshWizard();
}

int TrovaPro2OutputHost::createDeviceWizard(bool doNotDetect, bool autoConnect)
{
    // -1 is the answer when no show writer is set; otherwise the number is createWizard's own.
    return standAloneShows ? standAloneShows->createWizard(doNotDetect, autoConnect) : -1;
}

void TrovaPro2OutputHost::discardDeviceWizard()
{
    if (standAloneShows)
        standAloneShows->discardWizard();
}

void TrovaPro2OutputHost::showDeviceWizard()
{
    // Without a show writer the request is dropped silently, as with the refresh and the discard
    // above.
    if (standAloneShows)
        standAloneShows->showWizard();
}
