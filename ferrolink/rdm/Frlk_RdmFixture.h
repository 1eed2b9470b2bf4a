#pragma once

#include "Frlk_Object.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class Frlk_Rdm;

// One RDM responder found on a universe. Keeps what it last read from the
// device; updateAllFixtureInfos reads it again. Setters send the change at
// once and keep the new value when the device acknowledges it.
class Frlk_RdmFixture : public Frlk_Object
{
public:
    // Sensors read per responder at most.
    static constexpr int MaxSensors = 64;
    // Personalities taken from a responder at most.
    static constexpr int MaxPersonalities = 255;

    struct Sensor_st
    {
        uint8_t number = 0;
        uint8_t type = 0;
        uint8_t unit = 0;
        uint8_t prefix = 0;
        // "TEMPERATURE"..., the unit's symbol, and the prefix as "(10 ^N)".
        std::string typeName;
        std::string unitText;
        std::string prefixText;
        std::string description;
        int16_t rangeMin = 0;
        int16_t rangeMax = 0;
        int16_t normalMin = 0;
        int16_t normalMax = 0;
        uint8_t recordedSupport = 0;
        int16_t value = 0;
        int16_t lowest = 0;
        int16_t highest = 0;
        int16_t recorded = 0;
        bool defined = false;
    };

    Frlk_RdmFixture(Frlk_Rdm *rdm, uint64_t uid);
    ~Frlk_RdmFixture() override;

    Frlk_RdmFixture(const Frlk_RdmFixture &) = delete;
    Frlk_RdmFixture &operator=(const Frlk_RdmFixture &) = delete;

    // Reads DEVICE_INFO, the labels, the software version label, the
    // current personality's description and the identify state. False when
    // DEVICE_INFO did not come (the other reads may fail on their own:
    // their values are then empty).
    bool updateAllFixtureInfos();

    // Texts (UTF-8, at most 32 bytes).
    std::string getLabel() const;
    std::string getManufacturer() const;
    std::string getModelDescription() const;
    std::string getProtocolVersion() const;
    std::string getSoftwareVersionLabel() const;

    uint16_t getModelId() const;
    uint64_t getFixtureUid() const { return m_uid; }
    uint16_t getCategory() const;
    uint32_t getSoftwareVersionId() const;
    uint16_t getStartAddress() const;
    uint16_t getFootPrint() const;
    uint16_t getSubDeviecCount() const;

    int getCountDmxPersonality() const;
    int getCurrentDmxPersonality() const;
    // The footprint of the current personality in decimal (the slot count
    // the device states for it).
    std::string getCurrentDmxPersonalityDescription() const;
    // The description text the device gives for the current personality.
    std::string getCurrentDmxPersonalityName() const;

    bool getIdentifyState(bool &state) const;

    // Refused before sending: an empty label, an address outside 1 to 512,
    // a personality outside 1 to the count.
    bool setLabel(const std::string &label);
    bool setStartAddress(uint16_t address);
    bool setCurrentDmxPersonality(uint8_t personality);
    bool setIdentifyState(bool on);

    // Sensors: the records stay in place for the fixture's life.
    int getSensorCount() const;
    Sensor_st *getSensor(int index);
    bool updateSensorsDef();
    bool updateSensorsVal();

private:
    friend class Frlk_Rdm;
    // The universe let the responder go: no request is sent from now on.
    void detach();
    bool call(uint8_t commandClass, uint16_t pid, const std::vector<uint8_t> &data, std::vector<uint8_t> &answer);
    void ensureSensors(int count);

    const uint64_t m_uid;
    mutable std::mutex m_mutex;
    Frlk_Rdm *m_rdm;
    std::string m_label;
    std::string m_manufacturer;
    std::string m_modelDescription;
    std::string m_softwareVersionLabel;
    uint16_t m_protocolVersion = 0;
    bool m_haveInfo = false;
    uint16_t m_modelId = 0;
    uint16_t m_category = 0;
    uint32_t m_softwareVersionId = 0;
    uint16_t m_footprint = 0;
    uint8_t m_personality = 0;
    uint8_t m_personalityCount = 0;
    uint16_t m_startAddress = 0;
    uint16_t m_subDeviceCount = 0;
    uint8_t m_sensorCount = 0;
    uint16_t m_personalitySlots = 0;
    std::string m_personalityName;
    bool m_identify = false;
    bool m_haveIdentify = false;
    std::vector<std::unique_ptr<Sensor_st>> m_sensors;
};
