/*
 * Runs Qt tests on scenes, scene lists, rack scenes and steps, mostly by writing an object to XML
 * in memory, reading it back and comparing. CScene::read takes the attributes and leaves the
 * reader on the start element, so the caller has to skip the rest, while CStep::read consumes its
 * whole element. Times built from one number count units of 40 ms, which is why the expected
 * values are multiples of 40. Scenes and fixtures sit on the stack, while fixture data and racks
 * are created with new and given to the scene or step that holds them.
 */
#include "CDmxFixtureData.h"
#include "CScene.h"
#include "CSceneWithRack.h"
#include "CScenes.h"
#include "CStep.h"
#include "SceneTestSupport.h"

#include <QtTest>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>

namespace {

// The writer is given no writeStartDocument, so the result is the bare element without an XML
// declaration. That is enough for readScene, which looks for the first start element.
QByteArray writeScene(CScene &scene)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    scene.write(&writer);
    return xml;
}

// Reads one scene from the first element of the text.
void readScene(CScene &scene, const QByteArray &xml)
{
    // QVERIFY returns from the function it stands in, so a failure here ends this helper and is
    // recorded, but the calling test still goes on to its own checks.
    QXmlStreamReader reader(xml);
    QVERIFY(reader.readNextStartElement());
    QVERIFY(scene.read(&reader));
}

// A scene whose setName is seen, to check that reading goes through it.
class NameTrackingScene : public CScene
{
public:
    // Records the value before handing it to the base, so the scene still ends up with the name.
    // The list grows by one per call, which lets a test see a missing call as well as a repeated
    // one.
    void setName(const QString &value) override
    {
        names.append(value);
        CScene::setName(value);
    }
    QStringList names;
};

} // namespace

// Qt Test runs the private slots as tests in the order they are declared. A slot ending in _data
// is not a test itself: it fills the table for the slot it is named after, which then runs once
// per row with a fresh scene.
class TestCScene : public QObject
{
    Q_OBJECT

private slots:
    void newSceneDefaults();
    void activation_data();
    void activation();
    void read_data();
    void read();
    void readGoesThroughSetName();
    void readLeavesReaderOnElement();
    void writeHoldsNameAndEnableOnly();
    void roundTrip_data();
    void roundTrip();
    void sceneListSkipsUnknownElements();
    void copyConstructor();
    void params();

    void scenesListBounds();
    void scenesInsertAndRemove();

    void rackSceneDuration();
    void rackSceneActivation_data();
    void rackSceneActivation();
    void rackSceneRackList();
    void rackSceneCopyHasNoRacks();

    void stepRoundTrip();
    void stepReadSkipsUnknownAndBadCounts();
    void stepCopyIsDeep();
    void stepModifiedMark();
};

void TestCScene::newSceneDefaults()
{
    CScene scene;
    QCOMPARE(scene.getName(), QStringLiteral("New Scene"));
    QVERIFY(scene.isEnabled());
    QCOMPARE(scene.getState(), 0);
    QCOMPARE(scene.getFadeState(), 0);
    QVERIFY(!scene.isSilent());
    QCOMPARE(scene.getFadeIn().totalMsecs(), 0);
    QCOMPARE(scene.getFadeOut().totalMsecs(), 0);
    QCOMPARE(scene.getFadeInProgress().totalMsecs(), 0);
    QCOMPARE(scene.getFadeOutProgress().totalMsecs(), 0);
    QCOMPARE(scene.getCurrentTime().totalMsecs(), 0);
    QCOMPARE(scene.getDuration().totalMsecs(), 0);
    QVERIFY(!scene.getColor().isValid());
    QCOMPARE(scene.getAttributeValue(), 0);
    QVERIFY(scene.getFixtureDatas().isEmpty());
    QVERIFY(scene.getShow() == nullptr);
    QVERIFY(scene.getMediaPath().isEmpty());
    QVERIFY(!scene.getUuid().isEmpty());
    // A scene can be found by its uuid from construction on. The cast gives both sides of QCOMPARE
    // the same pointer type, which the macro needs.
    QCOMPARE(QKvlUuidManager::findObject(scene.getUuid()), static_cast<QKvlUuidManager *>(&scene));

    scene.setCurrentTime(KVLTime(7));
    // One unit is 40 ms, so 7 units read back as 7 * 40 = 280.
    QCOMPARE(scene.getCurrentTime().totalMsecs(), 280);
}

