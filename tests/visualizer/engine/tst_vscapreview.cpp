// The fixture model preview: parts of a model folder on their joints, sizes,
// fitting, spinning, and a preview without OpenGL.

#include "TestScreenshots.h"
#include "VscaRenderTestSupport.h"

#include "CPreview3D2.h"
#include "Preview3DEngineObject.h"
#include "Preview3DObject.h"
#include "Preview3DOpenGLWidget.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace VscaPreviewTest;
using Preview3D::CPreview3D2;

namespace {
// Writes the node tree as lines, parent before children, with two spaces per level. A node without
// a name is written as "root", so a nameless node deeper down would show up as an indented "root".
QStringList previewTestTree(const Preview3D::CVscaObject *o, int depth = 0)
{
    QStringList lines{QString(depth * 2, QLatin1Char(' ')) + (o->name.isEmpty() ? QStringLiteral("root") : o->name)};
    for (const Preview3D::CVscaObject *child : o->children())
        lines += previewTestTree(child, depth + 1);
    return lines;
}

// Names of the objects in the view's draw list, in drawing order. Nodes that are in the tree but
// have no model to draw do not appear here.
QStringList previewTestDrawn(const CPreview3D2 &preview)
{
    QStringList names;
    for (const Preview3D::CVscaObject *o : preview.view()->drawList)
        names << o->name;
    return names;
}
} // namespace

// Each test makes its own preview and model folder. Loading needs an initialised view, which comes
// only after show(), so the tests either wait for isInitialized() and load, or load first and wait
// for currentFixture().
class tst_VscaPreview : public QObject
{
    Q_OBJECT

private slots:
    void loadsOnceTheViewIsReady();
    void partsOfAFolder_data();
    void partsOfAFolder();
    void partThatIsAFifoIsSkipped();
    void sizesAndSizeSetters();
    void emptyModelFitsWithFactorOne();
    void axisOfZeroExtentKeepsItsScale();
    void withoutOpenGLShowsAMessage();
    void spinsFlingsAndResizes();
    void framesTheModelWhole_data();
    void framesTheModelWhole();

private:
    // Shared by all tests and collecting the log lines of each, so a test that looks at the log
    // clears it first.
    VscaTest::TestHost host;
};

void tst_VscaPreview::loadsOnceTheViewIsReady()
{
    QTemporaryDir dir;
    writeModelFolder(dir.path(), {{QStringLiteral("BASE.DAE"), boxModel(QVector3D(), QVector3D(10, 20, 30))}});
    CPreview3D2 preview;
    QVERIFY(!preview.loadFixtureModel(QString()));
    // The view is not ready, so the call answers false, yet the folder is remembered: the fixture
    // appears after show() without a second call.
    QVERIFY(!preview.loadFixtureModel(dir.path()));
    QVERIFY(!preview.currentFixture());
    preview.resize(300, 300);
    preview.show();
    QTRY_VERIFY(preview.currentFixture());
    QCOMPARE(previewTestDrawn(preview), QStringList{QStringLiteral("base")});
    // The view's own format; the application's default is left alone.
    QCOMPARE(preview.view()->format().profile(), QSurfaceFormat::CoreProfile);
    // Changing the default format would affect every other OpenGL widget of the application.
    QCOMPARE(QSurfaceFormat::defaultFormat().profile(), QSurfaceFormat::NoProfile);
}

void tst_VscaPreview::partsOfAFolder_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QStringList>("drawn");
    QTest::addColumn<QStringList>("notFound");
    const QString b = QStringLiteral("BASE.DAE"), h = QStringLiteral("HANG.DAE"), hd = QStringLiteral("HEAD.DAE"),
                  u = QStringLiteral("BULB.DAE");
    // The pan joint holds the hang and the tilt joint, and tilt holds head and bulb. Turning pan
    // thus moves everything but the base.
    QTest::newRow("all four") << QStringList{b, h, hd, u}
                              << QStringList{"root", "  base", "  pan", "    hang", "    tilt", "      head", "      bulb"}
                              << QStringList{"base", "hang", "head", "bulb"} << QStringList{};
    QTest::newRow("letter case does not matter")
        << QStringList{"base.dae", "Hang.Dae", "head.DAE", "bulb.dae"}
        << QStringList{"root", "  base", "  pan", "    hang", "    tilt", "      head", "      bulb"}
        << QStringList{"base", "hang", "head", "bulb"} << QStringList{};
    // Without a hang or head there is nothing to turn, so no joints are made.
    QTest::newRow("base alone") << QStringList{b} << QStringList{"root", "  base"} << QStringList{"base"}
                                << QStringList{};
    // A lone bulb hangs directly under the root, not under pan and tilt.
    QTest::newRow("bulb alone") << QStringList{u} << QStringList{"root", "  bulb"} << QStringList{"bulb"}
                                << QStringList{};
    // The hang brings in the whole set of joints. Head and bulb get nodes although their files are
    // missing; both are logged and neither is drawn.
    QTest::newRow("no head") << QStringList{b, h}
                             << QStringList{"root", "  base", "  pan", "    hang", "    tilt", "      head", "      bulb"}
                             << QStringList{"base", "hang"} << QStringList{"HEAD.DAE", "BULB.DAE"};
    // An empty folder still gives a root, and loading it counts as a success.
    QTest::newRow("nothing") << QStringList{} << QStringList{"root"} << QStringList{} << QStringList{};
}

