#include "QtKvlStandAloneManager.h"

#include <atomic>

namespace {
std::atomic<QtKvlStandAloneManager *> g_standAloneManagerInstance{nullptr};
} // namespace

QtKvlStandAloneManager::QtKvlStandAloneManager()
    : QObject(nullptr)
{
    setObjectName(QStringLiteral("QtKvlStandAloneManager"));
    g_standAloneManagerInstance.store(this);
}

QtKvlStandAloneManager::~QtKvlStandAloneManager()
{
    QtKvlStandAloneManager *self = this;
    g_standAloneManagerInstance.compare_exchange_strong(self, nullptr);
}

QtKvlStandAloneManager *QtKvlStandAloneManager::instance()
{
    return g_standAloneManagerInstance.load();
}
