#include "CRdmFixture.h"

#include "Frlk_RdmConstant.h"
#include "QtKvlWord.h"

#include <QtMath>

#include <cmath>

CRdmFixture::CRdmFixture(Frlk_RdmFixture *fixture, int responderIndex, int universeNumber)
    : libraryFixture(fixture), index(responderIndex), universe(universeNumber)
{
    loadSensors();
}

CRdmFixture::~CRdmFixture()
{
    sensorList.clear();
    personalityTexts.clear();
    channelCounts.clear();
}

QString CRdmFixture::orNc(const std::string &text)
{
    const QString value = QString::fromStdString(text);
    return value.isEmpty() ? QStringLiteral("NC") : value;
}

QString CRdmFixture::label() const
{
    return orNc(libraryFixture ? libraryFixture->getLabel() : std::string());
}

QString CRdmFixture::manufacturer() const
{
    return orNc(libraryFixture ? libraryFixture->getManufacturer() : std::string());
}

QString CRdmFixture::modelDescription() const
{
    return orNc(libraryFixture ? libraryFixture->getModelDescription() : std::string());
}

QString CRdmFixture::protocolVersion() const
{
    return orNc(libraryFixture ? libraryFixture->getProtocolVersion() : std::string());
}

QString CRdmFixture::softwareVersionLabel() const
{
    return orNc(libraryFixture ? libraryFixture->getSoftwareVersionLabel() : std::string());
}

QString CRdmFixture::modelIdText() const
{
    return QString::number(libraryFixture ? libraryFixture->getModelId() : 0);
}

QString CRdmFixture::uidText() const
{
    if (!libraryFixture)
        return QStringLiteral("NC");
    QString digits = QStringLiteral("%1").arg(libraryFixture->getFixtureUid() & 0xFFFFFFFFFFFFull, 12, 16,
                                              QLatin1Char('0')).toUpper();
    digits.insert(4, QLatin1Char(':'));
    return QStringLiteral("0x") + digits;
}

QString CRdmFixture::categoryText() const
{
    QString name = QStringLiteral("NC");
    if (libraryFixture) {
        const auto it = Frlk_RdmConstant::categoryMap.find(libraryFixture->getCategory());
        if (it != Frlk_RdmConstant::categoryMap.end())
            name = QString::fromStdString(it->second);
    }
    QStringList parts = name.split(QLatin1Char('_'));
    const int at = parts.indexOf(QStringLiteral("CATEGORY"));
    if (at >= 0)
        parts = parts.mid(at + 1);
    return parts.join(QLatin1Char(' ')).trimmed();
}

quint32 CRdmFixture::softwareVersionId() const
{
    return libraryFixture ? libraryFixture->getSoftwareVersionId() : 0;
}

quint16 CRdmFixture::startAddress() const
{
    return libraryFixture ? libraryFixture->getStartAddress() : 0;
}

QString CRdmFixture::startAddressText() const
{
    return QStringLiteral("%1").arg(startAddress(), 3, 10, QLatin1Char('0'));
}

quint16 CRdmFixture::footprint() const
{
    return libraryFixture ? libraryFixture->getFootPrint() : 0;
}

int CRdmFixture::personalityCount() const
{
    return libraryFixture ? libraryFixture->getCountDmxPersonality() : 0;
}

int CRdmFixture::currentPersonality() const
{
    return libraryFixture ? libraryFixture->getCurrentDmxPersonality() : 0;
}

bool CRdmFixture::identifyState() const
{
    bool state = false;
    if (libraryFixture)
        libraryFixture->getIdentifyState(state);
    return state;
}

int CRdmFixture::subDeviceCount() const
{
    return libraryFixture ? libraryFixture->getSubDeviecCount() : 0;
}

CDmxAddr CRdmFixture::dmxAddress() const
{
    return CDmxAddr(startAddress(), quint8(universe + 1));
}

