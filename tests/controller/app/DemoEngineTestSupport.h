#pragma once

// The demo project wired to the engine as the controller wires it: a main
// window holding the project, a frame source, and a fresh output manager on
// a test host, each handed to the engine tick.

#include "../output/OutputTestSupport.h"

#include "CTrovaPro2Project.h"
#include "QTrovaPro2MainWindow.h"
#include "TrovaPro2.h"
#include "TrovaPro2DemoProject.h"
#include "TrovaPro2FrameSource.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace demoenginetest {

// The demo's simulated DALI interface plugged in, configured on the host
// with its DALI port on show bus 0, and opened by the manager; null when
// the manager did not open it.
inline std::shared_ptr<ferrolink::sim::SimDevice> plugDemoDali(outputtest::TestHost *host,
                                                               HardwareOutputManager *manager)
{
    std::shared_ptr<ferrolink::sim::SimDevice> sim = ferrolink::sim::plug(TrovaPro2DemoProject::daliInterface());
    OutputConfigDevice *device = host->addController(QString::number(TrovaPro2DemoProject::DaliSerial));
    device->addUniverse(outputtest::port(OutputConfigPort::Dali, 0, 0));
    if (!frlktest::enumerate())
        return nullptr;
    manager->onEndEnumeration();
    manager->updateOutputs(nullptr);
    return manager->openedDeviceList().contains(sim->libraryDevice()) ? sim : nullptr;
}

// The frames the line carried, as hexadecimal texts.
inline QStringList daliFrameTexts(const ferrolink::sim::SimDaliBus &bus)
{
    QStringList frames;
    for (const std::string &f : bus.frameTexts())
        frames << QString::fromStdString(f);
    return frames;
}

struct DemoEngine
{
    outputtest::TestHost *host = nullptr;
    QTrovaPro2MainWindow *window = nullptr;
    CTrovaPro2Project *project = nullptr;
    std::unique_ptr<TrovaPro2FrameSource> frame;
    HardwareOutputManager *manager = nullptr;

    // False when the demo project could not be made. With stopScenes, no
    // scene of the demo plays.
    bool setUp(const QTemporaryDir &dir, bool stopScenes)
    {
        window = new QTrovaPro2MainWindow;
        project = TrovaPro2DemoProject::create();
        if (!project)
            return false;
        while (stopScenes && !project->getPlayingScenes().isEmpty())
            project->stopScene(project->getPlayingScenes().first());
        window->setLoopEnabled(true);
        frame = std::make_unique<TrovaPro2FrameSource>(project);
        host = new outputtest::TestHost;
        manager = outputtest::freshManager(dir, host, frame.get());
        TrovaPro2::setEngineWindow(window);
        TrovaPro2::setEngineProject(project);
        TrovaPro2::setEngineOutput(manager);
        return true;
    }

    void tearDown()
    {
        TrovaPro2::setEngineOutput(nullptr);
        TrovaPro2::setEngineWindow(nullptr);
        TrovaPro2::setEngineProject(nullptr);
        HardwareOutputManager::deleteInstance();
        manager = nullptr;
        ferrolink::sim::unplugAll();
        delete host;
        host = nullptr;
        frame.reset();
        delete window; // releases the project
        window = nullptr;
        project = nullptr;
    }
};

} // namespace demoenginetest