void TestCScene::activation_data()
{
    QTest::addColumn<QString>("calls"); // a = activate, d = deactivate
    QTest::addColumn<int>("state");

    // Activation is a flag and not a counter: "aa" still gives state 1, and one "d" after any
    // number of "a" would bring it back to 0.
    QTest::newRow("deactivate while inactive") << "d" << 0;
    QTest::newRow("activate") << "a" << 1;
    QTest::newRow("activate twice") << "aa" << 1;
    QTest::newRow("activate then deactivate") << "ad" << 0;
    QTest::newRow("deactivate twice after activate") << "add" << 0;
    QTest::newRow("reactivate") << "ada" << 1;
}

void TestCScene::activation()
{
    QFETCH(QString, calls);
    QFETCH(int, state);

    CScene scene;
    for (const QChar c : calls) {
        if (c == QLatin1Char('a'))
            scene.activate();
        else
            scene.deactivate();
    }
    QCOMPARE(scene.getState(), state);
}

void TestCScene::read_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("enabled") << QByteArray("<SCENE NAME=\"Intro\" ENABLE=\"1\"/>") << "Intro" << true;
    QTest::newRow("disabled") << QByteArray("<SCENE NAME=\"Intro\" ENABLE=\"0\"/>") << "Intro" << false;
    // ENABLE is read as a number and whatever is not zero counts as true, so 2 and -1 enable the
    // scene just as 1 does.
    QTest::newRow("enable 2") << QByteArray("<SCENE NAME=\"Intro\" ENABLE=\"2\"/>") << "Intro" << true;
    QTest::newRow("enable negative") << QByteArray("<SCENE NAME=\"Intro\" ENABLE=\"-1\"/>") << "Intro" << true;
    // A missing, empty or non-numeric ENABLE reads as 0 and disables the scene, although a newly
    // built scene is enabled. Reading therefore sets the flag in each case and does not fall back
    // on the constructor's default.
    QTest::newRow("enable missing") << QByteArray("<SCENE NAME=\"Intro\"/>") << "Intro" << false;
    QTest::newRow("enable not a number") << QByteArray("<SCENE NAME=\"Intro\" ENABLE=\"yes\"/>") << "Intro"
                                         << false;
    QTest::newRow("enable empty") << QByteArray("<SCENE NAME=\"Intro\" ENABLE=\"\"/>") << "Intro" << false;
    // Without NAME the scene gets an empty name; the default "New Scene" does not survive the
    // read.
    QTest::newRow("name missing") << QByteArray("<SCENE ENABLE=\"1\"/>") << "" << true;
    QTest::newRow("escaped name") << QByteArray("<SCENE NAME=\"A &amp; B &lt;1&gt;\" ENABLE=\"1\"/>")
                                  << "A & B <1>" << true;
    QTest::newRow("unknown attributes") << QByteArray("<SCENE FOO=\"3\" NAME=\"X\" KVLTLFADEIN=\"9\" ENABLE=\"1\"/>")
                                        << "X" << true;
}

void TestCScene::read()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, name);
    QFETCH(bool, enabled);

    CScene scene;
    // Start from the opposite flag so that a read that does nothing fails.
    scene.setEnabled(!enabled);
    readScene(scene, xml);
    QCOMPARE(scene.getName(), name);
    QCOMPARE(scene.isEnabled(), enabled);
}

void TestCScene::readGoesThroughSetName()
{
    NameTrackingScene scene;
    readScene(scene, "<SCENE NAME=\"Chase\" ENABLE=\"1\"/>");
    // Comparing the whole list demands exactly one call with the final name. A read that wrote the
    // member directly would leave it empty, and a reset before the real name would add an entry.
    QCOMPARE(scene.names, QStringList{QStringLiteral("Chase")});
}

