#pragma once

#include "CBeamRenderer.h"
#include "CBeamTextureRenderer.h"
#include "CBoundingBox.h"
#include "CShadowRenderer.h"
#include "CSpotProjector.h"

#include <QElapsedTimer>
#include <QImage>
#include <QMap>
#include <QMatrix4x4>
#include <QPointF>
#include <QObject>
#include <QRect>
#include <QVector>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector3D>

#include <memory>

class CCamera;
class CEngineLight;
class CEngineObject3D;
class CMeshAssimpModel;
class CShader;
class CShaderLibrary;
class CSkyTexture;
class CViewController;
class CVscaObject;
class FullScreenQuad;
class Mesh;
class QOpenGLFramebufferObject;
class QOpenGLFunctions_3_3_Core;
class QOpenGLTexture;
class QOpenGLWidget;

// The visualizer's renderer: one process-wide object. The room and scene
// geometry are written into a G-buffer (depth, normal, albedo) and lit by
// screen-space passes; spot lights throw their beam pictures (gobo, iris,
// shutters, prism, colour) onto the surfaces and light the haze along their
// cones by ray marching; the fixture bodies are drawn forward-lit on top, the
// lamp faces into their own target with a bloom, and everything is added
// into an output image that is anti-aliased and drawn over the 3D view.
// All GL work runs on the GUI thread with the view's context current.
class CEngine : public QObject
{
public:
    // The passes whose time a timed frame reports (milliseconds).
    static const QStringList &passNames();

    static CEngine *instance();

    // One-time GL set-up with the widget's context current; false when
    // already initialised or when the context cannot run the renderer
    // (below OpenGL 3.3: the user is told and the application quits).
    bool initialize(QOpenGLWidget *widget);
    // Releases every GL resource (with the context current) and forgets
    // the widget; the engine may be initialised again afterwards.
    void shutdown();
    bool isInitialized() const { return initialised; }
    void resize(int width, int height, float pixelRatio);
    void createFramebuffers();
    void Render();
    // Frames on demand: the views draw a new frame only when the picture
    // would differ from the one they show. requestFrame() asks for one (the
    // engine's scene watch does at every node and project event while the
    // engine is initialised); tick() finds the rest.
    void requestFrame() { frameRequested = true; }
    // One engine step: eases the light settings, moves the haze, updates
    // the lights and motors from the DMX frame and counts the frame rate.
    // True when the views should draw a new frame: one was requested, the
    // DMX frame changed (as the caller tells), a motor or an object moved,
    // what the lights, the settings or the haze show differs from what the
    // last step found, or the G-buffer, the render targets, a texture or a
    // screenshot wait for a frame.
    bool tick(bool dmxChanged = false);
    // The frame rate of the last full second, told to the host when it
    // changed; tick() counts it, and so does the application while the
    // render lock keeps the engine still (nothing drawn: it falls to 0).
    void countFrameRate();
    // The frames drawn in full (not the copies of the last one shown while
    // the render lock is held).
    quint64 framesRendered() const { return renderedFrames; }
    void requestScreenshot() { screenshotRequested = true; }
    // The frame that the last screenshot took (also put on the clipboard).
    const QImage &lastScreenshot() const { return screenshot; }
    void pauseRendering();
    void resumeRendering()
    {
        paused = false;
        frameRequested = true;
    }
    bool isFrameInProgress() const { return frameInProgress; }

    QOpenGLTexture *texture(const QString &path);
    // Loads a texture file into the cache at the next frame (with the GL
    // context current), so that the first frame showing it does not wait.
    void preloadTexture(const QString &path);
    const QStringList &pendingTextures() const { return texturesToLoad; }
    // Takes the host's quality, shadow and anti-aliasing settings now; the
    // render targets are made again at the next frame.
    void applyRenderSettings();
    bool renderTargetsStale() const { return targetsStale; }
    QOpenGLTexture *textureFromImage(const QString &key, const QImage &image);
    void drawScreenQuad(CShader *program);
    void drawFramebuffer(QOpenGLFramebufferObject *framebuffer);
    void drawTexture(unsigned int textureId, const QMatrix4x4 &transform);
    // Draws a texture of the bound target's size over all of it, texel for
    // texel, without blending or depth test.
    void copyTexture(unsigned int textureId);

