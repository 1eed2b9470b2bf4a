#pragma once

// Registers every block rack kind that this library builds with
// CBlockRackRegistry. The controller calls registerAll() once at start-up,
// before any project is read and before the engine starts.
class CBlockRackKinds
{
public:
    static void registerAll();
};
