#pragma once

#include "CDaliAction.h"

// The plain command list (type -1, "Commands"): exactly the commands that
// were read, copied or edited in; no parameters.
class CDaliAction_NoPreset : public CDaliAction
{
public:
    explicit CDaliAction_NoPreset(IDaliRack *rack);
    // A copy of each of the source's commands, with their own targets.
    CDaliAction_NoPreset(const CDaliAction &source, IDaliRack *rack);
    ~CDaliAction_NoPreset() override;

    int presetType() const override { return -1; }
    QString presetName() const override { return QStringLiteral("Commands"); }
    void refresh() override {}
    void buildCommands() override {}
};
