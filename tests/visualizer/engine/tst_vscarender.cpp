// The renderer on the virtual display: a stage of moving heads throwing
// coloured beams with a gobo through haze onto the floor, saved as a picture
// through the engine's screenshot path and checked pixel by pixel; the shader
// programs, the render sizes and the beam samples by quality.

#include "VscaRenderTestSupport.h"

#include "CPickingBuffer.h"
#include "CShader.h"
#include "CShaderLibrary.h"
#include "CSkyTexture.h"
#include "CViewController.h"

#include <QDir>
#include <QFile>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLShaderProgram>
#include <QOpenGLShader>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace VscaRenderTest;

namespace {

// Answers the renderer's question about a failed shader in place of a person, and keeps each
// question for the tests to look at. Without it a broken shader would leave a test waiting.
class RenderTestHost : public VscaTest::TestHost
{
public:
    int askRetry(const QString &title, const QString &text) override
    {
        retries << title + QStringLiteral(": ") + text;
        // Counts down with each question. With retriesLeft at 1 the first answer is Retry and the
        // second is Cancel; with 0 the first is Cancel already. The count goes on below zero, so a
        // test sets it anew before relying on it.
        return retriesLeft-- > 0 ? Retry : Cancel;
    }
    QStringList retries;
    int retriesLeft = 0;
};

// Brightness of a pixel (sum of the three channels).
int renderTestLevel(const QImage &image, const QPoint &p)
{
    // A projected point may fall just outside the picture, so it is moved to the nearest pixel
    // instead of reading beyond the image.
    const QRgb c = image.pixel(qBound(0, p.x(), image.width() - 1), qBound(0, p.y(), image.height() - 1));
    // The sum runs from 0 to 765, which is the scale of the differences of 60 asked for in the
    // tests.
    return qRed(c) + qGreen(c) + qBlue(c);
}

// Every 3D model node under o (a fixture's body parts).
void renderTestBodies(CVscaObject *o, QList<CVscaObject3D *> &out)
{
    // o itself counts too, and the walk goes on below a model node, so nested parts are all
    // collected.
    if (auto *o3 = dynamic_cast<CVscaObject3D *>(o))
        out << o3;
    for (CVscaObject *c : o->getChildren())
        renderTestBodies(c, out);
}

// The brightest pixel within r of p.
QRgb renderTestBrightest(const QImage &image, const QPoint &p, int r)
{
    QRgb best = 0;
    // Starting below 0 lets a black pixel count as found. Only a window wholly outside the picture
    // leaves the result at 0.
    int level = -1;
    for (int y = p.y() - r; y <= p.y() + r; ++y) {
        for (int x = p.x() - r; x <= p.x() + r; ++x) {
            if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
                continue;
            const QRgb c = image.pixel(x, y);
            const int l = qRed(c) + qGreen(c) + qBlue(c);
            // Among equally bright pixels the first one met wins, going from top to bottom and
            // left to right.
            if (l > level) {
                level = l;
                best = c;
            }
        }
    }
    return best;
}

} // namespace

// All tests share one view and one engine, started in initTestCase. Most build a Stage, set
// channels on the heads, and take pictures through frame(). What a test changes in the engine or
// its settings stays for the next one, so it is put back, often by a scope guard that also runs
// when a check fails.
class tst_VscaRender : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void renderSizes_data();
    void renderSizes();
    void beamSamples_data();
    void beamSamples();
    void everyProgramLinksAndDeclaresGlsl330();
    void failedCompileOffersRetry();
    void definesComeAfterTheVersionLine();
    void beamVariantsAreMadeOnceUntilReload_data();
    void beamVariantsAreMadeOnceUntilReload();
    void beamExitFacesFindWhereRaysLeave_data();
    void beamExitFacesFindWhereRaysLeave();
    void beamEntryFacesFindWhereRaysCameIn_data();
    void beamEntryFacesFindWhereRaysCameIn();
    void hazeTexelsHoldTheCornersAroundThem_data();
    void hazeTexelsHoldTheCornersAroundThem();
    void fogNoiseFiltersLikeA3DTexture_data();
    void fogNoiseFiltersLikeA3DTexture();
    void stageShowsBeamsPoolsAndGobo_data();
    void stageShowsBeamsPoolsAndGobo();
    void shadowsDarkenThePoolBehindAnObject();
    void lightOfAngleZeroIsSkipped();
    void beamPicturesOfManyLightsAreEachTheirOwn();
    void sharedBeamPicturesAreAsDrawnAlone_data();
    void sharedBeamPicturesAreAsDrawnAlone();
    void headLightFollowsTheAmbientLevel();
    void bodiesDrawnTogetherLookAsDrawnOneByOne_data();
    void bodiesDrawnTogetherLookAsDrawnOneByOne();
    void shadowMapsDrawnTogetherLookAsDrawnOneByOne_data();
    void shadowMapsDrawnTogetherLookAsDrawnOneByOne();
    void frameKeepingTheGBufferLooksAsOneDrawingIt_data();
    void frameKeepingTheGBufferLooksAsOneDrawingIt();
    void heightZeroDrawsNothing();

private:
    // Runs the given number of engine ticks, renders once and answers the picture. With 0 ticks no
    // time passes for the heads, so two pictures differ only by what the test changed in between.
    QImage frame(int ticks);

    // Declared before the view and so destroyed after it.
    RenderTestHost host;
    std::unique_ptr<OpenGLWidget> view;
};

void tst_VscaRender::initTestCase()
{
    view = std::make_unique<OpenGLWidget>(0);
    view->resize(800, 500);
    view->show();
    // An unexposed window may never be painted, and the engine starts only with a working context.
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    QTRY_VERIFY(CEngine::instance()->isInitialized());
    // The view asks for 3.2 core; the driver gives at least 3.3.
    QCOMPARE(OpenGLWidget::surfaceFormat().version(), qMakePair(3, 2));
    QCOMPARE(OpenGLWidget::surfaceFormat().profile(), QSurfaceFormat::CoreProfile);
    QCOMPARE(view->context()->format().profile(), QSurfaceFormat::CoreProfile);
    // Versions compare as pairs, major before minor, so 4.0 passes as well as 3.3.
    QVERIFY2(view->context()->format().version() >= qMakePair(3, 3),
             qPrintable(CEngine::instance()->glVersion()));
}

void tst_VscaRender::cleanupTestCase()
{
    // Freeing OpenGL objects needs the context current. The project goes first, then the engine it
    // uses, and the view with the context last.
    view->makeCurrent();
    CVscaProject::destroyCurrent();
    CEngine::instance()->shutdown();
    view->doneCurrent();
    view.reset();
}

QImage tst_VscaRender::frame(int ticks)
{
    CEngine *engine = CEngine::instance();
    // The context is made current here and released before returning, so a caller that touches
    // textures afterwards must make it current again.
    view->makeCurrent();
    for (int i = 0; i < ticks; ++i)
        engine->tick();
    // The request has to come before Render(), which takes the picture while drawing.
    engine->requestScreenshot();
    engine->Render();
    view->doneCurrent();
    return engine->lastScreenshot();
}

void tst_VscaRender::renderSizes_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("quality");
    QTest::addColumn<QSize>("expected");

    // Both sides shrink by the same factor of 0.8, so the picture keeps its shape.
    QTest::newRow("full, tall window capped") << QSize(1600, 1000) << 32 << QSize(1280, 800);
    QTest::newRow("half") << QSize(1000, 700) << 4 << QSize(500, 350);
    // Five sixths of each side: 833.3 and 583.3, cut to whole pixels.
    QTest::newRow("reduced") << QSize(1000, 700) << 8 << QSize(833, 583);
    QTest::newRow("full") << QSize(1024, 768) << 32 << QSize(1024, 768);
    // A quality without a size rule gives back the third argument, which the test sets to 7 x 9 so
    // that it cannot be mistaken for a computed size.
    QTest::newRow("other quality keeps") << QSize(1000, 700) << 16 << QSize(7, 9);
    // A window squeezed to no height keeps its width and must not lead to a division by zero.
    QTest::newRow("height 0") << QSize(800, 0) << 32 << QSize(800, 0);
}

void tst_VscaRender::renderSizes()
{
    QFETCH(QSize, window);
    QFETCH(int, quality);
    QFETCH(QSize, expected);
    QCOMPARE(CEngine::renderSizeFor(window, quality, QSize(7, 9)), expected);
}

void tst_VscaRender::beamSamples_data()
{
    QTest::addColumn<int>("quality");
    QTest::addColumn<int>("samples");

    QTest::newRow("half") << 4 << 4;
    QTest::newRow("reduced") << 8 << 8;
    QTest::newRow("full") << 32 << 32;
    // The lower limit is 2, as the row's name tells: one sample would lead to a division by zero.
    // Zero and negative qualities end at the same limit.
    QTest::newRow("one would divide by zero") << 1 << 2;
    QTest::newRow("zero") << 0 << 2;
    QTest::newRow("negative") << -3 << 2;
    // The upper limit of 64 keeps an odd setting from making each beam pixel arbitrarily costly.
    QTest::newRow("huge") << 1000 << 64;
}

