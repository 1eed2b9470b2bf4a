// The shell's views of the DALI tool under Qt Quick Test, over the real back
// end: one application manager for the run, its objects published to each
// test engine under the names the tool uses, and a rig through which the
// documents plug, unplug and break simulated devices. Web pages go to a
// recorder. Any warning on the console fails the run.

#include "GearwickCoreTestSupport.h"
#include "GearwickQmlTestSupport.h"
#include "GW_ApplicationManager.h"
#include "GW_DaliGear.h"
#include "GW_TargetManager.h"
#include "GW_TargetTreeModel.h"
#include "GearwickThemeFonts.h"
#include "GwTestAnimationDriver.h"

#include <QDesktopServices>
#include <QQmlContext>
#include <QQmlEngine>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <map>
#include <memory>

// Builds a process that runs QML test documents against a live application manager and simulated
// DALI hardware. The set-up object creates the manager and the rig once, then copies the manager's
// context properties into each test engine, so the documents share one back end and its state.
// Calls from a document go through the rig: by path uid to a simulated device in its map, or
// through the manager to the current device and the target tree. The rig borrows the manager, so
// it has to go first at the end of the run. Documents get back to a known start by calling the
// rig's reset(), which also runs when the tests are over.
Q_IMPORT_QML_PLUGIN(Gearwick_ModulePlugin)
Q_IMPORT_QML_PLUGIN(DaliColorComponentsPlugin)
Q_IMPORT_QML_PLUGIN(GearwickThemePlugin)
Q_IMPORT_QML_PLUGIN(GearwickControlsPlugin)
Q_IMPORT_QML_PLUGIN(GearwickComponentsPlugin)

// What the documents do to the simulated hardware and the back end.
class GwShellRig : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList opened READ opened NOTIFY openedChanged)

