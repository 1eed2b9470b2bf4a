// The stand-alone manager's model table as the hardware output manager's
// capability table feeds it through the controller's output host.
#include "CSAControllerDevice.h"
#include "QtKvlStandAloneManager.h"
#include "StandAloneModelTable.h"
#include "TrovaPro2OutputHost.h"

#include <QtTest>

// Capability records, as the hardware side fills them, are turned into stand-alone model records
// and checked field by field. Three of the test functions call
// StandAloneModelTable::fromCapabilities() directly with a type number and a capability record:
// one looks at the copied fields, one at the gaps, one at the defaults that depend on the type
// alone. The last test goes the whole way, from a table set on the output host to the answers a
// manager gives about two devices. The class has no fields, so nothing is carried from one test to
// the next.
class tst_standalonemodeltable : public QObject
{
    Q_OBJECT
private slots:
    void hardwareFieldsCarriedOver();
    void nodesLeadNothing();
    void modelDefaultsPerType_data();
    void modelDefaultsPerType();
    void hostFeedsTheManager();
};

void tst_standalonemodeltable::hardwareFieldsCarriedOver()
{
    // DMX 4, Art-Net 2 and sACN 3 differ on purpose of the comparison below: a count copied into
    // its neighbour's field would show.
    CDeviceTypeCapabilities c;
    c.familyKind = 3;
    c.addressingKinds = {0, 1};
    c.dmxUniverseCount = 4;
    c.artNetUniverseCount = 2;
    c.sacnUniverseCount = 3;
    c.relayCount = 6;
    c.ledPixelOutputCount = 8;
    c.modelDataMode = 2;
    c.zoneLimit = 12;
    c.extendedPages = true;
    // Only entries 0 and 3 are switched on. They have to come out at the same places among six
    // flags, so a shifted or reversed copy fails.
    c.options[0] = true;
    c.options[3] = true;
    c.buttonNames = QStringList{QStringLiteral("Button: 1"), QStringLiteral("Button: 2")};
    // With this flag set, the sub-universe counts repeat the universe counts: 2 for Art-Net and 3
    // for sACN. nodesLeadNothing() covers the other case.
    c.ownUniverses = true;
    const sStandAloneModelInfo m = StandAloneModelTable::fromCapabilities(12, c);
    QCOMPARE(m.family, 3);
    QCOMPARE(m.connectionKinds, (QList<int>{0, 1}));
    QCOMPARE(m.dmxUniverses, 4);
    QCOMPARE(m.artNetUniverses, 2);
    QCOMPARE(m.sacnUniverses, 3);
    QCOMPARE(m.artNetSubUniverses, 2);
    QCOMPARE(m.sacnSubUniverses, 3);
    QCOMPARE(m.relayPorts, 6);
    QCOMPARE(m.ledPixelOutputs, 8);
    QCOMPARE(m.engineKind, 2);
    QCOMPARE(m.zoneLimit, 12);
    QVERIFY(m.letterPages);
    QCOMPARE(m.syncFlags, (QVector<bool>{true, false, false, true, false, false}));
    QCOMPARE(m.buttonLabels, c.buttonNames);
}

void tst_standalonemodeltable::nodesLeadNothing()
{
    CDeviceTypeCapabilities c;
    // sACN is the telling count here: 4 universes of its own, yet 0 for sub-devices because
    // ownUniverses is false.
    c.sacnUniverseCount = 4;
    c.ownUniverses = false;
    const sStandAloneModelInfo m = StandAloneModelTable::fromCapabilities(26, c);
    QCOMPARE(m.sacnUniverses, 4);
    QCOMPARE(m.sacnSubUniverses, 0);
    QCOMPARE(m.artNetSubUniverses, 0);
    // A short flag set from outside still gives six synchronisation flags.
    c.options = QVector<bool>(2, true);
    // Two flags go in and six are expected, so code that indexes syncFlags up to 5 can rely on the
    // size.
    QCOMPARE(StandAloneModelTable::fromCapabilities(3, c).syncFlags.size(), 6);
    // A type outside the table keeps only the hardware's fields.
    const sStandAloneModelInfo outside = StandAloneModelTable::fromCapabilities(40, c);
    QVERIFY(!outside.showMemory);
    // The fallback page count is 1, not 0.
    QCOMPARE(outside.pageCount, 1);
}

