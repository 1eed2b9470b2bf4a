#pragma once

#include "QtKvlCoreBuilder.h"

// The controller's builder of shared model objects.
class TrovaPro2KvlCoreBuilder : public QtKvlCoreBuilder
{
public:
    TrovaPro2KvlCoreBuilder();
    ~TrovaPro2KvlCoreBuilder() override;
};
