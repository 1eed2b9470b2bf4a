#pragma once

#include "HardwareDaliAction.h"

class CBlockRack;
struct sDaliTarget;

// Turns the DALI block contents that the engine tick collects into the
// actions the per-frame output sends: one output target per target of the
// block, each with every command of the block's action.
//
// A gear target goes to the gear's short address on the bus of its DALI
// address, a group target to the group's address on its bus, a broadcast
// target to the whole of its bus. A gear or group that no longer exists, or
// that is not patched, gives a target without a bus, which is never sent.
// A variable-valued command goes out live with the value 0.
//
// Runs on the engine thread, under the process-wide lock.
class TrovaPro2DaliActionReader
{
public:
    // False for a content that is not a DALI block or holds no action.
    static bool read(const CBlockRack *content, HardwareDaliAction &action);
    static HardwareDaliAction::Target outputTarget(const sDaliTarget &target);
    // Makes read() the reader of the controller's frame.
    static void install();
};
