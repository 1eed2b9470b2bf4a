#pragma once

#include "QtKvlCore.h"
#include "QtKvlCoreBuilder.h"

// The core builder the show model creates its objects with: the one the
// program installed, else the shared defaults.
inline QtKvlCoreBuilder *showCoreBuilder()
{
    if (QtKvlCoreBuilder *builder = QtKvlCore::instance()->getBuilder())
        return builder;
    static QtKvlCoreBuilder defaults;
    return &defaults;
}
