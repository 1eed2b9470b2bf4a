/*
 * Pushes undo commands for channel flags, fixture params, ranges, colour indices and fixture data,
 * and compares the fixtures or data maps after push, undo and redo. A push already applies the
 * command, so checks can follow it directly. The tests share one undo stack, which is emptied
 * around each of them, and build their fixtures on a common profile. Several tests count the
 * stack's steps to tell edits that merge from edits that must stay separate. A small receiver
 * object counts the notifications that commands send to their view.
 */
#include "DataTestSupport.h"

#include "CChannel.h"
#include "CScene.h"
#include "ChangeChannelParamCommand.h"
#include "ChangeFixtureColorIndexCommand.h"
#include "ChangeFixtureDataCommand.h"
#include "ChangeFixtureDimmerRangeCommand.h"
#include "ChangeFixturePanTiltRangeCommand.h"
#include "ChangeFixtureParamCommand.h"
#include "KvlUndoStack.h"
#include "SetFixtureDataCommand.h"

#include <QUndoStack>
#include <QtTest>

using namespace DataTest;

// Records what the commands tell their view.
class View : public QObject
{
    Q_OBJECT
public:
    // Stays 0 in the fixture data tests, whose commands report through the other slot.
    int updates = 0;
    // One entry per call in call order, so the size gives the number of notifications as well as
    // the scene passed with each.
    QList<CScene *> dataScenes;

public slots:
    void OnUpdateView() { ++updates; }
    void OnFixtureDataChanged(CScene *scene) { dataScenes << scene; }
};

// Undo commands that change fixture settings and channel data.
class TestFixtureSettingCommands : public QObject
{
    Q_OBJECT

private:
    // The fixtures are built with this raw pointer, so the profile has to be released after them.
    std::unique_ptr<CFXLFixture> fxl;
    // Owns the fixtures of the running test. Each is a separate heap object, so pointers handed
    // out earlier stay valid when a later makeFixtures() call makes the vector grow.
    std::vector<std::unique_ptr<CFixture>> fixtures;

    // Returns just the n new fixtures, in creation order; earlier ones remain in the member
    // vector. A second call in the same test therefore yields a list with no fixture in common
    // with the first.
    QList<CFixture *> makeFixtures(int n)
    {
        QList<CFixture *> list;
        for (int i = 0; i < n; ++i) {
            fixtures.emplace_back(new CDmxFixture(fxl.get()));
            list << fixtures.back().get();
        }
        return list;
    }

    // Packs both limits into one value, so that a single comparison covers them. Expected values
    // need float literals to give the same pair type.
    static QPair<float, float> dimmerRange(const CFixture *f) { return {f->getMinDimmer(), f->getMaxDimmer()}; }

private slots:
    void init()
    {
        // Tests check the stack's count and text(0) from the bottom, which works only if it starts
        // empty.
        clearUndoStack();
        fxl = rgbProfile();
    }
    void cleanup()
    {
        // Commands hold raw pointers to fixtures, and fixtures to the profile, hence the order:
        // stack, fixtures, profile.
        clearUndoStack();
        fixtures.clear();
        fxl.reset();
    }

    // The pair is (fade, dimmer). Both flags start out opposite to the pushed values, so each must
    // flip on push and flip back on undo. The view hears of both steps: 1 update after the push, 2
    // after the undo.
    void channelParams()
    {
        QList<CFixture *> list = makeFixtures(1);
        CChannel *channel = list.first()->getChannel(0);
        channel->setFade(false);
        channel->setDimmer(true);
        View view;
        pushUndoCommand(new ChangeChannelParamCommand(channel, qMakePair(true, false), nullptr, &view));
        QVERIFY(channel->isFade());
        QVERIFY(!channel->isDimmer());
        QCOMPARE(view.updates, 1);
        QCOMPARE(undoStack()->text(0), QStringLiteral("Change channel params"));
        undoLast();
        QVERIFY(!channel->isFade());
        QVERIFY(channel->isDimmer());
        QCOMPARE(view.updates, 2);
    }

    // A null channel must be tolerated by redo and undo alike. Each still notifies the view, which
    // makes 1 + 1 = 2 updates.
    void channelParamsWithoutChannelStillSignals()
    {
        View view;
        pushUndoCommand(new ChangeChannelParamCommand(nullptr, qMakePair(true, true), nullptr, &view));
        undoLast();
        QCOMPARE(view.updates, 2);
    }

