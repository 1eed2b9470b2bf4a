#include "Com3D2_SharedSettings.h"

#include "CCom3D2.h"
#include "CDmxDataChannel.h"
#include "CFixturesChannel.h"
#include "CFixturesPosChannel.h"
#include "CTriggeringThread.h"
#include "Com3D2Config.h"

#include <QScopeGuard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>

using namespace com3d2;

namespace {

void sharedSettingsReset(SSettings &block)
{
    if (isTextEmpty(block.language))
        writeText(block.language, 17, Com3D2_SharedSettings::systemLanguageCode());
}

// Reads a data segment of the link; changed only when the read succeeded.
template <class Channel>
bool sharedSettingsReadData(Channel *wrapper)
{
    if (!wrapper || !wrapper->channel())
        return false;
    bool changed = false;
    return wrapper->channel()->read(&changed) != nullptr && changed;
}

bool sharedSettingsSetText(quint16 *field, int units, quint8 &flag, const QString &text)
{
    const QString stored = readText(field, units);
    const QString cut = text.left(units - 1);
    if (stored == cut)
        return false;
    writeText(field, units, cut);
    flag = 1;
    return true;
}

void sharedSettingsClearText(quint16 *field, int units, quint8 &flag)
{
    if (!isTextEmpty(field)) {
        writeText(field, units, QString());
        flag = 1;
    }
}

} // namespace

struct Com3D2_SharedSettings::PassOutcome
{
    bool dmx = false;
    bool fixtures = false;
    bool positions = false;
    bool startedClosed = false;
    bool fullMode = false;
    bool language = false;
    bool software = false;
    bool oemCode = false;
    bool showFileOpened = false;
    bool showFileRequested = false;
    bool shutdown = false;
};

Com3D2_SharedSettings::Com3D2_SharedSettings(CCom3D2 *owner, int hostKind, const QString &softwareName,
                                             const QString &brandName)
    : QObject(owner)
    , link(owner)
    , kind(hostKind)
{
    shm = std::make_unique<CSharedMemory<SSettings>>(owner, QStringLiteral("Com3D2_Settings"), &sharedSettingsReset);
    QMutexLocker lock(&shm->guard());
    // Read, change and write back as one step for the other process.
    const bool held = shm->hold();
    const auto letGo = qScopeGuard([this, held] {
        if (held)
            shm->letGo();
    });
    SSettings *block = shm->read();
    if (!block) {
        logWarning(QStringLiteral("Com3D2 : Failed to initialize the shared settings."));
        return;
    }
    link->noteSettings(*block);
    if (controllerSide()) {
        block->controllerVersion = kLinkVersion;
        block->controllerProcessId = quint32(QCoreApplication::applicationPid());
        block->fullMode = 0;
        block->fullModeChanged = 1;
        writeText(block->language, 17, systemLanguageCode());
        block->languageChanged = 1;
        block->hostKind = hostKind;
        block->controllerHeartbeat = kHeartbeatStart;
        writeText(block->softwareName, 128, softwareName);
        block->softwareChanged = 1;
        writeText(block->brandName, 128, brandName);
        block->brandChanged = 1;
        sharedSettingsClearText(block->requestedShowFile, 512, block->requestedShowFileChanged);
        if (block->shutdownRequest == 1) {
            block->shutdownRequest = 0;
            block->shutdownRequestChanged = 1;
        }
        // The first pass reports the project the running visualizer has open.
        if (isVisualizerPresent(*block) && !isTextEmpty(block->visualizerProjectPath))
            block->projectPathChanged = 1;
    } else {
        block->visualizerVersion = kLinkVersion;
        block->visualizerHeartbeat = kHeartbeatStart;
        block->visualizerStarted = 1;
        block->startedClosedChanged = 1;
        sharedSettingsClearText(block->visualizerProjectPath, 512, block->projectPathChanged);
        if (isControllerPresent(*block)) {
            if (block->fullMode == 1)
                block->fullModeChanged = 1;
            if (!isTextEmpty(block->language))
                block->languageChanged = 1;
            if (!isTextEmpty(block->brandName))
                block->brandChanged = 1;
            if (!isTextEmpty(block->requestedShowFile))
                block->requestedShowFileChanged = 1;
        }
        block->shutdownRequestChanged = 0;
    }
    shm->write();
    link->updatePresence(*block);
    // A link of this process that waits alone sees its peer at once.
    CTriggeringThread::wakeAllThreads();
}

