/*
 * Keeps the project's stand-alone configurations and variables, builds and copies their devices
 * from the model table, turns scene entries into trigger rules, loads and saves them all, and
 * simulates the current configuration. Start and stop calls only queue requests; advance(output)
 * carries them out once per tick, then lets each controller write its playing entries into the
 * output map. The simulation state is shared with the tick, so the methods that touch it hold a
 * QTimerLocker, and these locks nest. Configurations and variables in the lists belong to the
 * manager, which deletes them when it clears the lists. While a project is read, entries find
 * their show scenes by uuid in m_loadContext, which is filled for the length of the load.
 */
#include "QtKvlStandAloneManager.h"

#include "CLedPixelUniverse.h"

#include "QKvlStyle.h"

#include "CLedPixelProfileManager.h"
#include "CMonthlyDayCode.h"
#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSADeviceUniverse.h"
#include "CSASubDevice.h"
#include "CSATrigger.h"
#include "CSATriggerAction.h"
#include "CSATriggerCondition.h"
#include "CTimeTrigger.h"
#include "CScene.h"
#include "QGlobalIni.h"
#include "QtKvlWord.h"
#include "CSAModelLimits.h"
#include "CSAVariable.h"
#include "CSAXml.h"
#include "CSceneArchi.h"
#include "CSceneDaliFiring.h"
#include "CShow.h"
#include "QTimerLocker.h"
#include "sStandAloneModelInfo.h"

#include <QColor>
#include <QDebug>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <atomic>
#include <exception>

namespace {
// Null before a manager exists and after it is gone, so users of instance() must test it, as
// forgetEntry does.
std::atomic<QtKvlStandAloneManager *> g_standAloneManagerInstance{nullptr};
} // namespace

QtKvlStandAloneManager::QtKvlStandAloneManager()
    : QObject(nullptr)
{
    setObjectName(QStringLiteral("QtKvlStandAloneManager"));
    // A manager built later takes this place over; the destructor allows for that. The destroy
    // hook is a static function and reaches the manager through this pointer.
    g_standAloneManagerInstance.store(this);
    ISAVariableList::setCurrent(this);
    m_simulatedDateTime = QDateTime::currentDateTime();
    CSAConfigScene::setDestroyHook(&QtKvlStandAloneManager::forgetEntry);
}

QtKvlStandAloneManager::~QtKvlStandAloneManager()
{
    QtKvlStandAloneManager *self = this;
    // Gives the place up only if it still holds this manager. This comes before the configurations
    // are deleted, so forgetEntry finds no instance and returns at once instead of working on a
    // manager half taken down.
    g_standAloneManagerInstance.compare_exchange_strong(self, nullptr);
    ISAVariableList::clearCurrent(this);
    clearConfigurations();
    clearVariables();
    CDmxFixtureData::deleteMap(m_scratchOutput);
}

QtKvlStandAloneManager *QtKvlStandAloneManager::instance()
{
    return g_standAloneManagerInstance.load();
}

// A negative index means the first configuration, an index past the end gives null. With three
// configurations, -1 gives number 0 and 3 gives null.
CSAConfig *QtKvlStandAloneManager::configAt(int index) const
{
    if (m_configs.isEmpty() || index >= m_configs.size())
        return nullptr;
    return m_configs.at(qMax(0, index));
}

CSAConfig *QtKvlStandAloneManager::newConfig(const QString &name, int index)
{
    auto *config = new CSAConfig(name, QColor(Qt::white), QString());
    insertConfig(config, index);
    return config;
}

void QtKvlStandAloneManager::removeConfig(CSAConfig *config)
{
    // The configuration is not deleted. Once out of the list it is no longer reached by
    // clearConfigurations, so whoever removed it has to keep or delete it.
    m_configs.removeAll(config);
}

void QtKvlStandAloneManager::setCurrentConfigIndex(int index)
{
    // An index outside the list leaves no current configuration, and advance then has nothing to
    // simulate.
    m_currentConfig = index >= 0 && index < m_configs.size() ? m_configs.at(index) : nullptr;
}

// Without a configuration the first one is used, not the current one. The list is emptied first,
// so the result replaces what the caller passed in; devices that are no controllers are left out
// and the order is kept.
void QtKvlStandAloneManager::controllerDevices(QList<CSAControllerDevice *> &devices, const CSAConfig *config) const
{
    devices.clear();
    if (!config)
        config = configAt(0);
    if (!config)
        return;
    for (int i = 0; i < config->deviceCount(); ++i) {
        if (auto *c = dynamic_cast<CSAControllerDevice *>(config->deviceAt(i)))
            devices.append(c);
    }
}

void QtKvlStandAloneManager::insertDeviceIntoConfig(CSAConfig *config, CSADeviceInterface *device, int index)
{
    if (!config || !device)
        return;
    config->insertDevice(device, index);
    // The configuration takes any CSADeviceInterface, but only a CSADevice has an owner to set.
    // Removing resets it, so owner() follows the membership.
    if (auto *d = dynamic_cast<CSADevice *>(device))
        d->setOwner(config);
}

void QtKvlStandAloneManager::removeDeviceFromConfig(CSAConfig *config, CSADeviceInterface *device)
{
    if (!config || !device)
        return;
    config->removeDevice(device);
    if (auto *d = dynamic_cast<CSADevice *>(device))
        d->setOwner(nullptr);
}

void QtKvlStandAloneManager::insertPageIntoDevice(CSAControllerDevice *device, CSADevicePage *page, int index)
{
    if (!device || !page)
        return;
    device->insertPage(page, index);
    // The back pointer is what leads from an entry to its controller (entry, page, device) when a
    // scene is started or a rule is built, so it has to be set and cleared along with the list.
    page->setDevice(device);
}

void QtKvlStandAloneManager::removePageFromDevice(CSAControllerDevice *device, CSADevicePage *page)
{
    if (!device || !page)
        return;
    device->removePage(page);
    page->setDevice(nullptr);
}

namespace {
// A leader recomputes the ports of its followers when one comes back.
void refollow(CSADevice *device)
{
    CSADeviceInterface *leader = device->leaderDevice();
    if (!leader)
        return;
    // The position is read before the follower is taken out, so that it comes back to the same
    // place and the order of the followers stays.
    const int i = leader->indexOfFollower(device);
    leader->removeFollower(device);
    leader->addFollower(device, i);
}
} // namespace

void QtKvlStandAloneManager::insertUniverseIntoDevice(CSADevice *device, CSADeviceUniverse *universe, int index)
{
    if (!device || !universe)
        return;
    device->insertUniverse(universe, index);
    // The leader has worked out the follower's ports from the old set of universes, so this has to
    // follow the change.
    refollow(device);
}

void QtKvlStandAloneManager::removeUniverseFromDevice(CSADevice *device, CSADeviceUniverse *universe)
{
    if (!device || !universe)
        return;
    device->removeUniverse(universe);
    refollow(device);
}

void QtKvlStandAloneManager::insertConfig(CSAConfig *config, int index)
{
    // A null or a configuration already in the list changes nothing, so no configuration is
    // listed, and later deleted, twice. An index out of range appends: with two configurations, -1
    // and 5 both become 2.
    if (!config || m_configs.contains(config))
        return;
    if (index < 0 || index > m_configs.size())
        index = m_configs.size();
    config->setManager(this);
    m_configs.insert(index, config);
}

void QtKvlStandAloneManager::clearConfigurations()
{
    // The tick may be simulating these configurations.
    QTimerLocker lock(QStringLiteral("QtKvlStandAloneManager::clearConfigurations"));
    // The requests hold plain pointers to entries of these configurations, so they go first.
    m_pendingRequests.clear();
    m_currentConfig = nullptr;
    // The member list is emptied before the objects are deleted, so that code called from a
    // destructor and walking m_configs, such as forgetEntry, does not meet a configuration that is
    // being deleted.
    const QList<CSAConfig *> configs = m_configs;
    m_configs.clear();
    qDeleteAll(configs);
}

CSAVariable *QtKvlStandAloneManager::variableAt(int index) const
{
    return index >= 0 && index < m_variables.size() ? m_variables.at(index) : nullptr;
}

