// TrovaPro2DemoProject: the RDM responders of the demo interface.

#include "TrovaPro2DemoProject.h"

#include "SimDeviceConfig.h"

#include <QString>

// Builds the responder list by value on each call: two spots from one loop, then a wash.
// controllerDevice() wraps the list as the single entry of rdmUniverses, which puts them all on
// one port.
std::vector<ferrolink::sim::SimRdmResponderConfig> TrovaPro2DemoProject::rdmResponders()
{
    using ferrolink::sim::SimRdmResponderConfig;
    using ferrolink::sim::SimRdmSensorConfig;
    std::vector<SimRdmResponderConfig> list;
    // The responders name the demo's profiles as the library files them
    // ("<manufacturer>/<model>.fxl2"): discovery matches them to those.
    const auto identity = [](const QString &profile, std::string &manufacturer, std::string &model) {
        // "Demo/Moving head.fxl2" gives "Demo" here and "Moving head" below; the model is cut at
        // its first dot, so a profile name containing another dot would no longer match.
        manufacturer = profile.section(QLatin1Char('/'), 0, 0).toStdString();
        model = profile.section(QLatin1Char('/'), 1).section(QLatin1Char('.'), 0, 0).toStdString();
    };
    // Type, unit and prefix keep the config's defaults; only the supply sensor sets them.
    SimRdmSensorConfig head;
    head.description = "Head";
    head.value = 38;
    SimRdmSensorConfig supply;
    supply.type = 0x01;
    supply.unit = 0x04;
    supply.prefix = 0x00;
    supply.value = 230;
    supply.description = "Supply";
    for (int i = 0; i < 2; ++i) {
        SimRdmResponderConfig spot;
        // Ids stay distinct: 0x100 and 0x101 here, 0x200 for the wash.
        spot.deviceId = 0x00100 + uint32_t(i);
        identity(headProfileName(), spot.manufacturerLabel, spot.modelDescription);
        spot.label = "Spot " + std::to_string(i + 1);
        spot.category = 0x0102;
        spot.modelId = 0x0201;
        spot.softwareVersionLabel = "2.4.1";
        spot.softwareVersionId = 241;
        // The step equals the 8-channel personality: the spots take 101-108 and 109-116, clear of
        // the wash at 121 and of the default layout's channels 1-36.
        spot.startAddress = uint16_t(101 + 8 * i);
        spot.personalities = {{8, "Standard"}};
        spot.sensors = {head, supply};
        list.push_back(spot);
    }
    SimRdmResponderConfig wash;
    wash.deviceId = 0x00200;
    identity(washProfileName(), wash.manufacturerLabel, wash.modelDescription);
    wash.label = "Wash";
    wash.category = 0x0101;
    wash.modelId = 0x0301;
    wash.softwareVersionLabel = "1.0.3";
    wash.softwareVersionId = 103;
    wash.startAddress = 121;
    wash.personalities = {{4, "RGBD"}, {3, "RGB"}};
    wash.sensors = {head};
    list.push_back(wash);
    return list;
}
