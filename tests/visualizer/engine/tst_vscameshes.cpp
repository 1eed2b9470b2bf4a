// Meshes and primitives on a real OpenGL context (virtual display): their
// geometry, the vertex array recorded once per program, drawing, and models
// imported with Assimp.

#include "CCamera.h"
#include "CEngineObject3D.h"
#include "CEngineSettings.h"
#include "CTextureCache.h"
#include "CVscaObject3D.h"
#include "CMeshAssimpModel.h"
#include "QKvlXmlAttributeBound.h"
#include "CModelImportProcess.h"
#include "MeshCube.h"
#include "MeshCylinder.h"
#include "MeshGrid.h"
#include "MeshPlane.h"
#include "MeshSphere.h"
#include "MeshTorus.h"
#include "SMaterial.h"
#include "VscaResources.h"

#include <QFile>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <memory>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks mesh geometry, drawing, model import and texture loading against a live OpenGL 3.3 core
// context. initTestCase makes the context current on an offscreen surface and links one plain red
// program; the later tests rely on both, as creating a mesh uploads it at once. Drawing tests
// render into a 32 x 32 framebuffer and read pixels back. Import tests feed small OBJ texts or
// edited copies of a bundled model to CMeshAssimpModel, whose memory and time bounds are static
// and so must be put back after a test changes them.
const char *const MESHTEST_VERTEX = R"(#version 330 core
in vec3 vertexPosition;
uniform mat4 g_modelViewProjectionMat;
void main() { gl_Position = g_modelViewProjectionMat * vec4(vertexPosition, 1.0); })";
// A constant colour makes the pixel test depend only on whether the geometry covers the pixel.
const char *const MESHTEST_FRAGMENT = R"(#version 330 core
out vec4 colour;
void main() { colour = vec4(1.0, 0.0, 0.0, 1.0); })";
// Takes its colour from the uniform that object drawing sets, so objectDrawsItsMaterial can read
// the chosen material colour straight from a pixel. Alpha is fixed at 1.
const char *const MESHTEST_MATERIAL = R"(#version 330 core
uniform vec4 g_diffuseColor;
out vec4 colour;
void main() { colour = vec4(g_diffuseColor.rgb, 1.0); })";

QByteArray meshTestObj(const QByteArray &body)
{
    return "o test\n" + body;
}

} // namespace

// Holds the context that the slots share. State a test leaves in it, such as culling, is still
// there for the next, so tests that change it put it back.
class tst_VscaMeshes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void primitives_data();
    void primitives();
    void coneAndCylinder();
    void gridLines();
    void programRecordedOnce();
    void drawsIntoAFramebuffer();
    void modelImport_data();
    void modelImport();
    void centredModel();
    void hostileModels_data();
    void hostileModels();
    void importTimeBound();
    void importCancelled();
    void builtInModels_data();
    void builtInModels();
    void tint();
    void objectDrawsItsMaterial_data();
    void objectDrawsItsMaterial();
    void textureBounds();

private:
    // Declared before the context so that it outlives it: members are destroyed in reverse order.
    QOffscreenSurface surface;
    QOpenGLContext context;
    std::unique_ptr<QOpenGLShaderProgram> program;
};

void tst_VscaMeshes::initTestCase()
{
    // Comes first because later tests open models and pictures by ":/" paths.
    vscaInitResources();
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    // The format has to be set before create() to have an effect, and the shaders' "#version 330
    // core" needs this version and profile.
    context.setFormat(format);
    surface.setFormat(format);
    surface.create();
    QVERIFY(context.create());
    QVERIFY(context.makeCurrent(&surface));
    program = std::make_unique<QOpenGLShaderProgram>();
    QVERIFY(program->addShaderFromSourceCode(QOpenGLShader::Vertex, MESHTEST_VERTEX));
    QVERIFY(program->addShaderFromSourceCode(QOpenGLShader::Fragment, MESHTEST_FRAGMENT));
    QVERIFY(program->link());
}

void tst_VscaMeshes::cleanupTestCase()
{
    // The program's OpenGL object can only be deleted while its context is current, so it goes
    // before doneCurrent().
    program.reset();
    context.doneCurrent();
}

