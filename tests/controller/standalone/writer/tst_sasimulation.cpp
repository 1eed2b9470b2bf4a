// The simulation of stand-alone scenes: requests queued and taken by the
// next tick, jump modes, ended entries, zone merging with the levels a
// fixture gets, fade-ins from the zone's last output, the simulated clock
// (also over the daylight-saving changes) and the triggers of a date.
#include "CArea.h"
#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSATrigger.h"
#include "CSATriggerAction.h"
#include "CSATriggerCondition.h"
#include "CSceneArchi.h"
#include "CTimeTrigger.h"
#include "DataTestSupport.h"
#include "QtKvlStandAloneManager.h"

#include <QLocale>
#include <QSet>
#include <QTest>
#include <QTimeZone>

#include <memory>
#include <vector>

namespace {

// A scene of a zone that sets one fixture's level at every tick it
// computes, for a length in ticks and a fade-in in milliseconds.
class LevelScene : public CSceneArchi
{
public:
    LevelScene(CArea *zone, CFixture *fixture, float level, int ticks, int fadeInMsecs = 0)
        : CSceneArchi(nullptr, zone, 0, false), m_fixture(fixture), m_level(level), m_ticks(ticks)
    {
        // The fade-in is given in milliseconds but the length in ticks of 40 ms: a fade-in of 400
        // lasts ten ticks.
        setFadeIn(KVLTime(0, 0, fadeInMsecs));
    }
    void tick() override
    {
        // Noted before the level is set, so a test can tell which scene times were computed, and
        // also that none were when the entry merely ran its clock.
        computedAt.push_back(getCurrentTime().toTicks());
        CDmxFixtureData::getMapEntry(getFixtureDatas(), m_fixture)->setIntensity(m_level);
    }
    KVLTime getDuration() override { return KVLTime(m_ticks); }

    // Public because the tests reach it through the entry, casting e->scene() back to LevelScene.
    std::vector<int> computedAt;

private:
    // Not owned: the fixture belongs to the dimmer of the Simulation and has to outlive the scene.
    CFixture *m_fixture;
    float m_level;
    int m_ticks;
};

// One configuration, current, with one controller whose pages are added by
// the tests; a dimmer fixture the scenes light.
struct Simulation
{
    QtKvlStandAloneManager manager;
    CSAConfig *config = nullptr;
    CSAControllerDevice *controller = nullptr;
    // One channel only, so channel 0 carries the scene's level: 1.0 comes out as 255, 0.2 as 51.
    DataTest::Rig dimmer = DataTest::rig(DataTest::profile({DataTest::channel(7, {DataTest::preset(4, 0, 255, true)})}));
    // Zones and scenes are owned here, and the manager's entries get plain pointers to them. Both
    // vectors are declared after the manager and so are destroyed before it, which is why the
    // destructor has to empty the manager itself.
    std::vector<std::unique_ptr<CArea>> zones;
    std::vector<std::unique_ptr<LevelScene>> scenes;
    // Owns the fixture data of the last tick, which must be freed with deleteMap(), as the map
    // holds plain pointers.
    CFixtureDataMap output;

