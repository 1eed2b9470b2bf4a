/*
 * Draws the 3D view with OpenGL as a chain of passes over shared off-screen targets. tick eases
 * the settings, gathers the values that shape the picture and reports whether a frame is due;
 * Render then lights the G-buffer, adds bodies, beams and lamp faces, composes them into output
 * and shows that in the widget. The G-buffer and the head light are kept from frame to frame while
 * nothing they depend on changes, which the flags gBufferDirty and sceneLitValid help to track.
 * initialize has to succeed with a current context before frames are drawn, and shutdown lets it
 * run again.
 */
#include "CEngine.h"

#include "CCamera.h"
#include "CEngineLight.h"
#include "CEngineObject3D.h"
#include "CEngineSettings.h"
#include "CFXLWheelState.h"
#include "CMeshAssimpModel.h"
#include "CShader.h"
#include "CShaderLibrary.h"
#include "CSkyTexture.h"
#include "CTextureCache.h"
#include "CVscaFixture.h"
#include "CVscaLight.h"
#include "CVscaObject.h"
#include "CVscaObject3D.h"
#include "CVscaProject.h"
#include "FullScreenQuad.h"
#include "INodeObserver.h"
#include "IProjectObserver.h"
#include "IVscaHost.h"
#include "MeshCube.h"
#include "MeshCylinder.h"
#include "MeshPyramid.h"
#include "QTimerLocker.h"
#include "VscaLocks.h"
#include "VscaResources.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLTexture>
#include <QOpenGLWidget>
#include <QPainter>
#include <QtMath>

#include <cmath>
#include <cstring>

namespace {
// The values index passNames(), so an entry added here needs its name at the same place there.
// They label timings and do not give the drawing order: Render draws the beam volumes before the
// lamp faces although PassBulbs stands first.
enum EnginePass {
    PassBeamPictures,
    PassGBuffer,
    PassShadows,
    PassProjections,
    PassSceneLight,
    PassSceneObjects,
    PassBulbs,
    PassBloom,
    PassBeamVolumes,
    PassCompose,
    PassFxaa,
    PassPresent,
    PassCount
};

// A floating-point or byte colour target of the render size.
std::unique_ptr<QOpenGLFramebufferObject> engineTarget(int w, int h, bool depth, GLenum format)
{
    QOpenGLFramebufferObjectFormat f;
    f.setAttachment(depth ? QOpenGLFramebufferObject::Depth : QOpenGLFramebufferObject::NoAttachment);
    f.setTextureTarget(GL_TEXTURE_2D);
    f.setInternalTextureFormat(format);
    // A side of 0 is raised to 1 so that the framebuffer has a size: for a view 3 pixels high the
    // quarter-size bloom targets ask for int(0.75) = 0.
    return std::make_unique<QOpenGLFramebufferObject>(qMax(1, w), qMax(1, h), f);
}

// Tells a lamp face by its first child. renderGBuffer and renderSceneObjects leave such objects
// out, while renderBulbs draws them and reads the light from that same child, so the three must go
// on using one test.
bool engineFirstChildIsLight(CVscaObject *o)
{
    const QList<CVscaObject *> &children = o->getChildren();
    return !children.isEmpty() && children.first()->getType() == CVscaObject::Light;
}

// A word kept by its bits among the numbers of the shown state.
void engineAppendWord(QVector<float> &out, quint32 word)
{
    // A conversion by value could lose bits, since a float holds whole numbers exactly only up to
    // 24 bits: two colours differing in the last bit could come out equal. The result need not be
    // a sensible number, because tick compares the bytes.
    float f;
    std::memcpy(&f, &word, sizeof(f));
    out.append(f);
}
} // namespace

// Every scene and project event may change the picture: each asks for a
// frame.
class CEngine::SceneWatch : public INodeObserver, public IProjectObserver
{
public:
    explicit SceneWatch(CEngine *engine)
        : engine(engine)
    {
    }
    void onNodeEvent(CVscaObject *, int) override { engine->requestFrame(); }
    void onProjectEvent(CVscaProject *, int) override { engine->requestFrame(); }

private:
    CEngine *engine;
};

const QStringList &CEngine::passNames()
{
    static const QStringList names = {
        QStringLiteral("beam pictures"), QStringLiteral("G-buffer"),      QStringLiteral("shadow maps"),
        QStringLiteral("spot projections"), QStringLiteral("scene and point lights"), QStringLiteral("fixture bodies"),
        QStringLiteral("lamp faces"),    QStringLiteral("bloom"),         QStringLiteral("beam volumes"),
        QStringLiteral("composition"),   QStringLiteral("FXAA"),          QStringLiteral("present")};
    return names;
}

CEngine *CEngine::instance()
{
    static CEngine *engine = new CEngine();
    return engine;
}

CEngine::CEngine() = default;

CEngine::~CEngine() = default;

CCamera *CEngine::camera() const
{
    return CEngineSettings::instance().camera();
}

// Windows higher than 800 are scaled down to that height, the width in proportion. A 3200 x 1600
// window has s = 0.5: quality 32 gives 1600 x 800, quality 8 gives 1333 x 666 and quality 4 gives
// 800 x 400. A quality outside these three keeps the previous size.
QSize CEngine::renderSizeFor(const QSize &window, int quality, const QSize &previous)
{
    const double s = window.height() > 800 ? 800.0 / window.height() : 1.0;
    switch (quality) {
    case 4:
        return QSize(int(std::trunc(window.width() * 0.5) * s), int(std::trunc(window.height() * 0.5) * s));
    case 8:
        return QSize(int(std::trunc(window.width() / 1.2) * s), int(std::trunc(window.height() / 1.2) * s));
    case 32:
        return QSize(int(window.width() * s), int(window.height() * s));
    default:
        return previous;
    }
}

int CEngine::beamSamples(int quality)
{
    // The quality number itself serves as the sample count, held to 2..64: 1 becomes 2 and 100
    // becomes 64.
    return qBound(2, quality, 64);
}

// Both the light and its fixture, if it has one, must be visible, as hiding either puts out the
// beam. A light without castsBeam is turned away here and handled by renderPointLights instead.
// collectShownState asks the same question, so drifting haze calls for frames only while some
// light passes this test.
bool CEngine::lightTakesPart(CEngineLight *light)
{
    if (!light)
        return false;
    CVscaLight *l = light->light();
    if (!l || !l->castsBeam || !l->isVisibleWithParents())
        return false;
    if (CVscaObject *f = light->fixture(); f && !f->isVisibleWithParents())
        return false;
    return !light->isOff() && light->beamAngle() > 0.0f;
}

void CEngine::refuse(const QString &text)
{
    if (IVscaHost *host = IVscaHost::instance()) {
        host->showWarning(QCoreApplication::applicationName(), text);
        host->quitApplication();
    }
    dispatchLog(2, 0, text);
}