public:
    // Keeps a plain pointer and takes no ownership: GwShellSetup owns the manager and destroys the
    // rig before it.
    explicit GwShellRig(GW_ApplicationManager *manager) : m_manager(manager) {}

    QStringList opened() const { return m_opened; }

    // A USB DALI interface with one powered bus and `busCount - 1` more
    // buses, the last without power when `lastUnpowered`; its path uid.
    Q_INVOKABLE QString plug(int serial, int busCount = 1, bool lastUnpowered = false)
    {
        // Each bus gets one gear of device type 6 at short address 0, seeded serial * 10 + i. So
        // plug(3, 2, true) makes two buses with seeds 30 and 31, the second without power. With
        // busCount 1 and lastUnpowered, the only bus is the unpowered one.
        std::vector<ferrolink::sim::SimDaliBusConfig> buses;
        for (int i = 0; i < busCount; ++i)
            buses.push_back(gwcoretest::bus({gwcoretest::gear(uint32_t(serial * 10 + i), {6}, 0)},
                                            !(lastUnpowered && i == busCount - 1)));
        return keep(ferrolink::sim::plug(gwcoretest::daliDevice(uint32_t(serial), buses)));
    }
    // A USB DALI interface whose buses hold the gear described: one list
    // per bus, each gear a map of "address" (-1 none), "groups" (bit mask),
    // "types" (device types) and "seed"; "unpowered" lists the buses without
    // power. Its path uid.
    Q_INVOKABLE QString plugGear(int serial, const QVariantList &buses, const QVariantList &unpowered = {})
    {
        // At most 4 buses and 64 gear per bus are taken; further entries are dropped without a
        // message. Bus numbers in `unpowered` count from 0, so a list holding 1 turns off the
        // second bus.
        std::vector<ferrolink::sim::SimDaliBusConfig> configs;
        for (int b = 0; b < buses.size() && b < 4; ++b) {
            std::vector<ferrolink::sim::SimDaliGearConfig> gearList;
            const QVariantList gears = buses.at(b).toList();
            for (int g = 0; g < gears.size() && g < 64; ++g) {
                const QVariantMap described = gears.at(g).toMap();
                std::vector<uint8_t> types;
                // A gear without a "types" key gets device type 6, while an empty list given on
                // purpose yields a gear with no type at all.
                for (const QVariant &t : described.value(QStringLiteral("types"), QVariantList{6}).toList())
                    types.push_back(uint8_t(t.toInt()));
                // Without a "seed" the value comes from the position: serial 2, bus 1, gear 3
                // gives 200 + 64 + 3 = 267, so the gear of one device differ. A missing "address"
                // means -1 here, unlike in plugGears().
                gearList.push_back(gwcoretest::gear(uint32_t(described.value(QStringLiteral("seed"), serial * 100 + b * 64 + g).toInt()),
                                                    types, described.value(QStringLiteral("address"), -1).toInt(),
                                                    uint16_t(described.value(QStringLiteral("groups"), 0).toInt())));
            }
            configs.push_back(gwcoretest::bus(gearList, !unpowered.contains(b)));
        }
        return keep(ferrolink::sim::plug(gwcoretest::daliDevice(uint32_t(serial), configs)));
    }
    // The variables of one simulated gear: shortAddress (255 none), groups,
    // operatingMode, actualLevel; empty for an unknown device.
    Q_INVOKABLE QVariantMap simGear(const QString &pathUid, int bus, int index) const
    {
        // The uid and the bus are checked, and the order matters: the iterator may be followed
        // only after the end() test. The gear index is passed on as it is, so the caller must name
        // a gear that the bus holds.
        auto it = m_devices.find(pathUid);
        if (it == m_devices.end() || bus < 0 || bus >= it->second->daliBusCount())
            return {};
        // A copy of the gear's state, so the four values belong to one moment and do not follow
        // later frames.
        const ferrolink::sim::SimDaliGear::State g = it->second->daliBus(bus)->gear(size_t(index));
        return {{QStringLiteral("shortAddress"), int(g.shortAddress)},
                {QStringLiteral("groups"), int(g.groups)},
                {QStringLiteral("operatingMode"), int(g.operatingMode)},
                {QStringLiteral("actualLevel"), int(g.actualLevel)}};
    }
    // The frames a simulated bus carried, as text ("FE05", ">XX" answers).
    Q_INVOKABLE QStringList busFrames(const QString &pathUid, int bus) const
    {
        QStringList frames;
        auto it = m_devices.find(pathUid);
        // An unknown device or bus gives the same empty list as a bus that carried nothing, so a
        // document that expects silence should make sure that the uid is right.
        if (it == m_devices.end() || bus < 0 || bus >= it->second->daliBusCount())
            return frames;
        for (const std::string &f : it->second->daliBus(bus)->frameTexts())
            frames << QString::fromStdString(f);
        return frames;
    }
    Q_INVOKABLE void clearBusFrames(const QString &pathUid, int bus)
    {
        auto it = m_devices.find(pathUid);
        if (it != m_devices.end() && bus >= 0 && bus < it->second->daliBusCount())
            it->second->daliBus(bus)->clearFrames();
    }
    Q_INVOKABLE void setBusPowered(const QString &pathUid, int bus, bool powered)
    {
        auto it = m_devices.find(pathUid);
        if (it != m_devices.end() && bus >= 0 && bus < it->second->daliBusCount()) {
            it->second->daliBus(bus)->setPowered(powered);
            // Waits, with kWaitMs as the limit, for the library's threads after the switch, so
            // that a document does not go on checking in the middle of their reaction to it.
            ferrolink::sim::waitForLibraryThreads(gwcoretest::kWaitMs);
        }
    }
    Q_INVOKABLE void holdBus(const QString &pathUid, int bus, bool held)
    {
        auto it = m_devices.find(pathUid);
        // The hold lasts beyond this call; reset() lifts it on every bus of the devices still in
        // the map.
        if (it != m_devices.end() && bus >= 0 && bus < it->second->daliBusCount())
            it->second->daliBus(bus)->setHeld(held);
    }
    // Makes the tree node reached by those names (from a bus down) the
    // current row of the target manager's selection; false when none.
    Q_INVOKABLE bool selectTreeNode(const QStringList &names)
    {
        // Goes down one level per name, starting at the root because `parent` is invalid at first.
        // On each level the first row with the name wins, so a later sibling of the same name
        // cannot be reached.
        const QAbstractItemModel *model = m_manager->targetTreeModel();
        QModelIndex parent;
        QModelIndex found;
        for (const QString &name : names) {
            // Cleared for each level; otherwise the match of the level above would still be valid
            // and a missing name would pass as found.
            found = QModelIndex();
            for (int row = 0; row < model->rowCount(parent); ++row) {
                const QModelIndex index = model->index(row, 0, parent);
                // The name is read from role 256, not from the display role, so the tree model has
                // to keep serving it there.
                if (index.data(256).toString() == name) {
                    found = index;
                    break;
                }
            }
            if (!found.isValid())
                return false;
            parent = found;
        }
        QItemSelectionModel *selection = m_manager->targetManager()->targetTreeSelectionModelForView();
        // The current index must belong to the selection's own model, so the tree model is
        // attached first when it is not there yet. The cast is needed because setModel() takes a
        // pointer that is not const.
        if (selection->model() != model)
            selection->setModel(const_cast<QAbstractItemModel *>(model));
        // NoUpdate moves only the current index and leaves the selected rows as they were;
        // selectNode() selects the row as well.
        selection->setCurrentIndex(found, QItemSelectionModel::NoUpdate);
        return true;
    }
    Q_INVOKABLE void clearTreeSelection() { m_manager->targetManager()->clearTreeSelection(); }
    Q_INVOKABLE QString plugNamed(int serial, const QString &name)
    {
        ferrolink::sim::SimDeviceConfig c =
            gwcoretest::daliDevice(uint32_t(serial), {gwcoretest::bus({gwcoretest::gear(1, {6}, 0)})});
        // The configuration is changed before plug() receives it, so the device carries this name
        // from its first appearance.
        c.name = name.toStdWString();
        return keep(ferrolink::sim::plug(c));
    }
    Q_INVOKABLE QString plugWithPassword(int serial, const QString &password)
    {
        ferrolink::sim::SimDeviceConfig c =
            gwcoretest::daliDevice(uint32_t(serial), {gwcoretest::bus({gwcoretest::gear(1, {6}, 0)})});
        c.password = password.toStdString();
        return keep(ferrolink::sim::plug(c));
    }
    Q_INVOKABLE bool hold(const QString &pathUid, int instanceId, const QString &softwareName)
    {
        auto it = m_devices.find(pathUid);
        if (it == m_devices.end())
            return false;
        // Marks the device as taken by another program instance, under the name given. False from
        // this method means only that the uid is unknown.
        it->second->setUsedByOtherInstance(uint32_t(instanceId), softwareName.toStdString());
        return true;
    }
    Q_INVOKABLE bool failOpen(const QString &pathUid, int code, int times = -1)
    {
        auto it = m_devices.find(pathUid);
        if (it == m_devices.end())
            return false;
        it->second->failOpen(Frlk_ErrorCode(code), times);
        return true;
    }
    Q_INVOKABLE bool clearFaults(const QString &pathUid)
    {
        auto it = m_devices.find(pathUid);
        if (it == m_devices.end())
            return false;
        it->second->clearFaults();
        return true;
    }
    Q_INVOKABLE bool forceState(const QString &pathUid, int state)
    {
        auto it = m_devices.find(pathUid);
        // False has two causes: no device with that uid, or a simulator that did not accept the
        // state.
        return it != m_devices.end() && it->second->forceState(Frlk_DeviceState(state));
    }
    Q_INVOKABLE bool unplug(const QString &pathUid)
    {
        auto it = m_devices.find(pathUid);
        if (it == m_devices.end())
            return false;
        // The device is unplugged while the map entry still holds it; erasing first would leave
        // `it` invalid. Afterwards the uid is unknown to the other methods, and a second call
        // returns false.
        const bool done = ferrolink::sim::unplug(it->second);
        m_devices.erase(it);
        return done;
    }
    // Unplugs the device as unplug() does, but keeps it in sight for
    // busFrames(): what its buses carried afterwards.
    Q_INVOKABLE bool unplugKeepingFrames(const QString &pathUid)
    {
        // The entry stays in the map, so the device also remains a candidate for simBus(), and
        // with it for frames(), until unplug() or reset() removes it.
        auto it = m_devices.find(pathUid);
        return it != m_devices.end() && ferrolink::sim::unplug(it->second);
    }
    // Back to no device at all, nothing current, an empty console.
    Q_INVOKABLE void reset()
    {
        // Puts the two target manager switches back to the state in which a document expects to
        // start: identify off, level monitoring on.
        m_manager->targetManager()->setIdentifyActivated(false);
        m_manager->targetManager()->setAutoLevelMonitoringActivated(true);
        // The manager lets go of its current device while the hardware is still plugged, before
        // the loop below takes the devices away.
        m_manager->deviceManager()->setCurrentDevice(nullptr);
        for (auto &entry : m_devices) {
            // Holds are lifted before the unplugging, so no bus is still held when its device
            // goes. The result of unplug() is ignored, since unplugKeepingFrames() may have
            // unplugged the device already.
            for (int b = 0; b < entry.second->daliBusCount(); ++b)
                entry.second->daliBus(b)->setHeld(false);
            ferrolink::sim::unplug(entry.second);
        }
        m_devices.clear();
        // Cleared after the unplugging, so that lines logged during it do not stay for the next
        // test.
        m_manager->consoleManager()->clear();
        m_opened.clear();
        emit openedChanged();
    }
    // Raises the application manager's signals as a failed discovery does.
    Q_INVOKABLE void sendError(int code, const QString &title, const QString &eventMessage,
                               const QString &description)
    {
        // Signals are public member functions in Qt, so the rig can emit them for the manager.
        // Directly connected receivers have run by the time the call returns, and no device has to
        // be plugged.
        emit m_manager->error(Frlk_ErrorCode(code), title, eventMessage, description);
    }
    Q_INVOKABLE void sendMessage(const QString &title, const QString &message)
    {
        emit m_manager->message(title, message);
    }
    Q_INVOKABLE void emitOpenFail(const QString &message) { emit m_manager->deviceManager()->gui_openFail(message); }
    Q_INVOKABLE void emitDeviceAlreadyUsed(const QString &softName)
    {
        emit m_manager->deviceManager()->gui_openFail_deviceAlreadyUsed(softName);
    }
    Q_INVOKABLE void emitNeedPassword() { emit m_manager->deviceManager()->gui_openFail_needPassword(); }
    Q_INVOKABLE void emitFirmwareVersionError()
    {
        emit m_manager->deviceManager()->gui_openFail_firmwareVersionError();
    }

    // Gear settings pages --------------------------------------------------
    // A USB DALI interface with one powered bus holding the gear listed as
    // {address, types, colourFeatures, seed, groups (bit mask), version (the
    // DALI version byte, 8 for 2.0)}; its path uid.
    Q_INVOKABLE QString plugGears(int serial, const QVariantList &gearList)
    {
        // Makes a single bus, with no limit on the list's length here. Gear without a "seed" all
        // share the serial as theirs, where plugGear() works out a separate one for each.
        std::vector<ferrolink::sim::SimDaliGearConfig> configs;
        for (const QVariant &entry : gearList) {
            const QVariantMap g = entry.toMap();
            std::vector<uint8_t> types;
            for (const QVariant &t : g.value(QStringLiteral("types"), QVariantList{6}).toList())
                types.push_back(uint8_t(t.toInt()));
            // A missing "address" turns into 0 through toInt(), not into "none": a gear without a
            // short address needs an explicit -1, and several gear on the bus need an address
            // each.
            configs.push_back(gwcoretest::gear(uint32_t(g.value(QStringLiteral("seed"), serial).toInt()), types,
                                               g.value(QStringLiteral("address")).toInt(),
                                               uint16_t(g.value(QStringLiteral("groups"), 0).toInt()),
                                               uint8_t(g.value(QStringLiteral("colourFeatures"), 0).toInt())));
            // The version is set on the finished entry because it is not among the values handed
            // to gear().
            configs.back().versionNumber = uint8_t(g.value(QStringLiteral("version"), 8).toInt());
        }
        return keep(ferrolink::sim::plug(gwcoretest::daliDevice(uint32_t(serial), {gwcoretest::bus(configs)})));
    }
    // Enumerates, opens the one device plugged and discovers its first bus
    // (passive), then hands the target tree to the selection model as the
    // tree view does; false when a step does not come.
    Q_INVOKABLE bool openAndDiscover()
    {
        // The helper rig holds its manager in an owning pointer, so it is lent ours for one call
        // and has to release it before the scope ends. An early return in between would delete the
        // manager that GwShellSetup still owns.
        gwcoretest::CoreRig rig;
        rig.manager.reset(m_manager);
        const bool ok = rig.openAndDiscover();
        (void)rig.manager.release();
        // selectNode() and clearSelection() work on this selection model, which needs the tree as
        // its model before an index can become current.
        m_manager->targetManager()->selectionModel()->setModel(m_manager->targetTreeModel());
        // The tree lists the bus's gear once the discovery's update arrived.
        GW_TargetTreeModel *tree = m_manager->targetTreeModel();
        // A failed discovery returns at once without waiting. Otherwise qWaitFor() keeps handling
        // events, which lets the tree's update arrive.
        return ok && QTest::qWaitFor(
                   [this, tree] {
                       // The gear node is the first child of the first top-level row. With three
                       // gear found, the wait ends when that node has three rows. A bus with no
                       // gear never meets the condition, so the method then returns false after
                       // kWaitMs.
                       const QModelIndex gears = tree->index(0, 0, tree->index(0, 0));
                       return gearCount() > 0 && tree->rowCount(gears) == gearCount();
                   },
                   gwcoretest::kWaitMs);
    }
    // Makes the tree node at that path of rows current (the tree's click).
    Q_INVOKABLE bool selectNode(const QVariantList &rows)
    {
        // Each row is looked up below the one before: 0, 0, 2 is the third gear of the first bus.
        // Every row on the path has to exist, because an invalid index means the root to the next
        // step. An empty list clears the selection and returns false.
        QModelIndex index;
        for (const QVariant &row : rows)
            index = m_manager->targetTreeModel()->index(row.toInt(), 0, index);
        m_manager->targetManager()->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        return index.isValid();
    }
    Q_INVOKABLE void clearSelection()
    {
        m_manager->targetManager()->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    }
    // Waits until the first bus ran every job queued so far, then delivers
    // what the jobs posted to this thread.
    Q_INVOKABLE bool drainBus()
    {
        // Works on the manager's current device, so a device must be open; without one it returns
        // false at once.
        GW_DaliUniverse *bus = universe();
        if (!bus)
            return false;
        const bool idle = QTest::qWaitFor([bus] { return bus->threadPool()->activeThreadCount() == 0; },
                                          gwcoretest::kWaitMs);
        // The wait can end at its first check without handling an event, so results that the jobs
        // posted are delivered here explicitly. This also happens after a timeout, when the method
        // returns false.
        QCoreApplication::sendPostedEvents();
        return idle;
    }
    // The frames of the first bus of the one plugged device, as text.
    Q_INVOKABLE QStringList frames() const
    {
        QStringList list;
        // Reads the simulated hardware and not the manager, so it needs no open device. With no
        // DALI bus plugged the list is empty.
        if (const auto bus = simBus())
            for (const std::string &frame : bus->frameTexts())
                list << QString::fromStdString(frame);
        return list;
    }
    Q_INVOKABLE void clearFrames()
    {
        if (const auto bus = simBus())
            bus->clearFrames();
    }
    Q_INVOKABLE void setBusPowered(bool powered)
    {
        if (const auto bus = simBus()) {
            bus->setPowered(powered);
            ferrolink::sim::waitForLibraryThreads(gwcoretest::kWaitMs);
        }
    }
    // The simulated gear's memory at that short address (empty when none).
    Q_INVOKABLE QVariantMap simGear(int shortAddress) const
    {
        // QML tells this overload from the one with three arguments by the number of arguments. An
        // empty map means no bus or no gear at the address, so a document reading a key from it
        // gets undefined.
        QVariantMap m;
        const auto bus = simBus();
        const int index = bus ? bus->gearAtShortAddress(shortAddress) : -1;
        if (index < 0)
            return m;
        const ferrolink::sim::SimDaliGear::State g = bus->gear(size_t(index));
        m[QStringLiteral("minLevel")] = g.minLevel;
        m[QStringLiteral("maxLevel")] = g.maxLevel;
        m[QStringLiteral("powerOnLevel")] = g.powerOnLevel;
        m[QStringLiteral("systemFailureLevel")] = g.systemFailureLevel;
        m[QStringLiteral("fadeTime")] = g.fadeTime;
        m[QStringLiteral("fadeRate")] = g.fadeRate;
        m[QStringLiteral("extendedFadeTime")] = g.extendedFadeTime;
        m[QStringLiteral("fastFadeTime")] = g.fastFadeTime;
        m[QStringLiteral("dimmingCurve")] = g.dimmingCurve;
        m[QStringLiteral("actualLevel")] = g.actualLevel;
        m[QStringLiteral("dtr0")] = g.dtr0;
        m[QStringLiteral("dtr1")] = g.dtr1;
        m[QStringLiteral("dtr2")] = g.dtr2;
        // The position in the list is the scene number, counted from 0.
        QVariantList scenes;
        for (uint8_t level : g.scenes)
            scenes << int(level);
        m[QStringLiteral("scenes")] = scenes;
        // Four parallel lists: entry i of each belongs to scene i, so the loop has to append
        // exactly one element to every list per scene.
        QVariantList sceneColourTypes;
        QVariantList sceneColourTcs;
        QVariantList sceneColourRgbwafs;
        QVariantList sceneColourPrimaries;
        for (const ferrolink::sim::SimDaliGear::Colour &colour : g.sceneColours) {
            sceneColourTypes << int(colour.type);
            sceneColourTcs << int(colour.tc);
            QVariantList levels;
            for (uint8_t level : colour.rgbwaf)
                levels << int(level);
            // Wrapped in a QVariant so that it is added as one element. Adding a bare QVariantList
            // would join the lists: two scenes of three levels each would become six loose
            // numbers.
            sceneColourRgbwafs << QVariant(levels);
            QVariantList primaryLevels;
            for (uint16_t level : colour.primary)
                primaryLevels << int(level);
            sceneColourPrimaries << QVariant(primaryLevels);
        }
        m[QStringLiteral("sceneColourTypes")] = sceneColourTypes;
        m[QStringLiteral("sceneColourTcs")] = sceneColourTcs;
        m[QStringLiteral("sceneColourRgbwafs")] = sceneColourRgbwafs;
        m[QStringLiteral("sceneColourPrimaries")] = sceneColourPrimaries;
        m[QStringLiteral("powerOnColourType")] = g.powerOnColour.type;
        m[QStringLiteral("powerOnColourTc")] = g.powerOnColour.tc;
        // Takes an array of exactly six levels, so a change of that size in the simulator shows up
        // at compile time.
        const auto levelsOf = [](const std::array<uint16_t, 6> &levels) {
            QVariantList list;
            for (uint16_t level : levels)
                list << int(level);
            return list;
        };
        m[QStringLiteral("powerOnColourPrimaries")] = levelsOf(g.powerOnColour.primary);
        m[QStringLiteral("systemFailureColourPrimaries")] = levelsOf(g.systemFailureColour.primary);
        m[QStringLiteral("actualColourTc")] = g.actualColour.tc;
        m[QStringLiteral("actualColourType")] = g.actualColour.type;
        m[QStringLiteral("actualColourX")] = g.actualColour.x;
        QVariantList rgbwaf;
        for (uint8_t level : g.actualColour.rgbwaf)
            rgbwaf << int(level);
        m[QStringLiteral("actualColourRgbwaf")] = rgbwaf;
        QVariantList primaries;
        for (uint16_t level : g.actualColour.primary)
            primaries << int(level);
        m[QStringLiteral("actualColourPrimary")] = primaries;
        return m;
    }
    Q_INVOKABLE QObject *gearAt(int shortAddress) const
    {
        GW_DaliUniverse *bus = universe();
        // Null without a current device. The raw pointer does not keep the gear alive, so a
        // document should not use it after reset() or after the device is gone.
        return bus ? bus->getGear(shortAddress).data() : nullptr;
    }
    Q_INVOKABLE QStringList consoleLines() const
    {
        QStringList bodies;
        // Drops the first 15 characters of each line, so documents compare only the rest: a line
        // of 20 characters leaves its last 5. A change to the length of the console's line prefix
        // has to be followed here.
        for (const QString &line : m_manager->consoleManager()->allLogs())
            bodies << line.mid(15);
        return bodies;
    }
    Q_INVOKABLE void clearConsole() { m_manager->consoleManager()->clear(); }

