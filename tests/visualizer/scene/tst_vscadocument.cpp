// The project and its document: the default room, save, load and save again
// giving the same bytes, damaged and cut documents failing with a message,
// bounds, missing profiles and the configuration values.

#include "VscaSceneTestSupport.h"

#include "../../common/core/XmlEncodingTestSupport.h"

#include "AddFixtureObjectCommand.h"
#include "CBoundingBox.h"
#include "CEngineObject.h"
#include "CEngineSettings.h"
#include "CVscaDocumentLimits.h"
#include "CVscaProjectDocument.h"
#include "KvlUndoStack.h"
#include "SMaterial.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

using namespace VscaTest;

namespace {

// Saves with a fixed program version, so that two saves of equal projects can be compared byte by
// byte. When the writer fails the result is empty, which then fails the caller's check on the
// bytes.
QByteArray documentTestSave(CVscaProject *project)
{
    QByteArray bytes;
    if (!CVscaProject::writeProjectXml(project, bytes, QStringLiteral("2.0.1")))
        return QByteArray();
    return bytes;
}

// Makes an empty project, without the default room, and makes it the current one. The callers
// never delete it: cleanup ends with destroyCurrent(). Once this has run, the tests stop using
// pointers into the project that was current before and look their objects up again.
CVscaProject *documentTestFresh()
{
    auto *project = new CVscaProject();
    CVscaProject::setCurrent(project);
    return project;
}

} // namespace

// Qt Test runs init() and cleanup() around each test, and around each row of a test with data, so
// a row starts with its own library folder, profile and empty project. The engine settings are a
// singleton and outlive that, so tests that compare them set them first.
class tst_VscaDocument : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void defaultRoom();
    // A slot ending in _data is no test of its own: Qt Test calls it once to collect the rows for
    // the slot of the same name, before init() has run for the first row. Such a slot must not use
    // the library or the current project.
    void roomFitsTheStageEdgeToEdge_data();
    void roomFitsTheStageEdgeToEdge();
    void saveLoadSaveGivesTheSameBytes();
    void documentShape();
    void damagedDocumentsFail_data();
    void damagedDocumentsFail();
    void cutInsideAFixtureLeavesNoFixture();
    void boundsOfADocument_data();
    void boundsOfADocument();
    void elementKindAndType_data();
    void elementKindAndType();
    void missingProfileAskedOnce();
    void topLevelFixtureWithFullPath();
    void profileReloadRebuildsParts();
    void configurationValues_data();
    void configurationValues();
    void numbersAreFiniteAndBounded_data();
    void numbersAreFiniteAndBounded();
    void saveFileReplacesOnlyWhole();
    void anotherEncodingReadsAndSavesAgain_data();
    void anotherEncodingReadsAndSavesAgain();
    void addFixtureCommand();

private:
    // Held by pointer so that init() can make a new library for a test and cleanup() can drop it
    // after the project is gone.
    std::unique_ptr<ShowTest::TempLibrary> library;
    // The full path of the saved profile, valid as long as the library of the running test.
    QString washPath;
};

// Runs before the test body makes its TestHost, so nothing here can count on that host's answers
// or recorded messages.
void tst_VscaDocument::init()
{
    // The library comes first: the profile is saved under a path relative to it, and washPath is
    // built from its folder.
    library = std::make_unique<ShowTest::TempLibrary>();
    // Three channels with one preset each, so a fixture takes three DMX addresses; pan and tilt
    // give it the motors that the reload test looks for.
    CFXLFixture *wash = profile(QStringLiteral("Spots/Wash.fxl2"),
                                {channel(7, {ranged(4, 0, 255, 0, 255)}), channel(1, {CFXLPreset::createPanPreset()}),
                                 channel(3, {CFXLPreset::createTiltPreset()})},
                                {QPointF(0, 0)}, 0);
    wash->panAmplitude = 540;
    wash->tiltAmplitude = 270;
    wash->sizeX = 40;
    wash->sizeY = 60;
    wash->sizeZ = 30;
    // If saving fails, Qt Test skips the test body, so no test runs against a missing profile.
    QVERIFY(wash->saveFile(QStringLiteral("Spots/Wash.fxl2")));
    // This object has served to write the file. The tests get their own through getFXLFixture(),
    // or through the document reader, from the file on disk.
    delete wash;
    washPath = library->path() + QStringLiteral("Spots/Wash.fxl2");
    clearUndoStack();
    documentTestFresh();
}

// The order matters: commands on the undo stack refer to fixtures of the project, so the stack is
// emptied while the project still exists, and the library folder goes last. The test's host is
// already destroyed by then, which leaves no host installed.
void tst_VscaDocument::cleanup()
{
    clearUndoStack();
    CVscaProject::destroyCurrent();
    library.reset();
}