void QtKvlStandAloneManager::insertVariable(CSAVariable *variable, int index)
{
    if (!variable || m_variables.contains(variable))
        return;
    if (index < 0 || index > m_variables.size())
        index = m_variables.size();
    m_variables.insert(index, variable);
}

int QtKvlStandAloneManager::indexOfVariable(const CSAVariable *variable) const
{
    for (int i = 0; i < m_variables.size(); ++i) {
        if (m_variables.at(i) == variable)
            return i;
    }
    return -1;
}

// Tells whether the variable was in the list. As with removeVariable, it is not deleted and leaves
// the manager's ownership.
bool QtKvlStandAloneManager::takeVariable(CSAVariable *variable)
{
    return m_variables.removeAll(variable) > 0;
}

void QtKvlStandAloneManager::removeVariable(CSAVariable *variable)
{
    m_variables.removeAll(variable);
}

// The device type is the index into the model table, and a type outside it gives null. The pointer
// leads into the table itself, so it is good only as long as the table is not changed.
const sStandAloneModelInfo *QtKvlStandAloneManager::modelInfo(int deviceType) const
{
    return deviceType >= 0 && deviceType < m_modelTable.size() ? &m_modelTable.at(deviceType) : nullptr;
}

int QtKvlStandAloneManager::deviceIconGlyph(int kind, int family)
{
    switch (kind) {
    case CSADeviceInterface::ControllerRole:
        switch (family) {
        case 0: return 126;
        case 1: return 127;
        case 2: return 128;
        case 3: return 124;
        case 4:
        case 5: return 125;
        default: return 213;
        }
    case CSADeviceInterface::TouchRole:
        return 130;
    default:
        return family == 5 ? 125 : 123;
    }
}

QIcon QtKvlStandAloneManager::deviceIcon(const CSADeviceInterface *device) const
{
    QKvlStyle *style = QKvlStyle::instance();
    if (!device || !style)
        return QIcon();
    int family = -1;
    if (auto *d = dynamic_cast<const CSADevice *>(device)) {
        family = d->deviceFamily();
        // The device's own family comes first and the model table fills in for -1. If that fails
        // too, a controller gets the glyph 213 and any device other than a controller or touch
        // panel gets 123.
        if (family == -1) {
            if (const sStandAloneModelInfo *info = modelInfo(d->deviceType()))
                family = info->family;
        }
    }
    return style->icon(deviceIconGlyph(device->role(), family), false);
}

// The capability queries below all go through here. A null device, one that is no CSADevice and a
// type missing from the table all give null, which the queries answer with false or 0.
const sStandAloneModelInfo *QtKvlStandAloneManager::modelOf(const CSADeviceInterface *device) const
{
    auto *d = dynamic_cast<const CSADevice *>(device);
    return d ? modelInfo(d->deviceType()) : nullptr;
}

bool QtKvlStandAloneManager::hasAudioBeatInput(const CSADeviceInterface *device) const
{
    const sStandAloneModelInfo *m = modelOf(device);
    return m && m->audioBeat;
}

bool QtKvlStandAloneManager::supportsConnectionKind(const CSADeviceInterface *device, int kind) const
{
    const sStandAloneModelInfo *m = modelOf(device);
    return m && m->connectionKinds.contains(kind);
}

bool QtKvlStandAloneManager::hasButtons(const CSADeviceInterface *device) const
{
    const sStandAloneModelInfo *m = modelOf(device);
    return m && !m->buttonLabels.isEmpty();
}

bool QtKvlStandAloneManager::canHaveSubDevices(const CSADeviceInterface *device) const
{
    const sStandAloneModelInfo *m = modelOf(device);
    return m && (m->artNetSubUniverses >= 1 || m->sacnSubUniverses >= 1);
}

bool QtKvlStandAloneManager::hasInputPorts(const CSADeviceInterface *device) const
{
    const sStandAloneModelInfo *m = modelOf(device);
    return m && m->inputPorts;
}

bool QtKvlStandAloneManager::hasScenePriority(const CSADeviceInterface *device) const
{
    const sStandAloneModelInfo *m = modelOf(device);
    return m && m->scenePriority;
}

bool QtKvlStandAloneManager::supportsRdm(const CSADeviceInterface *device) const
{
    const sStandAloneModelInfo *m = modelOf(device);
    return m && m->rdm;
}

bool QtKvlStandAloneManager::hasRgbwMode(const CSADeviceInterface *device) const
{
    const sStandAloneModelInfo *m = modelOf(device);
    return m && m->rgbwMode;
}

bool QtKvlStandAloneManager::hasLargeMemory(const CSADeviceInterface *device) const
{
    const sStandAloneModelInfo *m = modelOf(device);
    return m && m->largeMemory;
}

bool QtKvlStandAloneManager::hasShowMemory(const CSADeviceInterface *device) const
{
    const sStandAloneModelInfo *m = modelOf(device);
    return m && m->showMemory;
}

bool QtKvlStandAloneManager::supportsStartSceneMode(const CSADeviceInterface *device, int mode) const
{
    const sStandAloneModelInfo *m = modelOf(device);
    // The mode is the position in the model's list of start modes, so a mode past its end counts
    // as not supported. syncFlag treats its index the same way.
    return m && mode >= 0 && mode < m->startSceneModes.size() && m->startSceneModes.at(mode);
}

bool QtKvlStandAloneManager::syncFlag(const CSADeviceInterface *device, int index) const
{
    const sStandAloneModelInfo *m = modelOf(device);
    return m && index >= 0 && index < m->syncFlags.size() && m->syncFlags.at(index);
}

bool QtKvlStandAloneManager::hasClock(const CSADeviceInterface *device) const
{
    const sStandAloneModelInfo *m = modelOf(device);
    return m && m->clock;
}

bool QtKvlStandAloneManager::supportsVariables(const CSADeviceInterface *device) const
{
    const sStandAloneModelInfo *m = modelOf(device);
    return m && m->variables;
}

bool QtKvlStandAloneManager::supportsCloud(const CSADeviceInterface *device) const
{
    const sStandAloneModelInfo *m = modelOf(device);
    return m && m->cloud;
}

int QtKvlStandAloneManager::maxRemoteExtraColors(const CSADeviceInterface *device) const
{
    const sStandAloneModelInfo *m = modelOf(device);
    return m ? m->maxRemoteExtraColors : 0;
}

// 0 means no restriction. A model without a zone per page gives 1 when its first sync flag is set.
// A model with a zone per page gives 2 as soon as one zone has more than SyncSceneLimit entries;
// exactly that many are still accepted.
int QtKvlStandAloneManager::sceneSyncRestriction(const CSADeviceInterface *device) const
{
    auto *controller = dynamic_cast<const CSAControllerDevice *>(device);
    if (!controller || controller->role() != CSADeviceInterface::ControllerRole)
        return 0;
    if (!sStandAloneModelInfo::hasZonePerPage(controller->deviceType()))
        return syncFlag(controller, 0) ? 1 : 0;
    // Counted per zone and not per page: two pages on the same zone add up. Pages without a zone
    // share the null key and are counted together.
    QHash<const CArea *, int> perZone;
    for (int p = 0; p < controller->pageCount(); ++p) {
        const CSADevicePage *page = controller->pageAt(p);
        for (int e = 0; e < page->sceneCount(); ++e) {
            if (++perZone[page->zone()] > SyncSceneLimit)
                return 2;
        }
    }
    return 0;
}

// An empty list passes, even without a page, as there is no scene to disagree. A null scene or
// page fails as soon as there is a scene to test.
bool QtKvlStandAloneManager::scenesInPageArea(const QList<CSceneArchi *> &scenes, const CSADevicePage *page) const
{
    for (const CSceneArchi *scene : scenes) {
        if (!scene || !page || scene->area() != page->zone())
            return false;
    }
    return true;
}