    // Passes of one frame.
    void renderGBuffer();
    void renderSceneLight();
    void renderPointLights();
    void renderSceneObjects();
    void renderBulbs();
    void applyHdr(QOpenGLFramebufferObject *input, QOpenGLFramebufferObject *output);
    void applyFxaa();
    void renderBeamTextures();
    void renderBeamShape(CEngineLight *light);
    // The light's wheels as drawings of their strips (texture, transform),
    // in the order they multiply its picture.
    QVector<QPair<unsigned int, QMatrix4x4>> goboSteps(CEngineLight *light);
    // Everything a light's picture is drawn from (shape and wheels): lights
    // with the same key get the same picture.
    QByteArray beamPictureKey(CEngineLight *light);
    void renderGobos(CEngineLight *light);
    void renderShadowMaps();
    void renderShadowMap(CEngineLight *light);
    void renderSpotProjections();
    void renderBeamVolumes();
    void renderBeamFront(CEngineLight *light);
    void renderBeamHull(CEngineLight *light, int first, int count, const QVector<QVector4D> &planes);
    void renderBeamFrontCamInside(CEngineLight *light);
    // The gizmo of the main view's controller into the gizmo target (with
    // the scene's depth); false when no gizmo is shown.
    bool renderGizmo();
    // Draws a side view's scene as lines (selected objects and the parts of
    // selected fixtures in the selection colour) with its line gizmo; the
    // widget is an OpenGLWidget with its context current.
    void renderWireframe(QOpenGLWidget *widget);

    // The render size of a window at a quality (32 full, 8 reduced, 4 half;
    // the height capped at 800); another quality keeps the previous size.
    static QSize renderSizeFor(const QSize &window, int quality, const QSize &previous);
    // Ray-march samples of the beam volumes for a quality: 2 to 64.
    static int beamSamples(int quality);
    // The faces of a convex volume (planes (n, d), n.x + d <= 0 inside)
    // that view rays from rayFrom (the eye, w 1, or for a parallel view the
    // direction towards the viewer, w 0) can leave it by, scaled for the
    // beam program: for a point x of such a ray inside the volume, g = the
    // largest face value at (x, 1) puts the exit at x + t (x w - rayFrom),
    // t = 1 / g - 1 from the eye (no exit when g <= 0), t = -g for a
    // parallel view. Always beamExitFaceCount entries; the unused ones are
    // (0, 0, 0, -1e30).
    static QVector<QVector4D> beamExitFaces(const QVector<QVector4D> &planes, const QVector4D &rayFrom);
    // The faces such rays come in by, scaled so that k = the largest face
    // value at (x, 1) puts the entry at x + t (x w - rayFrom), t = k / (1 - k)
    // from the eye, t = k for a parallel view; as many entries, the unused
    // ones (0, 0, 0, -1e30).
    static QVector<QVector4D> beamEntryFaces(const QVector<QVector4D> &planes, const QVector4D &rayFrom);
    static constexpr int beamExitFaceCount = 24;
    // The most exit and entry faces a volume drawn by its outline may have
    // (the wide outline program takes more exit faces, for volumes seen
    // from behind their lamp).
    static constexpr int beamHullExitFaceCount = 12;
    static constexpr int beamHullWideExitFaceCount = 16;
    static constexpr int beamHullEntryFaceCount = 12;
    // Whether a light throws its picture and casts shadows: visible fixture
    // and ancestors, a spot beam, not dark, a beam angle above 0.
    static bool lightTakesPart(CEngineLight *light);
    // The beam pictures' side in pixels.
    static constexpr int pictureSize = 128;
    static constexpr int shadowSize = 256;

    QOpenGLFunctions_3_3_Core *functions() const { return gl; }
    CShaderLibrary *shaders() const { return library.get(); }
    CCamera *camera() const;
    QOpenGLWidget *widget() const { return view; }
    QSize renderSize() const { return QSize(renderWidth, renderHeight); }
    QOpenGLFramebufferObject *gBufferTarget() const { return gBuffer.get(); }
    QOpenGLFramebufferObject *lightingTarget() const { return lighting.get(); }
    QOpenGLFramebufferObject *outputTarget() const { return output.get(); }
    int framesPerSecond() const { return fps; }
    const QString &glVersion() const { return versionText; }
    const QString &rendererName() const { return rendererText; }

