#include "CTrovaPro2Project.h"

#include "CDaliFixture.h"
#include "CDaliGroup.h"
#include "CDmxAddr.h"
#include "CDmxFixtureData.h"
#include "CFXLChannel.h"
#include "CFXLFixture.h"
#include "CFXLMode.h"
#include "CFXLPreset.h"
#include "CFixture.h"
#include "CFixtureBeam.h"
#include "CLedPixelAddr.h"
#include "CMappingItem.h"
#include "CRelayFixture.h"
#include "CSAConfig.h"
#include "CSAControllerDevice.h"
#include "CScene.h"
#include "CSceneArchi.h"
#include "CSceneDaliFiring.h"
#include "CTimeLineArchi.h"
#include "CTimeLineBlockArchi.h"
#include "CBlockRack.h"
#include "CDebugTimeProbe.h"
#include "CTrovaPro2Area.h"
#include "CTrovaPro2DmxFixture.h"
#include "QKvlApplication.h"
#include "QTimerLocker.h"
#include "QtFXL.h"
#include "QtFXLBuilder.h"
#include "QtFXLPath.h"
#include "QtKvlCore.h"
#include "QtKvlStandAloneManager.h"
#include "TrovaPro2KvlCoreBuilder.h"
#include "TrovaPro2VisualizerLink.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QMetaObject>
#include <QThread>
#include <QPainterPath>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <exception>
#include <vector>

namespace {

bool trovaProjectIsStart(const QXmlStreamReader &reader, const char *name)
{
    return reader.isStartElement() && reader.name() == QLatin1String(name);
}

bool trovaProjectIsEnd(const QXmlStreamReader &reader, const char *name)
{
    return reader.isEndElement() && reader.name() == QLatin1String(name);
}

// Next token; false at the end of the input or on an error.
bool trovaProjectNext(QXmlStreamReader &reader)
{
    if (reader.atEnd())
        return false;
    reader.readNext();
    return !reader.hasError() && reader.tokenType() != QXmlStreamReader::Invalid;
}

int trovaProjectBoundedCount(const QXmlStreamAttributes &a, const char *name, int maximum)
{
    bool ok = false;
    const qlonglong value = a.value(QLatin1String(name)).toLongLong(&ok);
    if (!ok)
        return 1;
    return int(qBound<qlonglong>(1, value, maximum));
}

TrovaPro2KvlCoreBuilder *trovaProjectBuilder()
{
    static TrovaPro2KvlCoreBuilder fallback;
    auto *installed = dynamic_cast<TrovaPro2KvlCoreBuilder *>(QtKvlCore::instance()->getBuilder());
    return installed ? installed : &fallback;
}

} // namespace

CTrovaPro2Project::CTrovaPro2Project()
    : dmxPlanContext(new QObject)
{
    // Scheduled plan lay-outs run on the application's thread, where the
    // editors run.
    if (QCoreApplication *app = QCoreApplication::instance())
        dmxPlanContext->moveToThread(app->thread());
    setLedPixelBusCount(1);
    publishPatch();
}

CTrovaPro2Project::~CTrovaPro2Project()
{
    // The stand-alone part read with this project points at its scenes.
    if (QtKvlStandAloneManager *standAlone = QtKvlStandAloneManager::instance())
        standAlone->releaseProject(this);
    removeStepFiles();
    forcedOn.clear();
    relayFixtures.clear();
    selectedDaliFixtures.clear();
    daliSelection.clear();
    const QList<CDaliGroup *> groups = daliGroups;
    daliGroups.clear();
    qDeleteAll(groups);
    const QList<CDaliFixture *> dali = daliFixtures;
    daliFixtures.clear();
    for (CDaliFixture *fixture : dali)
        delete liveData.take(fixture);
    qDeleteAll(dali);
}

void CTrovaPro2Project::publishPatch()
{
    // Every change of the patch passes here: the DMX output plan is laid
    // out again before the next calculation.
    invalidateDmxPlan();
    // The visualizer follows the patch of the current project (nothing is
    // published while the controller has no link).
    if (currentShow() == this)
        TrovaPro2VisualizerLink::publishFixtures(this);
}

void CTrovaPro2Project::releaseFromEngine(const QList<CFixture *> &fixtures)
{
    if (fixtures.isEmpty())
        return;
    QTimerLocker lock(QStringLiteral("CTrovaPro2Project::releaseFromEngine"));
    for (CFixture *fixture : fixtures)
        delete liveData.take(fixture);
    // Every scene, playing or not: the one the window edits is computed by
    // the tick too, and a scene started later merges what its map holds.
    for (CScene *scene : getScenesOfArea(nullptr)) {
        CFixtureDataMap &records = scene->getFixtureDatas();
        for (CFixture *fixture : fixtures)
            delete records.take(fixture);
    }
    if (QtKvlStandAloneManager *standAlone = QtKvlStandAloneManager::instance())
        standAlone->releaseFixtures(fixtures);
    // The plan held the records and their fixtures: nothing of it is used
    // again. Records made ahead for a scene start are taken only for the
    // patch they were made for (the patch stamp moves on with publishPatch).
    dmxPlan.clear();
    dmxPlanDirty = true;
}

bool CTrovaPro2Project::engineHolds(const CFixture *fixture) const
{
    auto *key = const_cast<CFixture *>(fixture);
    if (!fixture || liveData.contains(key))
        return fixture != nullptr;
    for (CScene *scene : getScenesOfArea(nullptr)) {
        if (scene->getFixtureDatas().contains(key))
            return true;
    }
    if (QtKvlStandAloneManager *standAlone = QtKvlStandAloneManager::instance()) {
        for (int c = 0; c < standAlone->configCount(); ++c) {
            const CSAConfig *config = standAlone->configAt(c);
            for (int d = 0; config && d < config->deviceCount(); ++d) {
                auto *controller = dynamic_cast<const CSAControllerDevice *>(config->deviceAt(d));
                for (int z = 0; controller && z < controller->zoneOutputs().size(); ++z) {
                    if (controller->zoneOutputs().at(z).contains(key))
                        return true;
                }
            }
        }
    }
    return dmxPlan.fixtures().contains(key);
}

void CTrovaPro2Project::removeStepFiles()
{
    // A scene's stored output no longer matches once the patch changes (or
    // the project goes): every scene of every area drops its step file.
    for (CScene *scene : getScenesOfArea(nullptr)) {
        if (auto *timeLineScene = dynamic_cast<CSceneArchi *>(scene))
            timeLineScene->removeOutputFile();
    }
}

// --- patch ------------------------------------------------------------------

bool CTrovaPro2Project::AddFixture(CFixture *fixture)
{
    const bool result = CShowArchi::AddFixture(fixture);
    auto *dmx = dynamic_cast<CTrovaPro2DmxFixture *>(fixture);
    if (result && dmx && dmx->getKind() == 0 && dmx->isRelay() && !relayFixtures.contains(fixture))
        relayFixtures.append(fixture);
    publishPatch();
    return result;
}