void tst_VscaRender::beamSamples()
{
    QFETCH(int, quality);
    QFETCH(int, samples);
    QCOMPARE(CEngine::beamSamples(quality), samples);
}

void tst_VscaRender::everyProgramLinksAndDeclaresGlsl330()
{
    CShaderLibrary *library = CEngine::instance()->shaders();
    QVERIFY(library);
    // Adding or removing a program means changing this number. It catches a program that drops out
    // of the list and would then go unchecked below.
    QCOMPARE(CShaderLibrary::programNames().size(), 23);
    for (const QString &name : CShaderLibrary::programNames()) {
        CShader *p = library->program(name);
        QVERIFY2(p && p->isLinked(), qPrintable(name + QLatin1Char(' ') + (p ? p->log() : QString())));
        QCOMPARE(p->name(), name);
        // Each program must have both a vertex and a fragment file under its own name, with the
        // version on the very first line. The defines are put in after that line.
        for (const char *suffix : {".vert", ".frag"}) {
            QFile file(library->basePath() + name + QLatin1String(suffix));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(file.readLine().startsWith("#version 330"), qPrintable(file.fileName()));
        }
    }
    // A program that linked only after a retry would still have left a question here.
    QVERIFY2(host.retries.isEmpty(), qPrintable(host.retries.join(QLatin1Char('\n'))));
}

