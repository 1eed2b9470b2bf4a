// The DALI block rack: its action kinds, commands and targets, and the rack
// content in the project file.

#include "CBlockRackKinds.h"
#include "CBlockRackRegistry.h"
#include "CBlockRackWithDALI.h"
#include "CDaliActionKinds.h"
#include "CDaliGroupAddr.h"
#include "IDaliGroup.h"
#include "CTimeLineBlockArchi.h"
#include "QKvlUuidManager.h"
#include "sDaliCommand.h"

#include "StageTestSupport.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtTest>

#include <memory>

namespace {

// A DALI group stand-in: a registered object that reads as a DALI group.
class DaliRackTestGroup : public QKvlUuidManager, public IDaliGroup
{
public:
    QString daliGroupName() const override { return QStringLiteral("Test group"); }
    // The reference points into this object, so it holds only while the group lives; copies()
    // deletes a group on purpose.
    const CDaliGroupAddr &daliGroupAddress() const override { return address; }
    CDaliGroupAddr address;
};

// saveContent() writes just what belongs inside the rack's element, so the helper puts KVLRACK and
// RACKTYPE around it. No XML declaration is started, which lets newRack() compare the whole byte
// array.
QByteArray daliRackSave(CBlockRackWithDALI &rack)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartElement(QStringLiteral("KVLRACK"));
    writer.writeAttribute(QStringLiteral("RACKTYPE"), QStringLiteral("9"));
    rack.saveContent(writer);
    writer.writeEndElement();
    return xml;
}

// The reader must stand on the KVLRACK start tag before loadContent() runs. If the text is empty
// or malformed there, the result is false and the rack is not touched.
bool daliRackLoad(CBlockRackWithDALI &rack, const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    return reader.readNextStartElement() && rack.loadContent(reader);
}

} // namespace

class TstDaliRack : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the test slots. newRack() looks up type 9 in this registry, so the kinds must be
    // in it by then.
    void initTestCase() { CBlockRackKinds::registerAll(); }
    void newRack();
    void actionKinds_data();
    void actionKinds();
    void commandListRoundTrip();
    void commandCountMismatch();
    void paramsGrow();
    void unknownActionType();
    void olderSingleTargets();
    void targetCountMismatch();
    void copies();
    void commandEditing();
    void blockRoundTrip();
};

// Pins the state of a rack made without an action type: no action, and one target of type 4 on bus
// 0. The three numbers of sDaliTarget are saved as TYPE, INDEX and UNIVERS.
void TstDaliRack::newRack()
{
    QVERIFY(CBlockRackRegistry::isRegistered(9));
    std::unique_ptr<CBlockRack> made(CBlockRackRegistry::create(9, nullptr));
    // The registry returns the base type. The cast gives null if type 9 made some other rack, and
    // the check below stops the test before the pointer is used.
    auto *rack = dynamic_cast<CBlockRackWithDALI *>(made.get());
    QVERIFY(rack);
    QCOMPARE(rack->rackType(), 9);
    QCOMPARE(rack->displayName(), QStringLiteral("DALI"));
    QCOMPARE(rack->duration(), 40);
    QCOMPARE(rack->action(), nullptr);
    QCOMPARE(rack->targets(), QList<sDaliTarget>{sDaliTarget(4, 0, 0)});
    QCOMPARE(rack->targetCount(), 1);
    // Saved at once: one target list with a single bus target.
    QCOMPARE(daliRackSave(*rack),
             QByteArray("<KVLRACK RACKTYPE=\"9\"><TARGETS NB=\"1\"><TARGET TYPE=\"4\" INDEX=\"0\" UNIVERS=\"0\"/>"
                        "</TARGETS></KVLRACK>"));
}

