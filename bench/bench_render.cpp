// Frame rate of the 3D view's renderer on the virtual display: a room of 200
// moving heads in haze whose pan, tilt, colour and dimmer change every frame
// as in a playing show (a second case also turns their gobos), 1024 x 768.
// Cases: quality 32, 8 and 4 with FXAA and without shadows, and quality 8
// with shadows. Per case: frames per second, frame time p50 and p99, the CPU
// time of CEngine::tick, the CPU time a frame of the whole process (with
// LP_NUM_THREADS=1 the rasteriser's too) and of the main thread (tick,
// render, finish: what the rasteriser's threads cannot share), the GPU time
// of each pass (timer queries), plus the machine's load average before and
// after.
//
// Run (Release build): xvfb-run -a -s "-screen 0 1280x1024x24" bench_render [frames [case]]
// where case, when given, picks the cases whose name contains it.

#include "../tests/visualizer/engine/VscaRenderTestSupport.h"

#include "BenchStats.h"

#include <QElapsedTimer>
#include <QFile>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTest>

#include <cmath>
#include <cstdio>

using namespace VscaRenderTest;

namespace {

struct RenderBenchCase
{
    const char *name;
    int quality;
    bool shadows;
    bool turningGobos;
};

QString renderBenchLoad()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2);
}

// The show: every head moves, changes colour and breathes, each with its
// own phase.
void renderBenchShow(Stage &stage, VscaTest::TestHost &host, int frame, bool turningGobos)
{
    for (int i = 0; i < stage.fixtures.size(); ++i) {
        const double t = frame * 0.04 + i * 0.37;
        stage.set(host, i, Pan, int(128 + 60 * std::sin(t)));
        stage.set(host, i, Tilt, int(150 + 40 * std::cos(t * 1.3)));
        stage.set(host, i, Dimmer, int(160 + 95 * std::sin(t * 0.7)));
        stage.set(host, i, Red, int(128 + 127 * std::sin(t)));
        stage.set(host, i, Green, int(128 + 127 * std::sin(t + 2.1)));
        stage.set(host, i, Blue, int(128 + 127 * std::sin(t + 4.2)));
        stage.set(host, i, Gobo, turningGobos ? 230 : 0);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    ShowTest::RecordingApp app(argc, argv);
    QtVsca_KvlCoreBuilder::install();
    const int frames = argc > 1 ? qBound(10, QString::fromLatin1(argv[1]).toInt(), 10000) : 200;
    VscaTest::TestHost host;
    OpenGLWidget view(0);
    view.resize(1024, 768);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view) || !CEngine::instance()->isInitialized()) {
        std::fprintf(stderr, "no OpenGL 3.3 view (run under xvfb-run)\n");
        return 1;
    }
    CEngine *engine = CEngine::instance();
    std::printf("renderer: %s, OpenGL %s\n", qPrintable(engine->rendererName()), qPrintable(engine->glVersion()));
    std::printf("load average before: %s (8 cores)\n", qPrintable(renderBenchLoad()));
    view.makeCurrent();
    Stage stage(200, 150.0f, 20, QVector3D(3600.0f, 800.0f, 2600.0f));
    view.doneCurrent();
    CEngineSettings &settings = CEngineSettings::instance();
    settings.ambientTarget = settings.ambient = 0.25f;
    settings.beamTarget = settings.beams = 0.03f;
    settings.fogEnabled = true;
    settings.fogTarget = settings.fog = 0.5f;
    CCamera *camera = view.viewController()->camera();
    placeCamera(camera);
    camera->offset = QVector3D(0.0f, -100.0f, 1500.0f);
    for (int i = 0; i < 60; ++i)
        camera->updateMatrices(false, 1024.0f, 768.0f);

    const RenderBenchCase cases[] = {{"quality 32, FXAA, no shadows", 32, false, false},
                                     {"quality 32, FXAA, no shadows, turning gobos", 32, false, true},
                                     {"quality 8, FXAA, no shadows", 8, false, false},
                                     {"quality 8, FXAA, no shadows, turning gobos", 8, false, true},
                                     {"quality 4, FXAA, no shadows", 4, false, false},
                                     {"quality 8, FXAA, shadows", 8, true, false}};
    int frame = 0;
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    for (const RenderBenchCase &c : cases) {
        if (!only.isEmpty() && !QString::fromLatin1(c.name).contains(only))
            continue;
        view.makeCurrent();
        settings.quality = c.quality;
        engine->shadowsEnabled = c.shadows;
        engine->antialiasing = true;
        engine->createFramebuffers();
        engine->setPassTiming(true);
        std::vector<double> frameMs, tickUs, processMs, mainMs;
        QMap<QString, double> passSum;
        for (int i = -10; i < frames; ++i, ++frame) {
            renderBenchShow(stage, host, frame, c.turningGobos);
            QElapsedTimer wall;
            wall.start();
            const double process0 = BenchStats::processCpuUs();
            const double cpu0 = BenchStats::threadCpuUs();
            engine->tick();
            const double cpu1 = BenchStats::threadCpuUs();
            engine->Render();
            QOpenGLContext::currentContext()->functions()->glFinish();
            const double ms = double(wall.nsecsElapsed()) / 1e6;
            const double processCpu = (BenchStats::processCpuUs() - process0) / 1e3;
            const double mainCpu = (BenchStats::threadCpuUs() - cpu0) / 1e3;
            if (i < 0)
                continue;
            frameMs.push_back(ms);
            processMs.push_back(processCpu);
            mainMs.push_back(mainCpu);
            tickUs.push_back(cpu1 - cpu0);
            for (auto it = engine->passTimes().constBegin(); it != engine->passTimes().constEnd(); ++it)
                passSum[it.key()] += it.value();
        }
        engine->setPassTiming(false);
        if (c.quality == 8 && !c.shadows && !c.turningGobos) {
            engine->requestScreenshot();
            engine->Render();
            engine->lastScreenshot().save(QStringLiteral("bench_render_q8.png"));
        }
        view.doneCurrent();
        double total = 0.0, tickTotal = 0.0;
        for (double v : frameMs)
            total += v;
        for (double v : tickUs)
            tickTotal += v;
        const double mean = total / double(frameMs.size());
        double processTotal = 0.0, mainTotal = 0.0;
        for (double v : processMs)
            processTotal += v;
        for (double v : mainMs)
            mainTotal += v;
        std::printf("\n%s (%d x %d render size, %d frames)\n", c.name, engine->renderSize().width(),
                    engine->renderSize().height(), int(frameMs.size()));
        std::printf("  %.1f frames/s, frame time p50 %.1f ms, p99 %.1f ms; CEngine::tick CPU %.0f us\n", 1000.0 / mean,
                    BenchStats::percentile(frameMs, 0.5), BenchStats::percentile(frameMs, 0.99),
                    tickTotal / double(tickUs.size()));
        std::printf("  process CPU %.1f ms a frame (all threads; with LP_NUM_THREADS=1 the renderer's whole cost), "
                    "main thread %.1f ms\n",
                    processTotal / double(processMs.size()), mainTotal / double(mainMs.size()));
        for (const QString &pass : CEngine::passNames()) {
            if (passSum.contains(pass))
                std::printf("  %-24s %7.2f ms\n", qPrintable(pass), passSum.value(pass) / double(frameMs.size()));
        }
    }
    std::printf("\nload average after: %s\n", qPrintable(renderBenchLoad()));
    view.makeCurrent();
    CVscaProject::destroyCurrent();
    engine->shutdown();
    view.doneCurrent();
    return 0;
}