void TestCScene::readLeavesReaderOnElement()
{
    QXmlStreamReader reader(QByteArray("<SCENE NAME=\"A\" ENABLE=\"1\"><UNKNOWN X=\"1\"><DEEP/></UNKNOWN></SCENE>"));
    QVERIFY(reader.readNextStartElement());
    CScene scene;
    QVERIFY(scene.read(&reader));
    // read() has taken the attributes but has not moved on. List readers depend on this: they call
    // skipCurrentElement() after read(), and that must start from the scene's own start element to
    // end at its own end element.
    QVERIFY(reader.isStartElement());
    QCOMPARE(reader.name(), QLatin1String("SCENE"));
    // The caller skips whatever the element holds.
    reader.skipCurrentElement();
    QVERIFY(!reader.hasError());
    QCOMPARE(scene.getName(), QStringLiteral("A"));
}

void TestCScene::writeHoldsNameAndEnableOnly()
{
    CScene scene;
    scene.setName(QStringLiteral("Finale"));
    scene.setEnabled(false);
    // Colour, fades, attribute value and media path are set to non-default values so that the
    // attribute count below would rise if the base scene wrote one of them.
    scene.setColor(Qt::red);
    scene.setFadeIn(KVLTime(25));
    scene.setFadeOut(KVLTime(50));
    scene.setAttributeValue(12);
    scene.setMediaPath(QStringLiteral("/tmp/a.mp3"));

    const QByteArray xml = writeScene(scene);
    QXmlStreamReader reader(xml);
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.name(), QLatin1String("SCENE"));
    const QXmlStreamAttributes attributes = reader.attributes();
    QCOMPARE(attributes.size(), 2);
    QCOMPARE(attributes.value(QLatin1String("NAME")), QLatin1String("Finale"));
    QCOMPARE(attributes.value(QLatin1String("ENABLE")), QLatin1String("0"));
    // No content.
    QVERIFY(!reader.readNextStartElement());
    // readNextStartElement() returned false because it met the end of the parent element, which is
    // SCENE itself, so the element had no children.
    QVERIFY(reader.isEndElement());
    QCOMPARE(reader.name(), QLatin1String("SCENE"));
}

void TestCScene::roundTrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("plain") << "Intro" << true;
    QTest::newRow("disabled") << "Outro" << false;
    QTest::newRow("markup characters") << "<a & \"b\" 'c'>" << true;
    // The last character lies outside the basic plane and takes two QChar units, so this row also
    // covers surrogate pairs on their way through UTF-8.
    QTest::newRow("non-latin") << QStringLiteral("Szene \u00e9\u4e2d\U0001F600") << true;
    QTest::newRow("blanks kept") << "  padded  " << false;
    QTest::newRow("empty") << "" << true;
}

void TestCScene::roundTrip()
{
    QFETCH(QString, name);
    QFETCH(bool, enabled);

    CScene original;
    original.setName(name);
    original.setEnabled(enabled);
    original.setColor(Qt::blue);
    original.setFadeIn(KVLTime(10));

    CScene copy;
    readScene(copy, writeScene(original));
    QCOMPARE(copy.getName(), name);
    QCOMPARE(copy.isEnabled(), enabled);
    // Colour and times are the derived scenes' business, not the base element's.
    QVERIFY(!copy.getColor().isValid());
    // The original had 10 units, or 400 ms; the copy still shows its own default of 0, as the fade
    // is not part of what was written.
    QCOMPARE(copy.getFadeIn().totalMsecs(), 0);
}

