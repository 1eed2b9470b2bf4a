/*
 * Feeds hand-written configuration XML to the loader and checks which model comes out of damaged,
 * older or unfamiliar input, and in several tests also what a new save writes. The XML is put
 * together from string fragments, wrapped by standalonetest::configDocument and read by
 * configFromBytes against a TestProjectScenes that supplies zones and scenes. Expected log
 * messages have to be registered before the load that prints them, because QTest::ignoreMessage
 * acts on messages still to come. The scenes are declared before the configuration that refers to
 * them, so the configuration is destroyed first.
 */
#include "CSAConfig.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSADeviceUniverse.h"
#include "CSASubDevice.h"
#include "CSATouchDevice.h"
#include "CSAVariable.h"
#include "CTouchControl.h"
#include "CTrovaPro2TouchPage.h"
#include "StandAloneTestSupport.h"

#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

#include <memory>

using standalonetest::TestProjectScenes;

namespace {

// A controller element with the given attributes and children.
QString saLoadController(const QString &attributes, const QString &children)
{
    // Both markers are filled by one arg call, so a "%1" inside the children would not be replaced
    // a second time. The attributes land behind the fixed ones, which means that passing KVLTLROLE
    // or KVLTLTYPE here gives the element the same attribute twice, and that is not well-formed
    // XML.
    return QStringLiteral("<KVLTLDEVICE KVLUID=\"d1\" KVLTLNAME=\"Ctl\" KVLTLROLE=\"0\" KVLTLTYPE=\"4\" %1>%2"
                          "</KVLTLDEVICE>")
        .arg(attributes, children);
}

QString saLoadUniverse(int output, const QString &address, int target = 0)
{
    // Chained arg calls fill the lowest marker first: output goes to KVLOUTPUT, target to
    // KVLTLTARGET and address to ADDRESS. The order differs from the parameter list, where address
    // comes before the optional target. KVLTLINDEX is 0 in all elements made here, so a test tells
    // universes apart by target or address.
    return QStringLiteral("<KVLTLUNIVERSE KVLTLTYPE=\"1\" KVLOUTPUT=\"%1\" KVLTLINDEX=\"0\" KVLTLTARGET=\"%2\" "
                          "ADDRESS=\"%3\"/>")
        .arg(output)
        .arg(target)
        .arg(address);
}

// Gives null both when the configuration has no device and when its first device is of another
// class. The pointer is borrowed from the configuration, which has to stay alive while it is used.
CSAControllerDevice *saLoadFirstController(CSAConfig &config)
{
    return dynamic_cast<CSAControllerDevice *>(config.deviceAt(0));
}

} // namespace

// Qt Test calls the private slots as test functions. There is no init or cleanup slot and no
// member, so the tests share nothing and can run alone or in any order.
class tst_saconfigload : public QObject
{
    Q_OBJECT

private slots:
    // A slot whose name ends in _data fills the table for the slot of the same name without the
    // suffix, which then runs once for each row. Renaming one of a pair without the other cuts the
    // test off from its rows.
    void damagedFilesLoadWhatTheyCan_data();
    void damagedFilesLoadWhatTheyCan();
    void olderNetworkOutputsBecomeNodes_data();
    void olderNetworkOutputsBecomeNodes();
    void olderTouchGridsAreDoubled_data();
    void olderTouchGridsAreDoubled();
    void olderAddressesAndTriggersConvert();
    void unknownKindsAreKeptAndWrittenBack();
    void universesAreBounded();
    void entriesWithoutSceneAreNeitherWrittenNorCounted();
    void variablesKeepTheirStoredExpression_data();
    void variablesKeepTheirStoredExpression();
    void defaultsOfAMissingAttribute();
    void aLedControllerLeadsNothing();
    void unknownChildElementsAreKept();
    void aCountOfZeroReadsNothingOfTheList();
    void missingReferencesStayUnresolved();
};