bool CEngine::checkContext()
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context || !context->isValid())
        return false;
    if (context->isOpenGLES()) {
        if (IVscaHost *host = IVscaHost::instance())
            host->showWarning(QCoreApplication::applicationName(), QStringLiteral("is openGL ES"));
        dispatchLog(2, 0, QStringLiteral("is openGL ES"));
    }
    QOpenGLFunctions *f = context->functions();
    auto text = [f](GLenum name) {
        const auto *s = reinterpret_cast<const char *>(f->glGetString(name));
        return s ? QString::fromLatin1(s) : QString();
    };
    rendererText = text(GL_RENDERER);
    vendorText = text(GL_VENDOR);
    if (rendererText.isEmpty() || vendorText.isEmpty()) {
        refuse(QStringLiteral("Invalid OpenGL hardware."));
        return false;
    }
    versionText = text(GL_VERSION);
    // The major number counts a hundredfold: 3.3 becomes 303 and 4.0 becomes 400, which passes
    // although its minor number is the smaller.
    const QSurfaceFormat format = context->format();
    // Every program of the renderer is written in GLSL 3.30.
    if (format.majorVersion() * 100 + format.minorVersion() < 303 || versionText.isEmpty()) {
        refuse(QCoreApplication::translate("CEngine",
                                           "This program requires a video card (hardware) and graphics drivers "
                                           "(software) compatible with OpenGL 3.3 or upper.\nConsult your video card "
                                           "manufacturer to see if an update is available."));
        return false;
    }
    glslText = text(GL_SHADING_LANGUAGE_VERSION);
    if (glslText.isEmpty()) {
        refuse(QStringLiteral("Invalid GLSL version."));
        return false;
    }
    gl = context->versionFunctions<QOpenGLFunctions_3_3_Core>();
    if (!gl || !gl->initializeOpenGLFunctions()) {
        gl = nullptr;
        refuse(QStringLiteral("Could not obtain required OpenGL context version.\nConsult your video card "
                              "manufacturer to see if an update is available."));
        return false;
    }
    dispatchLog(1, 0, QStringLiteral("OpenGL version{pad20}{white}%1{}").arg(versionText));
    dispatchLog(1, 0, QStringLiteral("GLSL version{pad20}{white}%1{}").arg(glslText));
    dispatchLog(1, 0, QStringLiteral("Video card{pad20}{white}%1{} (%2)").arg(rendererText, vendorText));
    return true;
}

bool CEngine::initialize(QOpenGLWidget *widget)
{
    if (view || initialised) {
        dispatchLog(2, 0, QStringLiteral("Engine already initialized !"));
        return false;
    }
    if (!widget)
        return false;
    view = widget;
    vscaInitResources();
    if (!checkContext()) {
        // Taken back so that a later call can try again; a view left set would be answered with
        // the already-initialised message.
        view = nullptr;
        return false;
    }
    if (IVscaHost *host = IVscaHost::instance()) {
        CEngineSettings::instance().quality = host->renderQuality();
        shadowsEnabled = host->shadowsEnabled();
        antialiasing = host->antialiasingEnabled();
    }
    windowWidth = widget->width();
    windowHeight = widget->height();
    renderWidth = windowWidth;
    renderHeight = windowHeight;
    frameCount = 0;
    fps = 0;
    clock.start();
    library = std::make_unique<CShaderLibrary>(QStringLiteral(":/shader/"));
    quad = std::make_unique<FullScreenQuad>();
    sky = std::make_unique<CSkyTexture>();
    lightVolume.reset(MeshCube::create(1, 1, 1));
    beamRenderer->box.reset(MeshCube::create(1, 1, 1));
    beamRenderer->cone.reset(MeshCylinder::create(0.5f, 0.5f, 1.0f, 20, 2));
    spotProjector->pyramid.reset(MeshPyramid::create());
    beamTextureRenderer->force = true;
    // Needs gl from checkContext and the render size set above. initialised is set only after it,
    // so createFramebuffers does nothing before the first targets stand.
    createTargets();
    initialised = true;
    gBufferDirty = true;
    sceneWatch = std::make_unique<SceneWatch>(this);
    frameRequested = true;
    return true;
}

// Deletes GL names only while a context is current, but sets the buffer and array names to 0 in
// either case: a name kept after its context is gone would later be taken for a live object. A
// second call ends at once because view is already null.
void CEngine::shutdown()
{
    if (!view)
        return;
    if (QOpenGLContext::currentContext() && queriesCreated && gl) {
        gl->glDeleteQueries(maxTimedPasses, queries);
        queriesCreated = false;
    }
    if (QOpenGLContext::currentContext() && gl && spotProjector->outlineArray) {
        gl->glDeleteVertexArrays(1, &spotProjector->outlineArray);
        gl->glDeleteBuffers(1, &spotProjector->outlineBuffer);
    }
    spotProjector->outlineArray = spotProjector->outlineBuffer = 0;
    if (QOpenGLContext::currentContext() && gl && instanceBuffer)
        gl->glDeleteBuffers(1, &instanceBuffer);
    instanceBuffer = 0;
    if (QOpenGLContext::currentContext() && gl && shadowRenderer->instanceBuffer)
        gl->glDeleteBuffers(1, &shadowRenderer->instanceBuffer);
    shadowRenderer->instanceBuffer = 0;
    destroyShadowLayers();
    destroyTargets();
    library.reset();
    quad.reset();
    sky.reset();
    lightVolume.reset();
    spotProjector->pyramid.reset();
    beamRenderer->cone.reset();
    beamRenderer->box.reset();
    if (QOpenGLContext::currentContext() && gl) {
        if (beamRenderer->hullArray) {
            gl->glDeleteVertexArrays(1, &beamRenderer->hullArray);
            gl->glDeleteBuffers(1, &beamRenderer->hullBuffer);
        }
        if (beamRenderer->depthTexture)
            gl->glDeleteTextures(1, &beamRenderer->depthTexture);
    }
    beamRenderer->hullArray = beamRenderer->hullBuffer = beamRenderer->depthTexture = 0;
    beamRenderer->depthSize = QSize();
    sceneWatch.reset();
    view = nullptr;
    // Comes after destroyTargets and the deletions above, which still call through gl.
    gl = nullptr;
    initialised = false;
}

void CEngine::destroyTargets()
{
    gBuffer.reset();
    lighting.reset();
    sceneLit.reset();
    // The kept head light is lost with its target, so the next frame has to draw it anew.
    sceneLitValid = false;
    gizmoTarget.reset();
    output.reset();
    outputSpare.reset();
    if (bulbsFramebuffer && gl && QOpenGLContext::currentContext())
        gl->glDeleteFramebuffers(1, &bulbsFramebuffer);
    bulbsFramebuffer = 0;
    bulbsTarget.reset();
    bloomTarget.reset();
    hdrSource.reset();
    for (auto &t : hdr)
        t.reset();
    beamRenderer->front.reset();
    beamRenderer->inside.reset();
    beamTextureRenderer->prismScratch.reset();
    beamTextureRenderer->atlas.reset();
    // The waiting copies take their pictures from the atlas, so they are dropped along with it.
    beamTextureRenderer->copies.clear();
}