void tst_VscaMeshes::primitives_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("vertices");
    QTest::addColumn<int>("indices");
    QTest::newRow("cube of triangles") << "cube" << 8 << 36;
    QTest::newRow("cube as a line loop") << "loop" << 8 << 18;
    // Two rings and two caps of 21 vertices each make 84. Around the side 21 is 20 segments plus a
    // repeated seam vertex. The 240 indices are 20 segments of two side triangles and one triangle
    // in each cap.
    QTest::newRow("cylinder 20 x 2") << "cylinder" << (2 + 2) * 21 << 6 * 20 * 2;
    // Two cells by one need 3 x 2 corners, and each cell is two triangles, 6 indices.
    QTest::newRow("plane 2 x 1") << "plane" << 3 * 2 << 6 * 2;
    // Eight rows of 12 cells would need 576 indices. The rows at the poles have one triangle per
    // cell in place of two, which takes off 2 x 12 x 3 = 72 and leaves 504, the same as 6 x 12 x
    // 7.
    QTest::newRow("sphere 8 x 12") << "sphere" << 9 * 13 << 6 * 12 * 7;
    // Half of 25 rounds down to 12 bands, bounded by 13 rings. There are 35 vertices around each
    // ring and 35 cells too, so the last cell closes on the first vertex and no seam is repeated.
    QTest::newRow("half torus 25") << "torus" << 13 * 35 << 6 * 12 * 35;
}

void tst_VscaMeshes::primitives()
{
    QFETCH(QString, kind);
    QFETCH(int, vertices);
    QFETCH(int, indices);
    std::unique_ptr<Mesh> mesh;
    if (kind == QLatin1String("cube"))
        mesh.reset(MeshCube::create());
    else if (kind == QLatin1String("loop"))
        mesh.reset(MeshCube::create(1, 1, 1, GL_LINE_LOOP));
    else if (kind == QLatin1String("cylinder"))
        mesh.reset(MeshCylinder::create());
    else if (kind == QLatin1String("plane"))
        mesh.reset(MeshPlane::create(1, 1, 2, 1));
    else if (kind == QLatin1String("sphere"))
        mesh.reset(MeshSphere::create(1.0f, 8.0f, 12));
    else
        mesh.reset(MeshTorus::create(4, 100, 25, 35, true));
    // Positions are a flat list of three floats per vertex, so the size is divided by 3.
    QCOMPARE(mesh->cpuPositions().size() / 3, vertices);
    QCOMPARE(mesh->indexCount(), indices);
    QVERIFY(mesh->isUploaded());
    // An index at or past the vertex count would make the draw call read outside the vertex
    // buffer.
    for (quint32 i : mesh->cpuIndices())
        QVERIFY(int(i) < vertices);
    if (kind == QLatin1String("plane")) {
        // Texture coordinates from 0 to 1 along X and Z; a flat box.
        QCOMPARE(mesh->cpuTexCoords().first(), 0.0f);
        QCOMPARE(mesh->cpuTexCoords().last(), 1.0f);
        QCOMPARE(mesh->boundingBox().halfExtents, QVector3D(0.5f, 0.0f, 0.5f));
    }
}

void tst_VscaMeshes::coneAndCylinder()
{
    // Bottom radius 15, top radius 0, height 45, 10 segments and 2 rings.
    std::unique_ptr<MeshCylinder> cone(MeshCylinder::create(15, 0, 45, 10, 2));
    // Side normals of a cone point up (+1), the top cap collapses on the apex.
    QCOMPARE(cone->cpuNormals().at(1), 1.0f);
    const QVector<float> &p = cone->cpuPositions();
    // The side comes first in the arrays: two rings of 11 vertices, so the top cap starts at
    // vertex 22. With a top radius of 0 its rim lies on the axis, at half the height (45 / 2 =
    // 22.5) because the mesh is centred on the origin.
    const int topCapStart = 2 * 11;
    for (int k = 1; k <= 10; ++k) {
        QCOMPARE(p.at((topCapStart + k) * 3), 0.0f);
        QCOMPARE(p.at((topCapStart + k) * 3 + 1), 22.5f);
    }
    // Four segments give five vertices a ring, so vertex 5 opens the middle ring and vertex 10 the
    // top one. The radius does not shrink evenly: it stays 2 up to the middle ring and reaches 1
    // only at the top.
    std::unique_ptr<MeshCylinder> three(MeshCylinder::create(2, 1, 10, 4, 3));
    // The middle ring keeps the bottom radius.
    QCOMPARE(three->cpuPositions().at(5 * 3), 2.0f);
    QCOMPARE(three->cpuPositions().at(10 * 3), 1.0f);
}

