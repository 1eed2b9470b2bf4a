// The link owners of both sides in one process, with their passes run by
// hand: presence and heartbeats (a silent peer is gone after 25 passes),
// the signals of a pass in their order, the halves written at start and
// close, the version check and the visualizer program.

#include "CCom3D2.h"
#include "CDmxDataChannel.h"
#include "CFixturesChannel.h"
#include "CFixturesPosChannel.h"
#include "Com3D2Config.h"
#include "Com3D2_SharedSettings.h"
#include "CrashDumpWriter.h"
#include "Link3dTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <atomic>
#include <memory>

using namespace com3d2;

namespace {

// Builds one side of the link: host kind 0 is the visualizer throughout these tests, any other
// kind a controller. Names left empty are filled in by the link itself from the host kind, which
// defaultNamesByHostKind relies on.
std::unique_ptr<CCom3D2> linkTestOwner(int hostKind, const QString &software = QString(),
                                       const QString &brand = QString())
{
    auto link = std::make_unique<CCom3D2>(hostKind, software, brand);
    // With the thread stopped, a pass runs only where a test calls checkChanges(). A pass of the
    // thread in between would use up changes and spoil the exact pass counts and signal lists.
    link->stopPolling();
    return link;
}

std::unique_ptr<CCom3D2> linkTestController()
{
    // The names are passed explicitly because host kind 5 has no default names of its own (see the
    // row "this controller" below).
    return linkTestOwner(5, QStringLiteral("TROVAPRO2"), QStringLiteral("BELMORA"));
}

// The names of the link's signals in the order they were emitted.
class LinkTestSignals
{
public:
    // Connects every listed signal to a lambda that appends its name. The connections end with the
    // link, not with this object, so the link must not emit after the recorder is gone. The tests
    // create the recorder after the link it listens to.
    explicit LinkTestSignals(CCom3D2 *link)
    {
        const QList<QPair<void (CCom3D2::*)(), const char *>> all = {
            {&CCom3D2::onDmxDataReceived, "onDmxDataReceived"},
            {&CCom3D2::onFixturesChanged, "onFixturesChanged"},
            {&CCom3D2::onFixturesPosChanged, "onFixturesPosChanged"},
            {&CCom3D2::onFullModeChanged, "onFullModeChanged"},
            {&CCom3D2::onLanguageChanged, "onLanguageChanged"},
            {&CCom3D2::onDarevevaVidawareChanged, "onDarevevaVidawareChanged"},
            {&CCom3D2::onOemCodeChanged, "onOemCodeChanged"},
            {&CCom3D2::onShowFileOpened, "onShowFileOpened"},
            {&CCom3D2::onShowFileRequested, "onShowFileRequested"},
            {&CCom3D2::onShutdownRequested, "onShutdownRequested"},
            {&CCom3D2::onStartedClosed, "onStartedClosed"},
        };
        for (const auto &entry : all) {
            const QString name = QLatin1String(entry.second);
            // A direct connection appends the name during the emission itself. The list therefore
            // keeps the order of the pass and is complete when checkChanges() returns, without an
            // event loop having to run.
            QObject::connect(link, entry.first, link, [this, name] { names << name; }, Qt::DirectConnection);
        }
    }
    // What was emitted since the last take.
    QStringList take()
    {
        // The list is emptied with each take, so every comparison covers just the passes since the
        // one before it.
        const QStringList result = names;
        names.clear();
        return result;
    }

private:
    QStringList names;
};

} // namespace

// Each test creates its own owners, and round is the only state kept between tests. A slot ending
// in _data supplies the rows for the slot of the same name.
class TestCom3D2Link : public QObject
{
    Q_OBJECT

    int round = 0;

private slots:
    // Runs before every test and every data row, so each gets segment names nobody else uses, even
    // when two test processes run side by side. The third run in process 4242 has the prefix
    // "tlk4242_3_".
    void init() { setKeyPrefix(QStringLiteral("tlk%1_%2_").arg(QCoreApplication::applicationPid()).arg(++round)); }
    void cleanup() { setKeyPrefix(QString()); }

