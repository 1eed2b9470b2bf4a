// Devices of the DALI tool: enumeration and hot plug into the device list,
// opening the device the user picks, and every way an open fails, each with
// its signal and its queued twin.

#include "GearwickCoreTestSupport.h"
#include "Frlk_Bus.h"
#include "GW_Bus.h"
#include "GW_BusListModel.h"
#include "GW_DeviceManager.h"

#include <QtTest>

#include <atomic>
#include <thread>

using gwcoretest::CoreRig;

// Most cases follow one path: plug a simulated device, enumerate, wait for its row, then pick it
// through the rig or open it directly. Results come back through the event loop, which is why the
// QTRY macros are used wherever a list or state has to catch up.
class TestGWDevices : public QObject
{
    Q_OBJECT

    CoreRig rig;

    // One bus with a single gear at short address 0 is enough to be listed. The returned handle is
    // what a case later uses to arm failures or to unplug the device.
    std::shared_ptr<ferrolink::sim::SimDevice> plugDali(uint32_t serial)
    {
        return ferrolink::sim::plug(gwcoretest::daliDevice(serial, {gwcoretest::bus({gwcoretest::gear(1, {6}, 0)})}));
    }

private slots:
    void init() { rig.start(); }
    void cleanupTestCase() { rig.stop(); }

    void enumerationAndHotPlug()
    {
        const auto a = plugDali(7001);
        // A device without DALI interface and a recovery device are left out.
        ferrolink::sim::SimDeviceConfig plain = gwcoretest::daliDevice(7002, {});
        // Replacing the whole list takes the DALI interface away from this device.
        plain.interfaces = {Frlk_IT_Identity, Frlk_IT_DmxInOut};
        QVERIFY(ferrolink::sim::plug(plain));
        ferrolink::sim::SimDeviceConfig recovery = gwcoretest::daliDevice(7003, {gwcoretest::bus({})});
        // Appended, not replaced: the device keeps the interfaces it was given, so it is the
        // recovery interface that keeps it out of the list.
        recovery.interfaces.push_back(Frlk_IT_Recovery);
        QVERIFY(ferrolink::sim::plug(recovery));
        QVERIFY(rig.enumerate());
        // Three devices are plugged and one row is expected. The rows appear from the event loop
        // after the enumeration, hence the retry.
        QTRY_COMPARE(rig.deviceCount(), 1);
        GW_Device *first = rig.device(0);
        QCOMPARE(first->pathUid(), QString::fromStdString(a->pathUid()));
        QCOMPARE(rig.eval(QStringLiteral("libFrlk.deviceListModel.get(0).source")).toString(), QStringLiteral("USB"));
        QCOMPARE(rig.eval(QStringLiteral("libFrlk.deviceListModel.get(0).name")).toString(),
                 QStringLiteral("DALI interface 7001"));

        // Hot plug: appended at the end; the first row keeps its object.
        const auto b = plugDali(7004);
        QTRY_COMPARE(rig.deviceCount(), 2);
        QCOMPARE(rig.device(0), first);
        QCOMPARE(rig.device(1)->pathUid(), QString::fromStdString(b->pathUid()));
        // Taken while it is still row 1, to prove after the unplug that the survivor moved up to
        // row 0 as the same object and was not recreated.
        GW_Device *second = rig.device(1);

        // An update with no change leaves the list as it is.
        rig.eval(QStringLiteral("libFrlk.updateDeviceListModel()"));
        // One turn of the event loop, so that a row wrongly added by a queued update would show
        // before the count is checked.
        QTest::qWait(0);
        QCOMPARE(rig.deviceCount(), 2);

        QVERIFY(ferrolink::sim::unplug(a));
        QTRY_COMPARE(rig.deviceCount(), 1);
        QCOMPARE(rig.device(0), second);
    }

