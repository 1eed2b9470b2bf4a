// The DALI interface of a device and its bus list: attach and detach, the
// relayed signals, the bus count, the list's prototype bus, and the library
// singleton the pages read.

#include "GearwickCoreTestSupport.h"
#include "Frlk_DaliInterface.h"

#include <QQmlComponent>
#include <QtTest>

#include <memory>

#include <climits>

using gwcoretest::CoreRig;

// Drives the wrappers in isolation: each case builds its own GW_DaliInterface or bus on the rig's
// manager instead of using the one behind the current device, so signal counts come only from the
// calls made here.
class TestGWDaliInterface : public QObject
{
    Q_OBJECT

    CoreRig rig;

    // Reaches the library's interface without going through the device manager, so no other
    // wrapper is asked to open the device. It needs a started rig and answers null as soon as one
    // step fails, so callers check the result first.
    Frlk_DaliInterface *openLibraryInterface()
    {
        using gwcoretest::gear;
        // Two buses with one gear each: the counts of 2 and the names BUS 1 and BUS 2 expected
        // after attaching come from here.
        const auto sim = ferrolink::sim::plug(gwcoretest::daliDevice(
            9001, {gwcoretest::bus({gear(1, {6}, 3)}), gwcoretest::bus({gear(2, {6}, 7)})}));
        // The wait has to follow the start, because the library device is looked up right after
        // it.
        if (!sim || !libFrw().enumerateAssyncStart(1, false, false) || !libFrw().enumerateAssyncWaitFor())
            return nullptr;
        Frlk_Device *device = sim->libraryDevice();
        if (!device || !device->open(true))
            return nullptr;
        return device->getInterface<Frlk_DaliInterface>();
    }

private slots:
    // Qt Test calls init() before each case but cleanupTestCase() once at the end, so start() also
    // has to cope with a rig that is still running.
    void init() { rig.start(); }
    void cleanupTestCase() { rig.stop(); }

    void detachedInterface()
    {
        GW_DaliInterface dali(rig.manager.get(), nullptr);
        QVERIFY(!dali.isAvailable());
        QCOMPARE(dali.busCount(), 0);
        QCOMPARE(dali.physicalBusCount(), 0);
        QVERIFY(!dali.daliUniverseModel());
        QVERIFY(!dali.sendDaliAction(Frlk_DaliAction()));
        QVERIFY(!dali.isGearTypeSupported(6));
    }

    void prototypeBus()
    {
        const QSharedPointer<GW_DaliUniverse> bus = GW_DaliUniverse::create(rig.manager.get(), nullptr);
        QVERIFY(!bus->isAvailable());
        QCOMPARE(bus->getUniverseName(), QString());
        // A bus with no library object answers INT_MAX as its number, not 0.
        QCOMPARE(bus->universeNumber(), INT_MAX);
        QVERIFY(bus->data(GW_DaliUniverse::ObjectRole).isNull());
        QCOMPARE(bus->busStatus(), GW_DaliUniverse::BS_UNKNOWN);
        QVERIFY(bus->getGears().isEmpty());
        QVERIFY(!bus->getBroadcast());
        // The discovery flag belongs to the wrapper, so it can be set with no library bus behind
        // it; the gear count cannot be written through setData().
        QVERIFY(bus->setData(true, GW_DaliUniverse::IsEnabledForDiscoveryRole));
        QVERIFY(bus->isEnabledForDiscovery());
        QVERIFY(!bus->setData(3, GW_DaliUniverse::GearCountRole));
        QVERIFY(!bus->refreshBusStatus());
    }