    void theControllerAloneFillsItsHalf()
    {
        auto controller = linkTestController();
        // Checked while this is the only link of the process; once it is destroyed at the end of
        // the test, instance() must be null again.
        QCOMPARE(CCom3D2::instance(), controller.get());
        Com3D2_SharedSettings *settings = controller->settings();
        QCOMPARE(settings->hostKind(), 5);
        QCOMPARE(settings->softwareName(), QStringLiteral("TROVAPRO2"));
        QCOMPARE(settings->brandName(), QStringLiteral("BELMORA"));
        QCOMPARE(settings->language(), Com3D2_SharedSettings::systemLanguageCode());
        QVERIFY(!settings->fullMode());
        QVERIFY(controller->isControllerPresent());
        QVERIFY(!controller->isVisualizerPresent());
        QVERIFY(controller->isPeerAbsent());
        QVERIFY(!settings->isVisualizerStarted());
        // With no visualizer there is no second version to differ from, and the comparison has to
        // come out as equal.
        QCOMPARE(settings->compareVersions(), 0);
        QVERIFY(controller->dmxChannel()->isValid());
        QVERIFY(controller->fixturesChannel()->isValid());
        QVERIFY(controller->fixturesPosChannel()->isValid());

        // Alone, an idle pass reports nothing.
        LinkTestSignals emitted(controller.get());
        // Starts as true so that the check below proves the pass wrote false; a flag that began as
        // false would also pass if it were never touched.
        bool settingsChanged = true;
        settings->checkChanges(nullptr, nullptr, nullptr, &settingsChanged);
        settings->checkChanges(nullptr, nullptr, nullptr, &settingsChanged);
        QVERIFY(!settingsChanged);
        QCOMPARE(emitted.take(), QStringList());
        controller.reset();
        QCOMPARE(CCom3D2::instance(), nullptr);
    }

    void aSilentVisualizerIsGoneAfter25Passes()
    {
        auto controller = linkTestController();
        auto visualizer = linkTestOwner(0);
        LinkTestSignals emitted(controller.get());
        // This is the visualizer's only pass. Nothing renews its heartbeat after it, which is what
        // a hung program looks like to the controller.
        visualizer->settings()->checkChanges();

        // The first pass sees the visualizer start (and the data segments the
        // visualizer created, new to this side).
        controller->settings()->checkChanges();
        QCOMPARE(emitted.take(), (QStringList{QStringLiteral("onDmxDataReceived"), QStringLiteral("onStartedClosed"),
                                              QStringLiteral("onFixturesChanged"),
                                              QStringLiteral("onFixturesPosChanged")}));
        QVERIFY(controller->isVisualizerPresent());
        QVERIFY(controller->settings()->isVisualizerStarted());

        // The visualizer stops polling (it hangs): 24 more passes and it is
        // still there, the 25th counts its heartbeat to 0.
        for (int pass = 2; pass <= 24; ++pass)
            controller->settings()->checkChanges();
        // The first pass and passes 2 to 24 make 24 silent passes: still one short of the limit,
        // so nothing may have been emitted.
        QCOMPARE(emitted.take(), QStringList());
        QVERIFY(controller->isVisualizerPresent());
        // The 25th pass since the visualizer was last heard; its loss is reported on this one and
        // not earlier.
        controller->settings()->checkChanges();
        QCOMPARE(emitted.take(), QStringList{QStringLiteral("onStartedClosed")});
        QVERIFY(!controller->isVisualizerPresent());
        QVERIFY(controller->isPeerAbsent());
        // A 26th pass stays quiet: the loss is reported once, not again on every pass while the
        // peer is away.
        controller->settings()->checkChanges();
        QCOMPARE(emitted.take(), QStringList());
    }

    void aSilentControllerIsGoneAfter25Passes()
    {
        auto controller = linkTestController();
        auto visualizer = linkTestOwner(0);
        LinkTestSignals emitted(visualizer.get());
        visualizer->settings()->checkChanges();
        // On the visualizer's side the controller's coming and going shows as this signal, where
        // the controller gets onStartedClosed. Only its presence is checked, because the first
        // pass reports other changes along with it.
        QVERIFY(emitted.take().contains(QStringLiteral("onDarevevaVidawareChanged")));
        QVERIFY(visualizer->isControllerPresent());
        // 24 passes here plus the one above make 25, the same limit as on the controller's side.
        for (int pass = 2; pass <= 25; ++pass)
            visualizer->settings()->checkChanges();
        const QStringList gone = emitted.take();
        QVERIFY(gone.contains(QStringLiteral("onDarevevaVidawareChanged")));
        QVERIFY(!visualizer->isControllerPresent());
        QVERIFY(visualizer->isPeerAbsent());
        // Without the controller its half reads empty.
        QCOMPARE(visualizer->settings()->softwareName(), QString());
    }