// A params value of -1 marks the types for which no action can be made; actionKinds() takes its
// short path for those rows.
void TstDaliRack::actionKinds_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("params");
    // Commands a new action makes from its zero parameters.
    QTest::addColumn<int>("commands");
    QTest::newRow("commands") << -1 << "Commands" << 0 << 0;
    QTest::newRow("on") << 0 << "On" << 3 << 1;
    QTest::newRow("off") << 1 << "Off" << 3 << 1;
    QTest::newRow("scene") << 2 << "Start scene" << 1 << 1;
    QTest::newRow("dimmer") << 3 << "Dimmer" << 5 << 1;
    QTest::newRow("colour") << 4 << "Color" << 11 << 7;
    QTest::newRow("fade") << 5 << "Fade" << 2 << 2;
    QTest::newRow("start-up") << 6 << "Startup Config" << 9 << 2;
    // The known types run from -1 to 6, so 7 and -2 try both edges just outside that range.
    QTest::newRow("unknown 7") << 7 << QString() << -1 << 0;
    QTest::newRow("unknown -2") << -2 << QString() << -1 << 0;
}

// The rack builds its action in the constructor from the type number. An unknown type leaves the
// rack without an action, and createAction() answers null for it as well.
void TstDaliRack::actionKinds()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(int, params);
    QFETCH(int, commands);
    CBlockRackWithDALI rack(nullptr, type);
    CDaliAction *action = rack.action();
    if (params < 0) {
        QCOMPARE(action, nullptr);
        QCOMPARE(rack.createAction(type), nullptr);
        return;
    }
    QVERIFY(action);
    QCOMPARE(action->presetType(), type);
    QCOMPARE(action->presetName(), name);
    // Expects as many zeros as the row says: {0} for "scene", an empty vector for "commands".
    QCOMPARE(action->params(), QVector<qint32>(params, 0));
    // The cast gives both sides the same pointer type and turns the rack's address into that of
    // its IDaliRack base, which can differ from the address of the whole object.
    QCOMPARE(action->rack(), static_cast<IDaliRack *>(&rack));
    QCOMPARE(action->commandCount(), commands);
    // Each made command carries the rack's targets.
    for (int i = 0; i < action->commandCount(); ++i)
        QCOMPARE(action->commandAt(i)->targets, rack.targets());
}

// Saves a list that mixes a plain value, a variable and a group target, loads it into an empty
// rack and expects the second save to equal the first.
void TstDaliRack::commandListRoundTrip()
{
    // Declared before the racks, so it is destroyed after them. It must also be alive while the
    // XML is loaded, because the target is stored by the group's uuid and has to be found again.
    DaliRackTestGroup group;
    CBlockRackWithDALI rack(nullptr, -1);
    CDaliAction *action = rack.action();
    sDaliTarget toGroup(2, 0, 1);
    toGroup.setGroup(&group);
    // After the targets come the id, the type and the value, saved as KVLID, TYPE and VALUE.
    // Without an index the command goes to the end.
    action->insertCommand(new sDaliCommand({sDaliTarget(4, 0, 2)}, 5, 0, 254));
    auto *variable = new sDaliCommand({toGroup}, 7, 8, 0);
    // With valueType 1 and a variable set, the command is saved with KVLVARIABLE in place of
    // VALUE.
    variable->valueType = 1;
    variable->variable = QStringLiteral("1b4e28ba-2fa1-11d2-883f-0016d3cca427");
    action->insertCommand(variable);
    // A variable command without a variable is written with its value.
    auto *noVariable = new sDaliCommand({}, 9, 6, 12);
    noVariable->valueType = 1;
    // Index 0 puts it before the two others, so the ids are saved in the order 9, 5, 7 and the
    // variable command ends at index 2.
    action->insertCommand(noVariable, 0);
    rack.setTargets({sDaliTarget(4, 0, 0), toGroup});

    const QByteArray xml = daliRackSave(rack);
    QVERIFY2(xml.contains("<KVLTLACTION TYPE=\"-1\"><COMMANDS NB=\"3\"><COMMAND KVLID=\"9\" TYPE=\"6\" VALUE=\"12\">"
                          "<TARGETS NB=\"0\"/></COMMAND>"),
             xml.constData());
    QVERIFY(xml.contains("<COMMAND KVLID=\"7\" TYPE=\"8\" KVLVARIABLE=\"1b4e28ba-2fa1-11d2-883f-0016d3cca427\">"));
    QVERIFY(xml.contains("<PARAMS NB=\"0\"/></KVLTLACTION><TARGETS NB=\"2\">"));
    QVERIFY(xml.contains("GROUP=\"" + group.getUuid().toUtf8() + "\""));

    // Starts without an action, so the action found after loading was made from the TYPE in the
    // XML.
    CBlockRackWithDALI back(nullptr);
    QVERIFY(daliRackLoad(back, xml));
    QVERIFY(back.action());
    QCOMPARE(back.action()->presetType(), -1);
    QCOMPARE(back.action()->commandCount(), 3);
    // The first command went out as a plain value and comes back with valueType 0 instead of 1.
    // That is why its fields are checked one by one and not against the original command.
    QCOMPARE(back.action()->commandAt(0)->valueType, 0);
    QCOMPARE(back.action()->commandAt(0)->value, 12);
    QCOMPARE(*back.action()->commandAt(1), *action->commandAt(1));
    QCOMPARE(*back.action()->commandAt(2), *variable);
    QCOMPARE(back.targets(), rack.targets());
    QCOMPARE(back.targetCount(), 2);
    QCOMPARE(daliRackSave(back), xml);
}