    void attachAndDetach()
    {
        Frlk_DaliInterface *frlkDali = openLibraryInterface();
        QVERIFY(frlkDali);
        GW_DaliInterface dali(rig.manager.get(), nullptr);
        QSignalSpy changed(&dali, &GW_DaliInterface::interfaceChanged);
        QSignalSpy count(&dali, &GW_DaliInterface::busCountChanged);
        QSignalSpy targets(&dali, &GW_DaliInterface::targetListChangedOnUniverse);
        // Attaching the same pointer twice counts as one change, so the second call must not emit
        // interfaceChanged again.
        dali.setFrlkInterface(frlkDali);
        dali.setFrlkInterface(frlkDali);
        QCOMPARE(changed.count(), 1);
        QVERIFY(dali.isAvailable());
        QCOMPARE(dali.physicalBusCount(), 2);
        // The physical count is right at once, but the bus list is filled later from the event
        // loop, with one signal per bus: 0 now, then 2.
        QCOMPARE(count.count(), 0);
        QTRY_COMPARE(count.count(), 2);
        QCOMPARE(dali.busCount(), 2);
        // This shared pointer keeps the bus alive after the detach, which the late signal further
        // down depends on.
        const QSharedPointer<GW_DaliUniverse> first = dali.daliUniverseModel()->universeAt(0);
        QCOMPARE(first->getUniverseName(), QStringLiteral("BUS 1"));
        QCOMPARE(dali.daliUniverseModel()->universeAt(1)->getUniverseName(), QStringLiteral("BUS 2"));
        QVERIFY(!dali.daliUniverseModel()->universeAt(2));
        // The bus object itself is what its "object" role finds.
        QCOMPARE(dali.daliUniverseModel()->findUniverseByRoleValue(GW_DaliUniverse::ObjectRole,
                                                                   QVariant::fromValue(first.data())),
                 first);
        // Lets signals still queued from the attach arrive before the spy is cleared; otherwise
        // they would be counted as late ones after the detach.
        QTest::qWait(0);
        targets.clear();

        dali.setFrlkInterface(nullptr);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(dali.busCount(), 0);
        QVERIFY(!dali.daliUniverseModel());
        // A late change of a former bus no longer reaches the interface.
        emit first->targetListChanged();
        QTest::qWait(0);
        QCOMPARE(targets.count(), 0);
        // Detaching brings busCount() to 0 without emitting busCountChanged, so the count stays at
        // the two signals of the attach.
        QCOMPARE(count.count(), 2);
    }

    void librarySingleton()
    {
        // As a page of the module reads it.
        QQmlComponent component(rig.manager->engine());
        component.setData("import QtQml\nimport Gearwick_Module\nQtObject {\n"
                          "property int open: Frlk.Frlk_DS_Open\n"
                          "property int net: Frlk.Frlk_BT_KvlNet\n"
                          "property int notPowered: Frlk.Frlk_Error_Dali_BusNotPowered\n"
                          "property string versionName: Frlk.versionName\n"
                          "property int build: Frlk.buildVersion\n"
                          "property string description: Frlk.getErrorDescription(219)\n"
                          "property int types: Frlk.allDevicesTypeId.length\n"
                          "property int powerDown: GW_DaliUniverse.BS_POWER_DOWN\n"
                          "property int gearNode: GW_TargetTreeModel.NT_GearTarget\n}",
                          QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        // A misspelt singleton member reads as undefined in QML and leaves an int property at 0
        // while create() still succeeds. The expected numbers are all nonzero, so such a slip
        // shows.
        QCOMPARE(object->property("open").toInt(), 5);
        QCOMPARE(object->property("net").toInt(), 2);
        QCOMPARE(object->property("notPowered").toInt(), 219);
        // The version name ends in the build number checked next, so the two expectations change
        // together.
        QCOMPARE(object->property("versionName").toString(), QStringLiteral("1.16.13-31171"));
        QCOMPARE(object->property("build").toInt(), 31171);
        QVERIFY(!object->property("description").toString().isEmpty());
        QVERIFY(object->property("types").toInt() > 0);
        QCOMPARE(object->property("powerDown").toInt(), 4);
        QCOMPARE(object->property("gearNode").toInt(), 4);
    }
};

QTEST_MAIN(TestGWDaliInterface)
#include "tst_GW_DaliInterface.moc"