void tst_VscaMeshes::gridLines()
{
    std::unique_ptr<MeshGrid> grid(MeshGrid::create(5, 100, 100, QVector3D(-200, 0, -100), QVector3D(200, 0, 100)));
    // Along Z at x = 100, 200, 0, -100, -200; along X at z = 100, 0, -100.
    QCOMPARE(grid->lineCount(), 8);
    // 0x0001 is GL_LINES, where each line takes two indices of its own: 8 lines, 16 indices.
    QCOMPARE(grid->primitive(), 0x0001u);
    QCOMPARE(grid->indexCount(), 16);
}

void tst_VscaMeshes::programRecordedOnce()
{
    std::unique_ptr<MeshCube> cube(MeshCube::create());
    cube->setProgram(program.get());
    // Setting the same program again must not record the attributes a second time. The draw below
    // must not either, nor may it swap the vertex array for another.
    cube->setProgram(program.get());
    QCOMPARE(cube->attributeSetups(), 1);
    const QOpenGLVertexArrayObject *own = cube->vertexArrayObject();
    CCamera camera;
    program->bind();
    cube->draw(QMatrix4x4(), false, 0, &camera);
    program->release();
    QCOMPARE(cube->vertexArrayObject(), own);
    QCOMPARE(cube->attributeSetups(), 1);
}

void tst_VscaMeshes::drawsIntoAFramebuffer()
{
    QOpenGLFramebufferObject fbo(32, 32);
    QVERIFY(fbo.bind());
    QOpenGLFunctions *gl = context.functions();
    gl->glViewport(0, 0, 32, 32);
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    std::unique_ptr<MeshCube> cube(MeshCube::create());
    cube->setProgram(program.get());
    CCamera camera;
    // With an identity matrix the cube's own coordinates are clip coordinates. It then covers the
    // middle of the picture but not pixel (1, 1), which lies about 0.9 out from the centre on both
    // axes.
    camera.viewProjection.setToIdentity();
    program->bind();
    cube->draw(QMatrix4x4(), false, 0, &camera);
    program->release();
    const QImage image = fbo.toImage();
    fbo.release();
    QCOMPARE(image.pixelColor(16, 16), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(1, 1), QColor(0, 0, 0));
}

void tst_VscaMeshes::modelImport_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("vertices");
    QTest::addColumn<int>("indices");
    QTest::newRow("triangle and a line") << meshTestObj("v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nf 1 2 3\nl 3 4\n") << true
                                         << 5 << 3; // the line's points stay, only triangles are indexed
    // The face is split into two triangles that share corners: 6 indices but still only 4
    // vertices.
    QTest::newRow("quad") << meshTestObj("v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\n") << true << 4 << 6;
    QTest::newRow("not a model") << QByteArray("this is no model at all") << false << 0 << 0;
    QTest::newRow("empty") << QByteArray() << false << 0 << 0;
}

void tst_VscaMeshes::modelImport()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QFETCH(int, vertices);
    QFETCH(int, indices);
    CMeshAssimpModel model(bytes, false);
    // Bad bytes do not fail in the constructor's caller; upload() returns false, the counts stay 0
    // and errorText() says why.
    QCOMPARE(model.upload(), ok);
    QCOMPARE(model.vertexCount(), vertices);
    QCOMPARE(model.indexList().size(), indices);
    if (!ok)
        QVERIFY(!model.errorText().isEmpty());
}

void tst_VscaMeshes::hostileModels_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("message");
    // Edits of a bundled model: each fails with a message, the program
    // neither faults nor takes more memory than the import's bound.
    QTest::newRow("stride past the array (the importer faults)")
        << QByteArray("stride=\"3\"") << QByteArray("stride=\"99999999\"") << "the importer failed on this file";
    // 400,000,000 floats of 4 bytes are 1.6 GB, far over the 256 MiB set in hostileModels. The
    // sound file's 150 floats are its 50 vertices.
    QTest::newRow("array of 1.6 GB") << QByteArray("count=\"150\"") << QByteArray("count=\"400000000\"")
                                     << "needs more than 256 MiB of memory";
    QTest::newRow("400 million triangles") << QByteArray("count=\"96\"") << QByteArray("count=\"400000000\"")
                                           << "needs more than 256 MiB of memory";
    // The root's two attributes and as many more as one element may have.
    QByteArray more;
    // The root already has two attributes, so adding MaxAttributes - 1 exceeds the limit by
    // exactly one: with 256 allowed, 255 + 2 = 257.
    for (int i = 0; i < QKvlXmlAttributeBound::MaxAttributes - 1; ++i)
        more += " x" + QByteArray::number(i) + "=''";
    QTest::newRow("a root of one attribute too many")
        << QByteArray("version=\"1.4.1\"") << QByteArray("version=\"1.4.1\"") + more
        << "too many attributes in one element (line 2; at most 256)";
}