void tst_VscaPreview::partsOfAFolder()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, tree);
    QFETCH(QStringList, drawn);
    QFETCH(QStringList, notFound);
    QTemporaryDir dir;
    QMap<QString, QByteArray> parts;
    // Part i is a box from y = 10 i to 10 i + 10, so the parts are stacked without overlapping:
    // the third one reaches from 20 to 30.
    for (int i = 0; i < files.size(); ++i)
        parts.insert(files.at(i), boxModel(QVector3D(0, float(i) * 10, 0), QVector3D(10, float(i) * 10 + 10, 10)));
    writeModelFolder(dir.path(), parts);
    CPreview3D2 preview;
    preview.resize(200, 200);
    preview.show();
    QTRY_VERIFY2(preview.view()->isInitialized(), qPrintable(preview.view()->failure() + host.logs.join(QLatin1Char('|'))));
    // Drops what was logged while the view started, so that the lines looked for below come from
    // this load.
    host.logs.clear();
    QVERIFY(preview.loadFixtureModel(dir.path()));
    QCOMPARE(previewTestTree(preview.currentFixture()), tree);
    QCOMPARE(previewTestDrawn(preview), drawn);
    // objects() holds every node including the root and the joints, so its count equals the number
    // of lines in the tree.
    QCOMPARE(preview.objects().size(), tree.size());
    for (const QString &name : notFound)
        QVERIFY2(host.logs.contains(QStringLiteral("2 File not found ") + dir.path() + QLatin1Char('/') + name),
                 qPrintable(host.logs.join(QLatin1Char('\n'))));
}

void tst_VscaPreview::partThatIsAFifoIsSkipped()
{
    // A base that is a FIFO does not block the preview: it is reported and
    // not drawn.
    QTemporaryDir dir;
    // A real bulb gives the folder one part that loads, so the load as a whole succeeds beside the
    // unusable base.
    writeModelFolder(dir.path(), {{QStringLiteral("BULB.DAE"), boxModel(QVector3D(), QVector3D(10, 20, 30))}});
    const QString base = dir.path() + QStringLiteral("/BASE.DAE");
    // Opening a FIFO for reading normally waits until somebody opens it for writing, which nobody
    // does here.
    QCOMPARE(::mkfifo(QFile::encodeName(base).constData(), 0600), 0);
    CPreview3D2 preview;
    preview.resize(200, 200);
    preview.show();
    QTRY_VERIFY2(preview.view()->isInitialized(), qPrintable(preview.view()->failure()));
    host.logs.clear();
    QVERIFY(preview.loadFixtureModel(dir.path()));
    QVERIFY2(host.logs.contains(QStringLiteral("2 Failed to load ") + base), qPrintable(host.logs.join(QLatin1Char('\n'))));
    QVERIFY(!previewTestDrawn(preview).contains(QStringLiteral("base")));
}

void tst_VscaPreview::sizesAndSizeSetters()
{
    QTemporaryDir dir;
    writeModelFolder(dir.path(), {{QStringLiteral("BASE.DAE"), boxModel(QVector3D(), QVector3D(10, 20, 40))}});
    CPreview3D2 preview;
    QCOMPARE(preview.modelSizeX(), 0.0f);
    preview.setModelSizeX(5); // nothing loaded: nothing happens
    // The answer is ignored: the view is not shown yet, and the folder is loaded once it is.
    preview.loadFixtureModel(dir.path());
    preview.resize(200, 200);
    preview.show();
    QTRY_VERIFY(preview.currentFixture());
    QCOMPARE(preview.modelSizeX(), 10.0f);
    QCOMPARE(preview.modelSizeY(), 20.0f);
    QCOMPARE(preview.modelSizeZ(), 40.0f);
    // Fitted: the largest extent (40) is drawn 2.5 units long.
    QCOMPARE(preview.view()->fitFactor, 25.0f / 40.0f);
    // X grows to three times its size through the scale of the root, while Y and Z must keep
    // theirs. The sizes come back from a calculation in floats, hence the tolerance.
    preview.setModelSizeX(30);
    QVERIFY(qAbs(preview.modelSizeX() - 30.0f) < 0.01f);
    QVERIFY(qAbs(preview.modelSizeY() - 20.0f) < 0.01f);
    QVERIFY(qAbs(preview.modelSizeZ() - 40.0f) < 0.01f);
    // The fit stays until the next load.
    QCOMPARE(preview.view()->fitFactor, 25.0f / 40.0f);
}

