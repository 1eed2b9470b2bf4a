// HardwareOutputManager: a device's interfaces, the stand-alone device types
// and their capabilities.

#include "HardwareOutputManager.h"
#include "HardwareOutputManagerPrivate.h"

#include "HardwareOutputHost.h"

#include "Frlk_ConfigurableSacnInterface.h"
#include "Frlk_IdentityInterface.h"
#include "Frlk_LedPixelInterface.h"
#include "Frlk_ManualSacnInterface.h"
#include "Frlk_SacnInterface.h"
#include "Frlk_TsaModelData.h"
#include "Frlk_VirtualArtNetInterface.h"

// ---------------------------------------------------------------- interfaces

Frlk_EthernetInterface *HardwareOutputManager::ethernetInterface(Frlk_Device *d, bool force) const
{
    // Without force, a device that does not report the interface as supported gives null. With
    // force, that test is skipped and the device is asked for the interface directly. A null
    // device gives null either way, so the accessors below can take one.
    return outputManagerInterface<Frlk_EthernetInterface>(d, force);
}

Frlk_ArtNetInterface *HardwareOutputManager::artNetInterface(Frlk_Device *d, bool force) const
{
    return outputManagerInterface<Frlk_ArtNetInterface>(d, force);
}

Frlk_DmxInOutInterface *HardwareOutputManager::dmxIoInterface(Frlk_Device *d, bool force) const
{
    return outputManagerInterface<Frlk_DmxInOutInterface>(d, force);
}

Frlk_IdentityInterface *HardwareOutputManager::identityInterface(Frlk_Device *d, bool force) const
{
    // A device with the virtual Art-Net interface has no identity here, not even when forced. It
    // therefore stays out of every lookup by serial number or product code.
    if (virtualArtNetInterface(d))
        return nullptr;
    return outputManagerInterface<Frlk_IdentityInterface>(d, force);
}

Frlk_SacnInterface *HardwareOutputManager::sacnInterface(Frlk_Device *d, bool force) const
{
    return outputManagerInterface<Frlk_SacnInterface>(d, force);
}

Frlk_ConfigurableSacnInterface *HardwareOutputManager::configurableSacnInterface(Frlk_Device *d, bool force) const
{
    return outputManagerInterface<Frlk_ConfigurableSacnInterface>(d, force);
}

Frlk_IoPortInterface *HardwareOutputManager::ioPortInterface(Frlk_Device *d) const
{
    return outputManagerInterface<Frlk_IoPortInterface>(d, false);
}

Frlk_DaliInterface *HardwareOutputManager::daliInterface(Frlk_Device *d) const
{
    return outputManagerInterface<Frlk_DaliInterface>(d, false);
}

Frlk_VirtualArtNetInterface *HardwareOutputManager::virtualArtNetInterface(Frlk_Device *d) const
{
    return outputManagerInterface<Frlk_VirtualArtNetInterface>(d, false);
}

Frlk_ManualSacnInterface *HardwareOutputManager::manualSacnInterface(Frlk_Device *d) const
{
    return outputManagerInterface<Frlk_ManualSacnInterface>(d, false);
}

Frlk_LedPixelInterface *HardwareOutputManager::ledPixelInterface(Frlk_Device *d) const
{
    return outputManagerInterface<Frlk_LedPixelInterface>(d, false);
}

int HardwareOutputManager::dmxUniverseCount(Frlk_Device *d) const
{
    Frlk_DmxInOutInterface *dmx = dmxIoInterface(d);
    // No interface and a negative count both read as 0, so callers can loop up to the result
    // without a check of their own.
    return dmx ? qBound(0, dmx->getUniverseCount(), MaxDeviceUniverses) : 0;
}

Frlk_DmxUniverse *HardwareOutputManager::dmxUniverse(Frlk_Device *d, int index, bool force) const
{
    Frlk_DmxInOutInterface *dmx = dmxIoInterface(d, force);
    // The same upper limit as in dmxUniverseCount, so an index taken from that count is accepted
    // here. The force flag counts twice: for finding the interface and again in getUniverse.
    if (!dmx || index < 0 || index >= qMin(dmx->getUniverseCount(), MaxDeviceUniverses))
        return nullptr;
    return dmx->getUniverse(index, force);
}