void tst_VscaMeshes::hostileModels()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, message);
    QFile file(QStringLiteral(":/models/par/base.dae"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray sound = file.readAll();
    // Makes sure the edit will find its place. If the bundled model changed and the text were
    // gone, replace() would do nothing and the sound model would be imported instead.
    QVERIFY(sound.contains(from));
    QByteArray hostile = sound;
    hostile.replace(from, to);
    // Tight enough that the oversized rows run into the memory bound, yet enough for the sound
    // model, which is imported under the same setting below.
    CMeshAssimpModel::setImportBounds(256 * 1024 * 1024, 60 * 1000);
    {
        CMeshAssimpModel model(hostile, false);
        QVERIFY(!model.upload());
        QVERIFY2(model.errorText().contains(message), qPrintable(model.errorText()));
    }
    // The same bounds import the sound model.
    CMeshAssimpModel model(sound, false);
    // The bounds count when a model is constructed, so the defaults can return before upload() is
    // called. Being static, they would otherwise carry over into later tests.
    CMeshAssimpModel::setImportBounds(CMeshAssimpModel::defaultImportMemory, CMeshAssimpModel::defaultImportMilliseconds);
    QVERIFY2(model.upload(), qPrintable(model.errorText()));
    QCOMPARE(model.vertexCount(), 50);
    // Three indices for each of the 96 triangles whose count the third row edits.
    QCOMPARE(model.indexList().size(), 96 * 3);
}

void tst_VscaMeshes::importTimeBound()
{
    // An import past its time is stopped with a message; the reply of a
    // finished one reads back as the model it packs.
    CMeshAssimpModel::setImportBounds(CMeshAssimpModel::defaultImportMemory, 0);
    CMeshAssimpModel late(meshTestObj("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"), false);
    CMeshAssimpModel::setImportBounds(CMeshAssimpModel::defaultImportMemory, CMeshAssimpModel::defaultImportMilliseconds);
    QVERIFY(!late.upload());
    QVERIFY2(late.errorText().contains(QStringLiteral("takes longer than")), qPrintable(late.errorText()));
    CMeshAssimpModel model(meshTestObj("v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nf 1 2 3\nf 1 3 4\n"), true);
    QVERIFY(model.upload());
    const QByteArray packed = model.packModel();
    // An empty model serves as a blank target: whatever it holds afterwards came from the packed
    // reply.
    CMeshAssimpModel back(QByteArray(), false);
    QVERIFY(back.unpackModel(packed));
    QCOMPARE(back.positionList(), model.positionList());
    QCOMPARE(back.indexList(), model.indexList());
    QCOMPARE(back.rootNode().transformation, model.rootNode().transformation);
    // Packing the unpacked model must give the same bytes again, which also covers fields not
    // compared one by one above.
    QCOMPARE(back.packModel(), packed);
    // Cut or with an index past the vertices, a reply is refused.
    QVERIFY(!back.unpackModel(packed.left(packed.size() - 1)));
    QByteArray wrong = packed;
    // Finds the first index in the packed bytes: 8 bytes before the positions, 4 bytes per float,
    // 4 bytes between the positions and the normals, and 4 more before the indices. A change to
    // the packed layout has to be followed here.
    const int indexAt = 4 + 4 + model.positionList().size() * 4 + 4 + model.normalList().size() * 4 + 4;
    // The four corners are vertices 0 to 3, so 4 is the first index out of range.
    qToLittleEndian<quint32>(4, wrong.data() + indexAt);
    QVERIFY(!back.unpackModel(wrong));
}

void tst_VscaMeshes::importCancelled()
{
    // Work that never ends is stopped by the cancel flag (set from another
    // thread while the import waits), not by its time bound.
    std::atomic<bool> cancel{false};
    std::thread canceller([&cancel]() { cancel = true; });
    // Filled beforehand to show that a cancelled run empties the reply.
    QByteArray reply("stale");
    const CModelImportProcess::Outcome outcome = CModelImportProcess::run(
        []() {
            // pause() sleeps until a signal arrives, so the work never finishes yet uses no
            // processor time. The return after the loop is not reached; it gives the lambda its
            // QByteArray return type.
            for (;;)
                ::pause();
            return QByteArray();
        },
        reply, CMeshAssimpModel::defaultImportMemory, 24 * 60 * 60 * 1000, 1024, &cancel);
    // Joined before the comparisons, because a failing QCOMPARE returns from the function and
    // destroying a thread that is still joinable ends the program.
    canceller.join();
    QCOMPARE(outcome, CModelImportProcess::Cancelled);
    QVERIFY(reply.isEmpty());
}

void tst_VscaMeshes::centredModel()
{
    // Wholly at negative X: the maximum starts at the origin, so the centre
    // is minimum / 2 and the model is not centred on the origin.
    CMeshAssimpModel model(meshTestObj("v -10 0 0\nv -8 1 0\nv -6 0 1\nf 1 2 3\n"), true);
    // X runs from -10 to -6, but with the maximum held at 0 the centre is -10 / 2 = -5. Moving the
    // model by that puts its minimum at -10 + 5 = -5, where true centring would give -2.
    QVERIFY(model.upload());
    QVERIFY(qAbs(model.boundingBox().minimum().x() - (-5.0f)) < 1.0e-4f);
}

void tst_VscaMeshes::builtInModels_data()
{
    QTest::addColumn<QString>("path");
    // The row tag is the path without its ":/" prefix, so a failure names the model directly.
    for (const char *p : {"models/movingHead/base.dae", "models/movingHead/hang.dae", "models/movingHead/head.dae",
                          "models/movingHead/bulb.dae", "models/scanner/base.dae", "models/scanner/bulb.dae",
                          "models/par/base.dae", "models/par/bulb.dae", "models/panel/bulb.dae", "library/plane.dae"})
        QTest::newRow(p) << QStringLiteral(":/") + QLatin1String(p);
}

void tst_VscaMeshes::builtInModels()
{
    QFETCH(QString, path);
    std::unique_ptr<CMeshAssimpModel> model(CMeshAssimpModel::load(path, false));
    QVERIFY(model);
    QVERIFY(model->vertexCount() >= 4);
    QCOMPARE(model->materials().size(), 1);
    QVERIFY(model->isUploaded());
    QVERIFY(model->boundingBox().halfExtents.x() > 0.0f);
    // This picture stands in for textures that cannot be loaded; textureBounds recognises it by
    // its size of 64 x 64.
    QImage missing(QStringLiteral(":/library/missing_tex.bmp"));
    QCOMPARE(missing.size(), QSize(64, 64));
}

void tst_VscaMeshes::tint()
{
    // The tint goes 80 % of the way to the given colour. Green and blue fall from 255 to 255 * 0.2
    // = 51, while red is 255 in both and stays.
    QCOMPARE(CMeshAssimpModel::tintedColor(QColor(255, 255, 255), qRgb(255, 0, 0)), QColor(255, 51, 51));
    QFile::exists(QStringLiteral(":/library/plane.dae"));
}

void tst_VscaMeshes::objectDrawsItsMaterial_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<int>("culling");
    QTest::addColumn<QColor>("centre");
    QTest::newRow("own colour") << false << false << 0 << QColor(0, 0, 255);
    QTest::newRow("both sides") << false << false << 2 << QColor(0, 0, 255);
    // 80 % of the way to the selection colour (255, 160, 0).
    QTest::newRow("selected") << true << false << 0 << QColor(204, 128, 51);
    QTest::newRow("hidden") << false << true << 0 << QColor(0, 0, 0);
}