void tst_VscaRender::failedCompileOffersRetry()
{
    QTemporaryDir dir;
    QFile broken(dir.filePath(QStringLiteral("broken.frag")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // The file is well formed except for one unknown name, so the failure comes from the compiler
    // and leaves a log.
    broken.write("#version 330 core\nout vec4 c;\nvoid main() { c = undefinedThing; }\n");
    broken.close();
    view->makeCurrent();
    CShaderLibrary *library = CEngine::instance()->shaders();
    host.retries.clear();
    // One Retry compiles the unchanged file a second time, which fails again and asks again.
    host.retriesLeft = 1;
    QOpenGLShader shader(QOpenGLShader::Fragment);
    QVERIFY(!library->compileFile(&shader, broken.fileName()));
    // Retry once, then Cancel: asked twice, with the file name and the log.
    QCOMPARE(host.retries.size(), 2);
    QVERIFY(host.retries.first().startsWith(QStringLiteral("Shader compile error: broken.frag:\n")));
    // Something must follow the heading, which is the compiler's log.
    QVERIFY(host.retries.first().size() > QStringLiteral("Shader compile error: broken.frag:\n").size());
    // A missing file: the box with an empty log.
    host.retries.clear();
    QOpenGLShader missing(QOpenGLShader::Vertex);
    QVERIFY(!library->compileFile(&missing, dir.filePath(QStringLiteral("none.vert"))));
    QCOMPARE(host.retries, QStringList{QStringLiteral("Shader compile error: none.vert:\n")});
    view->doneCurrent();
    // Other tests expect an empty list, so the questions provoked here are removed.
    host.retries.clear();
}

void tst_VscaRender::definesComeAfterTheVersionLine()
{
    QTemporaryDir dir;
    QFile needs(dir.filePath(QStringLiteral("needs.frag")));
    QVERIFY(needs.open(QIODevice::WriteOnly));
    // The file fails on purpose unless WANTED is defined. GLSL wants #version before anything else
    // but comments and blanks, so a define put at the top of the file would break it in another
    // way.
    needs.write("#version 330 core\n#ifndef WANTED\n#error WANTED is not defined\n#endif\n"
                "out vec4 c;\nvoid main() { c = vec4(1.0); }\n");
    needs.close();
    view->makeCurrent();
    CShaderLibrary *library = CEngine::instance()->shaders();
    host.retries.clear();
    // No retry is granted, so the failing compile below asks exactly once.
    host.retriesLeft = 0;
    QOpenGLShader with(QOpenGLShader::Fragment);
    QVERIFY(library->compileFile(&with, needs.fileName(), {QStringLiteral("WANTED")}));
    QVERIFY2(host.retries.isEmpty(), qPrintable(host.retries.join(QLatin1Char('\n'))));
    // The same file without the define must fail, which shows that the first success came from the
    // define and that it did not stick to the library.
    QOpenGLShader without(QOpenGLShader::Fragment);
    QVERIFY(!library->compileFile(&without, needs.fileName()));
    QCOMPARE(host.retries.size(), 1);
    view->doneCurrent();
    host.retries.clear();
}

void tst_VscaRender::beamVariantsAreMadeOnceUntilReload_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("defines");
    // Two programs, two shadow switches and two fog switches give eight rows. The outline programs
    // add eight more and the spot projections two.
    for (const char *name : {"spotlightBeamFront", "spotlightBeamFrontCamInside"}) {
        for (const char *shadows : {"BEAM_SHADOWS", "BEAM_NO_SHADOWS"}) {
            for (const char *fog : {"BEAM_FOG", "BEAM_NO_FOG"}) {
                QTest::addRow("%s %s %s", name, shadows, fog)
                    << QString::fromLatin1(name) << QStringList{QString::fromLatin1(shadows), QString::fromLatin1(fog)};
            }
        }
    }
    // The outline programs of the beams seen from outside, narrow and wide.
    for (const char *shadows : {"BEAM_SHADOWS", "BEAM_NO_SHADOWS"}) {
        for (const char *fog : {"BEAM_FOG", "BEAM_NO_FOG"}) {
            // The hull defines are added to the usual two switches, never used alone.
            const QStringList switches{QString::fromLatin1(shadows), QString::fromLatin1(fog)};
            QTest::addRow("spotlightBeamFront %s %s BEAM_HULL", shadows, fog)
                << QStringLiteral("spotlightBeamFront") << switches + QStringList{QStringLiteral("BEAM_HULL")};
            QTest::addRow("spotlightBeamFront %s %s BEAM_HULL BEAM_HULL_WIDE", shadows, fog)
                << QStringLiteral("spotlightBeamFront")
                << switches + QStringList{QStringLiteral("BEAM_HULL"), QStringLiteral("BEAM_HULL_WIDE")};
        }
    }
    // Spot projections follow the shadow switch only.
    for (const char *shadows : {"BEAM_SHADOWS", "BEAM_NO_SHADOWS"})
        QTest::addRow("spotlightProjection %s", shadows)
            << QStringLiteral("spotlightProjection") << QStringList{QString::fromLatin1(shadows)};
}

void tst_VscaRender::beamVariantsAreMadeOnceUntilReload()
{
    QFETCH(QString, program);
    QFETCH(QStringList, defines);
    view->makeCurrent();
    CShaderLibrary *library = CEngine::instance()->shaders();
    host.retries.clear();
    CShader *made = library->variant(program, defines);
    QVERIFY2(made && made->isLinked(), qPrintable(made ? made->log() : program));
    QCOMPARE(made->name(), program);
    // A variant is an object of its own, even though it carries the plain program's name.
    QVERIFY(made != library->program(program));
    // Asking again must hand out the same object, not compile anew: the renderer would otherwise
    // pay for a compile each time it asks.
    QCOMPARE(library->variant(program, defines), made);
    // An empty list of defines is the plain program itself, not another copy of it.
    QCOMPARE(library->variant(program, QStringList()), library->program(program));
    // An unknown name gives null without a question to the user; the list of questions is checked
    // at the end.
    QVERIFY(!library->variant(QStringLiteral("noSuchProgram"), defines));
    // A reload drops the variants with the programs; the next call builds
    // a fresh one from the reloaded sources.
    library->reloadAll();
    // The earlier pointer is not used after the reload, not even for a comparison: its object is
    // gone, and a new one may get the same address.
    CShader *remade = library->variant(program, defines);
    QVERIFY(remade && remade->isLinked());
    QCOMPARE(library->variant(program, defines), remade);
    QVERIFY2(host.retries.isEmpty(), qPrintable(host.retries.join(QLatin1Char('\n'))));
    view->doneCurrent();
}

// A cone cut off at both ends like a beam volume: 16 sides widening from
// radius 10 at y 0 to 150 at y 400, as planes (n, d), n.x + d <= 0 inside.
QVector<QVector4D> renderTestConePlanes()
{
    // The two end caps. For the first, -y <= 0 holds above y 0; for the second, y - 400 <= 0 holds
    // below the far end.
    QVector<QVector4D> planes = {QVector4D(0, -1, 0, 0), QVector4D(0, 1, 0, -400)};
    const int sides = 16;
    for (int j = 0; j < sides; ++j) {
        // Each side spans a sixteenth of the full circle, 22.5 degrees.
        const float a0 = float(j) * 6.2831855f / sides, a1 = float(j + 1) * 6.2831855f / sides;
        const QVector3D p(10.0f * std::cos(a0), 0.0f, 10.0f * std::sin(a0));
        const QVector3D q(150.0f * std::cos(a0), 400.0f, 150.0f * std::sin(a0));
        const QVector3D r(150.0f * std::cos(a1), 400.0f, 150.0f * std::sin(a1));
        // p, q and r are three corners of one side, so the cross product of two edges is normal to
        // it. Which way it points depends on the order of the corners.
        QVector3D n = QVector3D::crossProduct(q - p, r - p).normalized();
        // The point (0, 200, 0) on the axis is inside. If the normal points towards it, it is
        // turned round, so that inside is negative for every plane.
        if (QVector3D::dotProduct(n, QVector3D(0, 200, 0) - p) > 0.0f)
            n = -n;
        planes.append(QVector4D(n, -QVector3D::dotProduct(n, p)));
    }
    return planes;
}

// Points spread through the volume of `planes` (inside by all of them),
// with their index among the candidates for messages.
QVector<QPair<int, QVector4D>> renderTestConePoints(const QVector<QVector4D> &planes)
{
    QVector<QPair<int, QVector4D>> points;
    for (int k = 0; k < 200; ++k) {
        // Ten heights from 5 to 395, which stay clear of both caps.
        const float y = 5.0f + 390.0f * float(k % 10) / 9.0f;
        // The cone's radius at this height times 0.85, in seven steps from the axis outwards. For
        // k = 13, y is 135, the cone is 57.25 wide there and the point lies 48.7 from the axis.
        const float radius = (10.0f + 140.0f * y / 400.0f) * 0.85f * float(k % 7) / 6.0f;
        const float angle = float(k) * 0.7f;
        const QVector4D x(radius * std::cos(angle), y, radius * std::sin(angle), 1.0f);
        // The volume has flat sides and so is a little narrower than the round cone. The planes
        // themselves decide which points count, and a point on a plane does not.
        bool inside = true;
        for (const QVector4D &plane : planes)
            inside = inside && QVector4D::dotProduct(plane, x) < 0.0f;
        if (inside)
            points.append(qMakePair(k, x));
    }
    return points;
}

// Builds the message for one failing point: which candidate it was, what was looked for, and the
// place found beside the place wanted.
QString renderTestPointMiss(int k, const char *what, const QVector3D &got, const QVector3D &wanted)
{
    return QStringLiteral("point %1: %2 %3,%4,%5 instead of %6,%7,%8")
        .arg(k)
        .arg(QLatin1String(what))
        .arg(got.x())
        .arg(got.y())
        .arg(got.z())
        .arg(wanted.x())
        .arg(wanted.y())
        .arg(wanted.z());
}

void tst_VscaRender::beamExitFacesFindWhereRaysLeave_data()
{
    // With w = 1 this is the eye's position. With w = 0 it is a direction for parallel rays, as in
    // a view without perspective.
    QTest::addColumn<QVector4D>("rayFrom");
    QTest::newRow("eye in front") << QVector4D(0, 200, 900, 1);
    QTest::newRow("eye beside, high") << QVector4D(-700, 350, 100, 1);
    QTest::newRow("eye behind the lamp") << QVector4D(5, -300, 8, 1);
    QTest::newRow("eye below the far end") << QVector4D(30, 1200, -20, 1);
    QTest::newRow("parallel, from the side") << QVector4D(QVector3D(0.2f, 0.1f, 1.0f).normalized(), 0);
    QTest::newRow("parallel, from below") << QVector4D(QVector3D(0.1f, 1.0f, -0.3f).normalized(), 0);
}

void tst_VscaRender::beamExitFacesFindWhereRaysLeave()
{
    QFETCH(QVector4D, rayFrom);
    const QVector<QVector4D> planes = renderTestConePlanes();
    const QVector<QVector4D> faces = CEngine::beamExitFaces(planes, rayFrom);
    // The count is fixed whatever the ray, so a shader can hold the faces in an array of constant
    // size.
    QCOMPARE(faces.size(), CEngine::beamExitFaceCount);
    const bool fromEye = rayFrom.w() != 0.0f;
    const QVector<QPair<int, QVector4D>> points = renderTestConePoints(planes);
    // Makes sure the cone and its points were built properly; with no points the loop would check
    // nothing.
    QVERIFY(points.size() > 100);
    for (const auto &point : points) {
        const int k = point.first;
        const QVector4D x = point.second;
        // For an eye this is x minus the eye, so t = -1 is the eye and t = 0 the point. For
        // parallel rays x drops out and the ray runs along the negated direction. In both cases w
        // becomes 0.
        const QVector4D dir = x * rayFrom.w() - rayFrom;
        // Where the ray leaves: the nearest of all planes it heads out of.
        float want = 1.0e30f;
        for (const QVector4D &plane : planes) {
            // Above 0 the ray heads out through this plane. The distance still to go, divided by
            // this speed, is the t at which it crosses.
            const float towards = QVector4D::dotProduct(plane.toVector3D(), dir.toVector3D());
            if (towards > 0.0f)
                want = qMin(want, -QVector4D::dotProduct(plane, x) / towards);
        }
        // The volume is closed, so each ray must leave through some plane.
        QVERIFY(want < 1.0e29f);
        // The largest value over the faces is what a shader would use, one dot product per face
        // and no division in the loop.
        float g = -1.0e30f;
        for (const QVector4D &face : faces)
            g = qMax(g, QVector4D::dotProduct(face, x));
        // For an eye, g is about to be divided by and has to be above 0. For parallel rays it only
        // has to have been set.
        QVERIFY(fromEye ? g > 0.0f : g > -1.0e29f);
        // From the eye g is 1 / (1 + t), so g = 0.5 gives t = 1: the exit lies as far behind the
        // point as the eye lies before it. For parallel rays g is simply -t.
        const float t = fromEye ? 1.0f / g - 1.0f : -g;
        // Places are compared instead of t, because the same error in t means a different distance
        // for each length of dir.
        const QVector3D exitWanted = (x + want * dir).toVector3D(), exitGot = (x + t * dir).toVector3D();
        QVERIFY2((exitWanted - exitGot).length() < 0.01f,
                 qPrintable(renderTestPointMiss(k, "exit", exitGot, exitWanted)));
    }
}

void tst_VscaRender::beamEntryFacesFindWhereRaysCameIn_data()
{
    // Entry and exit are checked for the same eyes and directions.
    beamExitFacesFindWhereRaysLeave_data();
}

// The counterpart of the exit faces for the beams drawn by their outline,
// whose rays start inside the volume: going back along the ray from a point
// inside, the entry found is where the ray last crossed into the volume.
void tst_VscaRender::beamEntryFacesFindWhereRaysCameIn()
{
    QFETCH(QVector4D, rayFrom);
    const QVector<QVector4D> planes = renderTestConePlanes();
    const QVector<QVector4D> faces = CEngine::beamEntryFaces(planes, rayFrom);
    // There are as many entry faces as exit faces.
    QCOMPARE(faces.size(), CEngine::beamExitFaceCount);
    const bool fromEye = rayFrom.w() != 0.0f;
    const QVector<QPair<int, QVector4D>> points = renderTestConePoints(planes);
    QVERIFY(points.size() > 100);
    for (const auto &point : points) {
        const int k = point.first;
        const QVector4D x = point.second;
        const QVector4D dir = x * rayFrom.w() - rayFrom;
        // Where the ray came in: the nearest of all planes behind the point
        // that it heads into.
        float want = -1.0e30f;
        for (const QVector4D &plane : planes) {
            // Below 0 the ray heads into the volume through this plane. The largest such t behind
            // the point is the last plane crossed, where the ray is first inside all of them.
            const float towards = QVector4D::dotProduct(plane.toVector3D(), dir.toVector3D());
            if (towards < 0.0f)
                want = qMax(want, -QVector4D::dotProduct(plane, x) / towards);
        }
        QVERIFY(want > -1.0e29f);
        // From the eye the ray starts there (t = -1) at the latest.
        if (fromEye)
            QVERIFY(want > -1.0f);
        float g = -1.0e30f;
        for (const QVector4D &face : faces)
            g = qMax(g, QVector4D::dotProduct(face, x));
        // An inside point has its entry behind it, so a positive value would put the entry ahead
        // of the point.
        QVERIFY(g <= 0.0f);
        // From the eye g is t / (1 + t): g = -1 gives t = -0.5, halfway back to the eye. However
        // negative g gets, t stays above -1, so the entry cannot fall behind the eye.
        const float t = fromEye ? g / (1.0f - g) : g;
        const QVector3D entryWanted = (x + want * dir).toVector3D(), entryGot = (x + t * dir).toVector3D();
        QVERIFY2((entryWanted - entryGot).length() < 0.01f,
                 qPrintable(renderTestPointMiss(k, "entry", entryGot, entryWanted)));
    }
}

namespace {
// A picture of n slices of s x s grey pixels, c slices a row, the grey
// changing from pixel to pixel in both directions.
QImage renderTestSlices(int s, int n, int c)
{
    // The number of slice rows is rounded up: 4 slices of 4 in 2 columns make a picture of 8 x 8,
    // and 32 slices of 32 in 8 columns make 256 x 128.
    QImage image(s * c, s * ((n + c - 1) / c), QImage::Format_Grayscale8);
    image.fill(0);
    for (int y = 0; y < image.height(); ++y) {
        // Neighbours differ by 37 across and 101 down, modulo 256, so a lookup that swaps x and y
        // or is off by one gives a wrong grey.
        for (int x = 0; x < image.width(); ++x)
            image.scanLine(y)[x] = uchar((x * 37 + y * 101 + 13) % 256);
    }
    return image;
}
} // namespace

void tst_VscaRender::hazeTexelsHoldTheCornersAroundThem_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<int>("side");

    QTest::newRow("2 slices of 2") << renderTestSlices(2, 2, 2) << 2;
    QTest::newRow("4 slices of 4, two rows") << renderTestSlices(4, 4, 2) << 4;
    QTest::newRow("8 slices of 8, one row") << renderTestSlices(8, 8, 8) << 8;
    QTest::newRow("32 slices of 32 like the haze") << renderTestSlices(32, 32, 8) << 32;
    // Pictures it cannot use give a flat haze of side 2.
    QTest::newRow("side 3 is no power of two") << renderTestSlices(3, 3, 3) << 0;
    // The picture is 5 x 5, which cannot be divided into a row of slices that makes a cube.
    QTest::newRow("no grid of slices") << renderTestSlices(5, 1, 1) << 0;
    QTest::newRow("no picture") << QImage() << 0;
}

