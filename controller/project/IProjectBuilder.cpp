#include "IProjectBuilder.h"

#include "QtKvlCore.h"
#include "QtKvlCoreBuilder.h"

IProjectBuilder::~IProjectBuilder() = default;

IProjectBuilder *IProjectBuilder::installed()
{
    QtKvlCore *core = QtKvlCore::instance();
    return core ? dynamic_cast<IProjectBuilder *>(core->getBuilder()) : nullptr;
}
