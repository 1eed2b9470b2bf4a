// HardwareOutputManager: matching connected devices with the configured ones
// (serial numbers, addresses, counterparts) and checking the user's entries.

#include "HardwareOutputManager.h"
#include "HardwareOutputManagerPrivate.h"

#include "HardwareOutputHost.h"
#include "CSADevice.h"
#include "sStandAloneModelInfo.h"

#include "Frlk_IdentityInterface.h"

#include <QDebug>

// ------------------------------------------------------------------ matching

qint64 HardwareOutputManager::serialNumber(Frlk_Device *d) const
{
    // 0 stands for a device without an identity; isSameDevice therefore refuses to pair devices on
    // a serial number of 0.
    Frlk_IdentityInterface *id = identityInterface(d, true);
    return id ? qint64(id->getSerialNumber()) : 0;
}

Frlk_Device *HardwareOutputManager::findDeviceBySerial(qint64 serial, int choice)
{
    removeOldDevices(true);
    Frlk_Device *usb = nullptr;
    Frlk_Device *other = nullptr;
    // The loop does not stop at a match: one unit can be connected by USB and by network at once,
    // and both are wanted. Among several matches of the same kind, the last in the list wins.
    for (Frlk_Device *d : qAsConst(connectedDevices)) {
        Frlk_IdentityInterface *id = identityInterface(d);
        if (!id || qint64(id->getSerialNumber()) != serial)
            continue;
        if (d->getBusType() == Frlk_BT_KvlUsb)
            usb = d;
        else
            other = d;
    }
    // A choice of 0 accepts USB alone and 2 accepts the other buses alone, with no fallback. Any
    // other value, such as the -2 used by reconcileConfiguredDevices, prefers USB and falls back
    // to the rest.
    if (choice == 0)
        return usb;
    if (choice == 2)
        return other;
    return usb ? usb : other;
}

Frlk_Device *HardwareOutputManager::findDeviceByAddress(const QString &address)
{
    // Text made of separators alone leaves no parts, and first() must not be called on an empty
    // list.
    const QStringList parts = address.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return nullptr;
    const QString ip = parts.first().trimmed();
    const QString mask = parts.last().trimmed();
    // Connected devices come first and are compared by IP alone, so a mask that differs from the
    // device's own does not prevent a match.
    for (Frlk_Device *d : qAsConst(connectedDevices)) {
        Frlk_EthernetInterface *e = ethernetInterface(d);
        if (e && d->getBusType() == Frlk_BT_KvlNet && outputManagerIpOf(e) == ip)
            return d;
    }
    for (Frlk_Device *d : qAsConst(createdNetworkNodes)) {
        Frlk_EthernetInterface *e = ethernetInterface(d);
        if (e && outputManagerIpOf(e) == ip && outputManagerMaskOf(e) == mask)
            return d;
    }
    return nullptr;
}

Frlk_Device *HardwareOutputManager::findNodeByAddress(const QString &address, bool artNet)
{
    const QStringList parts = address.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return nullptr;
    const QString ip = parts.first().trimmed();
    const QString mask = parts.last().trimmed();
    // Created nodes are searched before detected ones, so a created node wins when both have the
    // address. Unlike findDeviceByAddress, the mask is compared only if the text contains one.
    for (Frlk_Device *d : createdNetworkNodes + detectedNetworkNodes) {
        Frlk_EthernetInterface *e = ethernetInterface(d);
        if (!e || outputManagerIpOf(e) != ip || (parts.size() > 1 && outputManagerMaskOf(e) != mask))
            continue;
        // An address can belong to nodes of both protocols, so the search goes on until one has
        // the interface asked for.
        if (artNet ? virtualArtNetInterface(d) != nullptr : manualSacnInterface(d) != nullptr)
            return d;
    }
    return nullptr;
}

Frlk_Device *HardwareOutputManager::findDevice(const OutputConfigDevice *c)
{
    if (!c)
        return nullptr;
    // The address counts only for a device identified by network. If it is empty, the serial
    // number is used instead, still limited to connections other than USB.
    if (c->currentIdType() == OutputConfigDevice::ByNetwork && !c->address().isEmpty())
        return findDeviceByAddress(c->address());
    return findDeviceBySerial(c->serial().toLongLong(), c->currentIdType() == OutputConfigDevice::ByUsb ? 0 : 2);
}

