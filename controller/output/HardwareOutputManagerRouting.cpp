// HardwareOutputManager: routing universes and LED pixel outputs, network
// nodes, and bringing a device's outputs in line with the configuration.

#include "HardwareOutputManager.h"
#include "QtKvlRDMManager.h"
#include "HardwareOutputManagerPrivate.h"

#include "HardwareOutputHost.h"

#include "CLedPixelProfileManager.h"

#include "Frlk_ArtNetBusConfiguration.h"
#include "Frlk_IdentityInterface.h"
#include "Frlk_ManualSacnInterface.h"
#include "Frlk_SacnBusConfiguration.h"
#include "Frlk_SacnInterface.h"
#include "Frlk_VirtualArtNetInterface.h"

#include <QTimer>

// -------------------------------------------------------------------- routing

void HardwareOutputManager::routeOutput(Frlk_DmxUniverse *u, int index)
{
    if (!u)
        return;
    if (!outputTargets.contains(u))
        registerOutputUniverse(u);
    outputTargets[u] = index;
    // While busy (the RDM window is open) a universe talking RDM keeps on.
    if (u->getIoMode() != Frlk_DMXIO_Output && !(isBusy() && u->getIoMode() == Frlk_DMXIO_Rdm))
        u->setIoMode(Frlk_DMXIO_Output);
    routingChanged();
}

void HardwareOutputManager::registerOutputUniverse(Frlk_DmxUniverse *u)
{
    if (!u || outputTargets.contains(u))
        return;
    if (inputUniverses.contains(u)) {
        inputUniverses.removeAll(u);
        u->removeDmxInEventCallBack(this);
        std::lock_guard<std::mutex> lock(inputMutex);
        lastInputFrames.remove(u);
    }
    if (u->getIoMode() != Frlk_DMXIO_Output && !(isBusy() && u->getIoMode() == Frlk_DMXIO_Rdm))
        u->setIoMode(Frlk_DMXIO_Output);
    outputTargets.insert(u, outputTargets.size());
    routingChanged();
}

void HardwareOutputManager::routeInput(Frlk_DmxUniverse *u, int)
{
    if (!u)
        return;
    if (!inputUniverses.contains(u))
        registerInputUniverse(u);
    if (u->getIoMode() != Frlk_DMXIO_Input)
        u->setIoMode(Frlk_DMXIO_Input);
}

void HardwareOutputManager::registerInputUniverse(Frlk_DmxUniverse *u)
{
    if (!u || inputUniverses.contains(u))
        return;
    if (outputTargets.remove(u))
        routingChanged();
    if (u->getIoMode() != Frlk_DMXIO_Input)
        u->setIoMode(Frlk_DMXIO_Input);
    inputUniverses.append(u);
    u->addDmxInEventCallBack(this);
}

void HardwareOutputManager::unregisterInputUniverse(Frlk_DmxUniverse *u)
{
    if (!u || !inputUniverses.contains(u))
        return;
    inputUniverses.removeAll(u);
    u->removeDmxInEventCallBack(this);
    std::lock_guard<std::mutex> lock(inputMutex);
    lastInputFrames.remove(u);
}

void HardwareOutputManager::forgetInputFrames(Frlk_Device *d)
{
    QList<Frlk_DmxUniverse *> universes;
    for (int i = 0, count = d ? dmxUniverseCount(d) : 0; i < count; ++i)
        universes << dmxUniverse(d, i);
    std::lock_guard<std::mutex> lock(inputMutex);
    for (Frlk_DmxUniverse *u : qAsConst(universes))
        lastInputFrames.remove(u);
}

void HardwareOutputManager::unrouteOutput(Frlk_DmxUniverse *u)
{
    if (u && outputTargets.remove(u))
        routingChanged();
}

void HardwareOutputManager::routeLedPixelOutput(const std::shared_ptr<Frlk_LedPixelOutput> &o, int index)
{
    if (o && !ledPixelTargets.contains(o)) {
        ledPixelTargets.insert(o, index);
        routingChanged();
    }
}

void HardwareOutputManager::unrouteLedPixelOutput(const std::shared_ptr<Frlk_LedPixelOutput> &o)
{
    if (o && ledPixelTargets.remove(o))
        routingChanged();
}

