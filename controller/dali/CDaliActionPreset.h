#pragma once

#include "CDaliAction.h"

// Base of the preset action kinds: a fixed number of parameters at
// creation (all 0), a copy that takes the source's parameters.
//
// Making the commands from the parameters is not built yet: refresh() and
// buildCommands() keep the commands the action holds (those read from the
// project file or edited in), so nothing a project stores is lost.
class CDaliActionPreset : public CDaliAction
{
public:
    CDaliActionPreset(CBlockRackWithDALI *rack, int paramCount);
    // The source's parameters (through setParams()) and commands.
    CDaliActionPreset(const CDaliAction &source, CBlockRackWithDALI *rack);
    ~CDaliActionPreset() override;

    void refresh() override;
    void buildCommands() override;
};