QList<Frlk_Device *> HardwareOutputManager::devicesForConfig(const OutputConfigDevice *c)
{
    QList<Frlk_Device *> result;
    if (!c)
        return result;
    // The USB connection comes first in the result, followed by the network one; either may be
    // absent.
    if (Frlk_Device *usb = findDeviceBySerial(c->serial().toLongLong(), 0))
        result << usb;
    // Once an address is set it alone decides the network side: if nothing is found there, the
    // serial number is not tried.
    Frlk_Device *net = !c->address().isEmpty() ? findDeviceByAddress(c->address())
                                               : findDeviceBySerial(c->serial().toLongLong(), 2);
    if (net)
        result << net;
    return result;
}

qint64 HardwareOutputManager::deviceSerial(const OutputConfigDevice *c)
{
    if (!c)
        return 0;
    // For a device identified by its address, the serial number comes from the device now at that
    // address, and is 0 if none is there. IP node types and the remaining cases use the configured
    // text, where a non-numeric entry reads as 0.
    if (!sStandAloneModelInfo::isIpNode(c->deviceType()) && !c->address().isEmpty()
        && c->currentIdType() == OutputConfigDevice::ByNetwork) {
        Frlk_Device *d = findDeviceByAddress(c->address());
        return d ? serialNumber(d) : 0;
    }
    return c->serial().toLongLong();
}

bool HardwareOutputManager::isSameDevice(Frlk_Device *a, Frlk_Device *b) const
{
    // A device is not its own counterpart; without this test counterpartDevice could return the
    // very device it was given.
    if (!a || !b || a == b)
        return false;
    Frlk_IdentityInterface *ia = identityInterface(a, true);
    Frlk_IdentityInterface *ib = identityInterface(b, true);
    return ia && ib && ia->getSerialNumber() == ib->getSerialNumber() && ia->getSerialNumber() > 0;
}

Frlk_Device *HardwareOutputManager::counterpartDevice(Frlk_Device *d) const
{
    // The first other connection with the same positive serial number is returned. A null device
    // matches nothing and ends in null.
    for (Frlk_Device *other : connectedDevices) {
        if (isSameDevice(d, other))
            return other;
    }
    return nullptr;
}

QList<int> HardwareOutputManager::connectionKindsOfSerial(qint64 serial) const
{
    QList<int> kinds;
    for (Frlk_Device *d : connectedDevices) {
        Frlk_IdentityInterface *id = identityInterface(d);
        if (!id || qint64(id->getSerialNumber()) != serial)
            continue;
        // Kinds follow the order of connectedDevices and can repeat if two entries share a bus.
        // Other bus types add nothing.
        switch (d->getBusType()) {
        case Frlk_BT_KvlUsb: kinds << 0; break;
        case Frlk_BT_KvlNet: kinds << 1; break;
        case Frlk_BT_Artnet: kinds << 2; break;
        case Frlk_BT_Sacn: kinds << 3; break;
        default: break;
        }
    }
    return kinds;
}

bool HardwareOutputManager::matchesConfigDevice(const OutputConfigDevice *c, Frlk_Device *d, bool &checkSerial,
                                                bool &checkType) const
{
    if (!c || !d || !identityInterface(d, true))
        return false;
    // Both flags work in two directions: on entry they ask for a test, on return a cleared one
    // names the test that failed. If both are set and the serial numbers differ, checkSerial comes
    // back false while checkType stays true, although the type was not compared.
    if (checkSerial) {
        // The comparison is on text, so a configured "00123" does not equal the serial number 123.
        if (QString::number(serialNumber(d)) != c->serial()) {
            checkSerial = false;
            return false;
        }
        checkSerial = true;
    }
    if (checkType) {
        // Uses the full device type from deviceModel, which also weighs the product code; the
        // checks of the user's entries below compare type ids only.
        if (deviceModel(d) != c->deviceType()) {
            checkType = false;
            return false;
        }
        checkType = true;
    }
    return true;
}

QString HardwareOutputManager::newDeviceName(int deviceType) const
{
    // The host's model name has precedence; the manager's own table serves when there is no host.
    const QString model = hostObject ? hostObject->modelName(deviceType) : deviceModelName(deviceType);
    return tr("New") + QLatin1Char(' ') + model;
}

