// The stand-alone part of a project: saved after the show document, read
// back unchanged into a new project, the demo's configuration, and the
// output routing following the configuration's devices.
#include "DemoEngineTestSupport.h"

#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSADeviceUniverse.h"
#include "CSASubDevice.h"
#include "CSATouchDevice.h"
#include "CSATrigger.h"
#include "CSATriggerAction.h"
#include "CSATriggerCondition.h"
#include "CSAVariable.h"
#include "CTLScenario.h"
#include "CTouchControl.h"
#include "CTrovaPro2Project.h"
#include "CTrovaPro2TouchPage.h"
#include "QGlobalIni.h"
#include "QTimerLocker.h"
#include "QtKvlStandAloneManager.h"
#include "TrovaPro2.h"
#include "TrovaPro2DemoProject.h"
#include "TrovaPro2OutputHost.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using ferrolink::sim::SimRecord;

namespace {

// Devices of an opened project keep their active flag while it lives (the
// program's settings say so in a file of its own).
class AutoOpenDevices
{
public:
    // The old path is taken in the initialiser list, before the body redirects QGlobalIni; read
    // any later, it would be the temporary path and the destructor would restore the wrong file.
    explicit AutoOpenDevices(bool on) : savedPath(QGlobalIni::filePath())
    {
        QGlobalIni::setFilePath(dir.filePath(QStringLiteral("_global.ini")));
        QGlobalIni().setValue(QStringLiteral("devices/autoOpenDevices"), on);
    }
    // The body runs before the members are destroyed, so the path points back to the old file
    // before the temporary directory is removed.
    ~AutoOpenDevices() { QGlobalIni::setFilePath(savedPath); }

private:
    QTemporaryDir dir;
    QString savedPath;
};

// The controller's serial text and the simulated device's number are both made from this value;
// the tests that expect the configured controller to open need the two to agree.
constexpr uint32_t kStandAloneProjectSerial = 5151;

QByteArray standAloneProjectBytes(CTrovaPro2Project *project)
{
    // The project is written to memory, with the writer's automatic formatting left off, so that
    // tests can search for exact tags and compare whole sections.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    project->saveProject(writer);
    return bytes;
}

// The stand-alone section of a saved project.
QByteArray standAloneSection(const QByteArray &project)
{
    // The opening tag is searched for without its closing bracket because an attribute follows the
    // name. The end tag itself is left out: from 100 and to 900 give the 800 bytes from position
    // 100.
    const int from = project.indexOf("<KVLVARIABLES");
    const int to = project.indexOf("</KVLTLCONFIGS>");
    if (from < 0 || to < 0)
        return QByteArray();
    return project.mid(from, to - from);
}

// The stand-alone part of a saved project to its end: variables,
// configurations, LED-pixel profiles.
QByteArray standAloneTail(const QByteArray &project)
{
    // Empty when the tag is missing. Two missing tails would compare equal, so the caller checks
    // first that the saved one isn't empty.
    const int from = project.indexOf("<KVLVARIABLES");
    return from < 0 ? QByteArray() : project.mid(from);
}

QByteArray fileBytes(const QString &path)
{
    // A file that can't be opened reads as empty, just like an empty one; callers notice through
    // the content they expect.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One engine tick as the timer runs it.
void engineTick()
{
    // The lock is held for the whole tick and released on return. Callers that stop or start
    // scenes take a lock in a block of their own, which ends before the next tick.
    QTimerLocker lock(QStringLiteral("tst_standaloneproject tick"));
    TrovaPro2::processTask();
}

CSAControllerDevice *standAloneController(QtKvlStandAloneManager &manager)
{
    // Looks only at the first device of the current configuration, and gives null when there is no
    // configuration or that device is no controller. Loading a project builds new objects, so
    // tests ask again after a load instead of keeping the old pointer.
    CSAConfig *config = manager.currentConfig();
    return config ? dynamic_cast<CSAControllerDevice *>(config->deviceAt(0)) : nullptr;
}

QByteArray standAloneFrame(const std::shared_ptr<ferrolink::sim::SimDevice> &sim, int port)
{
    // Only the latest frame recorded for the port counts. Without a record the result is empty,
    // which can't match a universe of 512 bytes.
    const auto records = sim->records(SimRecord::Frame, port);
    if (records.empty())
        return QByteArray();
    const std::vector<uint8_t> &data = records.back().data;
    // This constructor copies the bytes, so the result stays valid after the local list of records
    // is gone.
    return QByteArray(reinterpret_cast<const char *>(data.data()), int(data.size()));
}

} // namespace

// Each test gets a freshly set up demo engine from init() and makes its own stand-alone manager as
// a local object. The manager is created before the demo configuration is added or a project is
// loaded, since neither call is given it, yet both fill it.
class tst_standaloneproject : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    // Declared after the directory it is set up in, so it is destroyed before that directory is
    // removed. The directory is shared by the tests of one run; the engine is set up and torn down
    // around each.
    demoenginetest::DemoEngine engine;

private slots:
    void init() { QVERIFY(engine.setUp(dir, false)); }
    void cleanup() { engine.tearDown(); }