    Simulation()
    {
        manager.clearConfigurations();
        config = manager.newConfig(QStringLiteral("C"), -1);
        // advance() plays the current configuration; without this call no request would ever be
        // carried out.
        manager.setCurrentConfig(config);
        controller = addController(config);
    }
    ~Simulation()
    {
        // Has to come first: the configurations hold entries that point to scenes, and the scenes
        // go as soon as the members are destroyed.
        manager.clearConfigurations();
        CDmxFixtureData::deleteMap(output);
    }
    CSAControllerDevice *addController(CSAConfig *to)
    {
        auto *c = new CSAControllerDevice(nullptr, QStringLiteral("Ctl"), QString());
        manager.insertDeviceIntoConfig(to, c, -1);
        return c;
    }
    CArea *zone(const QString &name)
    {
        zones.push_back(std::make_unique<CArea>(nullptr, name));
        return zones.back().get();
    }
    // The page is built with the zone's name alone, not with a pointer to the zone. As long as
    // p->zone() is null, entry() makes a further CArea of the same name for its scene.
    CSADevicePage *page(CArea *z, CSAControllerDevice *on = nullptr)
    {
        auto *p = new CSADevicePage(nullptr, z->getName(), 0);
        manager.insertPageIntoDevice(on ? on : controller, p, -1);
        return p;
    }
    // The default length of 100 ticks is longer than the tests run, so such an entry does not end
    // by itself. Kind 2 makes a DALI sequence. Returns nullptr when the manager refuses the entry.
    CSAConfigScene *entry(CSADevicePage *p, float level, int ticks = 100, int fadeInMsecs = 0, int kind = 0)
    {
        scenes.push_back(std::make_unique<LevelScene>(p->zone() ? p->zone() : zoneOfNewPage(p), dimmer.fixture.get(),
                                                      level, ticks, fadeInMsecs));
        auto *e = new CSAConfigScene(scenes.back().get(), kind);
        // A refused entry was not taken over and has to be deleted here; its scene stays in the
        // list and is freed with the Simulation.
        if (!manager.addSceneToPage(e, p, -1)) {
            delete e;
            return nullptr;
        }
        return e;
    }
    // The level the dimmer channel outputs after a tick.
    int tick()
    {
        // Frees the data of the tick before, since advance() fills the same map again. Pointers
        // taken from the output are therefore good for one tick.
        CDmxFixtureData::deleteMap(output);
        manager.advance(output);
        const CDmxFixtureData *d = output.value(dimmer.fixture.get(), nullptr);
        // -1 means that no scene wrote the fixture in this tick, which a level of 0 could not
        // tell.
        return d ? d->getChannelDmxValue(0) : -1;
    }
    QList<CSAConfigScene *> playing() const { return manager.getPlayingScenes(nullptr); }

private:
    CArea *zoneOfNewPage(CSADevicePage *p) { return zone(p->name()); }
};

// The caller owns the trigger. A month of 0 stands for any month, a day of 0 for any day: 0, 1 is
// the first of each month and 2, 0 the whole of February. With month 0, days from 32 to 39 are
// weekdays (33 Monday, 37 Friday, both 32 and 39 Sunday) and those from 40 the monthly codes.
// Kinds 1 and 4 take the two dates as a period, kind 2 uses one date.
CTimeTrigger *dates(int kind, int month1, int day1, int month2, int day2)
{
    auto *t = new CTimeTrigger;
    t->setModes(CTimeTrigger::TimeOnce, kind);
    t->setFirstDate(month1, day1);
    t->setSecondDate(month2, day2);
    return t;
}

// The monthly day codes: 40 + 10 x occurrence (0 First ... 3 Fourth, 4 Last)
// + weekday (0 Sunday ... 6 Saturday).
QList<int> monthlyCodes()
{
    // The 35 codes are not consecutive: 46 is followed by 50, because 47 to 49 would need a
    // weekday above 6.
    QList<int> codes;
    for (int occurrence = 0; occurrence < 5; ++occurrence) {
        for (int weekday = 0; weekday < 7; ++weekday)
            codes << 40 + 10 * occurrence + weekday;
    }
    return codes;
}

// Whether the date is the day a monthly code names in its month, told from
// the date alone: its weekday, and its week of the month counted from the
// 1st (the last when a week later is in the next month).
bool isDayOfMonthlyCode(const QDate &date, int code)
{
    // Code 72 gives (72 - 40) / 10 = 3, the fourth, and (72 - 40) % 10 = 2, Tuesday. Code 81 gives
    // 4 and 1, the last Monday.
    const int occurrence = (code - 40) / 10;
    // Qt counts Monday as 1 and Sunday as 7, the codes count Sunday as 0; the remainder by 7 turns
    // 7 into 0 and leaves the others.
    if (date.dayOfWeek() % 7 != (code - 40) % 10)
        return false;
    // Days 1 to 7 are week 0 and days 22 to 28 week 3, so a fifth weekday is never taken for the
    // fourth. For the last: 27 March 2026 plus 7 days is 3 April, another month, so it is the last
    // Friday; 20 March plus 7 is still March. Comparing for inequality also holds from December to
    // January.
    return occurrence == 4 ? date.addDays(7).month() != date.month() : (date.day() - 1) / 7 == occurrence;
}

// The days of the year that the monthly span from the first code to the
// second covers, walked a day at a time: every span starts on a day of the
// first code and runs up to the next day of the second code (the same day
// when it is one of both).
QSet<QDate> monthlySpanDays(int first, int second, int year)
{
    QSet<QDate> days;
    // Starting in the December before catches spans that run into the year. Going back further is
    // not needed: each code has a day in every month, so a span begun in November has ended by the
    // end of December.
    for (QDate start(year - 1, 12, 1); start.year() <= year; start = start.addDays(1)) {
        if (!isDayOfMonthlyCode(start, first))
            continue;
        QDate end = start;
        // Ends for any pair of valid codes, as each names a day in every month. A code such as 47
        // fits no date and would loop on. When the start already fits the second code the span is
        // that single day.
        while (!isDayOfMonthlyCode(end, second))
            end = end.addDays(1);
        for (QDate d = start; d <= end; d = d.addDays(1)) {
            // A span may begin in the year before or run into the next one; just its days inside
            // the year count. The set takes a day once even where spans overlap.
            if (d.year() == year)
                days.insert(d);
        }
    }
    return days;
}

// Both ends are included: 1 to 1 is one day, and a start after the end gives an empty list.
QList<int> daysFromTo(int from, int to)
{
    QList<int> days;
    for (int d = from; d <= to; ++d)
        days << d;
    return days;
}

} // namespace

// The tests that play scenes each build a Simulation of their own, so no clock, request or playing
// entry passes from one test or data row to the next.
class tst_sasimulation : public QObject
{
    Q_OBJECT
private slots:
    void requestsWaitForTheNextTick();
    void aStartInTheZoneStopsTheOtherAtTheNextTick_data();
    void aStartInTheZoneStopsTheOtherAtTheNextTick();
    void anEndedEntryJumps_data();
    void anEndedEntryJumps();
    void aSecondStartChangesNothing();
    void stopsOfEntriesPlayingNowhereAreNotQueued();
    void stopAllStopsEveryConfigurationWithoutJumps();
    void zonesMerge_data();
    void zonesMerge();
    void theFadeInStartsFromTheZonesLastOutput();
    void aDaliSequenceInReleaseModeLeavesAtItsEnd();
    void anEntryWithoutLengthIsNeverAdvanced();
    void withoutCurrentConfigurationNothingHappens();
    void aDeletedEntryLeavesTheSimulation();
    void theClockRunsFortyMillisecondsATick_data();
    void theClockRunsFortyMillisecondsATick();
    void datesMatch_data();
    void datesMatch();
    void monthlySpans_data();
    void monthlySpans();
    void monthlySpansFollowTheReference();
    void daysOfAYear_data();
    void daysOfAYear();
    void triggersOfADate_data();
    void triggersOfADate();
};

void tst_sasimulation::requestsWaitForTheNextTick()
{
    Simulation s;
    CSADevicePage *p = s.page(s.zone(QStringLiteral("A")));
    CSAConfigScene *e = s.entry(p, 0.5f);
    QVERIFY(e);
    s.manager.addPlayingScene(e, true);
    // A start only joins the queue; the entry is not playing until a tick takes the request.
    QCOMPARE(s.manager.pendingRequestCount(), 1);
    QVERIFY(!e->isPlaying());
    // 0.5 of 255 is 127.5, and the channel gives the whole part, 127.
    QCOMPARE(s.tick(), 127);
    QVERIFY(e->isPlaying());
    QCOMPARE(s.playing(), QList<CSAConfigScene *>{e});
    QCOMPARE(s.manager.pendingRequestCount(), 0);
    QCOMPARE(s.tick(), 127);
    // A stop waits in the queue like a start does, so the entry counts as playing until the next
    // tick.
    s.manager.removePlayingScene(e, true);
    QVERIFY(e->isPlaying());
    // The tick that stops it gives no output of it.
    QCOMPARE(s.tick(), -1);
    QVERIFY(!e->isPlaying());
    QVERIFY(s.playing().isEmpty());
    // Times in the scene computed: 0, 1 (the entry's ticks).
    QCOMPARE(static_cast<LevelScene *>(e->scene())->computedAt, (std::vector<int>{0, 1}));
}