    // Records are matched to fixtures by position in the list: p0 goes to list[0], p1 to list[1].
    void fixtureParams()
    {
        QList<CFixture *> list = makeFixtures(2);
        list[0]->setName(QStringLiteral("A"));
        list[1]->setName(QStringLiteral("B"));
        // Taken after the names are set, so that each record differs from its fixture only in the
        // fields edited below.
        CFixtureParams p0 = list[0]->getParams();
        CFixtureParams p1 = list[1]->getParams();
        p0.name = QStringLiteral("Spot");
        p1.invertPan = true;
        p1.position = QPoint(40, 50);
        pushUndoCommand(new ChangeFixtureParamCommand(list, {p0, p1}));
        QCOMPARE(list[0]->getName(), QStringLiteral("Spot"));
        QVERIFY(list[1]->isPanInverted());
        QCOMPARE(list[1]->getPosition(), QPoint(40, 50));
        QCOMPARE(undoStack()->text(0), QStringLiteral("Change Fixture(s) params"));
        undoLast();
        QCOMPARE(list[0]->getName(), QStringLiteral("A"));
        QVERIFY(!list[1]->isPanInverted());
        redoLast();
        QCOMPARE(list[0]->getName(), QStringLiteral("Spot"));

        // Fewer records than fixtures: the others are left alone.
        CFixtureParams only = list[0]->getParams();
        only.name = QStringLiteral("Wash");
        // The overload for one fixture takes a bare record instead of a list.
        pushUndoCommand(new ChangeFixtureParamCommand(list[0], only));
        QCOMPARE(list[0]->getName(), QStringLiteral("Wash"));
        // The single record p0 belongs to list[0]; list[1] has none and must keep the position it
        // got from p1.
        pushUndoCommand(new ChangeFixtureParamCommand(list, {p0}));
        QCOMPARE(list[1]->getPosition(), QPoint(40, 50));
    }

    // Two pushes for the same fixtures count as one step that spans both. For list[0] the range
    // goes from 0..1 to 0.2..0.8 to 0.25..0.75; undo must return to 0..1, not to the value in
    // between.
    void dimmerRangesMergeIntoOneStep()
    {
        QList<CFixture *> list = makeFixtures(2);
        // A start range other than the default shows that undo restores what each fixture had, not
        // a fixed 0..1.
        list[1]->setDimmerRange(0.1f, 0.9f);
        pushUndoCommand(new ChangeFixtureDimmerRangeCommand(list, {{0.2f, 0.8f}, {0.3f, 0.7f}}));
        pushUndoCommand(new ChangeFixtureDimmerRangeCommand(list, {{0.25f, 0.75f}, {0.35f, 0.65f}}));
        QCOMPARE(undoStack()->count(), 1);
        QCOMPARE(dimmerRange(list[0]), qMakePair(0.25f, 0.75f));
        undoLast();
        QCOMPARE(dimmerRange(list[0]), qMakePair(0.0f, 1.0f));
        QCOMPARE(dimmerRange(list[1]), qMakePair(0.1f, 0.9f));
        redoLast();
        QCOMPARE(dimmerRange(list[1]), qMakePair(0.35f, 0.65f));
    }

    // The second command names a different fixture, so it becomes a step of its own. Undoing it
    // resets list[2] and leaves list[0] at 0.2..0.8.
    void dimmerRangesOfOtherFixturesDoNotMerge()
    {
        QList<CFixture *> list = makeFixtures(3);
        pushUndoCommand(new ChangeFixtureDimmerRangeCommand({list[0], list[1]}, {{0.2f, 0.8f}, {0.2f, 0.8f}}));
        pushUndoCommand(new ChangeFixtureDimmerRangeCommand({list[2]}, {{0.4f, 0.6f}}));
        QCOMPARE(undoStack()->count(), 2);
        QCOMPARE(dimmerRange(list[2]), qMakePair(0.4f, 0.6f));
        undoLast();
        QCOMPARE(dimmerRange(list[2]), qMakePair(0.0f, 1.0f));
        QCOMPARE(dimmerRange(list[0]), qMakePair(0.2f, 0.8f));
    }