public slots:
    // Called by QDesktopServices through the name "openUrl" given as a string in
    // applicationAvailable(). It must stay a slot with one QUrl parameter; a renamed slot would
    // still compile but no longer be called.
    void openUrl(const QUrl &url)
    {
        m_opened.append(url.toString());
        emit openedChanged();
    }

signals:
    void openedChanged();

private:
    // The first bus of the manager's current device, with null for any step that is not there yet,
    // such as the interface or its model. Callers have to test the result.
    GW_DaliUniverse *universe() const
    {
        GW_Device *device = m_manager->deviceManager()->currentDevice();
        GW_DaliInterface *dali = device ? device->getDaliInterface() : nullptr;
        return dali && dali->daliUniverseModel() ? dali->daliUniverseModel()->universeAt(0).data() : nullptr;
    }
    // Gives 0 when there is no bus, which openAndDiscover() takes as "not ready yet".
    int gearCount() const
    {
        GW_DaliUniverse *bus = universe();
        return bus ? bus->gearCount() : 0;
    }
    // Takes the first device in the order of the path uids, not in the order of plugging, and
    // passes over those without a DALI bus. The methods without a uid are therefore meant for
    // documents with one device plugged.
    std::shared_ptr<ferrolink::sim::SimDaliBus> simBus() const
    {
        for (const auto &entry : m_devices) {
            if (entry.second && entry.second->daliBus(0))
                return entry.second->daliBus(0);
        }
        return nullptr;
    }

    // Every plug method ends here, because only devices in the map can be reached by uid and
    // cleaned up by reset(). A null device gives an empty string, and a path used again replaces
    // the earlier entry.
    QString keep(const std::shared_ptr<ferrolink::sim::SimDevice> &device)
    {
        if (!device)
            return QString();
        const QString pathUid = QString::fromStdString(device->pathUid());
        m_devices[pathUid] = device;
        return pathUid;
    }

    GW_ApplicationManager *m_manager;
    // Keyed by path uid. The shared pointer keeps a device readable after it was unplugged, which
    // unplugKeepingFrames() relies on.
    std::map<QString, std::shared_ptr<ferrolink::sim::SimDevice>> m_devices;
    // Addresses in the order they were opened, collected until reset().
    QStringList m_opened;
};

