#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Where the library's Art-Net and sACN traffic goes and where it listens.
// The defaults are the protocols' own; tests move everything to loopback.
struct Frlk_NetworkSettings
{
    // Local address the receiving sockets bind to.
    std::string bindAddress = "0.0.0.0";

    // Art-Net (UDP). 0 as listen port binds a free port.
    uint16_t artNetListenPort = 6454;
    uint16_t artNetDestinationPort = 6454;
    // Where ArtPoll goes; empty means the directed broadcast of every IPv4
    // interface (255.255.255.255 when none is known).
    std::vector<std::string> artNetPollAddresses;
    // How long an enumeration collects ArtPollReply packets (Art-Net gives
    // nodes 3 seconds to answer).
    unsigned artNetPollTimeoutMs = 3000;
    // Time between the ArtPoll packets sent while the Art-Net bus is active,
    // once the program has started enumerating; 0 polls only during
    // enumerations.
    unsigned artNetPollIntervalMs = 2500;

    // sACN (E1.31). Destination ports are given per node.
    uint16_t sacnListenPort = 5568;
    // Source name in sACN packets; empty means the registered software name.
    std::string sacnSourceName;
    // Priority in sACN packets; E1.31 allows 0 to 200, higher values are
    // sent as 200.
    uint8_t sacnPriority = 100;

    // File keeping this computer's lasting network identity (the sACN
    // component identifier); empty means ferrolink/ferrolink.conf in the
    // user's configuration folder.
    std::string settingsFile;
};