bool CTrovaPro2Project::AddFixtures(const QList<CFixture *> &list)
{
    const bool result = CShowArchi::AddFixtures(list);
    for (CFixture *fixture : list) {
        auto *dmx = dynamic_cast<CTrovaPro2DmxFixture *>(fixture);
        if (dmx && dmx->isRelay() && containsFixture(fixture) && !relayFixtures.contains(fixture))
            relayFixtures.append(fixture);
    }
    publishPatch();
    return result;
}

bool CTrovaPro2Project::DeleteFixture(CFixture *fixture)
{
    relayFixtures.removeAll(fixture);
    const bool result = CShowArchi::DeleteFixture(fixture);
    if (result)
        releaseFromEngine({fixture});
    forcedOn.clear();
    clearSelection();
    publishPatch();
    return result;
}

bool CTrovaPro2Project::DeleteFixtures(const QList<CFixture *> &list)
{
    QList<CArea *> touched;
    for (CFixture *fixture : list) {
        CArea *own = fixture ? fixture->getArea() : nullptr;
        if (own && !touched.contains(own))
            touched.append(own);
    }
    if (!relayFixtures.isEmpty()) {
        const QSet<CFixture *> doomed(list.cbegin(), list.cend());
        relayFixtures.erase(std::remove_if(relayFixtures.begin(), relayFixtures.end(),
                                           [&doomed](CFixture *relay) { return doomed.contains(relay); }),
                            relayFixtures.end());
    }
    const QList<CFixture *> removed = removeFixtures(list);
    const bool all = removed.size() == list.size();
    releaseFromEngine(removed);
    const QList<CMappingItem *> items = mappingItems;
    for (CMappingItem *item : items) {
        if (item->getArea() && touched.contains(item->getArea()))
            updateMapping(item);
    }
    for (CArea *area : qAsConst(touched))
        updateArea(area);
    forcedOn.clear();
    clearSelection();
    publishPatch();
    return all;
}

CFixtureAddr CTrovaPro2Project::searchFreeDmx(CFixture *fixture, const CFixtureAddr &requested) const
{
    const int n = fixture->getNumberOfChannels();
    CFixtureAddr target(requested);
    if (target.getAddress() == 0 || IsAddressFreeFor(&target, n, fixture))
        return target;
    for (int s = requested.getAddress() + 1; s <= 513 - n; ++s) {
        target.setAddress(quint16(s));
        if (IsAddressFreeFor(&target, n, fixture))
            return target;
    }
    return requested;
}

bool CTrovaPro2Project::ChangeAddress(CFixture *fixture, const CFixtureAddr *address, bool keep)
{
    if (!fixture || !address)
        return false;
    if (address->getKind() == CFixtureAddr::LedPixel)
        return changeLedPixelAddress(fixture, address, keep);
    if (address->getKind() != CFixtureAddr::Dmx)
        return false;
    // A fixture wider than a universe has no address to go to.
    if (fixture->getNumberOfChannels() > 512 || address->getAddress() > 512 || address->getUniverse() > maxUniverse)
        return false;
    const bool moved = CShowArchi::ChangeAddress(fixture, address, keep);
    publishPatch();
    return moved;
}

int CTrovaPro2Project::ChangeAddresses(const QList<CFixture *> &list, const QList<CFixtureAddr *> &addresses,
                                       bool keep)
{
    int moved = 0;
    const int n = qMin(list.size(), addresses.size());
    for (int i = 0; i < n; ++i) {
        CFixture *fixture = list.at(i);
        const CFixtureAddr *address = addresses.at(i);
        if (!address)
            return moved;
        if (address->getKind() == CFixtureAddr::LedPixel) {
            if (address->getAddress() > 1 || address->getUniverse() > MaxBuses)
                return moved;
            moved += changeLedPixelAddress(fixture, address, keep) ? 1 : 0;
            continue;
        }
        // Out of range: the rest of the list stays, nothing is published.
        if (address->getAddress() > 512 || address->getUniverse() > maxUniverse)
            return moved;
        if (!fixture || address->getKind() != CFixtureAddr::Dmx || fixture->getNumberOfChannels() > 512)
            continue;
        try {
            const CFixtureAddr target = keep ? *address : searchFreeDmx(fixture, *address);
            if (target.getAddress() != 0 && !IsAddressFreeFor(&target, fixture->getNumberOfChannels(), fixture))
                continue;
            fixture->setAddress(&target);
            ++moved;
        } catch (...) {
            qWarning() << "CShow::ChangeAddress";
        }
    }
    sortPatch();
    publishPatch();
    removeStepFiles();
    return moved;
}

int CTrovaPro2Project::ChangeDmxAddresses(const QList<CFixture *> &list, const QList<CFixtureAddr *> &addresses,
                                          bool keep)
{
    return ChangeAddresses(list, addresses, keep);
}

bool CTrovaPro2Project::IsAddressFree(const CFixtureAddr *start, int count, const QList<CFixture *> &ignore) const
{
    try {
        if (!start || count < 0)
            return false;
        const int capacity = start->getChannelsPerUniverse();
        if (start->getAddress() < 1 || start->getAddress() + count - 1 > capacity)
            return false;
        if (start->getKind() != CFixtureAddr::Dmx && start->getKind() != CFixtureAddr::LedPixel)
            return false;
        for (CFixture *fixture : fixtures) {
            if (ignore.contains(fixture) || !fixture->isPatched())
                continue;
            const CFixtureAddr *at = fixture->getAddress();
            if (!at || at->getKind() != start->getKind() || at->getUniverse() != start->getUniverse())
                continue;
            const int first = at->getAddress();
            const int last = first + qMax(1, fixture->getNumberOfChannels()) - 1;
            if (first <= start->getAddress() + count - 1 && start->getAddress() <= last && count > 0)
                return false;
        }
        return true;
    } catch (...) {
        qWarning() << "CShow::IsAddressFree";
    }
    return false;
}

bool CTrovaPro2Project::changeLedPixelAddress(CFixture *fixture, const CFixtureAddr *address, bool keep)
{
    if (!fixture || !address || fixture->getKind() != 2)
        return false;
    if (address->getAddress() > 1 || address->getUniverse() > MaxBuses || address->getUniverse() < 1)
        return false;
    try {
        CLedPixelAddr target(*address);
        if (!keep && target.getAddress() != 0 && !IsAddressFree(&target, 1, {fixture}))
            target.setAddress(1);
        fixture->setAddress(&target);
        sortPatch();
        invalidateDmxPlan();
        return true;
    } catch (...) {
        qWarning() << "CShow::ChangeAddress";
    }
    return false;
}

void CTrovaPro2Project::changeLedPixelAddresses(const QList<CFixture *> &list, const QList<CFixtureAddr *> &addresses,
                                                bool keep)
{
    const int n = qMin(list.size(), addresses.size());
    for (int i = 0; i < n; ++i)
        changeLedPixelAddress(list.at(i), addresses.at(i), keep);
}

void CTrovaPro2Project::changeDaliAddresses(const QList<CDaliFixture *> &list, const QList<CDaliAddr> &addresses)
{
    // The list is checked whole first: one address out of range refuses
    // all of it, so that no half-applied patch is left.
    const int n = qMin(list.size(), addresses.size());
    bool valid = true;
    for (int i = 0; i < n && valid; ++i)
        valid = addresses.at(i).getAddress() <= MaxDaliShortAddress && addresses.at(i).getUniverse() <= MaxBuses;
    if (!valid) {
        qWarning("CTrovaPro2Project: a DALI gear address is out of range; no address of the list was changed");
    } else {
        for (int i = 0; i < n; ++i) {
            if (list.at(i))
                list.at(i)->setAddress(&addresses.at(i));
        }
    }
    publishPatch();
    removeStepFiles();
}

