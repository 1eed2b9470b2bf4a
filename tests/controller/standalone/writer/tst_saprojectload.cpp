/*
 * Saves stand-alone projects to XML in memory, loads them into a fresh manager and checks what
 * came through. The controller tests build their bytes with oneControllerBlock() and load them
 * with readBack(), so what differs after loading comes from the model table or the global settings
 * set in between. The tests of whole projects go through save() and load() and look at section
 * order, the announced counts, and what a load or a reset keeps. The settings file is shared by
 * the tests through a path set once in initTestCase(), so a test that writes a setting has to take
 * it out again.
 */
#include "CLedPixelProfileManager.h"
#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSADeviceUniverse.h"
#include "CSATrigger.h"
#include "CSAVariable.h"
#include "CTimeTrigger.h"
#include "QGlobalIni.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlWord.h"

#include <QColor>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// The configurations block of a manager holding one controller of the type.
QByteArray oneControllerBlock(int type, bool active, bool nativeTsa, const QList<int> &relayIndexes)
{
    QtKvlStandAloneManager manager;
    // Cleared first, so the block holds this one configuration and readBack() finds the controller
    // at index 0 of it.
    manager.clearConfigurations();
    CSAConfig *config = manager.newConfig(QStringLiteral("C"), -1);
    auto *c = new CSAControllerDevice(nullptr, QStringLiteral("Ctl"), QString());
    c->setDeviceType(type);
    c->setActive(active);
    c->setNativeTsa(nativeTsa);
    // The 3 is the output kind by which relayIndexes() picks these universes out again after
    // loading.
    for (int i : relayIndexes)
        c->insertUniverse(new CSADeviceUniverse(i, 1, 3, i), -1);
    auto *page = new CSADevicePage(nullptr, QStringLiteral("P"), 0);
    manager.insertPageIntoDevice(c, page, -1);
    c->insertTrigger(new CSATrigger(QStringLiteral("Mine"), 0), -1);
    manager.insertDeviceIntoConfig(config, c, -1);
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    // The block needs a root element around it to be a document that readBack() can scan.
    writer.writeStartElement(QStringLiteral("SHWFILE"));
    manager.saveConfigs(writer);
    writer.writeEndElement();
    return bytes;
}

// Gives nullptr when no configuration was read or its first device is not a controller. The
// pointer leads into the manager's own configurations, so use it only until the next readBack() on
// that manager, which clears them first.
CSAControllerDevice *readBack(QtKvlStandAloneManager &manager, const QByteArray &bytes)
{
    QXmlStreamReader reader(bytes);
    // loadConfigs() is called with the reader standing on the block's start element, so skip the
    // root and whatever comes before it.
    while (!reader.atEnd() && !(reader.isStartElement() && reader.name() == QLatin1String("KVLTLCONFIGS")))
        reader.readNext();
    manager.clearConfigurations();
    manager.loadConfigs(reader, {});
    return manager.configAt(0) ? dynamic_cast<CSAControllerDevice *>(manager.configAt(0)->deviceAt(0)) : nullptr;
}

QList<int> relayIndexes(const CSAControllerDevice *c)
{
    QList<int> indexes;
    // Keeps the controller's order instead of sorting, because the tests check where added ports
    // are put.
    for (int u = 0; u < c->universeCount(true); ++u) {
        if (c->universeAt(u)->output() == 3)
            indexes << c->universeAt(u)->index();
    }
    return indexes;
}

} // namespace

class tst_saprojectload : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void relayPortsOnlyForMissingIndexes_data();
    void relayPortsOnlyForMissingIndexes();
    void modelDecidesTheEngineAndButtons();
    void unknownModelKeepsTheFile();
    void devicesOpenInactiveUnlessAsked();
    void resetLeavesOneCurrentConfiguration();
    void saveWritesTheSectionsInFileOrder();
    void loadReadsTheSectionsInOnePass_data();
    void loadReadsTheSectionsInOnePass();
    void loadReplacesWhatWasThere();

private:
    QTemporaryDir m_dir;
};

void tst_saprojectload::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Settings go to a file in the temporary directory, so the tests neither read nor change the
    // user's own. QtTest calls this function before the first test.
    QGlobalIni::setFilePath(m_dir.filePath(QStringLiteral("_global.ini")));
}

