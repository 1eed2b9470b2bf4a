#pragma once

#include <QStringList>

#include "QKvlApplication.h"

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

    static constexpr const char *kBuildId = "26.0727.119.132";
};
