// RDM on the controller side: the responder record's texts, personality
// tables and sensor values, the manager's device, universes and discovery
// thread, pairing candidates, and what can be imported where.

#include "OutputTestSupport.h"
#include "../../ferrolink/FrlkRdmTestSupport.h"
#include "../../common/show/ShowPatchTestSupport.h"

#include "CRdmFixture.h"
#include "QtFXL.h"
#include "QtKvlRDMFixturesEnumerator.h"
#include "QtKvlRDMManager.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace frlktest;
using namespace outputtest;
using ferrolink::sim::SimRdmResponderConfig;
using ferrolink::sim::SimRdmSensorConfig;

// Runs the RDM manager against simulated responders on a simulated interface and checks what it
// makes of them. A test usually describes its responders, has chooseInterface() plug them in and
// select the controller, lets discover() run one pass, and then reads the records from fixtures(),
// where -1 means every universe. Selecting has to come before discovering. Host, frame, output
// manager, RDM manager and show are built anew for each test.
class TestRdmManager : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // These four are made in init() and released in cleanup(); the output manager is a singleton
    // and goes through deleteInstance() instead of delete.
    TestHost *host = nullptr;
    TestFrame *frame = nullptr;
    HardwareOutputManager *output = nullptr;
    QtKvlRDMManager *rdm = nullptr;
    std::unique_ptr<CShow> show;
    RdmBench bench;

    // The interface (serial 870) configured as a controller whose two DMX
    // ports carry show universes 1 and 3, universe 0 with these responders.
    bool chooseInterface(const std::vector<SimRdmResponderConfig> &responders)
    {
        if (!bench.plug({responders}))
            return false;
        OutputConfigDevice *c = host->addController(QStringLiteral("870"));
        // The last argument is the show universe counted from zero, so 0 and 2 are the universes
        // shown as 1 and 3.
        c->addUniverse(port(OutputConfigPort::DmxPort, 0, 0));
        c->addUniverse(port(OutputConfigPort::DmxPort, 1, 2));
        if (!enumerate())
            return false;
        // The end of the enumeration is signalled by hand, before the controller is handed to the
        // RDM manager.
        output->onEndEnumeration();
        return rdm->setDevice(c);
    }
    bool discover()
    {
        // The spy has to be listening before the pass starts. A true result says only that the
        // pass ended, not that it succeeded: a pass on an unplugged device also returns true and
        // leaves its reason in lastError().
        QSignalSpy done(rdm, &QtKvlRDMManager::fixturesEnumerationFinished);
        rdm->startEnumeration(true);
        return done.wait(kWaitMs);
    }