void TestCScene::sceneListSkipsUnknownElements()
{
    QByteArray xml;
    {
        // The block ends the writer and both scenes before the bytes are read, so nothing but the
        // text links the two halves of the test.
        QXmlStreamWriter writer(&xml);
        writer.writeStartDocument();
        writer.writeStartElement(QStringLiteral("SCENES"));
        CScene a;
        a.setName(QStringLiteral("A"));
        a.write(&writer);
        writer.writeStartElement(QStringLiteral("SOMETHINGNEW"));
        writer.writeEmptyElement(QStringLiteral("SCENE")); // nested: not a scene of the list
        writer.writeEndElement();
        CScene b;
        b.setName(QStringLiteral("B"));
        b.setEnabled(false);
        b.write(&writer);
        writer.writeEndElement();
        writer.writeEndDocument();
    }

    QXmlStreamReader reader(xml);
    QVERIFY(reader.readNextStartElement());
    std::vector<std::unique_ptr<CScene>> scenes;
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("SCENE")) {
            auto scene = std::make_unique<CScene>();
            QVERIFY(scene->read(&reader));
            scenes.push_back(std::move(scene));
        }
        // Needed for known and unknown children alike. After scene A the reader still stands on
        // its start, and without the skip the next call would meet A's end and stop the loop after
        // one scene. After SOMETHINGNEW it would step inside and count the nested SCENE as a third
        // one.
        reader.skipCurrentElement();
    }
    QVERIFY(!reader.hasError());
    QCOMPARE(int(scenes.size()), 2);
    QCOMPARE(scenes[0]->getName(), QStringLiteral("A"));
    QVERIFY(scenes[0]->isEnabled());
    QCOMPARE(scenes[1]->getName(), QStringLiteral("B"));
    QVERIFY(!scenes[1]->isEnabled());
}

void TestCScene::copyConstructor()
{
    // Declared before the scene and so destroyed after it, because the scene's data refers to this
    // fixture until the end.
    PlainTestFixture fixture;
    // Its address serves as a show pointer that can be compared but must not be followed, since no
    // show lives there.
    int marker = 0;
    CScene original;
    original.setName(QStringLiteral("Source"));
    original.setEnabled(false);
    original.setColor(QColor(10, 20, 30));
    // The four times differ from each other, so a copy that mixed up two fields would be noticed:
    // 3, 4, 5 and 6 units must come back as 120, 160, 200 and 240 ms.
    original.setFadeIn(KVLTime(3));
    original.setFadeOut(KVLTime(4));
    original.setFadeInProgress(KVLTime(5));
    original.setFadeOutProgress(KVLTime(6));
    original.setAttributeValue(-77);
    original.setShow(reinterpret_cast<CShowWithScene *>(&marker));
    original.setMediaPath(QStringLiteral("clip.mp4"));
    original.setCurrentTime(KVLTime(100));
    original.setFadeState(2);
    original.setSilent(true);
    original.activate();
    CDmxFixtureData *data = new CDmxFixtureData(&fixture);
    original.getFixtureDatas().insert(&fixture, data);

    {
        // The copy lives in a block of its own so that its destructor has run before the
        // original's data is looked at again.
        CScene copy(original);
        // The uuid identifies one object, so a copy must get a new one; otherwise a lookup by uuid
        // could not tell the two scenes apart.
        QVERIFY(copy.getUuid() != original.getUuid());
        QCOMPARE(copy.getName(), QStringLiteral("Source"));
        QVERIFY(!copy.isEnabled());
        QCOMPARE(copy.getColor(), QColor(10, 20, 30));
        QCOMPARE(copy.getFadeIn().totalMsecs(), 120);
        QCOMPARE(copy.getFadeOut().totalMsecs(), 160);
        QCOMPARE(copy.getFadeInProgress().totalMsecs(), 200);
        QCOMPARE(copy.getFadeOutProgress().totalMsecs(), 240);
        QCOMPARE(copy.getAttributeValue(), -77);
        QVERIFY(copy.getShow() == original.getShow());
        // Play state starts afresh.
        QCOMPARE(copy.getCurrentTime().totalMsecs(), 0);
        QCOMPARE(copy.getState(), 0);
        QCOMPARE(copy.getFadeState(), 0);
        QVERIFY(!copy.isSilent());
        QVERIFY(copy.getMediaPath().isEmpty());
        // The fixture data is a copy of its own.
        QCOMPARE(copy.getFixtureDatas().size(), 1);
        CDmxFixtureData *copied = copy.getFixtureDatas().value(&fixture);
        QVERIFY(copied);
        QVERIFY(copied != data);
        QVERIFY(copied->getFixture() == &fixture);
    }
    // The copy freed only its own data.
    QVERIFY(original.getFixtureDatas().value(&fixture) == data);
    // Follows the pointer after the copy is gone. Had both maps held the same data object, the
    // copy's destructor would have freed it and this would read dead memory.
    QVERIFY(data->getFixture() == &fixture);
}

