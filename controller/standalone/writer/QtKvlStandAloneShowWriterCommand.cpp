// The write show command of QtKvlStandAloneShowWriter: the checks and
// questions on the GUI thread before a write, the precomputation of the
// scenes and the write itself.

#include "QtKvlStandAloneShowWriter.h"

#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSATouchDevice.h"
#include "CSceneArchi.h"
#include "CTouchControl.h"
#include "CTrovaPro2TouchPage.h"
#include "QDialogMessage.h"
#include "QTimerLocker.h"
#include "QtKvlWord.h"
#include "TimingLog.h"

#include "Ferrolink.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThreadPool>
#include <QtConcurrent>

#include <memory>

namespace {

// Control type of a touch page's navigation button.
constexpr int NavigationControl = 8;

// A null page counts as having navigation, so a gap in a panel's page list does not raise the
// question to the user by itself.
bool pageHasNavigation(const CTrovaPro2TouchPage *page)
{
    if (!page)
        return true;
    for (const CTouchControl *control : page->controls()) {
        if (control && control->type() == NavigationControl)
            return true;
    }
    return false;
}

// A touch panel of several pages of which one has no way to the others.
bool touchPanelsMissNavigation(const CSAControllerDevice *pageSource)
{
    for (const CSATouchDevice *panel : pageSource->touchDevices()) {
        // With one page or none there is nothing to navigate to, so such a panel needs no button.
        if (!panel || panel->pageCount() <= 1)
            continue;
        for (int p = 0; p < panel->pageCount(); ++p) {
            if (!pageHasNavigation(panel->pageAt(p)))
                return true;
        }
    }
    return false;
}

// Adds the closing full stop itself, so callers pass the reason without one: "No target device"
// becomes "Impossible to write the memory.", a new line and "No target device."
QString cannotWrite(const QString &reason)
{
    return QtKvlWord::tr("Impossible to write the memory") + QStringLiteral(".\n") + reason + QStringLiteral(".");
}

} // namespace

// Copies the path under the mutex that writeShow() holds while storing it, so a caller on another
// thread gets a whole value.
QString QtKvlStandAloneShowWriter::outputPath() const
{
    QMutexLocker locker(&m_resultMutex);
    return m_outputPath;
}

