#pragma once

#include <QStringList>

#include "QKvlApplication.h"

class QKvlTimer;
class QWidget;

// The controller's application object. Owns the engine tick, which the engine
// timer calls every 40 ms with the process lock held.
class TrovaPro2 : public QKvlApplication
{
public:
    TrovaPro2(int &argc, char **argv);
    ~TrovaPro2() override;

    static TrovaPro2 *instance();

    // The engine tick: called by the engine timer's worker with the process
    // lock held; advances the show and computes and sends every channel.
    static void processTask();
    // Ticks run since start-up.
    static quint64 tickCount();

    void handleArguments(const QStringList &arguments);

    // The core's limits for this program, set before any show exists: 100
    // universes (and buses) and 36-pixel beam pictures and preset icons.
    static void setCoreLimits();
    // After the event loop: stops the engine, drops the debug overlay and
    // deletes the main window, which empties the undo stack and releases the
    // show while everything they refer to still exists.
    static void shutDown(QKvlTimer &timer, QWidget *mainWindow);

    static constexpr int kMaxUniverses = 100;
    static constexpr int kBeamPictureSize = 36;

    static constexpr const char *kBuildId = "26.0727.119.132";
};