void tst_VscaDocument::defaultRoom()
{
    TestHost host;
    CVscaProject *project = CVscaProject::current();
    // Set beforehand, so that the check for false further down shows that createNew() itself
    // clears the flag through the host.
    host.modified = true;
    project->createNew();
    // The objects list is flat: it holds the children of groups too, in document order, not just
    // the roots.
    QStringList roots;
    for (CVscaObject *o : project->objects)
        roots << o->name;
    // mid(0, 1) keeps just "Scene" of the first list, so eight names are expected: Scene,
    // Fixtures, floor, back, front, left, right, top.
    QCOMPARE(roots, (QStringList{"Scene", "floor", "back", "front", "left", "right", "top", "Fixtures"}.mid(0, 1)
                     + QStringList{"Fixtures", "floor", "back", "front", "left", "right", "top"}));
    // A wall stands at half the scene's height and half its depth: 250 and 500 here. The same rule
    // gives 400 and 500 below, once the scene is 800 high and 1000 deep.
    CVscaObject *back = project->findObjectByName(QStringLiteral("back"));
    QVERIFY(back);
    QCOMPARE(back->position, QVector3D(0, 250, 500));
    QCOMPARE(back->scale, QVector3D(1000, 1, 500));
    QVERIFY(!back->selectable);
    QVERIFY(!host.modified);
    // The room planes are the built-in plane model, shared by all six.
    QCOMPARE(project->modelCache.size(), 1);
    // Eight objects but six entries to draw: Scene and Fixtures have nothing to show themselves.
    QCOMPARE(project->drawList.size(), 6);
    // A hidden plane keeps its size when the scene size changes.
    CVscaObject *top = project->findObjectByName(QStringLiteral("top"));
    // Had it been fitted, the top would move up to the new height of 800; hidden, it stays at 500.
    top->visible = false;
    project->rebuildEngineLists();
    project->sceneSize = QVector3D(2000, 800, 1000);
    project->fitRoomToSceneSize();
    QCOMPARE(back->position, QVector3D(0, 400, 500));
    QCOMPARE(top->position, QVector3D(0, 500, 0));
}

// Both rows run the same checks. The second puts a save and a read between fitting the room and
// measuring it, so a size or position lost in the document shows up as a moved plane.
void tst_VscaDocument::roomFitsTheStageEdgeToEdge_data()
{
    QTest::addColumn<bool>("reopened");
    QTest::newRow("fitted") << false;
    QTest::newRow("saved and reopened") << true;
}

// A stage of 2000 x 500 x 1500: the floor, the top and the four walls meet
// edge to edge around it (the boxes the views draw, in whole scene units),
// and the floor keeps its material; the same once the project is saved and
// read again.
void tst_VscaDocument::roomFitsTheStageEdgeToEdge()
{
    QFETCH(bool, reopened);
    TestHost host;
    CVscaProject *project = CVscaProject::current();
    project->createNew();
    auto *floor = static_cast<CVscaObject3D *>(project->findObjectByName(QStringLiteral("floor")));
    QVERIFY(floor && floor->ownMaterial());
    // A value unlike what a new floor would be expected to have, set before the fitting, so the
    // later comparison shows that neither fitting nor reading replaces the material.
    floor->ownMaterial()->emissive = 12.5f;
    project->sceneSize = QVector3D(2000, 500, 1500);
    project->fitRoomToSceneSize();
    // The floor pointer belongs to the project that was saved, so after reading it is looked up
    // again in the new one.
    if (reopened) {
        const QByteArray saved = documentTestSave(project);
        project = documentTestFresh();
        QString error;
        QVERIFY2(CVscaProject::readProjectXml(project, saved, QStringLiteral("vsca2"), &error), qPrintable(error));
        floor = static_cast<CVscaObject3D *>(project->findObjectByName(QStringLiteral("floor")));
        QVERIFY(floor && floor->ownMaterial());
    }
    // Fitting or reading has just placed the planes, and the boxes are compared in scene units, so
    // the matrices are brought up to date before any box is taken.
    project->updateMatrices();
    QCOMPARE(floor->ownMaterial()->emissive, 12.5f);
    // Width and depth are centred on the origin and the height starts at 0: 2000 gives x from
    // -1000 to 1000, 1500 gives z from -750 to 750, 500 gives y from 0 to 500. A plane is flat, so
    // on one axis its minimum equals its maximum, as with z 750 for the back.
    const QMap<QString, QString> expected{
        {"floor", "-1000,0,-750 1000,0,750"}, {"top", "-1000,500,-750 1000,500,750"},
        {"back", "-1000,0,750 1000,500,750"}, {"front", "-1000,0,-750 1000,500,-750"},
        {"left", "-1000,0,-750 -1000,500,750"}, {"right", "1000,0,-750 1000,500,750"}};
    // Rounding to int takes away small float errors from the matrices, and a negative zero as
    // well, which would otherwise print differently from 0.
    auto text = [](const QVector3D &v) {
        return QStringLiteral("%1,%2,%3").arg(qRound(v.x())).arg(qRound(v.y())).arg(qRound(v.z()));
    };
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        CVscaObject *plane = project->findObjectByName(it.key());
        QVERIFY2(plane && plane->getEngineObject(), qPrintable(it.key()));
        const CBoundingBox box = plane->getEngineObject()->boundingBox(false, true);
        // The plane's name stands on both sides so that a failed comparison tells which plane is
        // off.
        QCOMPARE(it.key() + QLatin1Char(' ') + text(box.minimum()) + QLatin1Char(' ') + text(box.maximum()),
                 it.key() + QLatin1Char(' ') + it.value());
    }
}