void CEngine::createTargets()
{
    destroyTargets();
    const int w = qMax(1, renderWidth), h = qMax(1, renderHeight);
    // The three attachments are known by position: renderSceneLight and renderPointLights bind 0
    // as depth, 1 as normal and 2 as albedo. Changing the order here means changing it in both of
    // them.
    gBuffer = engineTarget(w, h, true, GL_R32F);
    gBuffer->addColorAttachment(w, h, GL_RGBA16F);
    gBuffer->addColorAttachment(w, h, GL_RGBA8);
    lighting = engineTarget(w, h, true, GL_RGBA8);
    sceneLit = engineTarget(w, h, false, GL_RGBA8);
    sceneLitValid = false;
    gizmoTarget = engineTarget(w, h, true, GL_RGBA8);
    output = engineTarget(w, h, false, GL_RGBA8);
    outputSpare = engineTarget(w, h, false, GL_RGBA8);
    bulbsTarget = engineTarget(w, h, true, GL_RGBA8);
    createBulbsFramebuffer();
    bloomTarget = engineTarget(w, h, true, GL_RGBA8);
    hdrSource = engineTarget(w, h, false, GL_RGBA32F);
    // Bloom works at a quarter of each side, so 1280 x 720 becomes 320 x 180. applyHdr sets its
    // viewport by the same rounding and must agree with this.
    for (auto &t : hdr)
        t = engineTarget(int(w * 0.25), int(h * 0.25), false, GL_RGBA32F);
    // Haze is soft: below full quality the beams are marched at half the
    // render size in each direction and spread over it when composed.
    const int beamDivisor = CEngineSettings::instance().quality >= 32 ? 1 : 2;
    const int bw = qMax(1, w / beamDivisor), bh = qMax(1, h / beamDivisor);
    beamRenderer->front = engineTarget(bw, bh, true, GL_RGBA32F);
    beamRenderer->inside = engineTarget(bw, bh, true, GL_RGBA32F);
    beamTextureRenderer->prismScratch = engineTarget(pictureSize, pictureSize, false, GL_RGBA8);
}

// The lamp faces' colour target with the lighting target's depth buffer;
// none (the faces then get a copy of that depth) when the driver cannot
// make it.
void CEngine::createBulbsFramebuffer()
{
    if (!gl || !lighting || !bulbsTarget)
        return;
    GLint type = GL_NONE, name = 0;
    // The depth attachment may be a renderbuffer or a texture, and the two are attached through
    // different calls, so its kind is asked for before its name. Sharing one depth buffer works
    // because both targets are made with the same size.
    gl->glBindFramebuffer(GL_FRAMEBUFFER, lighting->handle());
    gl->glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    if (type != GL_NONE)
        gl->glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                                  GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
    if (type == GL_RENDERBUFFER || type == GL_TEXTURE) {
        gl->glGenFramebuffers(1, &bulbsFramebuffer);
        gl->glBindFramebuffer(GL_FRAMEBUFFER, bulbsFramebuffer);
        gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, bulbsTarget->texture(), 0);
        if (type == GL_RENDERBUFFER)
            gl->glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, GLuint(name));
        else
            gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, GLuint(name), 0);
        // With the name back at 0, renderBulbs takes its other way and copies the depth.
        if (gl->glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            gl->glDeleteFramebuffers(1, &bulbsFramebuffer);
            bulbsFramebuffer = 0;
        }
    }
    // A QOpenGLWidget draws into a framebuffer of its own, so binding 0 would be wrong while there
    // is a widget.
    gl->glBindFramebuffer(GL_FRAMEBUFFER, view ? view->defaultFramebufferObject() : 0);
}

void CEngine::resize(int width, int height, float ratio)
{
    // Stored even when the size stays the same: Render uses the ratio for the final viewport, and
    // the targets do not depend on it.
    pixelRatio = ratio;
    if (width == renderWidth && height == renderHeight)
        return;
    windowWidth = width;
    windowHeight = height;
    createFramebuffers();
}

void CEngine::createFramebuffers()
{
    if (!initialised)
        return;
    if (view)
        view->makeCurrent();
    const QSize size = renderSizeFor(QSize(windowWidth, windowHeight), CEngineSettings::instance().quality,
                                     QSize(renderWidth, renderHeight));
    renderWidth = size.width();
    renderHeight = size.height();
    createTargets();
    gl->glViewport(0, 0, qMax(1, renderWidth), qMax(1, renderHeight));
    // The new G-buffer has no content yet, so the next frame must draw it even if the camera
    // stands still.
    gBufferDirty = true;
}

void CEngine::preloadTexture(const QString &path)
{
    // A bounded queue: the cache loads each file once anyway.
    if (!path.isEmpty() && !texturesToLoad.contains(path) && texturesToLoad.size() < 64)
        texturesToLoad.append(path);
}

void CEngine::applyRenderSettings()
{
    IVscaHost *host = IVscaHost::instance();
    if (!host)
        return;
    // The targets are made again once at the next frame: cheap next to a
    // settings change, and right whatever quality they were made for.
    targetsStale = true;
    CEngineSettings::instance().quality = host->renderQuality();
    shadowsEnabled = host->shadowsEnabled();
    antialiasing = host->antialiasingEnabled();
    gBufferDirty = true;
}

// Sets the flag between frames, so a frame already begun runs to its end. After that Render
// returns on its first test and draws nothing.
void CEngine::pauseRendering()
{
    while (frameInProgress)
        vscaProcessEvents();
    paused = true;
}

QOpenGLTexture *CEngine::texture(const QString &path)
{
    return CTextureCache::instance().texture(path);
}

QOpenGLTexture *CEngine::textureFromImage(const QString &key, const QImage &image)
{
    return CTextureCache::instance().textureFromImage(key, image);
}

// Leaves culling on and counter-clockwise faces as the front. Scene meshes are drawn with
// clockwise fronts, so a pass that draws meshes after a screen quad has to set glFrontFace again.
void CEngine::drawScreenQuad(CShader *program)
{
    quad->setProgram(program);
    gl->glFrontFace(GL_CCW);
    gl->glEnable(GL_CULL_FACE);
    gl->glCullFace(GL_BACK);
    quad->drawElements();
}

void CEngine::drawFramebuffer(QOpenGLFramebufferObject *framebuffer)
{
    if (framebuffer)
        drawTexture(framebuffer->texture(), QMatrix4x4());
}

// Blending, scissor and viewport are taken as the caller set them; the composition relies on this
// to lay one target over another area by area. Linear filtering stretches targets smaller than the
// output.
void CEngine::drawTexture(unsigned int textureId, const QMatrix4x4 &transform)
{
    CShader *p = library->fsquad;
    p->bind();
    p->setUniformValue("g_transformMat", transform);
    bindTextureUniform(p, "texture0", 0, textureId, GL_REPEAT, GL_LINEAR);
    drawScreenQuad(p);
    p->release();
}

// Unlike drawTexture this forces a plain copy: blending and depth test go off, and nearest
// filtering with clamped edges hands each pixel over unchanged when both images have the same
// size. Blending and depth test stay off afterwards.
void CEngine::copyTexture(unsigned int textureId)
{
    setScissor(QRect());
    gl->glDisable(GL_BLEND);
    gl->glDisable(GL_DEPTH_TEST);
    CShader *p = library->fsquad;
    p->bind();
    p->setUniformValue("g_transformMat", QMatrix4x4());
    bindTextureUniform(p, "texture0", 0, textureId, GL_CLAMP_TO_EDGE, GL_NEAREST);
    drawScreenQuad(p);
    p->release();
}