void tst_saprojectload::relayPortsOnlyForMissingIndexes_data()
{
    QTest::addColumn<QList<int>>("saved");
    QTest::addColumn<QList<int>>("expected");
    // Ports the file holds keep their place and the missing ones follow: with 1 saved and two
    // relay ports in the model, 0 is added behind it, giving 1, 0. Saved ports beyond the model's
    // number stay.
    QTest::newRow("none saved") << QList<int>{} << QList<int>{0, 1};
    QTest::newRow("first saved") << QList<int>{0} << QList<int>{0, 1};
    QTest::newRow("second saved") << QList<int>{1} << QList<int>{1, 0};
    QTest::newRow("both saved") << QList<int>{0, 1} << QList<int>{0, 1};
    QTest::newRow("more saved") << QList<int>{0, 1, 2} << QList<int>{0, 1, 2};
}

void tst_saprojectload::relayPortsOnlyForMissingIndexes()
{
    QFETCH(QList<int>, saved);
    QFETCH(QList<int>, expected);
    const QByteArray bytes = oneControllerBlock(4, false, false, saved);
    QtKvlStandAloneManager manager;
    // Indexed by device type: 27 entries cover the types 0 to 26, and entry 4 belongs to the
    // controller saved with type 4.
    QVector<sStandAloneModelInfo> table(27);
    table[4].relayPorts = 2;
    manager.setModelTable(table);
    CSAControllerDevice *c = readBack(manager, bytes);
    QVERIFY(c);
    QCOMPARE(relayIndexes(c), expected);
    // Follows the model and not the number of universes: it is 2 even in the row where three relay
    // universes are loaded.
    QCOMPARE(c->portSetting(3), 2);
}

void tst_saprojectload::modelDecidesTheEngineAndButtons()
{
    // Saved with its own rule engine, so its rule is in the file.
    const QByteArray bytes = oneControllerBlock(12, false, true, {});
    QtKvlStandAloneManager manager;
    QVector<sStandAloneModelInfo> table(27);
    // Engine kind 2 goes with the controller's own rule engine, kind 0 below without it. The bytes
    // stay the same for both loads, so the table alone makes the difference.
    table[12].engineKind = 2;
    table[12].portCount = 6;
    table[12].dmxUniverses = 3;
    table[12].buttonLabels = QStringList{QStringLiteral("Button: 1"), QStringLiteral("Button: 2")};
    manager.setModelTable(table);
    CSAControllerDevice *c = readBack(manager, bytes);
    QVERIFY(c);
    QVERIFY(c->nativeTsa());
    QVERIFY(!c->stopLoopedScenesAtEnd());
    QCOMPARE(c->portCount(), 6);
    // The setting of port kind 0 comes from the model's dmxUniverses, here 3.
    QCOMPARE(c->portSetting(0), 3);
    QCOMPARE(c->modelTextCount(), 2);
    QCOMPARE(c->triggerCount(false), 1);

    table[12].engineKind = 0;
    manager.setModelTable(table);
    c = readBack(manager, bytes);
    // The file says true here; the model overrules it.
    QVERIFY(!c->nativeTsa());
    QVERIFY(c->stopLoopedScenesAtEnd());
    // The rules the user made stay when the time rules are rebuilt.
    QCOMPARE(c->triggerCount(false), 1);
    QCOMPARE(c->triggerAt(0)->name(), QStringLiteral("Mine"));
}

void tst_saprojectload::unknownModelKeepsTheFile()
{
    // Type 40 lies outside the table of 27 entries, so no model can decide and the saved engine
    // flag has to survive.
    const QByteArray bytes = oneControllerBlock(40, false, true, {});
    QtKvlStandAloneManager manager;
    manager.setModelTable(QVector<sStandAloneModelInfo>(27));
    CSAControllerDevice *c = readBack(manager, bytes);
    QVERIFY(c);
    QVERIFY(c->nativeTsa());
    QCOMPARE(c->triggerCount(false), 1);
}