void tst_standalonemodeltable::modelDefaultsPerType_data()
{
    // The column types must match the types of the fields they are compared with, as QTEST reads
    // the column as the type of the actual value.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("showMemory");
    QTest::addColumn<bool>("clock");
    QTest::addColumn<bool>("variables");
    QTest::addColumn<bool>("rdm");
    QTest::addColumn<bool>("largeMemory");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("ports");
    QTest::addColumn<int>("dali");
    // This is the length of the list of start modes, not a mode.
    QTest::addColumn<int>("startModes");
    QTest::newRow("0 Stage Pad") << 0 << true << true << false << false << false << 10 << 8 << 0 << 2;
    QTest::newRow("4 Show Box") << 4 << true << true << false << false << true << 10 << 8 << 0 << 2;
    QTest::newRow("7 Pocket DMX") << 7 << false << false << false << false << false << 1 << 0 << 0 << 2;
    QTest::newRow("10 Wall Panel") << 10 << true << false << false << false << false << 1 << 4 << 0 << 2;
    QTest::newRow("11 Unknown") << 11 << false << false << false << false << false << 1 << 0 << 0 << 0;
    QTest::newRow("12 Touch Core") << 12 << true << true << true << true << true << 8 << 8 << 0 << 2;
    QTest::newRow("16 Pixel Box") << 16 << true << true << true << false << true << 4 << 4 << 0 << 2;
    QTest::newRow("17 Node Duo") << 17 << false << false << false << true << false << 1 << 0 << 0 << 0;
    QTest::newRow("21 Art-Net Node") << 21 << false << false << false << false << false << 1 << 0 << 0 << 0;
    QTest::newRow("23 Dali Box") << 23 << true << true << true << false << true << 16 << 4 << 1 << 2;
    QTest::newRow("24 Dali Box 4") << 24 << true << true << true << false << true << 16 << 4 << 4 << 2;
    QTest::newRow("26 Network Node") << 26 << false << false << false << true << false << 1 << 0 << 0 << 0;
}

void tst_standalonemodeltable::modelDefaultsPerType()
{
    QFETCH(int, type);
    // The capability record is left at its defaults, so whatever differs between the rows comes
    // from the type number.
    const sStandAloneModelInfo m = StandAloneModelTable::fromCapabilities(type, CDeviceTypeCapabilities());
    QTEST(m.showMemory, "showMemory");
    QTEST(m.clock, "clock");
    QTEST(m.variables, "variables");
    QTEST(m.rdm, "rdm");
    QTEST(m.largeMemory, "largeMemory");
    QTEST(m.pageCount, "pages");
    QTEST(m.portCount, "ports");
    QTEST(m.daliBuses, "dali");
    QTEST(m.startSceneModes.size(), "startModes");
    // Not a column, as it follows from the ports: type 16 has 4 ports and so input ports, type 7
    // has 0 and none.
    QCOMPARE(m.inputPorts, m.portCount > 0);
}

void tst_standalonemodeltable::hostFeedsTheManager()
{
    QtKvlStandAloneManager manager;
    TrovaPro2OutputHost host;
    // The index is the device type. 27 entries are the fewest that reach type 26, used below.
    QVector<CDeviceTypeCapabilities> table(27);
    table[12].artNetUniverseCount = 2;
    table[12].ownUniverses = true;
    table[26].sacnUniverseCount = 4;
    // The call goes through the base class, the way code that knows only HardwareOutputHost makes
    // it.
    HardwareOutputHost &base = host;
    base.setDeviceCapabilities(table);
    // The host was never handed this manager, yet the table arrives in it; the manager is
    // therefore created before the table is set.
    QCOMPARE(manager.modelTable().size(), 27);
    CSAControllerDevice core(nullptr, QStringLiteral("core"), QString());
    core.setDeviceType(12);
    CSAControllerDevice node(nullptr, QStringLiteral("node"), QString());
    node.setDeviceType(26);
    QVERIFY(manager.canHaveSubDevices(&core));
    // Type 26 has 4 sACN universes but doesn't own them, so it can't lead sub-devices. Type 12
    // owns its 2 Art-Net universes and can.
    QVERIFY(!manager.canHaveSubDevices(&node));
    QVERIFY(manager.supportsRdm(&core));
    QVERIFY(manager.supportsRdm(&node));
    QVERIFY(!manager.hasShowMemory(&node));
}

// Runs without a GUI application, so a test added here can't create widgets.
QTEST_GUILESS_MAIN(tst_standalonemodeltable)
#include "tst_standalonemodeltable.moc"