// NB promises three commands but two follow. load() reports failure, yet the two that were read
// stay in the action.
void TstDaliRack::commandCountMismatch()
{
    CBlockRackWithDALI rack(nullptr, -1);
    QXmlStreamReader reader(QByteArray("<KVLTLACTION TYPE=\"-1\"><COMMANDS NB=\"3\"><COMMAND KVLID=\"1\" VALUE=\"2\"/>"
                                       "<COMMAND KVLID=\"3\" VALUE=\"4\"/></COMMANDS></KVLTLACTION>"));
    QVERIFY(reader.readNextStartElement());
    // Has to come before the call that logs. QtTest also fails the test if the expected message
    // does not appear, so this checks the log line too.
    QTest::ignoreMessage(QtDebugMsg, "Wrong number of commands");
    QVERIFY(!rack.action()->load(reader));
    QCOMPARE(rack.action()->commandCount(), 2);
    QCOMPARE(rack.action()->commandAt(1)->id, 3);
}

// Type 4 starts with 11 parameters. Index 12 stretches the vector to 13, with index 11 left at 0,
// and index -1 is skipped. The three PARAM elements under NB="2" do not make the load fail, unlike
// a wrong count of commands or targets.
void TstDaliRack::paramsGrow()
{
    CBlockRackWithDALI rack(nullptr);
    const QByteArray xml("<KVLRACK RACKTYPE=\"9\"><KVLTLACTION TYPE=\"4\"><COMMANDS NB=\"0\"/><PARAMS NB=\"2\">"
                         "<PARAM INDEX=\"1\" VALUE=\"200\"/><PARAM INDEX=\"12\" VALUE=\"7\"/>"
                         "<PARAM INDEX=\"-1\" VALUE=\"9\"/></PARAMS></KVLTLACTION>"
                         "<TARGETS NB=\"0\"/></KVLRACK>");
    QVERIFY(daliRackLoad(rack, xml));
    QVERIFY(rack.action());
    QCOMPARE(rack.action()->presetType(), 4);
    QVector<qint32> expected(13, 0);
    expected[1] = 200;
    expected[12] = 7;
    QCOMPARE(rack.action()->params(), expected);
    // An empty list in the file replaces the bus target that a new rack starts with.
    QVERIFY(rack.targets().isEmpty());
    const QByteArray saved = daliRackSave(rack);
    // The saved NB is the real length of the vector, not the 2 that was read.
    QVERIFY2(saved.contains("<PARAMS NB=\"13\">"), saved.constData());
    QVERIFY(saved.contains("<PARAM INDEX=\"12\" VALUE=\"7\"/>"));
}