QList<int> QtKvlStandAloneManager::dmxInUniversesOfTriggers(const CSAControllerDevice *device) const
{
    QList<int> universes;
    if (!device)
        return universes;
    // Types 21 and 22 are the conditions whose DMX input is read here. Events and further
    // conditions go through the same test, and a universe named by several rules is listed once,
    // in the order met.
    auto take = [&universes](const CSATriggerCondition *c) {
        if (c && (c->type() == 21 || c->type() == 22) && !universes.contains(c->dmxIn().universe()))
            universes.append(c->dmxIn().universe());
    };
    for (int t = 0; t < device->triggerCount(false); ++t) {
        const CSATrigger *rule = device->triggerAt(t);
        if (!rule || !rule->isActive())
            continue;
        take(rule->event());
        for (int c = 0; c < rule->conditionCount(); ++c)
            take(rule->conditionAt(c));
    }
    return universes;
}

QString QtKvlStandAloneManager::letterPageName(int index, int letters)
{
    if (letters <= 0)
        letters = 26;
    // The letter starts again after the given number of letters and the bank number tells the
    // rounds apart. With 4 letters, index 5 gives 5 % 4 = 1, so B, and bank 5 / 4 = 1, so the page
    // is "B2". The first round carries no number.
    const QChar letter(QLatin1Char('A').unicode() + (index % letters) % 26);
    const int bank = index / letters;
    const QString suffix = bank == 0 ? QString(letter) : QStringLiteral("%1%2").arg(letter).arg(bank + 1);
    return QStringLiteral("%1 %2").arg(QtKvlWord::tr(QStringLiteral("Page")), suffix);
}

CSADeviceUniverse *QtKvlStandAloneManager::newModelPort(int index, int output)
{
    // An LED-pixel output carries its driver settings, as a read one does.
    CSADeviceUniverse *port = output == CSADeviceUniverse::LedPixel ? new CLedPixelUniverse(index, index)
                                                                    : new CSADeviceUniverse(index, 1, output, index);
    // A relay port drives a relay fixture the user chooses: none yet.
    if (output == CSADeviceUniverse::Relay)
        port->setTargetText(QStringLiteral("-1"));
    return port;
}

// The arguments count only for a type the model table does not know; otherwise pages and ports
// come from the model. The caller owns the result, which belongs to no configuration yet.
CSAControllerDevice *QtKvlStandAloneManager::newControllerDevice(int type, int universeCount, int pageCount) const
{
    const QString name = QStringLiteral("%1 %2").arg(QtKvlWord::tr(QStringLiteral("New")), deviceModelName(type));
    auto *c = new CSAControllerDevice(nullptr, name, QString());
    c->setDeviceType(type);
    c->setCurrentIdType(sStandAloneModelInfo::isIpNode(type) ? 1 : 0);
    const sStandAloneModelInfo *model = modelInfo(type);
    int pages = qBound(1, pageCount, int(CSAModelLimits::MaxPages));
    int letters = pages;
    int startScene = -1;
    int sceneSlots = 0;
    // The position in this array is the output kind: 0 DMX, 1 Art-Net, 2 sACN, 3 relay, 4 DALI, 5
    // LED-pixel. The same number goes to setPortSetting and newModelPort, so the order must not
    // change. A negative universe count becomes 0.
    int counts[6] = {qBound(0, universeCount, int(CSAModelLimits::MaxUniverses)), 0, 0, 0, 0, 0};
    if (model) {
        c->setPortCount(model->portCount);
        c->setModelTextCount(model->buttonLabels.size());
        for (int i = 0; i < model->buttonLabels.size(); ++i)
            c->setModelText(i, model->buttonLabels.at(i));
        c->setNativeTsa(model->engineKind == 2);
        c->setStopLoopedScenesAtEnd(model->engineKind == 0);
        c->setMaxZones(model->zoneLimit);
        c->setMaxScenes(model->sceneLimit);
        c->setPagesAreZones(model->letterPages ? 0 : 1);
        // For pages named by letters the zone limit is the number of letters in a round. With a
        // limit of 5, the sixth page (index 5) is "Page A2".
        letters = model->zoneLimit;
        pages = qBound(1, model->pageCount, int(CSAModelLimits::MaxPages));
        const int modelCounts[6] = {model->dmxUniverses, model->artNetUniverses, model->sacnUniverses,
                                    model->relayPorts,   model->daliBuses,       model->ledPixelOutputs};
        for (int k = 0; k < 6; ++k) {
            // Art-Net and sACN counts are recorded here too, although no port is made for them
            // below.
            counts[k] = qBound(0, modelCounts[k], int(CSAModelLimits::MaxUniverses));
            c->setPortSetting(k, counts[k]);
        }
        // The first start mode the model allows, or -1 when it allows none.
        startScene = model->startSceneModes.indexOf(true);
        sceneSlots = model->sceneSlots;
    }
    for (int i = 0; i < pages; ++i) {
        const QString pageName = c->pagesAreZones() == 1
                                     ? QStringLiteral("%1 %2").arg(QtKvlWord::tr(QStringLiteral("Zone"))).arg(i + 1)
                                     : letterPageName(i, letters);
        auto *page = new CSADevicePage(c, pageName, sceneSlots);
        page->setStartScene(startScene, nullptr);
        c->insertPage(page, -1);
        page->setDevice(c);
    }
    // DMX, relay, DALI and LED-pixel ports; a controller reaches Art-Net
    // and sACN through its nodes.
    for (int output : {0, 3, 4, 5}) {
        // The limit holds for all kinds together, tested before each port. When it is reached, the
        // kinds late in the list lose their ports first.
        for (int j = 0; j < counts[output] && c->universeCount(true) < CSAModelLimits::MaxUniverses; ++j)
            c->insertUniverse(newModelPort(j, output), -1);
    }
    return c;
}

CSASubDevice *QtKvlStandAloneManager::newSubDevice(int type, int universeCount) const
{
    // Only network nodes can be sub devices. Any other type gives null, which callers have to
    // expect.
    if (!sStandAloneModelInfo::isNetworkNode(type))
        return nullptr;
    const QString name = QStringLiteral("%1 %2").arg(QtKvlWord::tr(QStringLiteral("New")), deviceModelName(type));
    auto *d = new CSASubDevice(nullptr, name, QString());
    d->setDeviceType(type);
    d->setCurrentIdType(type == sStandAloneModelInfo::NetworkNode ? 0 : 1);
    const sStandAloneModelInfo *model = modelInfo(type);
    const int limit = CSAModelLimits::MaxUniverses;
    int count = qBound(0, universeCount, limit);
    // Numbered by output kind as in newControllerDevice. Entry 0 stays unused, since count holds
    // the DMX universes.
    int others[6] = {0, 0, 0, 0, 0, 0};
    if (model) {
        count = qBound(0, model->dmxUniverses, limit);
        const int modelCounts[6] = {0, model->artNetUniverses, model->sacnUniverses,
                                    model->relayPorts, model->daliBuses, model->ledPixelOutputs};
        for (int k = 1; k < 6; ++k) {
            others[k] = qBound(0, modelCounts[k], limit);
            d->setPortSetting(k, others[k]);
        }
    }
    auto add = [d, limit](int n, int output) {
        for (int j = 0; j < n && d->universeCount(true) < limit; ++j)
            d->insertUniverse(newModelPort(j, output), -1);
    };
    // sACN ports are made only for a node without DMX universes: one with 2 DMX and 4 sACN
    // universes gets its 2 DMX ports, one with none and 4 gets the 4 sACN ports. Art-Net universes
    // are kept as a setting and get no port.
    if (count != 0)
        add(count, 0);
    else
        add(others[2], 2);
    add(others[3], 3);
    add(others[4], 4);
    add(others[5], 5);
    return d;
}

CSAConfigScene *QtKvlStandAloneManager::newConfigScene(CScene *scene, float compression) const
{
    auto *entry = new CSAConfigScene(scene, kindOfScene(scene));
    // A negative compression keeps the value the entry was built with; duplicateDevice passes -1
    // and sets it with the other settings.
    if (compression >= 0)
        entry->setCompression(compression);
    return entry;
}

