// Projects of the visualizer's previous generation: the stage and its room
// surfaces, layers, objects with their material, fixtures on their
// addresses, and the older paths turned into the current ones.

#include "VscaSceneTestSupport.h"

#include "CEngineSettings.h"
#include "CVscaOldProjectImport.h"
#include "SMaterial.h"

#include <QtTest>

#include <cmath>

#include <memory>

using namespace VscaTest;

namespace {

// An older document in the indented form the previous generation wrote;
// %1 is the fixtures' profile name in the library, without extension.
QByteArray oldProjectDocument(const QString &profile)
{
    // Each part serves a check of the import test: "NULL" beside empty texture names, a second
    // material to be ignored, a layer number 7 with only two layers, and three fixture sections of
    // which one is usable. toLatin1() matches the encoding the XML header declares.
    return QStringLiteral(R"(<?xml version="1.0" encoding="iso-8859-1"?>
<SHWFILE VERSION="3" TYPE="VSCAS">
  <VSCASTAGEPARAM VSCASINTENS="75" VSCASSIZEX="1000" VSCASSIZEY="400" VSCASSIZEZ="1000"
    VSCASFLOORCOLOR="255" VSCASFLOORTEXFILE="ViscoraLibrary\Textures\wood.jpg" VSCASFLOORTEXCOORDX="250" VSCASFLOORTEXCOORDY="99" VSCASFLOORNOWALL="0"
    VSCASBACKCOLOR="65280" VSCASBACKTEXFILE="" VSCASBACKNOWALL="1"
    VSCASTOPCOLOR="16711680" VSCASTOPTEXFILE="NULL"
    VSCASLEFTTEXFILE="NULL" VSCASRIGHTTEXFILE="NULL" VSCASFRONTTEXFILE="NULL"/>
  <VSCALAYERPARAM VSCALNAME="Truss" VSCALFREEZE="1" VSCALVISIBLE="1"/>
  <VSCALAYERPARAM VSCALNAME="Hidden" VSCALFREEZE="0" VSCALVISIBLE="0"/>
  <VSCAOBJECTPARAM VSCAONAME="box" VSCAOFILE="Models\truss.3ds" VSCAOPOSX="500" VSCAOPOSY="10" VSCAOPOSZ="0" VSCAOLAYER="0"/>
  <VSCAOMATRLS><VSCAOMATRL VSCAOCOLOR="8421631"/></VSCAOMATRLS>
  <VSCAOMATRLS><VSCAOMATRL VSCAOCOLOR="255"/></VSCAOMATRLS>
  <VSCAOBJECTPARAM VSCAONAME="stray" VSCAOFILE="Models\truss.3ds" VSCAOLAYER="7"/>
  <FIXTURES>
    <LIBRARY2008 NAME="Corvandel/Spots\Wash"/>
    <FIXTURE NAME="first" VSCAFPOSX="100" VSCAFPOSY="300" VSCAFPOSZ="200" VSCAFROTX="90" VSCAINVPAN="1" ADDRESS="513" VSCAFLAYER="1"/>
    <FIXTURE NAME="second" ADDRESS="512" VSCAFLAYER="0"/>
  </FIXTURES>
  <FIXTURES><NOTALIBRARY NAME="Spots/Wash"/>
    <FIXTURE NAME="ignored" ADDRESS="1"/>
  </FIXTURES>
  <FIXTURES>
    <LIBRARY2008 NAME="%1"/>
    <FIXTURE NAME="missing" ADDRESS="1"/>
  </FIXTURES>
</SHWFILE>
)")
        .arg(profile)
        .toLatin1();
}

// Any object of the project, groups included.
CVscaObject *oldProjectObject(CVscaProject *project, const QString &name)
{
    // Returns the first object of that name, or null when there is none, so the tests check the
    // result before using it.
    for (CVscaObject *o : project->objects) {
        if (o->name == name)
            return o;
    }
    return nullptr;
}

QColor oldProjectColour(CVscaObject *o)
{
    // The cast gives null for a null object as well as for one that is no CVscaObject3D. The
    // result is then an invalid QColor, and the comparison fails instead of the test crashing.
    auto *o3 = dynamic_cast<CVscaObject3D *>(o);
    return o3 && o3->ownMaterial() ? o3->ownMaterial()->color : QColor();
}

} // namespace

