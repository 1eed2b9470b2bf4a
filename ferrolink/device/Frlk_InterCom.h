#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

// Registry of the library instances that may hold devices: this one and the
// others known to it (another program that opened a device first). Used to
// name the program that blocks a device.
class Frlk_InterCom
{
public:
    class InstanceInfo
    {
    public:
        InstanceInfo() = default;
        InstanceInfo(uint32_t id, int softwareId, const std::string &softwareName)
            : m_id(id), m_softwareId(softwareId), m_softwareName(softwareName)
        {
        }
        bool isValid() const { return m_id != 0; }
        uint32_t getId() const { return m_id; }
        int getSoftwareId() const { return m_softwareId; }
        const std::string &getSoftwareName() const { return m_softwareName; }

    private:
        uint32_t m_id = 0;
        int m_softwareId = -1;
        std::string m_softwareName;
    };

    explicit Frlk_InterCom(uint32_t ownId);

    uint32_t getOwnInstanceId() const { return m_ownId; }
    // The instance with that id; an invalid record when none is known.
    InstanceInfo getFrlkInstanceById(uint32_t id) const;

    void setOwnSoftware(int softwareId, const std::string &softwareName);
    void registerInstance(const InstanceInfo &info);
    void unregisterInstance(uint32_t id);

private:
    const uint32_t m_ownId;
    mutable std::mutex m_mutex;
    std::map<uint32_t, InstanceInfo> m_instances;
};
