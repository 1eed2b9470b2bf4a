// The controller's patch, written by a test writer into the real link
// segments, becomes visualizer fixtures: kept, moved, new and vanished
// fixtures, the question, missing profiles, and the lights following the DMX
// frames written after the patch.

#include "VscaSceneTestSupport.h"

#include "CCom3D2.h"
#include "CDmxDataChannel.h"
#include "CEngineLight.h"
#include "CFixturesChannel.h"
#include "CFixturesPosChannel.h"
#include "CVscaPatchImporter.h"
#include "Com3D2Config.h"
#include "Com3D2_SharedSettings.h"
#include "KvlUndoStack.h"
#include "VscaLocks.h"

#include <QUndoStack>
#include <QUuid>
#include <QtTest>

#include <memory>

using namespace VscaTest;

namespace {

// One fixture as the controller patches it. The uuid is its identity from one publish to the next,
// so a record with the same uuid and another channel is a moved fixture, not a new one.
struct PatchTestRecord
{
    QString profile;
    // Counted from zero across all universes of 512 channels, while the visualizer shows both
    // numbers from one: 612 is 512 + 100, so it appears as universe 2, address 101.
    int channel;
    QString uuid;
    int x;
    int y;
};

// The two ends of the link in one process, passes run by hand.
class PatchTestLink
{
public:
    PatchTestLink()
    {
        // The process id and the round counter give each link its own keys, so parallel runs and
        // earlier rows can't be read by mistake. The prefix is set before the two ends are
        // created, so both start under the same one.
        com3d2::setKeyPrefix(QStringLiteral("vpi%1_%2_").arg(QCoreApplication::applicationPid()).arg(++round));
        controller = std::make_unique<CCom3D2>(5, QStringLiteral("TROVAPRO2"), QStringLiteral("BELMORA"));
        // With polling off on both ends, changes are seen only when a test calls checkChanges(),
        // which makes the order of write and read fixed.
        controller->stopPolling();
        visualizer = std::make_unique<CCom3D2>(0, QString(), QString());
        visualizer->stopPolling();
    }
    ~PatchTestLink()
    {
        // Both ends go before the prefix is reset, so neither is still alive when the keys change.
        visualizer.reset();
        controller.reset();
        com3d2::setKeyPrefix(QString());
    }

    // Publishes a patch and lets the visualizer side read it.
    void publish(const QList<PatchTestRecord> &records)
    {
        // The list is the whole patch, not a difference. A fixture left out counts as vanished,
        // and an empty list commits a patch without fixtures.
        for (const PatchTestRecord &r : records)
            QVERIFY(controller->fixturesChannel()->addFixture(r.profile, r.channel, 0, r.uuid, r.x, r.y));
        QVERIFY(controller->fixturesChannel()->commit());
        // Only passes the commit to the visualizer side. The project stays as it is until the test
        // calls ImportPatch().
        visualizer->settings()->checkChanges();
    }

    // Writes a DMX universe; the visualizer side copies it into the host's
    // frame, as the application does, unless the DMX-update lock is held.
    void sendDmx(TestHost &host, int universe, const QByteArray &values)
    {
        // Callers count universes from one and the channel counts from zero, so universe 2 is
        // written as index 1.
        QVERIFY(controller->dmxChannel()->writeUniverse(values, universe - 1));
        visualizer->settings()->checkChanges();
        // The controller's write has already happened here. Returning only skips the copy, so
        // host.frame keeps its previous values and the frame has to be sent again to show up.
        if (!isDmxUpdateUnlocked())
            return;
        QVERIFY(visualizer->dmxChannel()->readDmx(reinterpret_cast<quint8 *>(host.frame.data()), host.frame.size()));
    }

    std::unique_ptr<CCom3D2> controller;
    std::unique_ptr<CCom3D2> visualizer;
    // Shared by all links of the process and raised before each use, so two links never get the
    // same prefix.
    static int round;
};

int PatchTestLink::round = 0;

QString patchTestUuid(int n)
{
    // Pads the number with zeros to twelve decimal digits, so 7 ends in 000000000007.
    // patchTestState() prints the last two digits, which tell fixtures apart up to 99.
    return QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0'));
}

QString patchTestState(CVscaProject *project)
{
    QStringList lines;
    for (CVscaFixture *f : project->patchedFixtureObjects())
        lines << QStringLiteral("%1@%2.%3 in %4")
                     .arg(f->getUuid().right(2))
                     .arg(f->getDmxAddress().getUniverse())
                     .arg(f->getDmxAddress().getAddress())
                     .arg(f->getParent() ? f->getParent()->name : QStringLiteral("-"));
    // Each entry starts with the uuid digits, so sorting makes the result independent of the order
    // in which the project holds its fixtures.
    lines.sort();
    return lines.join(QLatin1String(", "));
}

} // namespace