CSATrigger *QtKvlStandAloneManager::copyTriggerForDevice(const CSATrigger *rule, CSAControllerDevice *controller) const
{
    if (!rule)
        return nullptr;
    // Taken from the original, since the copy is given its new device before the zones are moved.
    const CSAControllerDevice *old = rule->device();
    auto *copy = new CSATrigger(*rule);
    copy->setDevice(controller);
    // Pages are matched by position: a zone that was page 2 of the old device becomes page 2 of
    // the new one. Without an old or a new device the zone is dropped rather than left on a page
    // of another controller.
    auto moved = [old, controller](CSADevicePage *page) -> CSADevicePage * {
        if (!page || !old || !controller)
            return nullptr;
        return controller->pageAt(old->indexOfPage(page));
    };
    if (copy->event() && copy->event()->zone())
        copy->event()->setZone(moved(copy->event()->zone()));
    for (int i = 0; i < copy->conditionCount(); ++i) {
        CSATriggerCondition *c = copy->conditionAt(i);
        if (c->zone())
            c->setZone(moved(c->zone()));
    }
    for (int i = 0; i < copy->actionCount(); ++i) {
        CSATriggerAction *a = copy->actionAt(i);
        if (a->zone())
            a->setZone(moved(a->zone()));
    }
    return copy;
}

// Works in passes: an empty device of the wanted type, its pages with their entries, the links
// between entries, then ports, device settings and rules. The later passes look up pages and
// entries of the copy, so these have to exist by then. The caller owns the result.
CSAControllerDevice *QtKvlStandAloneManager::duplicateDevice(const CSAControllerDevice *source, int type,
                                                             bool clearIdentity) const
{
    if (!source)
        return nullptr;
    if (type < 0)
        type = source->deviceType();
    CSAControllerDevice *copy = newControllerDevice(type, -1, 1);
    // The entries find their zones through the configuration.
    copy->setOwner(source->owner());
    // The type may differ from the source's, so only the pages both devices have are copied.
    const int pages = qMin(copy->pageCount(), source->pageCount());
    for (int j = 0; j < pages; ++j) {
        const CSADevicePage *from = source->pageAt(j);
        CSADevicePage *to = copy->pageAt(j);
        CSADevicePageSettings pageSettings;
        from->getSettings(pageSettings);
        to->applySettings(pageSettings);
        for (int e = 0; e < from->sceneCount(); ++e) {
            const CSAConfigScene *entry = from->sceneAt(e);
            CSAConfigScene *dup = newConfigScene(entry->scene(), -1);
            CSAConfigSceneSettings settings;
            entry->getSettings(settings);
            // The settings read from the source name the source's page and triggers. The page is
            // replaced, and the time triggers are built anew from their text, so the copy has
            // objects of its own.
            settings.page = to;
            settings.triggers.clear();
            dup->applySettings(settings);
            for (int t = 0; t < entry->triggerCount(); ++t)
                dup->insertTrigger(new CTimeTrigger(entry->triggerAt(t)->toString()), -1);
            to->addScene(dup, -1);
        }
    }
    // Links point at the copy's entries of the same show scenes, or nowhere.
    auto counterpart = [copy](const CSAConfigScene *entry) -> CSAConfigScene * {
        if (!entry || !entry->scene())
            return nullptr;
        // Entries are matched by the show scene they carry. If no page of the copy holds that
        // scene, the result is null and the link is cleared.
        CSADevicePage *page = copy->pageOfScene(entry->scene());
        return page ? page->entryOfScene(entry->scene()) : nullptr;
    };
    // A separate pass, because an entry may jump to one further down or on a later page, which did
    // not exist while the pages were being filled.
    for (int j = 0; j < copy->pageCount(); ++j) {
        CSADevicePage *page = copy->pageAt(j);
        for (int e = 0; e < page->sceneCount(); ++e) {
            CSAConfigScene *entry = page->sceneAt(e);
            if (entry->jumpScene())
                entry->setJumpScene(counterpart(entry->jumpScene()));
        }
        page->setStartScene(page->startScene(), counterpart(page->startEntry()));
    }
    // Ports are matched by position, and those only one of the devices has are left alone.
    const int universes = qMin(copy->universeCount(true), source->universeCount(true));
    for (int j = 0; j < universes; ++j) {
        CSADeviceUniverseSettings settings;
        source->universeAt(j)->getSettings(settings);
        copy->universeAt(j)->applySettings(settings);
    }
    CSAControllerDeviceSettings settings;
    source->getSettings(settings);
    // The copy starts inactive, whatever the source is. With clearIdentity it also loses serial
    // number and address, so that it does not claim the source's hardware.
    settings.active = false;
    if (clearIdentity) {
        settings.currentIdType = 0;
        settings.serial.clear();
        settings.address.clear();
    }
    copy->applySettings(settings, false);
    // Comes last because copyTriggerForDevice looks the zones up among the pages of the copy.
    for (int t = 0; t < source->triggerCount(false); ++t)
        copy->insertTrigger(copyTriggerForDevice(source->triggerAt(t), copy), -1);
    return copy;
}

bool QtKvlStandAloneManager::addSceneToPage(CSAConfigScene *entry, CSADevicePage *page, int index)
{
    // The page may refuse the entry. Its page pointer is then left untouched and the entry stays
    // with the caller.
    if (!entry || !page || !page->addScene(entry, index))
        return false;
    entry->setPage(page);
    return true;
}

void QtKvlStandAloneManager::removeSceneFromPage(CSAConfigScene *entry, CSADevicePage *page)
{
    if (!entry || !page)
        return;
    page->removeScene(entry);
    // From here on the entry no longer leads to a controller. If it is still playing, advance
    // finds it through the playing lists of the devices.
    entry->setPage(nullptr);
}

namespace {

// A rule that starts the entry on its page.
CSATrigger *startingRule(const QString &name, int kind, const CSAConfigScene *target, CSAControllerDevice *device)
{
    auto *rule = new CSATrigger(name, kind);
    rule->setActive(true);
    rule->setDevice(device);
    auto *action = new CSATriggerAction(4);
    // The zone of the action is the page of the scene to start, which for a jump need not be the
    // page of the scene that ends. Type 4 is one of the types triggersOfDeviceOnDate counts as
    // acting on a scene.
    action->setZone(target ? target->page() : nullptr);
    action->setScene(target);
    rule->addAction(action, -1);
    return rule;
}

QString sceneNameOf(const CSAConfigScene *entry)
{
    return entry && entry->scene() ? entry->scene()->getName() : QString();
}

} // namespace