void TestCScene::params()
{
    CScene scene;
    CScene::Params params;
    params.enabled = false;
    params.name = QStringLiteral("Blue wash");
    params.color = QColor(Qt::blue);
    // With three arguments the last two are seconds and milliseconds: (0, 2, 0) is 2000 ms and (0,
    // 3, 500) is 3500 ms.
    params.fadeIn = KVLTime(0, 2, 0);
    params.fadeOut = KVLTime(0, 3, 500);
    scene.setParams(params);

    QVERIFY(scene.getParams() == params);
    QCOMPARE(scene.getName(), params.name);
    QVERIFY(!scene.isEnabled());
    QCOMPARE(scene.getColor(), QColor(Qt::blue));
    QCOMPARE(scene.getFadeIn().totalMsecs(), 2000);
    QCOMPARE(scene.getFadeOut().totalMsecs(), 3500);

    CScene::Params other = params;
    // 20 ms more than before, half of one 40 ms unit, so the comparison has to work on a finer
    // scale than whole units.
    other.fadeOut = KVLTime(0, 3, 520);
    QVERIFY(other != params);
}

void TestCScene::scenesListBounds()
{
    // The scenes are on the stack, so the list must hold plain pointers and not delete them. It is
    // declared after them and thus goes first.
    CScene a, b;
    CScenes list;
    QVERIFY(list.at(0) == nullptr);
    list.append(&a);
    list.append(&b);
    QCOMPARE(list.count(), 2);
    // An index outside 0 to count - 1 yields null and not an error; with two scenes that means -1
    // and 2.
    QVERIFY(list.at(-1) == nullptr);
    QVERIFY(list.at(list.count()) == nullptr);
    QVERIFY(list.at(0) == &a);
    QVERIFY(list.at(1) == &b);
}

void TestCScene::scenesInsertAndRemove()
{
    CScene a, b, c, d;
    CScenes list;
    list.append(&a);
    list.insert(0, &b);          // b a
    list.insert(2, &c);          // b a c   (at the end)
    list.insert(99, &d);         // past the end appends
    list.insert(-5, &d);         // negative appends as well
    // The list is now b a c d d. The same scene may be in it twice, as insert does not look for
    // duplicates.
    QCOMPARE(list.count(), 5);
    QVERIFY(list.at(0) == &b);
    QVERIFY(list.at(1) == &a);
    QVERIFY(list.at(2) == &c);
    QVERIFY(list.at(3) == &d);
    QVERIFY(list.at(4) == &d);

    // Leaves b a c d, so position 3 still holds d.
    list.remove(&d); // first occurrence only
    QCOMPARE(list.count(), 4);
    QVERIFY(list.at(3) == &d);

    CScene stranger;
    list.remove(&stranger);
    list.removeAt(-1);
    // With four entries the last valid index is 3, so 4 is out of range and ignored, as are -1 and
    // a scene that is not in the list.
    list.removeAt(4);
    QCOMPARE(list.count(), 4);

    list.removeAt(0);
    QVERIFY(list.at(0) == &a);
    QCOMPARE(list.count(), 3);
}