void tst_VscaRender::hazeTexelsHoldTheCornersAroundThem()
{
    QFETCH(QImage, picture);
    QFETCH(int, side);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("haze.png"));
    // For the row without a picture nothing is written, so the texture is given a path to no file.
    if (!picture.isNull())
        QVERIFY(picture.save(path));
    view->makeCurrent();
    // A failed check returns from the test at once; the guard releases the context on that way out
    // too.
    const auto done = qScopeGuard([&] { view->doneCurrent(); });
    CSkyTexture haze(path);
    // Side 0 in a row means the picture cannot be used, and the texture then falls back to side 2.
    const int s = side ? side : 2;
    QCOMPARE(haze.side(), s);
    QVERIFY(haze.textureId() != 0);
    auto *gl = QOpenGLContext::currentContext()->versionFunctions<QOpenGLFunctions_3_3_Core>();
    QVERIFY(gl);
    // Two words for each corner, filled beforehand with a value that stands out, so that data
    // which was not read back is noticed.
    QVector<quint32> texels(2 * s * s * s, 0xdeadbeefu);
    gl->glBindTexture(GL_TEXTURE_BUFFER, haze.textureId());
    GLint format = 0, buffer = 0;
    gl->glGetTexLevelParameteriv(GL_TEXTURE_BUFFER, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    // The query answers for the texture bound at the moment, so it has to come before the binding
    // is cleared.
    gl->glGetIntegerv(GL_TEXTURE_BUFFER_DATA_STORE_BINDING, &buffer);
    gl->glBindTexture(GL_TEXTURE_BUFFER, 0);
    QCOMPARE(format, GLint(GL_RG32UI));
    QVERIFY(buffer != 0);
    gl->glBindBuffer(GL_TEXTURE_BUFFER, GLuint(buffer));
    GLint bytes = 0;
    gl->glGetBufferParameteriv(GL_TEXTURE_BUFFER, GL_BUFFER_SIZE, &bytes);
    // Checked before reading, so that the copy fills texels exactly. For side 32 that is 2 x 32768
    // words of 4 bytes, 262144 bytes.
    QCOMPARE(bytes, GLint(texels.size() * int(sizeof(quint32))));
    gl->glGetBufferSubData(GL_TEXTURE_BUFFER, 0, bytes, texels.data());
    gl->glBindBuffer(GL_TEXTURE_BUFFER, 0);
    QCOMPARE(gl->glGetError(), GLenum(GL_NO_ERROR));
    // The value at (x, y) of slice z, every place repeating.
    const auto value = [&](int x, int y, int z) -> quint32 {
        // The fallback haze has the same middle grey everywhere.
        if (!side)
            return 128u;
        // The last column, row and slice have the first ones as neighbours, so the haze repeats
        // without a seam.
        x %= s, y %= s, z %= s;
        const int columns = picture.width() / s;
        // Slices run along the rows of the picture. With 8 columns of side 32, slice 10 is in
        // column 2 of row 1 and starts at pixel (64, 32).
        return picture.pixelColor((z % columns) * s + x, (z / columns) * s + y).red();
    };
    for (int z = 0; z < s; ++z) {
        for (int y = 0; y < s; ++y) {
            for (int x = 0; x < s; ++x) {
                for (int k = 0; k < 2; ++k) {
                    // One word packs the four corners of a square in a slice: (x, y) in the lowest
                    // byte, then x + 1, then y + 1, then both. Word 0 is from slice z and word 1
                    // from the next, so one fetch gives all eight corners for the filter.
                    const quint32 want = value(x, y, z + k) | value(x + 1, y, z + k) << 8 |
                                         value(x, y + 1, z + k) << 16 | value(x + 1, y + 1, z + k) << 24;
                    // x runs fastest, then y, then z, with the two words of a corner side by side.
                    const quint32 got = texels.at(2 * ((z * s + y) * s + x) + k);
                    QVERIFY2(got == want, qPrintable(QStringLiteral("corner %1,%2,%3 word %4: %5, want %6")
                                                         .arg(x).arg(y).arg(z).arg(k)
                                                         .arg(got, 8, 16, QLatin1Char('0'))
                                                         .arg(want, 8, 16, QLatin1Char('0'))));
                }
            }
        }
    }
}

void tst_VscaRender::fogNoiseFiltersLikeA3DTexture_data()
{
    QTest::addColumn<QString>("shader");
    QTest::newRow("march from outside") << QStringLiteral(":/shader/spotlightBeamFront.frag");
    QTest::newRow("march from inside") << QStringLiteral(":/shader/spotlightBeamFrontCamInside.frag");
}