int HardwareOutputManager::ledPixelOutputCount(Frlk_Device *d) const
{
    Frlk_LedPixelInterface *led = ledPixelInterface(d);
    return led ? led->getAuthorizedOutputsCount() : 0;
}

std::shared_ptr<Frlk_LedPixelOutput> HardwareOutputManager::ledPixelOutput(Frlk_Device *d, int index) const
{
    Frlk_LedPixelInterface *led = ledPixelInterface(d);
    // Bounded by the authorized outputs, the figure ledPixelOutputCount returns; an index outside
    // it gives an empty pointer.
    if (!led || index < 0 || index >= led->getAuthorizedOutputsCount())
        return nullptr;
    return led->getOutput(index);
}

QMap<Frlk_LedPixelOutput *, int> HardwareOutputManager::ledPixelTargetMap() const
{
    // The keys are bare pointers and keep no output alive, so the map must not outlive the shared
    // ownership held elsewhere.
    QMap<Frlk_LedPixelOutput *, int> map;
    for (auto it = ledPixelTargets.cbegin(); it != ledPixelTargets.cend(); ++it)
        map.insert(it.key().get(), it.value());
    return map;
}

// ------------------------------------------------------------- device types

int HardwareOutputManager::deviceTypeFor(int code, int typeId) const
{
    // An unknown code is folded into 51, and 51 skips the product table, so the type id alone
    // decides in both cases.
    if (code == -1)
        code = 51;
    if (code != 51) {
        // The position in the table is the device type itself, so the order of productCodeByType
        // matters. If a code is listed twice, the first row wins; a code that is not listed falls
        // through to the type id.
        const int i = productCodeByType.indexOf(code);
        if (i >= 0)
            return i;
    }
    // Type id 46 is the one case that looks at the code again: 46 gives 23, 48 gives 24 and the
    // rest 26, so code -1 with type id 46 ends as 26. Type ids not listed give 27.
    switch (typeId) {
    case 14: return 7;
    case 43: return 21;
    case 46: return code == 46 ? 23 : code == 48 ? 24 : 26;
    case 51: return 9;
    case 57: return 10;
    case 59: return 12;
    case 61: return 17;
    case 63: return 18;
    case 69: return 16;
    case 71: return 22;
    case 73: return 25;
    case 77: return 26;
    default: return 27;
    }
}

int HardwareOutputManager::deviceModel(Frlk_Device *d) const
{
    if (!d)
        return -1;
    // Without an identity the code is passed as -1, which leaves the decision to the type id; a
    // null device has already returned -1.
    Frlk_IdentityInterface *id = identityInterface(d, true);
    return deviceTypeFor(id ? id->getProductCode() : -1, d->getDeviceTypeId());
}

int HardwareOutputManager::typeIdOfDeviceType(int type) const
{
    // The default of value() also covers a table shorter than DeviceTypeCount, so -1 means either
    // an invalid type or one with no entry.
    return type >= 0 && type < DeviceTypeCount ? typeIdByType.value(type, -1) : -1;
}

int HardwareOutputManager::productCodeOfDeviceType(int type) const
{
    return type >= 0 && type < DeviceTypeCount ? productCodeByType.value(type, -1) : -1;
}

QList<Frlk_Device *> HardwareOutputManager::devicesOfType(int code, int typeId, bool usb)
{
    removeOldDevices(true);
    QList<Frlk_Device *> result;
    for (Frlk_Device *d : qAsConst(connectedDevices)) {
        Frlk_IdentityInterface *id = identityInterface(d);
        if (!id || d->getBusType() != (usb ? Frlk_BT_KvlUsb : Frlk_BT_KvlNet))
            continue;
        // Folded as in deviceTypeFor, so an own code is never -1 here and a requested code of -1
        // matches nothing by code.
        int own = id->getProductCode();
        if (own == -1)
            own = 51;
        // Either match is enough. Code 51 never matches by code, and type id -1 switches the
        // second test off: code 51 with type id 57 finds the devices with type id 57 on the chosen
        // bus, whatever their codes.
        if ((code != 51 && own == code) || (typeId != -1 && d->getDeviceTypeId() == typeId))
            result.append(d);
    }
    return result;
}

