#pragma once

// Shared set-up of the DALI tests of the hardware-access layer: a simulated
// interface with DALI buses, opened, and the frames its buses carried.

#include "FrlkTestSupport.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace frlkdalitest {

inline ferrolink::sim::SimDaliGearConfig gear(uint32_t seed, std::vector<uint8_t> types = {6}, int shortAddress = -1,
                                             uint8_t colourFeatures = 0)
{
    ferrolink::sim::SimDaliGearConfig g;
    g.seed = seed;
    g.deviceTypes = std::move(types);
    g.shortAddress = shortAddress;
    g.colourTypeFeatures = colourFeatures;
    return g;
}

inline ferrolink::sim::SimDaliBusConfig bus(std::vector<ferrolink::sim::SimDaliGearConfig> gearList, bool powered = true)
{
    ferrolink::sim::SimDaliBusConfig b;
    b.gear = std::move(gearList);
    b.powered = powered;
    return b;
}

// A fresh library with one simulated DALI interface, enumerated and open.
struct DaliRig
{
    std::shared_ptr<ferrolink::sim::SimDevice> sim;
    Frlk_Device *device = nullptr;
    Frlk_DaliInterface *dali = nullptr;
    std::shared_ptr<Frlk_DaliUniverse> universe;
    std::shared_ptr<ferrolink::sim::SimDaliBus> simBus;

    bool open(const std::vector<ferrolink::sim::SimDaliBusConfig> &buses, uint32_t serial = 4900)
    {
        frlktest::resetLibrary();
        ferrolink::sim::SimDeviceConfig c = frlktest::usbConfig(serial, 0);
        c.interfaces = {Frlk_IT_Identity, Frlk_IT_Dali};
        c.daliBuses = buses;
        sim = ferrolink::sim::plug(c);
        if (!sim || !frlktest::enumerate())
            return false;
        device = sim->libraryDevice();
        if (!device || !device->open(true))
            return false;
        dali = device->getInterface<Frlk_DaliInterface>();
        if (!dali)
            return false;
        universe = dali->getDaliUniverse(0);
        simBus = sim->daliBus(0);
        return universe && simBus;
    }

    QStringList frames() const { return texts(simBus->frameTexts()); }
    // Frames since the last clear, then clears.
    QStringList takeFrames()
    {
        const QStringList f = frames();
        simBus->clearFrames();
        return f;
    }

    static QStringList texts(const std::vector<std::string> &frameTexts)
    {
        QStringList list;
        for (const std::string &s : frameTexts)
            list << QString::fromStdString(s);
        return list;
    }
};

// Id of a standard-table command by its name (-1 when none has it).
inline int commandId(const char *name)
{
    for (int id = 0; id < Frlk_DaliTypeAndConstant::DCI_COUNT; ++id) {
        if (std::string(Frlk_DaliTypeAndConstant::getDaliCommandName(id)) == name)
            return id;
    }
    return -1;
}

// Listener that logs discovery and bus-status calls.
class DaliDiscoveryRecorder : public Frlk_DaliUniverse::DiscoveryProgressListener,
                              public Frlk_DaliUniverse::BusStatusListener
{
public:
    void onDiscoveryProgress(Frlk_DaliUniverse *, Frlk_DaliUniverse::Frlk_DaliDiscoveryMode, int value, int maximum,
                             const Frlk_WString &message) override
    {
        if (onProgress)
            onProgress();
        log.add(QStringLiteral("progress:%1/%2").arg(value).arg(maximum));
        messages.append(QString::fromStdWString(message.toStdWString()));
    }
    void onDiscoverySuccess(Frlk_DaliUniverse *) override { log.add(QStringLiteral("success")); }
    void onDiscoveryFailure(Frlk_DaliUniverse *, Frlk_DaliUniverse::Frlk_DaliDiscoveryMode, Frlk_ErrorCode code,
                            const Frlk_WString &) override
    {
        log.add(QStringLiteral("failure:%1").arg(int(code)));
    }
    void onBusStatusChanged(Frlk_DaliUniverse *, Frlk_DaliUniverse::Frlk_DaliBusStatus status) override
    {
        log.add(QStringLiteral("status:%1").arg(int(status)));
    }

    frlktest::EventLog log;
    // The progress texts, in order (listener calls come one at a time).
    QStringList messages;
    std::function<void()> onProgress;

    QStringList withoutProgress() const
    {
        QStringList l;
        for (const QString &e : log.events()) {
            if (!e.startsWith(QLatin1String("progress:")))
                l << e;
        }
        return l;
    }
};

} // namespace frlkdalitest