void tst_sasimulation::aStartInTheZoneStopsTheOtherAtTheNextTick_data()
{
    QTest::addColumn<bool>("exclusive");
    QTest::newRow("exclusive: no jump") << true;
    QTest::newRow("not exclusive: the jump runs") << false;
}

void tst_sasimulation::aStartInTheZoneStopsTheOtherAtTheNextTick()
{
    QFETCH(bool, exclusive);
    Simulation s;
    CSADevicePage *p = s.page(s.zone(QStringLiteral("A")));
    CSAConfigScene *first = s.entry(p, 0.2f);
    CSAConfigScene *second = s.entry(p, 0.4f);
    CSAConfigScene *target = s.entry(p, 0.6f);
    // The jump leads to the third entry and not to the one being started, so the playing list
    // shows whether it was carried out.
    first->setJumpMode(CSAConfigScene::JumpToScene);
    first->setJumpScene(target);
    s.manager.addPlayingScene(first, true);
    s.tick();
    // The second argument decides about the entry pushed out of the zone: true stops it without
    // its jump, false lets the jump run.
    s.manager.addPlayingScene(second, exclusive);
    // Both play in this tick; the one started last wins (merge type 1).
    QCOMPARE(s.tick(), 102);
    QCOMPARE(s.playing(), (QList<CSAConfigScene *>{first, second}));
    // This tick stops the first entry. If its jump runs, the target starts in the same tick and
    // stands behind the second entry, as the list is in start order.
    s.tick();
    if (exclusive)
        QCOMPARE(s.playing(), QList<CSAConfigScene *>{second});
    else
        QCOMPARE(s.playing(), (QList<CSAConfigScene *>{second, target}));
}

void tst_sasimulation::anEndedEntryJumps_data()
{
    QTest::addColumn<int>("jumpMode");
    QTest::addColumn<int>("ending");
    QTest::addColumn<int>("expected"); // index of the entry that plays after, -1 none
    // Next and previous wrap around the page: from index 2 of three entries, next leads to 0, and
    // previous from 0 leads to 2. A jump to a scene with no target set acts like no jump at all.
    QTest::newRow("next from the last: the first") << int(CSAConfigScene::JumpNext) << 2 << 0;
    QTest::newRow("next from the first") << int(CSAConfigScene::JumpNext) << 0 << 1;
    QTest::newRow("previous from the first: the last") << int(CSAConfigScene::JumpPrevious) << 0 << 2;
    QTest::newRow("jump scene without target") << int(CSAConfigScene::JumpToScene) << 1 << -1;
    QTest::newRow("none") << int(CSAConfigScene::JumpNone) << 1 << -1;
}

void tst_sasimulation::anEndedEntryJumps()
{
    QFETCH(int, jumpMode);
    QFETCH(int, ending);
    QFETCH(int, expected);
    Simulation s;
    CSADevicePage *p = s.page(s.zone(QStringLiteral("A")));
    // Three ticks long and with levels of their own, so the output alone tells which entry plays.
    const QList<CSAConfigScene *> entries{s.entry(p, 0.2f, 3), s.entry(p, 0.4f, 3), s.entry(p, 0.6f, 3)};
    CSAConfigScene *e = entries.at(ending);
    // With one loop and release mode the entry leaves after its first pass, and leaving is what
    // sets off the jump.
    e->setLoop(1);
    e->setReleaseMode(true);
    e->setJumpMode(jumpMode);
    s.manager.addPlayingScene(e, true);
    // Ticks at times 0, 1 and 2; at 3 it has ended.
    for (int i = 0; i < 3; ++i)
        s.tick();
    QCOMPARE(s.playing(), QList<CSAConfigScene *>{e});
    // Finished but still listed: the entry is taken out at the start of the next tick, not at the
    // end of its last one.
    QVERIFY(e->isFinished());
    const int level = s.tick();
    if (expected < 0) {
        QVERIFY(s.playing().isEmpty());
        QCOMPARE(level, -1);
    } else {
        // The next one plays in the tick in which the first ended.
        QCOMPARE(s.playing(), QList<CSAConfigScene *>{entries.at(expected)});
        // The levels are 0.2, 0.4 and 0.6 by index, so index 1 has to give 255 x 0.4 = 102.
        QCOMPARE(level, qRound(255 * (0.2f * (expected + 1))));
    }
}

void tst_sasimulation::aSecondStartChangesNothing()
{
    Simulation s;
    CSAConfigScene *e = s.entry(s.page(s.zone(QStringLiteral("A"))), 0.5f);
    s.manager.addPlayingScene(e, true);
    for (int i = 0; i < 3; ++i)
        s.tick();
    QCOMPARE(e->currentTime().toTicks(), 3);
    s.manager.addPlayingScene(e, true);
    s.tick();
    // A restart would have set the time back; 4 shows that the entry simply ran on. The list below
    // must hold it once and not twice.
    QCOMPARE(e->currentTime().toTicks(), 4);
    QCOMPARE(s.controller->playingEntries(), QList<CSAConfigScene *>{e});
}

void tst_sasimulation::stopsOfEntriesPlayingNowhereAreNotQueued()
{
    Simulation s;
    CSAConfigScene *e = s.entry(s.page(s.zone(QStringLiteral("A"))), 0.5f);
    // No tick runs in this test: useless requests have to be turned away when they are made, not
    // when the queue is taken.
    s.manager.removePlayingScene(e, false);
    s.manager.removePlayingScene(nullptr, false);
    s.manager.addPlayingScene(nullptr, false);
    QCOMPARE(s.manager.pendingRequestCount(), 0);
    // An entry on no page cannot be started.
    CSAConfigScene loose(e->scene(), 0);
    s.manager.addPlayingScene(&loose, true);
    QCOMPARE(s.manager.pendingRequestCount(), 0);
}

