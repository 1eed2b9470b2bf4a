#pragma once

#include <QList>

class CBlockRack;
class CSceneArchi;

// Which DALI contents a scene sends at one of its ticks: on each unmuted
// DALI timeline, last timeline first, the block that starts at that tick
// (the tick taken within the scene's length). The engine's playing scenes
// and the stand-alone simulation both send them so. Callers hold the
// process lock.
class CSceneDaliFiring
{
public:
    static void appendFiringContents(CSceneArchi *scene, int tick, QList<CBlockRack *> &contents);
    // Every DALI block's content (a DALI sequence sends them together).
    static void appendAllContents(const CSceneArchi *scene, QList<CBlockRack *> &contents);
};