private slots:
    void init()
    {
        host = new TestHost;
        frame = new TestFrame;
        output = freshManager(dir, host, frame);
        rdm = new QtKvlRDMManager;
        show.reset(new CShow);
    }
    void cleanup()
    {
        // The RDM manager goes first, while the output manager and the simulated devices still
        // exist. Host and frame go last because the output manager was built on them.
        delete rdm;
        show.reset();
        HardwareOutputManager::deleteInstance();
        ferrolink::sim::unplugAll();
        delete host;
        delete frame;
    }

    void responderTexts()
    {
        SimRdmResponderConfig a = rdmResponder(2, "", 1);
        a.manufacturerId = 0x0001;
        a.category = 0x0102;
        SimRdmResponderConfig b = rdmResponder(3, "Wash", 512);
        b.category = 0x1234;
        b.softwareVersionLabel = "1.2.0";
        b.softwareVersionId = 7;
        QVERIFY(chooseInterface({a, b}));
        QVERIFY(discover());
        QCOMPARE(rdm->fixtures(-1).size(), 2);
        CRdmFixture *first = nullptr, *second = nullptr;
        // A UID has 48 bits, the manufacturer in the upper 16 and the device number in the lower
        // 32. Shifting by 32 leaves 0x0001 for the first responder and 0x7FF1 for the second, so
        // the test does not depend on the order of discovery.
        for (CRdmFixture *f : rdm->fixtures(-1))
            (f->rdmFixture()->getFixtureUid() >> 32 == 1 ? first : second) = f;
        QVERIFY(first && second);
        QCOMPARE(first->uidText(), QStringLiteral("0x0001:00000002"));
        QCOMPARE(second->uidText(), QStringLiteral("0x7FF1:00000003"));
        QCOMPARE(first->categoryText(), QStringLiteral("FIXTURE MOVING YOKE"));
        // A category without a known name reads the same as missing data, and so does the empty
        // label below.
        QCOMPARE(second->categoryText(), QStringLiteral("NC"));
        QCOMPARE(first->label(), QStringLiteral("NC"));
        QCOMPARE(first->startAddressText(), QStringLiteral("001"));
        QCOMPARE(second->startAddressText(), QStringLiteral("512"));
        QCOMPARE(second->softwareVersionLabel() + QStringLiteral(" / ") + QString::number(second->softwareVersionId()),
                 QStringLiteral("1.2.0 / 7"));
        QCOMPARE(second->protocolVersion(), QStringLiteral("1.0"));
        QCOMPARE(second->dmxAddress().getAddress(), quint16(512));
        QCOMPARE(second->dmxAddress().getUniverse(), quint16(1));
        // An empty label is not sent.
        const size_t sent = bench.port()->packetCount();
        // The packet counter of the simulated port shows whether anything went out on the line.
        first->setLabel(QString());
        QCOMPARE(bench.port()->packetCount(), sent);

        // A record without a library responder answers its "no data" values.
        CRdmFixture none(nullptr, 0, 0);
        QCOMPARE(none.uidText(), QStringLiteral("NC"));
        QCOMPARE(none.label(), QStringLiteral("NC"));
        QCOMPARE(none.categoryText(), QStringLiteral("NC"));
        QCOMPARE(none.footprint(), quint16(0));
        QVERIFY(!none.setPersonality(1));
    }

    void personalityTables_data()
    {
        QTest::addColumn<QList<int>>("refused");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("result");
        // Each row gives the personality numbers the device refuses, the texts expected in the
        // table, and what loading returns.
        QTest::newRow("all") << QList<int>{} << QStringList{"1 - 4 channels", "2 - 9 channels", "3 - 16 channels"}
                             << true;
        QTest::newRow("second refused") << QList<int>{2} << QStringList{"1 - 4 channels", "3 - 16 channels"}
                                        << false;
    }
    void personalityTables()
    {
        QFETCH(QList<int>, refused);
        QFETCH(QStringList, texts);
        QFETCH(bool, result);
        SimRdmResponderConfig r = rdmResponder(1);
        r.personalities = {{4, "A"}, {9, "B"}, {16, "C"}};
        // The device starts in its third personality unless that one is
        // refused; the table building must leave it where it was.
        r.currentPersonality = 3;
        for (int n : refused)
            r.refusedPersonalities.push_back(uint8_t(n));
        QVERIFY(chooseInterface({r}));
        QVERIFY(discover());
        CRdmFixture *f = rdm->fixtures(-1).value(0);
        QVERIFY(f);
        QVERIFY(!f->personalitiesLoaded());
        // A refused personality makes the result false, yet the table counts as loaded and keeps
        // the entries that could be read.
        QCOMPARE(f->loadPersonalities(), result);
        QVERIFY(f->personalitiesLoaded());
        // The index is the position in the table, counted from one, not the personality number.
        // With number 2 refused the table has two entries, so index 2 gives "3 - 16 channels"; 0
        // and size + 1 lie outside and give an empty text.
        QCOMPARE(f->personalityText(1), texts.value(0));
        QCOMPARE(f->personalityText(texts.size()), texts.last());
        QCOMPARE(f->personalityText(0), QString());
        QCOMPARE(f->personalityText(texts.size() + 1), QString());
        // Asks the simulated device itself as well as the record, since a record could show 3
        // while the device had been left in another personality.
        QCOMPARE(int(bench.port()->responder(0).currentPersonality), 3);
        QCOMPARE(f->currentPersonality(), 3);
        QCOMPARE(f->personalityChannelCounts().size(), texts.size());
        QCOMPARE(int(f->personalityChannelCounts().last()), 16);
    }

    void sensorTexts()
    {
        SimRdmResponderConfig r = rdmResponder(1);
        SimRdmSensorConfig t;
        t.value = 25;
        SimRdmSensorConfig v;
        v.type = 1;
        v.unit = 2;
        // This prefix scales by a thousandth, so 23950 reads as 23.95. The prefix of the third
        // sensor scales by a million: 1235 becomes 1.235e+09.
        v.prefix = 3;
        v.value = 23950;
        SimRdmSensorConfig k;
        k.type = 0x7F;
        k.unit = 0x0A;
        k.prefix = 0x14;
        k.value = 1235;
        r.sensors = {t, v, k};
        QVERIFY(chooseInterface({r}));
        QVERIFY(discover());
        CRdmFixture *f = rdm->fixtures(-1).value(0);
        QVERIFY(f);
        QCOMPARE(f->sensors().size(), 3);
        // The three sensors are already listed after discovery; the values are compared only after
        // this refresh.
        f->refreshSensors();
        const auto sensors = f->sensors();
        QCOMPARE(CRdmFixture::sensorTypeText(sensors[0]), QStringLiteral("Temperature"));
        QCOMPARE(CRdmFixture::sensorValueText(sensors[0]), QStringLiteral("25"));
        // The literal is split because C is a hexadecimal digit and would otherwise be taken into
        // the escape before it.
        QCOMPARE(CRdmFixture::sensorUnitText(sensors[0]), QString::fromUtf8("\xC2\xB0" "C"));
        QCOMPARE(CRdmFixture::sensorTypeText(sensors[1]), QStringLiteral("Voltage"));
        QCOMPARE(CRdmFixture::sensorValueText(sensors[1]), QStringLiteral("23.95"));
        QCOMPARE(CRdmFixture::sensorTypeText(sensors[2]), QStringLiteral("Other"));
        QCOMPARE(CRdmFixture::sensorValueText(sensors[2]), QStringLiteral("1.235e+09"));
        QCOMPARE(CRdmFixture::sensorValueText(nullptr), QStringLiteral("Error"));
        QCOMPARE(CRdmFixture::sensorTypeText(nullptr), QStringLiteral("Error"));
        QCOMPARE(CRdmFixture::sensorUnitText(nullptr), QStringLiteral("Error"));
    }

    void universesAndFixturesByUniverse()
    {
        QVERIFY(chooseInterface({rdmResponder(1), rdmResponder(2)}));
        QCOMPARE(rdm->hardwareDevice(), bench.device);
        // Only the first port carries RDM.
        QCOMPARE(rdm->universes().size(), 1);
        QVERIFY(rdm->hasUniverses());
        QVERIFY(discover());
        QVERIFY(!rdm->isEnumerating());
        QCOMPARE(rdm->fixtures(-1).size(), 2);
        QCOMPARE(rdm->fixtures(0).size(), 2);
        QCOMPARE(rdm->fixtures(1).size(), 0);
        QCOMPARE(rdm->lastError(), RdmEnumNoError);
        QCOMPARE(rdm->showUniverseOf(0), 1);
        QCOMPARE(rdm->showUniverseOf(1), 3);
        // The interface has no port 5, so the answer falls back to the index plus one, whereas
        // port 1 answers 3 from its configured universe.
        QCOMPARE(rdm->showUniverseOf(5), 6);
        // Choosing the same device again keeps the responders.
        QVERIFY(rdm->setDevice(rdm->configDevice()));
        QCOMPARE(rdm->fixtures(-1).size(), 2);
        // The dash: everything goes.
        QVERIFY(!rdm->setDevice(nullptr));
        QVERIFY(rdm->fixtures(-1).isEmpty());
        QVERIFY(!rdm->hasUniverses());
        QCOMPARE(bench.dmx->getUniverse(0)->getIoMode(), Frlk_DMXIO_Output);
    }

    void deviceWithoutRdmUniverses()
    {
        QVERIFY(bench.plug({}, 871));
        OutputConfigDevice *c = host->addController(QStringLiteral("871"));
        QVERIFY(enumerate());
        output->onEndEnumeration();
        // Selecting succeeds even for an interface without RDM, so callers need hasUniverses() to
        // learn whether there is anything to discover.
        QVERIFY(rdm->setDevice(c));
        QVERIFY(!rdm->hasUniverses());
    }

    void importNeedsAProfileAndFreeChannels()
    {
        SimRdmResponderConfig r = rdmResponder(1, "A", 1);
        r.personalities = {{8, "Std"}};
        QVERIFY(chooseInterface({r}));
        QVERIFY(discover());
        CRdmFixture *f = rdm->fixtures(-1).value(0);
        QVERIFY(!rdm->canImport(nullptr));
        // The channels are still free here, so the missing profile key alone blocks the import;
        // setting it turns the answer around.
        QVERIFY(!rdm->canImport(f));
        f->setProfileKey(QStringLiteral("profile-1"));
        QVERIFY(rdm->canImport(f));
        // Channel 5 of universe 1 taken: the responder at 1 with 8 channels
        // no longer fits; the patched fixture is a pairing candidate.
        std::unique_ptr<CFXLFixture> profile(ShowTest::dimmerProfile(QStringLiteral("dim.fxl2"), 2));
        CDmxFixture *taken = ShowTest::patched(*show, profile.get(), 5, 1);
        // With 8 channels from address 1 the responder covers 1 to 8, which includes the occupied
        // channel 5.
        QVERIFY(!rdm->canImport(f));
        rdm->collectPatchedFixtures();
        QCOMPARE(rdm->patchedFixtures(), QList<CFixture *>{taken});
        QVERIFY(rdm->hasPatchedFixtures());
        // The patched fixture was made with a plain pointer to the local profile, so the show must
        // go before the profile does. Left to cleanup(), it would outlive it.
        show.reset();
        profile.reset();
    }

    // A responder naming a profile of the local library (manufacturer
    // folder, model file) is matched to it without the cloud; what comes
    // off the line never reaches outside the library.
    void localProfileKeys_data()
    {
        QTest::addColumn<QString>("manufacturer");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("key");
        QTest::newRow("exact") << "Demo" << "Moving head" << "Demo/Moving head.fxl2";
        // The key takes the spelling found on disk, not that of the responder's labels.
        QTest::newRow("other case") << "DEMO" << "moving HEAD" << "Demo/Moving head.fxl2";
        QTest::newRow("unknown model") << "Demo" << "Scanner" << QString();
        // A file of this name does exist next to the library folder, so the empty key shows that
        // the path was refused and not merely that nothing was found.
        QTest::newRow("parent folder") << ".." << "outside" << QString();
        QTest::newRow("separator in the model") << "Demo" << "../../outside" << QString();
        QTest::newRow("backslash") << "Demo\\.." << "outside" << QString();
        QTest::newRow("empty") << "" << "Moving head" << QString();
        // "NC" is the text a record gives for a missing label, so it must not be looked up as a
        // manufacturer.
        QTest::newRow("no label") << "NC" << "Moving head" << QString();
    }
    void localProfileKeys()
    {
        QFETCH(QString, manufacturer);
        QFETCH(QString, model);
        QFETCH(QString, key);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("library/Demo")));
        // The files stay empty: the match rests on folder and file names alone.
        for (const QString &file : {QStringLiteral("library/Demo/Moving head.fxl2"), QStringLiteral("outside.fxl2")}) {
            QFile f(root.filePath(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QString previous = QtFXL::getLibraryPath();
        QtFXL::setLibraryPath(root.filePath(QStringLiteral("library")));
        const QString found = QtKvlRDMFixturesEnumerator::localProfileKey(manufacturer, model);
        // The library path is static and shared by later tests. It is restored before the
        // comparison because a failing QCOMPARE returns at once.
        QtFXL::setLibraryPath(previous);
        QCOMPARE(found, key);
    }

    // Discovered, such a responder can be imported at once.
    void aResponderNamingALibraryProfileIsMatched()
    {
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("Demo")));
        {
            QFile f(root.filePath(QStringLiteral("Demo/RGB wash.fxl2")));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QString previous = QtFXL::getLibraryPath();
        QtFXL::setLibraryPath(root.path());
        SimRdmResponderConfig r = rdmResponder(1, "Wash", 1);
        r.manufacturerLabel = "Demo";
        r.modelDescription = "RGB wash";
        r.personalities = {{4, "RGBD"}};
        // The outcome is kept in a variable so that the library path is restored even when
        // choosing or discovering fails.
        const bool discovered = chooseInterface({r}) && discover();
        QtFXL::setLibraryPath(previous);
        QVERIFY(discovered);
        CRdmFixture *f = rdm->fixtures(-1).value(0);
        QVERIFY(f);
        QCOMPARE(f->profileKey(), QStringLiteral("Demo/RGB wash.fxl2"));
        QVERIFY(rdm->canImport(f));
    }

    void releaseDuringAPassLeavesNothingBehind()
    {
        std::vector<SimRdmResponderConfig> responders;
        // Two hundred responders give the pass enough work to be still under way at the release.
        // The step spreads the device numbers from 1 to 20841072, all different and well within 32
        // bits.
        for (int i = 0; i < 200; ++i)
            responders.push_back(rdmResponder(1 + uint32_t(i) * 104729));
        QVERIFY(chooseInterface(responders));
        QSignalSpy done(rdm, &QtKvlRDMManager::fixturesEnumerationFinished);
        rdm->startEnumeration(true);
        QVERIFY(rdm->releaseDevice());
        // When releaseDevice() returns, the enumerator must already have stopped and dropped what
        // it had found.
        QVERIFY(!rdm->enumerator()->isRunning());
        QVERIFY(rdm->enumerator()->results().isEmpty());
        // The finished signal still arrives after the release. Handling it must not bring
        // responders back or leave the manager marked as enumerating.
        QVERIFY(done.wait(kWaitMs));
        QVERIFY(rdm->fixtures(-1).isEmpty());
        QVERIFY(!rdm->isEnumerating());
    }

    void goneDeviceEndsThePassWithAMessage()
    {
        QVERIFY(chooseInterface({rdmResponder(1)}));
        QVERIFY(discover());
        QCOMPARE(rdm->fixtures(-1).size(), 1);
        QVERIFY(ferrolink::sim::unplug(bench.sim));
        // Lets the library's threads settle after the unplugging, so the next pass meets a device
        // that is gone for good.
        QVERIFY(ferrolink::sim::waitForLibraryThreads(kWaitMs));
        QVERIFY(discover());
        QCOMPARE(rdm->lastError(), RdmEnumDiscoveryFailed);
        QVERIFY(!rdm->lastErrorText().isEmpty());
        // The responder found by the first pass is dropped too; a failed pass does not keep the
        // earlier list.
        QVERIFY(rdm->fixtures(-1).isEmpty());
        // The routing no longer has the device: the manager lets it go.
        QVERIFY(enumerate());
        output->onEndEnumeration();
        // The manager is checked for letting go only after a new enumeration and this update of
        // the outputs; the failed pass is not what the test relies on for that.
        output->updateOutputs(nullptr);
        QVERIFY(rdm->hardwareDevice() == nullptr);
    }
};

QTEST_MAIN(TestRdmManager)
#include "tst_rdmmanager.moc"