void tst_VscaMeshes::objectDrawsItsMaterial()
{
    QFETCH(bool, selected);
    QFETCH(bool, hidden);
    QFETCH(int, culling);
    QFETCH(QColor, centre);
    QOpenGLShaderProgram material;
    QVERIFY(material.addShaderFromSourceCode(QOpenGLShader::Vertex, MESHTEST_VERTEX));
    QVERIFY(material.addShaderFromSourceCode(QOpenGLShader::Fragment, MESHTEST_MATERIAL));
    QVERIFY(material.link());
    // Traced for the selected row, from blue (0, 0, 255): red 0.8 * 255 = 204, green 0.8 * 160 =
    // 128, blue 0.2 * 255 = 51.
    CEngineSettings::instance().selectionColor = qRgb(255, 160, 0);
    CVscaObject3D object;
    auto *own = new SMaterial();
    own->color = QColor(0, 0, 255);
    object.setOwnMaterial(own);
    object.culling = culling;
    object.visible = !hidden;
    object.setSelected(selected, true);
    std::unique_ptr<MeshCube> cube(MeshCube::create());
    auto *engine = new CEngineObject3D(&object);
    engine->setMesh(cube.get());
    object.setEngineObject(engine);
    // An identity matrix here and in the camera puts the cube in the middle of the picture, so
    // pixel (16, 16) shows its colour, or the black clear colour when the object is hidden.
    engine->updateMatrix(QMatrix4x4());
    QOpenGLFramebufferObject fbo(32, 32);
    QVERIFY(fbo.bind());
    QOpenGLFunctions *gl = context.functions();
    gl->glViewport(0, 0, 32, 32);
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    CCamera camera;
    camera.viewProjection.setToIdentity();
    setCurrentViewCamera(&camera);
    material.bind();
    engine->draw(&material, true, &camera);
    material.release();
    // The camera is a local variable, so the pointer set before drawing must not remain after this
    // function returns.
    setCurrentViewCamera(nullptr);
    const QImage image = fbo.toImage();
    fbo.release();
    // Drawing may have switched culling on to suit the row, and the context is shared with the
    // tests that follow.
    gl->glDisable(GL_CULL_FACE);
    QCOMPARE(image.pixelColor(16, 16), centre);
    // Detaches the engine object while its mesh still exists: cube is declared after object and is
    // therefore destroyed before it.
    object.setEngineObject(nullptr);
}