// A network bus runs from start-up only toward a node the settings name;
// a port of the project that needs a node on it (one the user added in
// the window) starts it.
void HardwareOutputManager::enableNetworkBus(Frlk_BusType type)
{
    if (libFrw().isBusTypeEnabled(type))
        return;
    if (libFrw().setBusTypeEnabled(type, true))
        qInfo("Output: the %s bus starts for a node of the project", type == Frlk_BT_Artnet ? "Art-Net" : "sACN");
}

Frlk_Device *HardwareOutputManager::createArtNetNode(const QString &ipAddress, const QString &mask, const QString &name,
                                                   quint16 port)
{
    auto *bus = dynamic_cast<Frlk_ArtNetBusConfiguration *>(libFrw().getBusConfiguration(Frlk_BT_Artnet));
    Frlk_HostAddress ip, netmask;
    if (!bus || !outputManagerParseIp(ipAddress, ip) || !outputManagerParseIp(mask, netmask))
        return nullptr;
    enableNetworkBus(Frlk_BT_Artnet);
    Frlk_Device *d = bus->addNode(ip, netmask, port);
    if (!d)
        return nullptr;
    {
        RoutingBatch batch(this);
        outputManagerAppendOnce(createdNetworkNodes, d);
        routingChanged();
    }
    openDevice(d);
    if (Frlk_ArtNetInterface *a = artNetInterface(d, true))
        a->setName(name.toStdString());
    return d;
}

Frlk_Device *HardwareOutputManager::createSacnNode(const QString &ipAddress, const QString &mask, const QString &name,
                                                 quint16 port)
{
    auto *bus = dynamic_cast<Frlk_SacnBusConfiguration *>(libFrw().getBusConfiguration(Frlk_BT_Sacn));
    Frlk_HostAddress ip, netmask;
    if (!bus || !outputManagerParseIp(ipAddress, ip) || !outputManagerParseIp(mask, netmask))
        return nullptr;
    enableNetworkBus(Frlk_BT_Sacn);
    Frlk_Device *d = bus->addNode(ip, netmask, port != 0 ? port : sacnNodePort);
    if (!d)
        return nullptr;
    {
        RoutingBatch batch(this);
        outputManagerAppendOnce(createdNetworkNodes, d);
        routingChanged();
    }
    openDevice(d);
    if (Frlk_SacnInterface *s = sacnInterface(d, true))
        s->setName(name.toStdString());
    return d;
}

Frlk_DmxUniverse *HardwareOutputManager::createArtNetUniverse(Frlk_Device *node, int u)
{
    Frlk_VirtualArtNetInterface *v = virtualArtNetInterface(node);
    Frlk_ArtNetInterface *a = artNetInterface(node, true);
    if (!v)
        return nullptr;
    if (u < 0)
        u = dmxUniverseCount(node);
    const int net = a ? a->getNet() : 0;
    const int portAddress = u + net * 256;
    if (portAddress < 0 || portAddress > Frlk_VirtualArtNetInterface::MaxPortAddress)
        return nullptr;
    const int index = v->addUniverse(quint16(portAddress));
    Frlk_DmxUniverse *universe = dmxUniverse(node, index, true);
    registerOutputUniverse(universe);
    return universe;
}

Frlk_DmxUniverse *HardwareOutputManager::createSacnUniverse(Frlk_Device *node, int u)
{
    Frlk_ManualSacnInterface *m = manualSacnInterface(node);
    if (!m)
        return nullptr;
    if (u < 0)
        u = dmxUniverseCount(node);
    if (u < Frlk_ManualSacnInterface::MinUniverse || u > Frlk_ManualSacnInterface::MaxUniverse)
        return nullptr;
    const int index = m->addUniverse(quint16(u));
    Frlk_DmxUniverse *universe = dmxUniverse(node, index, true);
    registerOutputUniverse(universe);
    return universe;
}

Frlk_DmxUniverse *HardwareOutputManager::nodeUniverse(Frlk_Device *node, int number) const
{
    const int n = dmxUniverseCount(node);
    for (int i = 0; i < n; ++i) {
        Frlk_DmxUniverse *u = dmxUniverse(node, i, true);
        if (u && u->getNetworkUniverse() == number)
            return u;
    }
    return nullptr;
}

