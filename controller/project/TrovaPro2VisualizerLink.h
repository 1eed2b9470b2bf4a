#pragma once

class CCom3D2;
class CShow;
class QObject;
class UniverseBufferList;

// What the controller publishes to the visualizer through its link: the
// patch, the fixtures' plan positions and, every engine tick, the universes.
// Each does nothing (false) while the controller has no link.
class TrovaPro2VisualizerLink
{
public:
    // The controller's link: host kind 5, "TROVAPRO2", "BELMORA"; closing it
    // asks a visualizer it started to quit.
    static CCom3D2 *create(QObject *parent);

    // Every patched fixture of the show, in patch order (profile path,
    // zero-based absolute channel, mode number, UUID, plan position), then a
    // commit; returns the commit's result.
    static bool publishFixtures(CShow *show);
    // Every patched fixture's plan position and its beams' offsets from it
    // divided by the fixture's drawing size, then a commit.
    static bool publishPositions(CShow *show);
    // The show's universes (at most the link's 40) into the DMX segment: one
    // copy and one change pass, nothing allocated. Returns how many were
    // written: none while the link polls and no visualizer is attached.
    static int publishDmx(const UniverseBufferList &outputs, int universeCount);
};