void CEngine::beginPass(int index)
{
    if (!timing || !gl)
        return;
    if (!queriesCreated) {
        gl->glGenQueries(maxTimedPasses, queries);
        queriesCreated = true;
    }
    // A pass may run more than once a frame: each run has its own query.
    if (queryCount >= maxTimedPasses)
        return;
    // OpenGL runs one GL_TIME_ELAPSED query at a time, so passes must not be nested. When the
    // queries are used up this line is not reached and queryActive stays false, which keeps
    // endPass from ending a query that was not begun.
    gl->glBeginQuery(GL_TIME_ELAPSED, queries[queryCount]);
    queryActive = true;
    queryPass[queryCount++] = index;
}

void CEngine::endPass()
{
    if (timing && gl && queryActive) {
        gl->glEndQuery(GL_TIME_ELAPSED);
        queryActive = false;
    }
}

void CEngine::collectPassTimes()
{
    lastPassTimes.clear();
    if (!timing || !gl)
        return;
    for (int i = 0; i < queryCount; ++i) {
        GLuint64 ns = 0;
        gl->glGetQueryObjectui64v(queries[i], GL_QUERY_RESULT, &ns);
        // Runs of one pass are summed: PassSceneLight can run twice in a frame, for the head light
        // and for the point lights. Nanoseconds become milliseconds, so 2500000 is added as 2.5.
        lastPassTimes[passNames().at(queryPass[i])] += double(ns) / 1.0e6;
    }
    queryCount = 0;
}

void CEngine::Render()
{
    if (paused)
        return;
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context)
        return;
    // Taken from the context because gl is still null when the engine has not been initialised,
    // and that case is cleared to black below.
    QOpenGLFunctions *f = context->functions();
    if (!isRenderUnlocked()) {
        if (initialised && output && view) {
            f->glBindFramebuffer(GL_FRAMEBUFFER, view->defaultFramebufferObject());
            f->glViewport(0, 0, int(windowWidth * pixelRatio), int(windowHeight * pixelRatio));
            f->glDisable(GL_BLEND);
            f->glDisable(GL_DEPTH_TEST);
            drawFramebuffer(output.get());
        }
        return;
    }
    if (!initialised) {
        f->glClearColor(0, 0, 0, 1);
        f->glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    // Done before the size test, as it can change renderWidth and renderHeight. The flag goes down
    // first, so a request made meanwhile counts for the next frame.
    if (targetsStale) {
        targetsStale = false;
        createFramebuffers();
    }
    while (!texturesToLoad.isEmpty())
        texture(texturesToLoad.takeFirst());
    // A view of no size has nothing to show.
    if (renderWidth <= 0 || renderHeight <= 0 || windowWidth <= 0 || windowHeight <= 0)
        return;
    ++frameCount;
    ++renderedFrames;
    // What asks for a frame from here on asks for the next one.
    frameRequested = false;
    QTimerLocker locker(QStringLiteral("CEngine::Render"));
    CVscaProject *project = CVscaProject::current();
    CCamera *cam = camera();
    setCurrentViewCamera(cam);
    gl->glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // Takes the camera's glide step and sets cam->changed, which the G-buffer decision below
    // reads.
    cam->updateMatrices(false, float(renderWidth), float(renderHeight));
    frameInProgress = true;
    queryCount = 0;
    // The lighting target starts from the G-buffer's depth. The copy waits
    // for whatever the rasteriser still has to draw, so when the G-buffer
    // stays as it is it is made first, before anything of this frame is
    // handed to the rasteriser (nothing before the lighting pass touches
    // either depth buffer).
    const bool gBufferDrawn = gBufferDirty || cam->changed;
    const QRect all(0, 0, renderWidth, renderHeight);
    if (!gBufferDrawn) {
        GLint drawTarget = 0, readTarget = 0;
        // The blit is told not to restore the bindings, so they are read here and put back by
        // hand. Otherwise the clear that follows would hit the lighting target and wipe the depth
        // just copied into it.
        gl->glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawTarget);
        gl->glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readTarget);
        QOpenGLFramebufferObject::blitFramebuffer(lighting.get(), all, gBuffer.get(), all, GL_DEPTH_BUFFER_BIT,
                                                  GL_NEAREST, 0, 0,
                                                  QOpenGLFramebufferObject::DontRestoreFramebufferBinding);
        gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawTarget));
        gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readTarget));
    }

    gl->glViewport(0, 0, renderWidth, renderHeight);
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl->glEnable(GL_CULL_FACE);
    gl->glFrontFace(GL_CCW);

    beginPass(PassBeamPictures);
    renderBeamTextures();
    endPass();
    if (gBufferDrawn) {
        updateSceneExtent();
        beginPass(PassGBuffer);
        renderGBuffer();
        endPass();
    }
    if (shadowsEnabled) {
        beginPass(PassShadows);
        renderShadowMaps();
        endPass();
    }
    // The scene's head light depends only on the G-buffer, the camera and
    // the ambient level: it is drawn into a target of its own when one of
    // them changed, and every frame's lighting starts as a copy of it. The
    // lights added to it are never negative and each addition saturates, so
    // the sum is the same in any order.
    const float ambient = CEngineSettings::instance().ambient;
    if (gBufferDrawn || !sceneLitValid || ambient != sceneLitAmbient || cam->viewProjection != sceneLitViewProjection
        || cam->position() != sceneLitEye) {
        beginPass(PassSceneLight);
        sceneLit->bind();
        gl->glViewport(0, 0, renderWidth, renderHeight);
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        gl->glEnable(GL_BLEND);
        gl->glBlendFunc(GL_ONE, GL_ONE);
        renderSceneLight();
        endPass();
        sceneLitValid = true;
        sceneLitAmbient = ambient;
        sceneLitViewProjection = cam->viewProjection;
        sceneLitEye = cam->position();
    }
    // The other half of the choice made at the top: a G-buffer drawn in this frame has its depth
    // only now. Either way the lighting target gets the depth once per frame, before the bodies
    // are tested against it.
    if (gBufferDrawn)
        QOpenGLFramebufferObject::blitFramebuffer(lighting.get(), all, gBuffer.get(), all, GL_DEPTH_BUFFER_BIT,
                                                  GL_NEAREST);
    // The head light comes in by a drawing, which the rasteriser's threads
    // share, where a copy would run on this thread once they all stopped.
    lighting->bind();
    gl->glViewport(0, 0, renderWidth, renderHeight);
    copyTexture(sceneLit->texture());
    // Handed over at once: the rasteriser's threads draw it while this
    // thread works out where the spot projections fall.
    gl->glFlush();
    beginPass(PassProjections);
    renderSpotProjections();
    endPass();
    beginPass(PassSceneLight);
    renderPointLights();
    endPass();
    gl->glDisable(GL_BLEND);
    gl->glEnable(GL_DEPTH_TEST);
    gl->glDepthFunc(GL_LEQUAL);
    // The camera's projection mirrors the depth axis, which reverses the winding of meshes on
    // screen, so clockwise is the front for them. Screen quads do not go through that matrix and
    // keep counter-clockwise.
    gl->glFrontFace(GL_CW);
    beginPass(PassSceneObjects);
    renderSceneObjects();
    endPass();
    lighting->release();
    const bool gizmoShown = renderGizmo();

    // The beam volumes go to the rasteriser before the lamp faces are even
    // set up: neither reads the other's target, and the rasteriser's
    // longest pass then runs while this thread prepares the faces.
    beginPass(PassBeamVolumes);
    renderBeamVolumes();
    endPass();
    beginPass(PassBulbs);
    renderBulbs();
    endPass();
    const int quality = CEngineSettings::instance().quality;
    if (quality == 32) {
        beginPass(PassBloom);
        gl->glDisable(GL_BLEND);
        gl->glFrontFace(GL_CCW);
        applyHdr(bulbsTarget.get(), bloomTarget.get());
        endPass();
    }

    beginPass(PassCompose);
    output->bind();
    gl->glViewport(0, 0, renderWidth, renderHeight);
    gl->glFrontFace(GL_CCW);
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    gl->glDisable(GL_DEPTH_TEST);
    // From here on light is added to light, starting from black; sums above 1 saturate in the
    // 8-bit output. The order matters at one place: the lamp faces are first blended by alpha and
    // can cover what was added before them, while the beams that come after shine over the faces.
    gl->glEnable(GL_BLEND);
    gl->glBlendFunc(GL_ONE, GL_ONE);
    drawFramebuffer(lighting.get());
    if (gizmoShown)
        drawFramebuffer(gizmoTarget.get());
    // The lamp faces only where they are drawn (elsewhere their target is
    // clear and would change nothing); below full quality they are added
    // once more in place of the bloom.
    gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const QRect &area : qAsConst(bulbAreas)) {
        setScissor(area);
        drawFramebuffer(bulbsTarget.get());
    }
    gl->glBlendFunc(GL_ONE, GL_ONE);
    if (quality == 32) {
        setScissor(QRect());
        drawFramebuffer(bloomTarget.get());
    } else {
        for (const QRect &area : qAsConst(bulbAreas)) {
            setScissor(area);
            drawFramebuffer(bulbsTarget.get());
        }
        setScissor(QRect());
    }
    drawFramebuffer(beamRenderer->front.get());
    // Left out when nothing was drawn into it this frame, as its content could be that of an
    // earlier one.
    if (beamRenderer->insideDrawn)
        drawFramebuffer(beamRenderer->inside.get());
    gl->glDisable(GL_BLEND);
    output->release();
    endPass();

    if (antialiasing) {
        beginPass(PassFxaa);
        applyFxaa();
        endPass();
    }

    beginPass(PassPresent);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, view ? view->defaultFramebufferObject() : 0);
    gl->glViewport(0, 0, int(windowWidth * pixelRatio), int(windowHeight * pixelRatio));
    gl->glDisable(GL_DEPTH_TEST);
    drawFramebuffer(output.get());
    gl->glEnable(GL_CULL_FACE);
    gl->glFrontFace(GL_CW);
    endPass();
    collectPassTimes();

    frameInProgress = false;
    // Left set when something asked for the G-buffer after this frame
    // decided to keep it.
    if (gBufferDrawn)
        gBufferDirty = false;
    cam->changed = false;
    beamTextureRenderer->force = false;
    if (screenshotRequested) {
        screenshotRequested = false;
        const QImage frame = output->toImage();
        QImage image(frame.size(), QImage::Format_ARGB32);
        // Painting over opaque black gives the copy full opacity, whatever alpha the passes left
        // in output.
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.drawImage(0, 0, frame);
        painter.end();
        screenshot = image;
        // The cast yields null in a program without a GUI application object, which has no
        // clipboard; the picture is then kept in screenshot alone.
        if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            app->clipboard()->setImage(image, QClipboard::Clipboard);
    }
    if (view)
        gl->glBindFramebuffer(GL_FRAMEBUFFER, view->defaultFramebufferObject());
    Q_UNUSED(project);
}