void tst_saconfigload::damagedFilesLoadWhatTheyCan_data()
{
    // The four numbers are what must survive the load, not what the XML announces. An empty
    // message means that the row expects no log line.
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("devices");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("universes");

    // SCENE1 in the rows is a placeholder. The table is built before a project exists, so the test
    // function swaps in the UUID of a real scene later.
    const QString scene = QStringLiteral("<KVLTLSCENE KVLUID=\"e1\" KVLTLTARGET=\"%1\"/>");
    // Two devices are announced and one follows. The one that is there must still load, and this
    // is one of the two rows where the load as a whole reports failure.
    QTest::newRow("device count above what follows")
        << QStringLiteral("<KVLTLDEVICES KVLTLNB=\"2\">%1</KVLTLDEVICES>").arg(saLoadController(QString(), QString()))
        << QStringLiteral("Wrong number of devices") << 1 << 0 << 0 << 0;
    // Three universes are announced and two follow. Both have the same output and KVLTLINDEX and
    // differ in the target alone, and both must be kept.
    QTest::newRow("universe count above what follows")
        << QStringLiteral("<KVLTLDEVICES KVLTLNB=\"1\">%1</KVLTLDEVICES>")
               .arg(saLoadController(QString(), QStringLiteral("<KVLTLUNIVERSES KVLTLNB=\"3\">%1%2</KVLTLUNIVERSES>")
                                                    .arg(saLoadUniverse(0, QString()), saLoadUniverse(0, QString(), 1))))
        << QStringLiteral("Wrong number of universes") << 1 << 0 << 0 << 2;
    // Four pages are announced and one follows, without entries, so the expected result is one
    // page and zero entries.
    QTest::newRow("page count above what follows")
        << QStringLiteral("<KVLTLDEVICES KVLTLNB=\"1\">%1</KVLTLDEVICES>")
               .arg(saLoadController(
                   QString(), QStringLiteral("<KVLTLPAGES KVLTLNB=\"4\"><KVLTLPAGE KVLUID=\"p1\" KVLTLNAME=\"A\"/>"
                                             "</KVLTLPAGES>")))
        << QStringLiteral("Wrong number of pages") << 1 << 1 << 0 << 0;
    // The announced 2 agrees with the number of elements, yet the count message is still expected:
    // the entry whose scene the project lacks is dropped, so one entry stands against the
    // announced two.
    QTest::newRow("entry of a missing scene")
        << QStringLiteral("<KVLTLDEVICES KVLTLNB=\"1\">%1</KVLTLDEVICES>")
               .arg(saLoadController(QString(), QStringLiteral("<KVLTLPAGES KVLTLNB=\"1\"><KVLTLPAGE KVLUID=\"p1\" "
                                                               "KVLTLNAME=\"A\"><KVLTLSCENES KVLTLNB=\"2\">%1%2"
                                                               "</KVLTLSCENES></KVLTLPAGE></KVLTLPAGES>")
                                                    .arg(scene.arg(QStringLiteral("SCENE1")),
                                                         scene.arg(QStringLiteral("no-such-scene")))))
        << QStringLiteral("Wrong number of SAScenes") << 1 << 1 << 1 << 0;
    // The announced 1 matches the controller alone. The second element has a role the loader does
    // not know, is reported by name and role and is not counted, so the load still succeeds with
    // one device.
    QTest::newRow("device of an unknown kind at the top")
        << QStringLiteral("<KVLTLDEVICES KVLTLNB=\"1\">%1<KVLTLDEVICE KVLTLROLE=\"9\" KVLTLNAME=\"Odd\"/>"
                          "</KVLTLDEVICES>")
               .arg(saLoadController(QString(), QString()))
        << QStringLiteral("holds a device \"Odd\" of role 9") << 1 << 0 << 0 << 0;
    // The text stops after the first universe, with the elements around it left open. What was
    // read up to that point must be kept: one device with one universe. No message is expected,
    // but the load has to report failure.
    QTest::newRow("element cut short")
        << QStringLiteral("<KVLTLDEVICES KVLTLNB=\"1\"><KVLTLDEVICE KVLUID=\"d1\" KVLTLROLE=\"0\">"
                          "<KVLTLUNIVERSES KVLTLNB=\"1\">%1")
               .arg(saLoadUniverse(0, QString()))
        << QString() << 1 << 0 << 0 << 1;
}

// Runs one damaged body through the loader and compares the surviving counts, so a loader that
// gives up at the first damage fails here just as one that reports success for a broken document
// does.
void tst_saconfigload::damagedFilesLoadWhatTheyCan()
{
    QFETCH(QString, body);
    QFETCH(QString, message);
    QFETCH(int, devices);
    QFETCH(int, pages);
    QFETCH(int, entries);
    QFETCH(int, universes);
    TestProjectScenes scenes;
    CArea *zone = scenes.addZone(QStringLiteral("Z"));
    CScene *known = scenes.addScene(QStringLiteral("Known"), zone);
    known->setUuid(QStringLiteral("SCENE1"));
    // The UUID is read back from the scene instead of being written out again, so the body names
    // whatever the scene holds after setUuid. Rows without the placeholder pass through unchanged.
    body.replace(QStringLiteral("SCENE1"), known->getUuid());
    QByteArray document = standalonetest::configDocument(body);
    // The cut row needs a document that ends inside open elements, so its head is written by hand
    // with SHWFILE and KVLTLCONFIG left open. The tag is wrapped in a QByteArray because comparing
    // two char pointers would compare addresses, not text.
    if (QByteArray(QTest::currentDataTag()) == "element cut short")
        document = QStringLiteral("<?xml version=\"1.0\"?><SHWFILE><KVLTLCONFIG KVLTLNAME=\"T\">%1").arg(body).toUtf8();
    // Count mismatches are logged as debug output and the other messages as warnings, so the
    // wording picks the expected level. The text is escaped because it is used as a regular
    // expression. A registered message that does not arrive makes the test fail, which turns this
    // line into a check of its own.
    if (!message.isEmpty())
        QTest::ignoreMessage(message.startsWith(QLatin1String("Wrong")) ? QtDebugMsg : QtWarningMsg,
                             QRegularExpression(QRegularExpression::escape(message)));
    // This row logs twice: the warning about the missing scene and the count message registered
    // above. Both have to be announced.
    if (QByteArray(QTest::currentDataTag()) == "entry of a missing scene")
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no-such-scene, which the project")));
    // Starts as true, so the two rows that expect failure also prove that the loader writes the
    // flag.
    bool ok = true;
    std::unique_ptr<CSAConfig> config = standalonetest::configFromBytes(document, &scenes, &ok);
    QCOMPARE(config->deviceCount(), devices);
    CSAControllerDevice *c = saLoadFirstController(*config);
    QVERIFY(c);
    QCOMPARE(c->pageCount(), pages);
    QCOMPARE(c->entryCount(), entries);
    QCOMPARE(c->universeCount(false), universes);
    // A device's own count mismatch is logged; the configuration's result
    // speaks for its own list and for a broken document.
    const QByteArray tag(QTest::currentDataTag());
    QCOMPARE(ok, tag != "device count above what follows" && tag != "element cut short");
}