void CTrovaPro2Project::changeDaliGroupAddresses(const QList<CDaliGroup *> &groups,
                                                 const QList<CDaliGroupAddr> &addresses)
{
    const int n = qMin(groups.size(), addresses.size());
    bool valid = true;
    for (int i = 0; i < n && valid; ++i)
        valid = addresses.at(i).getAddress() <= DaliGroupsPerBus && addresses.at(i).getUniverse() <= MaxBuses;
    if (!valid) {
        qWarning("CTrovaPro2Project: a DALI group address is out of range; no address of the list was changed");
    } else {
        for (int i = 0; i < n; ++i) {
            if (groups.at(i))
                groups.at(i)->setAddress(addresses.at(i));
        }
    }
    publishPatch();
    removeStepFiles();
}

CDaliFixture *CTrovaPro2Project::daliFixtureAt(const CFixtureAddr &address) const
{
    for (CDaliFixture *fixture : daliFixtures) {
        if (fixture->isPatched() && *fixture->getAddress() == address)
            return fixture;
    }
    return nullptr;
}

CDaliGroup *CTrovaPro2Project::daliGroupAt(const CFixtureAddr &address) const
{
    for (CDaliGroup *group : daliGroups) {
        if (group->getAddress().isPatched() && group->getAddress() == address)
            return group;
    }
    return nullptr;
}

CDaliAddr CTrovaPro2Project::nextFreeDaliAddress(const CDaliAddr &start) const
{
    CDaliAddr at(start);
    if (at.getAddress() == 0)
        at.setAddress(1);
    while (at.getUniverse() < MaxBuses) {
        if (!daliFixtureAt(at))
            return at;
        at = CDaliAddr(at.offsetBy(1));
    }
    return CDaliAddr::noAddress();
}

CDaliGroupAddr CTrovaPro2Project::nextFreeDaliGroupAddress(const CDaliGroupAddr &start) const
{
    CDaliGroupAddr at(start);
    if (at.getAddress() == 0)
        at.setAddress(1);
    while (at.getUniverse() < MaxBuses) {
        if (!daliGroupAt(at))
            return at;
        at = CDaliGroupAddr(at.offsetBy(1));
    }
    return CDaliGroupAddr::noAddress();
}

// --- DALI -------------------------------------------------------------------

void CTrovaPro2Project::addDaliFixture(CDaliFixture *fixture)
{
    if (fixture && !daliFixtures.contains(fixture))
        daliFixtures.append(fixture);
    publishPatch();
}

void CTrovaPro2Project::addDaliFixtures(const QList<CDaliFixture *> &list)
{
    for (CDaliFixture *fixture : list) {
        if (fixture && !daliFixtures.contains(fixture))
            daliFixtures.append(fixture);
    }
    publishPatch();
}

void CTrovaPro2Project::insertDaliFixture(CDaliFixture *fixture, int index)
{
    if (!fixture || daliFixtures.contains(fixture))
        return;
    if (index < 0 || index > daliFixtures.size())
        daliFixtures.append(fixture);
    else
        daliFixtures.insert(index, fixture);
    publishPatch();
}

void CTrovaPro2Project::removeDaliFixture(CDaliFixture *fixture)
{
    removeDaliFixtures({fixture});
}

void CTrovaPro2Project::removeDaliFixtures(const QList<CDaliFixture *> &list)
{
    for (CDaliFixture *fixture : list) {
        daliFixtures.removeAll(fixture);
        selectedDaliFixtures.removeAll(fixture);
        for (CFixtureBeam *beam : fixture->getBeams()) {
            daliSelection.removeBeam(beam);
            forcedOn.removeAll(beam);
        }
        for (CDaliGroup *group : qAsConst(daliGroups))
            group->removeMember(fixture);
    }
    // The engine reads the records: the gear leaves them with the list.
    releaseFromEngine(QList<CFixture *>(list.begin(), list.end()));
    publishPatch();
}

void CTrovaPro2Project::addDaliGroup(CDaliGroup *group, int index)
{
    if (!group || daliGroups.contains(group))
        return;
    if (index < 0 || index > daliGroups.size())
        daliGroups.append(group);
    else
        daliGroups.insert(index, group);
}

void CTrovaPro2Project::removeDaliGroup(CDaliGroup *group)
{
    daliGroups.removeAll(group);
}

void CTrovaPro2Project::removeDaliGroupAt(int index)
{
    if (index >= 0 && index < daliGroups.size())
        daliGroups.removeAt(index);
}

void CTrovaPro2Project::setDaliBusCount(int count)
{
    daliBusCount = qBound(1, count, MaxBuses);
}

void CTrovaPro2Project::setDaliSelection(const CFixtureBeamSelections &selection)
{
    daliSelection = selection;
    for (CFixtureBeam *beam : daliSelection.getBeams()) {
        auto *fixture = beam ? dynamic_cast<CDaliFixture *>(beam->getFixture()) : nullptr;
        if (fixture && !selectedDaliFixtures.contains(fixture))
            selectedDaliFixtures.append(fixture);
    }
}

void CTrovaPro2Project::selectDaliFixtures(const QList<CDaliFixture *> &list)
{
    CFixtureBeamSelections selection;
    for (CDaliFixture *fixture : list) {
        for (CFixtureBeam *beam : fixture->getBeams())
            selection.addBeam(beam, 0);
    }
    setDaliSelection(selection);
}

void CTrovaPro2Project::selectFixtures(const QList<CFixture *> &list)
{
    CFixtureBeamSelections dali;
    CFixtureBeamSelections others;
    for (CFixture *fixture : list) {
        if (!fixture)
            continue;
        for (CFixtureBeam *beam : fixture->getBeams())
            (fixture->getKind() == 1 ? dali : others).addBeam(beam, 0);
    }
    if (!dali.isEmpty())
        setDaliSelection(dali);
    if (!others.isEmpty())
        selectBeams(&others);
}

// --- selection ----------------------------------------------------------------

void CTrovaPro2Project::clearSelection()
{
    CShowArchi::clearSelection();
    daliSelection.clear();
    selectedDaliFixtures.clear();
}

bool CTrovaPro2Project::isBeamSelected(CFixtureBeam *beam) const
{
    if (beam && beam->getFixture() && beam->getFixture()->getKind() == 1)
        return daliSelection.contains(beam);
    return CShowArchi::isBeamSelected(beam);
}

void CTrovaPro2Project::selectBeams(const CFixtureBeamSelections *selection)
{
    CShowArchi::selectBeams(selection);
    if (!selection)
        return;
    for (CFixtureBeam *beam : selection->getBeams()) {
        CFixture *fixture = beam ? beam->getFixture() : nullptr;
        if (!fixture)
            continue;
        selectedFixtures.append(fixture);
        if (fixture->getKind() == 0 && fixture->getFXLFixture()
            && !selectedProfiles.contains(fixture->getFXLFixture()))
            selectedProfiles.append(fixture->getFXLFixture());
    }
}