bool CEngine::tick(bool dmxChanged)
{
    // The haze moves by a fixed step per tick, drawn or not. It brings on frames only through
    // collectShownState, which lists it while a beam is seen in haze.
    fogAnimation += QVector3D(0.4f, 0.4f, 1.0f);
    CEngineSettings &settings = CEngineSettings::instance();
    settings.ease();
    // The last hundredth is closed in one step. The settings are part of the shown state, so a
    // value creeping on towards its target would keep asking for frames.
    if (std::fabs(settings.ambientTarget - settings.ambient) < 0.01f)
        settings.ambient = settings.ambientTarget;
    if (std::fabs(settings.beamTarget - settings.beams) < 0.01f)
        settings.beams = settings.beamTarget;
    if (std::fabs(settings.fogTarget - settings.fog) < 0.01f)
        settings.fog = settings.fogTarget;
    bool moved = false;
    if (CVscaProject *project = CVscaProject::current())
        moved = project->updateDmxObjects();
    if (view && float(view->devicePixelRatioF()) != pixelRatio) {
        pixelRatio = float(view->devicePixelRatioF());
        moved = true;
    }
    // The frame rate of the last full second, also while nothing is drawn.
    countFrameRate();
    collectShownState(stepState);
    // The sizes are compared first because memcmp reads stepState's length from both. Comparing
    // bytes also settles words that are no valid float. The swap keeps the old buffer for the next
    // tick.
    if (stepState.size() != shownState.size()
        || std::memcmp(stepState.constData(), shownState.constData(), size_t(stepState.size()) * sizeof(float)) != 0) {
        shownState.swap(stepState);
        moved = true;
    }
    if (dmxChanged || moved)
        frameRequested = true;
    // The answer stays true tick after tick until the pending flags are cleared, so a request is
    // not lost when no frame follows it at once.
    return frameRequested || gBufferDirty || targetsStale || !texturesToLoad.isEmpty() || screenshotRequested;
}

void CEngine::countFrameRate()
{
    const qint64 second = QDateTime::currentSecsSinceEpoch();
    if (second == lastSecond)
        return;
    const int previous = fps;
    fps = lastSecond < 0 ? 0 : frameCount;
    frameCount = 0;
    lastSecond = second;
    IVscaHost *host = IVscaHost::instance();
    if (initialised && host && fps != previous)
        host->frameDrawn(fps);
}

// Whatever is appended here brings on a frame when its value changes. A new value that shapes the
// picture without raising a scene or project event belongs in this list too, or the old picture
// would stay on show. The position of a value has no meaning beyond the comparison with the
// previous list.
void CEngine::collectShownState(QVector<float> &out) const
{
    out.clear();
    const CEngineSettings &settings = CEngineSettings::instance();
    out << settings.ambient << settings.beams << settings.fog << float(settings.fogEnabled) << float(settings.quality);
    engineAppendWord(out, settings.selectionColor);
    engineAppendWord(out, settings.selectionBoxColor);
    out << float(antialiasing) << float(fogEnabled) << float(shadowsEnabled) << float(sharedBeamPictures)
        << float(instancedShadowMaps) << fogScale << fogStructure;
    CVscaProject *project = CVscaProject::current();
    if (!project || project->loading)
        return;
    bool beamShown = false;
    for (CVscaObject *o : project->lightObjects) {
        auto *e = dynamic_cast<CEngineLight *>(o->getEngineObject());
        if (!e)
            continue;
        const QVector3D c = e->colour, w = e->addedWhite;
        out << e->intensity << c.x() << c.y() << c.z() << w.x() << w.y() << w.z() << float(e->shutterOpen)
            << float(e->strobeLit) << e->iris << e->zoom << e->focus << float(e->prismFacets) << e->prismRotation;
        for (const CFXLWheelState *ws : e->beamWheels())
            out << ws->position << ws->shakeOffset << ws->rotationAngle;
        beamShown = beamShown || lightTakesPart(e);
    }
    // Haze drifts through the beams it is seen in.
    if (beamShown && (settings.fogEnabled || fogEnabled))
        out << fogAnimation.x() << fogAnimation.y() << fogAnimation.z();
}