    void lockedListIsRetried()
    {
        plugDali(7005);
        plugDali(7006);
        QVERIFY(rig.enumerate());
        QTRY_COMPARE(rig.deviceCount(), 2);
        // Another thread of the library holds its list while the model is
        // out of date: the update neither waits nor gives up, it runs again
        // once the list is free (nothing else asks for it here).
        std::atomic<bool> locked{false};
        std::atomic<bool> release{false};
        // The lock is held by a second thread because this one must stay free to run the update
        // and its event loop.
        std::thread holder([&] {
            while (!libFrw().tryLockDeviceList())
                std::this_thread::yield();
            locked = true;
            while (!release)
                std::this_thread::yield();
            libFrw().unlockDeviceList(false);
        });
        // The update may only be asked for once the lock is really held; otherwise it could
        // succeed at once and no retry would be tested.
        QTRY_VERIFY(locked.load());
        // Makes the model stale: the library still knows two devices while the model has one row.
        QVERIFY(rig.manager->deviceListModel()->removeRow(1));
        rig.eval(QStringLiteral("libFrlk.updateDeviceListModel()"));
        QCoreApplication::processEvents();
        // Still one row, and the call came back. An update that waited for the lock would hang
        // here, since the holder is released only afterwards.
        QCOMPARE(rig.deviceCount(), 1);
        // The thread uses both flags by reference, so it is joined before they go out of scope.
        release = true;
        holder.join();
        // Nothing asks for an update after the release, so the second row can only come from the
        // retry the model scheduled itself.
        QTRY_COMPARE(rig.deviceCount(), 2);
    }

    // A device row with no library device behind it answers unknown values, an empty name and no
    // DALI interface, and its state cannot be written.
    void prototypeRow()
    {
        GW_Device device(rig.manager.get(), nullptr);
        QCOMPARE(device.state(), Frlk_DS_UNKNOWN);
        QCOMPARE(device.typeId(), Frlk_DT_Unknown);
        QCOMPARE(device.ownerBusType(), Frlk_BT_Unknown);
        QCOMPARE(device.familyType(), Frlk_DFT_Unkown);
        QCOMPARE(device.formFactorVersion(), 0);
        QVERIFY(device.name().isEmpty());
        QVERIFY(!device.daliInterface());
        QVERIFY(!device.setData(true, GW_Device::StateRole));
        QSignalSpy finished(&device, &GW_Device::openFinished);
        device.open();
        // QSignalSpy::wait() only sees signals emitted while it waits. The failure therefore has
        // to come from the event loop, after open() has returned, even though there is nothing to
        // open.
        QVERIFY(finished.wait(gwcoretest::kWaitMs));
        QCOMPARE(finished.first().first().value<Frlk_ErrorCode>(), Frlk_Error_Frlk_DeviceDisconnected);
    }

    void sourceText_data()
    {
        QTest::addColumn<int>("busType");
        QTest::addColumn<QString>("source");
        QTest::newRow("USB") << int(Frlk_BT_KvlUsb) << "USB";
        QTest::newRow("network") << int(Frlk_BT_KvlNet) << "NET 192.168.1.50";
        // The expected text is built from the library's own name for the bus type, so it follows
        // the library if that name changes.
        QTest::newRow("secondary USB")
            << int(Frlk_BT_KvlUsbSecondary)
            << QStringLiteral("Bus Not supported (")
                   + QString::fromStdString(Frlk_Bus::getNameForBusType(Frlk_BT_KvlUsbSecondary)) + QLatin1Char(')');
    }
    void sourceText()
    {
        QFETCH(int, busType);
        QFETCH(QString, source);
        ferrolink::sim::SimDeviceConfig c =
            gwcoretest::daliDevice(7070, {gwcoretest::bus({gwcoretest::gear(1, {6}, 0)})});
        c.bus = Frlk_BusType(busType);
        // The list is replaced as a whole, so Frlk_IT_Dali has to be named again; without it the
        // device would not get a row at all.
        if (c.bus == Frlk_BT_KvlNet)
            c.interfaces = {Frlk_IT_Identity, Frlk_IT_Ethernet, Frlk_IT_Dali};
        QVERIFY(ferrolink::sim::plug(c));
        QVERIFY(rig.enumerate());
        QTRY_COMPARE(rig.deviceCount(), 1);
        QCOMPARE(rig.eval(QStringLiteral("libFrlk.deviceListModel.get(0).source")).toString(), source);
    }

