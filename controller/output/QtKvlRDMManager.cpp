/*
 * Keeps track of one chosen output device and runs RDM discovery on it. setDevice finds the
 * hardware and collects its RDM universes, startEnumeration hands these to the enumerator thread,
 * and the thread's end signal brings the responders back into fixtureList. The enumerator owns
 * those responders; the lists here only borrow the pointers, so they are emptied before or
 * together with each deletion of the results. Changing or releasing the hardware has to stop the
 * pass first, because the thread works on the universes held here.
 */
#include "QtKvlRDMManager.h"

#include "CFixture.h"
#include "CRdmFixture.h"
#include "CShow.h"
#include "Frlk_DmxInOutInterface.h"
#include "Frlk_DmxUniverse.h"
#include "Frlk_Rdm.h"
#include "HardwareOutputHost.h"
#include "HardwareOutputManager.h"
#include "OutputConfigDevice.h"
#include "QTimerLocker.h"

#include <QDebug>

#include <atomic>

namespace {
std::atomic<QtKvlRDMManager *> g_rdmManagerInstance{nullptr};

// Compares pointers only and never dereferences the device searched for, so it may be asked about
// one already deleted. Followers are searched one level deep.
bool rdmHoldsDevice(const QList<OutputConfigDevice *> &devices, const OutputConfigDevice *device)
{
    for (const OutputConfigDevice *d : devices) {
        if (d == device)
            return true;
        for (int i = 0; i < d->followerCount(); ++i)
            if (d->followerAt(i) == device)
                return true;
    }
    return false;
}
} // namespace

QtKvlRDMManager::QtKvlRDMManager()
    : QObject(nullptr), enumeratorThread(new QtKvlRDMFixturesEnumerator(this))
{
    setObjectName(QStringLiteral("QtKvlRDMManager"));
    connect(enumeratorThread,
            QOverload<QList<CRdmFixture *>, eRmdEnumError>::of(&QtKvlRDMFixturesEnumerator::endFixturesEnumerator),
            this, QOverload<QList<CRdmFixture *>, eRmdEnumError>::of(&QtKvlRDMManager::onEndEnumeratingFixtures));
    g_rdmManagerInstance.store(this);
}

QtKvlRDMManager::~QtKvlRDMManager()
{
    // Withdraws the registration only if it still names this object; a manager registered later
    // stays in place.
    QtKvlRDMManager *self = this;
    g_rdmManagerInstance.compare_exchange_strong(self, nullptr);
    // The thread ends before the fixtures it built go.
    enumeratorThread->stopAndWait();
    fixtureList.clear();
    // Deleted by hand although it is a child object: it goes while the manager's members still
    // exist, and QObject takes it off the child list, so it is not deleted twice.
    delete enumeratorThread;
}

QtKvlRDMManager *QtKvlRDMManager::instance()
{
    return g_rdmManagerInstance.load();
}

OutputConfigDevice *QtKvlRDMManager::configDevice() const
{
    // config may point to a device the configuration has since dropped, so it is looked up in the
    // host's current list before it is handed out.
    if (!config)
        return nullptr;
    HardwareOutputManager *output = HardwareOutputManager::instance();
    HardwareOutputHost *host = output ? output->host() : nullptr;
    return host && rdmHoldsDevice(host->configDevices(), config) ? config : nullptr;
}

bool QtKvlRDMManager::setDevice(OutputConfigDevice *device)
{
    HardwareOutputManager *output = HardwareOutputManager::instance();
    Frlk_Device *found = device && output ? output->findDevice(device) : nullptr;
    // The release must come before the new values are stored, as it works on the old hardware and
    // its universes and then sets hardware to null. Choosing a device with the same hardware keeps
    // the responders found so far.
    if (found != hardware)
        releaseDevice();
    config = device;
    hardware = found;
    rebuildUniverses();
    return config && hardware;
}

void QtKvlRDMManager::rebuildUniverses()
{
    rdmUniverses.clear();
    HardwareOutputManager *output = HardwareOutputManager::instance();
    Frlk_DmxInOutInterface *dmx = hardware && output ? output->dmxIoInterface(hardware) : nullptr;
    if (!dmx)
        return;
    // Positions in rdmUniverses are not universe numbers: if only universes 0 and 2 carry RDM,
    // entry 1 is universe 2.
    for (int i = 0; i < dmx->getUniverseCount(); ++i) {
        Frlk_DmxUniverse *universe = dmx->getUniverse(i);
        if (universe && universe->isIoModeSupported(Frlk_DMXIO_Rdm))
            rdmUniverses.append(universe);
    }
}

const QVector<Frlk_DmxUniverse *> &QtKvlRDMManager::universes(bool refresh)
{
    if (refresh)
        rebuildUniverses();
    return rdmUniverses;
}