void tst_sasimulation::stopAllStopsEveryConfigurationWithoutJumps()
{
    Simulation s;
    CSADevicePage *p = s.page(s.zone(QStringLiteral("A")));
    CSAConfigScene *a = s.entry(p, 0.2f);
    CSAConfigScene *b = s.entry(p, 0.4f);
    a->setJumpMode(CSAConfigScene::JumpNext);
    CSAConfig *other = s.manager.newConfig(QStringLiteral("Other"), -1);
    CSAControllerDevice *elsewhere = s.addController(other);
    CSAConfigScene *c = s.entry(s.page(s.zone(QStringLiteral("B")), elsewhere), 0.6f);
    s.manager.addPlayingScene(a, true);
    s.tick();
    // This controller is not in the current configuration, so its entry is started directly on it.
    // That acts at once, without queue or tick, as the check below shows.
    elsewhere->startEntry(c);
    QVERIFY(c->isPlaying());
    // Acts at once too, and reaches beyond the current configuration, unlike a stop request, which
    // waits for a tick.
    s.manager.stopAllScenes();
    QVERIFY(!a->isPlaying());
    QVERIFY(!c->isPlaying());
    QVERIFY(elsewhere->playingEntries().isEmpty());
    QCOMPARE(s.tick(), -1);
    // The stopped entry had a jump to the next one, which is this; if the jump had run, the tick
    // above would have started it.
    QVERIFY(!b->isPlaying());
}

void tst_sasimulation::zonesMerge_data()
{
    QTest::addColumn<int>("mergeType");
    QTest::addColumn<bool>("secondZoneFirst");
    QTest::addColumn<int>("expected");
    // Zone A gives 20 %, zone B 80 %, both on one channel.
    QTest::newRow("zone by zone: the first zone wins") << 0 << false << 51;
    QTest::newRow("zone by zone, B started first") << 0 << true << 51;
    QTest::newRow("start order: the last started wins") << 1 << false << 204;
    QTest::newRow("start order, B started first") << 1 << true << 51;
    QTest::newRow("highest level") << 2 << false << 204;
    QTest::newRow("highest level, B started first") << 2 << true << 204;
    QTest::newRow("unknown type plays nothing") << 3 << false << -1;
}

void tst_sasimulation::zonesMerge()
{
    QFETCH(int, mergeType);
    QFETCH(bool, secondZoneFirst);
    QFETCH(int, expected);
    Simulation s;
    s.controller->setZoneMergeType(mergeType);
    CSAConfigScene *a = s.entry(s.page(s.zone(QStringLiteral("A"))), 0.2f);
    CSAConfigScene *b = s.entry(s.page(s.zone(QStringLiteral("B"))), 0.8f);
    s.manager.addPlayingScene(secondZoneFirst ? b : a, true);
    s.manager.addPlayingScene(secondZoneFirst ? a : b, true);
    QCOMPARE(s.tick(), expected);
    // Asked twice because a stop brought about by a start shows one tick later; if the zones
    // disturbed each other, this second tick would differ.
    QCOMPARE(s.tick(), expected);
    // Entries of other zones do not stop each other.
    QCOMPARE(s.playing().size(), 2);
    // Each zone keeps an output of its own beside the merged one, even with a merge type that
    // gives no output.
    QCOMPARE(s.controller->zoneOutputs().size(), 2);
    if (expected >= 0) {
        // Index 1 is zone B by page order, also when B was started first. Its own output stays at
        // 204 even where the merged result is A's 51.
        const CDmxFixtureData *zoneB = s.controller->zoneOutputs().at(1).value(s.dimmer.fixture.get(), nullptr);
        QVERIFY(zoneB);
        QCOMPARE(int(zoneB->getChannelDmxValue(0)), 204);
    }
}

void tst_sasimulation::theFadeInStartsFromTheZonesLastOutput()
{
    Simulation s;
    CSADevicePage *p = s.page(s.zone(QStringLiteral("A")));
    CSAConfigScene *bright = s.entry(p, 1.0f);
    // Ten ticks of fade-in toward 20 %.
    CSAConfigScene *dim = s.entry(p, 0.2f, 100, 400);
    s.manager.addPlayingScene(bright, true);
    s.tick();
    s.manager.addPlayingScene(dim, true);
    // The first tick of the dim entry is at scene time 0 of the fade, so it still gives the start
    // value, the zone's last output of 255, and not its own 51.
    QCOMPARE(s.tick(), 255);
    // One start value for the one fixture the zone had lit.
    QCOMPARE(dim->startValues().size(), 1);
    QList<int> levels;
    // These ticks are the scene times 1 to 11, one past the ten ticks of the fade.
    for (int i = 0; i < 11; ++i)
        levels << s.tick();
    // The bright one left at the tick after; the dim one fades in on.
    QCOMPARE(s.playing(), QList<CSAConfigScene *>{dim});
    // The level may only fall. The exact curve is left open, so rounding in single steps does not
    // fail the test.
    for (int i = 1; i < levels.size(); ++i)
        QVERIFY2(levels.at(i) <= levels.at(i - 1), qPrintable(QStringLiteral("%1").arg(levels.at(i))));
    // Index 4 is scene time 5, the middle of the fade: the level has to lie strictly between start
    // and target, which a hard switch to 51 would not pass.
    QVERIFY(levels.at(4) > 51 && levels.at(4) < 255);
    QCOMPARE(levels.last(), 51);
    QVERIFY(!dim->inFadeIn());
    s.manager.removePlayingScene(dim, true);
    s.tick();
    // The start values belong to one run of the entry and are dropped when it stops.
    QVERIFY(dim->startValues().isEmpty());
}

void tst_sasimulation::aDaliSequenceInReleaseModeLeavesAtItsEnd()
{
    Simulation s;
    CSADevicePage *p = s.page(s.zone(QStringLiteral("A")));
    CSAConfigScene *e = s.entry(p, 0.5f, 3, 0, 2);
    e->setReleaseMode(true);
    // Driven on the controller directly, so there is no queue and each advance is one tick of this
    // entry.
    s.controller->startEntry(e);
    for (int i = 0; i < 3; ++i)
        s.controller->advancePlayingEntries(s.output);
    // After three ticks the time equals the length, yet the entry is still listed; it leaves in
    // the fourth.
    QCOMPARE(s.controller->playingEntries(), QList<CSAConfigScene *>{e});
    QCOMPARE(e->currentTime().toTicks(), 3);
    s.controller->advancePlayingEntries(s.output);
    QVERIFY(s.controller->playingEntries().isEmpty());
    QVERIFY(!e->isPlaying());
    // A DALI sequence computes no DMX of its own.
    QVERIFY(static_cast<LevelScene *>(e->scene())->computedAt.empty());
}