// Sets values away from their defaults in the fixtures, a material and the camera, then compares
// the first save with the save of the project read from it. A value that is lost or altered in
// reading makes the second save differ, so even those without a check of their own, such as the
// inverted pan, are covered.
void tst_VscaDocument::saveLoadSaveGivesTheSameBytes()
{
    TestHost host;
    CVscaProject *project = CVscaProject::current();
    project->createNew();
    CFXLFixture *wash = project->getFXLFixture(washPath, 0);
    QVERIFY(wash);
    // Pushing the command also carries it out, so the three fixtures are in the project on the
    // next line. The stack keeps the command, which cleanup() clears.
    pushUndoCommand(new AddFixtureObjectCommand(wash, CDmxAddr(1, 1), 1, 3));
    QCOMPARE(project->getNumberOfFixtures(), 3);
    CVscaFixture *first = project->patchedFixtureObjects().first();
    first->filterColor = QColor(255, 128, 0);
    first->setInvertPan(true);
    auto *floor = static_cast<CVscaObject3D *>(project->findObjectByName(QStringLiteral("floor")));
    floor->ownMaterial()->emissive = 12.5f;
    // The camera belongs to the shared engine settings, not to the project, and a new project made
    // later in this test does not bring its own. The document stores it in its configuration.
    CEngineSettings::instance().camera()->offset = QVector3D(10, -150, 900);

    const QByteArray saved = documentTestSave(project);
    // Three fixtures of one profile: the profile is written once and the fixtures refer to it.
    // Motors are left out, since reading builds them again from the profile.
    QCOMPARE(saved.count("<FXLLIBRARY"), 1);
    QCOMPARE(saved.count("<FIXTURE "), 3);
    QVERIFY(!saved.contains("<MOTOR"));
    CVscaProject *loaded = documentTestFresh();
    QString error;
    QVERIFY2(CVscaProject::readProjectXml(loaded, saved, QStringLiteral("vsca2"), &error), qPrintable(error));
    QCOMPARE(loaded->getNumberOfFixtures(), 3);
    QCOMPARE(loaded->patchedFixtureObjects().first()->filterColor, QColor(255, 128, 0));
    const QByteArray again = documentTestSave(loaded);
    QCOMPARE(again, saved);
}

// Pins the parts of the format that other readers may depend on: the root's attributes and their
// order, the configuration as first child, and its attribute names in order. Changing any of them
// changes the file format.
void tst_VscaDocument::documentShape()
{
    TestHost host;
    CVscaProject *project = CVscaProject::current();
    // A profile no fixture uses is not written.
    QVERIFY(project->getFXLFixture(washPath, 0));
    const QByteArray bytes = documentTestSave(project);
    QVERIFY2(bytes.startsWith("<VSCA2FILE VERSION=\"3\" TYPE=\"VSCA2\" VERSION_SOFT=\"2.0.1\">"), bytes.left(80));
    QXmlStreamReader r(bytes);
    // The first call enters the root, the second its first child, so this also checks that nothing
    // is written ahead of the configuration.
    r.readNextStartElement();
    r.readNextStartElement();
    QCOMPARE(r.name().toString(), QStringLiteral("CONFIGURATION"));
    QStringList names;
    for (const QXmlStreamAttribute &a : r.attributes())
        names << a.name().toString();
    QCOMPARE(names, (QStringList{"AMBIENT", "BEAMS", "FOG", "QUALITY", "SCENESIZEX", "SCENESIZEY", "SCENESIZEZ",
                                 "CAMERAPOS", "CAMERAROT"}));
    // The profile is loaded but no fixture uses it, so its section is there and empty.
    QVERIFY(bytes.contains("<FIXTURES/>"));
}

void tst_VscaDocument::damagedDocumentsFail_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("message");

    // Well formed and readable: the rows below either damage it or keep it whole and change just
    // the suffix.
    const QByteArray good = R"(<VSCA2FILE VERSION="3"><CONFIGURATION SCENESIZEX="1" SCENESIZEY="2" SCENESIZEZ="3"/>
        <OBJECTS><OBJECT NAME="a" TYPE="0" VISIBLE="1"><OBJECT NAME="b" TYPE="0"/></OBJECT></OBJECTS></VSCA2FILE>)";
    // The last 40 characters are the three closing tags (9 + 10 + 12 = 31) and 9 more, so the text
    // ends inside the start tag of object "b", after its NAME.
    QTest::newRow("cut short") << good.left(good.size() - 40) << "vsca2" << "damaged or incomplete";
    QTest::newRow("not xml") << QByteArray("KvlCryptV4\x01\x02\x03") << "vsca2" << "damaged or incomplete";
    QTest::newRow("mismatched tags") << QByteArray("<VSCA2FILE><OBJECTS><OBJECT></OBJECTS></VSCA2FILE>") << "vsca2"
                                     << "damaged or incomplete";
    QTest::newRow("empty") << QByteArray() << "vsca2" << "damaged or incomplete";
    // The document itself is sound here. The unknown suffix alone makes it fail, and with a
    // different message from that of a damaged one.
    QTest::newRow("other kind") << good << "vscx" << "cannot be read";
}

void tst_VscaDocument::damagedDocumentsFail()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, suffix);
    QFETCH(QString, message);
    TestHost host;
    CVscaProject *project = CVscaProject::current();
    // Given a path first, so that the empty path afterwards shows that a failed read clears it.
    // Otherwise a later save could go over the file that could not be read.
    project->filePath = QStringLiteral("/shows/room.vsca2");
    QString error;
    QVERIFY(!CVscaProject::readProjectXml(project, bytes, suffix, &error));
    QVERIFY2(error.contains(message), qPrintable(error));
    QVERIFY(project->filePath.isEmpty());
    // A failed read must still undo what it began: the loading flag is down, and each beginBusy()
    // has had its endBusy(), which brings the depth back to 0.
    QVERIFY(!project->loading);
    QCOMPARE(host.busyDepth, 0);
    // TestHost records a message as its level, a space and the text, so this asks for a last
    // message of level 3.
    QVERIFY(host.logs.last().startsWith(QStringLiteral("3 ")));
}