QString HardwareOutputManager::checkDeviceAddress(OutputConfigDevice *c, const QString &text, bool &ok)
{
    // ok turns false only together with a message. A null configuration device is accepted and
    // nothing happens.
    ok = true;
    if (!c)
        return QString();
    const QStringList parts = text.split(QLatin1Char('/'));
    const bool twoParts = parts.size() >= 2;
    const QString ip = twoParts ? parts.at(0).trimmed() : QString();
    QString mask = twoParts ? parts.at(1).trimmed() : QString();
    // An address given is one a device can have: an empty one (0.0.0.0,
    // what emptied fields read, or any address of the "this network" block
    // 0.x.x.x) is refused as the add forms refuse it; an empty text clears
    // the address.
    if (!text.isEmpty()) {
        Frlk_HostAddress given;
        const QString host = parts.at(0).trimmed();
        if (!outputManagerParseIp(host, given) || given.isNull() || (given.toIPv4Address() >> 24) == 0) {
            ok = false;
            return tr("You must provide an IP address.");
        }
    }
    const int expected = typeIdOfDeviceType(c->deviceType());
    // Looked up before the settings change, because the old address is the only way to the device
    // that may have to be closed at the end.
    Frlk_Device *previous = findDeviceByAddress(c->address());
    Frlk_Device *match = nullptr;
    qint64 serial = 0;
    for (Frlk_Device *d : qAsConst(connectedDevices)) {
        Frlk_EthernetInterface *e = ethernetInterface(d);
        if (!e || ip.isEmpty() || outputManagerIpOf(e) != ip)
            continue;
        // Returns before any setting is applied, so a refused address leaves the configured device
        // as it was.
        if (d->getDeviceTypeId() != expected) {
            ok = false;
            return tr("The IP address %1 corresponds to a device of different type").arg(parts.value(0));
        }
        match = d;
        // The mask the device reports replaces the one entered.
        mask = outputManagerMaskOf(e);
        serial = serialNumber(d);
        break;
    }
    if (!match && twoParts) {
        // Nothing connected has this IP, so a network device is created for it and marked with
        // serial number -1. If that yields null, the entered address is still stored below, while
        // name and serial number stay.
        if ((match = addNetworkDevice(ip, mask, c->name())))
            serial = -1;
    }
    OutputConfigDevice::Settings s = c->settings();
    if (match) {
        s.address = ip + QLatin1Char('/') + mask;
        s.name = outputManagerName(match);
        s.serial = QString::number(serial);
    } else if (text.isEmpty()) {
        // Clearing the address also puts back a default name, but leaves the serial number alone.
        s.address.clear();
        s.name = newDeviceName(c->deviceType());
    } else {
        s.address = ip + QLatin1Char('/') + mask;
    }
    if (hostObject)
        hostObject->editDevice(c, s);
    else
        c->applySettings(s);
    // The former virtual Art-Net device is closed only when a different one has taken its place.
    // An emptied address has no match and closes nothing.
    if (previous && match && previous != match && isVirtualArtNet(previous))
        closeVirtualArtNetDevice(previous);
    return QString();
}

QString HardwareOutputManager::checkDeviceSerial(OutputConfigDevice *c, qint64 serial, bool &ok)
{
    ok = true;
    if (!c)
        return QString();
    // One unit can appear twice, by USB and by network, so all matches are gathered before any
    // setting is chosen.
    QList<Frlk_Device *> matches;
    for (Frlk_Device *d : qAsConst(connectedDevices)) {
        Frlk_IdentityInterface *id = identityInterface(d);
        if (id && qint64(id->getSerialNumber()) == serial)
            matches << d;
    }
    const int expected = typeIdOfDeviceType(c->deviceType());
    OutputConfigDevice::Settings s = c->settings();
    QString name, serialText, address;
    int lowestBus = INT_MAX;
    for (Frlk_Device *d : qAsConst(matches)) {
        // A single match of the wrong type refuses the entry as a whole, before any setting is
        // applied.
        if (d->getDeviceTypeId() != expected) {
            ok = false;
            return tr("The serial number %1 corresponds to a device of different type").arg(serial);
        }
        // The first match that has a name supplies both name and serial number; later ones can
        // still add the address.
        if (name.isEmpty()) {
            name = outputManagerName(d);
            serialText = QString::number(serialNumber(d));
        }
        lowestBus = qMin(lowestBus, int(d->getBusType()));
        if (d->getBusType() == Frlk_BT_KvlNet) {
            Frlk_EthernetInterface *e = ethernetInterface(d, true);
            if (e)
                address = outputManagerIpOf(e) + QLatin1Char('/') + outputManagerMaskOf(e);
        }
    }
    if (matches.isEmpty()) {
        // A negative number is the request to clear the entry, as reconcileConfiguredDevices makes
        // with -1. Any other number without a connected device is stored as entered, so a device
        // can be configured before it is plugged in.
        if (serial < 0) {
            s.serial.clear();
            s.name = newDeviceName(c->deviceType());
        } else {
            s.serial = QString::number(serial);
        }
    } else {
        s.serial = serialText;
        s.name = name;
        // With no network connection among the matches, the address already configured is kept.
        if (!address.isEmpty())
            s.address = address;
        // A single connection settles how the device is identified. With several, both ways work
        // and the configured choice stays.
        if (matches.size() == 1)
            s.idType = matches.first()->getBusType() != Frlk_BT_KvlUsb ? OutputConfigDevice::ByNetwork
                                                                        : OutputConfigDevice::ByUsb;
    }
    Q_UNUSED(lowestBus)
    if (hostObject)
        hostObject->editDevice(c, s);
    else
        c->applySettings(s);
    return QString();
}