// Each string in nodes holds device type, name and address, joined by "|". nodeUniverses runs
// parallel to it by index, and ownUniverses is what stays on the controller itself.
void tst_saconfigload::olderNetworkOutputsBecomeNodes_data()
{
    QTest::addColumn<QString>("universes");
    QTest::addColumn<QStringList>("nodes");
    QTest::addColumn<QList<int>>("nodeUniverses");
    QTest::addColumn<int>("ownUniverses");

    // Output 1 with an address becomes a node of type 21 named after the address without its mask.
    // The universe moves to the node, which leaves the controller with 0 of its own.
    QTest::newRow("one Art-Net universe")
        << saLoadUniverse(1, QStringLiteral("10.0.0.5/255.0.0.0"))
        << QStringList{QStringLiteral("21|Art-Net Node - 10.0.0.5|10.0.0.5/255.0.0.0")} << QList<int>{1} << 0;
    QTest::newRow("two universes of one node")
        << saLoadUniverse(1, QStringLiteral("10.0.0.5/255.0.0.0")) + saLoadUniverse(1, QStringLiteral("10.0.0.5"), 1)
        << QStringList{QStringLiteral("21|Art-Net Node - 10.0.0.5|10.0.0.5/255.0.0.0")} << QList<int>{2} << 0;
    // Output 2 becomes a node of type 22 and output 1 one of type 21. The nodes stand in the order
    // in which their universes were listed, so the sACN node is first, and the universe with
    // output 0 stays with the controller.
    QTest::newRow("Art-Net and sACN nodes beside a DMX port")
        << saLoadUniverse(0, QString()) + saLoadUniverse(2, QStringLiteral("10.0.0.7"))
               + saLoadUniverse(1, QStringLiteral("10.0.0.8/255.255.255.0"))
        << QStringList{QStringLiteral("22|sACN Node - 10.0.0.7|10.0.0.7"),
                       QStringLiteral("21|Art-Net Node - 10.0.0.8|10.0.0.8/255.255.255.0")}
        << QList<int>{1, 1} << 1;
    // Without a network output there is nothing to convert: no node appears and the controller
    // keeps its universe.
    QTest::newRow("DMX ports only") << saLoadUniverse(0, QString()) << QStringList() << QList<int>() << 1;
}

// In the older form a network universe sits directly on the controller and carries the address
// itself. Loading must turn these into follower nodes, one for each address, without losing a
// universe on the way.
void tst_saconfigload::olderNetworkOutputsBecomeNodes()
{
    QFETCH(QString, universes);
    QFETCH(QStringList, nodes);
    QFETCH(QList<int>, nodeUniverses);
    QFETCH(int, ownUniverses);
    TestProjectScenes scenes;
    // The announced number is taken from the fragment, so the count always agrees and no mismatch
    // message mixes into this test. The space after the name makes the search match the single
    // element and not the list element KVLTLUNIVERSES.
    const int count = universes.count(QStringLiteral("<KVLTLUNIVERSE "));
    const QString body = QStringLiteral("<KVLTLDEVICES KVLTLNB=\"1\">%1</KVLTLDEVICES>")
                             .arg(saLoadController(QString(), QStringLiteral("<KVLTLUNIVERSES KVLTLNB=\"%1\">%2"
                                                                             "</KVLTLUNIVERSES>")
                                                                  .arg(count)
                                                                  .arg(universes)));
    std::unique_ptr<CSAConfig> config = standalonetest::configFromBytes(standalonetest::configDocument(body), &scenes);
    CSAControllerDevice *c = saLoadFirstController(*config);
    QVERIFY(c);
    // With true, universeCount leaves out the universes of followers; with false, as further down,
    // it includes them.
    QCOMPARE(c->universeCount(true), ownUniverses);
    QCOMPARE(c->followerCount(), nodes.size());
    int total = ownUniverses;
    for (int i = 0; i < nodes.size(); ++i) {
        // The followers here must all be nodes. A touch panel or a controller in the list would
        // make the cast null and stop the test before the pointer is used.
        auto *node = dynamic_cast<CSASubDevice *>(c->followerAt(i));
        QVERIFY(node);
        const QStringList expected = nodes.at(i).split(QLatin1Char('|'));
        QCOMPARE(QString::number(node->deviceType()), expected.at(0));
        QCOMPARE(node->name(), expected.at(1));
        QCOMPARE(node->address(), expected.at(2));
        QCOMPARE(node->currentIdType(), 1);
        QCOMPARE(node->universeCount(true), nodeUniverses.at(i));
        // The link must hold in both directions: the controller lists the node, and the node names
        // the controller as its leader.
        QCOMPARE(node->leaderDevice(), c);
        // Adds up to the number of universes in the file. In the mixed row that is 1 of the
        // controller plus 1 for each of the two nodes, so 3.
        total += nodeUniverses.at(i);
    }
    // The controller still reaches every universe, its own first.
    QCOMPARE(c->universeCount(false), total);
    // Saved and read again, the nodes stay as they are.
    const QByteArray once = standalonetest::configBytes(*config);
    // The saved text already contains nodes. If the conversion ran on them again, or nodes were
    // written in a form that loads differently, the second save would differ from the first.
    std::unique_ptr<CSAConfig> again = standalonetest::configFromBytes(once, &scenes);
    QCOMPARE(standalonetest::configBytes(*again), once);
}