// Replaces the content of rules with new rules the caller owns: time rules, then a port rule, then
// a jump rule. The allowances are budgets a caller can carry from entry to entry, with -1 for no
// limit. With a time allowance of 2, an entry with three time triggers gets two rules and leaves
// 0, so the next entry gets none.
void QtKvlStandAloneManager::buildSceneTriggers(QList<CSATrigger *> &rules, const CSAConfigScene *entry,
                                                bool timeOnly, int &timeAllowance, int &portAllowance) const
{
    rules.clear();
    if (!entry)
        return;
    const QString name = sceneNameOf(entry);
    CSADevicePage *page = entry->page();
    CSAControllerDevice *device = page ? page->device() : nullptr;
    // Starting from -1 the countdown moves away from 0, so the test does not stop the loop.
    for (int i = 0; i < entry->triggerCount() && timeAllowance != 0; ++i) {
        CSATrigger *rule = startingRule(QtKvlWord::tr(QStringLiteral("Time trigger")) + QStringLiteral(": ") + name,
                                        CSATrigger::TimeTrigger, entry, device);
        rule->event()->setType(CSATriggerCondition::Time);
        rule->event()->setTimeText(entry->triggerAt(i)->toString());
        rules.append(rule);
        --timeAllowance;
    }
    if (timeOnly)
        return;
    // Unlike the time allowance, -1 is tested by itself here and is not counted down.
    if (entry->port() > 0 && (portAllowance > 0 || portAllowance == -1)) {
        CSATrigger *rule = startingRule(QtKvlWord::tr(QStringLiteral("Port trigger")) + QStringLiteral(": ") + name,
                                        CSATrigger::PortTrigger, entry, device);
        rule->event()->setType(CSATriggerCondition::PortPressed);
        CSAPortTrigger port;
        port.setPortCount(device ? device->portCount() : 0);
        port.setValueOfAllPorts(uint16_t(entry->port()));
        rule->event()->setPort(port);
        rules.append(rule);
        if (portAllowance > 0)
            --portAllowance;
    }
    // A jump needs an end to happen at: an entry with loop count 0, without release mode or
    // without a jump mode gets no rule. Neither does one without a page, since neighbours are
    // looked up there.
    if (entry->loopCount() != 0 && entry->releaseMode() && entry->jumpMode() != CSAConfigScene::JumpNone && page) {
        const CSAConfigScene *target = nullptr;
        QString suffix;
        const int at = page->indexOfEntry(entry);
        const int count = page->sceneCount();
        // Previous and next wrap round the page. With three entries, previous from 0 gives 2 and
        // next from 2 gives 0; a single entry is its own neighbour and starts again. advance picks
        // the next scene by the same rule, so keep the two alike.
        switch (entry->jumpMode()) {
        case CSAConfigScene::JumpPrevious:
            target = page->sceneAt(at <= 0 ? count - 1 : at - 1);
            suffix = QtKvlWord::tr(QStringLiteral("Previous"));
            break;
        case CSAConfigScene::JumpNext:
            target = page->sceneAt(at >= count - 1 ? 0 : at + 1);
            suffix = QtKvlWord::tr(QStringLiteral("Next"));
            break;
        default:
            target = entry->jumpScene();
            suffix = sceneNameOf(target);
            break;
        }
        // The event names the scene that ends, the action made by startingRule the one that
        // starts. A jump to a scene that is not set makes no rule.
        if (target) {
            CSATrigger *rule = startingRule(QtKvlWord::tr(QStringLiteral("Jump")) + QStringLiteral(": ") + name
                                                + QStringLiteral(" > ") + suffix,
                                            CSATrigger::Jump, target, device);
            rule->event()->setType(CSATriggerCondition::SceneEnding);
            rule->event()->setZone(page);
            rule->event()->setScene(entry);
            rules.append(rule);
        }
    }
}

QList<CSATrigger *> QtKvlStandAloneManager::sceneTriggers(const CSAConfigScene *entry, bool timeOnly) const
{
    QList<CSATrigger *> rules;
    int timeAllowance = -1;
    int portAllowance = -1;
    buildSceneTriggers(rules, entry, timeOnly, timeAllowance, portAllowance);
    return rules;
}

// The rules come page after page in the order of the entries, without any limit on their number,
// and all of them are new objects on each call.
QList<CSATrigger *> QtKvlStandAloneManager::deviceSceneTriggers(const CSAControllerDevice *device,
                                                                bool timeOnly) const
{
    QList<CSATrigger *> rules;
    if (!device)
        return rules;
    for (int p = 0; p < device->pageCount(); ++p) {
        const CSADevicePage *page = device->pageAt(p);
        for (int e = 0; e < page->sceneCount(); ++e)
            rules += sceneTriggers(page->sceneAt(e), timeOnly);
    }
    return rules;
}

void QtKvlStandAloneManager::rebuildDeviceTriggers(CSAControllerDevice *device) const
{
    if (!device)
        return;
    // Rules the user made stay; only those derived from entries go.
    for (int i = device->triggerCount(false) - 1; i >= 0; --i) {
        CSATrigger *rule = device->triggerAt(i);
        if (rule->isUserRule())
            continue;
        device->removeTrigger(rule);
        delete rule;
    }
    // Only time rules are put back. The device takes them over, and the next rebuild deletes them
    // again as rules that are not the user's.
    for (CSATrigger *rule : deviceSceneTriggers(device, true))
        device->insertTrigger(rule, -1);
}

void QtKvlStandAloneManager::clearVariables()
{
    const QList<CSAVariable *> variables = m_variables;
    m_variables.clear();
    qDeleteAll(variables);
}

void QtKvlStandAloneManager::releaseProject(const void *owner)
{
    // The owner is compared as a bare address. A project that is released after another one has
    // taken over must not clear the new one's data.
    if (!owner || owner != m_project)
        return;
    m_project = nullptr;
    clearConfigurations();
    clearVariables();
}

bool QtKvlStandAloneManager::save(QXmlStreamWriter &writer)
{
    // The first section that fails ends the saving. The reading side goes by the element names, so
    // load takes the sections in any order.
    return saveVariables(writer) && saveConfigs(writer) && saveLedPixelProfiles(writer);
}

bool QtKvlStandAloneManager::saveLedPixelProfiles(QXmlStreamWriter &writer)
{
    CLedPixelProfileManager *profiles = CLedPixelProfileManager::instance();
    // Without a profile manager there is nothing to write, which counts as success. The writer's
    // own error state is tested as well, since it can fail behind a call that returned true.
    return !profiles || (profiles->saveUserProfiles(&writer) && !writer.hasError());
}

bool QtKvlStandAloneManager::loadLedPixelProfiles(QXmlStreamReader &reader)
{
    CLedPixelProfileManager *profiles = CLedPixelProfileManager::instance();
    if (!profiles) {
        // The section has to be passed even when nobody can take it, or the caller would go on
        // reading inside it.
        reader.skipCurrentElement();
        return true;
    }
    const bool ok = profiles->loadUserProfiles(&reader);
    // A count of 0 reads no entry and leaves the reader on the section.
    if (reader.isStartElement() && reader.name() == QLatin1String("KVLSPIPROFILES"))
        reader.skipCurrentElement();
    return ok;
}

// Needed before the sections are read one by one: loadVariables and loadConfigs add to the lists
// without clearing them. The owner is noted last, so that releaseProject can later be matched with
// it.
void QtKvlStandAloneManager::beginProjectLoad(const void *owner)
{
    clearConfigurations();
    clearVariables();
    if (CLedPixelProfileManager *profiles = CLedPixelProfileManager::instance())
        profiles->clearAssignments();
    setProject(owner);
}

void QtKvlStandAloneManager::reset()
{
    clearConfigurations();
    m_clockRunning = false;
    m_simulatedDateTime = QDateTime::currentDateTime();
    if (CLedPixelProfileManager *profiles = CLedPixelProfileManager::instance())
        profiles->clearAssignments();
    // clearConfigurations has left no current configuration, so the new one is made current by
    // hand; the user thus starts with one empty configuration.
    CSAConfig *config = newConfig(QtKvlWord::tr(QStringLiteral("Config")) + QStringLiteral(" 1"), -1);
    m_currentConfig = config;
}

bool QtKvlStandAloneManager::saveVariables(QXmlStreamWriter &writer)
{
    return CSAXml::writeCountedList(writer, "KVLVARIABLES", m_variables.size(), m_variables,
                                    [&writer](CSAVariable *v) { return v->save(writer); });
}

bool QtKvlStandAloneManager::saveConfigs(QXmlStreamWriter &writer)
{
    return CSAXml::writeCountedList(writer, "KVLTLCONFIGS", m_configs.size(), m_configs,
                                    [&writer](CSAConfig *c) { return c->save(writer); });
}

bool QtKvlStandAloneManager::loadVariables(QXmlStreamReader &reader)
{
    try {
        CSAXml::CountedList list(reader, "KVLVARIABLES", "KVLVARIABLE", "variables");
        if (list.skipIfNoneAnnounced())
            return true;
        int read = 0;
        while (list.nextElement()) {
            // Counts each element, also those beyond the limit, because the result compares the
            // number with the count announced in the file. A file with too many variables is cut
            // short but does not fail for that reason.
            ++read;
            if (m_variables.size() < CSAModelLimits::MaxVariables) {
                auto *v = new CSAVariable(QString(), 0);
                v->load(reader);
                m_variables.append(v);
            } else {
                qWarning() << "QtKvlStandAloneManager::loadVariables: more than" << CSAModelLimits::MaxVariables
                           << "variables, the rest is left out";
            }
            reader.skipCurrentElement();
        }
        return list.agrees(read);
    } catch (const std::exception &) {
        // The variables read before the exception stay in the list.
        qWarning() << "QtKvlStandAloneManager::loadVariables";
        return false;
    }
}

