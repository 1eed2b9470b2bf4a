#pragma once

#include "CDaliAddr.h"
#include "CDaliGroupAddr.h"
#include "CDmxOutputPlan.h"
#include "CDmxSceneSpares.h"
#include "CFixtureBeamSelections.h"
#include "CLiveSnapshot.h"
#include "CShowArchi.h"

#include <QList>
#include <QObject>

#include <atomic>
#include <memory>

class CBlockRack;
class CDaliFixture;
class CDaliGroup;
class CFixtureBeam;
class CTrovaPro2Area;

// The controller's project: the patch with its relay, LED-pixel and DALI
// fixtures, DALI groups, zones with their scenes, the output records of
// every fixture and the buffers the engine tick fills from them.
//
// Every operation runs under the process lock (QTimerLocker), taken by the
// caller, except the forced-on setters, which take it themselves, and the
// file operations, which must be called without it.
class CTrovaPro2Project : public CShowArchi
{
public:
    CTrovaPro2Project();
    ~CTrovaPro2Project() override;

    // --- patch ---
    bool AddFixture(CFixture *fixture) override;
    bool AddFixtures(const QList<CFixture *> &fixtures) override;
    // Removing fixtures (DMX, LED pixel, DALI: every delete command and the
    // undo of every add command come here) hands the engine what is left
    // before the caller may free them: releaseFromEngine.
    using CShow::DeleteFixture;
    bool DeleteFixture(CFixture *fixture) override;
    bool DeleteFixtures(const QList<CFixture *> &fixtures) override;
    // Whether anything the engine tick reads still names the fixture: the
    // live records, a scene's records, the stand-alone simulation or the
    // output plan. False for every fixture removed from the project.
    bool engineHolds(const CFixture *fixture) const;
    // Moves a DMX fixture. Start past 512 or universe past maxUniverse: no
    // change. Without keep, occupied channels start a search upward on the
    // same universe; with none free the last start that fits is used. A
    // fixture of more than 512 channels cannot be placed (false).
    bool ChangeAddress(CFixture *fixture, const CFixtureAddr *address, bool keep) override;
    // Position by position; an address out of range stops the list there.
    // An address is applied only when its channels are free (or it
    // unpatches). Returns the number of fixtures moved.
    int ChangeAddresses(const QList<CFixture *> &fixtures, const QList<CFixtureAddr *> &addresses,
                        bool keep) override;
    int ChangeDmxAddresses(const QList<CFixture *> &fixtures, const QList<CFixtureAddr *> &addresses,
                           bool keep) override;
    // count channels (DMX) or pixels (LED pixel) from start, fixtures of
    // the ignore list not counted.
    bool IsAddressFree(const CFixtureAddr *start, int count, const QList<CFixture *> &ignore) const;
    using CShow::IsAddressFree;

    bool changeLedPixelAddress(CFixture *fixture, const CFixtureAddr *address, bool keep);
    void changeLedPixelAddresses(const QList<CFixture *> &fixtures, const QList<CFixtureAddr *> &addresses,
                                 bool keep);
    void changeDaliAddresses(const QList<CDaliFixture *> &fixtures, const QList<CDaliAddr> &addresses);
    void changeDaliGroupAddresses(const QList<CDaliGroup *> &groups, const QList<CDaliGroupAddr> &addresses);
    CDaliAddr nextFreeDaliAddress(const CDaliAddr &start) const;
    CDaliGroupAddr nextFreeDaliGroupAddress(const CDaliGroupAddr &start) const;
    CDaliFixture *daliFixtureAt(const CFixtureAddr &address) const;
    CDaliGroup *daliGroupAt(const CFixtureAddr &address) const;

    const QList<CFixture *> &getRelayFixtures() const { return relayFixtures; }

    // --- live views ---
    // What the live views draw, as the engine left it (CLiveSnapshot).
    CLiveSnapshot &liveSnapshot() { return snapshot; }
    // The end of an engine tick (the caller holds the process lock): a
    // frame for the live views, when they want frames. unchanged: the tick
    // left the records and buffers as the tick before left them.
    void publishLiveSnapshot(bool unchanged = false);
    // For a view on the GUI thread: a frame of the current patch newer than
    // the one the view drew last (*lastSeen, updated), held until the view
    // gives it back (liveSnapshot().release). With make, when the engine is
    // not ticking or has never published, one is made now under the process
    // lock. Null while the engine runs without a newer frame yet (the view
    // keeps its last look until the next tick), and without make when there
    // is none.
    const CLiveSnapshot::Frame *takeLiveFrame(quint64 *lastSeen, bool make = true);
    // Changes of the patch so far (every change of the patch counts one).
    quint64 patchStamp() const { return patchEdits; }