void tst_VscaPreview::emptyModelFitsWithFactorOne()
{
    QTemporaryDir dir;
    CPreview3D2 preview;
    preview.resize(200, 200);
    preview.show();
    QTRY_VERIFY(preview.view()->isInitialized());
    QVERIFY(preview.loadFixtureModel(dir.path()));
    // There is no extent to divide by, so the factor falls back to 1.
    QCOMPARE(preview.view()->fitFactor, 1.0f);
    QCOMPARE(preview.modelSizeY(), 0.0f);
    // A size of 0 cannot be scaled to 10, so the request must leave the scale alone instead of
    // making it infinite.
    preview.setModelSizeY(10);
    QCOMPARE(preview.currentFixture()->scale, QVector3D(1, 1, 1));
}

void tst_VscaPreview::axisOfZeroExtentKeepsItsScale()
{
    QTemporaryDir dir;
    // A flat part: no depth, and the origin lies on its face.
    writeModelFolder(dir.path(), {{QStringLiteral("BASE.DAE"), boxModel(QVector3D(), QVector3D(10, 20, 0))}});
    CPreview3D2 preview;
    preview.loadFixtureModel(dir.path());
    preview.resize(200, 200);
    preview.show();
    QTRY_VERIFY(preview.currentFixture());
    // The Z extent is 0, and no scale turns that into 50.
    preview.setModelSizeZ(50);
    QCOMPARE(preview.currentFixture()->scale, QVector3D(1, 1, 1));
    QCOMPARE(preview.modelSizeX(), 10.0f);
    // The other axes still follow: 10 units wide to 20 is a scale of 2, with Z left at 1.
    preview.setModelSizeX(20);
    QVERIFY(qAbs(preview.currentFixture()->scale.x() - 2.0f) < 1e-4f);
    QCOMPARE(preview.currentFixture()->scale.z(), 1.0f);
}

void tst_VscaPreview::withoutOpenGLShowsAMessage()
{
    CPreview3D2 preview;
    host.logs.clear();
    // No OpenGL functions are given, which is how setUp learns that the context could not be had.
    QVERIFY(!preview.view()->setUp(nullptr));
    QVERIFY(!preview.view()->isInitialized());
    // The preview itself is never shown here, so isVisible() would be false in any case.
    // isVisibleTo asks whether the label would show along with its parent.
    QVERIFY(preview.messageLabel()->isVisibleTo(&preview));
    QCOMPARE(preview.messageLabel()->text(), QStringLiteral("Could not obtain required OpenGL context version"));
    // Without a view that can draw, loading answers false and leaves no objects behind.
    QVERIFY(!preview.loadFixtureModel(QStringLiteral("/nowhere")));
    QVERIFY(preview.objects().isEmpty());
    QVERIFY(!host.logs.isEmpty());
}

void tst_VscaPreview::spinsFlingsAndResizes()
{
    QTemporaryDir dir;
    const QVector3D a(-5, 0, -5), b(5, 10, 5);
    writeModelFolder(dir.path(), {{QStringLiteral("BASE.DAE"), boxModel(a, b)},
                                  {QStringLiteral("HANG.DAE"), boxModel(QVector3D(-4, 10, -1), QVector3D(4, 14, 1))},
                                  {QStringLiteral("HEAD.DAE"), boxModel(QVector3D(-3, 14, -3), QVector3D(3, 20, 3))},
                                  {QStringLiteral("BULB.DAE"), boxModel(QVector3D(-1, 20, -1), QVector3D(1, 21, 1))}});
    CPreview3D2 preview;
    preview.loadFixtureModel(dir.path());
    preview.resize(240, 240);
    preview.show();
    QTRY_VERIFY(preview.currentFixture());
    Preview3D::Preview3DOpenGLWidget *view = preview.view();
    // The steady turn about the vertical axis.
    QTRY_VERIFY(view->orientation != QQuaternion());
    // A fling of 100 pixels adds one degree a tick, which friction slows.
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(20, 100));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(120, 100));
    // The drag goes 100 pixels to the right. The tolerance leaves room for a few timer steps that
    // may slow the spin between release and check.
    QVERIFY(qAbs(view->spinSpeed - 1.0) < 0.05);
    view->spinSpeed = 1.0;
    // The step is called directly, so that the result does not hang on the timer: one step takes
    // 1.0 to 0.99.
    view->spinStep();
    QCOMPARE(view->spinSpeed, 0.99);
    // Just above 0.01, one step must end at exactly 0. Otherwise a tiny rest would keep the model
    // creeping.
    view->spinSpeed = 0.0101;
    view->spinStep();
    QCOMPARE(view->spinSpeed, 0.0);
    // A click without movement adds nothing.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QCOMPARE(view->spinSpeed, 0.0);

    // Counts pixels clearly brighter than black, as a rough measure of how large the model
    // appears.
    auto lit = [](const QImage &image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qGray(image.pixel(x, y)) > 20 ? 1 : 0;
        return n;
    };
    const QImage small = view->grabFramebuffer();
    testsupport::TestScreenshots::keep(small, QStringLiteral("vsca_preview.png"));
    QVERIFY(lit(small) > 500);
    preview.resize(480, 360);
    QTRY_COMPARE(view->size(), QSize(480, 360));
    const QImage large = view->grabFramebuffer();
    // The framebuffer is counted in device pixels, so the widget's size is multiplied by the
    // screen's ratio.
    QCOMPARE(large.size(), QSize(480, 360) * view->devicePixelRatioF());
    QVERIFY(lit(large) > lit(small));
}

