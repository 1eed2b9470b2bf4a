#pragma once

#include <QtGlobal>

#include <atomic>
#include <vector>

class UniverseBufferList;

// Whether an editor tick may leave the output as the tick before left it:
// the records, the universes and the LED-pixel buses (the frames are still
// sent, the DALI list made, the views told). A show at rest, a scene
// standing in the editor with nothing moving, then costs the tick its
// sends alone.
//
// The output of an editor tick follows from the show, which is changed
// only under the process lock (QTimerLocker counts every guard that may
// change it, and the undo stack every step), and from a few things set
// outside it, which the inputs name: the project, the view mode, the plan's
// Builder tab, the scene computed, its time, the counts of universes and
// LED-pixel buses, and whether that scene and
// the block previewed are steady (nothing playing, no block that moves on
// by itself; CSceneArchi::isSteadyAtCurrentTime). The output is kept only
// once two ticks in a row computed it from the same inputs and gave the
// same bytes, and until the inputs move.
//
// Engine side: the tick calls it under the process lock. setEnabled(false)
// makes every tick compute as it always did (the road the output is
// compared with).
class TrovaPro2TickRest
{
public:
    struct Inputs
    {
        quint64 changes = 0;
        const void *project = nullptr;
        const void *window = nullptr;
        const void *scene = nullptr;
        int sceneTicks = 0;
        int universes = 0;
        int ledPixelBuses = 0;
        int mode = 0;
        bool builderTab = false;
        // A scene that does not loop holds its end.
        bool loop = false;
        // Nothing the tick computes moves on by itself.
        bool steady = false;

        bool operator==(const Inputs &o) const
        {
            return changes == o.changes && project == o.project && window == o.window && scene == o.scene
                   && sceneTicks == o.sceneTicks && universes == o.universes && ledPixelBuses == o.ledPixelBuses
                   && mode == o.mode && builderTab == o.builderTab && loop == o.loop
                   && steady == o.steady;
        }
        bool operator!=(const Inputs &o) const { return !(*this == o); }
    };

    // True when this tick may keep the output: the inputs are steady and
    // those of the last two ticks, which computed the same bytes.
    bool keeps(const Inputs &now);
    // After a tick that computed its output from these inputs.
    void computed(const Inputs &now, const UniverseBufferList &dmx, int universes,
                  const UniverseBufferList &ledPixels, int buses);
    // After a tick of another kind (another mode, a scene playing): the
    // next one computes.
    void forget();

    static void setEnabled(bool on);
    static bool isEnabled();
    // Ticks that kept their output, since the process started.
    static quint64 keptTicks();

private:
    Inputs last;
    bool haveLast = false;
    // The last two ticks computed the same bytes from the inputs last.
    bool settled = false;
    std::vector<quint8> lastOutput;
    std::vector<quint8> output;
};