    // --- DALI ---
    bool containsDaliFixture(CDaliFixture *fixture) const { return daliFixtures.contains(fixture); }
    // The project owns the fixtures it lists; remove hands them back.
    void addDaliFixture(CDaliFixture *fixture);
    void addDaliFixtures(const QList<CDaliFixture *> &fixtures);
    // Puts the fixture at the index of the list (out of range: appends).
    void insertDaliFixture(CDaliFixture *fixture, int index);
    void removeDaliFixture(CDaliFixture *fixture);
    void removeDaliFixtures(const QList<CDaliFixture *> &fixtures);
    const QList<CDaliFixture *> &getDaliFixtures() const { return daliFixtures; }
    // The project owns the groups it lists; remove hands them back.
    void addDaliGroup(CDaliGroup *group, int index = -1);
    void removeDaliGroup(CDaliGroup *group);
    void removeDaliGroupAt(int index);
    const QList<CDaliGroup *> &getDaliGroups() const { return daliGroups; }
    int getDaliBusCount() const { return daliBusCount; }
    void setDaliBusCount(int count);
    void setDaliSelection(const CFixtureBeamSelections &selection);
    const CFixtureBeamSelections &getDaliSelection() const { return daliSelection; }
    const QList<CDaliFixture *> &getSelectedDaliFixtures() const { return selectedDaliFixtures; }
    void selectDaliFixtures(const QList<CDaliFixture *> &fixtures);
    void selectFixtures(const QList<CFixture *> &fixtures);

    // --- selection ---
    void clearSelection() override;
    bool isBeamSelected(CFixtureBeam *beam) const override;
    void selectBeams(const CFixtureBeamSelections *selection) override;
    void selectBeam(CFixtureBeam *beam) override;

    // --- scenes and zones ---
    // Empties the scene's output data, then lists and starts it (once).
    void startScene(CScene *scene) override;
    // Stops every playing scene, the last started first.
    void StopAllScenes();
    void addSceneToArea(CArea *area, CScene *scene, int index);
    QList<CScene *> scenesOfArea(CArea *area, bool flaggedOnly) const;
    void updateMapping(CMappingItem *item) override;
    void updateArea(CArea *area) override;
    CArea *createArea() override;
    void setStandAloneSceneFilter(bool on) { standAloneSceneFilter = on; }
    bool getStandAloneSceneFilter() const { return standAloneSceneFilter; }
    void setSceneClipboard(const QList<CScene *> &list) { sceneClipboard = list; }
    void clearSceneClipboard() { sceneClipboard.clear(); }
    const QList<CScene *> &getSceneClipboard() const { return sceneClipboard; }
    static int featureCategory(int channelKind, const CFXLFixture *profile);

