#include "CDaliActionPreset.h"

CDaliActionPreset::CDaliActionPreset(CBlockRackWithDALI *rack, int paramCount)
    : CDaliAction(rack)
{
    m_params.fill(0, paramCount);
    refresh();
}

CDaliActionPreset::CDaliActionPreset(const CDaliAction &source, CBlockRackWithDALI *rack)
    : CDaliAction(rack)
{
    for (int i = 0; i < source.commandCount(); ++i)
        m_commands.append(new sDaliCommand(*source.commandAt(i)));
    setParams(source.params());
}

CDaliActionPreset::~CDaliActionPreset() = default;

void CDaliActionPreset::refresh()
{
}

void CDaliActionPreset::buildCommands()
{
}
