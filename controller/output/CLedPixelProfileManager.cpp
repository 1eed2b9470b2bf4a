#include "CLedPixelProfileManager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

// The built-in profile file lives in this static library's resources.
static void ledPixelProfileManagerInitResources()
{
    Q_INIT_RESOURCE(output);
}

namespace {
CLedPixelProfileManager *gLedPixelProfileManager = nullptr;
using LedPixelProfileTypes = Frlk_LedPixelTypesAndConstants;
} // namespace

CLedPixelProfileManager::CLedPixelProfileManager()
{
    gLedPixelProfileManager = this;
    ledPixelProfileManagerInitResources();
    loadBuiltinProfiles();
}

CLedPixelProfileManager::~CLedPixelProfileManager()
{
    if (gLedPixelProfileManager == this)
        gLedPixelProfileManager = nullptr;
}

CLedPixelProfileManager *CLedPixelProfileManager::instance()
{
    return gLedPixelProfileManager;
}

bool CLedPixelProfileManager::loadBuiltinProfiles()
{
    // The list is made anew: loading again never lists a driver twice.
    builtin.clear();
    for (int n = 0; n < LedPixelProfileTypes::Driver_PresetCount; ++n)
        builtin.append(profileFromPreset(n));
    loadProfileFile(QStringLiteral(":/SPIDrivers.json"), false);
    return loadProfileFile(userProfilePath, true);
}

const CSpiDriverProfile &CLedPixelProfileManager::profileFor(int bus)
{
    for (const CLedPixelProfileAssignment &a : assigned) {
        if (a.bus == bus)
            return a.profile;
    }
    setProfile(bus, builtin.first());
    return assigned.last().profile;
}

const CSpiDriverProfile &CLedPixelProfileManager::profileOf(int bus) const
{
    for (const CLedPixelProfileAssignment &a : assigned) {
        if (a.bus == bus)
            return a.profile;
    }
    return builtin.first();
}

void CLedPixelProfileManager::setProfile(int bus, const CSpiDriverProfile &profile)
{
    for (int i = 0; i < assigned.size(); ++i) {
        if (assigned.at(i).bus == bus) {
            assigned.removeAt(i);
            break;
        }
    }
    CLedPixelProfileAssignment a;
    a.bus = bus;
    a.profile = profile;
    assigned.append(a);
}

Frlk_LedPixelTypesAndConstants::OutputConfig CLedPixelProfileManager::outputConfig(int bus, int channelCount)
{
    const CSpiDriverProfile p = profileFor(bus);
    const quint32 channels = quint32(std::max(0, channelCount));
    if (isTimedDriver(p.driver))
        return LedPixelProfileTypes::OutputConfig(p.driver, 0, channels, p.bit0HighTime, p.bit1HighTime, p.bitTime,
                                                  p.resetTime);
    return LedPixelProfileTypes::OutputConfig(p.driver, 0, channels, p.baudRate);
}

const CSpiDriverProfile &CLedPixelProfileManager::builtinProfile(int index) const
{
    return builtin.at(std::max(0, std::min(index, builtin.size() - 1)));
}

int CLedPixelProfileManager::findBuiltinProfile(const CSpiDriverProfile &profile, bool matchName) const
{
    for (int i = 0; i < builtin.size(); ++i) {
        if (builtin.at(i).matches(profile) && (!matchName || builtin.at(i).name == profile.name))
            return i;
    }
    return -1;
}

int CLedPixelProfileManager::findBuiltinProfileByName(const QString &name) const
{
    for (int i = 0; i < builtin.size(); ++i) {
        if (builtin.at(i).name == name)
            return i;
    }
    return -1;
}

int CLedPixelProfileManager::countProfilesWithProtocol(int protocol) const
{
    return int(std::count_if(builtin.begin(), builtin.end(),
                             [protocol](const CSpiDriverProfile &p) { return p.protocol == protocol; }));
}

bool CLedPixelProfileManager::loadUserProfiles(QXmlStreamReader *reader)
{
    if (!reader)
        return false;
    int n = reader->attributes().value(QLatin1String("KVLTLNB")).toInt();
    assigned.clear();
    while (n != 0 && !reader->atEnd() && !reader->hasError()) {
        reader->readNext();
        if (reader->isStartElement() && reader->name() == QLatin1String("KVLSPIPROFILE")) {
            const CLedPixelProfileAssignment a = CLedPixelProfileAssignment::fromString(
                reader->attributes().value(QLatin1String("KVLTLVALUE")).toString());
            if (a.bus < 0) {
                --n;
            } else if (assigned.size() < MaxAssignments) {
                assigned.append(a);
            }
        } else if (reader->isEndElement() && reader->name() == QLatin1String("KVLSPIPROFILES")) {
            break;
        }
    }
    if (n != assigned.size())
        qDebug() << "Wrong number of LedPixel profiles";
    return true;
}

