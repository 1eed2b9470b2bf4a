#pragma once

#include <QSizeF>
#include <QString>
#include <QtGlobal>

class QWidget;

// What the scene model and the engine need of the visualizer application,
// which implements this interface and installs it at start-up (tests install
// a host of their own). Nothing in the scene model includes the application.
// Without an installed host the free functions below answer as a program
// without a controller, window or settings would: no DMX, nothing asked.
class IVscaHost
{
public:
    // Standard-button values of the questions (those of QMessageBox).
    enum Answer { Yes = 0x00004000, No = 0x00010000, Ok = 0x00000400, Retry = 0x00080000, Cancel = 0x00400000 };

    virtual ~IVscaHost();

    // The application's copy of the last DMX frame received from the
    // controller: 40 universes of 512 bytes, universe u channel c at byte
    // (u - 1) * 512 + c - 1; null when there is none.
    virtual const quint8 *dmxFrame() const = 0;
    // A controller is connected through the link.
    virtual bool isControlled() const = 0;
    // Sets or clears the main window's modified mark.
    virtual void setModified(bool modified) = 0;
    // Passes a log line (level 0 debug to 4 fatal, category 0 visualizer).
    virtual void log(int level, int category, const QString &text) = 0;
    // The main window's busy indicator; user input is blocked while shown.
    virtual void beginBusy(const QString &text) = 0;
    virtual void endBusy() = 0;
    // A question shown over the main window: Yes or No. With a check-box
    // text, *checked receives the box's state when the question closes.
    virtual int askQuestion(const QString &title, const QString &text, const QString &checkText = QString(),
                            bool *checked = nullptr) = 0;
    // A warning with an Ok button.
    virtual void showWarning(const QString &title, const QString &text) = 0;
    // A file chosen by the user (open dialog), or an empty text.
    virtual QString chooseFile(const QString &caption, const QString &folder, const QString &filter) = 0;
    // Settings of the patch import.
    virtual bool alwaysImportPatch() const = 0;
    virtual void setAlwaysImportPatch(bool on) = 0;
    virtual bool importPositions() const = 0;
    virtual bool selectImportedFixtures() const = 0;
    // Shows the number of drawn points in the status line.
    virtual void setPointCount(int count) = 0;
    // Makes the 3D view's GL context current (nothing without a view).
    virtual void makeGLCurrent() = 0;
    // The main 3D view has initialised the engine: the status line can show
    // its renderer and OpenGL version.
    virtual void engineInitialised();
    // The main 3D view drew a frame, or the frame rate changed (it falls to
    // 0 while nothing is drawn); fps is the engine's count of the last full
    // second.
    virtual void frameDrawn(int fps);
    // A 3D view was double-clicked: the main window shows that view alone,
    // or all four again (in build view only). Nothing without a window.
    virtual void viewDoubleClicked(QWidget *view);
    // Lets the event loop run once, user input excluded.
    virtual void processEvents();
    // The same during a wait the user may end: the busy indicator offers
    // Cancel (the only input it lets through); true once it was clicked
    // (each click answers true once). Without a window: false.
    virtual bool processEventsOfferingCancel();
    // A warning with Retry and Cancel buttons over the main window: Retry or
    // Cancel. Without a window of its own a host answers Cancel.
    virtual int askRetry(const QString &title, const QString &text);
    // Leaves the event loop without asking to save (the renderer cannot run).
    virtual void quitApplication();
    // The renderer's switches from the application settings, read when the
    // engine initialises: quality (32 full, 8 reduced, 4 half), shadows,
    // antialiasing. A host without settings keeps the engine's defaults.
    virtual int renderQuality() const;
    virtual bool shadowsEnabled() const;
    virtual bool antialiasingEnabled() const;
    // The grid cell (width, height), the grid snapping distance and the
    // object snapping distance of the 3D view: 100 × 100, 25 and 25 without
    // settings.
    virtual QSizeF gridCell() const;
    virtual float gridSnapping() const;
    virtual float meshSnapping() const;

    static IVscaHost *instance();
    // Installs the host (not owned); null removes it.
    static void install(IVscaHost *host);
};

// The current value (0 to 255) of one channel of the last DMX frame; 0 for
// a universe outside 1 to 40, a channel outside 1 to 512 or without a frame.
quint8 vscaDmxValue(int universe, int channel);
// The same for a zero-based linear channel ((universe - 1) * 512 + channel - 1).
quint8 vscaDmxValueAt(int absoluteChannel);
bool vscaIsControlled();
void vscaSetModified(bool modified);
// Drops an empty text.
void dispatchLog(int level, int category, const QString &text);
void vscaProcessEvents();
bool vscaProcessEventsOfferingCancel();