    void theDemoGainsAConfiguration()
    {
        QtKvlStandAloneManager standAlone;
        QVERIFY(TrovaPro2DemoProject::addStandAloneConfiguration(engine.project, QStringLiteral("77")));
        QCOMPARE(standAlone.configCount(), 1);
        CSAControllerDevice *controller = standAloneController(standAlone);
        QVERIFY(controller);
        QCOMPARE(controller->name(), TrovaPro2DemoProject::standAloneControllerName());
        QCOMPARE(controller->serial(), QStringLiteral("77"));
        QVERIFY(controller->isActive());
        QCOMPARE(controller->universeCount(false), 2);
        QCOMPARE(controller->pageCount(), 2);
        for (int p = 0; p < 2; ++p) {
            // Both pages hold one entry, and both entries play the same demo scene; only their
            // zones and pages tell them apart.
            CSADevicePage *page = controller->pageAt(p);
            QCOMPARE(page->sceneCount(), 1);
            QCOMPARE(page->sceneAt(0)->scene(), TrovaPro2DemoProject::demoScene(engine.project));
            QVERIFY(page->zone());
        }
        QCOMPARE(controller->touchDevices().size(), 1);
        CSATouchDevice *panel = controller->touchDevices().first();
        QCOMPARE(panel->name(), TrovaPro2DemoProject::standAloneTouchPanelName());
        // Two buttons for the two pages. Both carry the scene's name, as the pages play the same
        // scene.
        QCOMPARE(panel->pageAt(0)->controls().size(), 2);
        for (const CTouchControl *button : panel->pageAt(0)->controls())
            QCOMPARE(panel->controlText(button), TrovaPro2DemoProject::sceneName());
    }

    void projectSaveLoadSaveKeepsTheStandAloneSection()
    {
        QtKvlStandAloneManager standAlone;
        QVERIFY(TrovaPro2DemoProject::addStandAloneConfiguration(engine.project, QStringLiteral("77")));
        // Ten variables, v0 to v9, one for each type number from 0 to 9, so that the saved form of
        // each of these types is read back too. The count written in the section must then be 10.
        for (int type = 0; type <= 9; ++type)
            standAlone.insertVariable(new CSAVariable(QStringLiteral("v%1").arg(type), type), -1);
        const QByteArray first = standAloneProjectBytes(engine.project);
        const QByteArray section = standAloneSection(first);
        // These two checks also make sure the section was found at all, since the comparison
        // further down would accept two empty ones.
        QVERIFY(section.contains("<KVLTLCONFIGS KVLTLNB=\"1\">"));
        QVERIFY(section.contains("<KVLVARIABLES KVLTLNB=\"10\">"));
        // After the show document.
        QVERIFY(first.indexOf("</KVLTLAREAS>") < first.indexOf("<KVLVARIABLES"));

        {
            // By default the devices of an opened project are inactive.
            AutoOpenDevices closed(false);
            // Declared after the settings object, so this project is gone before the settings path
            // is put back at the end of the block.
            auto inactive = std::make_unique<CTrovaPro2Project>();
            QXmlStreamReader reader(first);
            QVERIFY(inactive->loadProject(reader));
            QVERIFY(standAloneController(standAlone));
            QVERIFY(!standAloneController(standAlone)->isActive());
        }
        // The controller was active when saved. The setting has to be in place before
        // loadProject(), or the controller would come back inactive, as the block above shows.
        AutoOpenDevices open(true);
        auto reloaded = std::make_unique<CTrovaPro2Project>();
        QXmlStreamReader reader(first);
        QVERIFY(reloaded->loadProject(reader));
        // One configuration and ten variables, as saved: the earlier load leaves nothing behind
        // that would add to them.
        QCOMPARE(standAlone.configCount(), 1);
        QCOMPARE(standAlone.variableCount(), 10);
        CSAControllerDevice *controller = standAloneController(standAlone);
        QVERIFY(controller);
        // Two pages with one entry each.
        QCOMPARE(controller->entryCount(), 2);
        // The entries play the reloaded project's scene.
        QCOMPARE(controller->pageAt(0)->sceneAt(0)->scene(), TrovaPro2DemoProject::demoScene(reloaded.get()));
        QCOMPARE(controller->touchDevices().size(), 1);
        const QByteArray second = standAloneProjectBytes(reloaded.get());
        // Compared as text instead of bytes, so that a failure prints something readable.
        QCOMPARE(QString::fromUtf8(standAloneSection(second)), QString::fromUtf8(section));

        // A project that goes takes its stand-alone part with it.
        reloaded.reset();
        // The manager outlives the project and is left empty. The engine's own project still
        // exists at this point, so the clearing follows the project that was loaded last.
        QCOMPARE(standAlone.configCount(), 0);
        QCOMPARE(standAlone.variableCount(), 0);
    }