QStringList HardwareOutputManager::networkAddressesForType(int type)
{
    QStringList result;
    // For these types the type id is withheld and the product code alone selects the devices.
    // serialNumbersForType repeats the condition, and the two must stay the same for both lists to
    // cover the same devices.
    const bool none = type < 9 || type > 25 || type == 11 || type == 20 || type == 21 || type == 22;
    const int typeId = none ? -1 : typeIdOfDeviceType(type);
    for (Frlk_Device *d : devicesOfType(productCodeOfDeviceType(type), typeId, false)) {
        // The "ip/mask" form is the one findDeviceByAddress and findNodeByAddress split again.
        if (Frlk_EthernetInterface *e = ethernetInterface(d, true))
            result << outputManagerIpOf(e) + QLatin1Char('/') + outputManagerMaskOf(e);
    }
    return result;
}

QList<quint32> HardwareOutputManager::serialNumbersForType(int type, bool usb)
{
    QList<quint32> result;
    const bool none = type < 9 || type > 25 || type == 11 || type == 20 || type == 21 || type == 22;
    const int typeId = none ? -1 : typeIdOfDeviceType(type);
    for (Frlk_Device *d : devicesOfType(productCodeOfDeviceType(type), typeId, usb)) {
        if (Frlk_IdentityInterface *id = identityInterface(d))
            result << id->getSerialNumber();
    }
    return result;
}

void HardwareOutputManager::buildAllCapabilities()
{
    deviceTypeCapabilities.resize(DeviceTypeCount);
    for (int t = 0; t < DeviceTypeCount; ++t) {
        const int typeId = typeIdOfDeviceType(t);
        const int code = productCodeOfDeviceType(t);
        // Owns the model data for one turn of the loop; buildCapabilities copies the values it
        // needs and must not keep the pointer.
        std::unique_ptr<Frlk_TsaModelData> modelData;
        if (typeId != -1 && code != -1)
            modelData.reset(Frlk_GetTsaModelDataForDevice(typeId, code));
        buildCapabilities(t, modelData.get(), nullptr);
    }
}

// Model data has precedence over a live device. With neither, the entry holds just what follows
// from the type number.
void HardwareOutputManager::buildCapabilities(int t, const Frlk_TsaModelData *s, Frlk_Device *d)
{
    if (t < 0 || t >= DeviceTypeCount)
        return;
    CDeviceTypeCapabilities c;
    // Leaves the stored entry as it was, since the type has neither a type id nor a positive
    // product code to describe it.
    if (typeIdOfDeviceType(t) == -1 && productCodeOfDeviceType(t) < 1)
        return;
    // The order of the tests matters, as the early ones are open ranges. Types 23, 24 and those
    // from 27 on reach the last branch and get 6.
    if (t <= 6)
        c.familyKind = 2;
    else if (t <= 11)
        c.familyKind = 0;
    else if (t <= 15 || t == 25)
        c.familyKind = 3;
    else if (t == 16 || t == 19)
        c.familyKind = 4;
    else if (t == 17 || t == 18 || t == 20)
        c.familyKind = 1;
    else if (t == 21 || t == 22 || t == 26)
        c.familyKind = 5;
    else
        c.familyKind = 6;
    if (t == 21 || t == 22)
        c.addressingKinds = {1};
    else if (t == 2 || t == 3 || t == 9 || t == 10 || t == 23)
        c.addressingKinds = {0};
    else
        c.addressingKinds = {0, 1};
    // These values are fixed for types 21 to 24; the model data below is kept from overwriting
    // them.
    if (t >= 21 && t <= 24) {
        c.controllerCount = 1;
        c.remoteCount = 1;
    }
    c.ownUniverses = !(t == 21 || t == 22 || t == 26);
    c.ownScenes = c.ownUniverses;
    static const QList<int> localControls = {6, 9, 10, 12, 14, 15, 16, 17, 18, 19, 20, 23, 25};
    c.hasLocalControls = localControls.contains(t);
    if (s) {
        c.dmxUniverseCount = s->ioTypeToUniverseCount(0);
        c.inputUniverseCount = s->ioTypeToUniverseCount(1);
        c.artNetUniverseCount = s->ioTypeToUniverseCount(2);
        c.sacnUniverseCount = s->ioTypeToUniverseCount(3);
        c.relayCount = s->ioTypeToUniverseCount(4);
        // A universe has 512 channels: a capacity of 1024 gives 2, while 300 divides to 0 and is
        // raised to 1.
        c.universeCapacity = qMax<qint32>(1, qint32(s->getChannelCapacity() / 512));
        if (!(t >= 21 && t <= 24)) {
            c.controllerCount = s->getControllerCount();
            c.remoteCount = s->getRemoteCount();
        }
        c.modelDataMode = s->getMode();
        // Only the markers -1, -2 and -3 count here, setting slots 0, 1 and 2; other values are
        // passed over.
        for (int v : s->getAvailablePatchIo()) {
            if (v == -1)
                c.patchKinds[0] = true;
            else if (v == -2)
                c.patchKinds[1] = true;
            else if (v == -3)
                c.patchKinds[2] = true;
        }
        for (int v : s->getAvailableOptions()) {
            // Keeps an option number the array has no slot for from writing outside it.
            if (v >= 0 && v < c.options.size())
                c.options[v] = true;
        }
        c.extendedPages = t == 12 || t == 14 || t == 25;
        // Limits the list to 256 names; a negative count gives none. Names are numbered from 1.
        const int buttons = qBound(0, s->getButtonCount(), 256);
        for (int i = 1; i <= buttons; ++i)
            c.buttonNames << tr("Button") + QStringLiteral(": ") + QString::number(i);
        c.ledPixelUniverseCount = s->getLedPixelUniverseLimit();
        c.ledPixelOutputCount = s->getLedPixelOutputCount();
        c.zoneLimit = s->getZoneLimit();
        c.timeTriggerLimit = s->getTimeTriggerLimit();
        deviceTypeCapabilities[t] = c;
    } else if (d) {
        // Stored first because capabilitiesFromDevice reads this entry back and changes it.
        deviceTypeCapabilities[t] = c;
        capabilitiesFromDevice(t, d);
    } else {
        if (t == 26) {
            c.sacnUniverseCount = 4;
            c.universeCapacity = 4;
        }
        deviceTypeCapabilities[t] = c;
    }
}

