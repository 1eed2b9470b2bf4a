#pragma once

#include "CDmxAddr.h"
#include "Frlk_RdmFixture.h"

#include <QList>
#include <QString>
#include <QStringList>

class CFixture;

// The controller's record of one RDM responder found by a discovery pass:
// the library's responder with texts ready to show, its sensors and
// personalities, the key of the profile that matches it, the patched
// fixture it is paired with and the two flags of the import. Built on the
// discovery thread, used on the GUI thread afterwards.
class CRdmFixture
{
public:
    CRdmFixture(Frlk_RdmFixture *fixture, int responderIndex, int universeNumber);
    ~CRdmFixture();

    CRdmFixture(const CRdmFixture &) = delete;
    CRdmFixture &operator=(const CRdmFixture &) = delete;

    Frlk_RdmFixture *rdmFixture() const { return libraryFixture; }
    int responderIndex() const { return index; }
    int universeNumber() const { return universe; }

    CFixture *pairedFixture() const { return paired; }
    void setPairedFixture(CFixture *fixture) { paired = fixture; }
    int isNewFixture() const { return newFixture; }
    void setNewFixture(int value) { newFixture = value; }
    bool importChecked() const { return importTick; }
    void setImportChecked(bool checked) { importTick = checked; }
    QString profileKey() const { return key; }
    void setProfileKey(const QString &profileKey) { key = profileKey; }
    bool hasProfile() const { return !key.isEmpty(); }
    bool personalitiesLoaded() const { return personalitiesBuilt; }

    // Device values, as last read ("NC" for an empty text).
    QString label() const;
    QString manufacturer() const;
    QString modelDescription() const;
    QString protocolVersion() const;
    QString softwareVersionLabel() const;
    QString modelIdText() const;
    // "0x0001:00000002": manufacturer id, a colon, device id.
    QString uidText() const;
    // The product category's constant name after "CATEGORY", in words.
    QString categoryText() const;
    quint32 softwareVersionId() const;
    quint16 startAddress() const;
    // Three digits: "001".
    QString startAddressText() const;
    quint16 footprint() const;
    int personalityCount() const;
    int currentPersonality() const;
    bool identifyState() const;
    int subDeviceCount() const;
    // Where the import patches it: the start address on universe number + 1.
    CDmxAddr dmxAddress() const;

    // Changes sent to the device.
    void setLabel(const QString &text);
    void setStartAddress(quint16 address);
    bool setPersonality(quint8 personality);
    bool setIdentify(bool on);
    void refresh();
    void refreshSensors();

    void loadSensors();
    const QList<Frlk_RdmFixture::Sensor_st *> &sensors() const { return sensorList; }
    // Switches the device through every personality to learn their
    // descriptions, then back; false when one switch failed.
    bool loadPersonalities();
    QString personalityText(int personality) const;
    QList<quint16> personalityChannelCounts() const { return channelCounts; }

    static QString sensorTypeText(const Frlk_RdmFixture::Sensor_st *sensor);
    static QString sensorUnitText(const Frlk_RdmFixture::Sensor_st *sensor);
    static QString sensorValueText(const Frlk_RdmFixture::Sensor_st *sensor);

private:
    static QString orNc(const std::string &text);

    CFixture *paired = nullptr;
    Frlk_RdmFixture *libraryFixture;
    int index;
    int universe;
    QList<Frlk_RdmFixture::Sensor_st *> sensorList;
    int newFixture = 1;
    QString key;
    bool importTick = true;
    QStringList personalityTexts;
    QList<quint16> channelCounts;
    bool personalitiesBuilt = false;
};