    // The controller's rules go with the project: they name its pages, the
    // project's scene and the manager's variables, and come back the same.
    void rulesReloadWithTheProject()
    {
        QtKvlStandAloneManager standAlone;
        QVERIFY(TrovaPro2DemoProject::addStandAloneConfiguration(engine.project, QStringLiteral("77")));
        auto *counter = new CSAVariable(QStringLiteral("Counter"), 0);
        standAlone.insertVariable(counter, -1);
        CSAControllerDevice *controller = standAloneController(standAlone);
        QVERIFY(controller);
        controller->setNativeTsa(true);
        auto *rule = new CSATrigger(QStringLiteral("Start on port"), CSATrigger::User);
        // The rule is put into the controller first and filled in afterwards, so its event,
        // condition and actions are set while it already has a device.
        controller->insertTrigger(rule, -1);
        rule->event()->setType(CSATriggerCondition::PortPressed);
        rule->event()->port().setValueAndMask(0x1, 0x1);
        auto *ending = new CSATriggerCondition(CSATriggerCondition::SceneEnding);
        // The condition names page 1 and the start action below names page 0. Both pages play the
        // same scene, so only the page and entry pointers can reveal that the two were mixed up on
        // reading.
        ending->setZone(controller->pageAt(1));
        ending->setScene(controller->pageAt(1)->sceneAt(0));
        rule->addCondition(ending);
        auto *start = new CSATriggerAction(CSATriggerAction::StartScene);
        start->setZone(controller->pageAt(0));
        start->setScene(controller->pageAt(0)->sceneAt(0));
        rule->addAction(start);
        auto *evaluate = new CSATriggerAction(CSATriggerAction::EvaluateExpression);
        evaluate->setValueVariable(counter);
        rule->addAction(evaluate);
        // Starts as false, so the check passes only if validate() sets it.
        bool ok = false;
        evaluate->data().validate(ok, true);
        QVERIFY(ok);

        const QByteArray first = standAloneProjectBytes(engine.project);
        const QByteArray section = standAloneSection(first);
        QVERIFY(section.contains("<KVLTLTRIGGERS KVLTLNB=\"1\">"));
        AutoOpenDevices open(true);
        auto reloaded = std::make_unique<CTrovaPro2Project>();
        QXmlStreamReader reader(first);
        QVERIFY(reloaded->loadProject(reader));
        // The pointer from before the load belongs to the replaced configuration; the reloaded
        // controller has to be fetched anew.
        controller = standAloneController(standAlone);
        QVERIFY(controller);
        QCOMPARE(controller->triggerCount(false), 1);
        const CSATrigger *back = controller->triggerAt(0);
        // Pointers are compared here, not names: the rule must refer to the controller, page and
        // entry objects of the loaded configuration. An equal-looking object from elsewhere would
        // fail.
        QCOMPARE(back->device(), controller);
        QCOMPARE(back->actionAt(0)->zone(), controller->pageAt(0));
        QCOMPARE(back->actionAt(0)->targetScene(), controller->pageAt(0)->sceneAt(0));
        QCOMPARE(back->actionAt(0)->targetScene()->scene(), TrovaPro2DemoProject::demoScene(reloaded.get()));
        QCOMPARE(back->conditionAt(0)->targetScene(), controller->pageAt(1)->sceneAt(0));
        // No priority was set above, so the 100 is what a new start action has by itself, kept
        // through saving and loading.
        QCOMPARE(back->actionAt(0)->description(),
                 QStringLiteral("Start (%1) with priority (100)").arg(TrovaPro2DemoProject::sceneName()));
        // The reloaded variable is the manager's: the check passes.
        QCOMPARE(back->actionAt(1)->valueVariable(), standAlone.variableAt(0));
        back->actionAt(1)->data().validate(ok, true);
        QVERIFY(ok);
        QCOMPARE(QString::fromUtf8(standAloneSection(standAloneProjectBytes(reloaded.get()))),
                 QString::fromUtf8(section));
    }