// True only when an open device was switched back to plain output; the closed or missing device is
// just forgotten. Either way the responders are deleted and their pointers become invalid.
bool QtKvlRDMManager::releaseDevice()
{
    if (!hardware || !hardware->isOpen()) {
        // Nothing to tell the library; a pass still running ends first.
        for (Frlk_DmxUniverse *universe : rdmUniverses)
            universe->getRdm()->abortDiscovery();
        enumeratorThread->stopAndWait();
        enumeratorThread->clearFixtures();
        fixtureList.clear();
        rdmUniverses.clear();
        hardware = nullptr;
        return false;
    }
    // Aborting every universe first lets the wait below end soon. The mode changes only after the
    // thread has ended, so that no request is under way on a universe leaving RDM.
    for (Frlk_DmxUniverse *universe : rdmUniverses) {
        universe->getRdm()->abortDiscovery();
        universe->getRdm()->rdmClearFixtureStack();
    }
    // The pass that ran ends at its next request; wait for it before its
    // fixtures go.
    enumeratorThread->stopAndWait();
    for (Frlk_DmxUniverse *universe : rdmUniverses)
        universe->setIoMode(Frlk_DMXIO_Output);
    hardware = nullptr;
    enumeratorThread->clearFixtures();
    fixtureList.clear();
    rdmUniverses.clear();
    return true;
}

void QtKvlRDMManager::startEnumeration(bool full)
{
    if (!hardware)
        return;
    // Set before the signal, so that its receivers already see a running pass and an empty
    // responder list.
    enumerating = true;
    // Every pass deletes the fixtures of the one before as it starts: the
    // windows let go of them first.
    fixtureList.clear();
    emit fixturesEnumerationStarted();
    enumeratorThread->setFullDiscovery(full);
    enumeratorThread->enumerate(rdmUniverses);
}

QList<CRdmFixture *> QtKvlRDMManager::fixtures(int universeNumber) const
{
    // The list is a copy, but the fixtures in it live only until the next pass or release.
    if (universeNumber < 0)
        return fixtureList;
    QList<CRdmFixture *> list;
    for (CRdmFixture *fixture : fixtureList)
        if (fixture->universeNumber() == universeNumber)
            list.append(fixture);
    return list;
}

int QtKvlRDMManager::showUniverseOf(int universeNumber) const
{
    const OutputConfigDevice *device = configDevice();
    // Universe number 2 needs a device with at least 3 universes. If its port there has target 4,
    // the result is 5; with no such port or a negative target it is 3.
    if (device && device->universeCount() >= qMax(1, universeNumber + 1)) {
        const OutputConfigPort *port = device->universeAt(universeNumber);
        if (port && port->targetNumber() >= 0)
            return port->targetNumber() + 1;
    }
    return universeNumber + 1;
}

bool QtKvlRDMManager::canImport(CRdmFixture *fixture) const
{
    if (!fixture || !fixture->hasProfile())
        return false;
    CShow *show = currentShow();
    if (!show)
        return false;
    const int universe = showUniverseOf(fixture->universeNumber());
    // The cast to quint8 below would turn 256 into 0, so the range is checked first.
    if (universe < 1 || universe > 255)
        return false;
    const CDmxAddr address(fixture->startAddress(), quint8(universe));
    QTimerLocker guard(QStringLiteral("QtKvlRDMManager::canImport"));
    // The whole footprint must be free, not just the start address; a footprint of 0 is tested as
    // one channel.
    return fixture->startAddress() >= 1 && show->IsAddressFree(&address, qMax<int>(1, fixture->footprint()));
}

void QtKvlRDMManager::collectPatchedFixtures()
{
    // Cleared before the show is looked up, so that without a show the list ends up empty rather
    // than stale.
    patched.clear();
    CShow *show = currentShow();
    if (!show)
        return;
    QTimerLocker guard(QStringLiteral("QtKvlRDMManager::collectPatchedFixtures"));
    for (CFixture *fixture : *show->getFixtures()) {
        // Kind 0 leaves out DALI gears, which report kind 1.
        if (fixture && fixture->getKind() == 0 && fixture->isPatched())
            patched.append(fixture);
    }
}

void QtKvlRDMManager::onEndEnumeratingFixtures(QList<CRdmFixture *> lFixturesList)
{
    // List and flag are updated before the signal, so its receivers read the finished state.
    fixtureList = lFixturesList;
    enumerating = false;
    emit fixturesEnumerationFinished();
}

void QtKvlRDMManager::onEndEnumeratingFixtures(QList<CRdmFixture *> lFixturesList, eRmdEnumError error)
{
    // The outcome is stored before the other overload emits its signal, so that receivers asking
    // lastError get this pass's result. A successful pass clears the old text.
    lastPassError = error;
    lastPassErrorText = error != RdmEnumNoError ? enumeratorThread->errorText() : QString();
    onEndEnumeratingFixtures(lFixturesList);
}