void QtKvlStandAloneManager::setLoadContext(const QList<CScene *> &scenes)
{
    m_loadContext.clear();
    for (CScene *s : scenes) {
        // Null scenes are left out. If two scenes share a uuid, the later one replaces the
        // earlier.
        if (s)
            m_loadContext.insert(s->getUuid(), s);
    }
}

bool QtKvlStandAloneManager::loadConfigs(QXmlStreamReader &reader, const QList<CScene *> &scenes)
{
    setLoadContext(scenes);
    const bool result = readConfigs(reader);
    // readConfigs catches its exceptions, so this line is reached after a failed read too. The
    // scenes belong to the show and must not be kept beyond the load.
    m_loadContext.clear();
    // A current configuration chosen earlier is kept; load, in contrast, makes the first one
    // current.
    if (!m_currentConfig && !m_configs.isEmpty())
        m_currentConfig = m_configs.first();
    return result;
}

bool QtKvlStandAloneManager::readConfigs(QXmlStreamReader &reader)
{
    bool result = true;
    try {
        qDebug() << "----------------";
        // Without this setting, devices come out of the file inactive.
        const bool autoOpen = QGlobalIni().value(QStringLiteral("devices/autoOpenDevices"), false).toBool();
        CSAXml::CountedList list(reader, "KVLTLCONFIGS", "KVLTLCONFIG", "configs");
        if (list.skipIfNoneAnnounced())
            return true;
        int read = 0;
        while (list.nextElement()) {
            // Configurations beyond the limit are counted as well, though skipped, so that the
            // comparison with the announced count holds.
            ++read;
            if (m_configs.size() >= CSAModelLimits::MaxConfigs) {
                qWarning() << "QtKvlStandAloneManager::loadConfigs: more than" << CSAModelLimits::MaxConfigs
                           << "configurations, the rest is left out";
                reader.skipCurrentElement();
                continue;
            }
            auto *config = new CSAConfig(QString(), QColor(Qt::white), QString());
            // Set before load, so that the manager is already known while the configuration reads
            // its content.
            config->setManager(this);
            config->load(reader);
            for (int i = 0; i < config->deviceCount(); ++i) {
                if (auto *c = dynamic_cast<CSAControllerDevice *>(config->deviceAt(i)))
                    refreshLoadedDevice(c, autoOpen);
            }
            m_configs.append(config);
        }
        result = list.agrees(read);
    } catch (const std::exception &) {
        qWarning() << "QtKvlStandAloneManager::loadConfigs";
        result = false;
    }
    return result;
}

bool QtKvlStandAloneManager::load(QXmlStreamReader &reader, const QList<CScene *> &scenes)
{
    m_currentConfig = nullptr;
    clearConfigurations();
    clearVariables();
    setLoadContext(scenes);
    bool result = true;
    // The reader may already stand on the first section.
    bool atToken = reader.isStartElement();
    while (atToken || CSAXml::next(reader)) {
        atToken = false;
        if (!reader.isStartElement())
            continue;
        // The load call stands on the left of && in each branch: the other way round, one failed
        // section would keep the following ones from being read.
        if (reader.name() == QLatin1String("KVLVARIABLES"))
            result = loadVariables(reader) && result;
        else if (reader.name() == QLatin1String("KVLTLCONFIGS"))
            result = readConfigs(reader) && result;
        else if (reader.name() == QLatin1String("KVLSPIPROFILES"))
            result = loadLedPixelProfiles(reader) && result;
        // Any other element: the scan goes on inside it.
    }
    m_loadContext.clear();
    if (!m_configs.isEmpty())
        m_currentConfig = m_configs.first();
    return result;
}

// Brings a device read from a file in line with the model table of this program: engine, port
// settings, missing relay and DALI ports, and button labels.
void QtKvlStandAloneManager::refreshLoadedDevice(CSAControllerDevice *device, bool autoOpen) const
{
    if (!autoOpen)
        device->setActive(false);
    const sStandAloneModelInfo *model = modelInfo(device->deviceType());
    // A model this program does not know keeps what the file says, its
    // engine and its rules included.
    if (!model)
        return;
    device->setNativeTsa(model->engineKind == 2);
    device->setStopLoopedScenesAtEnd(model->engineKind == 0);
    device->setPortSetting(0, model->dmxUniverses);
    device->setPortSetting(1, model->artNetUniverses);
    device->setPortSetting(2, model->sacnUniverses);
    const int counts[] = {model->relayPorts, model->daliBuses};
    for (int k = 0; k < 2; ++k) {
        // Position 0 of counts is the relay output 3, position 1 the DALI output 4. Ports of other
        // kinds are not added here, only their number is noted for DMX, Art-Net and sACN.
        const int output = 3 + k;
        const int count = qBound(0, counts[k], int(CSAModelLimits::MaxUniverses));
        if (count == 0)
            continue;
        device->setPortSetting(output, count);
        // Only the port numbers the device lacks are added.
        QSet<int> present;
        for (int u = 0; u < device->universeCount(true); ++u) {
            const CSADeviceUniverse *universe = device->universeAt(u);
            if (universe && universe->output() == output)
                present.insert(universe->index());
        }
        // With four relay ports in the model and the ports 0 and 2 in the file, 1 and 3 are added
        // at the end. Ports from the file keep their place and settings.
        for (int j = 0; j < count; ++j) {
            if (!present.contains(j) && device->universeCount(true) < CSAModelLimits::MaxUniverses)
                device->insertUniverse(newModelPort(j, output), -1);
        }
    }
    device->setPortCount(model->portCount);
    device->setModelTextCount(model->buttonLabels.size());
    for (int i = 0; i < model->buttonLabels.size(); ++i)
        device->setModelText(i, model->buttonLabels.at(i));
    // Without the native engine the time rules follow from the entries and are made anew; with it,
    // the rules read from the file stay as they are.
    if (!device->nativeTsa())
        rebuildDeviceTriggers(device);
}

CScene *QtKvlStandAloneManager::loadScene(const QString &uuid) const
{
    // Answers only while a load runs, as the context is empty at other times; an unknown uuid
    // gives null.
    return m_loadContext.value(uuid, nullptr);
}

CArea *QtKvlStandAloneManager::zoneOfScene(const CScene *scene) const
{
    auto *archi = dynamic_cast<const CSceneArchi *>(scene);
    return archi ? archi->area() : nullptr;
}

// A scene that is no CSceneArchi, a null included, counts as kind 0.
int QtKvlStandAloneManager::kindOfScene(const CScene *scene) const
{
    auto *archi = dynamic_cast<const CSceneArchi *>(scene);
    return archi ? int(archi->kind()) : 0;
}

// ---------------------------------------------------------------------------
// Simulation

namespace {

// Null when the entry has no page or its page no device, which means the entry cannot be started.
CSAControllerDevice *controllerOfEntry(const CSAConfigScene *entry)
{
    CSADevicePage *page = entry ? entry->page() : nullptr;
    return page ? page->device() : nullptr;
}

} // namespace

// Called for an entry that goes away. It takes the pointer out of the waiting requests and the
// controllers' playing lists, so that the next tick does not use it.
void QtKvlStandAloneManager::forgetEntry(CSAConfigScene *entry)
{
    QtKvlStandAloneManager *manager = instance();
    if (!manager || !entry)
        return;
    QTimerLocker lock(QStringLiteral("QtKvlStandAloneManager::forgetEntry"));
    auto names = [entry](const sPlayingSceneRequest &r) { return r.entry == entry; };
    manager->m_pendingRequests.erase(
        std::remove_if(manager->m_pendingRequests.begin(), manager->m_pendingRequests.end(), names),
        manager->m_pendingRequests.end());
    if (!entry->isPlaying())
        return;
    // Its page may be gone already: the devices are asked instead.
    for (CSAConfig *config : qAsConst(manager->m_configs)) {
        for (int i = 0; i < config->deviceCount(); ++i) {
            if (auto *c = dynamic_cast<CSAControllerDevice *>(config->deviceAt(i)))
                c->stopEntry(entry);
        }
    }
}