// The fixture is complete and comes before the cut, so the reader may have made it by the time the
// error is found. The project must still end up empty: a failed read leaves no part of the
// document behind.
void tst_VscaDocument::cutInsideAFixtureLeavesNoFixture()
{
    TestHost host;
    const QByteArray bytes = "<VSCA2FILE VERSION=\"3\"><OBJECTS><OBJECT NAME=\"Fixtures\" TYPE=\"0\">"
                             "<FIXTURE NAME=\"w\" FXLNAME=\"Spots/Wash.fxl2\" FXLMODE=\"0\" ADDRESS=\"1\" UNIVERS=\"1\">"
                             "<BEAMS></BEAMS></FIXTURE><OBJECT NAME=\"x\" TYPE=\"0\"><OBJEC";
    CVscaProject *project = CVscaProject::current();
    QString error;
    QVERIFY(!CVscaProject::readProjectXml(project, bytes, QStringLiteral("vsca2"), &error));
    QCOMPARE(project->getNumberOfFixtures(), 0);
    QVERIFY(project->objects.isEmpty());
}

void tst_VscaDocument::boundsOfADocument_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    // As many objects are closed as opened, so the XML is well formed and the depth alone can be
    // what is refused.
    QByteArray deep = "<VSCA2FILE><OBJECTS>";
    for (int i = 0; i < CVscaDocumentLimits::maxDepth + 5; ++i)
        deep += "<OBJECT NAME=\"n\" TYPE=\"0\">";
    for (int i = 0; i < CVscaDocumentLimits::maxDepth + 5; ++i)
        deep += "</OBJECT>";
    deep += "</OBJECTS></VSCA2FILE>";
    QTest::newRow("nested too deeply") << deep << "nested too deeply";

    // These stand side by side in one group, so the depth stays small and the count is what is
    // exceeded. With the group itself the document holds maxObjects + 2 objects.
    QByteArray many = "<VSCA2FILE><OBJECTS><OBJECT NAME=\"g\" TYPE=\"0\">";
    for (int i = 0; i < CVscaDocumentLimits::maxObjects + 1; ++i)
        many += "<OBJECT/>";
    many += "</OBJECT></OBJECTS></VSCA2FILE>";
    QTest::newRow("too many objects") << many << "too many scene objects";
}

void tst_VscaDocument::boundsOfADocument()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    TestHost host;
    QString error;
    QVERIFY(!CVscaProject::readProjectXml(CVscaProject::current(), bytes, QStringLiteral("vsca2"), &error));
    QVERIFY2(error.contains(message), qPrintable(error));
}

// Four elements with ten types each give 40 rows. An empty type stands for no TYPE attribute,
// which is accepted; "99999999999" does not fit in 32 bits and "x" is no number, so neither may
// pass for a kind.
void tst_VscaDocument::elementKindAndType_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("kind");

    // Each element holds one kind; a TYPE naming another kind (or none of
    // them) is skipped with a message, wherever the element stands.
    const QList<QPair<QByteArray, int>> elements = {
        {"OBJECT", CVscaObject::Group}, {"OBJECT3D", CVscaObject::Object3D},
        {"MOTOR", CVscaObject::Motor}, {"FIXTURE", CVscaObject::Fixture}};
    const QStringList types = {"", "0", "1", "2", "3", "4", "5", "-1", "99999999999", "x"};
    for (const auto &e : elements) {
        for (const QString &t : types) {
            const QString label = t.isEmpty() ? QStringLiteral("none") : t;
            QTest::newRow(qPrintable(QStringLiteral("%1 TYPE %2").arg(QString::fromLatin1(e.first), label)))
                << e.first << t << e.second;
        }
    }
}

void tst_VscaDocument::elementKindAndType()
{
    QFETCH(QByteArray, element);
    QFETCH(QString, type);
    QFETCH(int, kind);
    TestHost host;
    host.answer = IVscaHost::No;
    // The kind's number comes from the enumeration, so the test follows it if the values change.
    const bool fits = type.isEmpty() || type == QString::number(kind);
    QByteArray attributes = "NAME=\"probe\" VISIBLE=\"1\"";
    if (!type.isEmpty())
        attributes += " TYPE=\"" + type.toLatin1() + "\"";
    // A fixture needs a profile that exists, and a 3D object a model; without them the element
    // could fail for a reason other than its type.
    if (element == "FIXTURE")
        attributes += " FXLNAME=\"Spots/Wash.fxl2\" FXLMODE=\"0\" ADDRESS=\"1\" UNIVERS=\"1\"";
    if (element == "OBJECT3D")
        attributes += " FILE3D=\":/library/plane.dae\"";
    const QByteArray probe = "<" + element + " " + attributes + "/>";
    // At the top of the objects and as the child of a group (where motors
    // are rebuilt, not read).
    const QByteArray bytes = "<VSCA2FILE VERSION=\"3\"><OBJECTS>" + probe + "<OBJECT NAME=\"group\" TYPE=\"0\">" + probe
                             + "</OBJECT><OBJECT NAME=\"after\" TYPE=\"0\"/></OBJECTS></VSCA2FILE>";
    CVscaProject *project = CVscaProject::current();
    QString error;
    QVERIFY2(CVscaProject::readProjectXml(project, bytes, QStringLiteral("vsca2"), &error), qPrintable(error));
    QList<CVscaObject *> probes;
    QStringList names;
    for (CVscaObject *o : project->objects) {
        if (o->name.startsWith(QLatin1String("probe")))
            probes << o;
        names << o->name;
    }
    // The flat objects list shows both probes when the type fits, the top one and the one in the
    // group. A motor counts once, as the nested one is passed over. With another type there are
    // none.
    const int expected = fits ? (element == "MOTOR" ? 1 : 2) : 0;
    QCOMPARE(probes.size(), expected);
    for (CVscaObject *o : probes) {
        QCOMPARE(o->getType(), kind);
        QVERIFY(o->getEngineObject());
    }
    // "after" shows that reading goes on behind a skipped element, and "group" that a skipped
    // child does not take its parent with it.
    QVERIFY(names.contains(QStringLiteral("after")));
    QVERIFY(names.contains(QStringLiteral("group")));
    // One message for each refused probe. The nested motor is passed over without one whatever its
    // type, so a motor of the wrong type gives a single message.
    const QStringList skipped = host.logs.filter(QStringLiteral("Skipped the scene object \"probe\""));
    QCOMPARE(skipped.size(), fits ? 0 : (element == "MOTOR" ? 1 : 2));
    // What was read is written back as read.
    const QByteArray again = documentTestSave(project);
    QCOMPARE(again.count("NAME=\"probe\""), expected);
}

