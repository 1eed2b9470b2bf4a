/*
 * Hands the library's static information to QML, turning its std::string texts into QString and
 * plain integers into its enumerations. Nothing is stored: each call asks the library anew.
 */
#include "GW_Frlk_Static.h"

#include "Frlk_Bus.h"
#include "Frlk_Device.h"
#include "Frlk_Ferrolink.h"

#include <QQmlEngine>

GW_Frlk_Static::GW_Frlk_Static(QObject *parent) : QObject(parent)
{
}

// Has the form of a QML singleton provider; the object gets no parent, as the QML engine owns what
// such a provider returns.
QObject *GW_Frlk_Static::create(QQmlEngine *, QJSEngine *)
{
    return new GW_Frlk_Static();
}

QString GW_Frlk_Static::getVersionName() const
{
    return QString::fromStdString(Frlk_Ferrolink::getVersionName());
}

uint GW_Frlk_Static::getVersion() const
{
    return Frlk_Ferrolink::getVersion();
}

uint GW_Frlk_Static::getBackEndVersionNumber() const
{
    return Frlk_Ferrolink::getBackEndVersionNumber();
}

uint GW_Frlk_Static::getMajorVersion() const
{
    return Frlk_Ferrolink::getMajorVersion();
}

uint GW_Frlk_Static::getMinorVersion() const
{
    return Frlk_Ferrolink::getMinorVersion();
}

uint GW_Frlk_Static::getBugCorrectionVersion() const
{
    return Frlk_Ferrolink::getBugCorrectionVersion();
}

uint GW_Frlk_Static::getBuildVersion() const
{
    return Frlk_Ferrolink::getBuildVersion();
}

QString GW_Frlk_Static::getCompilationDate() const
{
    return QString::fromStdString(Frlk_Ferrolink::getCompilationDate());
}

QString GW_Frlk_Static::getDependancyInformation() const
{
    return QString::fromStdString(Frlk_Ferrolink::getDependancyInformation());
}

QString GW_Frlk_Static::getBuildConfiguration() const
{
    return QString::fromStdString(Frlk_Ferrolink::getBuildConfiguration());
}

QString GW_Frlk_Static::getDeviceTypeNameForTypeId(int aDeviceId) const
{
    // The leading :: picks the library's enumeration over the class's own of the same name. The
    // number is cast unchecked, here and in the next two methods.
    return QString::fromStdString(Frlk_Device::getDeviceTypeNameForTypeId(::Frlk_DeviceTypeId(aDeviceId)));
}

QString GW_Frlk_Static::getNameForBusType(int aBusType) const
{
    return QString::fromStdString(Frlk_Bus::getNameForBusType(::Frlk_BusType(aBusType)));
}

QString GW_Frlk_Static::getErrorDescription(int aError) const
{
    return QString::fromStdString(Frlk_Error::getErrorDescription(::Frlk_ErrorCode(aError)));
}

QVariantList GW_Frlk_Static::supportedDevicesTypeId() const
{
    QVariantList list;
    // Each id goes from the library's enumeration through int to the class's own, because that one
    // is registered with Q_ENUM and gives the QVariant a type that QML knows.
    for (::Frlk_DeviceTypeId id : Frlk_Ferrolink::getMainSupportedDevices())
        list << QVariant::fromValue(Frlk_DeviceTypeId(int(id)));
    return list;
}

QVariantList GW_Frlk_Static::allDevicesTypeId() const
{
    QVariantList list;
    // Same conversion, over every device type id the library reports.
    for (::Frlk_DeviceTypeId id : Frlk_Ferrolink::getAllDeviceTypeId())
        list << QVariant::fromValue(Frlk_DeviceTypeId(int(id)));
    return list;
}
