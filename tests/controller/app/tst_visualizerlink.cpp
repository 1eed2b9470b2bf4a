// The controller publishes to the visualizer link: the demo project's patch
// as it is opened and after an address change, the plan positions, and after
// every engine tick the universes, byte for byte what the interface received.

#include "DemoEngineTestSupport.h"

#include "CCom3D2.h"
#include "CDmxAddr.h"
#include "CFXLFixture.h"
#include "CFixture.h"
#include "CFixtureBeam.h"
#include "CFixtures.h"
#include "CSharedMemory.h"
#include "CTriggeringThread.h"
#include "CTrovaPro2Project.h"
#include "Com3D2Config.h"
#include "Com3D2_SharedSettings.h"
#include "QTimerLocker.h"
#include "QTrovaPro2MainWindow.h"
#include "TrovaPro2.h"
#include "TrovaPro2DemoProject.h"
#include "TrovaPro2FrameSource.h"
#include "TrovaPro2ProgramHost.h"
#include "TrovaPro2VisualizerLink.h"

#include <QUuid>
#include <QtTest>

#include <cstring>
#include <memory>

using ferrolink::sim::SimRecord;

namespace {

// The last test uses this number twice, for the simulated device and, as decimal text, for the
// configured controller, so that both name the same device.
constexpr uint32_t kVisualizerLinkSerial = 4343;

// What the visualizer side reads of a segment (a channel of its own).
template <class T>
std::unique_ptr<T> visualizerLinkRead(const char *name)
{
    // The reader lives only for this call. The caller gets a copy of the block, which later
    // publishing does not change.
    com3d2::CSharedMemory<T> reader(nullptr, QLatin1String(name), nullptr);
    auto result = std::make_unique<T>();
    // A null read is not reported: the caller then gets the freshly initialised block from
    // make_unique.
    if (T *copy = reader.read())
        *result = *copy;
    return result;
}

// Raises (or drops) the visualizer's half of the settings block as a
// visualizer process does when it starts (or quits).
void visualizerLinkSetVisualizer(bool present)
{
    com3d2::CSharedMemory<com3d2::SSettings> settings(nullptr, QStringLiteral("Com3D2_Settings"), nullptr);
    // The block is read before it is changed, so that the fields not set below go back as they
    // were.
    com3d2::SSettings *block = settings.read();
    QVERIFY(block);
    block->visualizerVersion = com3d2::kLinkVersion;
    block->visualizerStarted = present ? 1 : 0;
    block->visualizerHeartbeat = present ? com3d2::kHeartbeatStart : 0;
    // Set on quitting as well as on starting: it marks that there was a change, while
    // visualizerStarted says which.
    block->startedClosedChanged = 1;
    QVERIFY(settings.write());
    // The wake-up comes after the write, so that a thread it wakes finds the new values.
    com3d2::CTriggeringThread::wakeAllThreads();
}

// QByteArray copies the data here, so the result stays valid after the record it was taken from is
// gone.
QByteArray visualizerLinkBytes(const std::vector<uint8_t> &data)
{
    return QByteArray(reinterpret_cast<const char *>(data.data()), int(data.size()));
}

} // namespace

// Each test runs on a link and a demo engine of its own, made by init() and removed by cleanup().
// The tests act on the project or run an engine tick, then read the shared segments through
// separate channels and compare them with the project, its output buffers or the simulated
// device's records.
class TestVisualizerLink : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    CCom3D2 *link = nullptr;
    demoenginetest::DemoEngine engine;
    // These three are references to the engine's own pointers, not copies, so they follow whatever
    // setUp() stores there for each test. The engine has to stay declared above them.
    outputtest::TestHost *&host = engine.host;
    CTrovaPro2Project *&project = engine.project;
    HardwareOutputManager *&manager = engine.manager;