class tst_VscaPatchImport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void followsTheController_data();
    void followsTheController();
    void declinedImportChangesNothing();
    void missingProfileReportedOnce_data();
    void missingProfileReportedOnce();
    void lightsFollowDmxAfterImport();
    void planPositions();
    void currentProjectTellsTheController();

private:
    // Lives from init() to cleanup(), so every data row starts with freshly written profiles.
    std::unique_ptr<ShowTest::TempLibrary> library;
};

void tst_VscaPatchImport::init()
{
    // Has to exist before the profiles below are written, as they are saved by paths relative to
    // the library.
    library = std::make_unique<ShowTest::TempLibrary>();
    QVERIFY(ShowTest::writeProfileFile(QStringLiteral("Spots/Wash.fxl2"), 4));
    // A bar of three cells, one dimmer each.
    CFXLFixture *bar = profile(QStringLiteral("Spots/Bar.fxl2"),
                               {channel(7, {ranged(4, 0, 255, 0, 255)}, {0}), channel(7, {ranged(4, 0, 255, 0, 255)}, {1}),
                                channel(7, {ranged(4, 0, 255, 0, 255)}, {2})},
                               {QPointF(0, 0), QPointF(1, 0), QPointF(2, 0)}, 2);
    // The import finds the bar by this path in the library. The object built here is only needed
    // for saving and is deleted by the test.
    QVERIFY(bar->saveFile(QStringLiteral("Spots/Bar.fxl2")));
    delete bar;
    clearUndoStack();
    CVscaProject::setCurrent(new CVscaProject());
}

void tst_VscaPatchImport::cleanup()
{
    // Undo steps go before the project, so that no command is left referring to its objects. The
    // library goes last.
    clearUndoStack();
    CVscaProject::destroyCurrent();
    library.reset();
}

void tst_VscaPatchImport::followsTheController_data()
{
    // "questions" counts only those asked by the second import; the first one always asks once.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("questions");

    const QString start = QStringLiteral("01@1.1 in Wash, 02@1.5 in Wash, 03@1.9 in Bar");
    QTest::newRow("same patch") << "same" << start << 0;
    // Channel 612 becomes 2.101. The expected text keeps the uuid 02 and the parent Wash, so the
    // fixture is moved in place rather than replaced.
    QTest::newRow("moved") << "moved" << "01@1.1 in Wash, 02@2.101 in Wash, 03@1.9 in Bar" << 1;
    QTest::newRow("new") << "new" << start + ", 04@3.1 in Wash" << 1;
    QTest::newRow("vanished, last of its profile") << "vanished" << "01@1.1 in Wash, 02@1.5 in Wash" << 1;
}

// Imports a fixed patch into an empty project, applies the row's change to the same list, then
// publishes and imports again. The second result is compared with the row.
void tst_VscaPatchImport::followsTheController()
{
    QFETCH(QString, change);
    QFETCH(QString, after);
    QFETCH(int, questions);

    TestHost host;
    PatchTestLink link;
    const QString wash = QStringLiteral("Spots/Wash.fxl2");
    const QString bar = QStringLiteral("Spots/Bar.fxl2");
    QList<PatchTestRecord> patch = {{wash, 0, patchTestUuid(1), 0, 0},
                                    {wash, 4, patchTestUuid(2), 0, 0},
                                    {bar, 8, patchTestUuid(3), 0, 0}};
    link.publish(patch);
    CVscaProject *project = CVscaProject::current();
    project->ImportPatch();
    QCOMPARE(host.questions.size(), 1);
    QCOMPARE(patchTestState(project), QStringLiteral("01@1.1 in Wash, 02@1.5 in Wash, 03@1.9 in Bar"));
    QCOMPARE(project->fixtureObjects.size(), 3);
    // One light for each of the two washes and three for the cells of the bar.
    QCOMPARE(project->lightObjects.size(), 5);
    // An import must give back both locks, the loading flag and the busy state, or rendering and
    // DMX updates would stay blocked afterwards.
    QVERIFY(isRenderUnlocked());
    QVERIFY(isDmxUpdateUnlocked());
    QVERIFY(!project->loading);
    QCOMPARE(host.busyDepth, 0);

    // The row "same" matches no branch, so an identical patch is published again and must cause no
    // question.
    if (change == QLatin1String("moved"))
        patch[1].channel = 612;
    else if (change == QLatin1String("new"))
        patch.append({wash, 1024, patchTestUuid(4), 0, 0});
    else if (change == QLatin1String("vanished"))
        patch.removeLast();
    link.publish(patch);
    // Drops the question of the first import, so the size below belongs to the second one alone.
    host.questions.clear();
    const int undoBefore = undoStack()->count();
    project->ImportPatch();
    QCOMPARE(host.questions.size(), questions);
    QCOMPARE(patchTestState(project), after);
    if (change == QLatin1String("moved")) {
        // One undo step puts the fixture back.
        QCOMPARE(undoStack()->count(), undoBefore + 1);
        undoLast();
        QCOMPARE(patchTestState(project), QStringLiteral("01@1.1 in Wash, 02@1.5 in Wash, 03@1.9 in Bar"));
    }
    // The bar was the only fixture of its profile, so the object named after the profile has to
    // disappear with it.
    if (change == QLatin1String("vanished")) {
        for (CVscaObject *o : project->objects)
            QVERIFY(o->name != QLatin1String("Bar"));
    }
}

