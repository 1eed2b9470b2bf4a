#pragma once

#include "Ferrolink.h"
#include "FrlkSim.h"

#include <string>

// Starts the hardware library afresh with nothing plugged, its network on
// loopback only and no Art-Net or sACN buses, its settings file in folder:
// the benches plug simulated devices of their own into it.
inline void benchRestartLibraryOnLoopback(const std::string &folder)
{
    ferrolink::sim::unplugAll();
    Frlk_Ferrolink::destroyInstance();
    Frlk_NetworkSettings s;
    s.bindAddress = "127.0.0.1";
    s.artNetListenPort = 0;
    s.sacnListenPort = 0;
    s.artNetPollAddresses = {"127.0.0.1"};
    s.artNetPollIntervalMs = 0;
    s.settingsFile = folder + "/ferrolink.conf";
    libFrw().setNetworkSettings(s);
    libFrw().setBusTypeEnabled(Frlk_BT_Artnet, false);
    libFrw().setBusTypeEnabled(Frlk_BT_Sacn, false);
}