void tst_sasimulation::anEntryWithoutLengthIsNeverAdvanced()
{
    Simulation s;
    CSAConfigScene *e = s.entry(s.page(s.zone(QStringLiteral("A"))), 0.5f, 0);
    s.manager.addPlayingScene(e, true);
    QCOMPARE(s.tick(), -1);
    QCOMPARE(s.tick(), -1);
    // An entry of length 0 gives no output, stays at time 0 and so never reaches an end: it
    // remains in the list until it is stopped.
    QCOMPARE(s.playing(), QList<CSAConfigScene *>{e});
    QCOMPARE(e->currentTime().toTicks(), 0);
}

void tst_sasimulation::withoutCurrentConfigurationNothingHappens()
{
    Simulation s;
    CSAConfigScene *e = s.entry(s.page(s.zone(QStringLiteral("A"))), 0.5f);
    s.manager.addPlayingScene(e, true);
    // The request was made while a configuration was current. Taking that away before the tick
    // means the request must not start anything.
    s.manager.setCurrentConfig(nullptr);
    QCOMPARE(s.tick(), -1);
    QVERIFY(!e->isPlaying());
    QVERIFY(s.playing().isEmpty());
}

void tst_sasimulation::aDeletedEntryLeavesTheSimulation()
{
    Simulation s;
    CSADevicePage *p = s.page(s.zone(QStringLiteral("A")));
    CSAConfigScene *playing = s.entry(p, 0.5f);
    CSAConfigScene *queued = s.entry(p, 0.7f);
    s.manager.addPlayingScene(playing, true);
    s.tick();
    // Leaves one entry playing and one still waiting in the queue, so the removal has to clean up
    // both places.
    s.manager.addPlayingScene(queued, false);
    s.manager.removeSceneFromPage(playing, p);
    s.manager.removeSceneFromPage(queued, p);
    // After removal from the page the test owns the entries again. Any pointer to them left in the
    // playing list or the queue would be used by the next tick after it was freed.
    delete playing;
    delete queued;
    QCOMPARE(s.manager.pendingRequestCount(), 0);
    QVERIFY(s.controller->playingEntries().isEmpty());
    QCOMPARE(s.tick(), -1);
}

void tst_sasimulation::theClockRunsFortyMillisecondsATick_data()
{
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("expected");
    // A zone with daylight saving; the rows that cross a change depend on the system knowing it by
    // this name.
    const QTimeZone berlin("Europe/Berlin");
    // 25 ticks: one second.
    QTest::newRow("plain") << QDateTime(QDate(2026, 6, 1), QTime(12, 0), berlin)
                           << QDateTime(QDate(2026, 6, 1), QTime(12, 0, 1), berlin);
    // The clock goes from 2:00 to 3:00 that night, so one second after 1:59:59.5 is 3:00:00.5 in
    // local time.
    QTest::newRow("into summer time") << QDateTime(QDate(2026, 3, 29), QTime(1, 59, 59, 500), berlin)
                                      << QDateTime(QDate(2026, 3, 29), QTime(3, 0, 0, 500), berlin);
    // This local time occurs twice that night. The expected value is counted on from the same
    // start with addSecs(), so both sides rest on the same one of the two.
    QTest::newRow("out of summer time")
        << QDateTime(QDate(2026, 10, 25), QTime(2, 59, 59, 500), berlin)
        << QDateTime(QDate(2026, 10, 25), QTime(2, 59, 59, 500), berlin).addSecs(1);
    QTest::newRow("over the year's end") << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 500), berlin)
                                         << QDateTime(QDate(2027, 1, 1), QTime(0, 0, 0, 500), berlin);
}

void tst_sasimulation::theClockRunsFortyMillisecondsATick()
{
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, expected);
    Simulation s;
    s.manager.setDateTime(from);
    // The clock does not run yet: a tick plays scenes but leaves the date and time as set.
    s.tick();
    QCOMPARE(s.manager.dateTime(), from);
    // The overload with a bool switches the clock on or off; the one taking the output map, used
    // by tick(), runs one tick.
    s.manager.advance(true);
    for (int i = 0; i < 25; ++i)
        s.tick();
    QCOMPARE(s.manager.dateTime(), expected);
    // Compared in absolute time too, 25 x 40 ms = 1000 ms, which a change of summer time does not
    // touch.
    QCOMPARE(s.manager.dateTime().toMSecsSinceEpoch() - from.toMSecsSinceEpoch(), qint64(1000));
    s.manager.advance(false);
    s.tick();
    QCOMPARE(s.manager.dateTime(), expected);
    s.manager.reset();
    QVERIFY(!s.manager.isClockRunning());
}

