#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

#include "CSharedMemory.h"

class CCom3D2;

// The settings block of the visualizer link ("Com3D2_Settings"): versions,
// heartbeats, names, language, flags and the shutdown request. Each side
// writes its own half and consumes the change flags the other side raised.
// One pass of the change check (checkChanges) reads every segment, keeps the
// heartbeats and turns what the peer wrote into the link's signals; passes
// started from several threads run one after another.
//
// The read accessors use the private copy as the last read left it.
class Com3D2_SharedSettings : public QObject
{
    Q_OBJECT

public:
    Com3D2_SharedSettings(CCom3D2 *link, int hostKind, const QString &softwareName, const QString &brandName);
    ~Com3D2_SharedSettings() override;

    // The controller half (on the visualizer side only while the controller
    // is present; else empty, 0 or false).
    QString language() const;
    int hostKind() const;
    QString softwareName() const;
    QString brandName() const;
    QString requestedShowFile() const;
    // The process id of the controller the link follows, 0 when unknown.
    quint32 controllerProcessId() const;
    // The branding software type of the controller's host kind.
    int softwareTypeCode() const;
    bool fullMode() const;
    bool shutdownRequested() const;
    // The visualizer half (on the controller side only while the visualizer
    // is present).
    QString visualizerShowFile() const;

    bool isVisualizerStarted() const;
    bool isControllerStarted() const;
    static bool isVisualizerPresent(const com3d2::SSettings &block);
    static bool isControllerPresent(const com3d2::SSettings &block);

    // Reads the segment first. 0 when the peer is absent or both versions
    // are equal; -1 when the visualizer's version is the lower, else 1.
    int compareVersions();
    bool isCompatible();

    // Each reads the segment first (false when that fails), writes only a
    // changed value and raises the field's change flag.
    bool setFullMode(bool on);
    bool setLanguage(const QString &code);
    bool setRequestedShowFile(const QString &path);
    bool setVisualizerShowFile(const QString &path);
    bool setShutdownRequest(bool on);

    // On the controller side: closing asks the visualizer to quit.
    void setCloseVisualizerOnExit(bool on) { closeOnExit = on; }
    bool closeVisualizerOnExit() const { return closeOnExit; }

    // Controller side: starts the visualizer program detached with
    // "--myarg" unless it runs already; false when the program file is
    // missing or cannot be started. True at once on the visualizer side.
    bool startVisualizer();

    // One pass of the change check; each out flag is optional.
    void checkChanges(bool *dmxChanged = nullptr, bool *fixturesChanged = nullptr, bool *positionsChanged = nullptr,
                      bool *settingsChanged = nullptr);

    // This machine's language code ("fr_FR"), "en-US" for a language the
    // programs do not offer; computed once.
    static QString systemLanguageCode();
    // The text before the first "." or "@".
    static QString trimLanguageCode(const QString &code);
    // The canonical path of "../Viscora2/Viscora2" (".exe" on Windows)
    // beside this program; empty when there is no such file.
    static QString visualizerProgramPath();
    // The folder the visualizer is looked for from; empty (the default) is
    // this program's folder. Tests point it elsewhere.
    static void setProgramFolder(const QString &folder);
    static bool visualizerExists();

    com3d2::CSharedMemory<com3d2::SSettings> *channel() const { return shm.get(); }

private:
    struct PassOutcome;

    bool controllerSide() const { return kind != 0; }
    bool controllerHalfValid() const;
    bool visualizerHalfValid() const;
    void initialiseHalf(com3d2::SSettings &block);
    void releaseHalf(com3d2::SSettings &block);
    void controllerPass(com3d2::SSettings &block, PassOutcome &outcome);
    void visualizerPass(com3d2::SSettings &block, PassOutcome &outcome);
    void emitOutcome(const PassOutcome &outcome);
    // Reads the segment, lets edit change the block (it returns whether it
    // changed anything) and writes the block when it did.
    bool editBlock(const std::function<bool(com3d2::SSettings &)> &edit);

    CCom3D2 *link;
    int kind;
    bool closeOnExit = false;
    std::unique_ptr<com3d2::CSharedMemory<com3d2::SSettings>> shm;
};
