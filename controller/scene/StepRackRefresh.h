#pragma once

class CBlockRackWithSteps;
class CStep;

#include <QList>

// What the step commands run after they changed a rack's step list: the
// paint selection, the block length of a DMX sequence, the rack's own
// initialisation and fixture data, then the key times of the block's
// timeline and scene.
class StepRackRefresh
{
public:
    enum Part {
        Selection = 0x1,    // paint racks rebuild their beam selection
        BlockDuration = 0x2, // DMX sequences take the rack's length as block length
        Initialise = 0x4,
        FixtureData = 0x8,  // recorder racks rebuild their steps' fixture data
        KeyTimes = 0x10,
    };

    static void run(CBlockRackWithSteps *rack, int parts);
    // Before a step command changes the steps: a looping DMX sequence,
    // whose length the steps make, is brought back into the pass it plays,
    // so that a new length leaves it at the same place in the pass.
    static void keepPlace(CBlockRackWithSteps *rack);
    // The given steps that are in the rack, each once, with their indices.
    static void collect(const CBlockRackWithSteps *rack, const QList<CStep *> &given, QList<CStep *> &steps,
                        QList<int> &indices);
    // Inserts each step at its index (the same position in indices), lowest
    // index first, so that every step lands where it stood before.
    static void putBack(CBlockRackWithSteps *rack, const QList<CStep *> &steps, const QList<int> &indices);
};