// Files without a version or with version 1 store touch grids in cells twice as large. The width
// 8, position 3,2 and size 2,1 in the XML therefore become 16, 6,4 and 4,2, while version 2 is
// taken as it stands. Position and size have to be scaled together with the grid, or the control
// would cover a different part of the panel.
void tst_saconfigload::olderTouchGridsAreDoubled_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("width");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QSize>("size");

    QTest::newRow("no version: half resolution") << QString() << 16 << QPoint(6, 4) << QSize(4, 2);
    QTest::newRow("version 1") << QStringLiteral("VERSION=\"1\"") << 16 << QPoint(6, 4) << QSize(4, 2);
    QTest::newRow("version 2") << QStringLiteral("VERSION=\"2\"") << 8 << QPoint(3, 2) << QSize(2, 1);
}

void tst_saconfigload::olderTouchGridsAreDoubled()
{
    QFETCH(QString, version);
    QFETCH(int, width);
    QFETCH(QPoint, pos);
    QFETCH(QSize, size);
    TestProjectScenes scenes;
    // Role 1 inside SLAVE_DEVICES makes this a touch panel that follows the controller. The
    // version attribute is left out completely in the first row, which is a different case from an
    // attribute with an old number.
    const QString panel =
        QStringLiteral("<KVLTLDEVICE %1 KVLTLROLE=\"1\" KVLUID=\"t1\" KVLTLNAME=\"Panel\" DEVICE_SIZE=\"2\" "
                       "GENERIC_WIDTH=\"8\" GENERIC_HEIGHT=\"5\"><TOUCH_PAGES><TOUCHPAGE NAME=\"P\" TOUCHCONTROL=\"1\">"
                       "<TOUCHCONTROL TYPE=\"2\" KVLTARGET=\"0\" GRIDPOSX=\"3\" GRIDPOSY=\"2\" GRIDWIDTH=\"2\" "
                       "GRIDHEIGHT=\"1\"/></TOUCHPAGE></TOUCH_PAGES></KVLTLDEVICE>")
            .arg(version);
    const QString body = QStringLiteral("<KVLTLDEVICES KVLTLNB=\"1\">%1</KVLTLDEVICES>")
                             .arg(saLoadController(QString(), QStringLiteral("<SLAVE_DEVICES>%1</SLAVE_DEVICES>").arg(panel)));
    std::unique_ptr<CSAConfig> config = standalonetest::configFromBytes(standalonetest::configDocument(body), &scenes);
    CSAControllerDevice *c = saLoadFirstController(*config);
    QVERIFY(c);
    // Checked before first() is called, because first() on an empty list is undefined.
    QCOMPARE(c->touchDevices().size(), 1);
    CSATouchDevice *t = c->touchDevices().first();
    QCOMPARE(t->genericWidth(), width);
    // The page has its own grid size, which must follow the converted width of the panel and not
    // the number in the file.
    QCOMPARE(t->pageAt(0)->gridSize().width(), width);
    const CTouchControl *control = t->pageAt(0)->controls().first();
    QCOMPARE(control->gridPos(), pos);
    QCOMPARE(control->gridSize(), size);
}

// Puts three older notations into one file: a network address stored in the serial attribute, a
// single time trigger stored as an attribute of the entry, and a follower without a role. Loading
// must translate all three, and saving must write the first two in the current form.
void tst_saconfigload::olderAddressesAndTriggersConvert()
{
    TestProjectScenes scenes;
    CArea *zone = scenes.addZone(QStringLiteral("Z"));
    CScene *known = scenes.addScene(QStringLiteral("Known"), zone);
    // The entry carries both notations at once, the TIMETRIGGER attribute and a trigger list with
    // one element. Neither may replace the other, which gives two triggers although the list
    // announces 1.
    const QString entry = QStringLiteral("<KVLTLSCENE KVLUID=\"e1\" KVLTLTARGET=\"%1\" TIMETRIGGER=\"2,4,0,0,600,1439,10,0,0,0\">"
                                         "<KVLTLTRIGGERS KVLTLNB=\"1\"><TIMETRIGGER KVLTLDATA=\"4,1,0,0,720,1439,10,0,0,0\"/>"
                                         "</KVLTLTRIGGERS></KVLTLSCENE>")
                              .arg(known->getUuid());
    // There is no KVLTLROLE here. ISCSACONFIGDEVICE with the value 0 is what marks the follower as
    // a touch panel, as the touchDevices check below shows.
    const QString follower = QStringLiteral("<KVLTLDEVICE ISCSACONFIGDEVICE=\"0\" KVLTLNAME=\"Old panel\"/>");
    const QString body =
        QStringLiteral("<KVLTLDEVICES KVLTLNB=\"1\">%1</KVLTLDEVICES>")
            .arg(saLoadController(QStringLiteral("KVLTLCURRENTIDTYPE=\"1\" KVLSERIAL=\"192.168.0.9/255.255.255.0\""),
                                  QStringLiteral("<KVLTLPAGES KVLTLNB=\"1\"><KVLTLPAGE KVLUID=\"p1\"><KVLTLSCENES "
                                                 "KVLTLNB=\"1\">%1</KVLTLSCENES></KVLTLPAGE></KVLTLPAGES>"
                                                 "<SLAVE_DEVICES>%2</SLAVE_DEVICES>")
                                      .arg(entry, follower)));
    std::unique_ptr<CSAConfig> config = standalonetest::configFromBytes(standalonetest::configDocument(body), &scenes);
    CSAControllerDevice *c = saLoadFirstController(*config);
    QVERIFY(c);
    // The text moves from the serial to the address. The serial has to be empty afterwards, or the
    // same device would carry the address in two places.
    QCOMPARE(c->address(), QStringLiteral("192.168.0.9/255.255.255.0"));
    QVERIFY(c->serial().isEmpty());
    QCOMPARE(c->entryCount(), 1);
    CSAConfigScene *e = c->pageAt(0)->sceneAt(0);
    // The old single trigger comes first.
    QCOMPARE(e->triggerCount(), 2);
    // The controller's total runs over the triggers of its entries, so a converted trigger must be
    // counted here as well.
    QCOMPARE(c->totalTimeTriggers(), 2);
    QCOMPARE(c->touchDevices().size(), 1);
    QCOMPARE(c->touchDevices().first()->name(), QStringLiteral("Old panel"));
    // Written in today's form.
    const QByteArray saved = standalonetest::configBytes(*config);
    // The space in front and the equals sign behind match the old attribute and leave out the
    // element of the same name, which follows a "<" and may well be in the file.
    QVERIFY(!saved.contains(" TIMETRIGGER=\""));
    QVERIFY(saved.contains("ADDRESS=\"192.168.0.9/255.255.255.0\""));
}