    void secondOpenWhileOpeningIsIgnored()
    {
        plugDali(7080);
        QVERIFY(rig.enumerate());
        QTRY_COMPARE(rig.deviceCount(), 1);
        GW_Device *device = rig.device(0);
        QSignalSpy started(device, &GW_Device::openStarted);
        QSignalSpy finished(device, &GW_Device::openFinished);
        // Both calls run before the event loop turns, so the second one meets an open still in
        // progress. It must add neither a start nor a result.
        device->open();
        device->open();
        QTRY_COMPARE(finished.count(), 1);
        // Gives a second result the chance to arrive before the count is checked again.
        QCoreApplication::processEvents();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(started.count(), 1);
        QCOMPARE(finished.first().first().value<Frlk_ErrorCode>(), Frlk_Error_NoError);
    }

    // The switch acts on the library's bus type, and the case expects USB to be the first entry of
    // the bus list.
    void busSwitches()
    {
        GW_Bus *usb = qobject_cast<GW_Bus *>(rig.manager->frlk()->busList()->get(0));
        QVERIFY(usb);
        QVERIFY(usb->isEnabled());
        // Writing the current value is accepted with true but emits nothing; only a real change
        // emits enableChanged.
        QSignalSpy changed(usb, &GW_Bus::enableChanged);
        // The current value: nothing is asked of the library.
        QVERIFY(usb->setData(true, GW_Bus::EnabledRole));
        QCOMPARE(changed.count(), 0);
        QVERIFY(usb->setEnabled(false));
        QCOMPARE(changed.count(), 1);
        QVERIFY(!libFrw().isBusTypeEnabled(Frlk_BT_KvlUsb));
        // The bus type is fixed: setData() refuses it even while the bus is switched off.
        QVERIFY(!usb->setData(true, GW_Bus::BusTypeRole));
        // Checks the way back and also leaves the USB bus enabled in the library, which the other
        // cases need for their devices.
        QVERIFY(usb->setEnabled(true));
        QVERIFY(libFrw().isBusTypeEnabled(Frlk_BT_KvlUsb));
    }