void TstDaliRack::unknownActionType()
{
    // An action of a type this program does not know keeps its commands as
    // a plain command list, with a log line; the rack never ends without
    // an action.
    CBlockRackWithDALI rack(nullptr, 0);
    // This action has no PARAMS element and still loads. The targets come after it, so reading
    // them correctly shows that the unknown action was read up to its end.
    const QByteArray xml("<KVLRACK RACKTYPE=\"9\"><KVLTLACTION TYPE=\"42\"><COMMANDS NB=\"1\">"
                         "<COMMAND KVLID=\"1\" VALUE=\"2\"/></COMMANDS></KVLTLACTION>"
                         "<TARGETS NB=\"1\"><TARGET TYPE=\"4\" INDEX=\"0\" UNIVERS=\"3\"/></TARGETS></KVLRACK>");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("DALI action type 42 unknown")));
    QVERIFY(daliRackLoad(rack, xml));
    QVERIFY(rack.action());
    QCOMPARE(rack.action()->presetType(), -1);
    QCOMPARE(rack.action()->commandCount(), 1);
    QCOMPARE(rack.action()->commandAt(0)->id, 1);
    QCOMPARE(rack.action()->commandAt(0)->value, 2);
    QCOMPARE(rack.targets(), QList<sDaliTarget>{sDaliTarget(4, 0, 3)});
    QCOMPARE(rack.targets().first().busIndex(), 3);
}

// TARGET elements may also stand directly in the rack, without a TARGETS list. The first one
// replaces the default target: two elements give two targets, not three. No action element is
// needed either.
void TstDaliRack::olderSingleTargets()
{
    CBlockRackWithDALI rack(nullptr);
    const QByteArray xml("<KVLRACK RACKTYPE=\"9\"><TARGET TYPE=\"4\" INDEX=\"0\" UNIVERS=\"1\"/>"
                         "<TARGET TYPE=\"1\" INDEX=\"0\" UNIVERS=\"0\" FIXTURE=\"no-such-gear\"/></KVLRACK>");
    QVERIFY(daliRackLoad(rack, xml));
    QCOMPARE(rack.targets().size(), 2);
    QCOMPARE(rack.targets().at(0), sDaliTarget(4, 0, 1));
    // A gear that is not registered leaves the reference empty.
    QCOMPARE(rack.targets().at(1).kind, 1);
    QVERIFY(rack.targets().at(1).fixture.isEmpty());
    // A target of kind 1 gives no bus index, although its UNIVERS is 0.
    QCOMPARE(rack.targets().at(1).busIndex(), -1);
}

// The list starts with a target on bus 9 to show that old content is dropped even when reading
// fails: what remains is the one target read, on bus 1.
void TstDaliRack::targetCountMismatch()
{
    QList<sDaliTarget> list{sDaliTarget(4, 0, 9)};
    QXmlStreamReader reader(QByteArray("<TARGETS NB=\"3\"><TARGET TYPE=\"4\" INDEX=\"0\" UNIVERS=\"1\"/></TARGETS>"));
    QVERIFY(reader.readNextStartElement());
    QTest::ignoreMessage(QtDebugMsg, "Wrong number of targets");
    QVERIFY(!readDaliTargets(list, reader));
    QCOMPARE(list, QList<sDaliTarget>{sDaliTarget(4, 0, 1)});
}

// A copied rack must own a separate action that points back to the copy; sharing one would leave
// two racks owning the same object.
void TstDaliRack::copies()
{
    // Held by pointer so that the test can destroy the group while the first rack still has a
    // target for it.
    auto group = std::make_unique<DaliRackTestGroup>();
    CBlockRackWithDALI rack(nullptr, 3);
    rack.action()->setParams({1, 2, 3, 4, 5});
    rack.action()->insertCommand(new sDaliCommand({}, 4, 0, 100));
    sDaliTarget toGroup(2, 0, 0);
    toGroup.setGroup(group.get());
    rack.setTargets({toGroup, sDaliTarget(4, 0, 1)});

    CBlockRackWithDALI copy(rack, nullptr);
    QVERIFY(copy.action() && copy.action() != rack.action());
    QCOMPARE(copy.action()->presetType(), 3);
    QCOMPARE(copy.action()->rack(), static_cast<IDaliRack *>(&copy));
    QCOMPARE(copy.action()->params(), QVector<qint32>({1, 2, 3, 4, 5}));
    // The copy's commands are made again from the parameters (the one
    // inserted by hand into a preset action is not among them).
    QCOMPARE(copy.action()->commandCount(), 5);
    QVERIFY(copy.action()->commandAt(0) != rack.action()->commandAt(0));
    QCOMPARE(copy.targets(), rack.targets());

    // Without an action the copy gets an empty command list; a group that
    // is gone is not carried into the copy.
    delete rack.setAction(nullptr);
    // Goes before the second copy is made, so copying has to notice the dead group and clear both
    // its stored id and its object pointer.
    group.reset();
    CBlockRackWithDALI second(rack, nullptr);
    QVERIFY(second.action());
    QCOMPARE(second.action()->presetType(), -1);
    QCOMPARE(second.action()->commandCount(), 0);
    QVERIFY(second.targets().at(0).group.isEmpty());
    QCOMPARE(second.targets().at(0).groupObject(), nullptr);
}

