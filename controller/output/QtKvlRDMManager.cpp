#include "QtKvlRDMManager.h"

#include <atomic>

namespace {
std::atomic<QtKvlRDMManager *> g_rdmManagerInstance{nullptr};
} // namespace

QtKvlRDMManager::QtKvlRDMManager()
    : QObject(nullptr)
{
    setObjectName(QStringLiteral("QtKvlRDMManager"));
    g_rdmManagerInstance.store(this);
}

QtKvlRDMManager::~QtKvlRDMManager()
{
    QtKvlRDMManager *self = this;
    g_rdmManagerInstance.compare_exchange_strong(self, nullptr);
}

QtKvlRDMManager *QtKvlRDMManager::instance()
{
    return g_rdmManagerInstance.load();
}