void tst_VscaPatchImport::declinedImportChangesNothing()
{
    TestHost host;
    // With this answer an import asks but adds nothing. The patch is published once and offered to
    // three imports, which shows that declining doesn't use it up.
    host.answer = IVscaHost::No;
    PatchTestLink link;
    link.publish({{QStringLiteral("Spots/Wash.fxl2"), 0, patchTestUuid(1), 0, 0}});
    CVscaProject *project = CVscaProject::current();
    project->ImportPatch();
    QCOMPARE(project->getNumberOfFixtures(), 0);
    QCOMPARE(host.questions.size(), 1);
    // Asked again at the next change; ticking "always" sets it even with No.
    host.tickCheckBox = true;
    // The answer is still No, so the ticked box is stored for later but this import adds nothing.
    project->ImportPatch();
    QCOMPARE(host.questions.size(), 2);
    QVERIFY(host.alwaysImport);
    QCOMPARE(project->getNumberOfFixtures(), 0);
    // From now on nothing is asked.
    project->ImportPatch();
    QCOMPARE(host.questions.size(), 2);
    QCOMPARE(project->getNumberOfFixtures(), 1);
    // Not controlled: nothing happens.
    host.controlled = false;
    // The empty patch no longer lists the imported fixture. The count staying at 1 shows that it
    // was ignored.
    link.publish({});
    project->ImportPatch();
    QCOMPARE(project->getNumberOfFixtures(), 1);
}

void tst_VscaPatchImport::missingProfileReportedOnce_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("message");
    QTest::newRow("not in the library") << "Spots/Gone.fxl2" << "Failed to load the library Gone.fxl2.";
    // An absolute path and one that climbs above the library are refused like a missing profile.
    // The message holds only the last part of the path.
    QTest::newRow("outside the library") << "/etc/passwd" << "Failed to load the library passwd.";
    QTest::newRow("climbing out") << "../../../../etc/hostname" << "Failed to load the library hostname.";
}

void tst_VscaPatchImport::missingProfileReportedOnce()
{
    QFETCH(QString, profile);
    QFETCH(QString, message);

    TestHost host;
    // Skips the question, so the test sees only the warnings.
    host.alwaysImport = true;
    PatchTestLink link;
    link.publish({{profile, 0, patchTestUuid(1), 0, 0}, {QStringLiteral("Spots/Wash.fxl2"), 10, patchTestUuid(2), 0, 0}});
    CVscaProject *project = CVscaProject::current();
    project->ImportPatch();
    QCOMPARE(host.warnings, QStringList{QStringLiteral("Error: ") + message});
    // The bad record doesn't stop the import: the wash after it is still added.
    QCOMPARE(project->getNumberOfFixtures(), 1);
    project->ImportPatch();
    QCOMPARE(host.warnings.size(), 1);
    // An import that could add nothing leaves no step to undo.
    link.publish({{QStringLiteral("Spots/Wash.fxl2"), 10, patchTestUuid(2), 0, 0}, {profile, 40, patchTestUuid(3), 0, 0}});
    // Makes the count at the end absolute. The wash is already in the project under uuid 2, and
    // the new uuid 3 has no loadable profile, so zero steps are expected.
    clearUndoStack();
    project->ImportPatch();
    QCOMPARE(project->getNumberOfFixtures(), 1);
    QCOMPARE(undoStack()->count(), 0);
}