// A missing profile is no error: the read succeeds, the fixtures that need it are left out and the
// rest of the document is kept.
void tst_VscaDocument::missingProfileAskedOnce()
{
    TestHost host;
    host.answer = IVscaHost::No;
    const QByteArray bytes = R"(<VSCA2FILE VERSION="3"><OBJECTS>
        <OBJECT NAME="Fixtures" TYPE="0" VISIBLE="1">
          <FIXTURE NAME="x" FXLNAME="Spots/Gone.fxl2" FXLMODE="0" ADDRESS="1" UNIVERS="1"><BEAMS/></FIXTURE>
          <FIXTURE NAME="y" FXLNAME="Spots/Gone.fxl2" FXLMODE="0" ADDRESS="9" UNIVERS="1"><BEAMS></BEAMS></FIXTURE>
          <OBJECT NAME="after" TYPE="0" VISIBLE="1"/>
        </OBJECT>
        <FIXTURE NAME="z" FXLNAME="/no/such/Gone.fxl2" FXLMODE="0" ADDRESS="1" UNIVERS="1"/>
        </OBJECTS></VSCA2FILE>)";
    CVscaProject *project = CVscaProject::current();
    QString error;
    QVERIFY2(CVscaProject::readProjectXml(project, bytes, QStringLiteral("vsca2"), &error), qPrintable(error));
    QCOMPARE(project->getNumberOfFixtures(), 0);
    // Three fixtures but two questions: "x" and "y" name the same file and share one answer, while
    // "z" names another by its full path.
    QCOMPARE(host.questions.size(), 2);
    QStringList names;
    for (CVscaObject *o : project->objects)
        names << o->name;
    // "after" follows two fixtures left out, one with an empty BEAMS element and one with an
    // opened and closed one. It is found because skipping a fixture passes over its whole content
    // and stops at its own end tag.
    QCOMPARE(names, (QStringList{"Fixtures", "after"}));
}

void tst_VscaDocument::topLevelFixtureWithFullPath()
{
    TestHost host;
    // The first fixture names the profile by full path, the second by its path in the library. The
    // second also has neither a universe nor a BEAMS child, which must not stop it from being
    // read.
    const QByteArray bytes = "<VSCA2FILE VERSION=\"3\"><OBJECTS><FIXTURE NAME=\"w\" FXLNAME=\"" + washPath.toUtf8()
                             + "\" FXLMODE=\"0\" ADDRESS=\"17\" UNIVERS=\"2\"><BEAMS/></FIXTURE>"
                               "<FIXTURE NAME=\"v\" FXLNAME=\"Spots/Wash.fxl2\" FXLMODE=\"0\" ADDRESS=\"1\"/>"
                               "</OBJECTS></VSCA2FILE>";
    CVscaProject *project = CVscaProject::current();
    QString error;
    QVERIFY2(CVscaProject::readProjectXml(project, bytes, QStringLiteral("vsca2"), &error), qPrintable(error));
    QCOMPARE(project->getNumberOfFixtures(), 2);
    QCOMPARE(host.questions.size(), 0);
    // Both share the one profile of that file.
    QCOMPARE(project->getProfileCache().size(), 1);
}

// Changes the profile in place and has the project apply it to its fixtures. The fixture object
// stays, so f is still used afterwards, but its motors and lights are made anew: a pointer to one
// of them must not be kept across UpdateFixturesFXLData().
void tst_VscaDocument::profileReloadRebuildsParts()
{
    TestHost host;
    CVscaProject *project = CVscaProject::current();
    CFXLFixture *wash = project->getFXLFixture(washPath, 0);
    pushUndoCommand(new AddFixtureObjectCommand(wash, CDmxAddr(1, 1), 1, 1));
    CVscaFixture *f = project->patchedFixtureObjects().first();
    // Taken before the reload, as these are what the rebuilt fixture is compared with.
    const QVector3D size = f->size();
    const int objects = project->objects.size();
    const int lights = project->lightObjects.size();
    QVERIFY(motorNamed(f, QStringLiteral("pan")));
    // The profile becomes a par: the parts are rebuilt, the size kept.
    wash->fixtureType = 2;
    project->UpdateFixturesFXLData(wash);
    QVERIFY(!motorNamed(f, QStringLiteral("pan")));
    QCOMPARE(project->lightObjects.size(), lights);
    // The flat objects list counts a fixture's parts too, so it gets shorter when the pan motor
    // goes, while the number of lights stays the same.
    QVERIFY(project->objects.size() < objects);
    QVERIFY2((f->size() - size).length() < 0.01f, qPrintable(formatVector3D(f->size())));
    QCOMPARE(f->lights().first()->getParent()->name, QStringLiteral("bulb"));
}