void tst_VscaPreview::framesTheModelWhole_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QSize>("size");
    QTest::newRow("moving head") << QStringLiteral(":/models/movingHead") << QSize(130, 130);
    QTest::newRow("scanner") << QStringLiteral(":/models/scanner") << QSize(130, 130);
    QTest::newRow("par") << QStringLiteral(":/models/par") << QSize(130, 130);
    QTest::newRow("panel") << QStringLiteral(":/models/panel") << QSize(130, 130);
    // An empty folder name tells the test to write a box of its own.
    QTest::newRow("tall box on its origin") << QString() << QSize(130, 130);
    QTest::newRow("tall box, narrow view") << QString() << QSize(90, 160);
}

// Whatever the turn, the model is drawn and no part of it touches the edge
// of the picture.
void tst_VscaPreview::framesTheModelWhole()
{
    QFETCH(QString, folder);
    QFETCH(QSize, size);
    QTemporaryDir dir;
    if (folder.isEmpty()) {
        // Standing on its origin, far taller than wide, as a model hung from
        // or set on its base is.
        writeModelFolder(dir.path(), {{QStringLiteral("BASE.DAE"), boxModel(QVector3D(0, 0, 0), QVector3D(10, 80, 10))}});
        folder = dir.path();
    } else {
        // An empty or missing folder may load without an error, as a root alone, so the built-in
        // model's presence is checked first.
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/bulb.dae")));
    }
    CPreview3D2 preview;
    preview.resize(size);
    preview.show();
    QTRY_VERIFY(preview.view()->isInitialized());
    QVERIFY(preview.loadFixtureModel(folder));
    QTRY_COMPARE(preview.view()->size(), size);
    Preview3D::Preview3DOpenGLWidget *view = preview.view();
    // Ends any fling. The orientation is then set by hand right before each picture, so the
    // picture shows that turn.
    view->spinSpeed = 0.0;
    const QList<QQuaternion> turns = {QQuaternion(),
                                      QQuaternion::fromAxisAndAngle(1, 0, 0, 90),
                                      QQuaternion::fromEulerAngles(45, 45, 0),
                                      QQuaternion::fromEulerAngles(35, 135, 20),
                                      QQuaternion::fromAxisAndAngle(0, 0, 1, 180)};
    for (int i = 0; i < turns.size(); ++i) {
        view->orientation = turns.at(i);
        const QImage image = view->grabFramebuffer();
        // Pictures are kept only when this variable names a folder; the check does not need them.
        const QString keep = qEnvironmentVariable("VSCA_SCREENSHOT_DIR");
        if (!keep.isEmpty())
            image.save(keep + QStringLiteral("/preview-%1-%2.png").arg(QTest::currentDataTag()).arg(i));
        int lit = 0;
        int edge = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // A low limit, so that dim edges of the model count as well.
                if (qGray(image.pixel(x, y)) <= 8)
                    continue;
                ++lit;
                // The border is two pixels wide on each side. A lit pixel in it means the model
                // reaches the edge or is cut off there.
                if (x < 2 || y < 2 || x >= image.width() - 2 || y >= image.height() - 2)
                    ++edge;
            }
        }
        // An empty picture has nothing on its edge either, so the model must be seen before the
        // edge count means anything.
        QVERIFY2(lit > 50, qPrintable(QString::number(lit)));
        QVERIFY2(edge == 0, qPrintable(QStringLiteral("turn %1: %2 pixels on the edge").arg(i).arg(edge)));
    }
}

VSCA_TEST_MAIN(tst_VscaPreview)
#include "tst_vscapreview.moc"