void CTrovaPro2Project::selectBeam(CFixtureBeam *beam)
{
    CFixture *fixture = beam ? beam->getFixture() : nullptr;
    if (!fixture)
        return;
    switch (fixture->getKind()) {
    case 0:
        if (fixture->getFXLFixture() && !selectedProfiles.contains(fixture->getFXLFixture()))
            selectedProfiles.append(fixture->getFXLFixture());
        selectedBeams.addBeam(beam, 0);
        break;
    case 1:
        daliSelection.addBeam(beam, 0);
        if (auto *dali = dynamic_cast<CDaliFixture *>(fixture)) {
            if (!selectedDaliFixtures.contains(dali))
                selectedDaliFixtures.append(dali);
        }
        break;
    default:
        selectedBeams.addBeam(beam, 0);
        break;
    }
    selectedFixtures.append(fixture);
}

// --- scenes and zones -----------------------------------------------------------

void CTrovaPro2Project::startScene(CScene *scene)
{
    if (!scene)
        return;
    const bool starts = !playingScenes.contains(scene);
    if (starts)
        CDmxFixtureData::clearMap(scene->getFixtureDatas());
    CShowArchi::startScene(scene);
    // Made ready for this start (prepareSceneStart) and the scene the next
    // tick computes: the plan is laid out now, under the caller's lock, so
    // that no tick computes the scene before its records are in.
    const bool madeAhead = starts && preparedScene == scene && preparedSceneRecords
                           && scene->getFixtureDatas().isEmpty() && playingScenes.first() == scene
                           && !tickSceneData && QThread::currentThread() == dmxPlanContext->thread();
    preparedScene = nullptr;
    // In place of the scene that played, with the plan as it was: the
    // records laid out off the lock are handed over in one walk.
    const bool switched = madeAhead && preparedSwitch && preparedSceneRecords->stamp() == patchEdits
                          && dmxPlanCovers(nullptr) && dmxPlan.switchScene(scene->getFixtureDatas(), *preparedSwitch);
    if (switched) {
        lastPreparedRecordsTaken = preparedSwitch->handedOver;
    } else if (madeAhead) {
        // The plan is laid out for the scene here, from the objects made
        // ahead.
        if (preparedSwitch)
            preparedSwitch->giveBack(*preparedSceneRecords);
        prepareDmxPlan();
    } else {
        lastPreparedRecordsTaken = 0;
        // The next tick may compute this scene's records.
        scheduleDmxPlan();
    }
    releasePreparedSceneRecords();
}

void CTrovaPro2Project::StopAllScenes()
{
    while (!playingScenes.isEmpty())
        stopScene(playingScenes.last());
}

void CTrovaPro2Project::addSceneToArea(CArea *area, CScene *scene, int index)
{
    if (!area || !scene)
        return;
    area->insertScene(index < 0 ? area->getNumberOfScenes() : index, scene);
    if (!containsScene(scene))
        InsertScene(scene, -1);
}

QList<CScene *> CTrovaPro2Project::scenesOfArea(CArea *area, bool flaggedOnly) const
{
    QList<CScene *> result;
    for (CScene *scene : getScenesOfArea(area)) {
        // The stand-alone flag is the scene's enable flag.
        if (!flaggedOnly || scene->isEnabled())
            result.append(scene);
    }
    return result;
}

void CTrovaPro2Project::updateMapping(CMappingItem *item)
{
    if (!item)
        return;
    item->getBeams().clear();
    CArea *area = item->getArea();
    if (!area)
        return;
    const QPainterPath outline = item->getTransformedPath();
    const QRectF bounds = outline.boundingRect();
    for (CFixtureBeam *beam : area->getBeams()) {
        const QPointF at = beam->getPosition();
        if (bounds.contains(at) && outline.contains(at))
            item->getBeams().append(beam);
    }
    // The blocks playing on it light the beams it covers now.
    updateMappingBlocks(item);
}

void CTrovaPro2Project::updateMappingBlocks(const CMappingItem *only)
{
    for (CScene *scene : getScenesOfArea(nullptr)) {
        auto *timeLineScene = dynamic_cast<CSceneArchi *>(scene);
        if (!timeLineScene)
            continue;
        for (int t = 0; t < timeLineScene->timeLineCount(); ++t) {
            for (CTimeLineBlock *generic : timeLineScene->timeLine(t)->blocks()) {
                auto *block = dynamic_cast<CTimeLineBlockArchi *>(generic);
                CBlockRack *rack = block ? block->rack() : nullptr;
                if (rack && rack->isMapping() && (!only || rack->mappingItem() == only))
                    rack->update();
            }
        }
    }
}

void CTrovaPro2Project::updateArea(CArea *)
{
    // Scene blocks follow the area's beams when they compute.
}

CArea *CTrovaPro2Project::createArea()
{
    return new CTrovaPro2Area(this);
}

int CTrovaPro2Project::featureCategory(int kind, const CFXLFixture *profile)
{
    if ((kind >= 63 && kind <= 67) || (kind >= 69 && kind <= 71) || (kind >= 78 && kind <= 82))
        return 4;
    if (kind == 1000)
        return 1;
    if (kind == 1001)
        return 3;
    if (profile) {
        const int n = profile->getNumberOfChannels();
        for (int i = 0; i < n; ++i) {
            CFXLChannel *channel = profile->getChannel(i);
            if (!channel)
                continue;
            for (CFXLPreset *preset : channel->getPresets()) {
                if (preset && preset->type == kind)
                    return 4;
            }
        }
    }
    return kind == 4 ? 4 : 0;
}

// --- output -------------------------------------------------------------------

void CTrovaPro2Project::setLedPixelBusCount(int count)
{
    ledPixelBuses = qBound(1, count, MaxBuses);
    if (ledPixelOutputs.count() < ledPixelBuses)
        ledPixelOutputs.resize(ledPixelBuses);
}

void CTrovaPro2Project::CalculateDmx()
{
    // The plan lists the output records in address order with what their
    // channels need of the profiles. It is laid out again after a change of
    // the patch (publishPatch), when the records gained or lost a fixture
    // (scenes and forced-on beams enter new records) and when a fixture was
    // seen in another mode or profile than the plan knew; such a fixture is
    // written through its record's own checks meanwhile. Addresses, ranges
    // and inversions are read from the fixtures at every tick.
    updateDmxPlan(tickSceneData);
    dmxPlan.write(dmxOutputs, ledPixelOutputs);
}

void CTrovaPro2Project::invalidateDmxPlan()
{
    dmxPlanDirty = true;
    ++patchEdits;
    scheduleDmxPlan();
}