    void theVisualizerStartingHearsEverythingInOrder()
    {
        auto controller = linkTestController();
        // Everything from here to the second commit is written before the visualizer exists, so
        // its very first pass has to find all of it.
        QVERIFY(controller->settings()->setFullMode(true));
        QVERIFY(controller->settings()->setRequestedShowFile(QStringLiteral("/shows/demo.vsca2")));
        QVERIFY(controller->dmxChannel()->writeUniverse(QByteArray(512, '\x11'), 0));
        QVERIFY(controller->fixturesChannel()->addFixture(QStringLiteral("p"), 0, 0, QUuid::createUuid().toString(),
                                                          1, 1));
        QVERIFY(controller->fixturesChannel()->commit());
        QVERIFY(controller->fixturesPosChannel()->addFixture(QUuid::createUuid().toString(), 1, 1, {}));
        QVERIFY(controller->fixturesPosChannel()->commit());

        auto visualizer = linkTestOwner(0);
        LinkTestSignals heard(visualizer.get());
        bool dmx = false;
        bool fixtures = false;
        // The same changes are reported twice, through the signals and through the flags passed
        // in. Flags the caller does not want can be left out, as the position flag is here.
        visualizer->settings()->checkChanges(&dmx, &fixtures);
        // The whole list is compared, so both the order and the absence of other signals count.
        // Receivers may rely on the data signals coming before those for mode, language and names.
        QCOMPARE(heard.take(), (QStringList{QStringLiteral("onDmxDataReceived"), QStringLiteral("onFixturesChanged"),
                                            QStringLiteral("onFixturesPosChanged"), QStringLiteral("onFullModeChanged"),
                                            QStringLiteral("onLanguageChanged"),
                                            QStringLiteral("onDarevevaVidawareChanged"),
                                            QStringLiteral("onOemCodeChanged"), QStringLiteral("onShowFileRequested")}));
        QVERIFY(dmx);
        QVERIFY(fixtures);
        Com3D2_SharedSettings *settings = visualizer->settings();
        QVERIFY(settings->fullMode());
        QCOMPARE(settings->requestedShowFile(), QStringLiteral("/shows/demo.vsca2"));
        QCOMPARE(settings->brandName(), QStringLiteral("BELMORA"));
        QCOMPARE(settings->hostKind(), 5);
        QCOMPARE(settings->softwareTypeCode(), 0);
        // Consumed: the next pass reports none of it again.
        visualizer->settings()->checkChanges();
        QCOMPARE(heard.take(), QStringList());

        // The controller sees the visualizer start, then its project open.
        LinkTestSignals seen(controller.get());
        controller->settings()->checkChanges();
        // Only the start is reported here, unlike in aSilentVisualizerIsGoneAfter25Passes: the
        // controller wrote all three data segments itself, so the visualizer brought none that are
        // new to it.
        QCOMPARE(seen.take(), QStringList{QStringLiteral("onStartedClosed")});
        // The file the visualizer has open is kept apart from the one the controller requested.
        // This one travels the other way and raises onShowFileOpened instead of
        // onShowFileRequested.
        QVERIFY(visualizer->settings()->setVisualizerShowFile(QStringLiteral("/shows/room.vsca2")));
        controller->settings()->checkChanges();
        QCOMPARE(seen.take(), QStringList{QStringLiteral("onShowFileOpened")});
        QCOMPARE(controller->settings()->visualizerShowFile(), QStringLiteral("/shows/room.vsca2"));

        // A running visualizer is not started again.
        QVERIFY(controller->settings()->startVisualizer());
    }

    void theControllerClosingAsksTheVisualizerToQuit()
    {
        auto controller = linkTestController();
        auto visualizer = linkTestOwner(0);
        LinkTestSignals heard(visualizer.get());
        QVERIFY(controller->settings()->setFullMode(true));
        QVERIFY(controller->settings()->setRequestedShowFile(QStringLiteral("/shows/a.vsca2")));
        visualizer->settings()->checkChanges();
        // Drops the signals of the start, so that the list compared below holds only what the
        // closing causes.
        heard.take();
        // Has to be set before the controller is destroyed, since the shutdown request is written
        // as part of its closing.
        controller->settings()->setCloseVisualizerOnExit(true);
        controller.reset();

        visualizer->settings()->checkChanges();
        // One pass after the closing reports the cleared half together with the shutdown request.
        // onFixturesPosChanged is not among the signals, and the exact comparison would show it if
        // that changed.
        QCOMPARE(heard.take(), (QStringList{QStringLiteral("onDmxDataReceived"), QStringLiteral("onFixturesChanged"),
                                            QStringLiteral("onFullModeChanged"), QStringLiteral("onLanguageChanged"),
                                            QStringLiteral("onDarevevaVidawareChanged"),
                                            QStringLiteral("onOemCodeChanged"), QStringLiteral("onShowFileRequested"),
                                            QStringLiteral("onShutdownRequested")}));
        // A controller that closes properly is gone after a single pass; the 25 passes are needed
        // only for one that falls silent.
        QVERIFY(!visualizer->isControllerPresent());
        QVERIFY(!visualizer->settings()->isControllerStarted());
        // The request was consumed with its flag.
        QVERIFY(!visualizer->settings()->shutdownRequested());
    }