    // The first list of pairs holds the pan ranges, the second the tilt ranges. The merged step
    // shows the later values, and its undo returns to the full range of 0 to 1.
    void panTiltRanges()
    {
        QList<CFixture *> list = makeFixtures(1);
        pushUndoCommand(new ChangeFixturePanTiltRangeCommand(list, {{0.1f, 0.9f}}, {{0.2f, 0.8f}}));
        pushUndoCommand(new ChangeFixturePanTiltRangeCommand(list, {{0.15f, 0.85f}}, {{0.25f, 0.75f}}));
        QCOMPARE(undoStack()->count(), 1);
        QCOMPARE(list[0]->getMinPan(), 0.15f);
        QCOMPARE(list[0]->getMaxTilt(), 0.75f);
        QCOMPARE(undoStack()->text(0), QStringLiteral("Change Fixture(s) Pan Tilt Range"));
        undoLast();
        QCOMPARE(list[0]->getMinPan(), 0.0f);
        QCOMPARE(list[0]->getMaxTilt(), 1.0f);
        // Another fixture list starts a step of its own.
        QList<CFixture *> other = makeFixtures(2);
        // Needed before the next push: a push discards steps that are undone, so without this redo
        // the count would be 1 instead of 2.
        redoLast();
        pushUndoCommand(new ChangeFixturePanTiltRangeCommand(other, {{0.3f, 0.7f}, {0.3f, 0.7f}},
                                                             {{0.3f, 0.7f}, {0.3f, 0.7f}}));
        QCOMPARE(undoStack()->count(), 2);
    }

    // Three different start values make sure that undo restores each fixture's own index rather
    // than one shared value.
    void colorIndex()
    {
        QList<CFixture *> list = makeFixtures(3);
        list[0]->setColorIndex(1);
        list[1]->setColorIndex(2);
        list[2]->setColorIndex(3);
        pushUndoCommand(new ChangeFixtureColorIndexCommand(list, 7));
        for (CFixture *f : list)
            QCOMPARE(int(f->getColorIndex()), 7);
        undoLast();
        QCOMPARE(int(list[0]->getColorIndex()), 1);
        QCOMPARE(int(list[1]->getColorIndex()), 2);
        QCOMPARE(int(list[2]->getColorIndex()), 3);
    }

    // The command adds the entries of change to target and keeps those already there: one for
    // list[0] plus one for list[1] gives 2. Undo removes the entry that did not exist before, so
    // only list[0] with 0.5 is left.
    void changeFixtureDataEntersAndUndoRemoves()
    {
        QList<CFixture *> list = makeFixtures(2);
        CScene scene;
        View view;
        CFixtureDataMap target;
        // Declared after its map, so it is destroyed while the map still exists.
        MapGuard targetGuard(target);
        CDmxFixtureData::getMapEntry(target, list[0])->setIntensity(0.5f, 0);

        CFixtureDataMap change;
        MapGuard changeGuard(change);
        CDmxFixtureData::getMapEntry(change, list[1])->setColor(QKvlColor(Qt::red), 0);
        pushUndoCommand(new ChangeFixtureDataCommand(&scene, &target, change, nullptr, &view));
        QCOMPARE(target.size(), 2);
        // Compares pointers, not values: target must hold an object of its own, independent of the
        // caller's map.
        QVERIFY(target.value(list[1]) != change.value(list[1]));
        QCOMPARE(target.value(list[1])->getColor(0).getComponent(QKvlColor::Red), 1.0f);
        QCOMPARE(view.dataScenes, QList<CScene *>{&scene});
        QCOMPARE(view.updates, 0);
        QCOMPARE(undoStack()->text(0), QStringLiteral("Change fixture data"));

        undoLast();
        QCOMPARE(target.size(), 1);
        QCOMPARE(target.value(list[0])->getIntensity(0), 0.5f);
        QCOMPARE(view.dataScenes.size(), 2);
        QCOMPARE(view.updates, 0);
    }

    // Merging needs both the same target map and the same fixtures. The two edits of target form
    // step 1; changing the map opens step 2, and changing the fixture within that map opens step
    // 3.
    void changeFixtureDataMergesOnlyTheSameEdit()
    {
        QList<CFixture *> list = makeFixtures(2);
        CFixtureDataMap target;
        MapGuard targetGuard(target);
        CFixtureDataMap other;
        MapGuard otherGuard(other);

        CFixtureDataMap change;
        MapGuard changeGuard(change);
        // Points into change, so setting a value through it alters what the next command is given.
        CDmxFixtureData *data = CDmxFixtureData::getMapEntry(change, list[0]);
        data->setIntensity(0.2f, 0);
        pushUndoCommand(new ChangeFixtureDataCommand(nullptr, &target, change));
        data->setIntensity(0.4f, 0);
        pushUndoCommand(new ChangeFixtureDataCommand(nullptr, &target, change));
        QCOMPARE(undoStack()->count(), 1);
        QCOMPARE(target.value(list[0])->getIntensity(0), 0.4f);

        // Another map, then other fixtures: new steps.
        pushUndoCommand(new ChangeFixtureDataCommand(nullptr, &other, change));
        QCOMPARE(undoStack()->count(), 2);
        CFixtureDataMap second;
        MapGuard secondGuard(second);
        CDmxFixtureData::getMapEntry(second, list[1])->setIntensity(1.0f, 0);
        pushUndoCommand(new ChangeFixtureDataCommand(nullptr, &other, second));
        QCOMPARE(undoStack()->count(), 3);

        undoLast();
        undoLast();
        undoLast();
        // The merged step goes back to the time before its first edit, when target had no entry at
        // all. The redo then brings the last value, 0.4, in one go.
        QVERIFY(target.isEmpty());
        redoLast();
        QCOMPARE(target.value(list[0])->getIntensity(0), 0.4f);
    }