void tst_VscaRender::fogNoiseFiltersLikeA3DTexture()
{
    // The beam shader's haze lookup against the 3D texture of the same
    // volume, filtered trilinearly with repeat, at places over several
    // periods on both sides of 0.
    QFETCH(QString, shader);
    QFile file(shader);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray source = file.readAll();
    // The function is cut out of the real shader file, so the test runs the code that the beams
    // use. It depends on this exact signature, and on the function ending at the first closing
    // brace at the start of a line.
    const int from = source.indexOf("float fogNoise(vec3 p)");
    QVERIFY(from >= 0);
    const int to = source.indexOf("\n}\n", from);
    QVERIFY(to > from);
    // The 3 takes in the closing brace and the line breaks on both sides of it.
    const QByteArray lookup = source.mid(from, to + 3 - from);

    view->makeCurrent();
    const auto done = qScopeGuard([&] { view->doneCurrent(); });
    auto *gl = QOpenGLContext::currentContext()->versionFunctions<QOpenGLFunctions_3_3_Core>();
    QVERIFY(gl);
    const QString picture = QStringLiteral(":/library/clouds.png");
    CSkyTexture haze(picture);
    int s = 0;
    // The plain volume of bytes made from the same picture, one byte per place, serves as the
    // reference for the packed buffer.
    const QByteArray volume = CSkyTexture::volumeFromImage(QImage(picture), &s);
    QCOMPARE(s, 32);
    QCOMPARE(haze.side(), s);
    GLuint cube = 0;
    gl->glGenTextures(1, &cube);
    const auto dropCube = qScopeGuard([&] { gl->glDeleteTextures(1, &cube); });
    gl->glActiveTexture(GL_TEXTURE1);
    gl->glBindTexture(GL_TEXTURE_3D, cube);
    // The bytes lie close together without padding between rows. The usual alignment of 4 is put
    // back afterwards, as other uploads may count on it.
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl->glTexImage3D(GL_TEXTURE_3D, 0, GL_R8, s, s, s, 0, GL_RED, GL_UNSIGNED_BYTE, volume.constData());
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The default filter for shrinking wants mipmaps. Without them the texture would be incomplete
    // and not give the volume's values.
    gl->glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
        gl->glTexParameteri(GL_TEXTURE_3D, wrap, GL_REPEAT);

    QOpenGLShaderProgram program;
    // One triangle made from the vertex number alone, with corners at (-1, -1), (3, -1) and (-1,
    // 3). It covers the whole target, so each pixel is computed once.
    QVERIFY(program.addShaderFromSourceCode(QOpenGLShader::Vertex,
                                            "#version 330 core\n"
                                            "void main() {\n"
                                            "    vec2 v = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);\n"
                                            "    gl_Position = vec4(v, 0.0, 1.0);\n"
                                            "}\n"));
    // Red takes the shader's own lookup and green the hardware's at the same place. Across the 256
    // pixels x goes from about -2.3 to 2.1, so negative places and several repeats are met.
    QVERIFY(program.addShaderFromSourceCode(QOpenGLShader::Fragment,
                                            "#version 330 core\n"
                                            "uniform usamplerBuffer g_fogTexture;\n"
                                            "uniform int g_fogSide;\n"
                                            "uniform sampler3D volume;\n"
                                            "out vec4 colour;\n" +
                                                lookup +
                                                "void main() {\n"
                                                "    vec2 f = gl_FragCoord.xy;\n"
                                                "    vec3 p = vec3(f.x * 0.0173 - 2.3, f.y * 0.0131 - 1.7,\n"
                                                "                  f.x * 0.0047 + f.y * 0.0109 - 1.9);\n"
                                                "    colour = vec4(fogNoise(p), texture(volume, p).r, 0.0, 1.0);\n"
                                                "}\n"));
    QVERIFY2(program.link(), qPrintable(program.log()));
    QOpenGLFramebufferObjectFormat format;
    // Float channels keep differences smaller than 1 / 255, which an 8-bit target would round
    // away.
    format.setInternalTextureFormat(GL_RGBA32F);
    const int w = 256, h = 256;
    QOpenGLFramebufferObject target(w, h, format);
    QVERIFY(target.bind());
    GLuint vertices = 0;
    // A core profile draws nothing without a vertex array bound, even when the shader reads no
    // attributes.
    gl->glGenVertexArrays(1, &vertices);
    const auto dropVertices = qScopeGuard([&] { gl->glDeleteVertexArrays(1, &vertices); });
    gl->glBindVertexArray(vertices);
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glBindTexture(GL_TEXTURE_BUFFER, haze.textureId());
    // The buffer texture is on unit 0 and the 3D texture on unit 1, matching the two sampler
    // uniforms set below.
    gl->glActiveTexture(GL_TEXTURE1);
    gl->glBindTexture(GL_TEXTURE_3D, cube);
    gl->glActiveTexture(GL_TEXTURE0);
    program.bind();
    program.setUniformValue("g_fogTexture", 0);
    program.setUniformValue("g_fogSide", haze.side());
    program.setUniformValue("volume", 1);
    gl->glViewport(0, 0, w, h);
    // The engine may have left these on, and each of them could drop or change pixels of the
    // triangle.
    for (GLenum state : {GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_SCISSOR_TEST, GL_STENCIL_TEST})
        gl->glDisable(state);
    gl->glDrawArrays(GL_TRIANGLES, 0, 3);
    QVector<float> pixels(4 * w * h);
    // Reads from the target, so it has to happen before the target is released.
    gl->glReadPixels(0, 0, w, h, GL_RGBA, GL_FLOAT, pixels.data());
    program.release();
    target.release();
    gl->glBindVertexArray(0);
    QCOMPARE(gl->glGetError(), GLenum(GL_NO_ERROR));
    // Both are 8-bit values; a rasteriser may round the filter's steps
    // otherwise than the shader, by one at most.
    float worst = 0.0f;
    int unequal = 0;
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < w * h; ++i) {
        // Four floats per pixel: red at 4 i is the shader's value and green at 4 i + 1 the
        // reference.
        const float d = std::fabs(pixels.at(4 * i) - pixels.at(4 * i + 1));
        worst = std::max(worst, d);
        unequal += d > 0.0f;
        lowest = std::min(lowest, pixels.at(4 * i));
        highest = std::max(highest, pixels.at(4 * i));
    }
    qInfo("%d of %d places differ, by %.2f / 255 at most", unequal, w * h, double(worst * 255.0f));
    // One step of 1 / 255 is allowed, with a hundredth of a step on top for rounding in floats.
    QVERIFY2(worst <= 1.01f / 255.0f, qPrintable(QString::number(double(worst * 255.0f))));
    // The noise is there: not one flat value.
    QVERIFY2(highest - lowest > 0.3f, qPrintable(QStringLiteral("%1 .. %2").arg(lowest).arg(highest)));
}

void tst_VscaRender::stageShowsBeamsPoolsAndGobo_data()
{
    QTest::addColumn<int>("quality");
    QTest::addColumn<QString>("picture");
    QTest::newRow("full quality") << 32 << QStringLiteral("vscarender_stage.png");
    // Below full quality the beams are marched at half size.
    QTest::newRow("quality 8") << 8 << QStringLiteral("vscarender_stage_q8.png");
}