private slots:
    void initTestCase()
    {
        // The process id keeps the segments of two runs at the same time apart: process 1234 uses
        // the prefix "tvl1234_". It is set before init() creates the first link.
        com3d2::setKeyPrefix(QStringLiteral("tvl%1_").arg(QCoreApplication::applicationPid()));
    }
    void init()
    {
        QVERIFY(dir.isValid());
        // The link comes before the engine, so that it already exists when setUp() opens the demo
        // project. theDemoPatchIsPublished() reads the patch without asking for it to be
        // published.
        link = TrovaPro2VisualizerLink::create(nullptr);
        // With polling stopped, frames are expected without a visualizer having announced itself,
        // which oneTickPublishesWhatTheInterfaceReceived() relies on. framesWaitForAVisualizer()
        // makes a polling link instead.
        link->stopPolling();
        QVERIFY(engine.setUp(dir, false));
    }
    void cleanup()
    {
        engine.tearDown();
        // The link may already be null, since the last test deletes it itself; deleting null does
        // nothing.
        delete link;
        link = nullptr;
    }

    void theLinkIsTheControllers()
    {
        QCOMPARE(CCom3D2::instance(), link);
        QCOMPARE(link->hostKind(), 5);
        QCOMPARE(link->softwareName(), QStringLiteral("TROVAPRO2"));
        QCOMPARE(link->brandName(), QStringLiteral("BELMORA"));
        QVERIFY(link->settings()->closeVisualizerOnExit());
    }

    void theDemoPatchIsPublished()
    {
        const auto list = visualizerLinkRead<com3d2::SFixtures>("Com3D2_Fixtures");
        QCOMPARE(int(list->count), project->getFixtures()->count());
        // Pins the demo's size, which the loop below uses as its bound for both the fixtures and
        // the records.
        QCOMPARE(int(list->count), 12);
        for (int i = 0; i < 12; ++i) {
            CFixture *fixture = project->getFixtures()->at(i);
            const com3d2::SFixtureRecord &record = list->records[i];
            QCOMPARE(record.absoluteChannel, fixture->getAddress()->getAbsoluteChannel());
            // The record holds the id as 16 raw bytes in RFC 4122 order (big-endian), not as text.
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(record.uuid), 16),
                     QUuid(fixture->getUuid()).toRfc4122());
            QCOMPARE(com3d2::readText(record.profilePath, 512), fixture->getFXLFixture()->fileName);
            QCOMPARE(record.x, fixture->getPosition().x());
            QCOMPARE(record.positionSet, quint8(1));
        }

        // Moving a fixture publishes the new patch.
        CFixture *moved = project->getFixtures()->at(0);
        // Channel 300 of universe 2, both counted from 1, is absolute channel (2 - 1) * 512 + (300
        // - 1) = 811, counted from 0.
        const CDmxAddr target(quint16(300), quint8(2));
        {
            QTimerLocker lock(QStringLiteral("test visualizer link patch"));
            QVERIFY(project->ChangeAddress(moved, &target, true));
        }
        const auto after = visualizerLinkRead<com3d2::SFixtures>("Com3D2_Fixtures");
        bool found = false;
        for (quint32 i = 0; i < after->count; ++i) {
            // The record is looked up by id, so the check does not depend on where the moved
            // fixture stands in the new list.
            if (QByteArray(reinterpret_cast<const char *>(after->records[i].uuid), 16)
                == QUuid(moved->getUuid()).toRfc4122()) {
                QCOMPARE(after->records[i].absoluteChannel, 512 + 299);
                found = true;
            }
        }
        QVERIFY(found);
    }

    void thePlanPositionsArePublished()
    {
        QVERIFY(TrovaPro2::sendFixturePositionsTo3D());
        const auto list = visualizerLinkRead<com3d2::SFixturesPos>("Com3D2_FixturesPos");
        QCOMPARE(int(list->count), 12);
        CFixture *fixture = project->getFixtures()->at(0);
        const com3d2::SFixturePosRecord &record = list->records[0];
        QCOMPARE(record.x, fixture->getPosition().x());
        QCOMPARE(record.y, fixture->getPosition().y());
        QCOMPARE(com3d2::beamCountOf(record), fixture->getNumberOfBeams());
        const CFixtureBeam *beam = fixture->getBeam(0);
        const float size = float(fixture->getSize());
        QCOMPARE(record.beams[0].index, beam->getIndex());
        // Beam offsets are relative to the fixture and in units of its size: a beam 10 to the
        // right of a fixture of size 40 has dx 0.25.
        QCOMPARE(record.beams[0].dx, float(beam->getPosition().x() - fixture->getPosition().x()) / size);
        QCOMPARE(record.beams[0].dy, float(beam->getPosition().y() - fixture->getPosition().y()) / size);
    }

    // A move on the plan: the plan editor asks the program's host, which
    // publishes the new positions.
    void thePlanHostPublishesMoves()
    {
        CFixture *fixture = project->getFixtures()->at(0);
        const QPoint moved = fixture->getPosition() + QPoint(40, 30);
        {
            QTimerLocker lock(QStringLiteral("test visualizer link move"));
            fixture->setPosition(moved);
        }
        // No window is attached to this host; publishing the positions is expected to work without
        // one.
        TrovaPro2ProgramHost host;
        host.publishFixturePositions();
        const auto list = visualizerLinkRead<com3d2::SFixturesPos>("Com3D2_FixturesPos");
        QCOMPARE(int(list->count), 12);
        QCOMPARE(list->records[0].x, moved.x());
        QCOMPARE(list->records[0].y, moved.y());
    }

    void framesWaitForAVisualizer()
    {
        // The link as the controller runs it: polling, no visualizer yet.
        delete link;
        // Polling is left running on this link, because the visualizer's coming and going is
        // noticed through it. cleanup() deletes it like the one from init().
        link = TrovaPro2VisualizerLink::create(nullptr);
        QVERIFY(link->isPolling());
        QVERIFY(!link->isVisualizerPresent());
        const auto tick = [] {
            QTimerLocker lock(QStringLiteral("test visualizer link tick"));
            TrovaPro2::processTask();
        };
        tick();
        QCOMPARE(visualizerLinkRead<com3d2::SDmxData>("Com3D2_DMX")->highestByte, 0u);

        // A visualizer attaches later: the next tick gives it the show's
        // current universes.
        visualizerLinkSetVisualizer(true);
        // Presence changes some time after the settings are written, so the test waits for it. A
        // tick run before that could still find no visualizer and publish nothing.
        QTRY_VERIFY(link->isVisualizerPresent());
        tick();
        const auto dmx = visualizerLinkRead<com3d2::SDmxData>("Com3D2_DMX");
        const QByteArray first(reinterpret_cast<const char *>(project->getDmxOutputs().buffer(0)), 512);
        // Without this check, a dark universe would match an area that was never written.
        QVERIFY(first != QByteArray(512, '\0'));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(dmx->dmx), 512), first);
        // highestByte counts 512 bytes per published universe, limited to kMaxUniverses: three
        // universes give 1536 if the limit allows them.
        QCOMPARE(int(dmx->highestByte), qMin(CShow::getNumberOfUniverses(), com3d2::kMaxUniverses) * 512);

        // It quits: the frames stop again (the segment keeps the last ones).
        visualizerLinkSetVisualizer(false);
        QTRY_VERIFY(!link->isVisualizerPresent());
        {
            // The area cleared as a reader clears it: the next tick writes
            // nothing into it.
            com3d2::CSharedMemory<com3d2::SDmxData> segment(nullptr, QStringLiteral("Com3D2_DMX"), nullptr);
            com3d2::SDmxData *block = segment.read();
            QVERIFY(block);
            std::memset(block->dmx, 0, sizeof(block->dmx));
            // Both the data and the length are cleared, so a tick that wrote either one would show
            // in the checks below.
            block->highestByte = 0;
            QVERIFY(segment.write());
        }
        tick();
        const auto after = visualizerLinkRead<com3d2::SDmxData>("Com3D2_DMX");
        QCOMPARE(after->highestByte, 0u);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(after->dmx), 512), QByteArray(512, '\0'));
    }

    void oneTickPublishesWhatTheInterfaceReceived()
    {
        ferrolink::sim::SimDeviceConfig deviceConfig = frlktest::usbConfig(kVisualizerLinkSerial, 2);
        auto sim = ferrolink::sim::plug(deviceConfig);
        OutputConfigDevice *device = host->addController(QString::number(kVisualizerLinkSerial));
        device->addUniverse(outputtest::port(OutputConfigPort::DmxPort, 0, 0));
        device->addUniverse(outputtest::port(OutputConfigPort::DmxPort, 1, 1));
        // The order matters: the device is plugged in and configured first, then enumerated, and
        // the manager is told of the end of enumeration before it updates its outputs. Only then
        // is the device expected among the opened ones.
        QVERIFY(frlktest::enumerate());
        manager->onEndEnumeration();
        manager->updateOutputs(nullptr);
        QVERIFY(manager->openedDeviceList().contains(sim->libraryDevice()));

        {
            QTimerLocker lock(QStringLiteral("test visualizer link tick"));
            TrovaPro2::processTask();
        }
        // Exactly one frame per port shows that nothing was sent before this tick, so record 0 is
        // the frame to compare with the segment.
        QCOMPARE(sim->recordCount(SimRecord::Frame, 0), size_t(1));
        QCOMPARE(sim->recordCount(SimRecord::Frame, 1), size_t(1));
        const QByteArray first = visualizerLinkBytes(sim->records(SimRecord::Frame, 0).at(0).data);
        const QByteArray second = visualizerLinkBytes(sim->records(SimRecord::Frame, 1).at(0).data);
        QCOMPARE(first.size(), 512);
        // The demo scene lights the first universe.
        QVERIFY(first != QByteArray(512, '\0'));

        const auto dmx = visualizerLinkRead<com3d2::SDmxData>("Com3D2_DMX");
        const QByteArray area(reinterpret_cast<const char *>(dmx->dmx), com3d2::kDmxAreaSize);
        // Universes lie one after the other in the area: bytes 0 to 511 are the first port's
        // frame, 512 to 1023 the second's.
        QCOMPARE(area.left(512), first);
        QCOMPARE(area.mid(512, 512), second);
        // The show's other universes are published too (dark here).
        const int published = qMin(CShow::getNumberOfUniverses(), com3d2::kMaxUniverses);
        QCOMPARE(int(dmx->highestByte), published * 512);

        // The link goes with the controller: the visualizer is left dark,
        // and the engine goes on without a link.
        com3d2::CSharedMemory<com3d2::SDmxData> visualizer(nullptr, QStringLiteral("Com3D2_DMX"), nullptr);
        // This reader is attached while the link still exists, as a running visualizer would be,
        // and reads the same segment again after the link has gone.
        QVERIFY(visualizer.read());
        delete link;
        link = nullptr;
        QVERIFY(!CCom3D2::instance());
        const com3d2::SDmxData *dark = visualizer.read();
        QVERIFY(dark);
        QCOMPARE(dark->highestByte, 0u);
        // 1024 bytes cover both universes compared above, including the first, which was lit.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(dark->dmx), 1024), QByteArray(1024, '\0'));
        {
            QTimerLocker lock(QStringLiteral("test visualizer link tick"));
            TrovaPro2::processTask();
        }
        // One frame from the tick with the link and one from the tick without it.
        QCOMPARE(sim->recordCount(SimRecord::Frame, 0), size_t(2));
    }
};

QTEST_MAIN(TestVisualizerLink)
#include "tst_visualizerlink.moc"