    // The two edits touch different attributes, so the merged step has to combine them. Keeping
    // just the later data would lose the red on redo. The pan of 0.1 set beforehand belongs to
    // neither edit and must survive each step.
    void mergedFixtureDataEditKeepsEveryEditOnRedo()
    {
        QList<CFixture *> list = makeFixtures(1);
        CFixtureDataMap target;
        MapGuard targetGuard(target);
        CDmxFixtureData::getMapEntry(target, list[0])->setPan(0.1f, 0);

        // Two consecutive edits of the same fixture in one map: red first,
        // then the dimmer.
        CFixtureDataMap red;
        MapGuard redGuard(red);
        CDmxFixtureData::getMapEntry(red, list[0])->setColor(QKvlColor(Qt::red), 0);
        pushUndoCommand(new ChangeFixtureDataCommand(nullptr, &target, red));
        CFixtureDataMap dimmer;
        MapGuard dimmerGuard(dimmer);
        CDmxFixtureData::getMapEntry(dimmer, list[0])->setIntensity(0.75f, 0);
        pushUndoCommand(new ChangeFixtureDataCommand(nullptr, &target, dimmer));
        QCOMPARE(undoStack()->count(), 1);

        // Run after the pushes and again after the redo, since both must give the same state. A
        // missing key yields a null pointer, which is caught before it is used.
        auto check = [&]() {
            const CDmxFixtureData *data = target.value(list[0]);
            QVERIFY(data);
            QCOMPARE(data->getColor(0).getComponent(QKvlColor::Red), 1.0f);
            QCOMPARE(data->getIntensity(0), 0.75f);
            QCOMPARE(data->getPan(0), 0.1f);
        };
        check();
        undoLast();
        QCOMPARE(target.value(list[0])->getPan(0), 0.1f);
        // Red was not set before the edits, so undo may leave the component unset or at some value
        // other than the 1.0 of the edit.
        QVERIFY(!target.value(list[0])->getColor(0).isComponentSet(QKvlColor::Red)
                || target.value(list[0])->getColor(0).getComponent(QKvlColor::Red) != 1.0f);
        redoLast();
        check();
    }

    // Unlike the change command, this one drops entries that the replacement lacks: the size stays
    // 1, with list[1] in place of list[0]. Undo swaps the old contents back, and push and undo
    // each send one scene notification.
    void setFixtureDataReplacesTheMap()
    {
        QList<CFixture *> list = makeFixtures(2);
        CScene scene;
        View view;
        CFixtureDataMap target;
        MapGuard targetGuard(target);
        CDmxFixtureData::getMapEntry(target, list[0])->setIntensity(0.5f, 0);
        CFixtureDataMap replacement;
        MapGuard replacementGuard(replacement);
        CDmxFixtureData::getMapEntry(replacement, list[1])->setIntensity(0.9f, 0);

        pushUndoCommand(new SetFixtureDataCommand(&scene, &target, replacement, nullptr, &view));
        QCOMPARE(target.size(), 1);
        QCOMPARE(target.value(list[1])->getIntensity(0), 0.9f);
        QCOMPARE(undoStack()->text(0), QStringLiteral("Set fixture data"));
        undoLast();
        QCOMPARE(target.size(), 1);
        QCOMPARE(target.value(list[0])->getIntensity(0), 0.5f);
        QCOMPARE(view.dataScenes.size(), 2);
        QCOMPARE(view.updates, 0);
        // Set commands never merge.
        redoLast();
        // Same map and same fixtures, the case in which the change command merges. The redo before
        // it keeps the first step on the stack, so the count reaches 2.
        pushUndoCommand(new SetFixtureDataCommand(&scene, &target, replacement, nullptr, &view));
        QCOMPARE(undoStack()->count(), 2);
    }
};

// Both classes declare Q_OBJECT in a .cpp file, so their moc output has to be included below.
QTEST_MAIN(TestFixtureSettingCommands)
#include "tst_fixturesettingcommands.moc"