    // Saved here, opened and saved again by the controller's loader in a
    // process of its own: the stand-alone part comes back byte for byte.
    void theStandAloneSectionSurvivesAnotherProcess()
    {
        QtKvlStandAloneManager standAlone;
        QVERIFY(TrovaPro2DemoProject::addStandAloneConfiguration(engine.project, QStringLiteral("77")));
        for (int type = 0; type <= 9; ++type)
            standAlone.insertVariable(new CSAVariable(QStringLiteral("v%1").arg(type), type), -1);
        CSAConfig *second = standAlone.newConfig(QStringLiteral("Second"), -1);
        // The source is found through the current configuration, so this relies on the first one
        // still being current after newConfig(): the second has no device to copy yet. The
        // duplicate belongs to no configuration until the next call inserts it.
        CSAControllerDevice *copy = standAlone.duplicateDevice(standAloneController(standAlone), -1, true);
        standAlone.insertDeviceIntoConfig(second, copy, -1);
        QCOMPARE(standAlone.configCount(), 2);
        const QString file = dir.filePath(QStringLiteral("standalone.arc2"));
        QVERIFY(engine.project->saveProjectFile(file));
        const QByteArray saved = fileBytes(file);
        QVERIFY(saved.contains("<KVLTLCONFIGS KVLTLNB=\"2\">"));
        // The child's settings file: devices open as saved.
        AutoOpenDevices open(true);
        // The child is a separate process and doesn't see the path set in this one, so it gets the
        // file's name as an argument. The settings object lives until the end of the test and
        // keeps the file in place while the child runs.
        const QString settings = QGlobalIni::filePath();
        const QString out = dir.filePath(QStringLiteral("standalone-again.arc2"));
        QProcess child;
        // Error output is joined with normal output, so one read collects whatever the child said
        // for the failure message below.
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The helper program is expected in the same directory as this test. Its arguments are, in
        // order, the project to open, the settings file and the file to save to.
        child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/standaloneproject_child"),
                    {file, settings, out});
        QVERIFY(child.waitForStarted(30000));
        QVERIFY(child.waitForFinished(120000));
        const QString said = QString::fromLocal8Bit(child.readAll());
        // Both parts are needed: the exit code means something only after a normal exit, not after
        // a crash.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(said));
        const QByteArray again = fileBytes(out);
        // Without this, a missing section in both files would pass as equal.
        QVERIFY(!standAloneTail(saved).isEmpty());
        QCOMPARE(QString::fromUtf8(standAloneTail(again)), QString::fromUtf8(standAloneTail(saved)));
    }

    // In simulator mode the engine tick plays the stand-alone scene the
    // manager starts: the demo interface receives the frames the editor
    // plays for that scene, and the stop gives the frame from before back.
    void theSimulationPlaysToTheDemoInterface()
    {
        QtKvlStandAloneManager standAlone;
        QVERIFY(TrovaPro2DemoProject::addStandAloneConfiguration(engine.project,
                                                                 QString::number(kStandAloneProjectSerial)));
        CSAControllerDevice *controller = standAloneController(standAlone);
        QVERIFY(controller);
        TrovaPro2OutputHost outputHost;
        outputHost.setConfiguration(standAlone.currentConfig());
        // The simulated device has to be plugged in before the enumeration, which is what finds
        // it. Opening follows in updateOutputs(), so the list of opened devices is looked at only
        // after that.
        auto sim = ferrolink::sim::plug(TrovaPro2DemoProject::controllerDevice(kStandAloneProjectSerial));
        engine.manager->setHost(&outputHost);
        QVERIFY(frlktest::enumerate());
        engine.manager->onEndEnumeration();
        engine.manager->updateOutputs(nullptr);
        QVERIFY(engine.manager->openedDeviceList().contains(sim->libraryDevice()));

        CTLScenario *scene = TrovaPro2DemoProject::demoScene(engine.project);
        {
            // Stopped under the lock, as the tick works on the same scenes. A scene still playing
            // in the editor would colour the frame kept as the one from before.
            QTimerLocker lock(QStringLiteral("tst_standaloneproject stop"));
            engine.project->StopAllScenes();
        }
        engine.window->setViewMode(QTrovaPro2MainWindow::SimulatorMode);
        const auto universe = [this] {
            // The 512 bytes are copied, so the frames collected below don't change when later
            // ticks write to the same buffer.
            return QByteArray(reinterpret_cast<const char *>(engine.project->getDmxOutputs().buffer(0)), 512);
        };
        // One tick first, so that the output shows the stopped state before it is kept for
        // comparison.
        engineTick();
        const QByteArray before = universe();
        CSAConfigScene *entry = controller->pageAt(0)->sceneAt(0);
        standAlone.addPlayingScene(entry, true);
        constexpr int Ticks = 8;
        QList<QByteArray> simulated;
        for (int i = 0; i < Ticks; ++i) {
            engineTick();
            simulated << universe();
            // What the project computed in this tick must also have left through port 0 of the
            // interface, in the same tick.
            QCOMPARE(standAloneFrame(sim, 0), simulated.last());
        }
        QCOMPARE(standAlone.getPlayingScenes(nullptr), QList<CSAConfigScene *>{entry});
        // Guards the comparisons around it: a scene that changed nothing would pass them too.
        QVERIFY(simulated.first() != before);
        // The entry moves on by one tick of time per engine tick, so 8 ticks leave it at 8.
        QCOMPARE(entry->currentTime().toTicks(), Ticks);
        standAlone.removePlayingScene(entry, true);
        // The removal shows in the output only once another tick has run.
        engineTick();
        QCOMPARE(universe(), before);
        QCOMPARE(standAloneFrame(sim, 0), before);
        QVERIFY(standAlone.getPlayingScenes(nullptr).isEmpty());

        // The editor plays the same scene from its start: the same frames.
        engine.window->setViewMode(QTrovaPro2MainWindow::EditorMode);
        {
            QTimerLocker lock(QStringLiteral("tst_standaloneproject start"));
            // The scene is set back to 0 so that tick i here meets the frame stored for tick i in
            // the simulation; any other start would shift the two series.
            scene->setCurrentTime(KVLTime(0));
            engine.project->startScene(scene);
        }
        for (int i = 0; i < Ticks; ++i) {
            engineTick();
            QVERIFY2(universe() == simulated.at(i), qPrintable(QStringLiteral("tick %1").arg(i)));
        }
        // The output host is local to this test, so the manager gets the engine's own host back
        // before it goes.
        engine.manager->setHost(engine.host);
    }

    void routingFollowsTheConfiguration_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("swapped");
        // Swapping is tried only with an active controller, as an inactive one isn't opened and
        // sends nothing to compare.
        QTest::newRow("ports as the demo sets them") << true << false;
        QTest::newRow("ports swapped") << true << true;
        QTest::newRow("inactive controller") << false << false;
    }

    void routingFollowsTheConfiguration()
    {
        QFETCH(bool, active);
        QFETCH(bool, swapped);
        QtKvlStandAloneManager standAlone;
        QVERIFY(TrovaPro2DemoProject::addStandAloneConfiguration(engine.project,
                                                                 QString::number(kStandAloneProjectSerial)));
        CSAControllerDevice *controller = standAloneController(standAlone);
        QVERIFY(controller);
        // The flag and the port targets are set before the configuration is handed to the output
        // host, so its views are built from the final values.
        controller->setActive(active);
        if (swapped) {
            // Universe 0 goes to port 1 and universe 1 to port 0. The demo lights universe 0, so
            // its frame is expected on port 1 here and on port 0 in the unswapped row.
            controller->universeAt(0)->setTargetText(QStringLiteral("1"));
            controller->universeAt(1)->setTargetText(QStringLiteral("0"));
        }
        TrovaPro2OutputHost outputHost;
        outputHost.setConfiguration(standAlone.currentConfig());
        QCOMPARE(outputHost.configurationViewCount(), 1);
        // The touch panel isn't a view of its own but a follower of the controller, which is why
        // the count above is 1 and not 2.
        QCOMPARE(outputHost.configDevices().first()->followerCount(), 1);
        QCOMPARE(outputHost.configDevices().first()->followerAt(0)->deviceKind(), int(OutputConfigDevice::TouchDevice));

        auto sim = ferrolink::sim::plug(TrovaPro2DemoProject::controllerDevice(kStandAloneProjectSerial));
        engine.manager->setHost(&outputHost);
        QVERIFY(frlktest::enumerate());
        engine.manager->onEndEnumeration();
        engine.manager->updateOutputs(nullptr);
        const bool opened = engine.manager->openedDeviceList().contains(sim->libraryDevice());
        if (!active) {
            QVERIFY(!opened);
        } else {
            QVERIFY(opened);
            engineTick();
            const QByteArray lit(reinterpret_cast<const char *>(engine.project->getDmxOutputs().buffer(0)), 512);
            // A dark frame would look the same on both ports and prove nothing about the routing,
            // so something has to be lit.
            QVERIFY(lit != QByteArray(512, '\0'));
            // The demo lights the show's first universe: it leaves the
            // port the configuration names for it.
            QCOMPARE(standAloneFrame(sim, swapped ? 1 : 0), lit);
        }
        engine.manager->setHost(engine.host);
    }

    void editsOfTheOutputReachTheConfiguredDevice()
    {
        QtKvlStandAloneManager standAlone;
        QVERIFY(TrovaPro2DemoProject::addStandAloneConfiguration(engine.project, QStringLiteral("12")));
        TrovaPro2OutputHost outputHost;
        outputHost.setConfiguration(standAlone.currentConfig());
        OutputConfigDevice *view = outputHost.configDevices().first();
        // The settings are read first and only two fields changed, so the edit hands back the
        // other fields as they were.
        OutputConfigDevice::Settings s = view->settings();
        s.serial = QStringLiteral("99");
        s.active = false;
        outputHost.editDevice(view, s);
        // The configured controller itself is asked, not the view: serial 12 must have become 99
        // there.
        CSAControllerDevice *controller = standAloneController(standAlone);
        QCOMPARE(controller->serial(), QStringLiteral("99"));
        QVERIFY(!controller->isActive());
        // Without a configuration the stand-in interface comes back.
        outputHost.setInterface(QStringLiteral("5"), 1);
        // The interface is set while the configuration is still in place and shows up once that is
        // taken away: one device, with serial 5.
        outputHost.setConfiguration(nullptr);
        QCOMPARE(outputHost.configDevices().size(), 1);
        QCOMPARE(outputHost.configDevices().first()->serial(), QStringLiteral("5"));
    }

    void theProgramsDaliInterfaceStaysBesideAConfiguration()
    {
        QtKvlStandAloneManager standAlone;
        QVERIFY(TrovaPro2DemoProject::addStandAloneConfiguration(engine.project,
                                                                 QString::number(kStandAloneProjectSerial)));
        TrovaPro2OutputHost outputHost;
        const QString dali = QString::number(TrovaPro2DemoProject::DaliSerial);
        outputHost.setDaliInterface(dali, 1);
        outputHost.setConfiguration(standAlone.currentConfig());
        QStringList serials;
        for (OutputConfigDevice *device : outputHost.configDevices())
            serials << device->serial();
        // The order counts: the configuration's controller first, the DALI interface after it.
        QCOMPARE(serials, (QStringList{QString::number(kStandAloneProjectSerial), dali}));
        // A configuration that names the interface itself has it once.
        standAloneController(standAlone)->setSerial(dali);
        // The configuration is set again after the serial has changed, so that the list of devices
        // is built anew. Controller and DALI interface now share a serial and must give one entry,
        // not two.
        outputHost.setConfiguration(standAlone.currentConfig());
        QCOMPARE(outputHost.configDevices().size(), 1);
        QCOMPARE(outputHost.configDevices().first()->serial(), dali);
        // The interface opens beside the configured controller.
        standAloneController(standAlone)->setSerial(QString::number(kStandAloneProjectSerial));
        outputHost.setConfiguration(standAlone.currentConfig());
        // Only the DALI interface is plugged in, not the controller, so it has to open without the
        // configured device being present.
        auto sim = ferrolink::sim::plug(TrovaPro2DemoProject::daliInterface());
        engine.manager->setHost(&outputHost);
        QVERIFY(frlktest::enumerate());
        engine.manager->onEndEnumeration();
        engine.manager->updateOutputs(nullptr);
        QVERIFY(engine.manager->openedDeviceList().contains(sim->libraryDevice()));
        engine.manager->setHost(engine.host);
    }
};

// Unlike a test of plain tables, this one needs the GUI application, because the engine brings a
// main window whose view mode is switched.
QTEST_MAIN(tst_standaloneproject)
#include "tst_standaloneproject.moc"