    // Switches and values the settings, the project and the editors write.
    bool antialiasing = true;
    bool fogEnabled = false;
    bool shadowsEnabled = false;
    // Lights whose pictures are drawn from the same shape and wheels (a
    // group of heads turning their gobos together) share one drawing of
    // it; false draws each light's own, for comparison.
    bool sharedBeamPictures = true;
    // Off: every shadow caster is drawn on its own (the pictures are the
    // same; the tests compare the two).
    bool instancedShadowMaps = true;
    bool gBufferDirty = true;
    float fogScale = 1.0f;
    float fogStructure = 1.0f;
    QVector3D fogAnimation;

    // Per-pass GPU times of the last frame (timer queries) when switched on.
    void setPassTiming(bool on) { timing = on; }
    const QMap<QString, double> &passTimes() const { return lastPassTimes; }

    // How far a light's beam reaches inside the scene's geometry and where
    // it lies on the screen; the passes draw nothing outside.
    struct BeamReach
    {
        float worldLength = 20000.0f; // along the beam, from the light
        float localScale = 1.0f;      // world units per local unit along the beam
        QRect screen;                 // render-target pixels; empty: off screen
        bool onScreen = true;
    };
    BeamReach beamReach(CEngineLight *light, float length);
    // The render-target rectangle in which a light's picture can fall on the
    // G-buffer's surfaces: its frustum cut by the boxes around them. Null
    // when no surface lies in the frustum. outline, when given, receives
    // the convex polygon (render-target pixels, counter-clockwise) holding
    // the same pixels more closely; it stays empty when only the rectangle
    // is known (part of the cut behind the eye).
    QRect projectionScreen(CEngineLight *light, const QRect &bound, QVector<QPointF> *outline = nullptr) const;

private:
    class SceneWatch;
    // What the lights, the light settings and the haze show, as numbers: a
    // frame is due when they differ from one step to the next (a strobe, a
    // turning wheel, a fade of the sliders), whatever preset made them.
    void collectShownState(QVector<float> &out) const;
    std::unique_ptr<SceneWatch> sceneWatch;
    bool frameRequested = true;
    quint64 renderedFrames = 0;
    QVector<float> shownState;
    QVector<float> stepState;
    QStringList texturesToLoad;
    bool targetsStale = false;
    CEngine();
    ~CEngine() override;
    bool checkContext();
    void refuse(const QString &text);
    void createTargets();
    void createBulbsFramebuffer();
    void destroyTargets();
    void beginPass(int index);
    void endPass();
    void collectPassTimes();
    // One light's picture thrown onto the surfaces: the pixels to draw
    // (scissor rectangle, and the corners of its outline in the frame's
    // outline buffer when count >= 3) and how far its beam reaches.
    struct SpotProjection
    {
        CEngineLight *light = nullptr;
        BeamReach reach;
        QRect screen;
        int first = 0;
        int count = 0;
    };
    void renderSpotProjection(const SpotProjection &draw);
    QMatrix4x4 beamModelMatrix(CEngineLight *light) const;
    float hazeOf(CEngineLight *light) const;
    // planes: the light's volume planes when already known (else found).
    void bindBeamUniforms(CShader *program, CEngineLight *light, bool exitFacesOnly,
                          const QVector<QVector4D> *planes = nullptr);
    void bindBeamFrameUniforms(CShader *program);
    CShader *beamProgram(const QString &name, const QStringList &extra = {}) const;
    QVector4D beamRayFrom() const;
    void ensureLightTargets(CEngineLight *light);
    void updateSceneExtent();
    void setScissor(const QRect &rect);
    void markBulbTiles(const CBoundingBox &box, QVector<bool> &tiles, int columns, int rows) const;
    // The atlas in which a frame's beam pictures are drawn (room for at
    // least that many, at most pictureAtlasColumns squared at a time); a
    // picture's drawing starts with beginPicture, copyPictures moves them
    // into the lights' own targets.
    void preparePictureAtlas(int pictures);
    void beginPicture(QOpenGLFramebufferObject *picture);
    QPoint pictureTile(int index) const;
    void copyShapeToTile(CEngineLight *light, const QPoint &at);
    void copyPictures();