void HardwareOutputManager::applyArtNetSync(Frlk_Device *d, bool on)
{
    Frlk_ArtNetInterface *a = artNetInterface(d);
    if (a && a->getSyncOption() != on)
        a->setSyncOption(on);
}

Frlk_Device *HardwareOutputManager::deviceForPort(const OutputConfigPort &port)
{
    if (port.targetDevice)
        return findDevice(port.targetDevice);
    if (!port.address.isEmpty())
        return findDeviceByAddress(port.address);
    return nullptr;
}

OutputConfigDevice *HardwareOutputManager::configDeviceFor(Frlk_Device *h, bool networkMatching)
{
    if (!h || !hostObject)
        return nullptr;
    const int model = deviceModel(h);
    const Frlk_BusType bus = h->getBusType();
    const bool network = bus == Frlk_BT_KvlNet || bus == Frlk_BT_Artnet || bus == Frlk_BT_Sacn;
    const QString path = QString::fromStdString(h->getPathUid());
    qint64 s = path.section(QLatin1Char(':'), -1).toLongLong();
    if (s == 0) {
        if (Frlk_IdentityInterface *id = identityInterface(h))
            s = id->getSerialNumber();
    }
    Frlk_EthernetInterface *e = ethernetInterface(h, bus == Frlk_BT_Artnet || bus == Frlk_BT_Sacn);
    const QString ip = outputManagerIpOf(e);

    QList<OutputConfigDevice *> candidates;
    for (OutputConfigDevice *c : hostObject->configDevices()) {
        if (!c)
            continue;
        candidates.append(c);
        for (int i = 0; i < c->followerCount(); ++i) {
            OutputConfigDevice *f = c->followerAt(i);
            if (f && f->deviceKind() != OutputConfigDevice::TouchDevice)
                candidates.append(f);
        }
    }
    for (OutputConfigDevice *c : qAsConst(candidates)) {
        if (c->deviceType() != model)
            continue;
        const bool serialMatch = s != 0 && c->serial().toLongLong() == s;
        const bool addressMatch = c->address().isEmpty() || c->hostAddress() == ip;
        if (!networkMatching) {
            if (serialMatch || addressMatch)
                return c;
            continue;
        }
        const bool byNetwork = c->currentIdType() == OutputConfigDevice::ByNetwork;
        if (byNetwork != network)
            continue;
        if (byNetwork ? addressMatch : serialMatch)
            return c;
    }
    return nullptr;
}