Com3D2_SharedSettings::~Com3D2_SharedSettings()
{
    QMutexLocker lock(&shm->guard());
    // Read, change and write back as one step for the other process (the
    // close below lets go of the segment).
    const bool held = shm->hold();
    const auto letGo = qScopeGuard([this, held] {
        if (held)
            shm->letGo();
    });
    SSettings *block = shm->read();
    if (!block) {
        logWarning(QStringLiteral("Com3D2 : Failed to release the shared settings."));
        return;
    }
    if (controllerSide()) {
        block->controllerVersion = 0;
        block->controllerProcessId = 0;
        block->hostKind = 0;
        block->controllerHeartbeat = 0;
        writeText(block->softwareName, 128, QString());
        writeText(block->brandName, 128, QString());
        block->softwareChanged = 1;
        block->brandChanged = 1;
        if (block->fullMode == 1) {
            block->fullMode = 0;
            block->fullModeChanged = 1;
        }
        sharedSettingsClearText(block->language, 17, block->languageChanged);
        sharedSettingsClearText(block->requestedShowFile, 512, block->requestedShowFileChanged);
        if (closeOnExit && block->visualizerStarted == 1) {
            block->shutdownRequest = 1;
            block->shutdownRequestChanged = 1;
        }
    } else {
        block->visualizerVersion = 0;
        block->visualizerHeartbeat = 0;
        block->visualizerStarted = 0;
        block->startedClosedChanged = 1;
        sharedSettingsClearText(block->visualizerProjectPath, 512, block->projectPathChanged);
    }
    shm->write();
    link->updatePresence(*block);
    shm->close();
    CTriggeringThread::wakeAllThreads();
}

// --- accessors ---------------------------------------------------------------

bool Com3D2_SharedSettings::controllerHalfValid() const
{
    return controllerSide() || link->isControllerPresent();
}

bool Com3D2_SharedSettings::visualizerHalfValid() const
{
    return !controllerSide() || link->isVisualizerPresent();
}

QString Com3D2_SharedSettings::language() const
{
    QMutexLocker lock(&shm->guard());
    const SSettings *block = shm->copy();
    return block && controllerHalfValid() ? readText(block->language, 17) : QString();
}

int Com3D2_SharedSettings::hostKind() const
{
    QMutexLocker lock(&shm->guard());
    const SSettings *block = shm->copy();
    return block && controllerHalfValid() ? block->hostKind : 0;
}

QString Com3D2_SharedSettings::softwareName() const
{
    QMutexLocker lock(&shm->guard());
    const SSettings *block = shm->copy();
    return block && controllerHalfValid() ? readText(block->softwareName, 128) : QString();
}

QString Com3D2_SharedSettings::brandName() const
{
    QMutexLocker lock(&shm->guard());
    const SSettings *block = shm->copy();
    return block && controllerHalfValid() ? readText(block->brandName, 128) : QString();
}

QString Com3D2_SharedSettings::requestedShowFile() const
{
    QMutexLocker lock(&shm->guard());
    const SSettings *block = shm->copy();
    return block && controllerHalfValid() ? readText(block->requestedShowFile, 512) : QString();
}

quint32 Com3D2_SharedSettings::controllerProcessId() const
{
    QMutexLocker lock(&shm->guard());
    const SSettings *block = shm->copy();
    return block && controllerHalfValid() ? block->controllerProcessId : 0;
}

int Com3D2_SharedSettings::softwareTypeCode() const
{
    switch (hostKind()) {
    case 2:
        return 11;
    case 3:
        return 19;
    case 4:
        return 22;
    case 7:
        return 12;
    default:
        return 0;
    }
}

bool Com3D2_SharedSettings::fullMode() const
{
    QMutexLocker lock(&shm->guard());
    const SSettings *block = shm->copy();
    return block && controllerHalfValid() && block->fullMode != 0;
}