bool CLedPixelProfileManager::saveUserProfiles(QXmlStreamWriter *writer) const
{
    writer->writeStartElement(QStringLiteral("KVLSPIPROFILES"));
    writer->writeAttribute(QStringLiteral("KVLTLNB"), QString::number(assigned.size()));
    for (const CLedPixelProfileAssignment &a : assigned) {
        writer->writeStartElement(QStringLiteral("KVLSPIPROFILE"));
        writer->writeAttribute(QStringLiteral("KVLTLVALUE"), a.toString());
        writer->writeEndElement();
    }
    writer->writeEndElement();
    return true;
}

bool CLedPixelProfileManager::loadProfileFile(const QString &path, bool user)
{
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "Couldn't open save file.";
        return false;
    }
    if (file.size() > MaxFileSize) {
        qWarning() << "LED-pixel profile file too large:" << path;
        return false;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(file.read(MaxFileSize));
    const QJsonObject top = doc.object();
    int added = 0;
    for (auto it = top.constBegin(); it != top.constEnd() && added < MaxFileProfiles; ++it, ++added) {
        CSpiDriverProfile p;
        p.readJson(it.value().toObject());
        p.origin = user ? CSpiDriverProfile::UserProfile : CSpiDriverProfile::BuiltinFile;
        builtin.append(p);
    }
    return true;
}

bool CLedPixelProfileManager::saveProfileFile(const QString &path) const
{
    if (path.isEmpty())
        return false;
    QJsonObject top;
    for (const CSpiDriverProfile &p : builtin) {
        if (p.origin == CSpiDriverProfile::UserProfile)
            top.insert(p.name, p.toJson());
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning() << "Couldn't open save file.";
        return false;
    }
    file.write(QJsonDocument(top).toJson(QJsonDocument::Indented));
    return file.commit();
}

CSpiDriverProfile CLedPixelProfileManager::profileFromPreset(int driver)
{
    const LedPixelProfileTypes::OutputConfig c = LedPixelProfileTypes::getOutputConfigPreset(driver);
    CSpiDriverProfile p;
    p.driver = driver;
    if (c.getProtocol() == LedPixelProfileTypes::Protocol_Clocked) {
        p.protocol = 1;
        p.baudRate = c.getBaudrate();
    } else if (c.getProtocol() == LedPixelProfileTypes::Protocol_Timed) {
        p.protocol = 0;
        p.bit0HighTime = c.getBit0LHighTimeNs();
        p.bit1HighTime = c.getBit1LHighTimeNs();
        p.bitTime = c.getBitTimeNs();
        p.resetTime = c.getResetTimeNs();
    } else {
        p.protocol = -1;
    }
    p.origin = CSpiDriverProfile::LibraryPreset;
    p.name = driverName(driver);
    return p;
}

bool CLedPixelProfileManager::isTimedDriver(int driver)
{
    const auto drivers = LedPixelProfileTypes::getDriversForProtocol(LedPixelProfileTypes::Protocol_Timed);
    return std::find(drivers.begin(), drivers.end(), driver) != drivers.end();
}

QString CLedPixelProfileManager::driverName(int driver)
{
    if (driver < 0)
        return QCoreApplication::translate("CLedPixelProfileManager", "Unknown");
    return QString::fromStdString(LedPixelProfileTypes::driverToString(driver));
}

QString CLedPixelProfileManager::protocolName(int protocol)
{
    return QString::fromStdString(LedPixelProfileTypes::protocolToString(protocol));
}

QString CLedPixelProfileManager::colorOrderName(int order)
{
    return QString::fromStdString(LedPixelProfileTypes::colorOrderToString(order));
}

int CLedPixelProfileManager::driverCountForProtocol(int protocol)
{
    return int(LedPixelProfileTypes::getDriversForProtocol(LedPixelProfileTypes::Protocol(protocol)).size());
}

int CLedPixelProfileManager::driverForProtocol(int protocol, int n)
{
    const auto drivers = LedPixelProfileTypes::getDriversForProtocol(LedPixelProfileTypes::Protocol(protocol));
    return n >= 0 && n < int(drivers.size()) ? int(drivers[size_t(n)]) : -1;
}

int CLedPixelProfileManager::presetColorOrder(int driver)
{
    return LedPixelProfileTypes::getOutputConfigPreset(driver).getColorOrder();
}

quint32 CLedPixelProfileManager::presetBaudrate(int driver)
{
    return LedPixelProfileTypes::getOutputConfigPreset(driver).getBaudrate();
}

quint32 CLedPixelProfileManager::presetBit0HighTime(int driver)
{
    return LedPixelProfileTypes::getOutputConfigPreset(driver).getBit0LHighTimeNs();
}

quint32 CLedPixelProfileManager::presetBit1HighTime(int driver)
{
    return LedPixelProfileTypes::getOutputConfigPreset(driver).getBit1LHighTimeNs();
}

quint32 CLedPixelProfileManager::presetBitTime(int driver)
{
    return LedPixelProfileTypes::getOutputConfigPreset(driver).getBitTimeNs();
}

quint32 CLedPixelProfileManager::presetResetTime(int driver)
{
    return LedPixelProfileTypes::getOutputConfigPreset(driver).getResetTimeNs();
}