// Only puts the start into the queue for the next tick. The mode says what happens to the scenes
// it displaces in the same zone: with exclusive they just stop, without it they may jump on to
// their next scene.
void QtKvlStandAloneManager::addPlayingScene(CSAConfigScene *entry, bool exclusive)
{
    QTimerLocker lock(QStringLiteral("QtKvlStandAloneManager::addPlayingScene"));
    if (!controllerOfEntry(entry))
        return;
    sPlayingSceneRequest request;
    request.entry = entry;
    request.mode = exclusive ? sPlayingSceneRequest::Exclusive : sPlayingSceneRequest::StopThenJump;
    request.kind = sPlayingSceneRequest::Start;
    m_pendingRequests.append(request);
}

void QtKvlStandAloneManager::removePlayingScene(CSAConfigScene *entry, bool exclusive)
{
    QTimerLocker lock(QStringLiteral("QtKvlStandAloneManager::removePlayingScene"));
    if (!controllerOfEntry(entry) || !m_currentConfig)
        return;
    sPlayingSceneRequest request;
    request.entry = entry;
    request.mode = exclusive ? sPlayingSceneRequest::Exclusive : sPlayingSceneRequest::StopThenJump;
    request.kind = sPlayingSceneRequest::Stop;
    for (int i = 0; i < m_currentConfig->deviceCount(); ++i) {
        auto *c = dynamic_cast<CSAControllerDevice *>(m_currentConfig->deviceAt(i));
        // A request is queued only if a controller of the current configuration is playing the
        // entry, so stopping an idle entry does nothing.
        if (c && c->playingEntries().contains(entry))
            m_pendingRequests.append(request);
    }
}

void QtKvlStandAloneManager::advance()
{
    QTimerLocker lock(QStringLiteral("QtKvlStandAloneManager::advance"));
    CShow *show = CShow::currentShow();
    if (show) {
        advance(show->getLiveDataMap());
    } else {
        // Without a show there is no live data to write to. The scratch map stands in and is
        // cleared first, so that nothing of the last tick remains in it.
        CDmxFixtureData::clearMap(m_scratchOutput);
        advance(m_scratchOutput);
    }
}

void QtKvlStandAloneManager::releaseFixtures(const QList<CFixture *> &fixtures)
{
    // The maps use the fixtures as keys, so their data has to go before the fixtures do. take
    // gives null for a fixture without data, and deleting that is harmless.
    for (CFixture *fixture : fixtures)
        delete m_scratchOutput.take(fixture);
    for (CSAConfig *config : qAsConst(m_configs)) {
        for (int d = 0; config && d < config->deviceCount(); ++d) {
            if (auto *controller = dynamic_cast<CSAControllerDevice *>(config->deviceAt(d)))
                controller->releaseFixtures(fixtures);
        }
    }
}

// One tick of the simulation: take over the queue, add the scenes that have ended, carry out the
// requests, then let the controllers write their output and move the clock on. Without a current
// configuration nothing happens; the queue and the clock wait.
void QtKvlStandAloneManager::advance(CFixtureDataMap &output, QList<CBlockRack *> *daliContents)
{
    QTimerLocker lock(QStringLiteral("QtKvlStandAloneManager::advance"));
    CSAConfig *config = m_currentConfig;
    if (!config)
        return;
    // From here on m_pendingRequests collects for the next tick, while this tick works through its
    // own list.
    m_tickRequests.swap(m_pendingRequests);
    m_pendingRequests.clear();
    QList<CSAControllerDevice *> devices;
    controllerDevices(devices, config);
    for (CSAControllerDevice *device : qAsConst(devices)) {
        const QList<CSAConfigScene *> &playing = device->playingEntries();
        for (int i = playing.size() - 1; i >= 0; --i) {
            // A scene that has ended takes the same way as a stop by request, but with the mode
            // Ended, which lets its jump happen.
            if (playing.at(i)->isFinished())
                m_tickRequests.append({playing.at(i), sPlayingSceneRequest::Ended, sPlayingSceneRequest::Stop});
        }
    }
    // Requests made while the list is walked are carried out in this tick.
    for (int r = 0; r < m_tickRequests.size(); ++r) {
        // A copy and not a reference: the append further down may move the list's memory while the
        // request is still in use.
        const sPlayingSceneRequest request = m_tickRequests.at(r);
        CSAConfigScene *entry = request.entry;
        if (!entry)
            continue;
        CSAControllerDevice *controller = controllerOfEntry(entry);
        if (request.kind == sPlayingSceneRequest::Start) {
            // Starting a scene that is already playing does not restart it.
            if (!controller || controller->playingEntries().contains(entry))
                continue;
            const CSADevicePage *page = entry->page();
            const QList<CSAConfigScene *> playing = controller->playingEntries();
            // A zone plays one scene at a time, and the zone is compared rather than the page, as
            // several pages may share one. removePlayingScene queues these stops in
            // m_pendingRequests, so they are carried out at the next tick.
            for (CSAConfigScene *other : playing) {
                if (other->page() && other->page()->zone() == page->zone())
                    removePlayingScene(other, request.mode == sPlayingSceneRequest::Exclusive);
            }
            controller->startEntry(entry);
        } else if (request.kind == sPlayingSceneRequest::Stop) {
            // The entry may have been taken off its page since it started. The device that is
            // playing it is then looked for, or it would go on playing.
            if (!controller) {
                for (CSAControllerDevice *device : qAsConst(devices)) {
                    if (device->playingEntries().contains(entry))
                        controller = device;
                }
            }
            if (!controller || !controller->playingEntries().contains(entry))
                continue;
            controller->stopEntry(entry);
            // An exclusive stop ends here, without a jump. StopThenJump and Ended go on to the
            // next scene.
            if (request.mode == sPlayingSceneRequest::Exclusive)
                continue;
            CSADevicePage *page = entry->page();
            CSAConfigScene *next = nullptr;
            const int count = page ? page->sceneCount() : 0;
            const int at = page ? page->indexOfEntry(entry) : -1;
            // Neighbours wrap round the page as in buildSceneTriggers. An entry that is no longer
            // on a page has none, but can still jump to a scene set by hand.
            switch (entry->jumpMode()) {
            case CSAConfigScene::JumpPrevious:
                next = count > 0 && at >= 0 ? page->sceneAt(at == 0 ? count - 1 : at - 1) : nullptr;
                break;
            case CSAConfigScene::JumpNext:
                next = count > 0 && at >= 0 ? page->sceneAt(at >= count - 1 ? 0 : at + 1) : nullptr;
                break;
            case CSAConfigScene::JumpToScene:
                next = entry->jumpScene();
                break;
            default:
                break;
            }
            // Appended to the list being walked, so the next scene starts in the same tick and no
            // gap opens. A page with one entry set to next thus starts that entry again.
            if (next)
                m_tickRequests.append({next, sPlayingSceneRequest::StopThenJump, sPlayingSceneRequest::Start});
        }
    }
    m_tickRequests.clear();
    // Comes after all requests, so that a scene started in this tick already gives output and a
    // stopped one no longer does.
    for (CSAControllerDevice *device : qAsConst(devices)) {
        device->advancePlayingEntries(output);
        if (daliContents)
            appendDaliContents(device->appliedEntries(), *daliContents);
    }
    // Moves by the length of one tick for each call, not by the time that has really passed.
    if (m_clockRunning)
        m_simulatedDateTime = m_simulatedDateTime.addMSecs(KVLTime::TickMsecs);
}

void QtKvlStandAloneManager::appendDaliContents(const QList<CSAConfigScene *> &applied,
                                                QList<CBlockRack *> &contents)
{
    for (const CSAConfigScene *entry : applied) {
        auto *scene = dynamic_cast<CSceneArchi *>(entry->scene());
        if (!scene)
            continue;
        // For a kind other than 2 the blocks that fire at this tick are taken; kind 2 adds its
        // blocks at tick 0 and nothing on later ticks.
        const int tick = entry->appliedTime().toTicks();
        if (entry->sceneKind() != 2)
            CSceneDaliFiring::appendFiringContents(scene, tick, contents);
        else if (tick == 0)
            // A DALI sequence sends all its blocks as it starts.
            CSceneDaliFiring::appendAllContents(scene, contents);
    }
}