void HardwareOutputManager::updateOutputs(Frlk_Device *d)
{
    const bool sync = readArtNetSync();
    removeOldDevices(true);
    RoutingBatch batch(this);

    QList<Frlk_Device *> devices;
    if (d) {
        if (Frlk_Device *other = counterpartDevice(d))
            devices.append(other);
        devices.append(d);
    } else {
        devices = connectedDevices;
    }
    // The nodes every active controller's ports use, those of the devices
    // handled here and of the others alike (a pass for one device leaves
    // the other devices' nodes alone), and the host's own.
    QList<Frlk_Device *> nodesInUse = networkNodesInUse(devices);

    for (Frlk_Device *h : qAsConst(devices)) {
        OutputConfigDevice *c = configDeviceFor(h, true);
        const bool open = h->isOpen() || openedDevices.contains(h);
        // A node that a port uses is not closed for being no controller.
        if (open && !nodesInUse.contains(h)
            && (!c || c->deviceKind() != OutputConfigDevice::Controller || !c->isActive())) {
            closeDevice(h);
            routingClosedAt.start();
        }
    }

    bool refusedSacnZero = false;
    // The node universes the ports route in this pass: on a full pass, the
    // others of the nodes in use are what a port routed before (its number
    // since changed) and are sent nothing.
    QSet<Frlk_DmxUniverse *> routedNodeUniverses;
    for (Frlk_Device *h : qAsConst(devices)) {
        const Frlk_DeviceState state = h->getDeviceState();
        if (state == Frlk_DS_Restarting || state == Frlk_DS_ClosedAndBusy)
            continue;
        OutputConfigDevice *c = configDeviceFor(h, true);
        if (!c || c->deviceKind() != OutputConfigDevice::Controller)
            continue;
        if (c->isActive() && !h->isOpen()) {
            // A device closed a moment ago (maybe the same hardware by its
            // other connection) settles first: this device's route waits
            // for it on a timer, holding nothing; the other routes and the
            // engine's frames go on.
            if (routingSettleMs > 0 && routingClosedAt.isValid() && routingClosedAt.elapsed() < routingSettleMs) {
                waitForSettling(h);
                continue;
            }
            if (openDevice(h)) {
                if (detectedNetworkNodes.contains(h))
                    outputManagerAppendOnce(nodesInUse, h);
            } else {
                const QString message = hostObject ? hostObject->errorText(int(libFrw().getLastError()),
                                                                           outputManagerLastError())
                                                   : outputManagerLastError();
                emit showMessage(tr("Open device"), tr("Device could not be opened\nLast error:%1").arg(message));
            }
        }
        for (int e = 0; e < c->universeCount(); ++e) {
            const OutputConfigPort &p = *c->universeAt(e);
            const int target = p.targetNumber();
            switch (p.kind) {
            case OutputConfigPort::DmxPort: {
                if (!dmxIoInterface(h) || e >= dmxUniverseCount(h))
                    break;
                Frlk_DmxUniverse *u = dmxUniverse(h, p.index);
                if (!u)
                    break;
                if (p.output)
                    routeOutput(u, target);
                else
                    routeInput(u, target);
                break;
            }
            case OutputConfigPort::ArtNet:
            case OutputConfigPort::Sacn:
                // The nodes are devices of their own, sending whatever is
                // routed to them: those of an inactive (or deleted)
                // controller get nothing.
                if (dmxIoInterface(h) && c->isActive())
                    routeNetworkPort(p, sync, nodesInUse, refusedSacnZero, &routedNodeUniverses);
                break;
            case OutputConfigPort::LedPixel: {
                if (!ledPixelInterface(h) || p.index < 0 || p.index >= ledPixelOutputCount(h))
                    break;
                std::shared_ptr<Frlk_LedPixelOutput> o = ledPixelOutput(h, p.index);
                if (!o)
                    break;
                if (CLedPixelProfileManager *profiles = CLedPixelProfileManager::instance())
                    o->sendConfiguration(profiles->outputConfig(target, LedPixelChannelCount));
                routeLedPixelOutput(o, target);
                break;
            }
            default:
                break;
            }
        }
    }

    // Nodes the controller sends to itself, without an interface of ours.
    if (!d)
        routeHostNetworkOutputs(sync, nodesInUse, refusedSacnZero, &routedNodeUniverses);

    // A node no configured port uses any more (detached, its controller
    // deleted or inactive), whether found on the network or made by the
    // routing, is sent nothing: its routes go and it is closed, after a
    // pass for one device as after a full one. Made ones stay known, to be
    // used again.
    {
        QList<Frlk_Device *> nodes = detectedNetworkNodes;
        for (Frlk_Device *created : qAsConst(createdNetworkNodes))
            outputManagerAppendOnce(nodes, created);
        for (Frlk_Device *node : qAsConst(nodes)) {
            if (!nodesInUse.contains(node) && node->isOpen()) {
                removeDeviceRouting(node);
                node->close(Frlk_DS_Closed, Frlk_Error_NoError);
            }
        }
        // Only a full pass knows every port: there, a node universe that no
        // port routed (its number since changed) is sent nothing.
        for (Frlk_Device *node : d ? QList<Frlk_Device *>() : nodesInUse) {
            Frlk_DmxInOutInterface *dmx = node && nodes.contains(node) ? dmxIoInterface(node, false) : nullptr;
            const int n = dmx ? qMin(dmx->getUniverseCount(), MaxDeviceUniverses) : 0;
            for (int i = 0; i < n; ++i) {
                Frlk_DmxUniverse *u = dmx->getUniverse(i);
                if (!routedNodeUniverses.contains(u))
                    unrouteOutput(u);
            }
        }
    }
    routingChanged();
    // The RDM device lets go of hardware the routing no longer knows.
    if (QtKvlRDMManager *rdm = QtKvlRDMManager::instance())
        if (rdm->hardwareDevice() && !connectedDevices.contains(rdm->hardwareDevice()))
            rdm->setDevice(nullptr);
    if (refusedSacnZero)
        emit showMessage(tr("sACN universe"),
                         tr("sACN universes are numbered from 1 to 63999; a port set to universe 0 is not sent."));
}

