// DMX universes of simulated devices: frames, completions, syncs, I/O modes,
// relays and DMX input.

#include "FrlkTestSupport.h"

#include <QtTest>

#include <mutex>
#include <thread>

using namespace frlktest;
using ferrolink::sim::SimDevice;
using ferrolink::sim::SimDeviceConfig;
using ferrolink::sim::SimRecord;

class TestFrlkDmx : public QObject
{
    Q_OBJECT

    std::shared_ptr<SimDevice> m_sim;
    Frlk_Device *m_device = nullptr;
    Frlk_DmxInOutInterface *m_dmx = nullptr;

    // One open simulated interface with two universes and three ports
    // (its two DMX ports joined by a cable when asked).
    bool plugOpenDevice(uint32_t serial = 100, bool cable = false)
    {
        SimDeviceConfig deviceConfig = usbConfig(serial, 2);
        deviceConfig.dmxCable = cable;
        deviceConfig.interfaces.push_back(Frlk_IT_IoPort);
        deviceConfig.ioPorts = {Frlk_IOPT_Relay, Frlk_IOPT_Input, Frlk_IOPT_Relay};
        m_sim = ferrolink::sim::plug(deviceConfig);
        if (!m_sim)
            return false;
        m_device = libFrw().getDeviceByPathUid(m_sim->pathUid());
        if (!m_device || !m_device->open())
            return false;
        m_dmx = m_device->getInterface<Frlk_DmxInOutInterface>();
        return m_dmx != nullptr;
    }

    static Frlk_SecuredBuffer frame(std::initializer_list<int> values)
    {
        Frlk_SecuredBuffer b(uint32_t(values.size()));
        uint32_t i = 0;
        for (int v : values)
            b.setValue(i++, uint8_t(v));
        return b;
    }

private slots:
    void init()
    {
        resetLibrary();
        QVERIFY(plugOpenDevice());
    }
    void cleanupTestCase()
    {
        ferrolink::sim::unplugAll();
        Frlk_Ferrolink::destroyInstance();
    }

    void universesOfTheInterface()
    {
        QCOMPARE(m_dmx->getUniverseCount(), 2);
        Frlk_DmxUniverse *u1 = m_dmx->getUniverse(1);
        QVERIFY(u1);
        QCOMPARE(u1->getUniverseNumber(), 1);
        QCOMPARE(u1->getDevice(), m_device);
        QCOMPARE(m_dmx->getUniverse(1, true), u1);
        QVERIFY(!m_dmx->getUniverse(2));
        QVERIFY(!m_dmx->getUniverse(-1));
        QCOMPARE(libFrw().getLastError(), Frlk_Error_IndexOutOfRange);
        QCOMPARE(u1->getIoMode(), Frlk_DMXIO_NotSet);
    }