// Qt Quick Test calls the slots by name: applicationAvailable() once, qmlEngineAvailable() for
// each engine, cleanupTestCase() after the last document. runDocuments() then calls finish().
class GwShellSetup : public QObject
{
    Q_OBJECT

public:
    int finish(int code)
    {
        // The earlier message handler is already back in place here, so what the teardown logs
        // does not count. With one recorded warning, code 0 becomes 1 and code 3 stays 3.
        release();
        return gwqmltest::ConsoleWarnings::verdict(code);
    }

public slots:
    void applicationAvailable()
    {
        GearwickThemeFonts::installFamilySubstitutions();
        m_animations = std::make_unique<GwTestAnimationDriver>();
        m_animations->installBeforeFirstWindow();
        // The library is reset before the manager exists, so the manager starts on a fresh one.
        // setupQmlContext() must follow before any engine comes, because qmlEngineAvailable()
        // copies from that context.
        gwcoretest::resetLibrary();
        m_manager = std::make_unique<GW_ApplicationManager>();
        m_manager->setupQmlContext();
        m_rig = std::make_unique<GwShellRig>(m_manager.get());
        // Sends these schemes to the rig, so no browser or mail program opens during the tests.
        // release() has to list the same schemes.
        for (const char *scheme : {"http", "https", "file", "ftp", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), m_rig.get(), "openUrl");
        // The device panel reports a bus status outside the table at error
        // level on purpose; the documents expect it with ignoreWarning.
        gwqmltest::ConsoleWarnings::install();
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // The tool's own context, as the application manager publishes it.
        QQmlContext *from = m_manager->engine()->rootContext();
        QQmlContext *context = engine->rootContext();
        // The values are copied but the objects behind them are shared, so a change made in one
        // document is still there in the next. A name that the manager does not publish arrives as
        // an invalid value, with no error on this side.
        for (const char *name :
             {"GW_MajorVersionStr", "GW_MinorVersionStr", "GW_BugVersionStr", "GW_BuildVersionStr", "GW_RevisionStr",
              "GW_BuildTagStr", "GW_BuildDateStr", "GW_LegalNoticesUrl", "GW_SupportUrl", "appManager", "libFrlk",
              "deviceManager", "targetManager", "targetTreeModel", "levelPresetsModel", "ConsoleManager",
              "globalToolTipManager", "DaliTypesAndConstants"})
            context->setContextProperty(QLatin1String(name), from->contextProperty(QLatin1String(name)));
        // A context property does not pass ownership: the rig outlives the engines and serves all
        // of them.
        context->setContextProperty(QStringLiteral("shellRig"), m_rig.get());
        // With GEARWICK_GEAR_SETTINGS_PNG set, the gear settings walk-through
        // saves its pictures there (the name gets a suffix per step).
        context->setContextProperty(QStringLiteral("gearSettingsShotPath"),
                                    QString::fromLocal8Bit(qgetenv("GEARWICK_GEAR_SETTINGS_PNG")));
    }