void TestCScene::rackSceneDuration()
{
    CSceneWithRack scene;
    // Without racks the scene still lasts one unit of 40 ms and not 0.
    QCOMPARE(scene.getDuration().totalMsecs(), 40);
    scene.insertRack(new RecordingRack(50));
    scene.insertRack(new RecordingRack(7));
    // The first rack sets the length: 50 * 40 = 2000 ms. The rack of 7 behind it neither adds to
    // this nor shortens it.
    QCOMPARE(scene.getDuration().totalMsecs(), 2000);
    // A rack put in front governs the length.
    scene.insertRack(new RecordingRack(7), 0);
    QCOMPARE(scene.getDuration().totalMsecs(), 280);
}

void TestCScene::rackSceneActivation_data()
{
    QTest::addColumn<bool>("silent");
    QTest::addColumn<int>("activations");

    QTest::newRow("audible") << false << 1;
    QTest::newRow("silent") << true << 0;
}

void TestCScene::rackSceneActivation()
{
    QFETCH(bool, silent);
    QFETCH(int, activations);

    CSceneWithRack scene;
    auto *first = new RecordingRack;
    auto *second = new RecordingRack;
    scene.insertRack(first);
    scene.insertRack(second);
    scene.setSilent(silent);

    scene.activate();
    // A silent scene is still playing as far as its state goes; being silent just keeps the racks
    // from being called.
    QCOMPARE(scene.getState(), 1);
    QCOMPARE(first->ticks, activations);
    QCOMPARE(second->ticks, activations);

    // Stopping leaves the playing state first, so the racks hear nothing.
    scene.deactivate();
    QCOMPARE(scene.getState(), 0);
    QCOMPARE(first->ticks, activations);
    QCOMPARE(second->ticks, activations);
}

void TestCScene::rackSceneRackList()
{
    CSceneWithRack scene;
    QVERIFY(scene.getRack(0) == nullptr);
    QVERIFY(scene.getRack(-1) == nullptr);
    auto *a = new RecordingRack;
    auto *b = new RecordingRack;
    scene.insertRack(a, 5); // past the end appends
    scene.insertRack(b, 0);
    // A null rack is dropped without taking up a position, so the count below is 2 and not 3.
    scene.insertRack(nullptr);
    QCOMPARE(scene.getNumberOfRacks(), 2);
    QVERIFY(scene.getRack(0) == b);
    QVERIFY(scene.getRack(1) == a);
    QVERIFY(scene.getRack(2) == nullptr);

    // removeRack takes the rack out but does not destroy it, so whoever removes it must delete it.
    // Racks that stay in the scene are not deleted by these tests.
    scene.removeRack(b);
    QCOMPARE(scene.getNumberOfRacks(), 1);
    delete b; // handed back to the caller
}

void TestCScene::rackSceneCopyHasNoRacks()
{
    CSceneWithRack scene;
    scene.setName(QStringLiteral("Racked"));
    scene.insertRack(new RecordingRack(10));
    CSceneWithRack copy(scene);
    QCOMPARE(copy.getName(), QStringLiteral("Racked"));
    QCOMPARE(copy.getNumberOfRacks(), 0);
    // The source would last 10 * 40 = 400 ms; the copy has no rack to take a length from and falls
    // back to one unit.
    QCOMPARE(copy.getDuration().totalMsecs(), 40);
}

namespace {

// In contrast to writeScene this produces a full document with an XML declaration, which
// readNextStartElement() passes over on its way to STEP.
QByteArray writeStep(const CStep &step)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartDocument();
    step.write(&writer);
    writer.writeEndDocument();
    return xml;
}

} // namespace