void HardwareOutputManager::askAndCheck(OutputConfigDevice *p, const QString &title, const QString &text,
                                        const QString &address, qint64 serial, bool byAddress)
{
    // Without a host there is nobody to ask, which counts as a refusal: nothing changes.
    if (!hostObject || !hostObject->question(title, text))
        return;
    bool ok = true;
    // Only one of the two values is used: the address if byAddress is set, otherwise the serial
    // number. An empty address or a negative serial number clears the entry.
    if (byAddress)
        checkDeviceAddress(p, address, ok);
    else
        checkDeviceSerial(p, serial, ok);
}

void HardwareOutputManager::reconcileConfiguredDevices(OutputConfigDevice *config)
{
    QList<OutputConfigDevice *> candidates;
    // A given device is checked alone. Otherwise all of the host's devices are, each followed by
    // its direct followers of the SubDevice kind; followers of followers are not visited.
    if (config) {
        candidates << config;
    } else if (hostObject) {
        for (OutputConfigDevice *c : hostObject->configDevices()) {
            if (!c)
                continue;
            candidates << c;
            for (int i = 0; i < c->followerCount(); ++i) {
                OutputConfigDevice *f = c->followerAt(i);
                if (f && f->deviceKind() == OutputConfigDevice::SubDevice)
                    candidates << f;
            }
        }
    }
    const QString nl = QStringLiteral(".\n");
    for (OutputConfigDevice *p : qAsConst(candidates)) {
        // Both values are read once per device. The tests and messages below keep using them even
        // after an accepted question has edited the configuration.
        const qint64 h = p->serial().toLongLong();
        const QString address = p->hostAddress();
        const int expected = typeIdOfDeviceType(p->deviceType());
        // Serial numbers below 1 are not searched for, which includes an empty text and the -1
        // that checkDeviceAddress stores for a device it has created.
        Frlk_Device *bySerial = h >= 1 ? findDeviceBySerial(h, -2) : nullptr;
        Frlk_Device *byAddress = address.isEmpty() ? nullptr : findDeviceByAddress(address);
        if (!bySerial && !byAddress)
            continue;
        // Each of the two falls back on the other lookup. With only one hit both point to the same
        // device, so the comparison of serial numbers below can differ only when serial number and
        // address lead to different devices.
        Frlk_Device *found = bySerial ? bySerial : byAddress;
        Frlk_Device *other = byAddress ? byAddress : bySerial;
        // The device was found by its serial number, but nothing answers at its configured
        // address.
        const bool addressUnmatched = !address.isEmpty() && !byAddress;
        if (serialNumber(other) != serialNumber(found)) {
            qDebug() << "IP address not matching serial";
            askAndCheck(p, tr("Device error"),
                        tr("The IP address (%1) of the device %2 doesn't match the given serial number %3")
                                .arg(address, p->name())
                                .arg(h)
                            + nl + tr("Clear project device's IP address") + QLatin1Char('?'),
                        QString(), 0, true);
        }
        if (found->getDeviceTypeId() != expected) {
            qDebug() << "device type not matching config";
            // Which entry is dropped depends on what led to the device: without a usable serial
            // number it was the address, which is cleared by an empty text; otherwise the serial
            // number is cleared by passing -1.
            if (h < 1) {
                qDebug() << "Device at given IP doesn't match detected type : config needs to drop its IP data";
                askAndCheck(p, tr("Device error"),
                            tr("A device with IP address %1 was detected and doesn't match device already in project %2")
                                    .arg(address, p->name())
                                + nl + tr("Clear project device's IP address") + QLatin1Char('?'),
                            QString(), 0, true);
            } else {
                qDebug() << "Wrong serial for device type : device needs full replacement";
                askAndCheck(p, tr("Device error"),
                            tr("A device with serial number %1 was detected and doesn't match the device %2 already in project")
                                    .arg(h)
                                    .arg(p->name())
                                + nl + tr("Clear project device's serial number") + QLatin1Char('?'),
                            QString(), -1, false);
            }
        }
        if (h != 0) {
            // The device at the address takes precedence here: its serial number is offered in
            // place of the configured one.
            if (h != serialNumber(other)) {
                qDebug() << "Device found, wrong serial number !";
                askAndCheck(p, tr("Device error"),
                            tr("A device with IP address %1 was detected and doesn't match the serial number of the device already in project %2")
                                    .arg(address, p->name())
                                + nl + tr("Update project device's serial number") + QLatin1Char('?'),
                            QString(), serialNumber(other), false);
            } else if (addressUnmatched) {
                qDebug() << "Device found, wrong IP !";
                if (hostObject
                    && hostObject->question(
                        tr("Device error"),
                        tr("A device (%1) with serial number %2 was detected and doesn't match the IP address of the device already in project %3")
                                .arg(p->name())
                                .arg(h)
                                .arg(address)
                            + nl + tr("Update project device's IP address") + QLatin1Char('?'))) {
                    // Restricted to connections other than USB, since the lookup above prefers USB
                    // and the address has to come from the network side. If the unit is connected
                    // by USB alone, this is null, the text stays empty and the check clears the
                    // configured address.
                    Frlk_Device *net = findDeviceBySerial(h, 2);
                    Frlk_EthernetInterface *e = ethernetInterface(net, true);
                    const QString text = e ? outputManagerIpOf(e) + QLatin1Char('/') + outputManagerMaskOf(e) : QString();
                    bool ok = true;
                    checkDeviceAddress(p, text, ok);
                }
            }
        } else {
            // With a serial number of 0 no search by serial took place, so the device was found by
            // address and its own number can be filled in.
            qDebug() << "Device found, apply serial number";
            askAndCheck(p, tr("Device found"),
                        tr("A device with IP address %1 was detected").arg(address) + nl
                            + tr("Update project device's serial number") + QLatin1Char('?'),
                        QString(), serialNumber(found), false);
        }
    }
}