// The expected text gives whether fog is on, the scene size and the camera offset. Where a row
// stores no camera, or one at 0,0,0, the offset is the 0,-200,1000 that reset() leaves; a size
// that is not stored reads as 0.
void tst_VscaDocument::configurationValues_data()
{
    QTest::addColumn<QByteArray>("configuration");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fog switches on") << QByteArray(R"(FOG="0.5" SCENESIZEX="10" SCENESIZEY="20" SCENESIZEZ="30")")
                                     << "fog1 10,20,30 cam0,-200,1000";
    QTest::newRow("no fog, no height") << QByteArray(R"(FOG="0" SCENESIZEX="10" SCENESIZEZ="30")")
                                       << "fog0 10,0,30 cam0,-200,1000";
    QTest::newRow("camera at the origin is ignored") << QByteArray(R"(CAMERAPOS="0,0,0" CAMERAROT="1,2")")
                                                     << "fog0 0,0,0 cam0,-200,1000";
    QTest::newRow("camera") << QByteArray(R"(CAMERAPOS="5,6,7" CAMERAROT="0.5,0.25")") << "fog0 0,0,0 cam5,6,7";
}

void tst_VscaDocument::configurationValues()
{
    QFETCH(QByteArray, configuration);
    QFETCH(QString, expected);
    TestHost host;
    CEngineSettings &settings = CEngineSettings::instance();
    // Fog and camera live in the shared settings, so without this a row would see what an earlier
    // row or test had left there.
    settings.fogEnabled = false;
    settings.camera()->reset();
    const QByteArray bytes = "<VSCA2FILE VERSION=\"3\"><CONFIGURATION " + configuration + "/></VSCA2FILE>";
    CVscaProject *project = CVscaProject::current();
    // The error pointer may be null, and a document without an OBJECTS element is valid.
    QVERIFY(CVscaProject::readProjectXml(project, bytes, QStringLiteral("vsca2"), nullptr));
    QCOMPARE(QStringLiteral("fog%1 %2 cam%3")
                 .arg(int(settings.fogEnabled))
                 .arg(formatVector3D(project->sceneSize), formatVector3D(settings.camera()->offset)),
             expected);
}

// In the expected text a, b, f and q are ambient, beams, fog and quality, s the scene size, c and
// r the camera's offset, pitch and yaw; behind the bar stand the object's position, rotation and
// scale, and m for the material's emissive value.
void tst_VscaDocument::numbersAreFiniteAndBounded_data()
{
    QTest::addColumn<QByteArray>("configuration");
    QTest::addColumn<QByteArray>("object");
    QTest::addColumn<QString>("expected");
    // Every number of a project is finite and within its range: nan reads
    // as nothing stored, infinities and 1e300 as the nearer end.
    QTest::newRow("sound") << QByteArray(R"(AMBIENT="0.5" BEAMS="0.25" FOG="0.125" QUALITY="8" SCENESIZEX="10" )"
                                         R"(SCENESIZEY="20" SCENESIZEZ="30" CAMERAPOS="1,2,3" CAMERAROT="4,5")")
                           << QByteArray(R"(POSITION="1,2,3" ROTATION="10,20,30" SCALE="2,3,4")")
                           << "a0.5 b0.25 f0.125 q8 s10,20,30 c1,2,3 r4,5 | p1,2,3 r10,20,30 s2,3,4 m0.5";
    QTest::newRow("nan") << QByteArray(R"(AMBIENT="nan" BEAMS="nan" FOG="nan" QUALITY="nan" SCENESIZEX="nan" )"
                                       R"(SCENESIZEY="nan" SCENESIZEZ="nan" CAMERAPOS="nan,1,nan" CAMERAROT="nan,nan")")
                         << QByteArray(R"(POSITION="nan,nan,nan" ROTATION="nan,1,nan" SCALE="nan,nan,nan")")
                         << "a0 b0 f0 q32 s0,0,0 c0,1,0 r0,0 | p0,0,0 r0,1,0 s0.1,0.1,0.1 m0";
    // Shows the ends of the ranges: 0 and 1 for ambient, beams and fog, 0 and 1e+06 for the scene
    // size, plus or minus 1e+06 for positions and rotations, 0.1 and 1e+06 for the scale. An
    // infinite scale of -inf therefore becomes 0.1, never 0 or less.
    QTest::newRow("infinities") << QByteArray(R"(AMBIENT="inf" BEAMS="-inf" FOG="inf" QUALITY="inf" )"
                                              R"(SCENESIZEX="inf" SCENESIZEY="-inf" SCENESIZEZ="inf" )"
                                              R"(CAMERAPOS="inf,-inf,1" CAMERAROT="-inf,inf")")
                                << QByteArray(R"(POSITION="inf,-inf,inf" ROTATION="-inf,inf,0" SCALE="inf,-inf,inf")")
                                << "a1 b0 f1 q32 s1e+06,0,1e+06 c1e+06,-1e+06,1 r-1e+06,1e+06 | "
                                   "p1e+06,-1e+06,1e+06 r-1e+06,1e+06,0 s1e+06,0.1,1e+06 m255";
    QTest::newRow("1e300") << QByteArray(R"(AMBIENT="1e300" BEAMS="1e300" FOG="-1e300" QUALITY="1e300" )"
                                         R"(SCENESIZEX="1e300" SCENESIZEY="1e300" SCENESIZEZ="-1e300" )"
                                         R"(CAMERAPOS="1e300,1,1" CAMERAROT="1e300,-1e300")")
                           << QByteArray(R"(POSITION="1e300,-1e300,1e400" ROTATION="1e300,0,0" SCALE="1e300,1e300,-1e300")")
                           << "a1 b1 f0 q32 s1e+06,1e+06,0 c1e+06,1,1 r1e+06,-1e+06 | "
                              "p1e+06,-1e+06,1e+06 r1e+06,0,0 s1e+06,1e+06,0.1 m255";
    // Quality 0 is raised to 4. The object stores no scale, which gives 0.1 in place of 0, and
    // without a stored camera the offset and pitch are those of reset().
    QTest::newRow("quality below its range") << QByteArray(R"(QUALITY="0" SCENESIZEX="5")") << QByteArray()
                                             << "a0 b0 f0 q4 s5,0,0 c0,-200,1000 r6.10865,0 | p0,0,0 r0,0,0 s0.1,0.1,0.1 m0.5";
}