// Follows the order of three commands: inserting c at 1 gives a, c, b, and moving a to 2 gives c,
// b, a.
void TstDaliRack::commandEditing()
{
    CBlockRackWithDALI rack(nullptr, -1);
    CDaliAction *action = rack.action();
    auto *a = new sDaliCommand({}, 1, 0, 0);
    auto *b = new sDaliCommand({}, 2, 0, 0);
    auto *c = new sDaliCommand({}, 3, 0, 0);
    action->insertCommand(a);
    action->insertCommand(b);
    action->insertCommand(c, 1);
    QCOMPARE(action->indexOfCommand(c), 1);
    action->moveCommand(a, 2);
    QCOMPARE(action->commandAt(2), a);
    QCOMPARE(action->commandAt(0), c);
    // A null command is accepted and changes nothing.
    action->moveCommand(nullptr, 0);
    QCOMPARE(action->commandCount(), 3);
    // Inserting b again moves it to the end and does not list it twice: c, b, a becomes c, a, b.
    // So the removal finds it at 2 and leaves two commands.
    action->insertCommand(b);
    QCOMPARE(action->removeCommand(b), 2);
    QCOMPARE(action->commandCount(), 2);
    // removeCommand() takes the command out without deleting it, so the caller has to.
    delete b;
    // Replacing the action hands the old one back.
    CDaliAction *replacement = rack.createAction(1);
    std::unique_ptr<CDaliAction> old(rack.setAction(replacement));
    QCOMPARE(old.get(), action);
    QCOMPARE(rack.action(), replacement);
}

void TstDaliRack::blockRoundTrip()
{
    Stage stage;
    auto *block = new CTimeLineBlockArchi(stage.timeLine, 9);
    auto *rack = dynamic_cast<CBlockRackWithDALI *>(block->rack());
    QVERIFY(rack);
    QCOMPARE(block->name(), QStringLiteral("DALI command"));
    // setAction() returns the previous action to the caller; deleting the result is fine when
    // there was none, since deleting null does nothing.
    delete rack->setAction(rack->createAction(2));
    rack->action()->setParams({4});
    QByteArray xml;
    {
        QXmlStreamWriter writer(&xml);
        QVERIFY(block->save(writer));
    }
    // Saving through the block adds the duration to the rack's element, which saveContent() alone
    // does not write.
    QVERIFY2(xml.contains("<KVLRACK RACKTYPE=\"9\" KVLTLDURATION=\"40\"><KVLTLACTION TYPE=\"2\">"), xml.constData());

    // Built with rack type 1 so that loading has to replace the rack by one of the type named in
    // the XML.
    auto *back = new CTimeLineBlockArchi(stage.timeLine, 1);
    QXmlStreamReader reader(xml);
    QVERIFY(reader.readNextStartElement());
    QVERIFY(back->loadAttributes(reader));
    auto *backRack = dynamic_cast<CBlockRackWithDALI *>(back->rack());
    QVERIFY(backRack);
    QCOMPARE(backRack->action()->presetType(), 2);
    QCOMPARE(backRack->action()->params(), QVector<qint32>{4});
    QCOMPARE(backRack->targets(), QList<sDaliTarget>{sDaliTarget(4, 0, 0)});
    QCOMPARE(back->contentDuration(), 40);
    // Both blocks were built with a pointer to the stage's time line, so they go while the stage
    // is still there.
    delete back;
    delete block;
}

QTEST_GUILESS_MAIN(TstDaliRack)
#include "tst_dalirack.moc"