// Devices that this program does not know must come through a load and a save unharmed. A
// controller with an unknown type still becomes a controller object, while a follower with an
// unknown role has no class to go to and is kept as XML.
void tst_saconfigload::unknownKindsAreKeptAndWrittenBack()
{
    TestProjectScenes scenes;
    const QString odd = QStringLiteral("<KVLTLDEVICE KVLTLROLE=\"7\" KVLTLNAME=\"Future\" EXTRA=\"x\"><INNER A=\"1\">t</INNER>"
                                       "</KVLTLDEVICE>");
    const QString body = QStringLiteral("<KVLTLDEVICES KVLTLNB=\"1\">%1</KVLTLDEVICES>")
                             .arg(saLoadController(QStringLiteral("KVLTLTYPE=\"40\""),
                                                   QStringLiteral("<SLAVE_DEVICES>%1</SLAVE_DEVICES>").arg(odd)));
    QString withType = body;
    // The helper has already written type 4, so the added attribute makes a second KVLTLTYPE that
    // an XML reader rejects. This takes the first one out and leaves type 40 alone.
    withType.replace(QStringLiteral("KVLTLTYPE=\"4\" KVLTLTYPE=\"40\""), QStringLiteral("KVLTLTYPE=\"40\""));
    // A registered message is used up by one matching log line. The second load further down logs
    // the same two warnings, so they are registered again there.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unknown type \"40\"")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unknown role \"7\"")));
    std::unique_ptr<CSAConfig> config =
        standalonetest::configFromBytes(standalonetest::configDocument(withType), &scenes);
    CSAControllerDevice *c = saLoadFirstController(*config);
    QVERIFY(c);
    // The number itself is kept, while the model name falls back to a fixed text. Replacing the
    // number with a known type would change the file at the next save.
    QCOMPARE(c->deviceType(), 40);
    QCOMPARE(c->modelName(), QStringLiteral("Unknown"));
    QCOMPARE(c->keptFollowerCount(), 1);
    const QByteArray saved = standalonetest::configBytes(*config);
    QVERIFY(saved.contains("KVLTLTYPE=\"40\""));
    // The element is compared as text, so the order of its attributes and an attribute without a
    // known meaning have to survive too.
    QVERIFY(saved.contains("<KVLTLDEVICE KVLTLROLE=\"7\" KVLTLNAME=\"Future\" EXTRA=\"x\">"));
    QVERIFY(saved.contains("<INNER A=\"1\">t</INNER>"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unknown type \"40\"")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unknown role \"7\"")));
    std::unique_ptr<CSAConfig> again = standalonetest::configFromBytes(saved, &scenes);
    // Proves that keeping is stable: the kept XML is neither doubled nor reformatted when it goes
    // through a second load and save.
    QCOMPARE(standalonetest::configBytes(*again), saved);
}

// A controller accepts at most 100 universes from a file. The surplus is cut off with a warning
// instead of failing the load.
void tst_saconfigload::universesAreBounded()
{
    TestProjectScenes scenes;
    QString universes;
    // The loop index is used as the target, from 0 to 149, so that the check below can tell which
    // universes were kept.
    for (int i = 0; i < 150; ++i)
        universes += saLoadUniverse(0, QString(), i);
    const QString body = QStringLiteral("<KVLTLDEVICES KVLTLNB=\"1\">%1</KVLTLDEVICES>")
                             .arg(saLoadController(QString(), QStringLiteral("<KVLTLUNIVERSES KVLTLNB=\"150\">%1"
                                                                             "</KVLTLUNIVERSES>")
                                                                  .arg(universes)));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("lists 150 universes, only the first 100")));
    // Follows from the limit: 150 are announced and 100 are kept, so the count check reports a
    // mismatch although the file itself agrees.
    QTest::ignoreMessage(QtDebugMsg, "Wrong number of universes");
    std::unique_ptr<CSAConfig> config = standalonetest::configFromBytes(standalonetest::configDocument(body), &scenes);
    CSAControllerDevice *c = saLoadFirstController(*config);
    QVERIFY(c);
    QCOMPARE(c->universeCount(false), 100);
    // Index 99 with target 99 shows that the first hundred are kept in file order. An index past
    // the end, as in the next check, gives null.
    QCOMPARE(c->universeAt(99)->target(), 99);
    QVERIFY(!c->universeAt(100));
}