    // --- output ---
    // Writes every patched fixture's record into the DMX universe buffers
    // (DMX and relay fixtures) or the LED-pixel bus buffers; allocates
    // nothing.
    void CalculateDmx();
    // The DMX output plan is laid out again before the next calculation
    // (the patch operations call it; so may anyone who changes a fixture's
    // address, mode or the output records behind the project's back). On
    // the project's thread this also asks its event loop for
    // prepareDmxPlan, so that the plan is mostly ready before the next
    // engine tick.
    void invalidateDmxPlan();
    // Lays the DMX output plan out between engine ticks, so that the next
    // tick finds it ready: when it no longer covers the output records or
    // the records of the scene the next tick is expected to compute (the
    // first playing scene, else the scene the last tick computed while the
    // project still lists it). A tick that still finds the plan out of date
    // lays it out itself. For a scene that has not computed yet, its first
    // tick's records are entered into its map here and the scene makes
    // ready what its first tick reads (CScene::prepareCompute), so that the
    // first tick costs what the ones after it do. Callers hold the process
    // lock (never inside a tick); TrovaPro2::setEngineProject calls it for
    // the project's first tick, and a started scene asks for it.
    // laidOut (or null): the plan prepareDmxPlanLayout made for the patch
    // as it is, handed over rather than laid out here (the plan is built
    // when it cannot be).
    void prepareDmxPlan(CDmxOutputPlan *laidOut = nullptr);
    // The costly part of laying the plan out, made without the process
    // lock: the records of the project's fixtures in output order with
    // their profiles' tables (CDmxOutputPlan::prepare), for prepareDmxPlan
    // to hand over under the lock. Call it on the project's thread without
    // the lock (the patch changes there only); null elsewhere.
    std::unique_ptr<CDmxOutputPlan> prepareDmxPlanLayout();
    // Before starting a scene that does not play: makes the records its
    // first tick enters (CDmxSceneSpares) and the table rows its first
    // lookups read (CScene::readFirstLookupsAhead) without holding the
    // process lock, for startScene to hand to the plan. Call it on the
    // project's thread without the lock, then start the scene under it
    // (elsewhere, or for a playing scene, it does nothing). A start that
    // joins playing scenes (stopsOthers false) is made ready only when none
    // plays: the tick computes the first playing scene, not the one that
    // joins. A patch edit in between leaves the records to the plan;
    // another start, or another prepareSceneStart, drops them. The number
    // of records made.
    int prepareSceneStart(CScene *scene, bool stopsOthers) override;
    // The number of records made ahead that the last prepareDmxPlan (or
    // start in place of the playing scene) took.
    int preparedRecordsTaken() const { return lastPreparedRecordsTaken; }
    // The scene prepareSceneStart prepares without the process lock, or
    // null: the engine tick does not compute it as the edited scene then.
    CScene *sceneInPreparation() const { return scenePreparedOffLock.load(std::memory_order_relaxed); }
    // The engine tick's passes over the output records and over the
    // records of the scene that computes the tick, in the tick's order:
    // they walk the DMX output plan (laid out again when it no longer
    // holds the maps' objects) rather than the hashes. beginEngineTick
    // opens a trusted pass of the fixture data (the setters check each
    // record's layout once per tick), endEngineTick closes it.
    void beginEngineTick();
    void endEngineTick();
    // CDmxFixtureData::clearMap of the output records; sceneData names the
    // records of the scene the tick computes next, when there is one.
    void clearLiveData(CFixtureDataMap *sceneData = nullptr);
    // CDmxFixtureData::clearMap of a scene's records, and
    // CDmxFixtureData::mergeMap of them into the output records.
    void clearSceneData(CFixtureDataMap &sceneData);
    // clearLiveData(&sceneData) and then clearSceneData(sceneData), in one
    // walk of the plan's records while it covers both maps. The live records
    // the scene's records merge into are cleared by that merge
    // (mergeSceneData, mergeSceneDataAndCalculateDmx) or, failing one, at
    // the end of the engine tick: the tick reads no live record between.
    void clearLiveAndSceneData(CFixtureDataMap &sceneData);
    void mergeSceneData(CFixtureDataMap &sceneData);
    // mergeSceneData, applyFixturesForcedOn and CalculateDmx, the tick's
    // last passes: with no beam forced on, the merge and the calculation
    // walk the plan's records once (the same records and bytes).
    void mergeSceneDataAndCalculateDmx(CFixtureDataMap &sceneData);
    // Collects the contents of the DALI blocks that fire at this tick, in
    // the order of the playing scenes: every DALI block of a playing DALI
    // sequence at every tick; on the other scenes, the block of each
    // unmuted DALI timeline (last timeline first) that starts at the
    // scene's current tick, so that it fires once per pass.
    void CalculateDALI();
    const QList<CBlockRack *> &getDaliBlocks() const { return daliBlocks; }
    void clearDaliBlocks() { daliBlocks.clear(); }
    // The stand-alone simulation's DALI contents of this tick join the list.
    void addDaliBlocks(const QList<CBlockRack *> &contents) { daliBlocks += contents; }
    void SetFixturesForcedOn(const QList<CFixtureBeam *> &beams);
    virtual void ClearFixturesForcedOn();
    const QList<CFixtureBeam *> &getFixturesForcedOn() const { return forcedOn; }
    // Sets every forced-on beam full on in the output records (relays: the
    // on state of their first channel).
    void applyFixturesForcedOn();
    // Bus index taken as 8 bits.
    quint8 *getLedPixelBuffer(int bus) { return ledPixelOutputs.buffer(bus & 0xFF); }
    int ledPixelBusCount() const override { return ledPixelBuses; }
    void setLedPixelBusCount(int count);

    // --- file ---
    bool LoadFile(QXmlStreamReader *reader) override;
    bool SaveFile(QXmlStreamWriter *writer) override;
    bool loadAreas(QXmlStreamReader &reader) override;
    // A "FIXTURE" of the patch of type 2 is an LED-pixel fixture, any
    // other a DMX fixture of the controller's classes.
    CFixture *createPatchedFixture(CFXLFixture *profile, int type) override;
    // The ".arc2" document; the show's saveProjectFile writes it to a
    // temporary file that replaces the old one only on success.
    bool saveProject(QXmlStreamWriter &writer) override;
    bool loadProject(QXmlStreamReader &reader) override;

