#pragma once

// Shared set-up of the DALI tool's back-end tests: a fresh library with
// simulated DALI interfaces, the application manager with its QML context,
// and reading the back end the way the pages do (expressions in the root
// context).

#include "FrlkSim.h"
#include "Frlk_Ferrolink.h"
#include "GW_ApplicationManager.h"
#include "GW_ConsoleManager.h"
#include "GW_DaliGear.h"
#include "GW_DaliInterface.h"
#include "GW_DaliUniverse.h"
#include "GW_Device.h"
#include "GW_DeviceListModel.h"
#include "GW_Frlk.h"
#include "GW_TargetTreeModel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace gwcoretest {

constexpr int kWaitMs = 10000;

inline ferrolink::sim::SimDaliGearConfig gear(uint32_t seed, std::vector<uint8_t> types = {6}, int shortAddress = -1,
                                             uint16_t groups = 0, uint8_t colourFeatures = 0)
{
    ferrolink::sim::SimDaliGearConfig g;
    g.seed = seed;
    g.deviceTypes = std::move(types);
    g.shortAddress = shortAddress;
    g.groups = groups;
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

// A USB DALI interface with the given buses.
inline ferrolink::sim::SimDeviceConfig daliDevice(uint32_t serial,
                                                  const std::vector<ferrolink::sim::SimDaliBusConfig> &buses)
{
    ferrolink::sim::SimDeviceConfig c;
    c.bus = Frlk_BT_KvlUsb;
    c.serial = serial;
    c.name = L"DALI interface " + std::to_wstring(serial);
    c.interfaces = {Frlk_IT_Usb, Frlk_IT_Identity, Frlk_IT_Dali};
    c.dmxUniverseCount = 0;
    c.daliBuses = buses;
    c.daliUniverseCount = int(buses.size());
    return c;
}

// A new library instance without hardware, its settings in a folder of
// this test run, the network buses off.
inline void resetLibrary()
{
    static QTemporaryDir folder;
    ferrolink::sim::unplugAll();
    Frlk_Ferrolink::destroyInstance();
    Frlk_NetworkSettings s;
    s.bindAddress = "127.0.0.1";
    s.artNetListenPort = 0;
    s.artNetPollAddresses = {"127.0.0.1"};
    s.artNetPollIntervalMs = 0;
    s.sacnListenPort = 0;
    s.settingsFile = (folder.path() + QStringLiteral("/ferrolink.conf")).toStdString();
    libFrw().setNetworkSettings(s);
    libFrw().setBusTypeEnabled(Frlk_BT_Artnet, false);
    libFrw().setBusTypeEnabled(Frlk_BT_Sacn, false);
}

// Records a signal emitted on another thread (a bus's discovery outcome and
// state on its pool thread, a window's frames on the render thread), as
// QSignalSpy does, but appends on the test's thread through its event loop:
// a QSignalSpy would append on the emitting thread while the test reads or
// destroys it. Read it with the QList calls.
class QueuedSignalSpy : public QObject, public QList<QList<QVariant>>
{
public:
    template <typename Sender, typename... Args>
    QueuedSignalSpy(Sender *sender, void (Sender::*signal)(Args...))
    {
        QObject::connect(
            sender, signal, this,
            [this](Args... args) { append(QList<QVariant>{QVariant::fromValue(std::decay_t<Args>(args))...}); },
            Qt::QueuedConnection);
    }
};

// The frames a simulated bus carried, as their texts, oldest first.
inline QStringList frameTexts(const ferrolink::sim::SimDaliBus &bus)
{
    QStringList list;
    for (const std::string &f : bus.frameTexts())
        list << QString::fromStdString(f);
    return list;
}

// The application manager over a fresh library, with its QML context set
// up (no window).
struct CoreRig
{
    std::unique_ptr<GW_ApplicationManager> manager;

    void start()
    {
        stop();
        resetLibrary();
        manager = std::make_unique<GW_ApplicationManager>();
        manager->setupQmlContext();
    }

    void stop()
    {
        manager.reset();
        // Rows and nodes the models let go later go now, before the library.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ferrolink::sim::unplugAll();
        Frlk_Ferrolink::destroyInstance();
    }

    // An expression of a page, evaluated in the root context.
    QVariant eval(const QString &expression) const
    {
        QQmlExpression e(manager->engine()->rootContext(), nullptr, expression);
        bool undefined = false;
        const QVariant v = e.evaluate(&undefined);
        if (e.hasError())
            qWarning() << expression << e.error().toString();
        return v;
    }

    // Enumerates as the start-up does, and waits for its end.
    bool enumerate()
    {
        QSignalSpy ends(manager->frlk(), &GW_Frlk::enumerateEnds);
        if (!eval(QStringLiteral("libFrlk.enumerateAssyncStart()")).toBool())
            return false;
        return ends.wait(kWaitMs);
    }

    // The console lines without their time stamps.
    QStringList consoleBodies() const
    {
        QStringList bodies;
        for (const QString &line : manager->consoleManager()->allLogs())
            bodies << line.mid(15);
        return bodies;
    }

    int deviceCount() const { return eval(QStringLiteral("libFrlk.deviceListModel.size")).toInt(); }

    GW_Device *device(int row) const
    {
        return qobject_cast<GW_Device *>(manager->deviceListModel()->get(row));
    }

    // Picks the device as the device list does and waits for its open.
    bool select(GW_Device *d, Frlk_ErrorCode *result = nullptr)
    {
        QSignalSpy finished(d, &GW_Device::openFinished);
        manager->engine()->rootContext()->setContextProperty(QStringLiteral("gwTestPathUid"), d->pathUid());
        eval(QStringLiteral("deviceManager.setCurrentDevicePathUid(gwTestPathUid)"));
        if (!finished.wait(kWaitMs))
            return false;
        if (result)
            *result = finished.first().first().value<Frlk_ErrorCode>();
        return true;
    }

    GW_DaliUniverse *universe(int row) const
    {
        GW_DaliInterface *dali = manager->deviceManager()->currentDevice()
                                     ? manager->deviceManager()->currentDevice()->getDaliInterface()
                                     : nullptr;
        return dali && dali->daliUniverseModel() ? dali->daliUniverseModel()->universeAt(row).data() : nullptr;
    }

    // Opens the one device plugged (after start()) and runs a passive
    // discovery on its first bus; false when a step does not come.
    bool openAndDiscover()
    {
        if (!enumerate() || !QTest::qWaitFor([this] { return deviceCount() == 1; }, kWaitMs))
            return false;
        if (!select(device(0)) || !QTest::qWaitFor([this] { return universe(0) != nullptr; }, kWaitMs))
            return false;
        QueuedSignalSpy succeed(universe(0), &GW_DaliUniverse::discoverySucceed);
        QMetaObject::invokeMethod(universe(0), "startPassiveDiscover");
        // The library may report before a wait() would start listening.
        return QTest::qWaitFor([&succeed] { return !succeed.isEmpty(); }, kWaitMs);
    }

    // The device plugged (its simulated self left in `sim`), opened and its
    // first bus discovered (after start()); the gear at the short address
    // once the bus shows it. Null when a step does not come.
    GW_DaliGear *discoverGear(std::shared_ptr<ferrolink::sim::SimDevice> &sim,
                              const ferrolink::sim::SimDeviceConfig &device, int shortAddress)
    {
        sim = ferrolink::sim::plug(device);
        if (!sim || !openAndDiscover())
            return nullptr;
        (void)QTest::qWaitFor([&] { return universe(0)->getGear(shortAddress) != nullptr; }, kWaitMs);
        return universe(0)->getGear(shortAddress).data();
    }

    // The target tree as indented text: one line per node.
    QStringList tree() const
    {
        QStringList lines;
        appendTree(manager->targetTreeModel(), QModelIndex(), 0, lines);
        return lines;
    }

    static void appendTree(const QAbstractItemModel *model, const QModelIndex &parent, int depth, QStringList &lines)
    {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            lines << QString(depth * 2, QLatin1Char(' ')) + index.data(256).toString();
            appendTree(model, index, depth + 1, lines);
        }
    }
};

} // namespace gwcoretest
