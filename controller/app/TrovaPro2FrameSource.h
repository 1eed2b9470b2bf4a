#pragma once

#include "ShowFrameSource.h"

class CBlockRack;
class CTrovaPro2Project;

// The controller's frame for the hardware output: the project's universe
// buffers, LED-pixel buffers and relay fixtures, and the DALI actions of
// the DALI block contents collected for this tick.
//
// A DALI block content becomes an action through the reader that the DALI
// block kind installs; without a reader (or when it declines a content)
// nothing is sent for it.
class TrovaPro2FrameSource : public ShowFrameSource
{
public:
    using DaliActionReader = bool (*)(const CBlockRack *content, HardwareDaliAction &action);

    explicit TrovaPro2FrameSource(CTrovaPro2Project *project);

    QVector<HardwareDaliAction> daliActions() const override;

    // Installed once at start-up, before the engine runs.
    static void setDaliActionReader(DaliActionReader reader);
    static DaliActionReader daliActionReader();

private:
    CTrovaPro2Project *project;
};