// An entry without a scene may exist in memory, but the file must not mention it. The written
// count has to leave it out as well, otherwise the next load would find fewer entries than
// announced.
void tst_saconfigload::entriesWithoutSceneAreNeitherWrittenNorCounted()
{
    TestProjectScenes scenes;
    CArea *zone = scenes.addZone(QStringLiteral("Z"));
    CScene *known = scenes.addScene(QStringLiteral("Known"), zone);
    CSAConfig config(QStringLiteral("C"), QColor(Qt::white), QString());
    config.setManager(&scenes);
    auto *c = new CSAControllerDevice(&config, QStringLiteral("Ctl"), QString());
    config.insertDevice(c, -1);
    auto *page = new CSADevicePage(c, QStringLiteral("P"), 8);
    c->insertPage(page, -1);
    // An entry whose scene is gone, then one that plays a scene.
    auto *orphan = new CSAConfigScene(nullptr);
    // The link between page and entry has two halves: addScene puts the entry into the page's list
    // and setPage gives the entry its way back. Neither call here stands in for the other.
    QVERIFY(page->addScene(orphan, -1));
    orphan->setPage(page);
    auto *kept = new CSAConfigScene(known);
    QVERIFY(page->addScene(kept, -1));
    kept->setPage(page);
    // The page itself still counts both entries. The difference between this 2 and the 1 in the
    // saved text below is the point of the test.
    QCOMPARE(page->sceneCount(), 2);
    const QByteArray saved = standalonetest::configBytes(config);
    QVERIFY(saved.contains("<KVLTLSCENES KVLTLNB=\"1\">"));
    // Read back without a count message.
    bool ok = false;
    // The flag starts as false, so it must be set by the loader for the check to pass.
    std::unique_ptr<CSAConfig> again = standalonetest::configFromBytes(saved, &scenes, &ok);
    QVERIFY(ok);
    QCOMPARE(saLoadFirstController(*again)->entryCount(), 1);
}

// One row for each of three variable types, with the text exactly as a file stores it. The strings
// are compared character for character, including spelling and the spaces after the commas.
void tst_saconfigload::variablesKeepTheirStoredExpression_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("stored");

    QTest::newRow("circadian") << 6 << QStringLiteral("sun_Circardian(1, 2, 3, 4)");
    QTest::newRow("DMX in") << 7 << QStringLiteral("hard_DmxIn(0, 12)");
    QTest::newRow("active scene") << 9 << QStringLiteral("show_GetActiveSceneInZone(2)");
}

// A stored expression must stay as it is until a parameter changes. Loading, copying and renaming
// may not rebuild it from the parameters, since the rebuilt text could differ from the stored one.
void tst_saconfigload::variablesKeepTheirStoredExpression()
{
    QFETCH(int, type);
    QFETCH(QString, stored);
    // The two flags are spelled differently on purpose of the checks below: the lower-case "true"
    // does not count as set, the upper-case "TRUE" does.
    const QByteArray element = QStringLiteral("<KVLVARIABLE KVLTLNAME=\"v\" KVLTLTYPE=\"%1\" KVLUID=\"\" "
                                              "KVLTLVALUE=\"%2\" KVLTLCACHE=\"true\" KVLTLSTORAGE=\"TRUE\"/>")
                                   .arg(type)
                                   .arg(stored)
                                   .toUtf8();
    QXmlStreamReader reader(element);
    // Moves the reader onto the KVLVARIABLE element, which is where load is called in both test
    // programs.
    reader.readNextStartElement();
    CSAVariable loaded(QString(), 0);
    QVERIFY(loaded.load(reader));
    QCOMPARE(loaded.value(), stored);
    QVERIFY(!loaded.isCached());
    QVERIFY(loaded.isStorage());
    // Duplicated.
    CSAVariable copy(loaded);
    QCOMPARE(copy.value(), stored);
    // The copy takes over the expression but gets its own UUID, so a reference by UUID cannot mean
    // two variables.
    QVERIFY(copy.getUuid() != loaded.getUuid());
    // Edited (renamed).
    CSAVariableSettings s;
    loaded.getSettings(s);
    // The settings are read, changed in one field and applied as a whole. The parameters go back
    // untouched, and applySettings has to notice that and leave the value alone.
    s.name = QStringLiteral("renamed");
    loaded.applySettings(s);
    QCOMPARE(loaded.value(), stored);
    QCOMPARE(loaded.name(), QStringLiteral("renamed"));
    // A parameter given by the user rebuilds the value.
    s.parameters[0].text = QStringLiteral("5");
    loaded.applySettings(s);
    // The three expressions have different numbers of arguments, so the check asks just for a
    // changed text that contains 5. None of the stored strings has a 5 in it, so a match comes
    // from the new parameter.
    QVERIFY(loaded.value() != stored);
    QVERIFY(loaded.value().contains(QStringLiteral("5")));
}

// Loads a controller with hardly any attributes and pins the values that stand in for the absent
// ones. Changing such a default changes the meaning of existing files that leave the attribute
// out.
void tst_saconfigload::defaultsOfAMissingAttribute()
{
    TestProjectScenes scenes;
    const QString body = QStringLiteral("<KVLTLDEVICES KVLTLNB=\"1\">%1</KVLTLDEVICES>")
                             .arg(saLoadController(QString(), QStringLiteral("<KVLTLTRIGGERS KVLTLNB=\"1\">"
                                                                             "<KVLTLTRIGGER KVLTLNAME=\"r\"/>"
                                                                             "</KVLTLTRIGGERS>")));
    std::unique_ptr<CSAConfig> config = standalonetest::configFromBytes(standalonetest::configDocument(body), &scenes);
    CSAControllerDevice *c = saLoadFirstController(*config);
    QVERIFY(c);
    // For both limits -1 is what the model reports when the file says nothing, which keeps that
    // case apart from a limit of 0.
    QCOMPARE(c->maxZones(), -1);
    QCOMPARE(c->maxScenes(), -1);
    QCOMPARE(c->portCount(), 8);
    QCOMPARE(c->portRefresh(), 100);
    QCOMPARE(c->eDmxRefresh(), 40);
    QCOMPARE(c->zoneMergeType(), 0);
    QVERIFY(!c->simulateTimeTrigger());
    // Rules of a device without its own rule engine are not read.
    QCOMPARE(c->triggerCount(false), 0);
    // Lookups that find nothing answer quietly: -1 for the number of a null scene, and null for a
    // device index behind or before the list.
    QCOMPARE(c->sceneNumber(nullptr), -1);
    QVERIFY(!config->deviceAt(1));
    QVERIFY(!config->deviceAt(-1));
}