// --- G-buffer and lighting ---------------------------------------------------

void CEngine::renderGBuffer()
{
    CVscaProject *project = CVscaProject::current();
    gl->glEnable(GL_DEPTH_TEST);
    gl->glDepthFunc(GL_LESS);
    gl->glDisable(GL_BLEND);
    gl->glFrontFace(GL_CCW);
    gBuffer->bind();
    const GLenum buffers[3] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1, GL_COLOR_ATTACHMENT2};
    gl->glDrawBuffers(3, buffers);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl->glDisable(GL_DEPTH_TEST);
    // glClear fills all three attachments with the one clear colour; this program then draws over
    // them, with the depth test off so that the quad leaves the depth buffer alone.
    library->gBufferClear->bind();
    drawScreenQuad(library->gBufferClear);
    library->gBufferClear->release();
    gl->glEnable(GL_DEPTH_TEST);
    gl->glClear(GL_DEPTH_BUFFER_BIT);
    gl->glFrontFace(GL_CW);
    CShader *p = library->gBuffer;
    p->bind();
    p->setUniformValue("g_backSide", 0);
    if (project) {
        for (CVscaObject *o : project->drawList) {
            // Lamp faces and parts owned by a fixture stay out of the G-buffer: renderBulbs and
            // renderSceneObjects draw them later, straight into colour targets.
            if (engineFirstChildIsLight(o) || o->ownerFixture)
                continue;
            if (auto *e = dynamic_cast<CEngineObject3D *>(o->getEngineObject()))
                e->draw(p, true);
        }
    }
    p->release();
    // Which attachments are drawn into is stored with the framebuffer object, so this has to
    // happen before the release.
    gl->glDrawBuffers(1, buffers);
    gBuffer->release();
}

// Sets no blending of its own: Render clears the target and turns on adding before the call. The
// result is kept across frames, so a new input of this method must join the tests in Render that
// decide whether sceneLit is still valid.
void CEngine::renderSceneLight()
{
    gl->glDisable(GL_DEPTH_TEST);
    gl->glFrontFace(GL_CCW);
    CShader *p = library->sceneLight;
    CCamera *cam = camera();
    p->bind();
    const QVector<GLuint> textures = gBuffer->textures();
    bindTextureUniform(p, "g_depthTexture", 0, textures.value(0), GL_CLAMP_TO_EDGE, GL_NEAREST);
    bindTextureUniform(p, "g_normalTexture", 1, textures.value(1), GL_CLAMP_TO_EDGE, GL_NEAREST);
    bindTextureUniform(p, "g_albedoTexture", 2, textures.value(2), GL_CLAMP_TO_EDGE, GL_NEAREST);
    const float a = CEngineSettings::instance().ambient;
    // The inverse takes a screen position with its stored depth back to a point of the scene, so
    // the G-buffer needs no position of its own.
    p->setUniformValue("g_invertViewProjMat", cam->viewProjection.inverted());
    p->setUniformValue("g_cameraPosition", cam->position());
    p->setUniformValue("g_lightDiffuseColor", QVector3D(a, a, a));
    p->setUniformValue("g_lightSpecularColor", QVector3D(2 * a, 2 * a, 2 * a));
    drawScreenQuad(p);
    p->release();
}

// Handles the lights that cast no beam, each by drawing a box around it so that only pixels the
// box covers are worked out. Blending is left as the pass before set it, so the order of the calls
// in Render counts.
void CEngine::renderPointLights()
{
    CVscaProject *project = CVscaProject::current();
    if (!project)
        return;
    CShader *p = library->pointLight;
    CCamera *cam = camera();
    gl->glFrontFace(GL_CW);
    p->bind();
    lightVolume->setProgram(p);
    const QVector<GLuint> textures = gBuffer->textures();
    bindTextureUniform(p, "g_depthTexture", 0, textures.value(0), GL_CLAMP_TO_EDGE, GL_NEAREST);
    bindTextureUniform(p, "g_normalTexture", 1, textures.value(1), GL_CLAMP_TO_EDGE, GL_NEAREST);
    bindTextureUniform(p, "g_albedoTexture", 2, textures.value(2), GL_CLAMP_TO_EDGE, GL_NEAREST);
    p->setUniformValue("g_invertViewProjMat", cam->viewProjection.inverted());
    for (CVscaObject *o : project->lightObjects) {
        auto *light = dynamic_cast<CVscaLight *>(o);
        auto *e = dynamic_cast<CEngineLight *>(o->getEngineObject());
        if (!light || !e || light->castsBeam || e->isOff() || !light->isVisibleWithParents())
            continue;
        QMatrix4x4 model = e->matrix();
        // The unit cube becomes a box of 400 x 200 x 400 in the light's own axes; pixels outside
        // its picture get nothing from this light.
        model.scale(400, 200, 400);
        p->setUniformValue("g_lightPos", e->position());
        p->setUniformValue("g_modelViewProjectionMat", cam->viewProjection * model);
        p->setUniformValue("g_lightDiffuseColor", e->lightColor(false, true).toVector3D());
        lightVolume->drawElements();
    }
    p->release();
}