void tst_VscaPatchImport::lightsFollowDmxAfterImport()
{
    TestHost host;
    host.alwaysImport = true;
    host.selectImported = true;
    PatchTestLink link;
    // Channel 532 is universe 2, address 21, so the three cells read indexes 20, 21 and 22 of that
    // universe.
    link.publish({{QStringLiteral("Spots/Bar.fxl2"), 512 + 20, patchTestUuid(7), 0, 0}});
    CVscaProject *project = CVscaProject::current();
    project->ImportPatch();
    QCOMPARE(project->getNumberOfFixtures(), 1);
    CVscaFixture *bar = project->patchedFixtureObjects().first();
    QVERIFY(bar->isSelected());
    // Only the fixture itself is selected, without its three lights as further entries.
    QCOMPARE(project->selection.size(), 1);
    QByteArray universe(512, '\0');
    universe[20] = char(255);
    // Levels are the byte divided by 255, and 51 / 255 gives the 0.2 expected below.
    universe[21] = char(51);
    universe[22] = char(0);
    link.sendDmx(host, 2, universe);
    project->updateDmxObjects();
    QList<float> levels;
    for (CVscaLight *l : bar->lights())
        levels << static_cast<CEngineLight *>(l->getEngineObject())->intensity;
    QCOMPARE(levels, (QList<float>{1.0f, 0.2f, 0.0f}));

    // A frame arriving while the DMX-update lock is held is not applied; the
    // first one after is.
    lockDmxUpdate();
    universe[21] = char(255);
    link.sendDmx(host, 2, universe);
    unlockDmxUpdate();
    project->updateDmxObjects();
    // The lock was released before the update, yet host.frame still holds 51 because sendDmx()
    // returned before copying.
    QCOMPARE(static_cast<CEngineLight *>(bar->lights().at(1)->getEngineObject())->intensity, 0.2f);
    link.sendDmx(host, 2, universe);
    project->updateDmxObjects();
    QCOMPARE(static_cast<CEngineLight *>(bar->lights().at(1)->getEngineObject())->intensity, 1.0f);
}

void tst_VscaPatchImport::planPositions()
{
    TestHost host;
    host.alwaysImport = true;
    host.importPos = true;
    PatchTestLink link;
    link.publish({{QStringLiteral("Spots/Wash.fxl2"), 0, patchTestUuid(1), 100, 40},
                  {QStringLiteral("Spots/Wash.fxl2"), 4, patchTestUuid(2), 300, 60}});
    CVscaProject *project = CVscaProject::current();
    project->ImportPatch();
    const QList<CVscaFixture *> fixtures = project->patchedFixtureObjects();
    // Checked before the list is indexed below.
    QCOMPARE(fixtures.size(), 2);
    // The plan's middle is x = (100 + 300) / 2 = 200 and y = (40 + 60) / 2 = 50. The first fixture
    // therefore gets x = 100 - 200 = -100 and z = 50 - 40 = 10, the second 100 and -10.
    QCOMPARE(fixtures.at(0)->getPlanPosition(), QPointF(100, 40));
    // Centred on the plan's middle, one unit per plan unit, at two thirds of
    // the scene height; the plan's y runs against the scene's z.
    QCOMPARE(fixtures.at(0)->position, QVector3D(-100.0f, 500.0f * 2.0f / 3.0f, 10.0f));
    QCOMPARE(fixtures.at(1)->position, QVector3D(100.0f, 500.0f * 2.0f / 3.0f, -10.0f));

    // Position records count only when there are as many as fixtures.
    QVERIFY(link.controller->fixturesPosChannel()->addFixture(patchTestUuid(1), 7, 8, {}));
    QVERIFY(link.controller->fixturesPosChannel()->commit());
    // Polling is off, so the records must be fetched by hand before applyControllerPositions() can
    // find them.
    link.visualizer->settings()->checkChanges();
    project->applyControllerPositions();
    QCOMPARE(fixtures.at(0)->getPlanPosition(), QPointF(100, 40));
    // Both fixtures are sent this time. Two records match two fixtures, and each position goes to
    // the fixture with its uuid.
    QVERIFY(link.controller->fixturesPosChannel()->addFixture(patchTestUuid(1), 7, 8, {}));
    QVERIFY(link.controller->fixturesPosChannel()->addFixture(patchTestUuid(2), 9, 10, {}));
    QVERIFY(link.controller->fixturesPosChannel()->commit());
    link.visualizer->settings()->checkChanges();
    project->applyControllerPositions();
    QCOMPARE(fixtures.at(0)->getPlanPosition(), QPointF(7, 8));
    QCOMPARE(fixtures.at(1)->getPlanPosition(), QPointF(9, 10));
}

void tst_VscaPatchImport::currentProjectTellsTheController()
{
    TestHost host;
    PatchTestLink link;
    auto *project = new CVscaProject();
    // Filled in before setCurrent(), because the shared setting is expected to hold the path as
    // soon as that call returns.
    project->filePath = QStringLiteral("/shows/room.vsca2");
    CVscaProject::setCurrent(project);
    QCOMPARE(link.visualizer->settings()->visualizerShowFile(), QStringLiteral("/shows/room.vsca2"));
}

VSCA_TEST_MAIN(tst_VscaPatchImport)
#include "tst_vscapatchimport.moc"