void tst_saprojectload::devicesOpenInactiveUnlessAsked()
{
    // Saved as active, so an inactive controller after loading can only come from the load itself.
    const QByteArray bytes = oneControllerBlock(4, true, false, {});
    QtKvlStandAloneManager manager;
    QVERIFY(!readBack(manager, bytes)->isActive());
    QGlobalIni().setValue(QStringLiteral("devices/autoOpenDevices"), true);
    QVERIFY(readBack(manager, bytes)->isActive());
    // Later tests read the same settings file and must find the option unset.
    QGlobalIni().remove(QStringLiteral("devices/autoOpenDevices"));
}

void tst_saprojectload::resetLeavesOneCurrentConfiguration()
{
    QtKvlStandAloneManager manager;
    manager.newConfig(QStringLiteral("A"), -1);
    manager.newConfig(QStringLiteral("B"), -1);
    // Shows the limit of reset(): the two configurations give way to a single new one, but the
    // variable stays. load() in contrast replaces the variables too.
    manager.insertVariable(new CSAVariable(QStringLiteral("v"), 0), -1);
    manager.reset();
    QCOMPARE(manager.configCount(), 1);
    QCOMPARE(manager.currentConfig(), manager.configAt(0));
    QCOMPARE(manager.configAt(0)->name(), QtKvlWord::tr(QStringLiteral("Config")) + QStringLiteral(" 1"));
    QCOMPARE(manager.configAt(0)->color(), QColor(Qt::white));
    QCOMPARE(manager.variableCount(), 1);
}

void tst_saprojectload::saveWritesTheSectionsInFileOrder()
{
    CLedPixelProfileManager profiles;
    QtKvlStandAloneManager manager;
    manager.reset();
    manager.insertVariable(new CSAVariable(QStringLiteral("v"), 0), -1);
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.writeStartElement(QStringLiteral("SHWFILE"));
    QVERIFY(manager.save(writer));
    writer.writeEndElement();
    // indexOf() gives -1 for a missing section. Checking the first position is enough, since the
    // two comparisons after it fail if a later section is missing.
    const int variables = bytes.indexOf("<KVLVARIABLES");
    const int configs = bytes.indexOf("<KVLTLCONFIGS");
    const int pixels = bytes.indexOf("<KVLSPIPROFILES");
    QVERIFY(variables >= 0);
    QVERIFY(variables < configs);
    QVERIFY(configs < pixels);

    // The profile section alone is what the manager's save writes last.
    QByteArray alone;
    QXmlStreamWriter aloneWriter(&alone);
    QVERIFY(QtKvlStandAloneManager::saveLedPixelProfiles(aloneWriter));
    QVERIFY(!alone.isEmpty());
    QVERIFY(bytes.contains(alone));
}

void tst_saprojectload::loadReadsTheSectionsInOnePass_data()
{
    // A count that announces more elements than can be read makes load() return false, yet what
    // was read before stays: 3 announced and 2 present gives false with 2 configurations. A
    // smaller count limits the reading, and a section without a count, as the variables in the
    // "count 0" row, reads none.
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("configs");
    QTest::addColumn<int>("variables");
    const QByteArray config = "<KVLTLCONFIG KVLUID=\"c\" KVLTLNAME=\"C\" KVLTLCOLOR=\"#ffffff\"/>";
    const QByteArray variable = "<KVLVARIABLE KVLTLNAME=\"v\"/>";
    QTest::newRow("no section") << QByteArray("<SHWFILE><PATCH/><KVLTLAREAS/></SHWFILE>") << true << 0 << 0;
    QTest::newRow("both, counts right")
        << "<SHWFILE><PATCH/><KVLVARIABLES KVLTLNB=\"2\">" + variable + variable
               + "</KVLVARIABLES><KVLTLCONFIGS KVLTLNB=\"2\">" + config + config + "</KVLTLCONFIGS></SHWFILE>"
        << true << 2 << 2;
    QTest::newRow("configurations before variables")
        << "<SHWFILE><KVLTLCONFIGS KVLTLNB=\"1\">" + config + "</KVLTLCONFIGS><KVLVARIABLES KVLTLNB=\"1\">"
               + variable + "</KVLVARIABLES></SHWFILE>"
        << true << 1 << 1;
    QTest::newRow("inside another element")
        << "<SHWFILE><EXTRA><KVLTLCONFIGS KVLTLNB=\"1\">" + config + "</KVLTLCONFIGS></EXTRA></SHWFILE>" << true
        << 1 << 0;
    QTest::newRow("count 0 reads none")
        << "<SHWFILE><KVLTLCONFIGS KVLTLNB=\"0\">" + config + "</KVLTLCONFIGS><KVLVARIABLES>" + variable
               + "</KVLVARIABLES></SHWFILE>"
        << true << 0 << 0;
    QTest::newRow("two of three configurations")
        << "<SHWFILE><KVLTLCONFIGS KVLTLNB=\"3\">" + config + config + "</KVLTLCONFIGS></SHWFILE>" << false << 2
        << 0;
    QTest::newRow("one of two variables")
        << "<SHWFILE><KVLVARIABLES KVLTLNB=\"2\">" + variable + "</KVLVARIABLES></SHWFILE>" << false << 0 << 1;
    QTest::newRow("cut off inside a configuration")
        << "<SHWFILE><KVLTLCONFIGS KVLTLNB=\"2\">" + config + "<KVLTLCONFIG KVLUID=\"d\"" << false << 1 << 0;
}

