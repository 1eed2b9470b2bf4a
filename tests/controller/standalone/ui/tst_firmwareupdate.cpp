// The firmware update thread on simulated controllers: every outcome is told
// to the user in one message, a damaged image or none at all is refused
// before anything is written, and the detection callbacks are on again
// afterwards.

#include "../../output/OutputTestSupport.h"

#include "QThreadDeviceFirmwareUpdate.h"

#include "Frlk_FirmwareImage.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using namespace outputtest;
using ferrolink::sim::SimDevice;
using ferrolink::sim::SimRecord;
using ferrolink::sim::SimStandAlone;

class tst_FirmwareUpdate : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    TestHost *host = nullptr;
    TestFrame *frame = nullptr;
    HardwareOutputManager *manager = nullptr;

    std::shared_ptr<SimDevice> plugController(uint32_t serial, quint16 firmware, quint16 available)
    {
        ferrolink::sim::SimDeviceConfig config = SimStandAlone::controllerConfig(33, 24, serial);
        config.firmwareVersion = firmware;
        config.availableFirmwareVersion = available;
        return ferrolink::sim::plug(config);
    }

    // Runs the thread for all detected devices; returns the messages told.
    QStringList runUpdate()
    {
        QSignalSpy messages(manager, &HardwareOutputManager::showMessage);
        auto *thread = new QThreadDeviceFirmwareUpdate;
        QPointer<QThreadDeviceFirmwareUpdate> guard(thread);
        QSignalSpy finished(thread, &QThreadDeviceFirmwareUpdate::updateFinished);
        thread->start();
        // Waited for by the event loop, never by QThread::wait: the manager
        // refreshes its lists on this thread meanwhile.
        if (!finished.wait(frlktest::kWaitMs))
            return {QStringLiteral("timeout")};
        if (!QTest::qWaitFor([&guard] { return guard.isNull(); }, frlktest::kWaitMs))
            return {QStringLiteral("thread object kept")};
        QStringList told;
        for (const QList<QVariant> &m : messages)
            told << m.at(0).toString() + QLatin1Char('|') + m.at(1).toString();
        return told;
    }

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        host = new TestHost;
        frame = new TestFrame;
        manager = freshManager(dir, host, frame);
        Frlk_FirmwareImage::clearImages();
    }
    void cleanup()
    {
        HardwareOutputManager::deleteInstance();
        ferrolink::sim::unplugAll();
        Frlk_FirmwareImage::clearImages();
        delete host;
        delete frame;
        host = nullptr;
        frame = nullptr;
    }

    void messageTexts_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing to update") << QStringList{} << true
                                           << "Success|No update needed: every device is up to date.";
        QTest::newRow("updated") << QStringList{"7: OK"} << true << "Success|Firmware updated successfully.";
        QTest::newRow("one failed")
            << QStringList{"7: OK", "8: broken"} << false
            << "Error|Could not update device firmware:\n\n- 7: OK\n- 8: broken\n\n"
               "Please try the update again with the separate device-management tool.";
    }
    void messageTexts()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, ok);
        QFETCH(QString, expected);
        QString title;
        QString text;
        QThreadDeviceFirmwareUpdate::resultMessage(lines, ok, title, text);
        QCOMPARE(title + QLatin1Char('|') + text, expected);
    }

    // One or two controllers with an outcome each; the message names every
    // updated device and the versions on the devices follow.
    void outcomes_data()
    {
        // 0 none, 1 update fails, 2 damaged image, 3 truncated image, 4 oversize,
        // 5 the device goes during the update, 6 no image of the device's type
        QTest::addColumn<int>("fault");
        QTest::addColumn<quint16>("secondVersion");
        QTest::addColumn<QString>("message");
        QTest::newRow("both succeed") << 0 << quint16(0x0112) << "Success|Firmware updated successfully.";
        QTest::newRow("update fails") << 1 << quint16(0x0100)
                                      << "Error|Could not update device firmware:\n\n- 901: OK\n- 902: Firmware "
                                         "update failed\n\n";
        QTest::newRow("damaged image") << 2 << quint16(0x0100) << "Error|Could not update device firmware:\n\n- 901: "
                                                                  "OK\n- 902: Firmware image for ";
        QTest::newRow("truncated image") << 3 << quint16(0x0100) << "holds 100 of its 4096 bytes";
        QTest::newRow("oversized image") << 4 << quint16(0x0100) << "larger than 16777216 bytes";
        QTest::newRow("device vanishes") << 5 << quint16(0x0100) << "- 902: ";
        QTest::newRow("no image") << 6 << quint16(0x0100) << "refused: no firmware image is known for this device type";
    }
    void outcomes()
    {
        QFETCH(int, fault);
        QFETCH(quint16, secondVersion);
        QFETCH(QString, message);
        auto first = plugController(901, 0x0100, 0x0112);
        // A second model, so that an image can be given to it alone.
        ferrolink::sim::SimDeviceConfig config = SimStandAlone::controllerConfig(34, 24, 902);
        config.firmwareVersion = 0x0100;
        config.availableFirmwareVersion = 0x0112;
        auto second = ferrolink::sim::plug(config);
        QVERIFY(first && second);
        if (fault == 1)
            second->standAlone()->failFirmwareUpdate(true);
        if (fault == 5)
            second->standAlone()->vanishDuringFirmwareUpdate(true);
        const std::vector<uint8_t> image(4096, 0x5a);
        const uint32_t crc = Frlk_FirmwareImage::crc32(image.data(), image.size());
        if (fault == 2) {
            std::vector<uint8_t> damaged = image;
            damaged[17] ^= 1;
            Frlk_FirmwareImage::setImage(Frlk_DeviceTypeId(34), damaged, damaged.size(), crc);
        } else if (fault == 3) {
            Frlk_FirmwareImage::setImage(Frlk_DeviceTypeId(34), std::vector<uint8_t>(image.begin(), image.begin() + 100),
                                         image.size(), crc);
        } else if (fault == 4) {
            Frlk_FirmwareImage::setImage(Frlk_DeviceTypeId(34), image, Frlk_FirmwareImage::MaxLength + 1, crc);
        } else if (fault != 6) {
            Frlk_FirmwareImage::setImage(Frlk_DeviceTypeId(34), image);
        }
        Frlk_FirmwareImage::setImage(Frlk_DeviceTypeId(33), image);
        QVERIFY(frlktest::enumerate());
        manager->onEndEnumeration();

        const bool refused = (fault >= 2 && fault <= 4) || fault == 6;
        const QStringList told = runUpdate();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().contains(message), qPrintable(told.first()));
        if (refused)
            QVERIFY2(told.first().contains(QStringLiteral("(") + QString::fromStdString(second->pathUid())),
                     "the refusal names the device");
        QCOMPARE(first->standAlone()->currentFirmwareVersion(), quint16(0x0112));
        QCOMPARE(second->standAlone()->currentFirmwareVersion(), secondVersion);
        QCOMPARE(second->recordCount(SimRecord::FirmwareUpdate), size_t(refused ? 0 : 1));
        if (fault >= 2) {
            // Refused before anything was written: the device is still usable.
            QVERIFY(second->libraryDevice()->open(true));
            QVERIFY(second->libraryDevice()->isOpen());
        }
    }

    // A device whose update went through restarts: its connection drops
    // (restarting, then closed), it comes back with the new version and is
    // opened again for the show.
    void restartAfterUpdate()
    {
        auto sim = plugController(921, 0x0100, 0x0112);
        QVERIFY(sim);
        Frlk_FirmwareImage::setImage(Frlk_DeviceTypeId(33), std::vector<uint8_t>(2048, 0x3c));
        host->addController(QStringLiteral("921"));
        QVERIFY(frlktest::enumerate());
        manager->onEndEnumeration();
        manager->updateOutputs(nullptr);
        Frlk_Device *device = sim->libraryDevice();
        QVERIFY(device && device->isOpen());
        frlktest::StateRecorder states;
        device->addDeviceStateChangeListener(&states);
        QCOMPARE(runUpdate(), QStringList{"Success|Firmware updated successfully."});
        QVERIFY(states.log.waitFor(QStringLiteral("11->0")));
        QVERIFY(states.log.events().contains(QStringLiteral("5->11")));
        device->removeDeviceStateChangeListener(&states);
        QCOMPARE(sim->libraryDevice(), device);
        QVERIFY(device->isOpen());
        QCOMPARE(sim->standAlone()->currentFirmwareVersion(), quint16(0x0112));
        QString current, available;
        QVERIFY(manager->firmwareVersions(device, current, available));
        QCOMPARE(current, available);
        QVERIFY(!manager->isFirmwareUpdateAvailable(device));
    }

    void nothingNeedsAnUpdate()
    {
        auto current = plugController(911, 0x0112, 0x0112);
        QVERIFY(frlktest::enumerate());
        manager->onEndEnumeration();
        QCOMPARE(runUpdate(), QStringList{"Success|No update needed: every device is up to date."});
        QCOMPARE(current->recordCount(SimRecord::FirmwareUpdate), size_t(0));
    }

    void imageChecks_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<qint64>("declared");
        QTest::addColumn<bool>("damage");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("whole") << 300 << qint64(300) << false << true;
        QTest::newRow("empty and declared empty") << 0 << qint64(0) << false << true;
        QTest::newRow("one bit flipped") << 300 << qint64(300) << true << false;
        QTest::newRow("truncated") << 299 << qint64(300) << false << false;
        QTest::newRow("longer than declared") << 301 << qint64(300) << false << false;
        QTest::newRow("declared beyond bound") << 300 << qint64(Frlk_FirmwareImage::MaxLength + 1) << false << false;
    }
    void imageChecks()
    {
        QFETCH(int, size);
        QFETCH(qint64, declared);
        QFETCH(bool, damage);
        QFETCH(bool, accepted);
        std::vector<uint8_t> whole(size_t(qMax(size, 300)));
        for (size_t i = 0; i < whole.size(); ++i)
            whole[i] = uint8_t(i * 7);
        const uint32_t crc = Frlk_FirmwareImage::crc32(whole.data(), size_t(qMin<qint64>(declared, 300)));
        std::vector<uint8_t> data(whole.begin(), whole.begin() + size);
        if (damage)
            data[10] ^= 0x10;
        if (size == 0)
            Frlk_FirmwareImage::setImage(Frlk_DeviceTypeId(40), data);
        else
            Frlk_FirmwareImage::setImage(Frlk_DeviceTypeId(40), data, uint64_t(declared), crc);
        std::string why;
        QCOMPARE(Frlk_FirmwareImage::check(Frlk_DeviceTypeId(40), why), accepted);
        QCOMPARE(why.empty(), accepted);
        // A type without an image is refused: nothing would check what is sent.
        why.clear();
        QVERIFY(!Frlk_FirmwareImage::check(Frlk_DeviceTypeId(41), why));
        QCOMPARE(why, std::string("no firmware image is known for this device type"));
        // The usual CRC-32 check value.
        const char *nine = "123456789";
        QCOMPARE(Frlk_FirmwareImage::crc32(reinterpret_cast<const uint8_t *>(nine), 9), 0xcbf43926u);
    }
};

QTEST_MAIN(tst_FirmwareUpdate)
#include "tst_firmwareupdate.moc"