void tst_sasimulation::datesMatch_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("range"); // month1, day1, month2, day2
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("expected");
    // With both dates in one month and the first day after the second, the period is the two ends
    // of that month: from the 20th on and up to the 10th. It does not run on through the other
    // months, so 5 April is outside.
    const QList<int> marchBackwards{3, 20, 3, 10};
    QTest::newRow("20 to 10 March: 5 March") << 1 << marchBackwards << QDate(2026, 3, 5) << true;
    QTest::newRow("20 to 10 March: 25 March") << 1 << marchBackwards << QDate(2026, 3, 25) << true;
    QTest::newRow("20 to 10 March: 15 March") << 1 << marchBackwards << QDate(2026, 3, 15) << false;
    QTest::newRow("20 to 10 March: 5 April") << 1 << marchBackwards << QDate(2026, 4, 5) << false;
    // With different months the period runs over the year's end, so both December and January of
    // one calendar year belong to it.
    const QList<int> winter{11, 1, 1, 31};
    QTest::newRow("November to January: 15 December") << 1 << winter << QDate(2026, 12, 15) << true;
    QTest::newRow("November to January: 10 January") << 1 << winter << QDate(2026, 1, 10) << true;
    QTest::newRow("November to January: 15 February") << 1 << winter << QDate(2026, 2, 15) << false;
    QTest::newRow("kind 4 is a period too") << 4 << winter << QDate(2026, 12, 15) << true;
    QTest::newRow("one date: Mondays") << 2 << QList<int>{0, 33, 0, 0} << QDate(2026, 3, 30) << true;
    QTest::newRow("one date: Mondays, a Sunday") << 2 << QList<int>{0, 33, 0, 0} << QDate(2026, 3, 29) << false;
    QTest::newRow("one date: code 32 is Sunday") << 2 << QList<int>{0, 32, 0, 0} << QDate(2026, 3, 29) << true;
    QTest::newRow("one date: code 39 is Sunday") << 2 << QList<int>{0, 39, 0, 0} << QDate(2026, 3, 29) << true;
    QTest::newRow("one date: 4 July") << 2 << QList<int>{7, 4, 0, 0} << QDate(2026, 7, 4) << true;
    QTest::newRow("one date: 4 July, in August") << 2 << QList<int>{7, 4, 0, 0} << QDate(2026, 8, 4) << false;
    // Weekday periods wrap over the week's end: Friday (37) to Monday (33) takes in Friday,
    // Saturday, Sunday and Monday.
    QTest::newRow("weekdays Friday to Monday: Saturday")
        << 1 << QList<int>{0, 37, 0, 33} << QDate(2026, 3, 28) << true;
    QTest::newRow("weekdays Friday to Monday: Wednesday")
        << 1 << QList<int>{0, 37, 0, 33} << QDate(2026, 3, 25) << false;
    QTest::newRow("other date kinds never") << 3 << QList<int>{0, 0, 0, 0} << QDate(2026, 3, 25) << false;
    // Monthly codes: 40 + 10 x occurrence (First ... Fourth, 4 Last) +
    // weekday (0 Sunday). March 2026 begins on a Sunday: its Mondays are the
    // 2nd, 9th, ..., its Wednesdays the 4th, 11th, 18th and 25th, its last
    // Friday the 27th.
    const QList<int> firstMonday{0, 41, 0, 41};
    QTest::newRow("First Monday: 2 March") << 1 << firstMonday << QDate(2026, 3, 2) << true;
    QTest::newRow("First Monday: 9 March") << 1 << firstMonday << QDate(2026, 3, 9) << false;
    QTest::newRow("First Monday: 1 March, a Sunday") << 1 << firstMonday << QDate(2026, 3, 1) << false;
    QTest::newRow("First Monday: 6 April") << 1 << firstMonday << QDate(2026, 4, 6) << true;
    const QList<int> lastFriday{0, 85, 0, 85};
    QTest::newRow("Last Friday: 27 March") << 1 << lastFriday << QDate(2026, 3, 27) << true;
    QTest::newRow("Last Friday: 20 March") << 1 << lastFriday << QDate(2026, 3, 20) << false;
    QTest::newRow("Last Friday: 29 May, the fifth") << 1 << lastFriday << QDate(2026, 5, 29) << true;
    QTest::newRow("Last Friday: 22 May, the fourth") << 1 << lastFriday << QDate(2026, 5, 22) << false;
    // 53 is the second Wednesday (1 and 3), 73 the fourth (3 and 3). The days between them belong
    // to the span whatever their weekday, so Sunday 15 March matches, while 4 and 10 March lie
    // before it.
    const QList<int> wednesdays{0, 53, 0, 73};
    QTest::newRow("Second to Fourth Wednesday: 4 March") << 1 << wednesdays << QDate(2026, 3, 4) << false;
    QTest::newRow("Second to Fourth Wednesday: 10 March") << 1 << wednesdays << QDate(2026, 3, 10) << false;
    QTest::newRow("Second to Fourth Wednesday: 11 March") << 1 << wednesdays << QDate(2026, 3, 11) << true;
    QTest::newRow("Second to Fourth Wednesday: 15 March") << 1 << wednesdays << QDate(2026, 3, 15) << true;
    QTest::newRow("Second to Fourth Wednesday: 25 March") << 1 << wednesdays << QDate(2026, 3, 25) << true;
    QTest::newRow("Second to Fourth Wednesday: 26 March") << 1 << wednesdays << QDate(2026, 3, 26) << false;
    // The end is in the month after the start, so March has parts of two spans: 23 February to 6
    // March and 30 March to 3 April. That is why the 31st and the 6th match and the 7th does not.
    QTest::newRow("Last Monday to First Friday: 31 March")
        << 1 << QList<int>{0, 81, 0, 45} << QDate(2026, 3, 31) << true;
    QTest::newRow("Last Monday to First Friday: 6 March")
        << 1 << QList<int>{0, 81, 0, 45} << QDate(2026, 3, 6) << true;
    QTest::newRow("Last Monday to First Friday: 7 March")
        << 1 << QList<int>{0, 81, 0, 45} << QDate(2026, 3, 7) << false;
    QTest::newRow("one date: First Monday") << 2 << QList<int>{0, 41, 0, 0} << QDate(2026, 3, 2) << true;
    QTest::newRow("one date: First Monday, a Sunday") << 2 << QList<int>{0, 41, 0, 0} << QDate(2026, 3, 1) << false;
    // 47 would be weekday 7, which monthly codes do not have. It matches nothing, even on a
    // Sunday, whereas the plain weekday code 39 does count as Sunday.
    QTest::newRow("not a weekday: code 47") << 1 << QList<int>{0, 47, 0, 47} << QDate(2026, 3, 1) << false;
}

void tst_sasimulation::datesMatch()
{
    QFETCH(int, kind);
    QFETCH(QList<int>, range);
    QFETCH(QDate, date);
    QFETCH(bool, expected);
    // dates() hands over ownership, so the trigger is held here; matchesDate() is static and needs
    // no manager.
    std::unique_ptr<CTimeTrigger> t(dates(kind, range.at(0), range.at(1), range.at(2), range.at(3)));
    QCOMPARE(QtKvlStandAloneManager::matchesDate(t.get(), date), expected);
    // Without a trigger no date matches.
    QVERIFY(!QtKvlStandAloneManager::matchesDate(nullptr, date));
}