// Runs in stages: check each device and gather its scenes, compute the scenes' steps, ask about
// storing the project, then start the write and wait for it. False means that no write was started
// by this call. True means only that the write was started and waitForWrite() returned; how it
// ended is not in the return value.
bool QtKvlStandAloneShowWriter::writeShow(const QMap<CSAControllerDevice *, QString> &devices, eWritingTarget target,
                                          const QString &path)
{
    TimingLog timing(QStringLiteral("*************QtKvlStandAloneShowWriter::writeShow"));
    // One write at a time.
    if (m_writePending.load()) {
        // This return comes before the flags are set, so it leaves the state of the pending write
        // alone.
        emit readWriteFinished(cannotWrite(QtKvlWord::tr("Another write is running")));
        return false;
    }
    // Both flags are set from here on, so a return before the write has started must clear both,
    // as refuse() and the two other early exits do.
    m_writeRunning.store(true);
    m_busy.store(true);
    emit readWriteStarted(QtKvlWord::tr("Scanning scenes"));
    // Lets the window show the start text before the scan occupies the GUI thread.
    QCoreApplication::processEvents();

    const QString title = QtKvlWord::tr("Write memory");
    // A refusal is shown, and its reason is the end of the write for the
    // window's result line.
    auto refuse = [&](const QString &text) {
        // The finish is signalled before the dialog opens, while m_writeRunning stays set until
        // the dialog call has returned. The result is false so that a check can end with "return
        // refuse(...)".
        m_busy.store(false);
        emit readWriteFinished(text);
        QDialogMessage::information(title, text);
        m_writeRunning.store(false);
        return false;
    };

    // These two targets need no connected hardware, so a missing device is accepted for them
    // below.
    const bool offline = target == ToComputerFolder || target == ToXsaFile;
    // Holds each scene once, even when several pages or devices use it, so its steps are computed
    // once.
    QList<CSceneArchi *> scenes;
    bool canStoreProject = false;
    bool touchChecked = false;
    for (auto it = devices.constBegin(); it != devices.constEnd(); ++it) {
        CSAControllerDevice *device = it.key();
        if (!device)
            continue;
        Frlk_Device *hardware = it.value().isEmpty() ? nullptr : libFrw().getDeviceByPathUid(it.value().toStdString());
        if (!hardware && !offline)
            return refuse(cannotWrite(QtKvlWord::tr("No target device")));

        bool hasPages = false;
        bool usesChannels = false;
        bool usesDali = false;
        bool missesNavigation = false;
        int modelType = 0;
        {
            // The lock covers only the reading of the show. The results go into locals declared
            // outside this block, so the dialogs below open after it is released.
            QTimerLocker lock(QStringLiteral("QtKvlStandAloneShowWriter::writeShow"));
            modelType = device->deviceType();
            CSAControllerDevice *pageSource = device;
            // A device with a leader is checked by the leader's pages, while modelType above stays
            // that of the device itself.
            if (auto *leader = dynamic_cast<CSAControllerDevice *>(device->leaderDevice()))
                pageSource = leader;
            hasPages = pageSource->pageCount() > 0;
            for (int p = 0; p < pageSource->pageCount(); ++p) {
                const CSADevicePage *page = pageSource->pageAt(p);
                for (int e = 0; page && e < page->sceneCount(); ++e) {
                    const CSAConfigScene *entry = page->sceneAt(e);
                    auto *scene = entry ? dynamic_cast<CSceneArchi *>(entry->scene()) : nullptr;
                    if (!scene)
                        continue;
                    // Driven channels are collected at the first meeting with a scene and must be
                    // there before drivenChannels() is read below. That reading is done for known
                    // scenes too, because the two usage flags belong to the current device.
                    if (!scenes.contains(scene)) {
                        scene->collectDrivenChannels();
                        scenes.append(scene);
                    }
                    usesChannels = usesChannels || !scene->drivenChannels().isEmpty();
                    usesDali = usesDali || !scene->daliBlocks(-1, true).isEmpty();
                }
            }
            // Once the user has agreed to go on, later devices are not checked, so the question is
            // not repeated.
            if (!offline && !touchChecked)
                missesNavigation = touchPanelsMissNavigation(pageSource);
        }
        if (!hasPages || (!usesChannels && !usesDali))
            return refuse(cannotWrite(QtKvlWord::tr("Please patch fixtures first")));

        if (offline) {
            // Without hardware the capabilities come from the library by model. A model unknown to
            // libraryDeviceType() leaves caps null and counts as unable to keep the project.
            std::unique_ptr<Frlk_TsaCapabilities> caps;
            int typeId = 0;
            int productCode = 0;
            if (libraryDeviceType(modelType, typeId, productCode))
                caps.reset(Frlk_GetTsaCapabilitiesForDevice(typeId, productCode));
            // Any written device that can keep the project is asked about.
            canStoreProject = canStoreProject || (caps && caps->hasCustomFiles());
        } else {
            Frlk_TsaInterface *tsa = nsaInterface(hardware);
            // Either interface is enough to go on, which is why tsa can still be null further
            // down.
            if (!dmxComputedInterface(hardware) && !tsa)
                return refuse(QtKvlWord::tr(
                    "Impossible to write the memory.\nNo stand alone feature available."));
            if (missesNavigation) {
                const bool goOn = QDialogMessage::question(
                    title, QtKvlWord::tr("You are missing navigation buttons on one or more of your Plexa Touch pages")
                               + QStringLiteral(". ") + QtKvlWord::tr("Do you still want to write")
                               + QStringLiteral(" ?"));
                if (!goOn) {
                    // Declining is the user's choice, not an error: the result line is sent
                    // without a further dialog.
                    m_busy.store(false);
                    emit readWriteFinished(QtKvlWord::tr("Nothing was written") + QLatin1Char('.'));
                    m_writeRunning.store(false);
                    return false;
                }
                touchChecked = true;
            }
            canStoreProject = canStoreProject || (tsa && tsa->getCapabilities()->hasCustomFiles());
        }
    }

    // The scenes' steps, on a pool of this call; each computation holds the
    // process lock for its scene only, so playback runs between scenes.
    emit progressDialogUpdate_startSceneComputing(scenes);
    {
        QThreadPool pool;
        for (CSceneArchi *scene : qAsConst(scenes)) {
            QtConcurrent::run(&pool, [scene]() {
                QTimerLocker lock(QStringLiteral("QtKvlStandAloneShowWriter::computeSteps"));
                scene->computeSteps();
            });
        }
        // Waits in slices of one second and handles events in between, so the progress display
        // stays alive. This thread must not hold the process lock here, or the workers would wait
        // for it while it waits for them.
        while (!pool.waitForDone(1000))
            QCoreApplication::processEvents();
    }
    emit sceneComputingFinished();
    // A scene whose steps could not be made would be written from an older
    // step file: nothing is written.
    for (CSceneArchi *scene : qAsConst(scenes)) {
        // Read after the pool has finished, so no worker is still inside computeSteps().
        const QString error = scene->stepsError();
        if (!error.isEmpty())
            return refuse(cannotWrite(error));
    }

    // The target, the path and the storing choice are all set before startWrite().
    m_offlineTarget.store(offline);
    {
        QMutexLocker locker(&m_resultMutex);
        m_outputPath = path;
    }
    // Reset first, so a yes from an earlier write does not carry over when no device of this one
    // can keep the project.
    m_storeProject.store(false);
    if (canStoreProject) {
        const bool store = QDialogMessage::question(
            title, QtKvlWord::tr("Store file in device's memory") + QStringLiteral("?\n")
                       + QtKvlWord::tr("You will be able to retrieve it later using the %1 button")
                             .arg(QtKvlWord::tr("Read"))
                       + QStringLiteral("."));
        m_storeProject.store(store);
    }

    if (!startWrite(devices, target, path)) {
        m_busy.store(false);
        m_writeRunning.store(false);
        emit readWriteFinished(cannotWrite(QtKvlWord::tr("Another write is running")));
        return false;
    }
    waitForWrite();
    return true;
}