int CTrovaPro2Project::prepareSceneStart(CScene *scene, bool stopsOthers)
{
    if (!scene || QThread::currentThread() != dmxPlanContext->thread())
        return 0;
    std::vector<CDmxOutputPlan::RecordLayout> layouts;
    quint64 generation = 0;
    bool switching = false;
    std::unique_ptr<CDmxOutputPlan::SceneSwitch> unused;
    {
        // The playing list and the scene's state at its next tick, as the
        // tick leaves them, and a copy of the plan's record layouts (briefly
        // under the lock: the fixtures are read off it, in
        // prepareSceneSwitch).
        QTimerLocker lock(QStringLiteral("CTrovaPro2Project::prepareSceneStart"));
        // A scene with records of its own (it played before) keeps them;
        // one that joins a playing scene is not the one the tick computes.
        if (!containsScene(scene) || playingScenes.contains(scene) || !scene->getFixtureDatas().isEmpty()
            || (!stopsOthers && !playingScenes.isEmpty()))
            return 0;
        scene->noteFirstLookups();
        preparedScene = nullptr;
        unused = std::move(preparedSwitch);
        // Started in place of the scene playing while the plan holds the
        // output records as they are: the plan's records take the scene's
        // first records laid out off the lock (CDmxOutputPlan::switchScene).
        // Meanwhile the tick computes the playing scene, and never this
        // one (scenePreparedOffLock).
        switching = stopsOthers && !playingScenes.isEmpty() && !dmxPlanDirty && !dmxPlan.sawChangedLayout()
                    && dmxPlan.coversLive(liveData);
        if (switching) {
            layouts = dmxPlan.recordLayouts();
            generation = dmxPlan.layoutGeneration();
            scenePreparedOffLock.store(scene, std::memory_order_relaxed);
        }
    }
    unused.reset();
    // Off the lock: the fixtures and their profiles change on this thread
    // only, the effects' rows are guarded by their own locks, and the
    // objects made are seen by nobody else until startScene hands them to
    // the plan.
    scene->readFirstLookupsAhead();
    preparedSceneRecords = std::make_unique<CDmxSceneSpares>(getFixtures()->toList(), patchEdits);
    const int made = preparedSceneRecords->count();
    if (switching) {
        // What the scene's first tick reads and the fixtures it enters (the
        // scene is the tick's nobody else's until it starts), and its
        // records laid out for the plan's.
        std::vector<CFixture *> entered;
        if (scene->prepareCompute(&entered))
            preparedSwitch = CDmxOutputPlan::prepareSceneSwitch(layouts, generation, *preparedSceneRecords, entered);
        QTimerLocker lock(QStringLiteral("CTrovaPro2Project::prepareSceneStart done"));
        scenePreparedOffLock.store(nullptr, std::memory_order_relaxed);
    }
    preparedScene = scene;
    return made;
}

void CTrovaPro2Project::releasePreparedSceneRecords()
{
    // What the plan did not take is freed once the caller's lock is gone.
    if (!preparedSceneRecords && !preparedSwitch)
        return;
    leftoverSceneRecords = std::move(preparedSceneRecords);
    leftoverSwitch = std::move(preparedSwitch);
    if (!QCoreApplication::instance() || QThread::currentThread() != dmxPlanContext->thread()) {
        leftoverSceneRecords.reset();
        leftoverSwitch.reset();
        return;
    }
    QMetaObject::invokeMethod(
        dmxPlanContext.get(),
        [this] {
            leftoverSceneRecords.reset();
            leftoverSwitch.reset();
        },
        Qt::QueuedConnection);
}

void CTrovaPro2Project::scheduleDmxPlan()
{
    // Edits come in bursts (a patch list, an undo of many): the plan is
    // laid out once after them, when the editor is back in its event loop.
    if (dmxPlanScheduled || !QCoreApplication::instance() || QThread::currentThread() != dmxPlanContext->thread())
        return;
    dmxPlanScheduled = true;
    QMetaObject::invokeMethod(
        dmxPlanContext.get(),
        [this] {
            // A plan that no longer covers the records is laid out off the
            // lock and handed over under it.
            bool covers = false;
            {
                QTimerLocker lock(QStringLiteral("CTrovaPro2Project::prepareDmxPlan"));
                CScene *scene = expectedTickScene();
                covers = dmxPlanCovers(scene ? &scene->getFixtureDatas() : nullptr);
            }
            std::unique_ptr<CDmxOutputPlan> laidOut = covers ? nullptr : prepareDmxPlanLayout();
            QTimerLocker lock(QStringLiteral("CTrovaPro2Project::prepareDmxPlan"));
            dmxPlanScheduled = false;
            prepareDmxPlan(laidOut.get());
            laidOut.reset();
        },
        Qt::QueuedConnection);
}

CScene *CTrovaPro2Project::expectedTickScene()
{
    // As the engine tick picks it: the first playing scene, else the scene
    // edited in the window (the one the last tick computed, while listed).
    if (!playingScenes.isEmpty())
        return playingScenes.first();
    if (!lastTickSceneData)
        return nullptr;
    for (int i = 0; i < scenes.count(); ++i) {
        CScene *scene = scenes.at(i);
        if (scene && &scene->getFixtureDatas() == lastTickSceneData)
            return scene;
    }
    return nullptr;
}

std::unique_ptr<CDmxOutputPlan> CTrovaPro2Project::prepareDmxPlanLayout()
{
    if (!dmxPlanContext || QThread::currentThread() != dmxPlanContext->thread())
        return nullptr;
    auto laidOut = std::make_unique<CDmxOutputPlan>();
    laidOut->prepare(getFixtures()->toList());
    return laidOut;
}

void CTrovaPro2Project::prepareDmxPlan(CDmxOutputPlan *laidOut)
{
    CScene *scene = expectedTickScene();
    CFixtureDataMap *sceneData = scene ? &scene->getFixtureDatas() : nullptr;
    updateDmxPlan(sceneData, laidOut);
    if (!sceneData || !sceneData->isEmpty())
        return;
    // A scene that has not computed yet enters a record for every fixture
    // it drives at its first tick: the plan holds them ready and enters
    // them now, and the scene makes ready what its first tick would, so
    // that the tick runs as the ones after it.
    // The records made ahead, unless the patch changed since (the plan
    // checks each object against its fixture as well).
    CDmxSceneSpares *made = preparedSceneRecords && preparedSceneRecords->stamp() == patchEdits
                                ? preparedSceneRecords.get()
                                : nullptr;
    lastPreparedRecordsTaken = dmxPlan.makeSceneSpares(*sceneData, made);
    std::vector<CFixture *> entered;
    if (scene->prepareCompute(&entered))
        dmxPlan.enterSceneSpares(*sceneData, entered);
}

bool CTrovaPro2Project::dmxPlanCovers(const CFixtureDataMap *sceneData) const
{
    return !dmxPlanDirty && !dmxPlan.sawChangedLayout() && dmxPlan.coversLive(liveData)
           && (!sceneData || dmxPlan.coversScene(*sceneData));
}

void CTrovaPro2Project::updateDmxPlan(CFixtureDataMap *sceneData, CDmxOutputPlan *laidOut)
{
    if (dmxPlanCovers(sceneData))
        return;
    if (!laidOut || !dmxPlan.adopt(*laidOut, liveData, sceneData))
        dmxPlan.build(liveData, sceneData);
    dmxPlanDirty = false;
}

void CTrovaPro2Project::beginEngineTick()
{
    tickSceneData = nullptr;
    CDmxFixtureData::beginTrustedPass();
}

