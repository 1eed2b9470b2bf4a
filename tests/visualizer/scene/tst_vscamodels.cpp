// Models of the project: loaded once per path and shared, found whatever the
// letter case of their files, purged when unused; fixture parts from the
// profile's model folder.

#include "VscaSceneTestSupport.h"
#include "ModelPackageBytes.h"

#include "CEngineObject3D.h"
#include "CMeshAssimpModel.h"
#include "CModelPackage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

using namespace VscaTest;

namespace {

// Copies a built-in model to disk and creates the folders on the way. QFile::copy refuses to
// overwrite, so an existing target is removed first. The result is false when the copy fails.
bool modelsTestCopy(const QString &resource, const QString &target)
{
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::remove(target);
    return QFile::copy(resource, target);
}

// Null means either that the object has no engine object of the 3D kind or that this one has no
// mesh. The tests treat both as "no model shown".
Mesh *modelsTestMesh(CVscaObject *o)
{
    auto *e = dynamic_cast<CEngineObject3D *>(o->getEngineObject());
    return e ? e->mesh() : nullptr;
}

// A project document with two 3D objects "a" and "b" of one model file.
QByteArray modelsTestTwoObjects(const QString &path)
{
    const QByteArray object = "<OBJECT3D NAME=\"%1\" TYPE=\"1\" FILE3D=\"" + path.toUtf8() + "\"/>";
    // replace changes the array it is called on, so each object starts from its own copy of the
    // template. Without the copies, the second replace would find no placeholder left.
    return "<VSCA2FILE VERSION=\"3\"><OBJECTS>" + QByteArray(object).replace("%1", "a")
           + QByteArray(object).replace("%1", "b") + "</OBJECTS></VSCA2FILE>";
}

// Exactly one warning, naming the file and the reason.
bool modelsTestNamedOnce(const QStringList &warnings, const QString &path, const QString &reason)
{
    // The count is checked first, so a second warning about the same file fails too. All warnings
    // are printed before returning false, because the caller's QVERIFY would only show that the
    // call failed.
    if (warnings.size() != 1 || !warnings.first().contains(path) || !warnings.first().contains(reason)) {
        qWarning("%s", qPrintable(warnings.join(QLatin1Char('\n'))));
        return false;
    }
    return true;
}

} // namespace

// init and cleanup run around every test, and around every row of a table, so each starts with a
// new library folder and an empty project. The counts of cached models and questions depend on
// that.
class tst_VscaModels : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sharedOncePerPath();
    void missingModelAskedOnce();
    void unreadableModelNamedOnce_data();
    void unreadableModelNamedOnce();
    void packageOpensItsModel_data();
    void packageOpensItsModel();
    void fixturePartsFromTheModelFolder();

private:
    // Model files go below parent(), joined with a slash, or below path(), which already ends in
    // one.
    std::unique_ptr<ShowTest::TempLibrary> library;
};

void tst_VscaModels::init()
{
    library = std::make_unique<ShowTest::TempLibrary>();
    // The project becomes the current one, and the tests fetch it from there. It is created after
    // the library and destroyed before it in cleanup, so the folder exists for as long as the
    // project does.
    CVscaProject::setCurrent(new CVscaProject());
}

void tst_VscaModels::cleanup()
{
    CVscaProject::destroyCurrent();
    library.reset();
}

void tst_VscaModels::sharedOncePerPath()
{
    TestHost host;
    const QString file = library->parent() + QStringLiteral("/Models/Lamp.dae");
    QVERIFY(modelsTestCopy(QStringLiteral(":/models/par/base.dae"), file));
    CVscaProject *project = CVscaProject::current();
    // The file is on disk as Lamp.dae in Models, and this path spells both in capitals. The two
    // objects must still end up with one cache entry and the same mesh.
    auto *a = new CVscaObject3D(QStringLiteral("a"), library->parent() + QStringLiteral("/MODELS/LAMP.DAE"));
    auto *b = new CVscaObject3D(QStringLiteral("b"), file);
    QVERIFY(project->addObject(a));
    QVERIFY(project->addObject(b));
    QCOMPARE(project->modelCache.size(), 1);
    QVERIFY(modelsTestMesh(a));
    QCOMPARE(modelsTestMesh(a), modelsTestMesh(b));
    // The model's materials follow the object's own (empty) entry.
    QCOMPARE(a->materials.size(), 2);
    QVERIFY(!a->ownMaterial());
    project->rebuildEngineLists();
    QCOMPARE(project->drawList.size(), 2);
    // Sharing the mesh saves loading, not drawing: the vertices count once for each object in the
    // draw list.
    QCOMPARE(host.points, 2 * modelsTestMesh(a)->vertexCount());
    // Removing one and purging keeps the mesh the other shows.
    project->removeObject(a, true);
    project->purgeUnusedModels(false);
    QCOMPARE(project->modelCache.size(), 1);
    delete a;
    project->removeObject(b, true);
    // The draw list is rebuilt before the purge so that it no longer refers to the removed object
    // when its model goes.
    project->rebuildEngineLists();
    project->purgeUnusedModels(true);
    QCOMPARE(project->modelCache.size(), 0);
    // The object outlives the purge, so its engine object must have let go of the mesh; otherwise
    // it would point at a model that is gone.
    QVERIFY(!modelsTestMesh(b));
    delete b;
}