void HardwareOutputManager::reopenNode(Frlk_Device *node)
{
    if (node->isOpen())
        return;
    // Opened, a device outputs every universe it has in order; a node's
    // are the ports configured now, each routed by its own port.
    openDevice(node);
    removeDeviceRouting(node);
}

void HardwareOutputManager::setRoutingSettleTime(int ms)
{
    routingSettleMs = ms;
    if (settleTimer && settleTimer->isActive()) {
        const qint64 left = routingClosedAt.isValid() ? qint64(ms) - routingClosedAt.elapsed() : 0;
        settleTimer->start(int(qBound<qint64>(0, left, ms)));
    }
}

void HardwareOutputManager::waitForSettling(Frlk_Device *device)
{
    outputManagerAppendOnce(settlingDevices, device);
    if (!settleTimer) {
        settleTimer = new QTimer(this);
        settleTimer->setSingleShot(true);
        connect(settleTimer, &QTimer::timeout, this, &HardwareOutputManager::routeSettledDevices);
    }
    const qint64 left = qint64(routingSettleMs) - routingClosedAt.elapsed();
    settleTimer->start(int(qBound<qint64>(0, left, routingSettleMs)));
}

void HardwareOutputManager::routeSettledDevices()
{
    const QList<Frlk_Device *> waiting = settlingDevices;
    settlingDevices.clear();
    bool routed = false;
    for (Frlk_Device *d : waiting) {
        // A device that left meanwhile is not looked at.
        if (connectedDevices.contains(d)) {
            updateOutputs(d);
            routed = true;
        }
    }
    if (routed)
        emit updateDevices();
}

void HardwareOutputManager::routeHostNetworkOutputs(bool sync, QList<Frlk_Device *> &nodesInUse,
                                                    bool &refusedSacnZero, QSet<Frlk_DmxUniverse *> *routed)
{
    if (!hostObject)
        return;
    for (const OutputConfigPort &p : hostObject->networkOutputs()) {
        if (p.kind == OutputConfigPort::ArtNet || p.kind == OutputConfigPort::Sacn)
            routeNetworkPort(p, sync, nodesInUse, refusedSacnZero, routed);
    }
}

void HardwareOutputManager::updateNetworkOutputs()
{
    RoutingBatch batch(this);
    QList<Frlk_Device *> nodesInUse;
    bool refusedSacnZero = false;
    routeHostNetworkOutputs(readArtNetSync(), nodesInUse, refusedSacnZero);
    routingChanged();
}

Frlk_Device *HardwareOutputManager::portNode(const OutputConfigPort &p)
{
    const QString address = outputManagerPortAddress(p);
    if (address.isEmpty())
        return nullptr;
    const bool artNet = p.kind == OutputConfigPort::ArtNet;
    Frlk_Device *node = findDeviceByAddress(address);
    // A node of the other protocol at the same address is not this port's node.
    if (node && artNet && !virtualArtNetInterface(node) && !artNetInterface(node, false))
        node = findNodeByAddress(address, true);
    else if (node && !artNet && !manualSacnInterface(node) && node->getDeviceTypeId() != Frlk_DT_NetworkNode)
        node = findNodeByAddress(address, false);
    // A node of the port's protocol already at that IP address (the one the
    // settings name, with a mask and a port of its own) is the port's: the
    // library keeps one node an address, and asking it for another would
    // only move that node to this port's UDP port.
    if (!node)
        node = findNodeByAddress(address.section(QLatin1Char('/'), 0, 0).trimmed(), artNet);
    return node;
}

QList<Frlk_Device *> HardwareOutputManager::networkNodesInUse(const QList<Frlk_Device *> &devices)
{
    QList<Frlk_Device *> nodes;
    const auto add = [this, &nodes](const OutputConfigPort &p) {
        if (p.kind == OutputConfigPort::ArtNet || p.kind == OutputConfigPort::Sacn)
            outputManagerAppendOnce(nodes, portNode(p));
    };
    QList<Frlk_Device *> hardware = connectedDevices;
    for (Frlk_Device *h : devices)
        outputManagerAppendOnce(hardware, h);
    for (Frlk_Device *h : qAsConst(hardware)) {
        OutputConfigDevice *c = configDeviceFor(h, true);
        if (!c || c->deviceKind() != OutputConfigDevice::Controller || !c->isActive())
            continue;
        for (int e = 0; e < c->universeCount(); ++e)
            add(*c->universeAt(e));
    }
    if (hostObject) {
        for (const OutputConfigPort &p : hostObject->networkOutputs())
            add(p);
    }
    nodes.removeAll(nullptr);
    return nodes;
}