void CTrovaPro2Project::endEngineTick()
{
    // A tick that cleared for a merge and did not merge leaves no record
    // holding last tick's values.
    dmxPlan.finishPendingClears();
    CDmxFixtureData::endTrustedPass();
    tickSceneData = nullptr;
}

void CTrovaPro2Project::clearLiveData(CFixtureDataMap *sceneData)
{
    // A plan that no longer covers the records is laid out once in the
    // tick, after the scene has entered its records (mergeSceneData, or
    // CalculateDmx without a scene): a lay-out here would be made again
    // there whenever the scene enters a record, as after a patch. Until
    // then the maps are cleared directly. Without a scene, the scene
    // records the plan holds from the last tick stay in it: the live
    // records alone must match.
    if (!dmxPlanCovers(sceneData)) {
        CDmxFixtureData::clearMap(liveData);
        return;
    }
    dmxPlan.clearLive();
}

void CTrovaPro2Project::clearSceneData(CFixtureDataMap &sceneData)
{
    tickSceneData = &sceneData;
    lastTickSceneData = &sceneData;
    if (!dmxPlanCovers(&sceneData)) {
        CDmxFixtureData::clearMap(sceneData);
        return;
    }
    dmxPlan.clearScene();
}

void CTrovaPro2Project::clearLiveAndSceneData(CFixtureDataMap &sceneData)
{
    if (!dmxPlanCovers(&sceneData)) {
        clearLiveData(&sceneData);
        clearSceneData(sceneData);
        return;
    }
    tickSceneData = &sceneData;
    lastTickSceneData = &sceneData;
    // A live record that no longer follows the plan leaves it no longer
    // covering the scene's records: clearSceneData would clear the map.
    // The scene's merge (mergeSceneData, mergeSceneDataAndCalculateDmx)
    // clears the live records it merges into as it merges them.
    if (!dmxPlan.clearLiveAndSceneForMerge())
        CDmxFixtureData::clearMap(sceneData);
}

void CTrovaPro2Project::mergeSceneData(CFixtureDataMap &sceneData)
{
    // Records the scene entered while it computed join the records of
    // their fixtures (a scene's first tick enters all of them) or, when
    // they cannot, lay the plan out again.
    tickSceneData = &sceneData;
    if (!dmxPlanDirty && !dmxPlan.sawChangedLayout())
        dmxPlan.adoptSceneEntries(liveData, sceneData);
    updateDmxPlan(&sceneData);
    dmxPlan.mergeSceneIntoLive(liveData);
}

void CTrovaPro2Project::mergeSceneDataAndCalculateDmx(CFixtureDataMap &sceneData)
{
    if (!forcedOn.isEmpty()) {
        // The forced-on beams are set between the merge and the write.
        mergeSceneData(sceneData);
        applyFixturesForcedOn();
        CalculateDmx();
        return;
    }
    // As mergeSceneData up to its merge, which the plan's walk does with
    // the write. The plan covers both maps and saw no other layout here.
    tickSceneData = &sceneData;
    if (!dmxPlanDirty && !dmxPlan.sawChangedLayout())
        dmxPlan.adoptSceneEntries(liveData, sceneData);
    updateDmxPlan(&sceneData);
    const bool merged = dmxPlan.mergeSceneIntoLiveAndWrite(liveData, dmxOutputs, ledPixelOutputs);
    // CalculateDmx lays the plan out again, and writes with it, when the
    // merge left it no longer covering the maps (a layout the write met is
    // left for the next tick, as after CalculateDmx).
    if (merged && !dmxPlanDirty && dmxPlan.coversLive(liveData) && dmxPlan.coversScene(sceneData))
        return;
    CalculateDmx();
}

void CTrovaPro2Project::CalculateDALI()
{
    CDebugTimeProbe probe(QStringLiteral(" -- CTrovaPro2Project::CalculateDALI"), 3);
    daliBlocks.clear();
    for (CScene *playing : qAsConst(playingScenes)) {
        auto *scene = dynamic_cast<CSceneArchi *>(playing);
        if (!scene)
            continue;
        if (scene->kind() == 2) {
            // A DALI sequence sends all its blocks while it plays.
            CSceneDaliFiring::appendAllContents(scene, daliBlocks);
            continue;
        }
        CSceneDaliFiring::appendFiringContents(scene, scene->getCurrentTime().toTicks(), daliBlocks);
    }
}

CLiveSnapshot::Source CTrovaPro2Project::liveSnapshotSource() const
{
    CLiveSnapshot::Source source;
    source.live = &liveData;
    // In the plan's order the copy reads the records in sequence.
    if (!dmxPlanDirty && !dmxPlan.sawChangedLayout() && dmxPlan.coversLive(liveData))
        source.plan = &dmxPlan;
    source.patchStamp = patchEdits;
    source.dmx = &dmxOutputs;
    source.universes = getNumberOfUniverses();
    source.ledPixels = &ledPixelOutputs;
    source.buses = ledPixelBuses;
    return source;
}

void CTrovaPro2Project::publishLiveSnapshot(bool unchanged)
{
    if (unchanged)
        snapshot.publishUnchanged(liveSnapshotSource());
    else
        snapshot.publish(liveSnapshotSource());
}

const CLiveSnapshot::Frame *CTrovaPro2Project::takeLiveFrame(quint64 *lastSeen, bool make)
{
    // A running engine publishes at every tick while views take frames: a
    // view that finds nothing newer waits for the next tick rather than
    // taking the lock itself.
    constexpr qint64 kEngineFrameWithinMs = 200;
    const auto usable = [this, lastSeen](const CLiveSnapshot::Frame *frame) {
        return frame && frame->patchStamp == patchEdits && (!lastSeen || frame->sequence > *lastSeen);
    };
    const CLiveSnapshot::Frame *frame = snapshot.take();
    if (!usable(frame)) {
        snapshot.release(frame);
        frame = nullptr;
        const qint64 since = snapshot.msSinceEngineTick();
        if (!make || (since >= 0 && since < kEngineFrameWithinMs && snapshot.latestSequence() != 0))
            return nullptr;
        {
            // Copies the records into a frame of the views' own.
            QTimerLocker lock(QStringLiteral("CTrovaPro2Project::takeLiveFrame"), QTimerLocker::ReadOnly);
            snapshot.publishNow(liveSnapshotSource());
        }
        frame = snapshot.take();
        if (!usable(frame)) {
            snapshot.release(frame);
            return nullptr;
        }
    }
    if (lastSeen)
        *lastSeen = frame->sequence;
    return frame;
}

void CTrovaPro2Project::SetFixturesForcedOn(const QList<CFixtureBeam *> &beams)
{
    QTimerLocker locker(QStringLiteral("CShow::RenderFixtureBeams"));
    forcedOn = beams;
}

void CTrovaPro2Project::ClearFixturesForcedOn()
{
    QTimerLocker locker(QStringLiteral("CTrovaPro2Project::ClearFixturesForcedOn"));
    forcedOn.clear();
}