void CRdmFixture::setLabel(const QString &text)
{
    if (text.isEmpty() || !libraryFixture)
        return;
    libraryFixture->setLabel(text.toStdString());
}

void CRdmFixture::setStartAddress(quint16 address)
{
    if (libraryFixture)
        libraryFixture->setStartAddress(address);
}

bool CRdmFixture::setPersonality(quint8 personality)
{
    return libraryFixture && libraryFixture->setCurrentDmxPersonality(personality);
}

bool CRdmFixture::setIdentify(bool on)
{
    return libraryFixture && libraryFixture->setIdentifyState(on);
}

void CRdmFixture::refresh()
{
    if (libraryFixture)
        libraryFixture->updateAllFixtureInfos();
}

void CRdmFixture::refreshSensors()
{
    if (!libraryFixture)
        return;
    libraryFixture->updateSensorsDef();
    libraryFixture->updateSensorsVal();
}

void CRdmFixture::loadSensors()
{
    sensorList.clear();
    if (!libraryFixture)
        return;
    const int count = libraryFixture->getSensorCount();
    for (int i = 0; i < count; ++i)
        if (Frlk_RdmFixture::Sensor_st *sensor = libraryFixture->getSensor(i))
            sensorList.append(sensor);
}

bool CRdmFixture::loadPersonalities()
{
    personalitiesBuilt = true;
    refresh();
    personalityTexts.clear();
    channelCounts.clear();
    const int remembered = currentPersonality();
    const int count = personalityCount();
    bool result = true;
    for (int n = 1; n <= count; ++n) {
        if (!setPersonality(quint8(n))) {
            result = false;
            continue;
        }
        refresh();
        const QString description =
            QString::fromStdString(libraryFixture->getCurrentDmxPersonalityDescription());
        personalityTexts.append(QStringLiteral("%1 - %2 %3")
                                    .arg(n)
                                    .arg(description, QtKvlWord::tr(QStringLiteral("channels"))));
        bool ok = false;
        const uint channels = description.toUInt(&ok);
        channelCounts.append(quint16(ok && channels <= 512 ? channels : 0));
    }
    if (remembered > 0 && !setPersonality(quint8(remembered)))
        return false;
    refresh();
    return result;
}

QString CRdmFixture::personalityText(int personality) const
{
    if (personality < 1 || personality > personalityTexts.size())
        return QString();
    return personalityTexts.at(personality - 1);
}

QString CRdmFixture::sensorTypeText(const Frlk_RdmFixture::Sensor_st *sensor)
{
    if (!sensor)
        return QStringLiteral("Error");
    QString name = QString::fromStdString(sensor->typeName).toLower();
    if (!name.isEmpty())
        name[0] = name.at(0).toUpper();
    return name;
}

QString CRdmFixture::sensorUnitText(const Frlk_RdmFixture::Sensor_st *sensor)
{
    if (!sensor)
        return QStringLiteral("Error");
    return QString::fromStdString(sensor->unitText);
}

QString CRdmFixture::sensorValueText(const Frlk_RdmFixture::Sensor_st *sensor)
{
    if (!sensor)
        return QStringLiteral("Error");
    // The prefix reads "(10 ^N)": the base between the first character and
    // the blank before "^", the exponent after "^" without the closing
    // character.
    const QString prefix = QString::fromStdString(sensor->prefixText);
    const int caret = prefix.indexOf(QLatin1Char('^'));
    double base = 10.0;
    double exponent = 0.0;
    if (caret >= 2) {
        bool ok = false;
        const double b = prefix.mid(1, caret - 2).toDouble(&ok);
        if (ok)
            base = b;
        const double e = prefix.mid(caret + 1, prefix.size() - caret - 2).toDouble(&ok);
        if (ok)
            exponent = e;
    }
    const double value = double(sensor->value) * std::pow(base, exponent);
    return QString::number(value, 'g', 6);
}
