#include "Frlk_ArtNetInterface.h"

#include "Frlk_Device.h"
#include "Frlk_FerrolinkPrivate.h"

Frlk_ArtNetInterface::Frlk_ArtNetInterface(Frlk_Device *device, const NodeInfo &info)
    : Frlk_Interface(device, InterfaceType), m_info(info), m_name(info.shortName)
{
    m_info.net &= 0x7F;
}

Frlk_ArtNetInterface::~Frlk_ArtNetInterface() = default;

uint8_t Frlk_ArtNetInterface::getNet() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_info.net;
}

int Frlk_ArtNetInterface::getPortCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_info.portUniverses.size());
}

uint8_t Frlk_ArtNetInterface::getPortUniverse(int port) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (port < 0 || port >= static_cast<int>(m_info.portUniverses.size()))
        return 0;
    return m_info.portUniverses[size_t(port)];
}

uint16_t Frlk_ArtNetInterface::getPortAddress(int port) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (port < 0 || port >= static_cast<int>(m_info.portUniverses.size()))
        return 0;
    return static_cast<uint16_t>((uint16_t(m_info.net) << 8) | m_info.portUniverses[size_t(port)]);
}

bool Frlk_ArtNetInterface::getSyncOption() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sync;
}

bool Frlk_ArtNetInterface::setSyncOption(bool on)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_sync == on)
            return true;
        m_sync = on;
    }
    announceChange();
    return true;
}

std::string Frlk_ArtNetInterface::getName() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_name;
}

bool Frlk_ArtNetInterface::setName(const std::string &name)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_name == name)
            return true;
        m_name = name;
    }
    getDevice()->setName(Frlk_WString::fromUtf8(name));
    announceChange();
    return true;
}

std::string Frlk_ArtNetInterface::getProductName() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_info.longName;
}

bool Frlk_ArtNetInterface::addConfigurationChangedListener(ConfigurationChangedListener *listener)
{
    return m_listeners.add(listener);
}

bool Frlk_ArtNetInterface::removeConfigurationChangedListener(ConfigurationChangedListener *listener)
{
    return m_listeners.remove(listener);
}

void Frlk_ArtNetInterface::updateNodeInfo(const NodeInfo &info)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (info.net == m_info.net && info.portUniverses == m_info.portUniverses
            && info.shortName == m_info.shortName && info.longName == m_info.longName)
            return;
        m_info = info;
        m_info.net &= 0x7F;
    }
    announceChange();
}

void Frlk_ArtNetInterface::announceChange()
{
    std::shared_ptr<Frlk_Device> keep = getDevice()->weak_from_this().lock();
    if (!keep)
        return;
    getDevice()->context()->post([keep, this] {
        m_listeners.notify([this](ConfigurationChangedListener *l) { l->onArtNetConfigurationChanged(this); });
    });
}
