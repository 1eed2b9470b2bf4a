#include "Frlk_RdmFixture.h"

#include "Frlk_Rdm.h"
#include "Frlk_RdmConstant.h"
#include "Frlk_RdmPacket.h"

#include <algorithm>

Frlk_RdmFixture::Frlk_RdmFixture(Frlk_Rdm *rdm, uint64_t uid)
    : m_uid(uid), m_rdm(rdm)
{
}

Frlk_RdmFixture::~Frlk_RdmFixture() = default;

void Frlk_RdmFixture::detach()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rdm = nullptr;
}

bool Frlk_RdmFixture::call(uint8_t commandClass, uint16_t pid, const std::vector<uint8_t> &data,
                           std::vector<uint8_t> &answer)
{
    Frlk_Rdm *rdm;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        rdm = m_rdm;
    }
    if (!rdm) {
        FRLK_SET_ERROR(Frlk_Error_Frlk_DeviceDisconnected, "RDM: the responder was let go");
        return false;
    }
    uint16_t reason = 0;
    const Frlk_Rdm::Outcome outcome = rdm->request(m_uid, commandClass, pid, data, answer, &reason);
    if (outcome == Frlk_Rdm::Acked)
        return true;
    if (outcome == Frlk_Rdm::Nacked)
        FRLK_SET_ERROR(Frlk_Error_UnexpectedReply, "RDM: request refused, reason " + std::to_string(reason));
    else if (outcome == Frlk_Rdm::NoReply || outcome == Frlk_Rdm::BadReply)
        FRLK_SET_ERROR(Frlk_Error_Timeout, "RDM: no valid answer");
    return false;
}

bool Frlk_RdmFixture::updateAllFixtureInfos()
{
    const auto get = Frlk_RdmConstant::GetCommand;
    std::vector<uint8_t> a;
    if (!call(get, Frlk_RdmConstant::DeviceInfo, {}, a) || a.size() != Frlk_RdmConstant::DeviceInfoLength)
        return false;
    const uint8_t *d = a.data();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_haveInfo = true;
        m_protocolVersion = Frlk_RdmPacket::read16(d);
        m_modelId = Frlk_RdmPacket::read16(d + 2);
        m_category = Frlk_RdmPacket::read16(d + 4);
        m_softwareVersionId = Frlk_RdmPacket::read32(d + 6);
        m_footprint = Frlk_RdmPacket::read16(d + 10);
        m_personality = d[12];
        m_personalityCount = d[13];
        m_startAddress = Frlk_RdmPacket::read16(d + 14);
        m_subDeviceCount = Frlk_RdmPacket::read16(d + 16);
        m_sensorCount = uint8_t(std::min<int>(d[18], MaxSensors));
    }
    ensureSensors(std::min<int>(d[18], MaxSensors));

    auto text = [&](uint16_t pid, std::string &into) {
        std::vector<uint8_t> t;
        const bool ok = call(get, pid, {}, t);
        std::string value = ok ? Frlk_RdmPacket::readText(t.data(), t.size()) : std::string();
        std::lock_guard<std::mutex> lock(m_mutex);
        into = value;
    };
    text(Frlk_RdmConstant::DeviceLabel, m_label);
    text(Frlk_RdmConstant::ManufacturerLabel, m_manufacturer);
    text(Frlk_RdmConstant::DeviceModelDescription, m_modelDescription);
    text(Frlk_RdmConstant::SoftwareVersionLabel, m_softwareVersionLabel);

    uint8_t personality;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        personality = m_personality;
    }
    std::vector<uint8_t> p;
    uint16_t slotCount = 0;
    std::string name;
    if (personality > 0 && call(get, Frlk_RdmConstant::DmxPersonalityDescription, {personality}, p)
        && p.size() >= 3 && p[0] == personality) {
        slotCount = Frlk_RdmPacket::read16(p.data() + 1);
        name = Frlk_RdmPacket::readText(p.data() + 3, p.size() - 3);
    } else {
        std::lock_guard<std::mutex> lock(m_mutex);
        slotCount = m_footprint;
    }
    std::vector<uint8_t> id;
    const bool haveIdentify = call(get, Frlk_RdmConstant::IdentifyDevice, {}, id) && id.size() == 1;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_personalitySlots = slotCount;
    m_personalityName = name;
    m_haveIdentify = haveIdentify;
    if (haveIdentify)
        m_identify = id[0] != 0;
    return true;
}

std::string Frlk_RdmFixture::getLabel() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_label;
}

std::string Frlk_RdmFixture::getManufacturer() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_manufacturer;
}

std::string Frlk_RdmFixture::getModelDescription() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_modelDescription;
}

std::string Frlk_RdmFixture::getProtocolVersion() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_haveInfo)
        return std::string();
    return std::to_string(m_protocolVersion >> 8) + "." + std::to_string(m_protocolVersion & 0xFF);
}

std::string Frlk_RdmFixture::getSoftwareVersionLabel() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_softwareVersionLabel;
}

uint16_t Frlk_RdmFixture::getModelId() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_modelId;
}

uint16_t Frlk_RdmFixture::getCategory() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_category;
}

uint32_t Frlk_RdmFixture::getSoftwareVersionId() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_softwareVersionId;
}

uint16_t Frlk_RdmFixture::getStartAddress() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_startAddress;
}

uint16_t Frlk_RdmFixture::getFootPrint() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_footprint;
}

uint16_t Frlk_RdmFixture::getSubDeviecCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_subDeviceCount;
}

int Frlk_RdmFixture::getCountDmxPersonality() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_personalityCount;
}