void TestCScene::stepRoundTrip()
{
    PlainTestFixture f1;
    PlainTestFixture f2;
    CStep step;
    step.getFixtureDatas().insert(&f1, new CDmxFixtureData(&f1));
    step.getFixtureDatas().insert(&f2, new CDmxFixtureData(&f2));

    const QByteArray xml = writeStep(step);
    QXmlStreamReader reader(xml);
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.name(), QLatin1String("STEP"));

    CStep copy;
    QVERIFY(copy.read(&reader));
    // CStep::read ends on the end element, so the caller must not call skipCurrentElement()
    // afterwards as it does for a scene; that would skip the rest of the parent.
    QVERIFY(reader.isEndElement());
    QCOMPARE(reader.name(), QLatin1String("STEP"));
    const CFixtureDataMap &map = copy.fixtureDatas();
    QCOMPARE(map.size(), 2);
    // The map is keyed by fixture pointer, and the copy finds the same live objects from the text
    // alone. Both fixtures must therefore still exist when the step is read.
    QVERIFY(map.value(&f1) && map.value(&f1)->getFixture() == &f1);
    QVERIFY(map.value(&f2) && map.value(&f2)->getFixture() == &f2);
}

void TestCScene::stepReadSkipsUnknownAndBadCounts()
{
    PlainTestFixture f1;
    PlainTestFixture f2;
    CDmxFixtureData d1(&f1);
    CDmxFixtureData d2(&f2);
    QByteArray dataXml;
    {
        // Writes the two data elements without a document around them, so that the bytes can be
        // pasted into the middle of the hand-made text below.
        QXmlStreamWriter writer(&dataXml);
        d1.save(writer);
        d2.save(writer);
    }
    // NB claims five entries; two are there, one names no fixture, and
    // unknown elements sit inside the step and inside the data list.
    const QByteArray xml = "<?xml version=\"1.0\"?><ROOT><STEP WAITTIME=\"25\" FADETIME=\"0\">"
                           "<FUTURE A=\"1\"><FIXTUREDATAS NB=\"9\"/></FUTURE>"
                           "<FIXTUREDATAS NB=\"5\">"
        + dataXml
        + "<FIXTUREDATA FIXTURE=\"00000000-0000-0000-0000-000000000000\" DATA=\"\"/>"
          "<NOTDATA/>"
          "</FIXTUREDATAS><ALSOUNKNOWN/></STEP><AFTER/></ROOT>";

    QXmlStreamReader reader(xml);
    QVERIFY(reader.readNextStartElement()); // ROOT
    QVERIFY(reader.readNextStartElement()); // STEP
    CStep step;
    QVERIFY(step.read(&reader));
    QVERIFY(reader.isEndElement());
    QCOMPARE(reader.name(), QLatin1String("STEP"));
    // NB is no more than a claim: what counts is the entries that lead to a fixture, here 2. The
    // FIXTUREDATAS inside FUTURE is not taken for the step's own list.
    QCOMPARE(step.fixtureDatas().size(), 2);
    QVERIFY(step.fixtureDatas().contains(&f1));
    QVERIFY(step.fixtureDatas().contains(&f2));
    // The reader goes on with the element after the step.
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.name(), QLatin1String("AFTER"));
}

void TestCScene::stepCopyIsDeep()
{
    PlainTestFixture fixture;
    CStep step;
    CDmxFixtureData *data = new CDmxFixtureData(&fixture);
    step.getFixtureDatas().insert(&fixture, data);
    step.getDmxFrames().resize(2);
    {
        CStep copy(step);
        QCOMPARE(copy.fixtureDatas().size(), 1);
        QVERIFY(copy.fixtureDatas().value(&fixture) != data);
        // The frames are left behind: the source has 2, the copy starts with 0, while the fixture
        // data is duplicated.
        QCOMPARE(copy.getDmxFrames().count(), 0);
    }
    QVERIFY(step.fixtureDatas().value(&fixture) == data);
}

void TestCScene::stepModifiedMark()
{
    CStep step;
    QVERIFY(step.isModified());
    step.setModified(false);
    (void)step.fixtureDatas();
    // Looking through the const accessor leaves the mark alone.
    QVERIFY(!step.isModified());
    (void)step.getFixtureDatas();
    // The non-const accessor marks the step as soon as it is called, whether or not the map is
    // changed afterwards. Code that just looks should use fixtureDatas(), or the step will count
    // as modified.
    QVERIFY(step.isModified());
}

// The moc include that follows is needed because the class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_MAIN(TestCScene)
#include "tst_cscene.moc"