    void theVisualizerClosingIsSeenAtOnce()
    {
        auto controller = linkTestController();
        auto visualizer = linkTestOwner(0);
        LinkTestSignals seen(controller.get());
        controller->settings()->checkChanges();
        // The visualizer has not run a pass yet, so creating its link is enough to make it
        // present.
        QVERIFY(controller->isVisualizerPresent());
        seen.take();
        // Destroying the link clears the visualizer's half, so the next pass of the controller
        // sees the closing without counting down a heartbeat.
        visualizer.reset();
        controller->settings()->checkChanges();
        QCOMPARE(seen.take(), QStringList{QStringLiteral("onStartedClosed")});
        QVERIFY(!controller->isVisualizerPresent());
    }

    // Another visualizer of the link closes and clears the visualizer's
    // half (as its closing does): this one, still running, takes it back at
    // its next pass, the controller hears of it, and the versions agree.
    void aVisualizerStillRunningTakesItsHalfBack()
    {
        auto controller = linkTestController();
        auto visualizer = linkTestOwner(0);
        controller->settings()->checkChanges();
        // Edits the shared block directly, behind the back of both owners: version, heartbeat and
        // started flag go to 0 and the change flag is raised, while the visualizer's own object
        // knows nothing of it.
        QVERIFY(link3dtest::editRecord<SSettings>(QStringLiteral("Com3D2_Settings"), [](SSettings &block) {
            block.visualizerVersion = 0;
            block.visualizerHeartbeat = 0;
            block.visualizerStarted = 0;
            block.startedClosedChanged = 1;
            block.timeStamp = counterNow();
        }));
        // Until it has, its own number counts for it.
        QCOMPARE(visualizer->settings()->compareVersions(), 0);
        LinkTestSignals seen(controller.get());
        // The order matters: the visualizer's pass first writes its half again, then the
        // controller's pass reads it. The other way round the controller would find the cleared
        // half.
        visualizer->settings()->checkChanges();
        controller->settings()->checkChanges();
        QVERIFY(seen.take().contains(QStringLiteral("onStartedClosed")));
        QVERIFY(controller->isVisualizerPresent());
        QCOMPARE(controller->settings()->compareVersions(), 0);
        QCOMPARE(visualizer->settings()->compareVersions(), 0);
    }

    void differentVersionsOpenNoDataChannels()
    {
        auto visualizer = linkTestOwner(0);
        // The visualizer runs no pass between this edit and the creation of the controller, so the
        // controller meets the changed version when it starts.
        QVERIFY(link3dtest::editRecord<SSettings>(QStringLiteral("Com3D2_Settings"), [](SSettings &block) {
            block.visualizerVersion = 20210101;
            block.timeStamp = counterNow();
        }));
        // Created without linkTestOwner(), which stops the polling itself and would make the next
        // check pass for any version.
        auto controller = std::make_unique<CCom3D2>(5, QStringLiteral("TROVAPRO2"), QStringLiteral("BELMORA"));
        QVERIFY(!controller->isPolling());
        QCOMPARE(controller->settings()->compareVersions(), -1);
        QVERIFY(!controller->settings()->isCompatible());
        // There is no channel object at all in this case, so callers must expect null here. The
        // writing calls below have to cope with that and return false.
        QVERIFY(!controller->dmxChannel()->channel());
        QVERIFY(!controller->dmxChannel()->isValid());
        QVERIFY(!controller->dmxChannel()->writeUniverse(QByteArray(512, '\1'), 0));
        QVERIFY(!controller->fixturesChannel()->addFixture(QStringLiteral("p"), 0, 0, quint64(1)));
        QVERIFY(!controller->fixturesChannel()->commit());
        QVERIFY(!controller->fixturesPosChannel()->commit());
        // The newer side reads the other way round.
        QCOMPARE(visualizer->settings()->compareVersions(), -1);
    }