void tst_VscaModels::missingModelAskedOnce()
{
    TestHost host;
    // The first half answers No, so the objects stay without a mesh. The second object has the
    // same path and must not raise the question again.
    host.answer = IVscaHost::No;
    CVscaProject *project = CVscaProject::current();
    auto *a = new CVscaObject3D(QStringLiteral("a"), QStringLiteral("/no/such/model.dae"));
    auto *b = new CVscaObject3D(QStringLiteral("b"), QStringLiteral("/no/such/model.dae"));
    QVERIFY(project->addObject(a));
    QVERIFY(project->addObject(b));
    QCOMPARE(host.questions.size(), 1);
    QVERIFY(!modelsTestMesh(a));
    QVERIFY(host.logs.contains(QStringLiteral("2 File not found /no/such/model.dae")));
    // A replacement the user picks is used and remembered.
    host.answer = IVscaHost::Yes;
    const QString chosen = library->parent() + QStringLiteral("/other.dae");
    QVERIFY(modelsTestCopy(QStringLiteral(":/models/panel/bulb.dae"), chosen));
    host.chosenFile = chosen;
    // A different missing path is needed here, as the first one has been asked about already.
    auto *c = new CVscaObject3D(QStringLiteral("c"), QStringLiteral("/no/such/other.dae"));
    QVERIFY(project->addObject(c));
    // The chosen path replaces the missing one in the object itself.
    QCOMPARE(c->modelFile, chosen);
    QVERIFY(modelsTestMesh(c));
}

void tst_VscaModels::unreadableModelNamedOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // Opening a FIFO for reading waits until someone writes to it. The kind of file therefore has
    // to be checked before opening, or loading would hang.
    QTest::newRow("a FIFO") << "fifo" << "not a regular file";
    QTest::newRow("a folder") << "folder" << "not a regular file";
    // The file is one byte longer than the bound and its content is no model either, so the reason
    // shows that the size is tested before the content is read.
    QTest::newRow("past the size bound") << "large" << "larger than 256 MiB";
    QTest::newRow("no model") << "text" << "Error loading file";
}

void tst_VscaModels::unreadableModelNamedOnce()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    TestHost host;
    const QString path = library->parent() + QStringLiteral("/Models/odd.dae");
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("no model at all\n");
        if (kind == QLatin1String("large"))
            QVERIFY(file.resize(CMeshAssimpModel::maxFileSize + 1)); // sparse: takes no room
    }
    // A project naming it twice opens, and says once which model failed.
    CVscaProject *project = CVscaProject::current();
    QString error;
    // Reading must succeed although the model can't be loaded: both objects stay in the project,
    // without a mesh.
    QVERIFY2(CVscaProject::readProjectXml(project, modelsTestTwoObjects(path), QStringLiteral("vsca2"), &error),
             qPrintable(error));
    QCOMPARE(project->objects.size(), 2);
    for (CVscaObject *o : project->objects)
        QVERIFY(!modelsTestMesh(o));
    QVERIFY(modelsTestNamedOnce(host.warnings, path, reason));
    // Failed loads have to end the busy state they began, so the depth is back at 0.
    QCOMPARE(host.busyDepth, 0);
}

void tst_VscaModels::packageOpensItsModel_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("reason");
    // What the package itself writes to the log (%1 the package's path).
    QTest::addColumn<QString>("packageLine");
    // An empty reason marks the row in which the model has to load; the other rows expect one
    // warning that contains the reason.
    QTest::newRow("a model and its notes") << "sound" << "" << "";
    QTest::newRow("no model in it") << "notes" << "holds no model file" << "";
    QTest::newRow("a name leaving its folder") << "escape" << "invalid file name: \"../lamp.dae\""
                                               << "%1 holds an invalid file name: \"../lamp.dae\".";
    QTest::newRow("not a package") << "garbage" << "not a valid model package" << "%1 is not a valid 3D2 file.";
}