    void ioModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("supported");
        QTest::newRow("output") << int(Frlk_DMXIO_Output) << true;
        QTest::newRow("input") << int(Frlk_DMXIO_Input) << true;
        QTest::newRow("rdm") << int(Frlk_DMXIO_Rdm) << false;
        QTest::newRow("unknown mode") << 2 << false;
    }
    void ioModes()
    {
        QFETCH(int, mode);
        QFETCH(bool, supported);
        Frlk_DmxUniverse *u = m_dmx->getUniverse(0);
        QCOMPARE(u->isIoModeSupported(Frlk_DmxIoMode(mode)), supported);
        QCOMPARE(u->setIoMode(Frlk_DmxIoMode(mode)), supported);
        QCOMPARE(int(u->getIoMode()), supported ? mode : int(Frlk_DMXIO_NotSet));
    }

    void framesAreRecordedInOrder()
    {
        Frlk_DmxUniverse *u0 = m_dmx->getUniverse(0);
        Frlk_DmxUniverse *u1 = m_dmx->getUniverse(1);
        QVERIFY(u0->setIoMode(Frlk_DMXIO_Output) && u1->setIoMode(Frlk_DMXIO_Output));
        Frlk_SecuredBuffer first = frame({1, 2, 3});
        QVERIFY(u0->output(first));
        first.setValue(0, 99); // the device keeps what it was given
        QVERIFY(u1->output(frame({4})));
        QVERIFY(u0->output(frame({5, 6})));
        QVERIFY(m_dmx->frameCompletion(1000));

        const auto frames0 = m_sim->records(SimRecord::Frame, 0);
        QCOMPARE(frames0.size(), size_t(2));
        QCOMPARE(bytesOf(frames0[0].data), QByteArray("\x01\x02\x03", 3));
        QCOMPARE(bytesOf(frames0[1].data), QByteArray("\x05\x06", 2));
        QVERIFY(frames0[0].time <= frames0[1].time);
        QCOMPARE(bytesOf(m_sim->records(SimRecord::Frame, 1).at(0).data), QByteArray("\x04", 1));
        const auto completions = m_sim->records(SimRecord::Completion);
        QCOMPARE(completions.size(), size_t(1));
        QCOMPARE(completions[0].timeoutMs, 1000u);
        QVERIFY(completions[0].time >= frames0[1].time);
    }

    // A device left playing keeps a bounded record: the oldest go first.
    void recordsStayBounded()
    {
        const size_t total = SimDevice::recordLimit + SimDevice::recordLimit / 2;
        for (size_t i = 0; i < total; ++i)
            QVERIFY(m_dmx->frameCompletion(uint32_t(i)));
        const auto completions = m_sim->records(SimRecord::Completion);
        QVERIFY(completions.size() <= SimDevice::recordLimit);
        QVERIFY(completions.size() >= SimDevice::recordLimit / 2);
        QCOMPARE(completions.back().timeoutMs, uint32_t(total - 1));
        // Oldest first, none missing from the first kept to the newest.
        QCOMPARE(completions.front().timeoutMs, uint32_t(total - completions.size()));
    }

    // Frames recorded after earlier records were dropped (whose buffers the
    // device takes again) hold exactly their own bytes.
    void framesAfterClearingHoldOnlyTheirBytes()
    {
        Frlk_DmxUniverse *u = m_dmx->getUniverse(0);
        QVERIFY(u->setIoMode(Frlk_DMXIO_Output));
        Frlk_SecuredBuffer full{512};
        full.fill(9);
        QVERIFY(u->output(full));
        QVERIFY(u->output(full));
        m_sim->clearRecords();
        QVERIFY(u->output(frame({1, 2})));
        QVERIFY(u->output(frame({})));
        const auto frames = m_sim->records(SimRecord::Frame, 0);
        QCOMPARE(frames.size(), size_t(2));
        QCOMPARE(bytesOf(frames[0].data), QByteArray("\x01\x02", 2));
        QCOMPARE(bytesOf(frames[1].data), QByteArray());
    }

    void frameLengths_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("recorded");
        QTest::newRow("empty") << 0 << 0;
        QTest::newRow("one channel") << 1 << 1;
        QTest::newRow("full universe") << 512 << 512;
        QTest::newRow("longer than a universe is cut") << 600 << 512;
        QTest::newRow("pixel-sized buffer") << 1536 << 512;
    }
    void frameLengths()
    {
        QFETCH(int, size);
        QFETCH(int, recorded);
        Frlk_DmxUniverse *u = m_dmx->getUniverse(0);
        QVERIFY(u->setIoMode(Frlk_DMXIO_Output));
        Frlk_SecuredBuffer b{uint32_t(size)};
        b.fill(7);
        QVERIFY(u->output(b));
        const auto frames = m_sim->records(SimRecord::Frame, 0);
        QCOMPARE(frames.size(), size_t(1));
        QCOMPARE(int(frames[0].data.size()), recorded);
        QCOMPARE(bytesOf(frames[0].data), QByteArray(recorded, 7));
    }

    void outputRefusals_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<int>("error");
        QTest::newRow("mode not set") << "unset" << int(Frlk_Error_WrongDmxIoMode);
        QTest::newRow("input universe") << "input" << int(Frlk_Error_WrongDmxIoMode);
        QTest::newRow("device closed") << "closed" << int(Frlk_Error_Frlk_DeviceNotOpen);
        QTest::newRow("device in error") << "error" << int(Frlk_Error_Frlk_DeviceNotOpen);
        QTest::newRow("device refuses") << "refuse" << int(Frlk_Error_Usb_InvalidTransfer);
        QTest::newRow("device gone") << "gone" << int(Frlk_Error_Frlk_DeviceDisconnected);
    }
    void outputRefusals()
    {
        QFETCH(QString, situation);
        QFETCH(int, error);
        Frlk_DmxUniverse *u = m_dmx->getUniverse(0);
        if (situation != "unset")
            QVERIFY(u->setIoMode(situation == "input" ? Frlk_DMXIO_Input : Frlk_DMXIO_Output));
        if (situation == "closed")
            QVERIFY(m_device->close());
        else if (situation == "error")
            QVERIFY(m_sim->forceState(Frlk_DS_Error));
        else if (situation == "refuse")
            m_sim->refuseFrames(true);
        else if (situation == "gone")
            QVERIFY(ferrolink::sim::unplug(m_sim));
        QVERIFY(!u->output(frame({1})));
        QCOMPARE(int(libFrw().getLastError()), error);
        QCOMPARE(m_sim->recordCount(SimRecord::Frame), size_t(0));
    }

    void completionNeedsOpenDevice()
    {
        QVERIFY(m_device->close());
        QVERIFY(!m_dmx->frameCompletion(1000));
        QCOMPARE(libFrw().getLastError(), Frlk_Error_Frlk_DeviceNotOpen);
        QCOMPARE(m_sim->recordCount(SimRecord::Completion), size_t(0));
    }

    void syncGoesOnlyToDevicesThatReceivedFrames()
    {
        auto other = ferrolink::sim::plug(usbConfig(101));
        Frlk_Device *otherDevice = libFrw().getDeviceByPathUid(other->pathUid());
        QVERIFY(otherDevice->open());
        Frlk_DmxUniverse *u = m_dmx->getUniverse(0);
        QVERIFY(u->setIoMode(Frlk_DMXIO_Output));

        QVERIFY(libFrw().sendDmxSyncPacket()); // nothing sent yet: no sync
        QCOMPARE(m_sim->recordCount(SimRecord::Sync), size_t(0));

        QVERIFY(u->output(frame({1})));
        QVERIFY(u->output(frame({2})));
        QVERIFY(libFrw().sendDmxSyncPacket());
        QCOMPARE(m_sim->recordCount(SimRecord::Sync), size_t(1));
        QCOMPARE(other->recordCount(SimRecord::Sync), size_t(0));
        QVERIFY(m_sim->records(SimRecord::Sync)[0].time >= m_sim->records(SimRecord::Frame)[1].time);

        QVERIFY(libFrw().sendDmxSyncPacket()); // no new frame, no new sync
        QCOMPARE(m_sim->recordCount(SimRecord::Sync), size_t(1));
    }

    void relays()
    {
        auto *ports = m_device->getInterface<Frlk_IoPortInterface>();
        QVERIFY(ports);
        QCOMPARE(ports->getPortCount(), 3);
        QCOMPARE(ports->getPortType(0), Frlk_IOPT_Relay);
        QCOMPARE(ports->getPortType(1), Frlk_IOPT_Input);
        QCOMPARE(ports->getPortType(9), Frlk_IOPT_Unknown);

        QVERIFY(ports->setOutputValue(Frlk_Variant(true), 0));
        QVERIFY(ports->setOutputValue(Frlk_Variant(false), 2));
        QVERIFY(!ports->setOutputValue(Frlk_Variant(true), 1));
        QCOMPARE(libFrw().getLastError(), Frlk_Error_FeatureNotSupported);
        QVERIFY(!ports->setOutputValue(Frlk_Variant(true), 3));
        QCOMPARE(libFrw().getLastError(), Frlk_Error_IndexOutOfRange);
        QVERIFY(!ports->setOutputValue(Frlk_Variant(true), -1));

        const auto writes = m_sim->records(SimRecord::IoPort);
        QCOMPARE(writes.size(), size_t(2));
        QCOMPARE(writes[0].port, 0);
        QVERIFY(writes[0].value);
        QCOMPARE(writes[1].port, 2);
        QVERIFY(!writes[1].value);
        QCOMPARE(ports->getOutputValue(0), Frlk_Variant(true));
        QVERIFY(!ports->getOutputValue(1).isValid());

        QVERIFY(m_device->close());
        QVERIFY(!ports->setOutputValue(Frlk_Variant(true), 0));
        QCOMPARE(libFrw().getLastError(), Frlk_Error_Frlk_DeviceNotOpen);
    }

    void dmxInputReachesListenersOnLibraryThread()
    {
        Frlk_DmxUniverse *u = m_dmx->getUniverse(1);
        QVERIFY(u->setIoMode(Frlk_DMXIO_Input));
        DmxInRecorder input;
        QVERIFY(u->getDmxInEvent()->addDmxInEventCallBack(&input));
        QVERIFY(!u->addDmxInEventCallBack(&input));
        QVERIFY(m_sim->injectDmxIn(1, {10, 20, 30}));
        QVERIFY(input.log.waitFor("frame:1"));
        QCOMPARE(input.receivedFrames(), QList<QByteArray>({QByteArray("\x0a\x14\x1e", 3)}));
        QCOMPARE(input.deviceAt(0), m_device);
        QCOMPARE(input.universeAt(0), u);
        QVERIFY(input.log.noneOnThread(std::this_thread::get_id()));

        // Longer frames are cut to one universe.
        QVERIFY(m_sim->injectDmxIn(1, std::vector<uint8_t>(700, 5)));
        QVERIFY(input.log.waitFor("frame:1", 2));
        QCOMPARE(input.receivedFrames().at(1), QByteArray(512, 5));

        // Dropped while the universe is an output, and after removal.
        QVERIFY(u->setIoMode(Frlk_DMXIO_Output));
        QVERIFY(m_sim->injectDmxIn(1, {1}));
        QVERIFY(u->setIoMode(Frlk_DMXIO_Input));
        QVERIFY(u->removeDmxInEventCallBack(&input));
        QVERIFY(m_sim->injectDmxIn(1, {2}));
        QVERIFY(ferrolink::sim::waitForLibraryThreads(kWaitMs));
        QCOMPARE(input.receivedFrames().size(), 2);
        QVERIFY(!m_sim->injectDmxIn(5, {1}));
    }

    // A cable between the ports: a frame sent on one arrives at the other
    // when that one is an input, as the frame sent (the longest a universe
    // holds); an output, or a device without the cable, receives nothing.
    void aCableBringsTheFramesOfTheOtherPort_data()
    {
        QTest::addColumn<bool>("cable");
        QTest::addColumn<bool>("input");
        QTest::newRow("cable, input") << true << true;
        QTest::newRow("cable, output") << true << false;
        QTest::newRow("no cable, input") << false << true;
    }
    void aCableBringsTheFramesOfTheOtherPort()
    {
        QFETCH(bool, cable);
        QFETCH(bool, input);
        ferrolink::sim::unplugAll();
        resetLibrary();
        QVERIFY(plugOpenDevice(101, cable));
        Frlk_DmxUniverse *out = m_dmx->getUniverse(0);
        Frlk_DmxUniverse *in = m_dmx->getUniverse(1);
        QVERIFY(out->setIoMode(Frlk_DMXIO_Output));
        QVERIFY(in->setIoMode(input ? Frlk_DMXIO_Input : Frlk_DMXIO_Output));
        DmxInRecorder heard;
        QVERIFY(in->getDmxInEvent()->addDmxInEventCallBack(&heard));
        QVERIFY(out->output(frame({7, 8, 9})));
        QVERIFY(out->output(frame({10})));
        QVERIFY(ferrolink::sim::waitForLibraryThreads(kWaitMs));
        if (cable && input) {
            QVERIFY(heard.log.waitFor("frame:1", 2));
            QCOMPARE(heard.receivedFrames(), QList<QByteArray>({QByteArray("\x07\x08\x09", 3), QByteArray("\x0a", 1)}));
            QCOMPARE(heard.universeAt(0), in);
        } else {
            QVERIFY(heard.receivedFrames().isEmpty());
        }
        // The frames went out on the first port either way.
        QCOMPARE(m_sim->records(SimRecord::Frame, 0).size(), size_t(2));
        QVERIFY(in->removeDmxInEventCallBack(&heard));
    }

    // What a frame meets is decided when it arrives: one that arrives on an
    // output (or a closed device) is dropped even when the universe is an
    // input again before the library thread gets to it.
    void frameArrivingWhereNoInputListensIsDropped_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("universe is an output") << "output";
        QTest::newRow("device is closed") << "closed";
    }
    void frameArrivingWhereNoInputListensIsDropped()
    {
        QFETCH(QString, situation);
        Frlk_DmxUniverse *held = m_dmx->getUniverse(0);
        Frlk_DmxUniverse *u = m_dmx->getUniverse(1);
        QVERIFY(held->setIoMode(Frlk_DMXIO_Input));
        QVERIFY(u->setIoMode(situation == "output" ? Frlk_DMXIO_Output : Frlk_DMXIO_Input));
        // A listener of universe 0 holds the library thread until released.
        std::mutex gate;
        std::unique_lock<std::mutex> closed(gate);
        DmxInRecorder holder;
        holder.onFrame = [&gate] { std::lock_guard<std::mutex> pass(gate); };
        QVERIFY(held->addDmxInEventCallBack(&holder));
        DmxInRecorder input;
        QVERIFY(u->addDmxInEventCallBack(&input));
        QVERIFY(m_sim->injectDmxIn(0, {9}));
        if (situation == "closed")
            QVERIFY(m_device->close());
        QVERIFY(m_sim->injectDmxIn(1, {1}));
        // Before the held thread goes on, the universe listens again.
        if (situation == "closed")
            QVERIFY(m_device->open());
        else
            QVERIFY(u->setIoMode(Frlk_DMXIO_Input));
        closed.unlock();
        QVERIFY(ferrolink::sim::waitForLibraryThreads(kWaitMs));
        QVERIFY(input.receivedFrames().isEmpty());
        QVERIFY(m_sim->injectDmxIn(1, {2}));
        QVERIFY(input.log.waitFor("frame:1"));
        QCOMPARE(input.receivedFrames(), QList<QByteArray>({QByteArray("\x02", 1)}));
        u->removeDmxInEventCallBack(&input);
        held->removeDmxInEventCallBack(&holder);
    }

    void dmxInputNeedsOpenDevice()
    {
        Frlk_DmxUniverse *u = m_dmx->getUniverse(0);
        QVERIFY(u->setIoMode(Frlk_DMXIO_Input));
        DmxInRecorder input;
        u->addDmxInEventCallBack(&input);
        QVERIFY(m_device->close());
        QVERIFY(m_sim->injectDmxIn(0, {1, 2}));
        QVERIFY(ferrolink::sim::waitForLibraryThreads(kWaitMs));
        QVERIFY(input.receivedFrames().isEmpty());
        u->removeDmxInEventCallBack(&input);
    }

    void dmxInputListenerRemovesItself()
    {
        Frlk_DmxUniverse *u = m_dmx->getUniverse(0);
        QVERIFY(u->setIoMode(Frlk_DMXIO_Input));
        DmxInRecorder input;
        input.onFrame = [&] { u->removeDmxInEventCallBack(&input); };
        u->addDmxInEventCallBack(&input);
        QVERIFY(m_sim->injectDmxIn(0, {1}));
        QVERIFY(m_sim->injectDmxIn(0, {2}));
        QVERIFY(ferrolink::sim::waitForLibraryThreads(kWaitMs));
        QCOMPARE(input.receivedFrames(), QList<QByteArray>({QByteArray("\x01", 1)}));
    }

    void configurableSacnNumbers()
    {
        SimDeviceConfig deviceConfig = networkConfig(300, "10.0.0.30");
        deviceConfig.typeId = Frlk_DT_NetworkNode;
        deviceConfig.dmxUniverseCount = 4;
        deviceConfig.interfaces = {Frlk_IT_Identity, Frlk_IT_Ethernet, Frlk_IT_DmxInOut, Frlk_IT_Sacn,
                           Frlk_IT_ConfigurableSacn};
        auto node = ferrolink::sim::plug(deviceConfig);
        Frlk_Device *d = libFrw().getDeviceByPathUid(node->pathUid());
        auto *sacn = d->getInterface<Frlk_ConfigurableSacnInterface>();
        QVERIFY(sacn);
        QCOMPARE(sacn->getUniverseCount(), 4);
        QCOMPARE(sacn->getUniverseNumber(3), uint16_t(4));
        QVERIFY(sacn->setUniverseNumber(3, 63999));
        QCOMPARE(sacn->getUniverseNumber(3), uint16_t(63999));
        QVERIFY(!sacn->setUniverseNumber(3, 0));
        QVERIFY(!sacn->setUniverseNumber(3, 64000));
        QVERIFY(!sacn->setUniverseNumber(4, 10));
        QCOMPARE(sacn->getUniverseNumber(3), uint16_t(63999));
        QVERIFY(d->getInterface<Frlk_SacnInterface>());
    }
};

QTEST_GUILESS_MAIN(TestFrlkDmx)
#include "tst_frlk_dmx.moc"
