#include "QtKvlRecorderManager.h"

#include <atomic>

namespace {
std::atomic<QtKvlRecorderManager *> g_recorderManagerInstance{nullptr};
} // namespace

QtKvlRecorderManager::QtKvlRecorderManager()
    : QObject(nullptr)
{
    setObjectName(QStringLiteral("QtKvlRecorderManager"));
    g_recorderManagerInstance.store(this);
}

QtKvlRecorderManager::~QtKvlRecorderManager()
{
    QtKvlRecorderManager *self = this;
    g_recorderManagerInstance.compare_exchange_strong(self, nullptr);
}

QtKvlRecorderManager *QtKvlRecorderManager::instance()
{
    return g_recorderManagerInstance.load();
}