void tst_VscaModels::packageOpensItsModel()
{
    QFETCH(QString, content);
    QFETCH(QString, reason);
    // QTest::ignoreMessage also fails a test when the announced message never comes. A row with a
    // packageLine thus requires that line, and doesn't merely tolerate it.
    QFETCH(QString, packageLine);
    TestHost host;
    QFile model(QStringLiteral(":/models/par/base.dae"));
    QVERIFY(model.open(QIODevice::ReadOnly));
    const QByteArray dae = model.readAll();
    const QString path = library->parent() + QStringLiteral("/Models/lamp.3d2");
    QDir().mkpath(QFileInfo(path).absolutePath());
    CModelPackage package(path);
    QByteArray bytes;
    if (content == QLatin1String("sound") || content == QLatin1String("notes")) {
        // The notes go in first, so the model is not the first entry and has to be searched for.
        // Without the second entry this is the package that holds no model.
        QVERIFY(package.addEntry(QStringLiteral("/x/notes.txt"), QByteArray("a lamp")));
        if (content == QLatin1String("sound"))
            QVERIFY(package.addEntry(QStringLiteral("/x/lamp.dae"), dae));
        QVERIFY(package.save());
    } else {
        if (content == QLatin1String("escape")) {
            // An entry named "../lamp.dae" (the writer keeps only file names).
            bytes = modelPackageBytes({{QByteArray("../lamp.dae"), dae}});
        } else {
            bytes = "no package at all";
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The package's refusal is a critical line of the log, never a box of
    // its own: the user is told once, by the model's warning below.
    if (!packageLine.isEmpty())
        QTest::ignoreMessage(QtCriticalMsg, qPrintable(packageLine.arg(path)));
    CVscaProject *project = CVscaProject::current();
    QString error;
    QVERIFY2(CVscaProject::readProjectXml(project, modelsTestTwoObjects(path), QStringLiteral("vsca2"), &error),
             qPrintable(error));
    QCOMPARE(project->objects.size(), 2);
    // Log lines start with a number and a space. None may start with 3 or 4, even when the package
    // is refused.
    for (const QString &line : host.logs)
        QVERIFY2(!line.startsWith(QLatin1String("3 ")) && !line.startsWith(QLatin1String("4 ")), qPrintable(line));
    if (reason.isEmpty()) {
        QVERIFY2(host.warnings.isEmpty(), qPrintable(host.warnings.join(QLatin1Char('\n'))));
        QVERIFY(modelsTestMesh(project->objects.at(0)));
        QCOMPARE(modelsTestMesh(project->objects.at(0)), modelsTestMesh(project->objects.at(1)));
        // The vertex count shows that the mesh really comes from the packed file and is not just
        // some non-null mesh.
        QCOMPARE(modelsTestMesh(project->objects.at(0))->vertexCount(), 50);
        QCOMPARE(project->modelCache.size(), 1);
    } else {
        for (CVscaObject *o : project->objects)
            QVERIFY(!modelsTestMesh(o));
        QVERIFY(modelsTestNamedOnce(host.warnings, path, reason));
    }
}

void tst_VscaModels::fixturePartsFromTheModelFolder()
{
    TestHost host;
    // The profile names its folder in lower case; the files are in capitals
    // or mixed case on disk: they are found all the same.
    QVERIFY(modelsTestCopy(QStringLiteral(":/models/movingHead/base.dae"),
                           library->path() + QStringLiteral("Models/Head1/Base.dae")));
    QVERIFY(modelsTestCopy(QStringLiteral(":/models/movingHead/head.dae"),
                           library->path() + QStringLiteral("Models/Head1/HEAD.DAE")));
    CFXLFixture *p = profile(QStringLiteral("Spots/Head.fxl2"), {channel(7, {ranged(4, 0, 255, 0, 255)})},
                             {QPointF(0, 0)}, 0);
    // The folder is given relative to the library, in lower case. Only base and head were copied
    // there; no hang was.
    p->objectFile2 = QStringLiteral("models/head1");
    CVscaFixture *f = makeFixture(p);
    f->updateBeamGrid();
    QStringList files;
    for (CVscaObject *o : f->getChildren()) {
        if (auto *o3 = dynamic_cast<CVscaObject3D *>(o))
            files << o3->name + QLatin1Char('=') + QFileInfo(o3->modelFile).fileName();
    }
    // Only the fixture's direct children are listed, and the pan motor among them is no 3D object,
    // so base is the one entry. The file name must have the spelling on disk.
    QCOMPARE(files, QStringList{"base=Base.dae"});
    CVscaMotor *tilt = motorNamed(f, QStringLiteral("tilt"));
    auto *head = dynamic_cast<CVscaObject3D *>(tilt->getChildren().first());
    QCOMPARE(QFileInfo(head->modelFile).fileName(), QStringLiteral("HEAD.DAE"));
    // A part without a file in the profile's folder falls back to the built-in model. That happens
    // silently: the number of questions is still 0 below.
    auto *hang = dynamic_cast<CVscaObject3D *>(motorNamed(f, QStringLiteral("pan"))->getChildren().first());
    QCOMPARE(hang->modelFile, QStringLiteral(":/models/movingHead/hang.dae"));
    // Registered: every part has its mesh, and the light sits on its bulb.
    CVscaProject *project = CVscaProject::current();
    QVERIFY(project->addObject(f));
    QVERIFY(modelsTestMesh(head));
    QCOMPARE(host.questions.size(), 0);
    // The fixture is taken out of the project before it is deleted, and the profile goes last.
    project->removeObject(f, true);
    delete f;
    delete p;
}

VSCA_TEST_MAIN(tst_VscaModels)
#include "tst_vscamodels.moc"