    // Bus counts a project may ask for (LED pixel and DALI).
    static constexpr int MaxBuses = 100;
    static constexpr int MaxDaliShortAddress = 64;
    static constexpr int MaxDaliGroupAddress = 64;
    static constexpr int DaliGroupsPerBus = 16;
    // The most DALI fixtures and groups a file brings.
    static constexpr int MaxDaliItems = 100 * 64;

private:
    // The mapping blocks of every scene take their mapping's beams again:
    // those of one mapping, or of all with null.
    void updateMappingBlocks(const CMappingItem *only);
    bool writePatch(QXmlStreamWriter &writer);
    bool writeDaliPatch(QXmlStreamWriter &writer);
    bool writeDaliGroups(QXmlStreamWriter &writer);
    bool readPatch(QXmlStreamReader &reader);
    bool readDaliPatch(QXmlStreamReader &reader);
    bool readDaliGroups(QXmlStreamReader &reader);
    QList<CFixture *> fixturesToSave() const;
    void publishPatch();
    // The engine lets go of fixtures leaving the project (the caller holds
    // the process lock): their records go from the live map, from every
    // scene and from the stand-alone simulation, and the output plan, which
    // named them, is emptied (the next tick lays it out from what is left),
    // so that the objects may be freed as soon as the lock is released.
    void releaseFromEngine(const QList<CFixture *> &fixtures);
    void removeStepFiles();
    // The requested start, else the first free start above it that fits.
    CFixtureAddr searchFreeDmx(CFixture *fixture, const CFixtureAddr &requested) const;

    QList<CFixtureBeam *> forcedOn;
    QList<CFixture *> relayFixtures;
    int daliBusCount = 1;
    int ledPixelBuses = 1;
    QList<CDaliGroup *> daliGroups;
    QList<CDaliFixture *> daliFixtures;
    QList<CBlockRack *> daliBlocks;
    QList<CDaliFixture *> selectedDaliFixtures;
    CFixtureBeamSelections daliSelection;
    bool standAloneSceneFilter = true;
    // True while the plan holds the output records (and, with a scene's
    // records, those) as they are.
    bool dmxPlanCovers(const CFixtureDataMap *sceneData) const;
    // Lays the plan out again unless it covers them.
    // laidOut (or null): a prepared plan to hand over (prepareDmxPlan).
    void updateDmxPlan(CFixtureDataMap *sceneData, CDmxOutputPlan *laidOut = nullptr);

    // Asks the project's thread's event loop, once, for prepareDmxPlan
    // under the process lock (nothing from another thread).
    void scheduleDmxPlan();
    // The scene the next tick is expected to compute, or null.
    CScene *expectedTickScene();

    CDmxOutputPlan dmxPlan;
    bool dmxPlanDirty = true;
    // Receives the scheduled prepareDmxPlan calls on the project's thread;
    // they go with it.
    std::unique_ptr<QObject> dmxPlanContext;
    bool dmxPlanScheduled = false;
    // The scene records the last tick computed (compared, never read,
    // unless a listed scene holds them).
    const CFixtureDataMap *lastTickSceneData = nullptr;
    // The scene records the current tick works on (null outside a tick).
    CFixtureDataMap *tickSceneData = nullptr;
    QList<CScene *> sceneClipboard;
    // The start of a scene made ahead (prepareSceneStart), after what the
    // tick reads. Patch edits (invalidateDmxPlan) so far: records made
    // ahead are taken only while none happened since. The scene they were
    // made for (compared, never read).
    quint64 patchEdits = 0;
    CScene *preparedScene = nullptr;
    std::unique_ptr<CDmxSceneSpares> preparedSceneRecords;
    // Those the plan did not take, freed off the lock.
    std::unique_ptr<CDmxSceneSpares> leftoverSceneRecords;
    // A start in place of the playing scene: its first records laid out for
    // the plan (CDmxOutputPlan::switchScene), and what a switch left.
    std::unique_ptr<CDmxOutputPlan::SceneSwitch> preparedSwitch;
    std::unique_ptr<CDmxOutputPlan::SceneSwitch> leftoverSwitch;
    // The scene prepareSceneStart works on without the lock: the tick does
    // not compute it meanwhile.
    std::atomic<CScene *> scenePreparedOffLock{nullptr};
    void releasePreparedSceneRecords();
    CLiveSnapshot::Source liveSnapshotSource() const;
    int lastPreparedRecordsTaken = 0;
    CLiveSnapshot snapshot;
};