void tst_VscaRender::stageShowsBeamsPoolsAndGobo()
{
    QFETCH(int, quality);
    QFETCH(QString, picture);
    view->makeCurrent();
    Stage stage(4, 220.0f);
    view->doneCurrent();
    CEngineSettings &settings = CEngineSettings::instance();
    // Value and target are set alike, so there is no fade to run during the ticks. The same goes
    // for the beams and the fog below.
    settings.ambientTarget = settings.ambient = 0.25f;
    settings.beamTarget = settings.beams = 0.05f;
    settings.fogEnabled = true;
    settings.fogTarget = settings.fog = 0.5f;
    const int previousQuality = settings.quality;
    settings.quality = quality;
    view->makeCurrent();
    // The size of the framebuffers follows the quality, so they have to be made again after it
    // changes.
    CEngine::instance()->createFramebuffers();
    view->doneCurrent();
    // Puts the old quality back together with framebuffers that fit it, even if a check fails
    // halfway. The next tests would otherwise draw at this row's size.
    const auto restoreQuality = qScopeGuard([&] {
        settings.quality = previousQuality;
        view->makeCurrent();
        CEngine::instance()->createFramebuffers();
        view->doneCurrent();
    });
    CCamera *camera = view->viewController()->camera();
    placeCamera(camera);
    // The stage and the camera are new, so the G-buffer kept from an earlier test must not be
    // used.
    CEngine::instance()->gBufferDirty = true;

    const QList<QColor> colours = {Qt::red, Qt::green, Qt::blue, QColor(255, 0, 255)};
    stage.setAll(host, Dimmer, 255);
    for (int i = 0; i < 4; ++i) {
        stage.set(host, i, Red, colours.at(i).red());
        stage.set(host, i, Green, colours.at(i).green());
        stage.set(host, i, Blue, colours.at(i).blue());
        // Pan centred, tilt a little towards the audience.
        stage.set(host, i, Pan, 128);
        stage.set(host, i, Tilt, 150);
        stage.set(host, i, Gobo, i == 1 ? 150 : 0);
    }
    // The many ticks give pan, tilt and the gobo wheel time to arrive before the picture is taken.
    const QImage lit = frame(120);
    QVERIFY(!lit.isNull());
    const QString artefact = QDir::current().filePath(picture);
    QVERIFY(lit.save(artefact));
    qInfo("stage picture: %s", qPrintable(artefact));

    // Along each beam (a third of the way to the floor) the haze shows the
    // head's colour.
    const QSize size = lit.size();
    for (int i = 0; i < 4; ++i) {
        CEngineLight *e = stage.light(i);
        const QVector3D from = e->position();
        // A light shines along its own y axis; turning that axis by the light's matrix gives the
        // direction of the beam.
        const QVector3D axis = e->matrix().mapVector(QVector3D(0, 1, 0)).normalized();
        // The head must point well downwards, which also keeps the division by axis.y away from 0.
        QVERIFY2(axis.y() < -0.5f, qPrintable(QStringLiteral("head %1 points %2,%3,%4").arg(i).arg(axis.x()).arg(axis.y()).arg(axis.z())));
        // The floor is at y = 0. From a height of 400 with axis.y at -0.8 the way is 500, and a
        // third of it is about 167.
        const float toFloor = -from.y() / axis.y();
        const QVector3D beamPoint = from + axis * (toFloor / 3.0f);
        // A window of 7 x 7 pixels allows for rounding in the projection.
        const QRgb c = renderTestBrightest(lit, project(camera, beamPoint, size), 3);
        const QColor want = colours.at(i);
        const int channels[3] = {qRed(c), qGreen(c), qBlue(c)};
        const int wanted[3] = {want.red(), want.green(), want.blue()};
        // Each channel the head should show must beat each one it should not by more than 20. For
        // magenta, red and blue are both held against green; equal brightness of the two is not
        // asked for.
        for (int k = 0; k < 3; ++k) {
            if (wanted[k] == 0)
                continue;
            for (int j = 0; j < 3; ++j) {
                if (wanted[j] == 0)
                    QVERIFY2(channels[k] > channels[j] + 20,
                             qPrintable(QStringLiteral("head %1 beam %2").arg(i).arg(QColor(c).name())));
            }
        }
    }

    // The pools on the floor and the gobo of head 1; then everything dark.
    QList<QPoint> pools;
    // The places where the beams meet the floor, taken before the lamps go dark, while the heads
    // stand as in the lit picture.
    for (int i = 0; i < 4; ++i) {
        CEngineLight *e = stage.light(i);
        const QVector3D axis = e->matrix().mapVector(QVector3D(0, 1, 0)).normalized();
        pools << project(camera, e->position() + axis * (-e->position().y() / axis.y()), size);
    }
    stage.setAll(host, Dimmer, 0);
    // A few ticks let the new dimmer value reach the lights.
    const QImage dark = frame(3);
    QVERIFY(dark.save(QDir::current().filePath(QStringLiteral("vscarender_dark.png"))));
    for (int i = 0; i < 4; ++i) {
        CEngineLight *e = stage.light(i);
        QVERIFY(e->isOff());
        const QPoint p = pools.at(i);
        // The room's ambient light is in both pictures, so the pool is judged by its difference
        // and not by its brightness alone.
        QVERIFY2(renderTestLevel(lit, p) > renderTestLevel(dark, p) + 60,
                 qPrintable(QStringLiteral("pool %1: lit %2 dark %3").arg(i).arg(renderTestLevel(lit, p)).arg(renderTestLevel(dark, p))));
        const QVector3D axis = e->matrix().mapVector(QVector3D(0, 1, 0)).normalized();
        const QPoint beam = project(camera, e->position() + axis * (-e->position().y() / axis.y() / 3.0f), size);
        const QRgb c = renderTestBrightest(dark, beam, 3);
        QVERIFY2(qRed(c) + qGreen(c) + qBlue(c) < renderTestLevel(lit, beam),
                 qPrintable(QStringLiteral("beam %1 stays lit: %2").arg(i).arg(QColor(c).name())));
    }

    // The object under a fixture's head is the fixture.
    view->makeCurrent();
    CPickingBuffer *picking = view->viewController()->pickingBuffer();
    // Draws the scene once more with object ids, which needs the context current; the queries that
    // follow read the result.
    picking->render(stage.project->bulbList, camera);
    view->doneCurrent();
    for (int i = 0; i < 4; ++i) {
        const QVector3D centre = stage.fixtures.at(i)->getEngineObject()->boundingBox(true, true).centre;
        // The point is projected for the size of the picking buffer, which need not be that of the
        // window.
        const QPoint at = project(camera, centre, QSize(picking->width(), picking->height()));
        // The click hits a body part, but the answer has to be the fixture that owns it.
        QCOMPARE(picking->objectAt(at.x(), at.y()), static_cast<CVscaObject *>(stage.fixtures.at(i)));
        QVERIFY(picking->pixel(at.x(), at.y()) != 0.0f);
    }
    // One pixel left of the buffer and one row below its last: both ask outside and must answer no
    // object.
    QVERIFY(!picking->objectAt(-1, 0));
    QVERIFY(!picking->objectAt(0, picking->height()));

    // A click in build view selects the fixture under the pointer; a click
    // on the floor selects nothing.
    view->viewController()->mode = 1;
    // Mouse events use the widget's own pixels, so this time the projection is for the size of the
    // view.
    const QPoint onHead = project(camera, stage.fixtures.at(2)->getEngineObject()->boundingBox(true, true).centre,
                                  view->size());
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, onHead);
    QCOMPARE(stage.project->selection, QList<CVscaObject *>{stage.fixtures.at(2)});
    QVERIFY(stage.fixtures.at(2)->isSelected());
    // A place near the lower edge of the 800 x 500 view, where only the floor is seen. It also has
    // to clear the selection made before.
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 480));
    QVERIFY(stage.project->selection.isEmpty());
    view->viewController()->mode = 0;
    view->makeCurrent();
}

void tst_VscaRender::shadowsDarkenThePoolBehindAnObject()
{
    view->makeCurrent();
    Stage stage(1);
    // A small panel 1 m under the head, which points straight down.
    stage.addPanel(QStringLiteral("panel"), QVector3D(0.0f, 300.0f, 0.0f));
    view->doneCurrent();
    placeCamera(view->viewController()->camera());
    CEngine *engine = CEngine::instance();
    stage.set(host, 0, Dimmer, 255);
    stage.set(host, 0, Red, 255);
    stage.set(host, 0, Green, 255);
    stage.set(host, 0, Blue, 255);
    stage.set(host, 0, Pan, 128);
    stage.set(host, 0, Tilt, 128);
    engine->gBufferDirty = true;
    // The panel is in both pictures and only the shadows are switched, so the difference at the
    // pool is due to them.
    engine->shadowsEnabled = false;
    const QImage open = frame(60);
    CEngineLight *e = stage.light(0);
    const QVector3D axis = e->matrix().mapVector(QVector3D(0, 1, 0)).normalized();
    // Pan and tilt at their middle value point the head straight down. Only then is the pool right
    // below the lamp.
    QVERIFY(axis.y() < -0.99f);
    const QPoint pool = project(view->viewController()->camera(), QVector3D(e->position().x(), 0.0f, e->position().z()),
                                open.size());
    engine->shadowsEnabled = true;
    // Asks for a full redraw along with the switch, so that nothing kept from the picture without
    // shadows is used.
    engine->gBufferDirty = true;
    const QImage shaded = frame(1);
    QVERIFY(shaded.save(QDir::current().filePath(QStringLiteral("vscarender_shadow.png"))));
    // Switched off before the check, since a failed check would leave the test with shadows still
    // on.
    engine->shadowsEnabled = false;
    QVERIFY2(renderTestLevel(open, pool) > renderTestLevel(shaded, pool) + 60,
             qPrintable(QStringLiteral("open %1 shaded %2").arg(renderTestLevel(open, pool)).arg(renderTestLevel(shaded, pool))));
    // The context is current again when the stage goes out of scope, for the OpenGL objects it may
    // free.
    view->makeCurrent();
}

void tst_VscaRender::lightOfAngleZeroIsSkipped()
{
    view->makeCurrent();
    Stage stage(1);
    view->doneCurrent();
    placeCamera(view->viewController()->camera());
    stage.set(host, 0, Dimmer, 255);
    stage.set(host, 0, Red, 255);
    stage.set(host, 0, Tilt, 128);
    CEngine::instance()->gBufferDirty = true;
    const QImage lit = frame(30);
    CEngineLight *e = stage.light(0);
    // The light must take part at first, or its being skipped later would show nothing.
    QVERIFY(CEngine::lightTakesPart(e));
    const QPoint pool = project(view->viewController()->camera(), QVector3D(e->position().x(), 0.0f, e->position().z()),
                                lit.size());
    // No cone, no projection: the pool goes dark, nothing divides by zero.
    e->light()->beamAngle = 0.0f;
    e->focus = 0.5f;
    QCOMPARE(e->beamAngle(), 0.0f);
    QVERIFY(!CEngine::lightTakesPart(e));
    // No tick runs, so the angle is the one thing that changed since the lit picture.
    const QImage skipped = frame(0);
    QVERIFY(renderTestLevel(lit, pool) > renderTestLevel(skipped, pool) + 60);
    view->makeCurrent();
}

void tst_VscaRender::beamPicturesOfManyLightsAreEachTheirOwn()
{
    // More lights than one batch of pictures (256): each light's picture
    // shows its own gobo slot, whichever batch and place it was drawn in.
    CEngineSettings &settings = CEngineSettings::instance();
    const int previousQuality = settings.quality;
    settings.quality = 4;
    view->makeCurrent();
    CEngine::instance()->createFramebuffers();
    // 300 heads in rows of 30. With batches of 256, heads 256 to 299 fall into the second one.
    Stage stage(300, 60.0f, 30);
    view->doneCurrent();
    const auto restoreQuality = qScopeGuard([&] {
        settings.quality = previousQuality;
        view->makeCurrent();
        CEngine::instance()->createFramebuffers();
    });
    placeCamera(view->viewController()->camera());
    CEngine::instance()->gBufferDirty = true;
    stage.setAll(host, Dimmer, 255);
    stage.setAll(host, Red, 255);
    stage.setAll(host, Green, 255);
    stage.setAll(host, Blue, 255);
    stage.setAll(host, Tilt, 128);
    for (int i = 0; i < 300; ++i)
        stage.set(host, i, Gobo, i % 3 == 1 ? 150 : 0);
    QVERIFY(!frame(120).isNull());
    view->makeCurrent();
    // Heads 0 and 1 serve as patterns for the open slot and the gobo slot.
    const QImage open = stage.light(0)->beamPictureB->toImage();
    const QImage gobo = stage.light(1)->beamPictureB->toImage();
    QCOMPARE(open.size(), QSize(CEngine::pictureSize, CEngine::pictureSize));
    // The middle of the open picture must be bright; two black pictures would otherwise pass as
    // equal.
    QVERIFY(qRed(open.pixel(CEngine::pictureSize / 2, CEngine::pictureSize / 2)) > 200);
    // If the two patterns were alike, the comparison below could not tell a mixed-up slot.
    QVERIFY(open != gobo);
    // The gobo repeats every 3 heads, which does not divide 256. Head 256 is first in its batch
    // and has the gobo, while head 0 is first in the other and is open, so a picture taken from
    // the wrong batch is noticed.
    for (int i = 0; i < 300; ++i) {
        const bool same = stage.light(i)->beamPictureB->toImage() == (i % 3 == 1 ? gobo : open);
        QVERIFY2(same, qPrintable(QStringLiteral("head %1").arg(i)));
    }
}