void tst_sasimulation::monthlySpans_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QList<int>>("days");
    // Fourth Tuesday (72) to Last Monday (81). 2027 begins on a Friday. In
    // most months the last Monday comes before the fourth Tuesday, and the
    // span runs into the next month: from 26 January to 22 February, from
    // 23 February to 29 March. In March and June the last Monday follows
    // the fourth Tuesday and the span ends in its own month.
    const QList<QList<int>> fourthTuesdayToLastMonday = {
        daysFromTo(26, 31), daysFromTo(1, 28), daysFromTo(1, 29), daysFromTo(27, 30),
        daysFromTo(1, 31),  daysFromTo(22, 28), daysFromTo(27, 31), daysFromTo(1, 30),
        daysFromTo(28, 30), daysFromTo(1, 31), daysFromTo(1, 29), daysFromTo(28, 31)};
    for (int month = 1; month <= 12; ++month) {
        // Month names come from the C locale, so the row names are the same on any machine and a
        // single row can be picked by name.
        QTest::addRow("Fourth Tuesday to Last Monday: %s 2027", qPrintable(QLocale::c().monthName(month)))
            << 72 << 81 << 2027 << month << fourthTuesdayToLastMonday.at(month - 1);
    }
    // From 28 December 2027 over the year's end to 31 January 2028, the last
    // Monday of January; January's own span begins on the 25th.
    QTest::newRow("Fourth Tuesday to Last Monday: January 2028") << 72 << 81 << 2028 << 1 << daysFromTo(1, 31);
    // Last Friday (85) to First Monday (41): 25 December 2026 to 4 January.
    QTest::newRow("Last Friday to First Monday: December 2026")
        << 85 << 41 << 2026 << 12 << daysFromTo(1, 7) + daysFromTo(25, 31);
    QTest::newRow("Last Friday to First Monday: January 2027")
        << 85 << 41 << 2027 << 1 << daysFromTo(1, 4) + daysFromTo(29, 31);
    // Second Monday (51) to First Monday (41): the first Monday of the month
    // comes first, so the span runs to the next month's first Monday.
    QTest::newRow("Second Monday to First Monday: February 2027")
        << 51 << 41 << 2027 << 2 << daysFromTo(1, 1) + daysFromTo(8, 28);
    QTest::newRow("one code, one day: Last Sunday of February 2027") << 80 << 80 << 2027 << 2 << QList<int>{28};
}

void tst_sasimulation::monthlySpans()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QList<int>, days);
    // Month 0 on both sides makes the days count as codes; kind 1 makes them the two ends of a
    // period.
    std::unique_ptr<CTimeTrigger> t(dates(1, 0, first, 0, second));
    QList<int> matched;
    // Stops by itself at the first day of the next month, in December at 1 January.
    for (QDate d(year, month, 1); d.month() == month; d = d.addDays(1)) {
        if (QtKvlStandAloneManager::matchesDate(t.get(), d))
            matched << d.day();
    }
    QCOMPARE(matched, days);
}

void tst_sasimulation::monthlySpansFollowTheReference()
{
    // Every ordered pair of the 35 monthly codes (a code with itself names
    // one day) on every day of 2027, against the spans walked a day at a time.
    const QList<int> codes = monthlyCodes();
    QStringList wrong;
    int pairsWrong = 0;
    int matchedDays = 0;
    // 35 x 35 = 1225 pairs, each over 365 days. Order matters: first to second is another span
    // than second to first.
    for (int first : codes) {
        for (int second : codes) {
            std::unique_ptr<CTimeTrigger> t(dates(1, 0, first, 0, second));
            const QSet<QDate> expected = monthlySpanDays(first, second, 2027);
            bool pairWrong = false;
            for (QDate d(2027, 1, 1); d.year() == 2027; d = d.addDays(1)) {
                const bool got = QtKvlStandAloneManager::matchesDate(t.get(), d);
                matchedDays += got ? 1 : 0;
                if (got == expected.contains(d))
                    continue;
                pairWrong = true;
                // Keeps the first ten differences for the message, while pairsWrong goes on
                // counting, so one fault in many pairs stays readable.
                if (wrong.size() < 10)
                    wrong << QStringLiteral("%1 to %2 on %3: %4")
                                 .arg(first)
                                 .arg(second)
                                 .arg(d.toString(Qt::ISODate))
                                 .arg(got ? QStringLiteral("matched") : QStringLiteral("not matched"));
            }
            pairsWrong += pairWrong ? 1 : 0;
        }
    }
    // Keeps the comparison from passing because both sides found no day at all.
    QVERIFY(matchedDays > 0);
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 pairs wrong, for instance\n").arg(pairsWrong) + wrong.join('\n')));
}

void tst_sasimulation::daysOfAYear_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("range");
    QTest::addColumn<int>("days");
    // 2026 begins on a Thursday.
    QTest::newRow("every day") << 1 << QList<int>{0, 0, 0, 0} << 365;
    // The period lies at both ends of the calendar year: 31 days of January, then 30 and 31 of
    // November and December.
    QTest::newRow("November to January") << 1 << QList<int>{11, 1, 1, 31} << 30 + 31 + 31;
    QTest::newRow("20 to 10 March") << 1 << QList<int>{3, 20, 3, 10} << 10 + 12;
    QTest::newRow("spring") << 1 << QList<int>{3, 21, 6, 20} << 11 + 30 + 31 + 20;
    // 365 days are 52 weeks and one day, and that extra day is a Thursday like 1 January: 52 x 5 +
    // 1 = 261. So there are 53 Thursdays but 52 Mondays.
    QTest::newRow("Mondays to Fridays") << 1 << QList<int>{0, 33, 0, 37} << 261;
    QTest::newRow("Mondays") << 2 << QList<int>{0, 33, 0, 0} << 52;
    QTest::newRow("Thursdays") << 2 << QList<int>{0, 36, 0, 0} << 53;
    QTest::newRow("the first of every month") << 2 << QList<int>{0, 1, 0, 0} << 12;
    QTest::newRow("February") << 2 << QList<int>{2, 0, 0, 0} << 28;
    QTest::newRow("First Mondays") << 1 << QList<int>{0, 41, 0, 41} << 12;
    QTest::newRow("Last Fridays") << 1 << QList<int>{0, 85, 0, 85} << 12;
    // The second Wednesday of a month to its fourth: 15 days.
    QTest::newRow("Second to Fourth Wednesdays") << 1 << QList<int>{0, 53, 0, 73} << 12 * 15;
    // The fourth Tuesday to the next last Monday, over the month's end in
    // most months.
    QTest::newRow("Fourth Tuesdays to Last Mondays") << 1 << QList<int>{0, 72, 0, 81} << 210;
}