void tst_VscaDocument::numbersAreFiniteAndBounded()
{
    QFETCH(QByteArray, configuration);
    QFETCH(QByteArray, object);
    QFETCH(QString, expected);
    TestHost host;
    CEngineSettings &settings = CEngineSettings::instance();
    // Quality and camera are shared settings that a row may leave unset, so they start from known
    // values.
    settings.quality = 32;
    settings.camera()->reset();
    // The material follows the kind of numbers in the object's text: "1e300" for the rows with
    // 1e300 or infinities, "nan" for the nan row and 0.5 otherwise, an empty object included.
    QByteArray material = "COLOR=\"255\"";
    for (const char *name : {"TRANSPARENCY", "EMISSIVE", "SPECULAR"}) {
        const QByteArray value = object.contains("1e300") || object.contains("inf") ? "1e300"
                                 : object.contains("nan")                          ? "nan"
                                                                                   : "0.5";
        material += " " + QByteArray(name) + "=\"" + value + "\"";
    }
    const QByteArray bytes = "<VSCA2FILE VERSION=\"3\"><CONFIGURATION " + configuration
                             + "/><OBJECTS><OBJECT3D NAME=\"m\" TYPE=\"1\" FILE3D=\":/library/plane.dae\" " + object + " "
                             + material + "/></OBJECTS></VSCA2FILE>";
    CVscaProject *project = CVscaProject::current();
    QString error;
    QVERIFY2(CVscaProject::readProjectXml(project, bytes, QStringLiteral("vsca2"), &error), qPrintable(error));
    // Checked before the cast below, which relies on the one object being the OBJECT3D of the
    // document.
    QCOMPARE(project->objects.size(), 1);
    auto *o = static_cast<CVscaObject3D *>(project->objects.first());
    QVERIFY(o->ownMaterial());
    CCamera *camera = settings.camera();
    // The fields are filled in the order of their numbers, so an added value needs its arg() at
    // the matching place. Doubles are printed with six significant digits, which is why a million
    // reads 1e+06.
    const QString read = QStringLiteral("a%1 b%2 f%3 q%4 s%5 c%6 r%7,%8 | p%9 r%10 s%11 m%12")
                             .arg(double(settings.ambientTarget))
                             .arg(double(settings.beamTarget))
                             .arg(double(settings.fogTarget))
                             .arg(settings.quality)
                             .arg(formatVector3D(project->sceneSize), formatVector3D(camera->offset))
                             .arg(double(camera->pitch))
                             .arg(double(camera->yaw))
                             .arg(formatVector3D(o->position), formatVector3D(o->rotation), formatVector3D(o->scale))
                             .arg(double(o->ownMaterial()->emissive));
    QCOMPARE(read, expected);
    // Whatever was read is written as finite numbers.
    const QByteArray again = documentTestSave(project);
    // A plain search through the whole text, so no name or path in the test's document may contain
    // these letters.
    QVERIFY2(!again.contains("nan") && !again.contains("inf"), again.constData());
}