// A controller that follows another controller cannot have followers of its own. The XML nests
// three levels, Ctl over Led over Node, and the lowest must be refused with a warning that names
// all three.
void tst_saconfigload::aLedControllerLeadsNothing()
{
    TestProjectScenes scenes;
    const QString node = QStringLiteral("<KVLTLDEVICE KVLTLROLE=\"2\" KVLTLNAME=\"Node\" KVLTLTYPE=\"21\"/>");
    const QString led = QStringLiteral("<KVLTLDEVICE KVLTLROLE=\"0\" KVLTLNAME=\"Led\"><SLAVE_DEVICES>%1</SLAVE_DEVICES>"
                                       "</KVLTLDEVICE>")
                            .arg(node);
    // The announced 2 is right although one controller stands directly in the list: a controller
    // that follows another is part of the configuration's own device list too. The node is not.
    const QString body = QStringLiteral("<KVLTLDEVICES KVLTLNB=\"2\">%1</KVLTLDEVICES>")
                             .arg(saLoadController(QString(), QStringLiteral("<SLAVE_DEVICES>%1</SLAVE_DEVICES>").arg(led)));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\"Led\" follows \"Ctl\" and cannot lead \"Node\"")));
    bool ok = false;
    std::unique_ptr<CSAConfig> config =
        standalonetest::configFromBytes(standalonetest::configDocument(body), &scenes, &ok);
    // Refusing the node is not a failed load. The warning is the one sign of it, and both
    // controllers are there.
    QVERIFY(ok);
    QCOMPARE(config->deviceCount(), 2);
    auto *follower = dynamic_cast<CSAControllerDevice *>(config->deviceAt(1));
    QVERIFY(follower);
    QCOMPARE(follower->leaderDevice(), config->deviceAt(0));
    QCOMPARE(follower->followerCount(), 0);
}

// Each level of the file gets a child element the loader does not know: entry, page, node, touch
// panel, controller and configuration. They have to be saved again, and skipping over them must
// leave the reader in the right place for the known elements that follow.
void tst_saconfigload::unknownChildElementsAreKept()
{
    TestProjectScenes scenes;
    CArea *zone = scenes.addZone(QStringLiteral("Z"));
    CScene *known = scenes.addScene(QStringLiteral("Known"), zone);
    const QString entry = QStringLiteral("<KVLTLSCENE KVLUID=\"e1\" KVLTLTARGET=\"%1\"><ENTRYEXTRA n=\"1\"/></KVLTLSCENE>")
                              .arg(known->getUuid());
    // MIXED interleaves text, child elements and an XML comment, so it exercises the keeping of
    // content whose order matters. It takes part in the byte comparison at the end.
    const QString page = QStringLiteral("<KVLTLPAGE KVLUID=\"p1\" KVLTLNAME=\"A\"><KVLTLSCENES KVLTLNB=\"1\">%1"
                                        "</KVLTLSCENES><PAGEEXTRA>text</PAGEEXTRA><MIXED>a<B/>b<!--c--><C>d</C></MIXED></KVLTLPAGE>")
                             .arg(entry);
    // Holds two sibling followers, a node with role 2 and a touch panel with role 1, each with its
    // own unknown child.
    const QString node = QStringLiteral("<KVLTLDEVICE KVLTLROLE=\"2\" KVLTLNAME=\"Node\" KVLTLTYPE=\"21\">"
                                        "<NODEEXTRA/></KVLTLDEVICE><KVLTLDEVICE KVLTLROLE=\"1\" VERSION=\"2\">"
                                        "<TOUCH_PAGES/><PANELEXTRA/></KVLTLDEVICE>");
    const QString body =
        QStringLiteral("<KVLTLDEVICES KVLTLNB=\"1\">%1</KVLTLDEVICES><CONFIGEXTRA a=\"b\"/>")
            .arg(saLoadController(QString(), QStringLiteral("<KVLTLPAGES KVLTLNB=\"1\">%1</KVLTLPAGES><DEVICEEXTRA/>"
                                                            "<SLAVE_DEVICES>%2</SLAVE_DEVICES>")
                                                 .arg(page, node)));
    bool ok = false;
    std::unique_ptr<CSAConfig> config =
        standalonetest::configFromBytes(standalonetest::configDocument(body), &scenes, &ok);
    QVERIFY(ok);
    QCOMPARE(saLoadFirstController(*config)->entryCount(), 1);
    const QByteArray saved = standalonetest::configBytes(*config);
    // The element is also passed as the failure text, so a failing run names the one that was
    // lost.
    for (const char *kept : {"<ENTRYEXTRA n=\"1\"/>", "<PAGEEXTRA>text</PAGEEXTRA>", "<NODEEXTRA/>", "<DEVICEEXTRA/>", "<PANELEXTRA/>",
                             "<CONFIGEXTRA a=\"b\"/>"})
        QVERIFY2(saved.contains(kept), kept);
    std::unique_ptr<CSAConfig> again = standalonetest::configFromBytes(saved, &scenes, &ok);
    QVERIFY(ok);
    // A second pass must give the same bytes, which would fail if a kept element were written
    // twice or moved on each save.
    QCOMPARE(standalonetest::configBytes(*again), saved);
}