bool Com3D2_SharedSettings::shutdownRequested() const
{
    QMutexLocker lock(&shm->guard());
    const SSettings *block = shm->copy();
    return block && controllerHalfValid() && block->shutdownRequest != 0;
}

QString Com3D2_SharedSettings::visualizerShowFile() const
{
    QMutexLocker lock(&shm->guard());
    const SSettings *block = shm->copy();
    return block && visualizerHalfValid() ? readText(block->visualizerProjectPath, 512) : QString();
}

bool Com3D2_SharedSettings::isVisualizerStarted() const
{
    if (!controllerSide())
        return true;
    QMutexLocker lock(&shm->guard());
    const SSettings *block = shm->copy();
    return block && isVisualizerPresent(*block);
}

bool Com3D2_SharedSettings::isControllerStarted() const
{
    if (controllerSide())
        return true;
    QMutexLocker lock(&shm->guard());
    const SSettings *block = shm->copy();
    return block && isControllerPresent(*block);
}

bool Com3D2_SharedSettings::isVisualizerPresent(const SSettings &block)
{
    return block.visualizerStarted == 1 && block.visualizerHeartbeat > 0;
}

bool Com3D2_SharedSettings::isControllerPresent(const SSettings &block)
{
    return block.hostKind != 0 && block.controllerHeartbeat != 0;
}

int Com3D2_SharedSettings::compareVersions()
{
    QMutexLocker lock(&shm->guard());
    const SSettings *block = shm->read();
    if (!block)
        return 0;
    link->noteSettings(*block);
    const bool peerAbsent = controllerSide() ? !isVisualizerPresent(*block) : !isControllerPresent(*block);
    if (peerAbsent)
        return 0;
    // A 0 in this side's own half was written by another program of this
    // side that closed while this one runs on: this one's number counts.
    quint32 visualizerVersion = block->visualizerVersion;
    quint32 controllerVersion = block->controllerVersion;
    if (controllerSide() && controllerVersion == 0)
        controllerVersion = kLinkVersion;
    if (!controllerSide() && visualizerVersion == 0)
        visualizerVersion = kLinkVersion;
    if (visualizerVersion == controllerVersion)
        return 0;
    return visualizerVersion < controllerVersion ? -1 : 1;
}

bool Com3D2_SharedSettings::isCompatible()
{
    return compareVersions() == 0;
}

// --- setters -----------------------------------------------------------------

bool Com3D2_SharedSettings::editBlock(const std::function<bool(SSettings &)> &edit)
{
    QMutexLocker lock(&shm->guard());
    const bool held = shm->hold();
    const auto letGo = qScopeGuard([this, held] {
        if (held)
            shm->letGo();
    });
    SSettings *block = shm->read();
    if (!block)
        return false;
    if (!edit(*block))
        return true;
    const bool written = shm->write();
    CTriggeringThread::wakeAllThreads();
    return written;
}

bool Com3D2_SharedSettings::setFullMode(bool on)
{
    return editBlock([on](SSettings &block) {
        if ((block.fullMode != 0) == on)
            return false;
        block.fullMode = on ? 1 : 0;
        block.fullModeChanged = 1;
        return true;
    });
}

bool Com3D2_SharedSettings::setLanguage(const QString &code)
{
    const QString trimmed = trimLanguageCode(code);
    return editBlock([&trimmed](SSettings &block) {
        return sharedSettingsSetText(block.language, 17, block.languageChanged, trimmed);
    });
}

bool Com3D2_SharedSettings::setRequestedShowFile(const QString &path)
{
    return editBlock([&path](SSettings &block) {
        return sharedSettingsSetText(block.requestedShowFile, 512, block.requestedShowFileChanged, path);
    });
}

bool Com3D2_SharedSettings::setVisualizerShowFile(const QString &path)
{
    return editBlock([&path](SSettings &block) {
        return sharedSettingsSetText(block.visualizerProjectPath, 512, block.projectPathChanged, path);
    });
}

bool Com3D2_SharedSettings::setShutdownRequest(bool on)
{
    return editBlock([on](SSettings &block) {
        if ((block.shutdownRequest != 0) == on)
            return false;
        block.shutdownRequest = on ? 1 : 0;
        block.shutdownRequestChanged = 1;
        return true;
    });
}

