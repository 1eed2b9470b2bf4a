/*
 * Fills a plain command list by copying each command object, so that source and copy each delete
 * their own.
 */
#include "CDaliAction_NoPreset.h"

CDaliAction_NoPreset::CDaliAction_NoPreset(IDaliRack *rack)
    : CDaliAction(rack)
{
}

CDaliAction_NoPreset::CDaliAction_NoPreset(const CDaliAction &source, IDaliRack *rack)
    : CDaliAction(rack)
{
    for (int i = 0; i < source.commandCount(); ++i)
        m_commands.append(new sDaliCommand(*source.commandAt(i)));
}

CDaliAction_NoPreset::~CDaliAction_NoPreset() = default;