    void settersWriteOnlyChanges()
    {
        auto controller = linkTestController();
        auto visualizer = linkTestOwner(0);
        // Uses up the signals of the start before the recorder is connected, so its first take
        // holds only what the setters caused.
        visualizer->settings()->checkChanges();
        LinkTestSignals heard(visualizer.get());
        // The code is cut before it is stored: "de_DE.UTF-8@euro-and-more" ends at the first dot
        // and arrives as "de_DE".
        QVERIFY(controller->settings()->setLanguage(QStringLiteral("de_DE.UTF-8@euro-and-more")));
        // Full mode is already off. The setter still returns true, but the visualizer hears
        // nothing of it, so true does not mean that something was written.
        QVERIFY(controller->settings()->setFullMode(false));
        visualizer->settings()->checkChanges();
        QCOMPARE(heard.take(), QStringList{QStringLiteral("onLanguageChanged")});
        QCOMPARE(visualizer->settings()->language(), QStringLiteral("de_DE"));
        // Equal to the stored, already trimmed code, so it is no change, and the pass below
        // reports the shutdown request alone.
        QVERIFY(controller->settings()->setLanguage(QStringLiteral("de_DE")));
        QVERIFY(controller->settings()->setShutdownRequest(true));
        visualizer->settings()->checkChanges();
        QCOMPARE(heard.take(), QStringList{QStringLiteral("onShutdownRequested")});
    }