void CTrovaPro2Project::applyFixturesForcedOn()
{
    for (CFixtureBeam *beam : qAsConst(forcedOn)) {
        CFixture *fixture = beam ? beam->getFixture() : nullptr;
        if (!fixture)
            continue;
        CDmxFixtureData *record = getLiveData(fixture);
        auto *dmx = dynamic_cast<CTrovaPro2DmxFixture *>(fixture);
        if (dmx && dmx->isRelay()) {
            CFXLChannel *first = fixture->getFXLChannel(0);
            if (CFXLPreset *on = first ? first->getPreset(1) : nullptr)
                record->setPresetValue(on, 1.0f);
            continue;
        }
        record->setFull(beam->getIndex());
        record->setBeamPosition(QPointF(0.5, 0.5), beam->getIndex());
    }
}

// --- file -------------------------------------------------------------------

QList<CFixture *> CTrovaPro2Project::fixturesToSave() const
{
    QList<CFixture *> list;
    for (CArea *area : areas) {
        for (CFixture *fixture : area->getFixtures()) {
            if (fixture && fixture->getKind() != 1 && fixtures.contains(fixture) && !list.contains(fixture))
                list.append(fixture);
        }
    }
    // A patched fixture outside every area is still part of the patch: it
    // is saved and joins the first area when read back.
    for (CFixture *fixture : fixtures) {
        if (fixture->getKind() != 1 && !list.contains(fixture))
            list.append(fixture);
    }
    return list;
}

bool CTrovaPro2Project::writePatch(QXmlStreamWriter &writer)
{
    const QList<CFixture *> list = fixturesToSave();
    QKvlApplication::processPendingEvents();
    writer.writeStartElement(QStringLiteral("PATCH"));
    writer.writeAttribute(QStringLiteral("KVLTLNB"), QString::number(list.size()));
    writer.writeAttribute(QStringLiteral("KVLTLUNIVERSE"), QString::number(getNumberOfUniverses()));
    writer.writeAttribute(QStringLiteral("LEDPIXELBUS"), QString::number(ledPixelBuses));
    QList<CFXLFixture *> used;
    for (CFixture *fixture : list) {
        if (fixture->getFXLFixture() && !used.contains(fixture->getFXLFixture()))
            used.append(fixture->getFXLFixture());
    }
    // Profiles in the project's order first, then any the cache lost track of.
    QList<CFXLFixture *> ordered;
    for (CFXLFixture *profile : profileCache) {
        if (used.contains(profile))
            ordered.append(profile);
    }
    for (CFXLFixture *profile : qAsConst(used)) {
        if (!ordered.contains(profile))
            ordered.append(profile);
    }
    for (CFXLFixture *profile : qAsConst(ordered)) {
        if (!profile->writeLibrary(writer, true))
            return false;
        writer.writeStartElement(QStringLiteral("FIXTURES"));
        for (CFixture *fixture : list) {
            if (fixture->getFXLFixture() == profile && !fixture->write(&writer))
                return false;
        }
        writer.writeEndElement();
        QKvlApplication::processPendingEvents();
    }
    writer.writeEndElement();
    writer.writeStartElement(QStringLiteral("CUSTOM"));
    writer.writeAttribute(QStringLiteral("NBFIXTURE"), QString::number(fixtures.count()));
    for (CFXLFixture *profile : customProfiles) {
        writer.writeStartElement(QStringLiteral("FIXTURE"));
        writer.writeAttribute(QStringLiteral("NAME"), profile->fileName);
        writer.writeEndElement();
    }
    writer.writeEndElement();
    return !writer.hasError();
}

bool CTrovaPro2Project::writeDaliPatch(QXmlStreamWriter &writer)
{
    QKvlApplication::processPendingEvents();
    writer.writeStartElement(QStringLiteral("KVLDALIPATCH"));
    writer.writeAttribute(QStringLiteral("KVLTLNB"), QString::number(daliFixtures.size()));
    writer.writeAttribute(QStringLiteral("KVLTLUNIVERSE"), QString::number(daliBusCount));
    QList<CFXLFixture *> used;
    for (CDaliFixture *fixture : qAsConst(daliFixtures)) {
        if (fixture->getFXLFixture() && !used.contains(fixture->getFXLFixture()))
            used.append(fixture->getFXLFixture());
    }
    for (CFXLFixture *profile : qAsConst(used)) {
        writer.writeStartElement(QStringLiteral("FIXTURES"));
        if (!profile->writeLibrary(writer, true))
            return false;
        for (CDaliFixture *fixture : qAsConst(daliFixtures)) {
            if (fixture->getFXLFixture() == profile && !fixture->write(&writer))
                return false;
        }
        writer.writeEndElement();
        QKvlApplication::processPendingEvents();
    }
    writer.writeEndElement();
    return !writer.hasError();
}

bool CTrovaPro2Project::writeDaliGroups(QXmlStreamWriter &writer)
{
    writer.writeStartElement(QStringLiteral("KVLDALIGROUPS"));
    writer.writeAttribute(QStringLiteral("KVLTLNB"), QString::number(daliGroups.size()));
    for (CDaliGroup *group : qAsConst(daliGroups)) {
        writer.writeStartElement(QStringLiteral("KVLDALIGROUP"));
        writer.writeAttribute(QStringLiteral("KVLTLNAME"), group->getName());
        writer.writeAttribute(QStringLiteral("KVLUID"), group->getUuid());
        writer.writeAttribute(QStringLiteral("ADDRESS"), QString::number(group->getAddress().getAddress()));
        writer.writeAttribute(QStringLiteral("UNIVERS"), QString::number(group->getAddress().getUniverse()));
        writer.writeAttribute(QStringLiteral("KVLTLNB"), QString::number(group->getMembers().size()));
        for (CDaliFixture *member : group->getMembers()) {
            writer.writeStartElement(QStringLiteral("FIXTURE"));
            writer.writeAttribute(QStringLiteral("KVLUID"), member->getUuid());
            writer.writeEndElement();
        }
        writer.writeEndElement();
        QKvlApplication::processPendingEvents();
    }
    writer.writeEndElement();
    return !writer.hasError();
}

bool CTrovaPro2Project::SaveFile(QXmlStreamWriter *writer)
{
    if (!writer)
        return false;
    return writePatch(*writer) && saveMappings(*writer) && saveSelections(*writer) && writeDaliPatch(*writer)
           && writeDaliGroups(*writer) && saveFrames(writer) && saveAreas(*writer);
}

CFixture *CTrovaPro2Project::createPatchedFixture(CFXLFixture *profile, int type)
{
    // DMX (relay included) and LED-pixel fixtures: any other type reads as DMX.
    return trovaProjectBuilder()->createFixture(profile, type == 2 ? 2 : 0);
}

bool CTrovaPro2Project::readPatch(QXmlStreamReader &reader)
{
    setLedPixelBusCount(trovaProjectBoundedCount(reader.attributes(), "LEDPIXELBUS", MaxBuses));
    return loadFixtures(reader);
}

