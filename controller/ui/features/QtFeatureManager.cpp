#include "QtFeatureManager.h"

#include "QGlobalIni.h"

#include <QString>

namespace {
const char *const FEATURE_MANAGER_PERCENT_KEY = "timeline/percents";
} // namespace

QtFeatureManager::QtFeatureManager()
{
    initialise();
    reloadSettings();
}

QtFeatureManager::~QtFeatureManager() = default;

QtFeatureManager *QtFeatureManager::instance()
{
    static QtFeatureManager *manager = new QtFeatureManager;
    return manager;
}

void QtFeatureManager::setPercentMode(bool on)
{
    setValuesInPercent(on);
    QGlobalIni settings;
    settings.setValue(QString::fromLatin1(FEATURE_MANAGER_PERCENT_KEY), on);
}

void QtFeatureManager::reloadSettings()
{
    QGlobalIni settings;
    setValuesInPercent(settings.value(QString::fromLatin1(FEATURE_MANAGER_PERCENT_KEY), false).toBool());
}