void HardwareOutputManager::capabilitiesFromDevice(int t, Frlk_Device *d)
{
    if (t < 0 || t >= DeviceTypeCount)
        return;
    CDeviceTypeCapabilities c = deviceTypeCapabilities.at(t);
    Frlk_DmxInOutInterface *dmx = dmxIoInterface(d, true);
    // Limited so that the cast to quint16 cannot wrap: 70000 would otherwise become 4464.
    const int n = dmx ? qBound(0, dmx->getUniverseCount(), 65535) : 0;
    Frlk_ConfigurableSacnInterface *sacn = configurableSacnInterface(d, true);
    c.dmxUniverseCount = quint16(n);
    if (sacn) {
        const int m = qBound(0, sacn->getUniverseCount(), 65535);
        c.sacnUniverseCount = quint16(m);
        // Equal counts are listed once, as sACN: 4 and 4 give 0 DMX and 4 sACN universes, while 4
        // and 2 keep both figures. The capacity below still uses the full DMX count.
        if (dmx && m == n)
            c.dmxUniverseCount = 0;
    } else {
        c.sacnUniverseCount = 0;
    }
    c.artNetUniverseCount = 0;
    c.universeCapacity = n;
    c.inputUniverseCount = 0;
    c.relayCount = 0;
    c.controllerCount = 1;
    c.remoteCount = 1;
    c.modelDataMode = 2;
    c.patchKinds.fill(false);
    c.options.fill(false);
    c.extendedPages = false;
    // ownScenes, familyKind, addressingKinds and hasLocalControls are not reset here and keep what
    // buildCapabilities derived from the type.
    c.ownUniverses = false;
    c.ledPixelUniverseCount = 0;
    c.ledPixelOutputCount = 0;
    c.zoneLimit = 0;
    c.timeTriggerLimit = 0;
    deviceTypeCapabilities[t] = c;
}

void HardwareOutputManager::publishCapabilities()
{
    // The host gets the whole table, so it has to be called again after entries change.
    if (hostObject)
        hostObject->setDeviceCapabilities(deviceTypeCapabilities);
}