// Each test starts with a fresh temporary library holding one wash profile and an empty current
// project, reads a document with readProjectXml and examines the objects it produced. Prompts and
// warnings end up in a TestHost, where they can be counted.
class tst_VscaOldProject : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The library comes first because the profile is written into its folder; cleanup goes the
        // other way and drops the project before the library.
        library = std::make_unique<ShowTest::TempLibrary>();
        QVERIFY(!writeWashProfile(library->path()).isEmpty());
        CVscaProject::setCurrent(new CVscaProject());
    }
    void cleanup()
    {
        CVscaProject::destroyCurrent();
        library.reset();
    }

    // Textures and models follow different rules, so "model" selects the function. The library
    // prefix is matched exactly for textures but without regard to case for models; backslashes
    // become slashes in both.
    void olderPaths_data()
    {
        QTest::addColumn<bool>("model");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("texture in the library") << false << "ViscoraLibrary\\Textures\\wood.jpg"
                                                << "./Library/Textures/wood.jpg";
        // The stored word "NULL" means no texture and gives an empty path, while an empty string
        // still gets the library folder in front.
        QTest::newRow("no texture") << false << "NULL" << "";
        QTest::newRow("empty texture") << false << "" << "./Library/";
        QTest::newRow("texture prefix in other case stays") << false << "viscoralibrary/a.jpg"
                                                            << "./Library/viscoralibrary/a.jpg";
        // The doubled slash is expected: "./Library/" stands in front of "/Models/truss.3ds",
        // which keeps its own slash once the prefix is gone.
        QTest::newRow("model in the library") << true << "ViscoraLibrary\\Models\\truss.3ds"
                                              << "./Library//Models/truss.3ds";
        QTest::newRow("model prefix in other case") << true << "viscoralibrary\\Models\\truss.3ds"
                                                    << "./Library//Models/truss.3ds";
        QTest::newRow("model without prefix") << true << "Models\\truss.3ds" << "./Library/Models/truss.3ds";
    }
    void olderPaths()
    {
        QFETCH(bool, model);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        QCOMPARE(model ? CVscaOldProjectImport::modelPath(stored) : CVscaOldProjectImport::texturePath(stored), expected);
    }

    void importsStageLayersObjectsAndFixtures()
    {
        TestHost host;
        // Declines each offer to search for a missing file, so the import has to go on without the
        // model and the profile.
        host.answer = IVscaHost::No;
        CVscaProject *project = CVscaProject::current();
        QString error;
        // The temporary library has no Spots/Gone profile, so the last fixture section cannot be
        // resolved. QVERIFY2 prints the importer's own error if reading fails.
        QVERIFY2(CVscaProject::readProjectXml(project, oldProjectDocument(QStringLiteral("Spots/Gone")),
                                              QStringLiteral("vscas"), &error),
                 qPrintable(error));

        // The stage.
        QCOMPARE(CEngineSettings::instance().beamTarget, 0.75f);
        // The document stores no ambient value, so 0.3 is what the import itself leaves there; the
        // beam's 0.75 is the stored 75 in percent.
        QCOMPARE(CEngineSettings::instance().ambientTarget, 0.3f);
        QCOMPARE(project->sceneSize, QVector3D(1000, 400, 1000));
        CVscaObject *scene = oldProjectObject(project, QStringLiteral("Scene"));
        QVERIFY(scene);
        QStringList surfaces;
        for (CVscaObject *o : scene->getChildren())
            surfaces << o->name;
        // The order matters as well as the names, since the checks below pick surfaces by index: 0
        // floor, 1 back, 2 top, 3 left, 5 front.
        QCOMPARE(surfaces, (QStringList{"floor", "back", "top", "left", "right", "front"}));
        auto *floor = dynamic_cast<CVscaObject3D *>(scene->getChildren().at(0));
        // The stored texture coordinates are in hundredths and only whole hundreds count: 250
        // gives 2, not 2.5, and 99 gives 0.
        QCOMPARE(floor->ownMaterial()->textureScaleU, 2.0f);
        QCOMPARE(floor->ownMaterial()->textureScaleV, 0.0f);
        QCOMPARE(floor->ownMaterial()->textureFile, QStringLiteral("./Library/Textures/wood.jpg"));
        // Colours are stored with red in the lowest byte: 255 is red, 65280 green and 16711680
        // blue.
        QCOMPARE(floor->ownMaterial()->color, QColor(255, 0, 0));
        QCOMPARE(floor->scale, QVector3D(1000, 1, 1000));
        CVscaObject *back = scene->getChildren().at(1);
        // The back surface is stored with VSCASBACKNOWALL="1"; it is still created, but hidden and
        // not selectable.
        QVERIFY(!back->visible);
        QVERIFY(!back->selectable);
        // The stage is centred on x and z and stands on y = 0. For 1000 x 400 x 1000 the back
        // wall's centre is at half the height, 200, and half the depth, 500.
        QCOMPARE(back->position, QVector3D(0, 200, 500));
        QCOMPARE(oldProjectColour(back), QColor(0, 255, 0));
        auto *top = dynamic_cast<CVscaObject3D *>(scene->getChildren().at(2));
        QVERIFY(top->ownMaterial()->textureFile.isEmpty());
        QCOMPARE(top->ownMaterial()->color, QColor(0, 0, 255));
        // The top lies at the full height of 400, not at half of it like the walls.
        QCOMPARE(top->position, QVector3D(0, 400, 0));
        QCOMPARE(scene->getChildren().at(3)->position, QVector3D(-500, 200, 0));
        QCOMPARE(scene->getChildren().at(5)->position, QVector3D(0, 200, -500));

        // Layers, and an object placed from the stage's corner into its
        // centre, its first material only.
        CVscaObject *truss = oldProjectObject(project, QStringLiteral("Truss"));
        CVscaObject *hidden = oldProjectObject(project, QStringLiteral("Hidden"));
        QVERIFY(truss && hidden);
        QVERIFY(!truss->getParent() && truss->locked && truss->visible);
        QVERIFY(!hidden->visible);
        CVscaObject *box = oldProjectObject(project, QStringLiteral("box"));
        QVERIFY(box);
        // VSCAOLAYER counts from 0 in the order of the layer elements: 0 is "Truss", 1 is
        // "Hidden".
        QCOMPARE(box->getParent(), truss);
        // The box stores no lock of its own; it gets it from its layer, which has VSCALFREEZE="1".
        QVERIFY(box->locked);
        // Half the stage size is taken off x and z, and y stays: 500 - 500 = 0, 10, and 0 - 500 =
        // -500.
        QCOMPARE(box->position, QVector3D(0, 10, -500));
        // 8421631 is 0x8080FF, so red is 255 and green and blue are 128. Had the second material
        // won, this would be pure red.
        QCOMPARE(oldProjectColour(box), QColor(255, 128, 128));
        // Its model did not load: no natural size, scale 1.
        QCOMPARE(box->scale, QVector3D(1, 1, 1));
        // A layer number naming no layer leaves the object at the root.
        CVscaObject *stray = oldProjectObject(project, QStringLiteral("stray"));
        QVERIFY(stray && !stray->getParent());

        // The fixtures of the first section only, on their addresses.
        QCOMPARE(project->getNumberOfFixtures(), 2);
        CVscaFixture *first = nullptr, *second = nullptr;
        for (CVscaFixture *f : project->patchedFixtureObjects()) {
            // The qualified name reads the scene object's own name, whatever CVscaFixture may
            // declare under the same name.
            if (f->CVscaObject::name == QLatin1String("first"))
                first = f;
            else if (f->CVscaObject::name == QLatin1String("second"))
                second = f;
        }
        QVERIFY(first && second);
        // Addresses run through all universes from 1, with 512 to each: 513 gives (513 - 1) / 512
        // + 1 = 2 and (513 - 1) % 512 + 1 = 1. The second fixture's 512 is the last address of
        // universe 1, the edge where an off-by-one would show.
        QCOMPARE(first->getDmxAddress().getUniverse(), quint16(2));
        QCOMPARE(first->getDmxAddress().getAddress(), quint16(1));
        QCOMPARE(second->getDmxAddress().getUniverse(), quint16(1));
        QCOMPARE(second->getDmxAddress().getAddress(), quint16(512));
        QVERIFY(first->isPanInverted());
        QVERIFY(!first->isTiltInverted());
        // Fixtures are moved like objects: 100 - 500 = -400, 300 unchanged, 200 - 500 = -300.
        QCOMPARE(first->position, QVector3D(-400, 300, -300));
        QCOMPARE(first->getParent(), hidden);
        // The fixture stores no visibility; it is hidden because its layer is.
        QVERIFY(!first->visible);
        QCOMPARE(second->getParent(), truss);

        // The missing model and the missing profile were each searched for
        // once (declined): no fixture, no warning box.
        QCOMPARE(host.questions.size(), 2);
        QVERIFY(host.questions.at(1).contains(QStringLiteral("Spots/Gone.fxl2")));
        QVERIFY(host.warnings.isEmpty());
    }

    // A profile name whose ".." steps climb out of the library is treated as not found. The import
    // still succeeds, and the fixtures of the first section are kept.
    void profileNameLeavingTheLibraryIsNotFound()
    {
        TestHost host;
        CVscaProject *project = CVscaProject::current();
        QVERIFY(CVscaProject::readProjectXml(project, oldProjectDocument(QStringLiteral("../../etc/Wash")),
                                             QStringLiteral("vscas")));
        QCOMPARE(project->getNumberOfFixtures(), 2);
        QCOMPARE(host.warnings.size(), 1);
        // The message shows the name as the project stores it, with the profile extension added.
        QVERIFY(host.warnings.first().contains(QStringLiteral("Fixture file not found:\n../../etc/Wash.fxl2")));
    }

    // The expected text packs four results: b the beam target, s the scene size, y the box's
    // height and r its rotation. Lengths and angles stop at plus or minus 1e6, while the beam
    // target stays between 0 and 1.
    void numbersAreFiniteAndBounded_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        // nan reads as nothing stored, infinities and 1e300 as the bound.
        QTest::newRow("nan") << "nan" << "b0 s0,0,0 y0 r0,0,0";
        QTest::newRow("inf") << "inf" << "b1 s1e+06,1e+06,1e+06 y1e+06 r1e+06,1e+06,1e+06";
        // The lower side: the beam target stops at 0, while sizes, position and rotation go down
        // to -1e6.
        QTest::newRow("-inf") << "-inf" << "b0 s-1e+06,-1e+06,-1e+06 y-1e+06 r-1e+06,-1e+06,-1e+06";
        QTest::newRow("1e300") << "1e300" << "b1 s1e+06,1e+06,1e+06 y1e+06 r1e+06,1e+06,1e+06";
    }
    void numbersAreFiniteAndBounded()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        TestHost host;
        QByteArray document = R"(<SHWFILE VERSION="3" TYPE="VSCAS">
            <VSCASTAGEPARAM VSCASINTENS="V" VSCASSIZEX="V" VSCASSIZEY="V" VSCASSIZEZ="V"/>
            <VSCALAYERPARAM VSCALNAME="L" VSCALFREEZE="0" VSCALVISIBLE="1"/>
            <VSCAOBJECTPARAM VSCAONAME="box" VSCAOFILE=":/library/plane.dae" VSCAOPOSX="V" VSCAOPOSY="V" VSCAOPOSZ="V"
              VSCAOROTX="V" VSCAOROTY="V" VSCAOROTZ="V" VSCAOLAYER="0"/>
            </SHWFILE>)";
        // The quotes belong to the pattern, so only whole attribute values are replaced and the V
        // in VERSION or VSCAS is left alone. One value thus reaches every number under test.
        document.replace("\"V\"", "\"" + value.toLatin1() + "\"");
        CVscaProject *project = CVscaProject::current();
        QString error;
        QVERIFY2(CVscaProject::readProjectXml(project, document, QStringLiteral("vscas"), &error), qPrintable(error));
        CVscaObject *box = nullptr;
        for (CVscaObject *o : project->objects) {
            if (o->name == QLatin1String("box"))
                box = o;
        }
        QVERIFY(box);
        // x and z of the position, and the scale, are not part of the compared text, so here they
        // only have to be finite. The text uses y because the move to the stage's centre does not
        // change it.
        for (int k = 0; k < 3; ++k)
            QVERIFY(std::isfinite(box->position[k]) && std::isfinite(box->scale[k]));
        QCOMPARE(QStringLiteral("b%1 s%2 y%3 r%4")
                     .arg(double(CEngineSettings::instance().beamTarget))
                     .arg(formatVector3D(project->sceneSize))
                     .arg(double(box->position.y()))
                     .arg(formatVector3D(box->rotation)),
                 expected);
    }

    // Three ways to fail: XML that ends before its root is closed, well-formed XML with another
    // root element, and bytes that are no XML at all.
    void damagedOrForeignDocumentsFail_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("cut") << oldProjectDocument(QStringLiteral("x")).left(400);
        QTest::newRow("current root") << QByteArray("<VSCA2FILE VERSION=\"3\"/>");
        QTest::newRow("not xml") << QByteArray("\x01\x02garbage");
    }
    void damagedOrForeignDocumentsFail()
    {
        QFETCH(QByteArray, bytes);
        TestHost host;
        QString error;
        QVERIFY(!CVscaProject::readProjectXml(CVscaProject::current(), bytes, QStringLiteral("vscas"), &error));
        // A failed read must also say why, since the message is what a caller can show.
        QVERIFY(!error.isEmpty());
    }

private:
    std::unique_ptr<ShowTest::TempLibrary> library;
};

VSCA_TEST_MAIN(tst_VscaOldProject)
#include "tst_vscaoldproject.moc"