    void cleanupTestCase()
    {
        // Cleans up while the run is still going on. finish() comes only after
        // quick_test_main_with_setup() has returned, which is too late for the animation driver
        // dropped below.
        if (m_rig)
            m_rig->reset();
        m_animations.reset();
    }

private:
    void release()
    {
        // The handlers point to the rig, so they are removed before it is destroyed.
        for (const char *scheme : {"http", "https", "file", "ftp", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        if (m_rig)
            m_rig->reset();
        // The rig uses the manager through a plain pointer, also in the reset() above, so it goes
        // first.
        m_rig.reset();
        m_manager.reset();
        QCoreApplication::sendPostedEvents();
        // Deferred deletions need their own call, since the plain one before can leave them
        // pending when no event loop is running.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The simulated devices and the library's instance go last, once the manager that uses
        // them is gone.
        ferrolink::sim::unplugAll();
        Frlk_Ferrolink::destroyInstance();
    }

    // Members are destroyed in reverse order, so with this declaration order the rig goes before
    // the manager even if release() did not run.
    std::unique_ptr<GW_ApplicationManager> m_manager;
    std::unique_ptr<GwShellRig> m_rig;
    std::unique_ptr<GwTestAnimationDriver> m_animations;
};

int main(int argc, char **argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    GwShellSetup setup;
    // The set-up lives in main() and is passed by reference, so it is still there when finish()
    // tears the back end down after the run.
    return gwqmltest::runDocuments(argc, argv, "GearwickShell", setup);
}

#include "tst_GearwickShell.moc"
