#include "Frlk_InterCom.h"

Frlk_InterCom::Frlk_InterCom(uint32_t ownId) : m_ownId(ownId ? ownId : 1)
{
    m_instances[m_ownId] = InstanceInfo(m_ownId, -1, std::string());
}

Frlk_InterCom::InstanceInfo Frlk_InterCom::getFrlkInstanceById(uint32_t id) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_instances.find(id);
    return it == m_instances.end() ? InstanceInfo() : it->second;
}

void Frlk_InterCom::setOwnSoftware(int softwareId, const std::string &softwareName)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_instances[m_ownId] = InstanceInfo(m_ownId, softwareId, softwareName);
}

void Frlk_InterCom::registerInstance(const InstanceInfo &info)
{
    if (!info.isValid() || info.getId() == m_ownId)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_instances[info.getId()] = info;
}

void Frlk_InterCom::unregisterInstance(uint32_t id)
{
    if (id == m_ownId)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_instances.erase(id);
}