    void languageCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("plain") << QStringLiteral("fr_FR") << QStringLiteral("fr_FR");
        QTest::newRow("encoding") << QStringLiteral("fr_FR.UTF-8") << QStringLiteral("fr_FR");
        QTest::newRow("modifier") << QStringLiteral("de_DE@euro") << QStringLiteral("de_DE");
        // Here the "@" comes before the dot. The cut has to be at whichever comes first; cutting
        // at the dot alone would leave "sr_RS@latin".
        QTest::newRow("modifier before encoding") << QStringLiteral("sr_RS@latin.UTF-8") << QStringLiteral("sr_RS");
        QTest::newRow("empty") << QString() << QString();
    }
    void languageCodes()
    {
        QFETCH(QString, code);
        QFETCH(QString, trimmed);
        QCOMPARE(Com3D2_SharedSettings::trimLanguageCode(code), trimmed);
    }

    void aLanguageNotOfferedGivesEnglish()
    {
        // The test program runs with LC_ALL=is_IS.UTF-8.
        QCOMPARE(QLocale::system().name(), QStringLiteral("is_IS"));
        // The fallback is written with a hyphen, unlike the trimmed codes with their underscore,
        // so the two forms must not be compared as if they were one.
        QCOMPARE(Com3D2_SharedSettings::systemLanguageCode(), QStringLiteral("en-US"));
    }

    void defaultNamesByHostKind_data()
    {
        QTest::addColumn<int>("hostKind");
        QTest::addColumn<QString>("software");
        QTest::addColumn<QString>("brand");
        QTest::addColumn<int>("typeCode");
        QTest::newRow("demo") << 1 << QStringLiteral("Demo app") << QString() << 0;
        QTest::newRow("2") << 2 << QStringLiteral("Orlenda 4") << QStringLiteral("ORLENDA") << 11;
        QTest::newRow("3") << 3 << QStringLiteral("Trova 2") << QStringLiteral("BELMORA") << 19;
        QTest::newRow("4") << 4 << QStringLiteral("Belmora Suite 3") << QStringLiteral("BELMORA") << 22;
        // This kind gets no default names, so its program has to pass them to the constructor.
        QTest::newRow("this controller") << 5 << QString() << QString() << 0;
        QTest::newRow("7") << 7 << QStringLiteral("Orlenda 5") << QStringLiteral("ORLENDA") << 12;
    }
    void defaultNamesByHostKind()
    {
        QFETCH(int, hostKind);
        QFETCH(QString, software);
        QFETCH(QString, brand);
        QFETCH(int, typeCode);
        // Only the kind is passed. The names are then checked on the host itself and once more as
        // the visualizer reads them, which also covers their way through the shared settings.
        auto host = linkTestOwner(hostKind);
        QCOMPARE(host->softwareName(), software);
        QCOMPARE(host->brandName(), brand);
        auto visualizer = linkTestOwner(0);
        visualizer->settings()->checkChanges();
        QCOMPARE(visualizer->settings()->softwareName(), software);
        QCOMPARE(visualizer->settings()->softwareTypeCode(), typeCode);
    }

    void aMissingVisualizerIsNotStarted()
    {
        // A program folder without the visualizer beside it (the build
        // puts one beside the tests' folder).
        QTemporaryDir root;
        // Only "bin" is created, so the search beside it finds nothing.
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("bin")));
        Com3D2_SharedSettings::setProgramFolder(root.filePath(QStringLiteral("bin")));
        // The program folder is static and would carry over into later tests. A failing QVERIFY
        // returns from the function at once, so the reset sits in a guard that runs on every way
        // out.
        auto restore = qScopeGuard([] { Com3D2_SharedSettings::setProgramFolder(QString()); });
        auto controller = linkTestController();
        QVERIFY(!Com3D2_SharedSettings::visualizerExists());
        QCOMPARE(Com3D2_SharedSettings::visualizerProgramPath(), QString());
        QVERIFY(!controller->settings()->startVisualizer());
        // The visualizer's own link has nothing to start.
        auto visualizer = linkTestOwner(0);
        // Returns true with no program to be found, because on the visualizer's side there is
        // nothing to launch; the controller just above got false.
        QVERIFY(visualizer->settings()->startVisualizer());
    }

    void theVisualizerIsFoundBesideTheProgramFolder()
    {
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("bin")));
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("Viscora2")));
        // An empty file is enough: the search goes by the file being there, not by its content.
        QFile program(root.filePath(QStringLiteral("Viscora2/Viscora2")));
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.close();
        Com3D2_SharedSettings::setProgramFolder(root.filePath(QStringLiteral("bin")));
        auto restore = qScopeGuard([] { Com3D2_SharedSettings::setProgramFolder(QString()); });
        QVERIFY(Com3D2_SharedSettings::visualizerExists());
        // The path comes back in canonical form, so the expected one is resolved too; otherwise a
        // temporary folder reached through a symbolic link would not match.
        QCOMPARE(Com3D2_SharedSettings::visualizerProgramPath(), QFileInfo(program).canonicalFilePath());
    }

    void thePollingThreadRunsPassesOnItsOwn()
    {
        // Created directly and not through the helper, because this test needs the thread running.
        auto controller = std::make_unique<CCom3D2>(5, QStringLiteral("TROVAPRO2"), QStringLiteral("BELMORA"));
        QVERIFY(controller->isPolling());
        auto visualizer = linkTestOwner(0);
        // The visualizer's start reaches the controller through its own thread.
        QSignalSpy started(controller.get(), &CCom3D2::onStartedClosed);
        visualizer->settings()->checkChanges();
        // Waits for the signal in an event loop and gives up after 5 seconds. No pass of the
        // controller is run by hand here, so only its thread can have emitted it.
        QVERIFY(started.wait(5000));
        controller->stopPolling();
        QVERIFY(!controller->isPolling());
    }

    // A crash on the polling thread still leaves a dump: the thread has the
    // crash handler's signal stack.
    void thePollingThreadHasASignalStack()
    {
        auto controller = std::make_unique<CCom3D2>(5, QStringLiteral("TROVAPRO2"), QStringLiteral("BELMORA"));
        auto visualizer = linkTestOwner(0);
        // Written on the polling thread and read on the test's, hence atomic. -1 means the signal
        // has not come yet; 0 and 1 are the answer.
        std::atomic<int> onThread{-1};
        // The direct connection makes the lambda run on the thread that emits. Queued, it would
        // run on the test's thread and ask about the wrong signal stack.
        QObject::connect(
            controller.get(), &CCom3D2::onStartedClosed, controller.get(),
            [&onThread] { onThread.store(CrashDumpWriter::threadHasSignalStack() ? 1 : 0); }, Qt::DirectConnection);
        visualizer->settings()->checkChanges();
        QTRY_VERIFY_WITH_TIMEOUT(onThread.load() != -1, 5000);
        // The lambda refers to the local onThread, which is destroyed before the controller, so
        // the thread is stopped while the variable still exists.
        controller->stopPolling();
        QCOMPARE(onThread.load(), 1);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed, while the waiting tests still
// have an event loop.
QTEST_GUILESS_MAIN(TestCom3D2Link)
#include "tst_com3d2link.moc"