void tst_saprojectload::loadReadsTheSectionsInOnePass()
{
    QFETCH(QByteArray, document);
    QFETCH(bool, ok);
    QFETCH(int, configs);
    QFETCH(int, variables);
    // Read from the start of the document and with the reader on the first
    // stand-alone section, as the project hands it over.
    for (bool handedOver : {false, true}) {
        QtKvlStandAloneManager manager;
        QXmlStreamReader reader(document);
        if (handedOver) {
            // In the "no section" row this stops on KVLTLAREAS, which shares the prefix but holds
            // nothing for load(), so load() has to pass over it.
            while (!reader.atEnd() && !(reader.isStartElement() && reader.name().startsWith(QLatin1String("KVL"))))
                reader.readNext();
        }
        QCOMPARE(manager.load(reader, {}), ok);
        QCOMPARE(manager.configCount(), configs);
        QCOMPARE(manager.variableCount(), variables);
        QCOMPARE(manager.currentConfig(), manager.configAt(0));
        // load() reads to the end of the document. The reader also reports the end after an XML
        // error, which covers the cut-off row.
        QVERIFY(reader.atEnd());
    }
}

void tst_saprojectload::loadReplacesWhatWasThere()
{
    QtKvlStandAloneManager manager;
    manager.reset();
    manager.newConfig(QStringLiteral("Old"), -1);
    manager.insertVariable(new CSAVariable(QStringLiteral("old"), 0), -1);
    QtKvlStandAloneManager::instance()->setCurrentConfig(manager.configAt(1));
    QByteArray bytes;
    {
        // In a scope of its own, so this manager is gone before the load and the bytes are all
        // that passes between the two.
        QtKvlStandAloneManager writerSide;
        writerSide.clearConfigurations();
        writerSide.newConfig(QStringLiteral("First"), -1);
        writerSide.newConfig(QStringLiteral("Second"), -1);
        writerSide.insertVariable(new CSAVariable(QStringLiteral("new"), 1), -1);
        QXmlStreamWriter writer(&bytes);
        writer.writeStartElement(QStringLiteral("SHWFILE"));
        QVERIFY(writerSide.save(writer));
        writer.writeEndElement();
    }
    QXmlStreamReader reader(bytes);
    QVERIFY(manager.load(reader, {}));
    // There were two configurations and one variable before the load as well, so the counts alone
    // prove nothing; the names below tell new from old.
    QCOMPARE(manager.configCount(), 2);
    QCOMPARE(manager.configAt(0)->name(), QStringLiteral("First"));
    QCOMPARE(manager.currentConfig(), manager.configAt(0));
    QCOMPARE(manager.variableCount(), 1);
    QCOMPARE(manager.variableAt(0)->name(), QStringLiteral("new"));
    // Saved again: the same bytes.
    QByteArray again;
    QXmlStreamWriter writer(&again);
    writer.writeStartElement(QStringLiteral("SHWFILE"));
    QVERIFY(manager.save(writer));
    writer.writeEndElement();
    QCOMPARE(again, bytes);
}

// Runs with a QCoreApplication, so nothing tested here may need widgets, pixmaps or fonts. The moc
// include has to follow because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_saprojectload)
#include "tst_saprojectload.moc"