OutputConfigDevice *HardwareOutputManager::addDeviceToConfiguration(Frlk_Device *d, bool active)
{
    // Forced, so only a device with no identity at all is turned away, which includes virtual
    // Art-Net devices.
    if (!identityInterface(d, true))
        return nullptr;
    // A device of the configuration already stands for it; the interface
    // the program puts in for an empty configuration (the demo's, no
    // configured device behind it) does not.
    OutputConfigDevice *existing = configDeviceFor(d, true);
    if (existing && !existing->source().isEmpty())
        return existing;
    int type = -1;
    QString name, serial, address;
    // The device itself comes before its counterpart, so type and serial number are its own if it
    // has a DMX interface. The counterpart is null if there is no second connection and is then
    // skipped.
    for (Frlk_Device *x : {d, counterpartDevice(d)}) {
        if (!x || !identityInterface(x, true) || !dmxIoInterface(x))
            continue;
        if (type == -1) {
            type = deviceModel(x);
            name = outputManagerName(x);
            serial = QString::number(serialNumber(x));
        }
        // Either connection can supply the address: a device added through USB whose counterpart
        // is on the network gets that address too, yet is still identified by USB below.
        if (x->getBusType() == Frlk_BT_KvlNet) {
            if (Frlk_EthernetInterface *e = ethernetInterface(x, true))
                address = outputManagerIpOf(e) + QLatin1Char('/') + outputManagerMaskOf(e);
        }
    }
    // The type is still -1 if neither connection offered both an identity and a DMX interface.
    if (type == -1 || !hostObject)
        return nullptr;
    OutputConfigDevice::Settings s;
    // Follows the connection that was passed in, not the counterpart.
    s.idType = d->getBusType() != Frlk_BT_KvlUsb ? OutputConfigDevice::ByNetwork : OutputConfigDevice::ByUsb;
    s.serial = serial;
    s.address = address;
    s.name = outputManagerName(d);
    s.active = active;
    Q_UNUSED(name)
    return hostObject->addControllerDevice(type, hostObject->standAloneUniverseCount(d), hostObject->nsaCapacity(d), s);
}
