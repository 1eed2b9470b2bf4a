#pragma once

class CSAConfigScene;

// A start or stop of a stand-alone scene entry in the simulation, queued by
// the window or by a tick and carried out by the manager's next tick.
struct sPlayingSceneRequest
{
    enum Mode {
        // A stop runs the entry's jump mode afterwards.
        StopThenJump = 0,
        // The entry ended by itself; its jump mode runs.
        Ended = 1,
        // No jump mode runs; a start stops the others of its zone alike.
        Exclusive = 2
    };
    enum Kind { Start = 0, Stop = 1 };

    CSAConfigScene *entry = nullptr;
    int mode = StopThenJump;
    int kind = Start;
};