void CEngine::renderSceneObjects()
{
    CVscaProject *project = CVscaProject::current();
    if (!project)
        return;
    CShader *p = library->sceneObject;
    const float a = CEngineSettings::instance().ambient;
    p->bind();
    p->setUniformValue("g_cameraPosition", camera()->position());
    p->setUniformValue("g_lightDiffuseColor", QVector3D(a, a, a));
    p->setUniformValue("g_lightSpecularColor", QVector3D(2 * a, 2 * a, 2 * a));
    p->setUniformValue("g_specularPower", 25.0f);
    p->setUniformValue("g_backSide", 0);
    p->setUniformValue("g_transparency", 0.0f);
    // Bodies drawn with their model's own materials share one instanced
    // draw per model (per node of it): the matrices of every copy go to the
    // GPU in one buffer with fresh storage, so nothing waits for the
    // previous frame's draws. The other bodies are drawn one by one.
    CShader *q = library->variant(QStringLiteral("sceneObject"), {QStringLiteral("INSTANCED")});
    const bool instancing = q && q->isLinked();
    instancedModels.clear();
    instancedObjects.clear();
    singleObjects.clear();
    for (CVscaObject *o : project->drawList) {
        if (engineFirstChildIsLight(o) || (o->getType() != CVscaObject::Fixture && !o->ownerFixture))
            continue;
        auto *e = dynamic_cast<CEngineObject3D *>(o->getEngineObject());
        if (!e)
            continue;
        CMeshAssimpModel *model = instancing ? e->instancedModel() : nullptr;
        if (!model) {
            singleObjects.append(e);
            continue;
        }
        // instancedModels and instancedObjects run side by side: entry i of the second lists the
        // bodies that share model i. Both are cleared together and grow together, since the
        // offsets below depend on their match.
        int batch = instancedModels.indexOf(model);
        if (batch < 0) {
            batch = instancedModels.size();
            instancedModels.append(model);
            instancedObjects.append(QVector<CEngineObject3D *>());
        }
        instancedObjects[batch].append(e);
    }
    // Counted in 64 bits so that large products do not wrap before the limit is tested; the total
    // is turned into an int only after that test. Three bodies of a model with 10 nodes need 30
    // records.
    qint64 floats = 0;
    for (int i = 0; i < instancedModels.size(); ++i)
        floats += qint64(instancedModels.at(i)->meshNodeCount()) * CMeshAssimpModel::instanceFloats
                  * instancedObjects.at(i).size();
    // Past 64 MB of matrices (models of very many nodes) the bodies are
    // drawn one by one.
    if (floats > maxInstanceFloats) {
        for (const QVector<CEngineObject3D *> &objects : qAsConst(instancedObjects))
            singleObjects += objects;
        instancedModels.clear();
        instancedObjects.clear();
    }
    if (!instancedModels.isEmpty()) {
        CCamera *view = currentViewCamera();
        const QMatrix4x4 viewProjection = view ? view->viewProjection : QMatrix4x4();
        instanceRecords.resize(int(floats));
        float *out = instanceRecords.data();
        for (int i = 0; i < instancedModels.size(); ++i) {
            const int record = instancedModels.at(i)->meshNodeCount() * CMeshAssimpModel::instanceFloats;
            for (CEngineObject3D *e : instancedObjects.at(i)) {
                // Fills one record per mesh node, body after body and model after model. The draws
                // below walk through the buffer in this same order, so the two loops must stay
                // alike.
                instancedModels.at(i)->instanceRecords(e->matrix(), viewProjection, out);
                out += record;
            }
        }
        if (!instanceBuffer)
            gl->glGenBuffers(1, &instanceBuffer);
        gl->glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        gl->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(floats) * 4, instanceRecords.constData(), GL_STREAM_DRAW);
        q->bind();
        q->setUniformValue("g_cameraPosition", camera()->position());
        q->setUniformValue("g_lightDiffuseColor", QVector3D(a, a, a));
        q->setUniformValue("g_lightSpecularColor", QVector3D(2 * a, 2 * a, 2 * a));
        q->setUniformValue("g_specularPower", 25.0f);
        q->setUniformValue("g_backSide", 0);
        q->setUniformValue("g_transparency", 0.0f);
        gl->glEnable(GL_CULL_FACE);
        qintptr offset = 0;
        for (int i = 0; i < instancedModels.size(); ++i) {
            CMeshAssimpModel *model = instancedModels.at(i);
            const int count = instancedObjects.at(i).size();
            model->setProgram(q);
            // Bound again after setProgram, so that this buffer is the current one when
            // drawInstanced reads its records from the byte offset.
            gl->glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
            model->drawInstanced(count, offset);
            // Steps over this model's block: 2 bodies with 3 nodes are 6 records, and the next
            // model starts right behind them.
            offset += qintptr(model->meshNodeCount()) * CMeshAssimpModel::instanceFloats * 4 * count;
        }
        gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
        p->bind();
    }
    for (CEngineObject3D *e : singleObjects)
        e->draw(p, true);
    p->release();
}

void CEngine::renderBulbs()
{
    CVscaProject *project = CVscaProject::current();
    // Alpha 0 stands for no face here: the composition blends this target by its alpha, so pixels
    // between the faces leave the picture alone.
    gl->glClearColor(0, 0, 0, 0);
    if (bulbsFramebuffer) {
        // The faces are tested against the lit scene's own depth, which
        // nothing reads after them: no copy of it, which would wait for the
        // rasteriser and then run on this thread alone.
        gl->glBindFramebuffer(GL_FRAMEBUFFER, bulbsFramebuffer);
        gl->glViewport(0, 0, renderWidth, renderHeight);
        gl->glClear(GL_COLOR_BUFFER_BIT);
    } else {
        bulbsTarget->bind();
        gl->glViewport(0, 0, renderWidth, renderHeight);
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        QOpenGLFramebufferObject::blitFramebuffer(bulbsTarget.get(), QRect(0, 0, renderWidth, renderHeight),
                                                  lighting.get(), QRect(0, 0, renderWidth, renderHeight),
                                                  GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        // The blit ends with another framebuffer bound, so the target is bound again before the
        // faces are drawn.
        bulbsTarget->bind();
    }
    gl->glClearColor(0, 0, 0, 1);
    gl->glEnable(GL_CULL_FACE);
    gl->glEnable(GL_DEPTH_TEST);
    gl->glDepthFunc(GL_LEQUAL);
    gl->glDisable(GL_BLEND);
    CShader *p = library->bulbs;
    p->bind();
    // Where lamp faces are drawn, in tiles of the render target: the rest
    // of the target stays clear, and the composition skips it.
    bulbAreas.clear();
    // Rounded up so that a partial tile at the edge counts: with tiles of 64, a width of 1000
    // gives 1063 / 64 = 16 columns, the last one 40 wide.
    const int columns = (renderWidth + bulbTileSize - 1) / bulbTileSize;
    const int rows = (renderHeight + bulbTileSize - 1) / bulbTileSize;
    QVector<bool> tiles(columns * rows, false);
    if (project) {
        for (CVscaObject *o : project->bulbList) {
            if (!engineFirstChildIsLight(o))
                continue;
            auto *e = dynamic_cast<CEngineLight *>(o->getChildren().first()->getEngineObject());
            auto *face = dynamic_cast<CEngineObject3D *>(o->getEngineObject());
            if (!e || !face)
                continue;
            if (e->isOff()) {
                p->setUniformValue("g_lightColor", QVector4D(0, 0, 0, 1));
            } else {
                p->setUniformValue("g_lightColor", QVector4D(e->intensity * e->color(), 0.0f));
            }
            ensureLightTargets(e);
            bindFramebufferTexture(p, "g_colorTexture", 1, e->beamPictureB, GL_REPEAT, GL_LINEAR);
            gl->glFrontFace(GL_CW);
            face->draw(p, false);
            markBulbTiles(face->boundingBox(false, true), tiles, columns, rows);
        }
    }
    // Runs of marked tiles along each row of tiles.
    for (int y = 0; y < rows; ++y) {
        // Marks at 2, 3 and 5 give one area two tiles wide and another of one tile. The areas do
        // not overlap, which the composition needs: it blends and adds the faces once per area,
        // and a pixel in two areas would come out too bright.
        for (int x = 0; x < columns; ++x) {
            if (!tiles.at(y * columns + x))
                continue;
            int end = x;
            while (end + 1 < columns && tiles.at(y * columns + end + 1))
                ++end;
            bulbAreas.append(QRect(x * bulbTileSize, y * bulbTileSize, (end - x + 1) * bulbTileSize, bulbTileSize)
                                 .intersected(QRect(0, 0, renderWidth, renderHeight)));
            x = end;
        }
    }
    p->release();
    gl->glFrontFace(GL_CCW);
    bulbsTarget->release();
}

// Marks the tiles that a box's picture on the screen touches (all of them
// when the box reaches behind the eye).
void CEngine::markBulbTiles(const CBoundingBox &box, QVector<bool> &tiles, int columns, int rows) const
{
    const QMatrix4x4 &vp = camera()->viewProjection;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const QVector3D &corner : box.corners()) {
        const QVector4D clip = vp * QVector4D(corner, 1.0f);
        // At or behind the eye the division by w would mirror the corner or throw it out of range,
        // and the box could cover any part of the screen.
        if (clip.w() <= 1.0e-3f) {
            tiles.fill(true);
            return;
        }
        // From -1..1 to pixels counted from the lower left: x / w = 0.5 on a width of 1000 gives
        // 750.
        const float x = (clip.x() / clip.w() + 1.0f) * 0.5f * float(renderWidth);
        const float y = (clip.y() / clip.w() + 1.0f) * 0.5f * float(renderHeight);
        x0 = qMin(x0, x);
        x1 = qMax(x1, x);
        y0 = qMin(y0, y);
        y1 = qMax(y1, y);
    }
    // A pixel beyond the box's corners on every side. A corner just in
    // front of the eye lands far off the target: the places are held to
    // the target before they become integers, which could not hold them.
    const float width = float(renderWidth), height = float(renderHeight);
    const int left = int(qBound(0.0f, std::floor(x0) - 1.0f, width)) / bulbTileSize;
    const int bottom = int(qBound(0.0f, std::floor(y0) - 1.0f, height)) / bulbTileSize;
    // A place equal to the width can fall one tile past the end: 640 with tiles of 64 gives 10,
    // while the last of 10 columns is 9. A box wholly to the right then has left = 10 above right
    // = 9 and marks nothing.
    const int right = qMin(columns - 1, int(qBound(0.0f, std::ceil(x1) + 1.0f, width)) / bulbTileSize);
    const int top = qMin(rows - 1, int(qBound(0.0f, std::ceil(y1) + 1.0f, height)) / bulbTileSize);
    for (int y = bottom; y <= top; ++y) {
        for (int x = left; x <= right; ++x)
            tiles[y * columns + x] = true;
    }
}