    // Each row pairs an error code with the one signal it must raise. Both firmware and version
    // errors share a signal, and codes without a signal of their own, such as a timeout, end in
    // openFail.
    void openFailures_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("signalName");
        QTest::newRow("permission denied") << int(Frlk_Error_System_PermissionDenied) << "openFail";
        QTest::newRow("needs password") << int(Frlk_Error_InvalidLoginPassword) << "openFail_needPassword";
        QTest::newRow("firmware too old") << int(Frlk_Error_Frlk_FirmwareTooOld) << "openFail_firmwareVersionError";
        QTest::newRow("version too old") << int(Frlk_Error_Frlk_VersionTooOld) << "openFail_firmwareVersionError";
        QTest::newRow("other error") << int(Frlk_Error_Timeout) << "openFail";
        // A device that stays busy for all three armed attempts is reported through openFail, and
        // the result keeps the busy code itself.
        QTest::newRow("busy three times") << int(Frlk_Error_TryAgain) << "openFail";
    }
    void openFailures()
    {
        QFETCH(int, fault);
        QFETCH(QString, signalName);
        const auto sim = plugDali(7010);
        QVERIFY(rig.enumerate());
        QTRY_COMPARE(rig.deviceCount(), 1);
        sim->failOpen(Frlk_ErrorCode(fault), 3);
        GW_DeviceManager *dm = rig.manager->deviceManager();
        const QStringList names = {QStringLiteral("openFail"), QStringLiteral("openFail_deviceAlreadyUsed"),
                                   QStringLiteral("openFail_needPassword"),
                                   QStringLiteral("openFail_firmwareVersionError")};
        // Runs parallel to the names: entry i holds the parameter list of signal i, and the two
        // must stay in the same order.
        const QStringList arguments = {QStringLiteral("(QString)"), QStringLiteral("(QString)"), QStringLiteral("()"),
                                       QStringLiteral("()")};
        QList<std::shared_ptr<QSignalSpy>> spies;
        QList<std::shared_ptr<QSignalSpy>> twins;
        for (int i = 0; i < names.size(); ++i) {
            // Builds by hand what the SIGNAL() macro would give, where the leading 2 marks a
            // signal: "2openFail(QString)", and for the twin "2gui_openFail(QString)". The
            // signature must match exactly or the spy never connects.
            const QByteArray plain = "2" + (names.at(i) + arguments.at(i)).toLatin1();
            const QByteArray twin = "2gui_" + (names.at(i) + arguments.at(i)).toLatin1();
            spies << std::make_shared<QSignalSpy>(dm, plain.constData());
            twins << std::make_shared<QSignalSpy>(dm, twin.constData());
        }
        QCOMPARE(spies.size(), 4);
        QCOMPARE(twins.size(), 4);
        // Starts at a value no row expects, so a result that was never written cannot pass for the
        // armed error.
        Frlk_ErrorCode result = Frlk_Error_NotSet;
        QVERIFY(rig.select(rig.device(0), &result));
        QCOMPARE(int(result), fault);
        for (int i = 0; i < names.size(); ++i) {
            // Checking all four signals, not just the expected one, also proves that a failure is
            // not reported twice under different names.
            const int expected = names.at(i) == signalName ? 1 : 0;
            QCOMPARE(spies.at(i)->count(), expected);
            // The twin comes later, from the event loop.
            QCOMPARE(twins.at(i)->count(), 0);
        }
        QTest::qWait(0);
        for (int i = 0; i < names.size(); ++i)
            QTRY_COMPARE(twins.at(i)->count(), names.at(i) == signalName ? 1 : 0);
        // Index 0 is openFail. No holder is configured for this device, so the message ends after
        // the device name; the text about a holding program is checked in the next case.
        if (fault == Frlk_Error_System_PermissionDenied) {
            QCOMPARE(spies.at(0)->first().first().toString(),
                     QStringLiteral("Cannot Open Device ") + rig.device(0)->typeName() + QStringLiteral(" / ")
                         + rig.device(0)->name());
        }
    }

    void permissionDeniedNamesTheHolder_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("tail");
        // Two programs hold the device, yet the message names a single one, the one with PID 412.
        // When the scan is refused nothing is appended, not even the introducing words.
        QTest::newRow("scan names two programs") << false << "\nProcess that seems use the device : other (PID 412)";
        QTest::newRow("scan refused") << true << "";
    }
    void permissionDeniedNamesTheHolder()
    {
        QFETCH(bool, refused);
        QFETCH(QString, tail);
        ferrolink::sim::SimDeviceConfig c =
            gwcoretest::daliDevice(7020, {gwcoretest::bus({gwcoretest::gear(1, {6}, 0)})});
        c.usbHolders = {{977, "another"}, {412, "other"}};
        c.usbScanRefused = refused;
        const auto sim = ferrolink::sim::plug(c);
        QVERIFY(rig.enumerate());
        QTRY_COMPARE(rig.deviceCount(), 1);
        sim->failOpen(Frlk_Error_System_PermissionDenied, 1);
        QSignalSpy fail(rig.manager->deviceManager(), &GW_DeviceManager::openFail);
        QVERIFY(rig.select(rig.device(0)));
        // Compared without a retry: the plain signal has already been emitted when select()
        // returns, unlike its queued twin.
        QCOMPARE(fail.count(), 1);
        QCOMPARE(fail.first().first().toString(), QStringLiteral("Cannot Open Device ") + rig.device(0)->typeName()
                                                      + QStringLiteral(" / ") + rig.device(0)->name() + tail);
    }

    void passwordThenOpen()
    {
        ferrolink::sim::SimDeviceConfig c =
            gwcoretest::daliDevice(7030, {gwcoretest::bus({gwcoretest::gear(1, {6}, 0)})});
        c.password = "s3cret";
        ferrolink::sim::plug(c);
        QVERIFY(rig.enumerate());
        QTRY_COMPARE(rig.deviceCount(), 1);
        // Watches the queued twin, so the check below needs a retry.
        QSignalSpy needPassword(rig.manager->deviceManager(), &GW_DeviceManager::gui_openFail_needPassword);
        QVERIFY(rig.select(rig.device(0)));
        QTRY_COMPARE(needPassword.count(), 1);
        // Created only after the first pick has failed, so that its result is not mistaken for
        // that of an attempt with a password.
        QSignalSpy finished(rig.device(0), &GW_Device::openFinished);
        // True only says that an attempt was started: a wrong password also answers true here, and
        // the refusal follows through openFinished.
        QVERIFY(rig.eval(QStringLiteral("deviceManager.openCurrentDeviceWithPassword('wrong')")).toBool());
        QVERIFY(finished.wait(gwcoretest::kWaitMs));
        // takeFirst() also empties the spy, so the next takeFirst() reads the result of the second
        // attempt.
        QCOMPARE(finished.takeFirst().first().value<Frlk_ErrorCode>(), Frlk_Error_InvalidLoginPassword);
        QVERIFY(rig.eval(QStringLiteral("deviceManager.openCurrentDeviceWithPassword('s3cret')")).toBool());
        QVERIFY(finished.wait(gwcoretest::kWaitMs));
        QCOMPARE(finished.takeFirst().first().value<Frlk_ErrorCode>(), Frlk_Error_NoError);
        QTRY_COMPARE(rig.eval(QStringLiteral("deviceManager.currentDevice.state")).toInt(), int(Frlk_DS_Open));
        // Without a current device the calls answer false.
        rig.manager->deviceManager()->setCurrentDevice(nullptr);
        QVERIFY(!rig.eval(QStringLiteral("deviceManager.openCurrentDeviceWithPassword('x')")).toBool());
        QVERIFY(!rig.eval(QStringLiteral("deviceManager.closeCurrentDeviceInOtherFrlkInstanceThenOpen()")).toBool());
    }

    void takeOverFromAnotherProgram()
    {
        const auto sim = plugDali(7040);
        sim->setUsedByOtherInstance(4242, "TrovaPro2");
        QVERIFY(rig.enumerate());
        QTRY_COMPARE(rig.deviceCount(), 1);
        QSignalSpy used(rig.manager->deviceManager(), &GW_DeviceManager::gui_openFail_deviceAlreadyUsed);
        QVERIFY(rig.select(rig.device(0)));
        QTRY_COMPARE(used.count(), 1);
        const QString softName = used.first().first().toString();
        // The name of the other program may not be found, in which case the signal carries a
        // placeholder. Either text is accepted, and the second one is printed if neither fits.
        QVERIFY2(softName == QStringLiteral("TrovaPro2") || softName == QStringLiteral("[Unknown]"),
                 qPrintable(softName));
        QSignalSpy finished(rig.device(0), &GW_Device::openFinished);
        // The device stays the current one after the refusal, so it can be taken over without
        // being picked again.
        QVERIFY(rig.eval(QStringLiteral("deviceManager.closeCurrentDeviceInOtherFrlkInstanceThenOpen()")).toBool());
        QVERIFY(finished.wait(gwcoretest::kWaitMs));
        QCOMPARE(finished.first().first().value<Frlk_ErrorCode>(), Frlk_Error_NoError);
    }

    // Opening and closing, from the device list or the panel's switch, each
    // write one line as they start; a failed open adds its failure line.
    void openAndCloseLogTheirStart()
    {
        const auto first = plugDali(7090);
        const auto second = plugDali(7091);
        QVERIFY(rig.enumerate());
        QTRY_COMPARE(rig.deviceCount(), 2);
        GW_Device *a = rig.device(0);
        GW_Device *b = rig.device(1);
        // The order of the two rows is not taken for granted. The name carries the serial number,
        // so it tells which simulated device belongs to row 0 and must get the failure below.
        const std::shared_ptr<ferrolink::sim::SimDevice> simA = a->name() == QStringLiteral("DALI interface 7090")
                                                                    ? first
                                                                    : second;
        QVERIFY(simA);
        // Drops what plugging and enumeration may have written, so the line count below starts
        // from zero.
        rig.manager->consoleManager()->clear();
        QVERIFY(rig.select(a));
        QTRY_COMPARE(a->state(), Frlk_DS_Open);
        a->close();
        QTRY_COMPARE(a->state(), Frlk_DS_Closed);
        // Made after the first open has ended, so each wait below belongs to the open just before
        // it.
        QSignalSpy finished(a, &GW_Device::openFinished);
        a->open();
        QVERIFY(finished.wait(gwcoretest::kWaitMs));
        a->close();
        QTRY_COMPARE(a->state(), Frlk_DS_Closed);
        // Armed only once the device is closed again, so it hits the third open and no earlier
        // one.
        simA->failOpen(Frlk_Error_Timeout, 1);
        a->open();
        QVERIFY(finished.wait(gwcoretest::kWaitMs));
        QVERIFY(rig.select(b));
        const QStringList lines = rig.consoleBodies();
        const QString n = a->name();
        // Three opens and two closes of the first device give five lines and the failure a sixth;
        // switching to the other device adds one close and one open, 8 in all.
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines.mid(0, 5), (QStringList{"Opening " + n + "...", "Closing " + n + "...", "Opening " + n + "...",
                                               "Closing " + n + "...", "Opening " + n + "..."}));
        // Only the beginning is compared, up to the error number; whatever text follows it is left
        // open.
        QVERIFY2(lines.at(5).startsWith(QStringLiteral("Cannot open %1, Error(%2)").arg(n).arg(int(Frlk_Error_Timeout))),
                 qPrintable(lines.join('\n')));
        // Picking another device writes a closing line for the previous one even though its last
        // open had failed.
        QCOMPARE(lines.mid(6), (QStringList{"Closing " + n + "...", "Opening " + b->name() + "..."}));
    }

    void switchingDropsTheLateResult()
    {
        const auto a = plugDali(7050);
        plugDali(7051);
        QVERIFY(rig.enumerate());
        QTRY_COMPARE(rig.deviceCount(), 2);
        // The armed failure makes a leak visible: if the late result were still relayed, openFail
        // would be counted.
        a->failOpen(Frlk_Error_Timeout, 1);
        GW_DeviceManager *dm = rig.manager->deviceManager();
        QSignalSpy changed(dm, &GW_DeviceManager::currentDeviceChanged);
        QSignalSpy fail(dm, &GW_DeviceManager::openFail);
        QSignalSpy firstFinished(rig.device(0), &GW_Device::openFinished);
        QSignalSpy secondFinished(rig.device(1), &GW_Device::openFinished);
        // Both picks in one turn of the event loop: the first device's open
        // result arrives after it stopped being current.
        dm->setCurrentDevicePathUid(rig.device(0)->pathUid());
        dm->setCurrentDevicePathUid(rig.device(1)->pathUid());
        QCOMPARE(changed.count(), 2);
        // Both opens have to be over before the failure count means anything; checked earlier, 0
        // would only show that no result had arrived.
        QTRY_COMPARE(firstFinished.count(), 1);
        QTRY_COMPARE(secondFinished.count(), 1);
        QCOMPARE(fail.count(), 0);
        QCOMPARE(dm->currentDevice(), rig.device(1));
        // Picking the current device again changes nothing; an unknown
        // identifier neither.
        dm->setCurrentDevicePathUid(rig.device(1)->pathUid());
        dm->setCurrentDevicePathUid(QStringLiteral("nothing"));
        QCOMPARE(changed.count(), 2);
        // The first device was closed.
        QTRY_COMPARE(rig.device(0)->state(), Frlk_DS_Closed);
    }

    void unpluggedCurrentDeviceIsDropped()
    {
        const auto a = plugDali(7060);
        QVERIFY(rig.enumerate());
        QTRY_COMPARE(rig.deviceCount(), 1);
        QVERIFY(rig.select(rig.device(0)));
        // Nothing else is called after the unplug: the row and the current device must both go by
        // following the library.
        QVERIFY(ferrolink::sim::unplug(a));
        QTRY_COMPARE(rig.deviceCount(), 0);
        QTRY_VERIFY(!rig.eval(QStringLiteral("deviceManager.currentDevice")).value<QObject *>());
    }
};

QTEST_MAIN(TestGWDevices)
#include "tst_GW_Devices.moc"