    QOpenGLWidget *view = nullptr;
    QOpenGLFunctions_3_3_Core *gl = nullptr;
    QString versionText;
    QString glslText;
    QString rendererText;
    QString vendorText;
    int windowWidth = 0;
    int windowHeight = 0;
    float pixelRatio = 1.0f;
    int renderWidth = 0;
    int renderHeight = 0;
    bool initialised = false;
    bool frameInProgress = false;
    bool paused = false;
    bool screenshotRequested = false;
    int frameCount = 0;
    int fps = 0;
    qint64 lastSecond = -1;
    QElapsedTimer clock;
    QImage screenshot;

    std::unique_ptr<CShaderLibrary> library;
    std::unique_ptr<FullScreenQuad> quad;
    std::unique_ptr<CSkyTexture> sky;
    std::unique_ptr<Mesh> lightVolume;
    std::unique_ptr<QOpenGLFramebufferObject> gBuffer;
    std::unique_ptr<QOpenGLFramebufferObject> lighting;
    // The scene's head light over the G-buffer (renderSceneLight) and what
    // it was drawn for.
    std::unique_ptr<QOpenGLFramebufferObject> sceneLit;
    bool sceneLitValid = false;
    float sceneLitAmbient = 0.0f;
    QMatrix4x4 sceneLitViewProjection;
    QVector3D sceneLitEye;
    std::unique_ptr<QOpenGLFramebufferObject> gizmoTarget;
    std::unique_ptr<QOpenGLFramebufferObject> output;
    std::unique_ptr<QOpenGLFramebufferObject> outputSpare;
    std::unique_ptr<QOpenGLFramebufferObject> bulbsTarget;
    // bulbsTarget's colour with lighting's depth (0: not available).
    unsigned int bulbsFramebuffer = 0;
    std::unique_ptr<QOpenGLFramebufferObject> bloomTarget;
    std::unique_ptr<QOpenGLFramebufferObject> hdrSource;
    std::unique_ptr<QOpenGLFramebufferObject> hdr[3];
    static constexpr int pictureAtlasColumns = 16;

    // The state of the render passes of the spot lights: shadow maps, spot
    // projections, beam volumes and beam pictures (one object each, made
    // with the engine).
    std::unique_ptr<CShadowRenderer> shadowRenderer = std::make_unique<CShadowRenderer>();
    std::unique_ptr<CSpotProjector> spotProjector = std::make_unique<CSpotProjector>();
    std::unique_ptr<CBeamRenderer> beamRenderer = std::make_unique<CBeamRenderer>();
    std::unique_ptr<CBeamTextureRenderer> beamTextureRenderer = std::make_unique<CBeamTextureRenderer>();
    using ShadowCaster = CShadowRenderer::Caster;
    using ShadowDraw = CShadowRenderer::Draw;
    using ShadowMapDraws = CShadowRenderer::MapDraws;
    // At most that many maps in the array target at a time.
    static constexpr int shadowLayersMax = 32;
    // Makes the array target hold at least `layers` maps; false when the
    // driver cannot draw into it.
    bool ensureShadowLayers(int layers);
    void destroyShadowLayers();
    // Draws the shadow maps that need it with the instanced program; false
    // (nothing drawn) when that program is missing or the matrices would
    // pass maxInstanceFloats.
    bool renderShadowMapsInstanced();

    // Corners of the box around the static scene (empty: no geometry).
    QVector<QVector3D> sceneCorners;
    // The boxes around what the G-buffer holds, one per object (a floor, a
    // wall), or one around them all when there are many.
    QVector<QPair<QVector3D, QVector3D>> surfaceBoxes;
    // The instanced fixture bodies of a frame: the models, their objects
    // and the matrices of every copy (kept to reuse their storage).
    static constexpr qint64 maxInstanceFloats = 16 * 1024 * 1024;
    unsigned int instanceBuffer = 0;
    QVector<CMeshAssimpModel *> instancedModels;
    QVector<QVector<CEngineObject3D *>> instancedObjects;
    QVector<CEngineObject3D *> singleObjects;
    QVector<float> instanceRecords;

    // The parts of the render target that hold lamp faces (renderBulbs).
    static constexpr int bulbTileSize = 64;
    QVector<QRect> bulbAreas;

    bool timing = false;
    static constexpr int maxTimedPasses = 32;
    unsigned int queries[maxTimedPasses] = {};
    int queryPass[maxTimedPasses] = {};
    int queryCount = 0;
    bool queriesCreated = false;
    bool queryActive = false;
    QMap<QString, double> lastPassTimes;
};
