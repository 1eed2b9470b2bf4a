/*
 * Keeps the process-wide pointer to the installed register. It is null until setInstance runs, and
 * must be reset before that register is destroyed.
 */
#include "IMediaRegistry.h"

namespace {
IMediaRegistry *g_mediaRegistryInstance = nullptr;
} // namespace

IMediaRegistry::~IMediaRegistry() = default;

IMediaRegistry *IMediaRegistry::instance()
{
    return g_mediaRegistryInstance;
}

void IMediaRegistry::setInstance(IMediaRegistry *registry)
{
    g_mediaRegistryInstance = registry;
}
