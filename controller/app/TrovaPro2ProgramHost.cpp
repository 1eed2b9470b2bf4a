#include "TrovaPro2ProgramHost.h"

#include "CLedPixelProfileManager.h"
#include "CTrovaPro2Project.h"
#include "HardwareOutputManager.h"
#include "QTrovaPro2MainWindow.h"
#include "TrovaPro2.h"
#include "TrovaPro2UpdateCheck.h"

TrovaPro2ProgramHost::TrovaPro2ProgramHost() = default;

TrovaPro2ProgramHost::~TrovaPro2ProgramHost() = default;

void TrovaPro2ProgramHost::attachWindow(QTrovaPro2MainWindow *window)
{
    HardwareOutputManager *manager = HardwareOutputManager::instance();
    QObject::connect(manager, &HardwareOutputManager::showMessage, window, &QTrovaPro2MainWindow::onHardwareMessage,
                     Qt::QueuedConnection);
    QObject::connect(manager, &HardwareOutputManager::updateDevices, window, &QTrovaPro2MainWindow::onUpdateDevices);
}

void TrovaPro2ProgramHost::releaseProject()
{
    // The tick stops working on the project; the output forgets the frames
    // built from it (enumeration and routing may run while a file is read).
    const bool running = TrovaPro2::engineProject() != nullptr;
    TrovaPro2::setEngineProject(nullptr);
    if (running)
        HardwareOutputManager::instance()->setFrameSource(nullptr);
}

void TrovaPro2ProgramHost::resetProjectState()
{
    if (CLedPixelProfileManager *profiles = CLedPixelProfileManager::instance())
        profiles->clearAssignments();
}

CShowArchi *TrovaPro2ProgramHost::createProject()
{
    resetProjectState();
    return new CTrovaPro2Project;
}

void TrovaPro2ProgramHost::activateProject(CShowArchi *project)
{
    auto *controllerProject = dynamic_cast<CTrovaPro2Project *>(project);
    TrovaPro2 *app = dynamic_cast<TrovaPro2 *>(QCoreApplication::instance());
    if (controllerProject && app)
        app->openProject(controllerProject);
}

bool TrovaPro2ProgramHost::isHardwareBusy() const
{
    return TrovaPro2::engineProject() && HardwareOutputManager::instance()->isBusy();
}

bool TrovaPro2ProgramHost::checkForUpdate(bool silent, bool force)
{
    return updateCheck && updateCheck->check(silent, force);
}