void tst_VscaRender::sharedBeamPicturesAreAsDrawnAlone_data()
{
    // Gobo values of heads 0, 1, 2, ... (repeated), after some ticks.
    QTest::addColumn<QVector<int>>("gobos");
    QTest::addColumn<int>("ticks");
    QTest::newRow("one slot for all") << QVector<int>{150} << 20;
    QTest::newRow("every third head's gobo") << QVector<int>{0, 150, 0} << 20;
    QTest::newRow("turning together") << QVector<int>{230} << 40;
    // Heads 0 and 2 turn alike and may share a picture, while heads 1 and 3 stand still in slots
    // of their own.
    QTest::newRow("turning and still") << QVector<int>{230, 150, 230, 0} << 40;
}

void tst_VscaRender::sharedBeamPicturesAreAsDrawnAlone()
{
    // Heads drawn from the same shape and wheels share one drawing of
    // their picture, the same as drawing each alone.
    QFETCH(QVector<int>, gobos);
    QFETCH(int, ticks);
    CEngine *engine = CEngine::instance();
    // Sharing is the normal state of the engine, and it comes back even when a check fails.
    const auto restore = qScopeGuard([engine] { engine->sharedBeamPictures = true; });
    constexpr int heads = 24;
    QVector<QImage> pictures[2];
    // Round 0 draws each picture alone and round 1 shares them. Each round has a new stage and the
    // same number of ticks, so turning gobos reach the same angle in both.
    for (int shared = 0; shared < 2; ++shared) {
        engine->sharedBeamPictures = shared == 1;
        view->makeCurrent();
        Stage stage(heads, 120.0f, 6);
        view->doneCurrent();
        placeCamera(view->viewController()->camera());
        engine->gBufferDirty = true;
        stage.setAll(host, Dimmer, 255);
        stage.setAll(host, Red, 255);
        stage.setAll(host, Green, 255);
        stage.setAll(host, Blue, 255);
        stage.setAll(host, Tilt, 128);
        for (int i = 0; i < heads; ++i)
            stage.set(host, i, Gobo, gobos[i % gobos.size()]);
        QVERIFY(!frame(ticks).isNull());
        view->makeCurrent();
        for (int i = 0; i < heads; ++i)
            pictures[shared].append(stage.light(i)->beamPictureB->toImage());
        view->doneCurrent();
    }
    // Every head shows byte for byte the picture of the first head with its
    // gobo value drawn alone (drawn in the same place of the atlas: where a
    // turned picture is drawn changes a few of its pixels by one level).
    for (int i = 0; i < heads; ++i) {
        // Finds the first head with the same value. With {0, 150, 0}, head 5 has the third value,
        // 0, which is first seen at head 0.
        const int first = gobos.indexOf(gobos[i % gobos.size()]);
        QVERIFY2(pictures[1][i] == pictures[0][first], qPrintable(QStringLiteral("head %1").arg(i)));
        // The head's own picture drawn alone may differ by one level per colour because of its
        // place in the atlas; alpha must not differ at all.
        const QImage &own = pictures[0][i];
        for (int y = 0; y < own.height(); ++y) {
            for (int x = 0; x < own.width(); ++x) {
                const QRgb a = own.pixel(x, y), b = pictures[1][i].pixel(x, y);
                QVERIFY(qAbs(qRed(a) - qRed(b)) <= 1 && qAbs(qGreen(a) - qGreen(b)) <= 1
                        && qAbs(qBlue(a) - qBlue(b)) <= 1 && qAlpha(a) == qAlpha(b));
            }
        }
    }
    // The heads given different gobo values show different pictures.
    for (int i = 1; i < gobos.size(); ++i)
        QVERIFY(gobos[i] == gobos[0] || pictures[1][i] != pictures[1][0]);
}

void tst_VscaRender::headLightFollowsTheAmbientLevel()
{
    // The head light is kept from frame to frame: a new ambient level
    // alone must still show, exactly as a frame drawn from scratch.
    view->makeCurrent();
    Stage stage(1);
    view->doneCurrent();
    CCamera *camera = view->viewController()->camera();
    placeCamera(camera);
    // With the lamp out, the wall is lit by the ambient level and the head light alone.
    stage.set(host, 0, Dimmer, 0);
    CEngineSettings &settings = CEngineSettings::instance();
    const float previousAmbient = settings.ambient;
    const auto restoreAmbient = qScopeGuard([&] {
        settings.ambientTarget = settings.ambient = previousAmbient;
        view->makeCurrent();
    });
    settings.ambientTarget = settings.ambient = 0.25f;
    CEngine::instance()->gBufferDirty = true;
    const QImage dim = frame(1);
    const QPoint wall = project(camera, QVector3D(-600.0f, 350.0f, -1000.0f), dim.size());
    // The G-buffer is deliberately not marked dirty here: the change of level has to be noticed
    // without it.
    settings.ambientTarget = settings.ambient = 0.6f;
    const QImage bright = frame(0);
    QVERIFY2(renderTestLevel(bright, wall) > renderTestLevel(dim, wall) + 60,
             qPrintable(QStringLiteral("%1 -> %2").arg(renderTestLevel(dim, wall)).arg(renderTestLevel(bright, wall))));
    // Now everything is drawn again at the same level, and the picture must match the one made
    // with kept parts, pixel by pixel.
    CEngine::instance()->gBufferDirty = true;
    QCOMPARE(frame(0), bright);
}

void tst_VscaRender::bodiesDrawnTogetherLookAsDrawnOneByOne_data()
{
    QTest::addColumn<int>("heads");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("selected");
    // A selected value of -1 means that no head is selected.
    QTest::newRow("one head") << 1 << 0 << -1;
    QTest::newRow("rows of heads") << 12 << 4 << -1;
    // A selected head looks different, so its bodies must not take on, or pass on, the look of the
    // others in a shared draw.
    QTest::newRow("rows of heads, one selected") << 12 << 4 << 5;
}

void tst_VscaRender::bodiesDrawnTogetherLookAsDrawnOneByOne()
{
    // Bodies showing their model's own materials share one draw per model;
    // culled on their front faces, which is how those are culled anyway,
    // each body is drawn on its own: the pictures must be the same.
    QFETCH(int, heads);
    QFETCH(int, columns);
    QFETCH(int, selected);
    view->makeCurrent();
    Stage stage(heads, 150.0f, columns);
    view->doneCurrent();
    placeCamera(view->viewController()->camera());
    stage.setAll(host, Dimmer, 255);
    stage.setAll(host, Red, 255);
    stage.setAll(host, Tilt, 100);
    if (selected >= 0)
        stage.fixtures.at(selected)->setSelected(true);
    QList<CVscaObject3D *> bodies;
    for (CVscaFixture *f : stage.fixtures)
        renderTestBodies(f, bodies);
    // At least two body parts for each head, or there would be little to draw together.
    QVERIFY(bodies.size() >= 2 * heads);
    CEngine::instance()->gBufferDirty = true;
    const QImage together = frame(30);
    for (CVscaObject3D *body : bodies) {
        // Makes sure the bodies begin with the culling that allows a shared draw; otherwise both
        // pictures would be drawn one by one.
        QCOMPARE(body->culling, 0);
        body->culling = 1;
    }
    // No ticks, so the heads stand still and the way of drawing is the only difference.
    const QImage alone = frame(0);
    QCOMPARE(alone, together);
    // The bodies are in the picture.
    for (CVscaObject3D *body : bodies)
        body->visible = false;
    // The same scene without the bodies, to count the pixels they cover.
    const QImage hidden = frame(0);
    int changed = 0;
    for (int y = 0; y < hidden.height(); ++y) {
        for (int x = 0; x < hidden.width(); ++x)
            changed += hidden.pixel(x, y) != together.pixel(x, y) ? 1 : 0;
    }
    // At least 50 pixels for each head, so 600 for twelve. Two pictures without bodies would be
    // equal as well and prove nothing.
    QVERIFY2(changed > 50 * heads, qPrintable(QString::number(changed)));
    view->makeCurrent();
}

