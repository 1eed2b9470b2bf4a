#pragma once

class CBlockRackWithDALI;
class CTimeLineBlockArchi;

// The block's DALI rack when the block is still a DALI block of a scene of
// the current show; null otherwise. Under the caller's QTimerLocker.
CBlockRackWithDALI *liveDaliRack(const CTimeLineBlockArchi *block);