void tst_sasimulation::daysOfAYear()
{
    QFETCH(int, kind);
    QFETCH(QList<int>, range);
    QFETCH(int, days);
    // The simulated clock walks the year a day at a time over both changes
    // of summer time: the local date decides.
    Simulation s;
    CSADevicePage *p = s.page(s.zone(QStringLiteral("A")));
    CSAConfigScene *e = s.entry(p, 0.5f);
    auto *rule = new CSATrigger(QStringLiteral("Dates"), CSATrigger::User);
    rule->event()->setType(CSATriggerCondition::Time);
    // The event stores the trigger as text, so the temporary CTimeTrigger may go at the end of the
    // statement. The dates are thereby also tested through their text form.
    rule->event()->setTimeText(std::unique_ptr<CTimeTrigger>(dates(kind, range.at(0), range.at(1), range.at(2),
                                                                  range.at(3)))
                                   ->toString());
    // A rule counts for a date only with an action that does something to scenes, so this one
    // starts an entry on its page.
    auto *start = new CSATriggerAction(CSATriggerAction::StartScene);
    start->setZone(p);
    start->setScene(e);
    rule->addAction(start, -1);
    s.controller->insertTrigger(rule, -1);
    const QTimeZone berlin("Europe/Berlin");
    // Half past midnight exists once on both days of a change. In UTC it is still the day before,
    // so working with the UTC date instead of the local one would show at once.
    QDateTime at(QDate(2026, 1, 1), QTime(0, 30), berlin);
    int matched = 0;
    for (int d = 0; d < 365; ++d) {
        s.manager.setDateTime(at);
        const QDate day = s.manager.dateTime().date();
        QCOMPARE(day, QDate(2026, 1, 1).addDays(d));
        const QList<CSATrigger *> fired = s.manager.triggersOnDate(s.config, day);
        QVERIFY(fired.isEmpty() || fired == QList<CSATrigger *>{rule});
        matched += fired.size();
        // addDays() steps by calendar days and not by 24 hours, so the local time stays at 0:30 on
        // days of 23 or 25 hours; the check below holds it to that.
        at = at.addDays(1);
        QCOMPARE(at.time(), QTime(0, 30));
    }
    QCOMPARE(matched, days);
}

void tst_sasimulation::triggersOfADate_data()
{
    // The rows vary what lets a rule count: it must be active, its event must be a time (type 0)
    // and its action must have the target it needs. Starting the next one needs a page, starting a
    // scene needs the scene, and stopping all scenes needs neither.
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("eventType");
    QTest::addColumn<int>("actionType");
    QTest::addColumn<bool>("withPage");
    QTest::addColumn<bool>("withScene");
    QTest::addColumn<bool>("expected");
    QTest::newRow("start next on a page") << true << 0 << 0 << true << false << true;
    QTest::newRow("start next without page") << true << 0 << 0 << false << false << false;
    QTest::newRow("stop zone on a page") << true << 0 << 42 << true << false << true;
    QTest::newRow("stop all scenes") << true << 0 << 8 << false << false << true;
    QTest::newRow("start a scene of the page") << true << 0 << 4 << true << true << true;
    QTest::newRow("start without scene") << true << 0 << 4 << true << false << false;
    QTest::newRow("restart a scene") << true << 0 << 41 << true << true << true;
    // Has both page and scene and still does not count: the kind of action decides, not its
    // targets.
    QTest::newRow("next step: nothing started") << true << 0 << 10 << true << true << false;
    QTest::newRow("inactive rule") << false << 0 << 8 << false << false << false;
    QTest::newRow("not a time event") << true << 2 << 8 << false << false << false;
}

void tst_sasimulation::triggersOfADate()
{
    QFETCH(bool, active);
    QFETCH(int, eventType);
    QFETCH(int, actionType);
    QFETCH(bool, withPage);
    QFETCH(bool, withScene);
    QFETCH(bool, expected);
    Simulation s;
    CSADevicePage *p = s.page(s.zone(QStringLiteral("A")));
    CSAConfigScene *e = s.entry(p, 0.5f);
    auto *rule = new CSATrigger(QStringLiteral("R"), CSATrigger::User);
    rule->setActive(active);
    rule->event()->setType(eventType);
    // One date with month 0 and day 0 fits any day, so the date is never the reason why a row
    // expects nothing.
    rule->event()->setTimeText(std::unique_ptr<CTimeTrigger>(dates(2, 0, 0, 0, 0))->toString());
    auto *action = new CSATriggerAction(actionType);
    if (withPage)
        action->setZone(p);
    if (withScene)
        action->setScene(e);
    rule->addAction(action, -1);
    s.controller->insertTrigger(rule, -1);
    const QList<CSATrigger *> fired = s.manager.triggersOfDeviceOnDate(s.controller, QDate(2026, 5, 1));
    QCOMPARE(fired, expected ? QList<CSATrigger *>{rule} : QList<CSATrigger *>());
    // The configuration has this one controller, so asking for the whole configuration must give
    // the same list as asking for the controller.
    QCOMPARE(s.manager.triggersOnDate(s.config, QDate(2026, 5, 1)), fired);
    // Without a configuration or a controller the answer is an empty list.
    QVERIFY(s.manager.triggersOnDate(nullptr, QDate(2026, 5, 1)).isEmpty());
    QVERIFY(s.manager.triggersOfDeviceOnDate(nullptr, QDate(2026, 5, 1)).isEmpty());
}

// QTEST_MAIN creates the application object that suits the linked Qt modules, so unlike a guiless
// main it allows code under test to use GUI classes.
QTEST_MAIN(tst_sasimulation)
#include "tst_sasimulation.moc"