// Unlike the other overloads this one moves nothing: it lets the simulated clock run or holds it.
// The scenes are played either way.
void QtKvlStandAloneManager::advance(bool run)
{
    QTimerLocker lock(QStringLiteral("QtKvlStandAloneManager::advance"));
    m_clockRunning = run;
}

void QtKvlStandAloneManager::setDateTime(const QDateTime &dateTime)
{
    QTimerLocker lock(QStringLiteral("QtKvlStandAloneManager::setDateTime"));
    m_simulatedDateTime = dateTime;
}

QDateTime QtKvlStandAloneManager::dateTime() const
{
    QTimerLocker lock(QStringLiteral("QtKvlStandAloneManager::dateTime"));
    return m_simulatedDateTime;
}

// With a device the answer is that device's playing entries, and none if it is no controller.
// Without one, the entries of all devices with the controller role in the current configuration
// are joined.
QList<CSAConfigScene *> QtKvlStandAloneManager::getPlayingScenes(const CSADeviceInterface *device) const
{
    QTimerLocker lock(QStringLiteral("QtKvlStandAloneManager::getPlayingScenes"));
    if (device) {
        auto *c = dynamic_cast<const CSAControllerDevice *>(device);
        return c ? c->playingEntries() : QList<CSAConfigScene *>();
    }
    QList<CSAConfigScene *> entries;
    if (!m_currentConfig)
        return entries;
    for (int i = 0; i < m_currentConfig->deviceCount(); ++i) {
        auto *c = dynamic_cast<const CSAControllerDevice *>(m_currentConfig->deviceAt(i));
        if (c && c->role() == CSADeviceInterface::ControllerRole)
            entries += c->playingEntries();
    }
    return entries;
}

// Acts at once on all configurations, without the queue, so no jump follows the stop.
void QtKvlStandAloneManager::stopAllScenes()
{
    QTimerLocker lock(QStringLiteral("QtKvlStandAloneManager::stopAllScenes"));
    for (CSAConfig *config : qAsConst(m_configs)) {
        for (int i = 0; i < config->deviceCount(); ++i) {
            if (auto *c = dynamic_cast<CSAControllerDevice *>(config->deviceAt(i)))
                c->stopAllEntries();
        }
    }
}

namespace {

// Weekday of a day code 32-39: Monday 1 ... Sunday 7 (32 is Sunday too).
int weekdayOfCode(int code)
{
    // The result matches QDate::dayOfWeek, with which it is compared: 33 gives 1, Monday, and 39
    // gives 7, Sunday. Values outside the range end up as 7.
    const int w = code - 32;
    return w < 1 ? 7 : qMin(w, 7);
}

// (month, day) compared by month first, then by day.
int compareMonthDay(int m1, int d1, int m2, int d2)
{
    if (m1 != m2)
        return m1 < m2 ? -1 : 1;
    return d1 < d2 ? -1 : d1 > d2 ? 1 : 0;
}

} // namespace

// Compares month and day only; neither the year nor the time of day plays a part. A month of 0
// fits any month. A day of 0 fits any day, 1 to 31 is a day of the month, 32 to 39 a weekday and
// 40 upwards a code for CMonthlyDayCode.
bool QtKvlStandAloneManager::matchesDate(const CTimeTrigger *trigger, const QDate &date)
{
    if (!trigger || !date.isValid())
        return false;
    const int kind = trigger->getSecondMode();
    int month1 = 0, day1 = 0, month2 = 0, day2 = 0;
    trigger->getFirstDate(month1, day1);
    trigger->getSecondDate(month2, day2);
    const int month = date.month();
    const int day = date.day();
    const int weekday = date.dayOfWeek();
    if (kind == CTimeTrigger::DateOnce) {
        const bool monthOk = month1 == 0 || month1 == month;
        const bool dayOk = day1 == 0 || (day1 >= 1 && day1 <= 31 && day1 == day)
                           || (day1 >= 32 && day1 <= 39 && weekdayOfCode(day1) == weekday)
                           || CMonthlyDayCode::spanContains(day1, day2, date);
        return monthOk && dayOk;
    }
    if (kind != CTimeTrigger::DateRange && kind != CTimeTrigger::DateEveryDay)
        return false;
    // False when the span runs over the turn of the year. From 20 November to 10 February the
    // months 11, 12, 1 and 2 fit, and a day has to lie after the first date or before the second:
    // 15 January matches by the second test, 10 November fails both.
    const bool ordered = month1 < month2 || (month1 == month2 && day1 <= day2);
    // The same month twice with the day codes in falling order stays within that month. For
    // weekdays this is Friday (37) to Monday (33) in June: the month has to be June, and the
    // weekday test below does the wrapping.
    bool monthOk;
    if (month1 == 0)
        monthOk = true;
    else if (ordered)
        monthOk = month1 <= month && month <= month2;
    else if (month1 == month2)
        monthOk = month == month1;
    else
        monthOk = month >= month1 || month <= month2;
    bool dayOk = false;
    if (day1 == 0) {
        dayOk = true;
    } else if (day1 >= 40) {
        dayOk = CMonthlyDayCode::spanContains(day1, day2, date);
    } else if (day1 >= 32) {
        const int w1 = weekdayOfCode(day1);
        const int w2 = weekdayOfCode(day2);
        // A first weekday later than the second wraps round the week: Friday to Monday gives 5 and
        // 1, so 5, 6, 7 and 1 match.
        dayOk = w1 <= w2 ? weekday >= w1 && weekday <= w2 : weekday >= w1 || weekday <= w2;
    } else if (day1 >= 1) {
        const bool afterFirst = compareMonthDay(month, day, month1, day1) >= 0;
        const bool beforeSecond = compareMonthDay(month, day, month2, day2) <= 0;
        dayOk = ordered ? afterFirst && beforeSecond : afterFirst || beforeSecond;
    }
    return monthOk && dayOk;
}

// Lists the active rules with a time event on that date that have something to act on. The rules
// still belong to the device, so the caller must not delete them.
QList<CSATrigger *> QtKvlStandAloneManager::triggersOfDeviceOnDate(const CSADeviceInterface *device,
                                                                    const QDate &date) const
{
    QList<CSATrigger *> result;
    auto *controller = dynamic_cast<const CSAControllerDevice *>(device);
    if (!controller)
        return result;
    for (int t = 0; t < controller->triggerCount(false); ++t) {
        CSATrigger *rule = controller->triggerAt(t);
        const CSATriggerCondition *event = rule ? rule->event() : nullptr;
        if (!rule || !rule->isActive() || !event || event->type() != CSATriggerCondition::Time
            || !matchesDate(event->timeTrigger(), date) || rule->actionCount() == 0)
            continue;
        for (int a = 0; a < rule->actionCount(); ++a) {
            const CSATriggerAction *action = rule->actionAt(a);
            if (!action)
                continue;
            const int type = action->type();
            // Actions on a page count only with a zone and actions on a scene only with a target;
            // type 8 needs neither. One such action is enough, and the break keeps a rule with
            // several from being listed twice.
            const bool onPage = (type >= 0 && type <= 3) || type == 9 || type == 42;
            const bool onScene = (type >= 4 && type <= 7) || type == 41;
            if ((onPage && action->zone()) || type == 8 || (onScene && action->targetScene())) {
                result.append(rule);
                break;
            }
        }
    }
    return result;
}

QList<CSATrigger *> QtKvlStandAloneManager::triggersOnDate(const CSAConfig *config, const QDate &date) const
{
    QList<CSATrigger *> result;
    if (!config)
        return result;
    // Goes device by device, so the result is not sorted by time. Devices that are no controllers
    // add nothing.
    for (int i = 0; i < config->deviceCount(); ++i)
        result += triggersOfDeviceOnDate(config->deviceAt(i), date);
    return result;
}