// The announced count decides over the content: with 0, the elements inside the list are ignored
// although they are valid. This is the opposite case to a count that is too high, where everything
// present is read.
void tst_saconfigload::aCountOfZeroReadsNothingOfTheList()
{
    TestProjectScenes scenes;
    const QString body =
        QStringLiteral("<KVLTLDEVICES KVLTLNB=\"1\">%1</KVLTLDEVICES>")
            .arg(saLoadController(QString(), QStringLiteral("<KVLTLUNIVERSES KVLTLNB=\"0\">%1</KVLTLUNIVERSES>"
                                                            "<KVLTLPAGES KVLTLNB=\"0\"><KVLTLPAGE KVLUID=\"p1\"/>"
                                                            "</KVLTLPAGES>")
                                                 .arg(saLoadUniverse(0, QString()))));
    std::unique_ptr<CSAConfig> config = standalonetest::configFromBytes(standalonetest::configDocument(body), &scenes);
    CSAControllerDevice *c = saLoadFirstController(*config);
    QVERIFY(c);
    QCOMPARE(c->universeCount(false), 0);
    QCOMPARE(c->pageCount(), 0);
    const QByteArray saved = standalonetest::configBytes(*config);
    // The space after the name matters here: it matches a universe element but not the list
    // element, which may still be written when empty.
    QVERIFY(!saved.contains("<KVLTLUNIVERSE "));
    QVERIFY(!saved.contains("<KVLTLPAGE "));
}

// References that lead nowhere must load without harm and answer with null or text for the user,
// covering a page's start entry, the targets of touch controls and the parameter of a variable.
void tst_saconfigload::missingReferencesStayUnresolved()
{
    TestProjectScenes scenes;
    CArea *zone = scenes.addZone(QStringLiteral("Z"));
    CScene *known = scenes.addScene(QStringLiteral("Known"), zone);
    const QString entry = QStringLiteral("<KVLTLSCENE KVLUID=\"e1\" KVLTLTARGET=\"%1\"/>").arg(known->getUuid());
    // The first control points to a page by an id that does not exist, the second to a scene by
    // zone index 7 and scene index 99, while the leader has one page with one entry.
    const QString panel =
        QStringLiteral("<KVLTLDEVICE KVLTLROLE=\"1\" VERSION=\"2\"><TOUCH_PAGES><TOUCHPAGE NAME=\"P\">"
                       "<TOUCHCONTROL TYPE=\"8\" KVLTARGET=\"8\" PAGE_ID=\"no-such-page\"/>"
                       "<TOUCHCONTROL TYPE=\"2\" KVLTARGET=\"0\" ZONE_INDEX=\"7\" SCENE_INDEX=\"99\"/>"
                       "</TOUCHPAGE></TOUCH_PAGES></KVLTLDEVICE>");
    const QString body =
        QStringLiteral("<KVLTLDEVICES KVLTLNB=\"1\">%1</KVLTLDEVICES>")
            .arg(saLoadController(QString(), QStringLiteral("<KVLTLPAGES KVLTLNB=\"1\"><KVLTLPAGE KVLUID=\"p1\" "
                                                            "KVLSASTARTSCENE=\"2\" KVLTARGET=\"no-such-entry\">"
                                                            "<KVLTLSCENES KVLTLNB=\"1\">%1</KVLTLSCENES></KVLTLPAGE>"
                                                            "</KVLTLPAGES><SLAVE_DEVICES>%2</SLAVE_DEVICES>")
                                                 .arg(entry, panel)));
    std::unique_ptr<CSAConfig> config = standalonetest::configFromBytes(standalonetest::configDocument(body), &scenes);
    CSAControllerDevice *c = saLoadFirstController(*config);
    QVERIFY(c);
    // The start mode 2 is kept even though the entry it should point to is not found. Mode and
    // entry are separate, so code that sees this mode still has to expect a null entry.
    QCOMPARE(c->pageAt(0)->startScene(), 2);
    QVERIFY(!c->pageAt(0)->startEntry());
    CSATouchDevice *t = c->touchDevices().first();
    const QList<CTouchControl *> &controls = t->pageAt(0)->controls();
    QCOMPARE(controls.size(), 2);
    QVERIFY(t->controlText(controls.at(0)).isEmpty());
    // Zone and scene beyond the leader's pages: no scene found.
    QCOMPARE(t->controlText(controls.at(1)), QStringLiteral("No scene Found"));
    QVERIFY(t->targetName(-1, -1).isEmpty());

    // No variable with this UUID exists. The parameter is marked as a variable, so its text is
    // looked up and not used literally: it shows as empty, and the expression is built with empty
    // brackets instead of the raw UUID.
    CSAVariable v(QStringLiteral("v"), CSAVariable::ActiveScene);
    CSAVariableSettings s;
    v.getSettings(s);
    s.parameters[0].text = QStringLiteral("missing-variable-uuid");
    s.parameters[0].isVariable = true;
    v.applySettings(s);
    QVERIFY(v.parameterText(0).isEmpty());
    // An index with no parameter behind it gives an empty text as well.
    QVERIFY(v.parameterText(5).isEmpty());
    QCOMPARE(v.value(), QStringLiteral("show_GetActiveSceneInZone()"));
}

// Runs the test with a QCoreApplication, so no display is needed. The moc include below belongs to
// it: a Q_OBJECT class defined in a source file needs its generated code compiled in the same
// file.
QTEST_GUILESS_MAIN(tst_saconfigload)
#include "tst_saconfigload.moc"