int Frlk_RdmFixture::getCurrentDmxPersonality() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_personality;
}

std::string Frlk_RdmFixture::getCurrentDmxPersonalityDescription() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_haveInfo)
        return std::string();
    return std::to_string(m_personalitySlots);
}

std::string Frlk_RdmFixture::getCurrentDmxPersonalityName() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_personalityName;
}

bool Frlk_RdmFixture::getIdentifyState(bool &state) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    state = m_identify;
    return m_haveIdentify;
}

bool Frlk_RdmFixture::setLabel(const std::string &label)
{
    if (label.empty()) {
        FRLK_SET_ERROR(Frlk_Error_InvalidParameter, "RDM: empty label not sent");
        return false;
    }
    const std::string text = Frlk_RdmPacket::cutText(label);
    std::vector<uint8_t> a;
    if (!call(Frlk_RdmConstant::SetCommand, Frlk_RdmConstant::DeviceLabel,
              std::vector<uint8_t>(text.begin(), text.end()), a))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_label = text;
    return true;
}

bool Frlk_RdmFixture::setStartAddress(uint16_t address)
{
    if (address < 1 || address > 512) {
        FRLK_SET_ERROR(Frlk_Error_InvalidParameter,
                       "RDM: start address " + std::to_string(address) + " outside 1 to 512 not sent");
        return false;
    }
    std::vector<uint8_t> data, a;
    Frlk_RdmPacket::put16(data, address);
    if (!call(Frlk_RdmConstant::SetCommand, Frlk_RdmConstant::DmxStartAddress, data, a))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_startAddress = address;
    return true;
}

bool Frlk_RdmFixture::setCurrentDmxPersonality(uint8_t personality)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (personality < 1 || personality > m_personalityCount) {
            FRLK_SET_ERROR(Frlk_Error_InvalidParameter,
                           "RDM: personality " + std::to_string(personality) + " out of range not sent");
            return false;
        }
    }
    std::vector<uint8_t> a;
    if (!call(Frlk_RdmConstant::SetCommand, Frlk_RdmConstant::DmxPersonality, {personality}, a))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_personality = personality;
    return true;
}

bool Frlk_RdmFixture::setIdentifyState(bool on)
{
    std::vector<uint8_t> a;
    if (!call(Frlk_RdmConstant::SetCommand, Frlk_RdmConstant::IdentifyDevice, {uint8_t(on ? 1 : 0)}, a))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_identify = on;
    m_haveIdentify = true;
    return true;
}

void Frlk_RdmFixture::ensureSensors(int count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    while (int(m_sensors.size()) < count) {
        m_sensors.emplace_back(new Sensor_st);
        m_sensors.back()->number = uint8_t(m_sensors.size() - 1);
    }
}

int Frlk_RdmFixture::getSensorCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::min<int>(m_sensorCount, int(m_sensors.size()));
}

Frlk_RdmFixture::Sensor_st *Frlk_RdmFixture::getSensor(int index)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (index < 0 || index >= std::min<int>(m_sensorCount, int(m_sensors.size())))
        return nullptr;
    return m_sensors[size_t(index)].get();
}

bool Frlk_RdmFixture::updateSensorsDef()
{
    bool all = true;
    const int count = getSensorCount();
    for (int i = 0; i < count; ++i) {
        std::vector<uint8_t> a;
        if (!call(Frlk_RdmConstant::GetCommand, Frlk_RdmConstant::SensorDefinition, {uint8_t(i)}, a)
            || a.size() < Frlk_RdmConstant::SensorDefinitionLength || a[0] != i) {
            all = false;
            continue;
        }
        const uint8_t *d = a.data();
        std::lock_guard<std::mutex> lock(m_mutex);
        Sensor_st &s = *m_sensors[size_t(i)];
        s.type = d[1];
        s.unit = d[2];
        s.prefix = d[3];
        s.typeName = Frlk_RdmConstant::sensorTypeName(s.type);
        s.unitText = Frlk_RdmConstant::unitText(s.unit);
        s.prefixText = Frlk_RdmConstant::prefixText(s.prefix);
        s.rangeMin = int16_t(Frlk_RdmPacket::read16(d + 4));
        s.rangeMax = int16_t(Frlk_RdmPacket::read16(d + 6));
        s.normalMin = int16_t(Frlk_RdmPacket::read16(d + 8));
        s.normalMax = int16_t(Frlk_RdmPacket::read16(d + 10));
        s.recordedSupport = d[12];
        s.description = Frlk_RdmPacket::readText(d + 13, a.size() - 13);
        s.defined = true;
    }
    return all;
}

bool Frlk_RdmFixture::updateSensorsVal()
{
    bool all = true;
    const int count = getSensorCount();
    for (int i = 0; i < count; ++i) {
        std::vector<uint8_t> a;
        if (!call(Frlk_RdmConstant::GetCommand, Frlk_RdmConstant::SensorValue, {uint8_t(i)}, a)
            || a.size() != Frlk_RdmConstant::SensorValueLength || a[0] != i) {
            all = false;
            continue;
        }
        const uint8_t *d = a.data();
        std::lock_guard<std::mutex> lock(m_mutex);
        Sensor_st &s = *m_sensors[size_t(i)];
        s.value = int16_t(Frlk_RdmPacket::read16(d + 1));
        s.lowest = int16_t(Frlk_RdmPacket::read16(d + 3));
        s.highest = int16_t(Frlk_RdmPacket::read16(d + 5));
        s.recorded = int16_t(Frlk_RdmPacket::read16(d + 7));
    }
    return all;
}