bool CTrovaPro2Project::readDaliPatch(QXmlStreamReader &reader)
{
    QList<CDaliFixture *> loaded;
    bool result = true;
    try {
        setDaliBusCount(trovaProjectBoundedCount(reader.attributes(), "KVLTLUNIVERSE", MaxBuses));
        CFXLFixture *current = nullptr;
        while (trovaProjectNext(reader)) {
            if (trovaProjectIsEnd(reader, "KVLDALIPATCH"))
                break;
            if (!reader.isStartElement() || trovaProjectIsStart(reader, "FIXTURES"))
                continue;
            if (readProfileElement(reader, current)) {
                continue;
            } else if (trovaProjectIsStart(reader, "FIXTURE")) {
                if (!current || daliFixtures.size() + loaded.size() >= MaxDaliItems) {
                    if (!current)
                        noteLeftOut(QStringLiteral("DALI fixture \"%1\"").arg(leftOutFixtureName(reader)));
                    reader.skipCurrentElement();
                    continue;
                }
                QKvlApplication::processPendingEvents();
                auto *fixture = trovaProjectBuilder()->createDaliFixture(current);
                fixture->setAddress(&CDaliAddr::noAddress());
                fixture->read(&reader);
                loaded.append(fixture);
            } else {
                reader.skipCurrentElement();
            }
        }
        result = !reader.hasError();
    } catch (...) {
        qWarning() << "CTLShow::loadFixtures";
        result = false;
    }
    addDaliFixtures(loaded);
    return result;
}

bool CTrovaPro2Project::readDaliGroups(QXmlStreamReader &reader)
{
    try {
        const int expected = reader.attributes().value(QLatin1String("KVLTLNB")).toInt();
        int count = 0;
        while (trovaProjectNext(reader)) {
            if (trovaProjectIsEnd(reader, "KVLDALIGROUPS"))
                break;
            if (!trovaProjectIsStart(reader, "KVLDALIGROUP"))
                continue;
            if (daliGroups.size() >= MaxDaliItems) {
                reader.skipCurrentElement();
                continue;
            }
            const QXmlStreamAttributes a = reader.attributes();
            auto *group = new CDaliGroup(a.value(QLatin1String("KVLTLNAME")).toString());
            group->setUuid(a.value(QLatin1String("KVLUID")).toString());
            if (a.hasAttribute(QLatin1String("ADDRESS"))) {
                const int address = a.value(QLatin1String("ADDRESS")).toInt();
                const int bus = qBound(1, a.value(QLatin1String("UNIVERS")).toInt(), MaxBuses);
                if (address >= 0 && address <= MaxDaliGroupAddress)
                    group->setAddress(CDaliGroupAddr(quint16(address), quint8(bus)));
            }
            while (trovaProjectNext(reader)) {
                if (trovaProjectIsEnd(reader, "KVLDALIGROUP"))
                    break;
                if (!trovaProjectIsStart(reader, "FIXTURE"))
                    continue;
                const QString uuid = reader.attributes().value(QLatin1String("KVLUID")).toString();
                auto *member = dynamic_cast<CDaliFixture *>(QKvlUuidManager::findObject(uuid));
                if (member && daliFixtures.contains(member))
                    group->addMember(member);
            }
            daliGroups.append(group);
            ++count;
            if (reader.hasError())
                break;
        }
        if (count != expected) {
            qDebug() << "Wrong number of groups";
            return false;
        }
        return !reader.hasError();
    } catch (...) {
        qWarning() << "CTLShow::loadFixtures";
    }
    return false;
}

bool CTrovaPro2Project::loadAreas(QXmlStreamReader &reader)
{
    const bool result = CShowArchi::loadAreas(reader);
    if (!areas.isEmpty())
        areas.first()->setName(QCoreApplication::translate("CTrovaPro2Project", "Global"));
    // The zones hold their fixtures now (strays joined the first) and the
    // mappings their beams: every block maps its beams again, a mapping
    // block taking its mapping's beams.
    for (CScene *scene : getScenesOfArea(nullptr)) {
        if (auto *timeLineScene = dynamic_cast<CSceneArchi *>(scene))
            timeLineScene->initialiseRacks();
    }
    updateMappingBlocks(nullptr);
    return result;
}

bool CTrovaPro2Project::LoadFile(QXmlStreamReader *reader)
{
    if (!reader)
        return false;
    while (!areas.isEmpty()) {
        CArea *area = areas.first();
        const QList<CScene *> owned = area->getScenes();
        removeArea(area);
        delete area;
        qDeleteAll(owned);
    }
    clearPendingAreas();
    // The stand-alone part of this project replaces the one before.
    QtKvlStandAloneManager *standAlone = QtKvlStandAloneManager::instance();
    if (standAlone)
        standAlone->beginProjectLoad(this);
    bool ok = true;
    while (trovaProjectNext(*reader)) {
        if (!reader->isStartElement() || trovaProjectIsStart(*reader, "SHWFILE"))
            continue;
        if (trovaProjectIsStart(*reader, "PATCH"))
            ok = readPatch(*reader) && ok;
        else if (trovaProjectIsStart(*reader, "KVLTLMAPPINGS"))
            ok = loadMappings(*reader) && ok;
        else if (trovaProjectIsStart(*reader, "KVLTLSELECTIONS"))
            ok = loadSelections(*reader) && ok;
        else if (trovaProjectIsStart(*reader, "KVLDALIPATCH"))
            ok = readDaliPatch(*reader) && ok;
        else if (trovaProjectIsStart(*reader, "KVLDALIGROUPS"))
            ok = readDaliGroups(*reader) && ok;
        else if (trovaProjectIsStart(*reader, "KVLTLFRAMES"))
            ok = loadFrames(reader) && ok;
        else if (trovaProjectIsStart(*reader, "KVLTLAREAS"))
            ok = loadAreas(*reader) && ok;
        else if (standAlone
                 && (trovaProjectIsStart(*reader, "KVLVARIABLES") || trovaProjectIsStart(*reader, "KVLTLCONFIGS")
                     || trovaProjectIsStart(*reader, "KVLSPIPROFILES"))) {
            // The stand-alone part follows the show document: the manager
            // reads it to the end of the file.
            ok = standAlone->load(*reader, getScenesOfArea(nullptr)) && ok;
            break;
        } else if (trovaProjectIsStart(*reader, "KVLSPIPROFILES"))
            ok = QtKvlStandAloneManager::loadLedPixelProfiles(*reader) && ok;
        else if (trovaProjectIsStart(*reader, "CUSTOM"))
            ok = LoadCustomProfiles(reader) && ok;
        else
            reader->skipCurrentElement();
    }
    clearPendingAreas();
    removeStepFiles();
    invalidateDmxPlan();
    if (reader->hasError())
        qWarning().noquote() << "CTrovaPro2Project::LoadFile:" << reader->errorString();
    // Count mismatches are logged and the rest is kept; only a broken
    // document fails the load.
    Q_UNUSED(ok)
    return !reader->hasError();
}

bool CTrovaPro2Project::saveProject(QXmlStreamWriter &writer)
{
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("SHWFILE"));
    // The stand-alone part closes the document: variables, configurations,
    // the LED-pixel driver choices.
    QtKvlStandAloneManager *standAlone = QtKvlStandAloneManager::instance();
    const bool ok = SaveFile(&writer)
                    && (standAlone ? standAlone->save(writer) : QtKvlStandAloneManager::saveLedPixelProfiles(writer));
    writer.writeEndElement();
    writer.writeEndDocument();
    return ok && !writer.hasError();
}

bool CTrovaPro2Project::loadProject(QXmlStreamReader &reader)
{
    return LoadFile(&reader);
}