void tst_VscaRender::shadowMapsDrawnTogetherLookAsDrawnOneByOne_data()
{
    QTest::addColumn<int>("heads");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("panels");
    QTest::newRow("one head over a panel") << 1 << 0 << 1;
    QTest::newRow("rows of heads") << 12 << 4 << 0;
    QTest::newRow("rows of heads over panels") << 12 << 4 << 3;
    // More maps than the renderer draws together at a time.
    QTest::newRow("more heads than maps drawn at once") << 40 << 8 << 3;
}

void tst_VscaRender::shadowMapsDrawnTogetherLookAsDrawnOneByOne()
{
    // Each light's shadow casters are drawn with one instanced draw per
    // mesh; drawn one by one, the shadow maps, and so the pictures, must
    // be the same.
    QFETCH(int, heads);
    QFETCH(int, columns);
    QFETCH(int, panels);
    view->makeCurrent();
    // The instanced program is checked by itself first, because equal pictures alone would not
    // tell whether it could be used at all.
    CShader *instanced = CEngine::instance()->shaders()->variant(QStringLiteral("shadow"), {QStringLiteral("INSTANCED")});
    QVERIFY2(instanced && instanced->isLinked(), qPrintable(instanced ? instanced->log() : QString()));
    Stage stage(heads, 150.0f, columns);
    // The panels are centred under the heads: three of them stand at x -150, 0 and 150, and a
    // single one at 0.
    for (int i = 0; i < panels; ++i)
        stage.addPanel(QStringLiteral("panel %1").arg(i), QVector3D(float(i - panels / 2) * 150.0f, 250.0f, 0.0f));
    view->doneCurrent();
    placeCamera(view->viewController()->camera());
    stage.setAll(host, Dimmer, 255);
    stage.setAll(host, Red, 255);
    stage.setAll(host, Green, 255);
    stage.setAll(host, Blue, 255);
    // The first head points straight down (onto the first panel), the
    // others every way, so that they light each other and the room.
    for (int i = 0; i < heads; ++i) {
        // The bracket runs from -3 to 3, so pan stays between 68 and 188: head 1 gets 128 + 2 x 20
        // = 168.
        stage.set(host, i, Pan, i == 0 ? 128 : 128 + ((i * 5) % 7 - 3) * 20);
        // Tilt spreads between 38 and 218 in the same way. Head 2 gets 128 + 3 x 30 = 218, while
        // head 1 stays at 128.
        stage.set(host, i, Tilt, i == 0 ? 128 : 128 + ((i * 3) % 7 - 3) * 30);
    }
    CEngine *engine = CEngine::instance();
    engine->shadowsEnabled = false;
    engine->gBufferDirty = true;
    // All the ticks run here. The two pictures with shadows are then taken without further
    // movement.
    const QImage open = frame(60);
    engine->shadowsEnabled = true;
    engine->gBufferDirty = true;
    const QImage together = frame(0);
    engine->instancedShadowMaps = false;
    engine->gBufferDirty = true;
    const QImage alone = frame(0);
    // Both switches go back before the comparison, as a failed check leaves the test at once.
    engine->instancedShadowMaps = true;
    engine->shadowsEnabled = false;
    QCOMPARE(alone, together);
    // The shadows are in the picture.
    int changed = 0;
    for (int y = 0; y < open.height(); ++y) {
        for (int x = 0; x < open.width(); ++x)
            changed += open.pixel(x, y) != together.pixel(x, y) ? 1 : 0;
    }
    // Shadows must alter a fair number of pixels; if none were drawn, the two pictures would agree
    // for the wrong reason.
    QVERIFY2(changed > 200, qPrintable(QString::number(changed)));
    view->makeCurrent();
}

void tst_VscaRender::frameKeepingTheGBufferLooksAsOneDrawingIt_data()
{
    QTest::addColumn<int>("quality");
    QTest::addColumn<bool>("shadows");
    QTest::newRow("full quality") << 32 << false;
    QTest::newRow("quality 8") << 8 << false;
    // With shadows on, maps are drawn in the same frame before the lighting, which must not
    // disturb the copied depth either.
    QTest::newRow("quality 8, shadows") << 8 << true;
}

void tst_VscaRender::frameKeepingTheGBufferLooksAsOneDrawingIt()
{
    // With the camera and the room unchanged the G-buffer is kept from
    // frame to frame, and each frame's lighting starts from a copy of its
    // depth made before anything else of the frame. Beams, bodies and lamp
    // faces are tested against that depth: a frame that keeps the G-buffer
    // must look exactly as one that draws it again.
    QFETCH(int, quality);
    QFETCH(bool, shadows);
    view->makeCurrent();
    Stage stage(8, 150.0f, 4);
    stage.addPanel(QStringLiteral("panel"), QVector3D(0.0f, 250.0f, 100.0f));
    view->doneCurrent();
    CEngine *engine = CEngine::instance();
    CEngineSettings &settings = CEngineSettings::instance();
    const int previousQuality = settings.quality;
    const float previousBeams = settings.beams;
    const bool previousFog = settings.fogEnabled;
    const float previousFogLevel = settings.fog;
    // The quality is changed before createFramebuffers(), which makes the buffers for the new
    // size.
    settings.quality = quality;
    settings.beamTarget = settings.beams = 0.05f;
    settings.fogEnabled = true;
    settings.fogTarget = settings.fog = 0.5f;
    engine->shadowsEnabled = shadows;
    view->makeCurrent();
    engine->createFramebuffers();
    view->doneCurrent();
    const auto restore = qScopeGuard([&] {
        settings.quality = previousQuality;
        settings.beamTarget = settings.beams = previousBeams;
        settings.fogEnabled = previousFog;
        settings.fogTarget = settings.fog = previousFogLevel;
        engine->shadowsEnabled = false;
        view->makeCurrent();
        engine->createFramebuffers();
        view->doneCurrent();
        // The guard was made after the stage and so runs before the stage is destroyed. The
        // context is made current again for that.
        view->makeCurrent();
    });
    placeCamera(view->viewController()->camera());
    stage.setAll(host, Dimmer, 255);
    stage.setAll(host, Green, 255);
    stage.setAll(host, Blue, 180);
    stage.setAll(host, Pan, 128);
    stage.setAll(host, Tilt, 128);
    // Only this first picture draws the G-buffer; the frame after the heads have moved has to live
    // on what it left.
    engine->gBufferDirty = true;
    const QImage first = frame(30);
    // The heads move (over some ticks); the G-buffer stays.
    for (int i = 0; i < 8; ++i) {
        // Pan lies between 83 and 173 and tilt between 100 and 180. Head 1 gets pan 158 and tilt
        // 160.
        stage.set(host, i, Pan, 128 + ((i * 5) % 7 - 3) * 15);
        stage.set(host, i, Tilt, 140 + ((i * 3) % 5 - 2) * 20);
    }
    const QImage kept = frame(10);
    // If moving the heads had marked the G-buffer dirty, the kept picture would really be a
    // redrawn one and the comparison empty.
    QVERIFY(!engine->gBufferDirty);
    engine->gBufferDirty = true;
    // No ticks, so the heads stand where the kept picture shows them.
    const QImage drawn = frame(0);
    QCOMPARE(kept, drawn);
    // The heads did move in the picture.
    int changed = 0;
    for (int y = 0; y < kept.height(); ++y) {
        for (int x = 0; x < kept.width(); ++x)
            changed += kept.pixel(x, y) != first.pixel(x, y) ? 1 : 0;
    }
    // The heads must have moved visibly since the first picture, or a frame that was not updated
    // at all could pass.
    QVERIFY2(changed > 500, qPrintable(QString::number(changed)));
}

void tst_VscaRender::heightZeroDrawsNothing()
{
    CEngine *engine = CEngine::instance();
    view->makeCurrent();
    // The engine is resized directly, as a window can be squeezed to no height. Neither this nor
    // the Render() below may fail or divide by zero.
    engine->resize(800, 0, 1.0f);
    QCOMPARE(engine->renderSize().height(), 0);
    engine->requestScreenshot();
    engine->Render();
    // Nothing was drawn: the screenshot waits for a frame.
    engine->resize(800, 500, 1.0f);
    // Going back to a normal size must bring a usable render size again, for this test and for
    // whatever uses the shared engine afterwards.
    QVERIFY(engine->renderSize().height() > 0);
    view->doneCurrent();
}

VSCA_TEST_MAIN(tst_VscaRender)
#include "tst_vscarender.moc"