// Saves to a real file, then checks both ways of failing: a save that cannot be written and a read
// of a file cut in half.
void tst_VscaDocument::saveFileReplacesOnlyWhole()
{
    TestHost host;
    QTemporaryDir dir;
    CVscaProject *project = CVscaProject::current();
    project->createNew();
    const QString path = dir.path() + QStringLiteral("/room.vsca2");
    QString error;
    QVERIFY2(CVscaProjectDocument::saveFile(project, path, QStringLiteral("2.0.1"), &error), qPrintable(error));
    QCOMPARE(project->filePath, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray onDisk = file.readAll();
    file.close();
    // Equal because both saves use the same program version; it also shows that the file is
    // complete once saveFile() returns.
    QCOMPARE(onDisk, documentTestSave(project));
    // A folder that does not exist: nothing written, a message.
    QVERIFY(!CVscaProjectDocument::saveFile(project, dir.path() + QStringLiteral("/no/room.vsca2"),
                                            QStringLiteral("2.0.1"), &error));
    QVERIFY(error.contains(QStringLiteral("could not be saved")));
    // A cut copy of the file fails to load; the good file stays as it was.
    const QString cut = dir.path() + QStringLiteral("/cut.vsca2");
    QFile cutFile(cut);
    QVERIFY(cutFile.open(QIODevice::WriteOnly));
    // Half of the bytes ends well before the closing tag of the root, as an interrupted write
    // would leave it.
    cutFile.write(onDisk.left(onDisk.size() / 2));
    cutFile.close();
    CVscaProject *other = documentTestFresh();
    QVERIFY(!CVscaProjectDocument::loadFile(other, cut, &error));
    QVERIFY(other->filePath.isEmpty());
    // The good file is read into yet another new project, so nothing from the failed read can help
    // it, and the path is then set from the file that was loaded.
    QVERIFY(CVscaProjectDocument::loadFile(documentTestFresh(), path, &error));
    QCOMPARE(CVscaProject::current()->filePath, path);
}

void tst_VscaDocument::addFixtureCommand()
{
    TestHost host;
    CVscaProject *project = CVscaProject::current();
    CFXLFixture *wash = project->getFXLFixture(washPath, 0);
    // The fixtures are made by the constructor, so createdFixtures() can be read before the
    // command is pushed. The project counts them only after the push.
    auto *command = new AddFixtureObjectCommand(wash, CDmxAddr(511, 1), 1, 3);
    QStringList made;
    for (CVscaFixture *f : command->createdFixtures())
        made << QStringLiteral("%1 %2.%3 x%4")
                    .arg(f->name)
                    .arg(f->getDmxAddress().getUniverse())
                    .arg(f->getDmxAddress().getAddress())
                    .arg(double(f->position.x()));
    // Each fixture takes three addresses, counted on across universes: 511 + 3 = 514, which is 2
    // in universe 2, and 2 + 3 = 5. The x positions go up in steps of 50 from -75.
    QCOMPARE(made, (QStringList{"wash.1 1.511 x-75", "wash.2 2.2 x-25", "wash.3 2.5 x25"}));
    pushUndoCommand(command);
    QCOMPARE(project->getNumberOfFixtures(), 3);
    CVscaObject *group = project->patchedFixtureObjects().first()->getParent();
    QCOMPARE(group->name, QStringLiteral("Wash"));
    QCOMPARE(group->getParent(), project->fixturesGroup);
    // Sized from the profile.
    const QVector3D size = project->patchedFixtureObjects().first()->size();
    QVERIFY2(qAbs(size.x() - 40.0f) < 0.01f && qAbs(size.y() - 60.0f) < 0.01f, qPrintable(formatVector3D(size)));
    // Undo takes away the fixtures and also the "Wash" group that the command made for them, so no
    // empty group stays behind.
    undoLast();
    QCOMPARE(project->getNumberOfFixtures(), 0);
    for (CVscaObject *o : project->objects)
        QVERIFY(o->name != QLatin1String("Wash"));
    redoLast();
    QCOMPARE(project->getNumberOfFixtures(), 3);
    // Looked up again from the project, not through the pointer taken before the undo.
    QCOMPARE(project->patchedFixtureObjects().first()->getParent()->name, QStringLiteral("Wash"));
}

// A project that declares another encoding, or UTF-16 with an unpaired
// surrogate, reads with U+FFFD in its place and is written again whole;
// an older project likewise.
void tst_VscaDocument::anotherEncodingReadsAndSavesAgain_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("encoding");
    QTest::newRow("project, UTF-7") << QStringLiteral("vsca2") << QStringLiteral("UTF7");
    QTest::newRow("project, UTF-16") << QStringLiteral("vsca2") << QStringLiteral("UTF-16");
    QTest::newRow("older project, UTF-7") << QStringLiteral("vscas") << QStringLiteral("UTF7");
}

// Reads a document in the given encoding, writes it and reads the result once more, looking for
// the marked name after both reads. This way a character that could be read but not written back
// would be noticed.
void tst_VscaDocument::anotherEncodingReadsAndSavesAgain()
{
    QFETCH(QString, suffix);
    QFETCH(QString, encoding);
    TestHost host;
    host.answer = IVscaHost::No;
    QByteArray source;
    // A current project is made by saving the default room with a marked name; the older format is
    // written out by hand, with the mark in the name of its one object.
    if (suffix == QLatin1String("vsca2")) {
        CVscaProject *project = CVscaProject::current();
        project->createNew();
        QVERIFY(!project->objects.isEmpty());
        project->objects.first()->name = QString::fromLatin1(XmlEncodingTest::Mark);
        source = documentTestSave(project);
    } else {
        source = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SHWFILE VERSION=\"3\" TYPE=\"VSCAS\">"
                 "<VSCAOBJECTPARAM VSCAONAME=\"NAMEMARK\" VSCAOFILE=\":/library/plane.dae\" VSCAOLAYER=\"0\"/>"
                 "</SHWFILE>";
    }
    // Looks for the name as it should be after reading, which is not the text that was put in: the
    // replaced characters are part of it.
    const auto named = [](const CVscaProject *project) {
        for (const CVscaObject *o : project->objects) {
            if (o->name == XmlEncodingTest::readName())
                return true;
        }
        return false;
    };
    CVscaProject *loaded = documentTestFresh();
    QString error;
    QVERIFY2(CVscaProject::readProjectXml(loaded, XmlEncodingTest::document(source, encoding), suffix, &error),
             qPrintable(error));
    QVERIFY(named(loaded));
    QByteArray saved;
    QVERIFY2(CVscaProject::writeProjectXml(loaded, saved, QStringLiteral("2.0.1"), &error), qPrintable(error));
    CVscaProject *again = documentTestFresh();
    // The writer has one format, so the second read uses "vsca2" for the older project as well.
    QVERIFY2(CVscaProject::readProjectXml(again, saved, QStringLiteral("vsca2"), &error), qPrintable(error));
    QVERIFY(named(again));
}

// Supplies main(): the visualizer's builder is installed before any test makes a fixture, the
// current project is destroyed after the run, and the exit code is the result of qExec(), 0 when
// no test failed.
VSCA_TEST_MAIN(tst_VscaDocument)
#include "tst_vscadocument.moc"
