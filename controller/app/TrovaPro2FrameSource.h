#pragma once

#include "ShowFrameSource.h"

class CTrovaPro2Project;

// The controller's frame for the hardware output: the project's universe
// buffers, LED-pixel buffers and relay fixtures, and the DALI racks of the
// DALI blocks the engine tick collected for this frame (the DALI control
// manager builds and queues their actions).
class TrovaPro2FrameSource : public ShowFrameSource
{
public:
    explicit TrovaPro2FrameSource(CTrovaPro2Project *project);

    QVector<const IDaliRack *> daliRacks() const override;

private:
    CTrovaPro2Project *project;
};
