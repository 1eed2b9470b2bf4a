#pragma once

#include "Frlk_Interface.h"
#include "Frlk_InterfaceOf.h"
#include "Frlk_Listener.h"
#include "Frlk_ListenerList.h"
#include "Frlk_Types.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// Art-Net side of a device (interface 2): what the node reports about itself
// (net, ports, names) and whether it takes part in ArtSync.
class Frlk_ArtNetInterface : public Frlk_Interface
{
public:
    static constexpr int InterfaceType = Frlk_IT_ArtNet;

    // Called on a library thread when the node's configuration changed.
    class ConfigurationChangedListener : public Frlk_Listener
    {
    public:
        virtual void onArtNetConfigurationChanged(Frlk_ArtNetInterface *artNet) = 0;
    };

    struct NodeInfo
    {
        uint8_t net = 0;                     // 7-bit net of the node
        std::vector<uint8_t> portUniverses;  // sub-net and universe byte of each port
        std::string shortName;
        std::string longName;
    };

    Frlk_ArtNetInterface(Frlk_Device *device, const NodeInfo &info);
    ~Frlk_ArtNetInterface() override;

    uint8_t getNet() const;
    int getPortCount() const;
    // Low byte of the port address of port i (sub-net and universe); 0
    // outside the port count.
    uint8_t getPortUniverse(int port) const;
    // Full 15-bit port address of port i.
    uint16_t getPortAddress(int port) const;

    bool getSyncOption() const;
    bool setSyncOption(bool on);

    // Display name of the node in this program (the device's name).
    std::string getName() const;
    bool setName(const std::string &name);
    std::string getProductName() const;

    bool addConfigurationChangedListener(ConfigurationChangedListener *listener);
    bool removeConfigurationChangedListener(ConfigurationChangedListener *listener);

private:
    friend class Frlk_ArtNetNodeDevice;

    // A new ArtPollReply of the node.
    void updateNodeInfo(const NodeInfo &info);
    void announceChange();

    mutable std::mutex m_mutex;
    NodeInfo m_info;
    std::string m_name;
    bool m_sync = true;
    Frlk_ListenerList<ConfigurationChangedListener> m_listeners;
};

template <>
struct Frlk_InterfaceOf<Frlk_IT_ArtNet>
{
    using type = Frlk_ArtNetInterface;
};