void tst_VscaMeshes::textureBounds()
{
    QString problem;
    QImage missing = CTextureCache::loadImage(QStringLiteral("/no/such/wood.png"), &problem);
    QCOMPARE(missing.size(), QSize(64, 64));
    QCOMPARE(problem, QStringLiteral("Texture not found /no/such/wood.png"));
    // A picture whose header claims 20000 x 20000 pixels is not decoded.
    QTemporaryDir dir;
    // A bare 54-byte BMP: a 14-byte file header and a 40-byte info header with no pixels behind
    // them. The writes below fill in the pixel offset, info header size, width, height, planes and
    // bits per pixel. Decoded, 20000 x 20000 pixels of 3 bytes would take 1.2 GB, so the size has
    // to be judged from the header alone.
    QByteArray bmp = QByteArray("BM") + QByteArray(52, '\0');
    qToLittleEndian<quint32>(54, bmp.data() + 10);
    qToLittleEndian<quint32>(40, bmp.data() + 14);
    qToLittleEndian<qint32>(20000, bmp.data() + 18);
    qToLittleEndian<qint32>(20000, bmp.data() + 22);
    qToLittleEndian<quint16>(1, bmp.data() + 26);
    qToLittleEndian<quint16>(24, bmp.data() + 28);
    QFile huge(dir.path() + QStringLiteral("/huge.bmp"));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    huge.write(bmp);
    huge.close();
    // Cleared so that the text of the previous failure cannot satisfy the next check.
    problem.clear();
    const QImage refused = CTextureCache::loadImage(huge.fileName(), &problem);
    QCOMPARE(refused.size(), QSize(64, 64));
    QVERIFY2(problem.startsWith(QStringLiteral("Texture too large")), qPrintable(problem));
    // A texture path naming a FIFO is not opened (the open would wait for a
    // writer): the missing-texture picture stands in.
    const QString fifo = dir.path() + QStringLiteral("/pipe.png");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    problem.clear();
    QCOMPARE(CTextureCache::loadImage(fifo, &problem).size(), QSize(64, 64));
    QCOMPARE(problem, QStringLiteral("Texture unreadable ") + fifo);
    // The cache also returns a usable texture for a missing file, so a caller gets something to
    // bind.
    QVERIFY(CTextureCache::instance().texture(QStringLiteral("/no/such/wood.png")));
    // Empties the cache while the context is still current, before cleanupTestCase releases it.
    CTextureCache::instance().clear();
}

// Unlike a guiless main, this one creates a GUI application object, which the offscreen surface
// and OpenGL context need.
QTEST_MAIN(tst_VscaMeshes)
#include "tst_vscameshes.moc"
