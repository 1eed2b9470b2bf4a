#pragma once

#include "IVscaHost.h"
#include "QKvlApplication.h"

#include <QDate>
#include <QMutex>
#include <QString>

#include <functional>

class CCom3D2;
class CQtLogger;
class CDmxAddr;
class Vsca2_MainWindow;

// The visualizer's application object. It owns the render tick (a precise
// 32 ms timer that advances the scene by the last DMX frame and repaints the
// 3D views that have something new to show), the controller link and the
// DMX frame buffer, and is the host through which the scene model reaches
// the program (IVscaHost).
//
// DMX frames arrive on the link's polling thread (onCom3D2DmxDataReceived,
// connected directly): they are copied under a mutex into an incoming buffer;
// the GUI thread takes the newest complete frame into the frame the scene
// reads (syncDmxFrame, at every tick), so a reader never sees a frame half
// old, half new.
class CViscora2App : public QKvlApplication, public IVscaHost
{
    Q_OBJECT

public:
    static constexpr int DmxFrameSize = 40 * 512;
    static constexpr int TickMsecs = 32;

    CViscora2App(int &argc, char **argv);
    ~CViscora2App() override;

    static CViscora2App *instance();
    static Vsca2_MainWindow *mainWindow();
    static void setMainWindow(Vsca2_MainWindow *window);

    // Builders, settings, language, logger, version banner, surface format;
    // false when no settings object could be had.
    bool initialize();
    void startTickTimer();
    void stopTickTimer();
    // Creates the link (once) and connects its signals.
    void startControllerLink();
    // Disconnects and deletes the link (program end, tests).
    void stopControllerLink();
    CCom3D2 *link() const { return m_link; }
    // The controller asked the visualizer to close and the answer to the
    // save question (a modified scene is saved or dropped first) is awaited.
    bool isEndingForController() const { return m_controllerEnd == ControllerEndAsking; }
    // The end the controller asked for has left the event loop (main() then
    // runs no event loop of its own).
    bool endedForController() const { return m_controllerEnd == ControllerEndDone; }
    // Ends the program as the controller asked: a modified scene is saved
    // or dropped as the user answers (asked again when it could not be
    // saved), then the event loop is left with code 0.
    void endForController();

    // The byte at the address ((universe - 1) * 512 + address - 1); 0 outside
    // the buffer.
    quint8 dmxValue(const CDmxAddr &address) const;
    // Copies the highest-byte count's first bytes of a block the controller
    // wrote into the incoming frame; the count is bounded to 0..20,480
    // whatever the block says. Any thread.
    void applyDmxBlock(const quint8 *data, qint64 highestByte);
    // Takes the newest incoming frame into the frame the scene reads (GUI
    // thread); false when nothing new arrived. changed, when given, tells
    // whether the frame taken differs from the one before.
    bool syncDmxFrame(bool *changed = nullptr);
    const QDate &buildDate() const { return m_buildDate; }

    // With kill: ends the process at once with exit code 1 (nothing saved);
    // otherwise clears the modified mark when asked and leaves the loop.
    void quit(bool clearModified, bool kill);
    // The current project's file name, or "untitled project".
    static QString projectTitle();
    static void setWidgetTitle(QWidget *widget, const QString &text);

    // The engine step of one tick, told whether the DMX frame changed (or
    // ticks were skipped under the render lock); it returns whether the 3D
    // views draw a new frame. The renderer installs its own; until then the
    // scene's lights and motors follow DMX and the views repaint at every
    // tick.
    void setTickHandler(std::function<bool(bool)> handler) { m_tickHandler = std::move(handler); }
    // What a tick does while the render lock stands the engine still (the
    // renderer's frame-rate count); nothing until installed.
    void setLockedTickHandler(std::function<void()> handler) { m_lockedTickHandler = std::move(handler); }
    // One tick of the timer: the DMX frame, the engine step, the views that
    // want a frame told to repaint, the controller's state in the status
    // line.
    void tick();
    int ticks() const { return m_ticks; }
    // The ticks that told a 3D view to repaint, and the last of them.
    quint64 repaintTicks() const { return m_repaintTicks; }
    int lastRepaintTick() const { return m_lastRepaintTick; }
    // Builds the renderer into the program: the main window's views become
    // OpenGL views (call before the window's setupUi) and the engine's tick
    // runs at every tick.
    void installRenderer();

    // IVscaHost
    const quint8 *dmxFrame() const override { return m_frame; }
    bool isControlled() const override;
    void setModified(bool modified) override;
    // The main window's modified mark (what a close asks to save).
    bool isModified() const;
    void log(int level, int category, const QString &text) override;
    void beginBusy(const QString &text) override;
    void endBusy() override;
    bool processEventsOfferingCancel() override;
    void processEvents() override;
    int askQuestion(const QString &title, const QString &text, const QString &checkText = QString(),
                    bool *checked = nullptr) override;
    void showWarning(const QString &title, const QString &text) override;
    QString chooseFile(const QString &caption, const QString &folder, const QString &filter) override;
    bool alwaysImportPatch() const override;
    void setAlwaysImportPatch(bool on) override;
    bool importPositions() const override;
    bool selectImportedFixtures() const override;
    void setPointCount(int count) override;
    void makeGLCurrent() override;
    void engineInitialised() override;
    void frameDrawn(int fps) override;
    void viewDoubleClicked(QWidget *view) override;
    int askRetry(const QString &title, const QString &text) override;
    void quitApplication() override;
    int renderQuality() const override;
    bool shadowsEnabled() const override;
    bool antialiasingEnabled() const override;
    QSizeF gridCell() const override;
    float gridSnapping() const override;
    float meshSnapping() const override;

    // True while a change of the controller's patch waits to be imported:
    // it came while the window was busy or while another scene operation
    // (an undo, a save) let events through, and is imported once that is over.
    bool isPatchImportPending() const { return m_patchImportPending; }

public slots:
    void onCom3D2DmxDataReceived();
    void onCom3D2FixturesChanged();
    void onCom3D2FixturesPosChanged();
    void onCom3D2LanguageChanged();
    void onCom3D2DarevevaVidawareChanged();
    void onCom3D2OemCodeChanged();
    void onCom3D2ShowFileRequested();
    void onCom3D2ShutdownRequested();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    QDate m_buildDate;
    CCom3D2 *m_link = nullptr;
    // Depth of the event pumps the scene operations run (commands, saves,
    // busy spinners); a patch import never runs inside one of them.
    int m_pumpingEvents = 0;
    bool m_importingPatch = false;
    bool m_patchImportPending = false;
    int m_patchImportRetry = 0;
    CQtLogger *m_logger = nullptr;
    int m_tickTimer = 0;
    int m_ticks = 0;
    quint64 m_repaintTicks = 0;
    int m_lastRepaintTick = 0;
    bool m_tickSkipped = false;
    bool m_wasControlled = false;
    enum ControllerEnd { ControllerEndNone, ControllerEndAsking, ControllerEndDone };
    ControllerEnd m_controllerEnd = ControllerEndNone;
    // What the status line last showed of the link: the controller's
    // process and the link's last refusal.
    QString m_shownLinkState;
    // The frame the scene reads (GUI thread).
    quint8 m_frame[DmxFrameSize];
    // The frame the link thread fills, and its scratch copy of the segment.
    mutable QMutex m_dmxMutex;
    quint8 m_incoming[DmxFrameSize];
    bool m_incomingFresh = false;
    quint8 m_linkScratch[DmxFrameSize];
    std::function<bool(bool)> m_tickHandler;
    std::function<void()> m_lockedTickHandler;
};