// An Art-Net or sACN port: its node (created from the address when the
// library does not list it) and the node universe routed to the port's
// target.
void HardwareOutputManager::routeNetworkPort(const OutputConfigPort &p, bool sync, QList<Frlk_Device *> &nodesInUse,
                                             bool &refusedSacnZero, QSet<Frlk_DmxUniverse *> *routed)
{
    const int target = p.targetNumber();
    const QString address = outputManagerPortAddress(p);
    QStringList parts = address.split(QLatin1Char('/'));
    const QString ip = parts.value(0).trimmed();
    const QString mask = parts.size() < 2 ? QStringLiteral("255.255.255.0") : parts.value(1).trimmed();
    Frlk_Device *node = portNode(p);
    const int u = p.index;
    if (p.kind == OutputConfigPort::ArtNet) {
        if (!node && !ip.isEmpty())
            node = createArtNetNode(ip, mask, QStringLiteral("ArtNet-") + ip, p.port);
        if (!node)
            return;
        reopenNode(node);
        outputManagerAppendOnce(nodesInUse, node);
        applyArtNetSync(node, sync);
        Frlk_VirtualArtNetInterface *v = virtualArtNetInterface(node);
        if (!v || u < 0)
            return;
        Frlk_ArtNetInterface *a = artNetInterface(node, true);
        const int portAddress = (a ? a->getNet() : 0) * 256 + u;
        if (portAddress > Frlk_VirtualArtNetInterface::MaxPortAddress)
            return;
        // Compared on all 15 bits of the port address.
        Frlk_DmxUniverse *universe = nodeUniverse(node, portAddress);
        if (!universe)
            universe = createArtNetUniverse(node, u);
        routeOutput(universe, target);
        if (routed && universe)
            routed->insert(universe);
    } else {
        if (!node && !ip.isEmpty())
            node = createSacnNode(ip, mask, QStringLiteral("sACN-") + ip, p.port);
        if (!node)
            return;
        if (manualSacnInterface(node))
            reopenNode(node);
        outputManagerAppendOnce(nodesInUse, node);
        if (manualSacnInterface(node)) {
            if (u < 0)
                return;
            if (u < Frlk_ManualSacnInterface::MinUniverse || u > Frlk_ManualSacnInterface::MaxUniverse) {
                refusedSacnZero = true;
                return;
            }
            Frlk_DmxUniverse *universe = nodeUniverse(node, u);
            if (!universe)
                universe = createSacnUniverse(node, u);
            routeOutput(universe, target);
            if (routed && universe)
                routed->insert(universe);
        } else if (node->getDeviceTypeId() == Frlk_DT_NetworkNode && u >= 0) {
            if (!node->isOpen())
                openDevice(node);
            Frlk_DmxUniverse *universe = dmxUniverse(node, u, true);
            routeOutput(universe, target);
            if (routed && universe)
                routed->insert(universe);
        }
    }
}

void HardwareOutputManager::onDmxIn(Frlk_Device *d, int universeIndex, Frlk_DmxUniverse *,
                                    const Frlk_SecuredBuffer &frame)
{
    if (!d || !identityInterface(d) || !dmxIoInterface(d))
        return;
    Frlk_DmxUniverse *u = dmxIoInterface(d)->getUniverse(universeIndex);
    if (!u)
        return;
    const uint32_t n = qMin<uint32_t>(frame.getSize(), 512);
    bool changed = false;
    {
        std::lock_guard<std::mutex> lock(inputMutex);
        auto it = lastInputFrames.find(u);
        if (it != lastInputFrames.end()) {
            const Frlk_SecuredBuffer &old = it.value();
            for (uint32_t i = 0; i < n && i < old.getSize(); ++i) {
                if (old.getValue(i) != frame.getValue(i)) {
                    changed = true;
                    break;
                }
            }
        } else {
            changed = n > 0;
        }
        lastInputFrames.insert(u, frame);
    }
    if (changed && hostObject)
        hostObject->recordInputFrame(u, frame);
}