// Makes the glow of the lamp faces in five draws: full size into hdrSource, reduced into hdr[0],
// blurred along x into hdr[1] and along y into hdr[2], then joined with the input into
// outputTarget. The first draw uses the viewport it finds, so the caller has to leave it at the
// render size.
void CEngine::applyHdr(QOpenGLFramebufferObject *input, QOpenGLFramebufferObject *outputTarget)
{
    const float W = float(renderWidth), H = float(renderHeight);
    const float qw = 0.25f * W, qh = 0.25f * H;
    const int w = int(qw), h = int(qh);
    gl->glClearColor(0, 0, 0, 0);
    // Adding onto a cleared target is a plain write, so each target must be cleared to zero ahead
    // of its draw; without that the glow of earlier frames would pile up.
    gl->glEnable(GL_BLEND);
    gl->glBlendFunc(GL_ONE, GL_ONE);
    gl->glDisable(GL_DEPTH_TEST);
    CShader *p = library->HDRPost;
    p->bind();
    hdrSource->bind();
    gl->glClear(GL_COLOR_BUFFER_BIT);
    p->setUniformValue("pass", 1);
    const QVector2D bright[4] = {{-0.5f / W, 0.5f / H}, {0.5f / W, 0.5f / H}, {-0.5f / W, -0.5f / H}, {0.5f / W, -0.5f / H}};
    p->setUniformValueArray("g_pixelOffset", bright, 4);
    bindFramebufferTexture(p, "g_texture", 0, input, GL_REPEAT, GL_LINEAR);
    drawScreenQuad(p);
    gl->glViewport(0, 0, qMax(1, w), qMax(1, h));
    hdr[0]->bind();
    gl->glClear(GL_COLOR_BUFFER_BIT);
    p->setUniformValue("pass", 2);
    QVector2D down[16];
    // Offsets counted in pixels of the reduced target: on a width of 1280, qw is 320 and 1.5 / qw
    // spans six pixels of the source. The sixteen form a 4 x 4 grid around the centre.
    const float steps[4] = {-1.5f, -0.5f, 0.5f, 1.5f};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j)
            down[i * 4 + j] = QVector2D(steps[i] / qw, steps[j] / qh);
    }
    p->setUniformValueArray("g_pixelOffset", down, 16);
    bindFramebufferTexture(p, "g_texture", 0, hdrSource.get(), GL_REPEAT, GL_LINEAR);
    drawScreenQuad(p);
    GLfloat weights[9], horizontal[9], vertical[9];
    // A Gaussian curve with a deviation of 2, read from -1 to 1 in steps of 0.25. The middle
    // weight is about 0.80 and the outer ones about 0.70, so the nine are nearly level, and they
    // add up to about 6.8 and not to 1.
    for (int i = 0; i < 9; ++i) {
        const int k = i - 4;
        const double x = 0.25 * k;
        weights[i] = GLfloat(4.0 * std::exp(-(x * x) / 8.0) / std::sqrt(8.0 * M_PI));
        horizontal[i] = float(k) / qw;
        vertical[i] = float(k) / qh;
    }
    hdr[1]->bind();
    gl->glClear(GL_COLOR_BUFFER_BIT);
    p->setUniformValue("pass", 3);
    p->setUniformValueArray("g_bloomOffset", horizontal, 9, 1);
    p->setUniformValueArray("g_bloomWeights", weights, 9, 1);
    bindFramebufferTexture(p, "g_texture", 0, hdr[0].get(), GL_REPEAT, GL_LINEAR);
    drawScreenQuad(p);
    hdr[2]->bind();
    gl->glClear(GL_COLOR_BUFFER_BIT);
    p->setUniformValue("pass", 4);
    p->setUniformValueArray("g_bloomOffset", vertical, 9, 1);
    bindFramebufferTexture(p, "g_texture", 0, hdr[1].get(), GL_REPEAT, GL_LINEAR);
    drawScreenQuad(p);
    p->release();
    gl->glViewport(0, 0, renderWidth, renderHeight);
    CShader *f = library->HDRFinal;
    f->bind();
    outputTarget->bind();
    gl->glClear(GL_COLOR_BUFFER_BIT);
    f->setUniformValue("g_width", 1.0f / W);
    f->setUniformValue("g_height", 1.0f / H);
    f->setUniformValue("g_fGaussianScalar", 4.0f);
    bindFramebufferTexture(f, "g_originalScene", 0, input, GL_REPEAT, GL_LINEAR);
    bindFramebufferTexture(f, "g_bloom", 1, hdr[2].get(), GL_REPEAT, GL_LINEAR);
    drawScreenQuad(f);
    f->release();
    outputTarget->release();
    // Back to the opaque black that Render set at its start; the zero alpha was for the glow
    // targets.
    gl->glClearColor(0, 0, 0, 1);
}

void CEngine::applyFxaa()
{
    // Reads the output image and writes the spare target, which then
    // becomes the output: a texture is never sampled while drawn into. The
    // spare target gets a copy of the image first, drawn rather than
    // copied so that nothing waits for the image to be finished; the
    // program only writes the pixels on an edge.
    CShader *p = library->fxaa;
    outputSpare->bind();
    gl->glViewport(0, 0, renderWidth, renderHeight);
    copyTexture(output->texture());
    p->bind();
    bindFramebufferTexture(p, "g_texture", 0, output.get(), GL_REPEAT, GL_LINEAR);
    p->setUniformValue("g_viewPortSize", QVector2D(float(renderWidth), float(renderHeight)));
    drawScreenQuad(p);
    p->release();
    outputSpare->release();
    // From here output is the smoothed picture, which the final draw, a screenshot and the redraw
    // of a locked view all read.
    std::swap(output, outputSpare);
}
