#pragma once

#include "QtFXLBuilder.h"

// The controller's builder of profile objects. It adds no data; every factory
// operation is the shared one.
class TrovaPro2FXLBuilder : public QtFXLBuilder
{
public:
    ~TrovaPro2FXLBuilder() override;
};
