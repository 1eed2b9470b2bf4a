#include "QKvlLibraryPath.h"

#include <atomic>

namespace {
std::atomic<QKvlLibraryPath::Provider> g_provider{nullptr};
}

void QKvlLibraryPath::setProvider(Provider provider)
{
    g_provider.store(provider);
}

QString QKvlLibraryPath::get()
{
    Provider p = g_provider.load();
    return p ? p() : QString();
}