// --- visualizer program ------------------------------------------------------

namespace {
QString &sharedSettingsProgramFolder()
{
    static QString folder;
    return folder;
}
} // namespace

void Com3D2_SharedSettings::setProgramFolder(const QString &folder)
{
    sharedSettingsProgramFolder() = folder;
}

QString Com3D2_SharedSettings::visualizerProgramPath()
{
    const QString &chosen = sharedSettingsProgramFolder();
    const QDir folder(chosen.isEmpty() ? QCoreApplication::applicationDirPath() : chosen);
#ifdef Q_OS_WIN
    const QFileInfo program(folder.filePath(QStringLiteral("../Viscora2/Viscora2.exe")));
#else
    const QFileInfo program(folder.filePath(QStringLiteral("../Viscora2/Viscora2")));
#endif
    return program.canonicalFilePath();
}

bool Com3D2_SharedSettings::visualizerExists()
{
    const QString path = visualizerProgramPath();
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool Com3D2_SharedSettings::startVisualizer()
{
    if (!controllerSide())
        return true;
    {
        QMutexLocker lock(&shm->guard());
        const SSettings *block = shm->copy();
        if (block && isVisualizerPresent(*block))
            return true;
    }
    const QString path = visualizerProgramPath();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    // The program itself, no shell: the path is never interpreted.
    return QProcess::startDetached(path, {QStringLiteral("--myarg")});
}

// --- language ----------------------------------------------------------------

QString Com3D2_SharedSettings::trimLanguageCode(const QString &code)
{
    int end = code.size();
    const int dot = code.indexOf(QLatin1Char('.'));
    const int at = code.indexOf(QLatin1Char('@'));
    if (dot >= 0)
        end = qMin(end, dot);
    if (at >= 0)
        end = qMin(end, at);
    return code.left(end);
}

QString Com3D2_SharedSettings::systemLanguageCode()
{
    static const QString code = [] {
        const QString name = trimLanguageCode(QLocale::system().name());
        const QStringList offered = QStringLiteral("en;fr;it;de;es;fi;ja;da;el;ko;zh;hu;ru;nl;sv;pt;sk;pl;ro")
                                        .split(QLatin1Char(';'));
        return offered.contains(name.left(2)) ? name.left(16) : QStringLiteral("en-US");
    }();
    return code;
}

// --- change check ------------------------------------------------------------

void Com3D2_SharedSettings::controllerPass(SSettings &block, PassOutcome &outcome)
{
    block.controllerHeartbeat = kHeartbeatStart;
    if (block.startedClosedChanged) {
        block.startedClosedChanged = 0;
        outcome.startedClosed = true;
    }
    if (block.projectPathChanged) {
        block.projectPathChanged = 0;
        outcome.showFileOpened = true;
    }
    if (block.visualizerHeartbeat != 0) {
        --block.visualizerHeartbeat;
        if (block.visualizerHeartbeat == 0)
            outcome.startedClosed = true;
    }
    if (outcome.startedClosed && !outcome.showFileOpened)
        outcome.showFileOpened = !isTextEmpty(block.visualizerProjectPath);
}

void Com3D2_SharedSettings::visualizerPass(SSettings &block, PassOutcome &outcome)
{
    block.visualizerHeartbeat = kHeartbeatStart;
    // Another visualizer on this link closed and cleared the half this one
    // still uses: it is this one's again, and the controller hears of it.
    if (block.visualizerVersion == 0 || block.visualizerStarted != 1) {
        block.visualizerVersion = kLinkVersion;
        block.visualizerStarted = 1;
        block.startedClosedChanged = 1;
    }
    auto consume = [](quint8 &flag, bool &result) {
        if (flag) {
            flag = 0;
            result = true;
        }
    };
    consume(block.fullModeChanged, outcome.fullMode);
    consume(block.languageChanged, outcome.language);
    consume(block.softwareChanged, outcome.software);
    consume(block.brandChanged, outcome.oemCode);
    consume(block.requestedShowFileChanged, outcome.showFileRequested);
    if (block.shutdownRequestChanged) {
        outcome.shutdown = block.shutdownRequest != 0;
        block.shutdownRequestChanged = 0;
        block.shutdownRequest = 0;
    }
    if (block.controllerHeartbeat != 0) {
        --block.controllerHeartbeat;
        if (block.controllerHeartbeat == 0)
            outcome.software = true;
    }
    if (outcome.software) {
        // The controller appeared, left or fell silent: report its state.
        outcome.fullMode = outcome.fullMode || block.fullMode != 0;
        outcome.language = outcome.language || !isTextEmpty(block.language);
        outcome.oemCode = outcome.oemCode || !isTextEmpty(block.brandName);
        outcome.showFileRequested = outcome.showFileRequested || !isTextEmpty(block.requestedShowFile);
        outcome.shutdown = outcome.shutdown || block.shutdownRequest != 0;
        outcome.dmx = true;
        outcome.fixtures = true;
    }
}

void Com3D2_SharedSettings::emitOutcome(const PassOutcome &o)
{
    if (o.dmx)
        emit link->onDmxDataReceived();
    if (o.startedClosed)
        emit link->onStartedClosed();
    if (o.fixtures)
        emit link->onFixturesChanged();
    if (o.positions)
        emit link->onFixturesPosChanged();
    if (o.fullMode)
        emit link->onFullModeChanged();
    if (o.language)
        emit link->onLanguageChanged();
    if (o.software)
        emit link->onDarevevaVidawareChanged();
    if (o.oemCode)
        emit link->onOemCodeChanged();
    if (o.showFileOpened)
        emit link->onShowFileOpened();
    if (o.showFileRequested)
        emit link->onShowFileRequested();
    if (o.shutdown)
        emit link->onShutdownRequested();
}

void Com3D2_SharedSettings::checkChanges(bool *dmxChanged, bool *fixturesChanged, bool *positionsChanged,
                                         bool *settingsChanged)
{
    for (bool *flag : {dmxChanged, fixturesChanged, positionsChanged, settingsChanged}) {
        if (flag)
            *flag = false;
    }
    PassOutcome outcome;
    bool presenceChanged = false;
    {
        // Passes from several threads run one after another; the data
        // segments are taken one at a time inside.
        QMutexLocker lock(&shm->guard());
        outcome.dmx = sharedSettingsReadData(link->dmxChannel());
        outcome.fixtures = sharedSettingsReadData(link->fixturesChannel());
        outcome.positions = sharedSettingsReadData(link->fixturesPosChannel());
        if (dmxChanged)
            *dmxChanged = outcome.dmx;
        if (fixturesChanged)
            *fixturesChanged = outcome.fixtures;
        if (positionsChanged)
            *positionsChanged = outcome.positions;

        // The settings are read, passed and written back as one step for
        // the other process, whose own writes would otherwise be lost.
        const bool held = shm->hold();
        const auto letGo = qScopeGuard([this, held] {
            if (held)
                shm->letGo();
        });
        bool settings = false;
        SSettings *block = shm->read(&settings);
        if (settingsChanged)
            *settingsChanged = block && settings;
        if (block)
            link->noteSettings(*block);
        if (block) {
            const quint32 own = controllerSide() ? block->controllerHeartbeat : block->visualizerHeartbeat;
            const quint32 peer = controllerSide() ? block->visualizerHeartbeat : block->controllerHeartbeat;
            // Nothing new, own heartbeat fresh and no peer heartbeat left to
            // count down: nothing to write, nothing to report.
            const bool ownHalfCleared = !controllerSide() && (block->visualizerVersion == 0 || block->visualizerStarted != 1);
            if (!outcome.dmx && !outcome.fixtures && !outcome.positions && !settings && own == kHeartbeatStart
                && peer == 0 && !ownHalfCleared)
                return;
            if (controllerSide())
                controllerPass(*block, outcome);
            else
                visualizerPass(*block, outcome);
            if (dmxChanged)
                *dmxChanged = outcome.dmx;
            if (fixturesChanged)
                *fixturesChanged = outcome.fixtures;
            shm->write();
            presenceChanged = outcome.startedClosed || outcome.software;
        }
    }
    emitOutcome(outcome);
    if (presenceChanged) {
        QMutexLocker lock(&shm->guard());
        if (const SSettings *block = shm->copy())
            link->updatePresence(*block);
    }
}
